/*
 * Runs a program as a child process inside a given folder, saving its standard output and error to
 * files there and reading them back once it ends. freshFolder makes a new folder for each name and
 * process id and adds it to madeFolders; the first call registers removeMadeFolders to delete
 * every recorded folder when the program exits.
 */
#include "child.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The folders freshFolder made, removed when the test program ends.
std::vector<std::string> madeFolders;

void removeMadeFolders() {
    for (const std::string& path : madeFolders) {
        // The chmod restores owner access so that rm can delete folders a child left unreadable; a
        // failure is reported and the loop goes on to the next folder.
        std::string command = "chmod -R u+rwX '" + path + "' && rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "could not remove %s\n", path.c_str());
        }
    }
}

} // namespace

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& folder,
                  const std::vector<std::pair<std::string, std::string>>& environment,
                  unsigned seconds) {
    const std::string out = folder + "/child.out";
    const std::string err = folder + "/child.err";
    // Built for another machine, the program runs under the same emulator as
    // the tests themselves.
    std::vector<std::string> words;
    // The emulator setting is split on whitespace; if it holds no words, the program itself
    // becomes argv[0].
    std::istringstream emulator(HEDGEROW_CHILD_EMULATOR);
    for (std::string word; emulator >> word;) {
        words.push_back(word);
    }
    words.push_back(program);
    std::vector<char*> argv;
    for (std::string& w : words) {
        // These pointers point into words, so words must not grow after this.
        argv.push_back(w.data());
    }
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    // Flushing before fork keeps buffered output from being written by both processes.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        if (chdir(folder.c_str()) != 0 || !std::freopen(out.c_str(), "w", stdout) ||
            !std::freopen(err.c_str(), "w", stderr)) {
            // Exit code 99 means the child's setup failed; 98 means execv failed.
            _exit(99);
        }
        // The alarm outlasts execv, so a child still running after seconds is ended by SIGALRM and
        // reported as minus that signal.
        alarm(seconds);
        execv(argv[0], argv.data());
        _exit(98);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), readFile(out),
            readFile(err)};
}

std::string freshFolder(const std::string& name) {
    // The process id keeps test programs running at once from sharing a folder.
    std::string path = ::testing::TempDir() + "hedgerow-" + name + "-" + std::to_string(getpid());
    std::string command = "rm -rf '" + path + "' && mkdir -p '" + path + "'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "could not make " << path;
    }
    if (madeFolders.empty()) {
        std::atexit(removeMadeFolders);
    }
    madeFolders.push_back(path);
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
