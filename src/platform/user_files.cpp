/*
 * Finds and reads the files a desktop keeps for its user. userFolder and keyMapPath build paths
 * from the environment, falling back on the home folder taken from HOME or the password entry.
 * loadKeyMapFile puts the built-in map in force, then reads the file under a size limit and passes
 * the text to applyKeyMapText. saveScreenshot makes the screenshot folder with makeFolders and
 * claims a fresh file for writeSurfacePngTo.
 */
#include "user_files.h"

#include "desktop_input.h"
#include "screen_png.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A key map is a dozen lines; anything larger is not one.
constexpr size_t KEY_MAP_LIMIT = 64 * 1024;

// Only an absolute HOME is taken. Otherwise the password entry's folder is used, also only when
// absolute, and the result is "" when neither is.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return home;
    }
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/') {
        return user->pw_dir;
    }
    return "";
}

// mkdir -p, new folders private to the user as the XDG rules ask.
bool makeFolders(const std::string& path) {
    // Each prefix up to a slash is made in turn, starting past a leading slash: "/a/b" makes "/a",
    // then "/a/b" once find gives npos.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        // EEXIST is accepted even when the part is a file, so the stat below checks that the last
        // part really is a folder.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat folder;
    if (stat(path.c_str(), &folder) != 0) {
        return false;
    }
    if (!S_ISDIR(folder.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

// Reads at most `limit` + 1 bytes, so that a file growing as it is read, or
// one that claims no size (a device), is still caught as too large.
bool readAtMost(int fd, size_t limit, std::vector<char>* text) {
    text->resize(limit + 1);
    size_t got = 0;
    // A read may return fewer bytes than asked, so reading repeats until the buffer is full or the
    // file ends; EINTR only retries.
    while (got < text->size()) {
        ssize_t n = read(fd, text->data() + got, text->size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    // text ends up exactly as long as what was read, so a size above the limit means the file is
    // too large.
    text->resize(got);
    return true;
}

} // namespace

std::string userFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') {
        return value;
    }
    std::string home = homeFolder();
    return home.empty() ? home : home + "/" + fallback;
}

std::string keyMapPath(bool* named) {
    const char* chosen = std::getenv("HEDGEROW_KEYS");
    *named = chosen && chosen[0];
    if (*named) {
        return chosen;
    }
    std::string config = userFolder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? config : config + "/hedgerow/keys.conf";
}

// Opened without waiting, so that a named pipe cannot hold the start-up.
void loadKeyMapFile(const char* path, bool reportMissing, std::FILE* report) {
    // The built-in map is put in force first, so every early return leaves it in place.
    useBuiltInKeyMap();
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // errno is still open's. ENOENT for the default path stays silent unless asked for; any
        // other error is reported.
        if (errno != ENOENT || reportMissing) {
            std::fprintf(report, "hedgerow: %s: %s; the built-in keys are used\n", path,
                         std::strerror(errno));
        }
        return;
    }
    struct stat file;
    std::vector<char> text;
    const char* problem = nullptr;
    if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        problem = "not a regular file";
    } else if (static_cast<unsigned long long>(file.st_size) > KEY_MAP_LIMIT) {
        problem = "larger than 64 KiB, too large for a key map";
    } else if (!readAtMost(fd, KEY_MAP_LIMIT, &text)) {
        problem = std::strerror(errno);
    } else if (text.size() > KEY_MAP_LIMIT) {
        problem = "larger than 64 KiB, too large for a key map";
    }
    // The file is closed before any report, so no path keeps the descriptor.
    close(fd);
    if (problem) {
        std::fprintf(report, "hedgerow: %s: %s; the built-in keys are used\n", path, problem);
        return;
    }
    // The text is passed with its length, since it carries no terminating zero.
    applyKeyMapText(text.data(), text.size(), path, report);
}

// hedgerow-YYYYMMDD-HHMMSS.png, then -2, -3, ... within one second. The name
// is claimed by creating the file, so that no shot ever replaces another.
std::string saveScreenshot(SDL_Surface* screen, std::FILE* report) {
    std::string data = userFolder("XDG_DATA_HOME", ".local/share");
    if (data.empty()) {
        std::fprintf(report, "hedgerow: no screenshot: neither XDG_DATA_HOME nor HOME is set\n");
        return "";
    }
    std::string folder = data + "/hedgerow/screenshots";
    if (!makeFolders(folder)) {
        std::fprintf(report, "hedgerow: no screenshot: %s: %s\n", folder.c_str(),
                     std::strerror(errno));
        return "";
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string path;
    int fd = -1;
    for (int n = 1; fd < 0 && n < 1000; ++n) {
        char name[64];
        if (n > 1) {
            std::snprintf(name, sizeof name, "/hedgerow-%s-%d.png", stamp, n);
        } else {
            std::snprintf(name, sizeof name, "/hedgerow-%s.png", stamp);
        }
        path = folder + name;
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        std::fprintf(report, "hedgerow: no screenshot: %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return "";
    }
    std::FILE* file = fdopen(fd, "wb");
    bool written = file && writeSurfacePngTo(screen, file);
    int closed = file ? std::fclose(file) : close(fd);
    if (!written || closed != 0) {
        // errno is kept before unlink can change it.
        int error = errno;
        unlink(path.c_str());
        std::fprintf(report, "hedgerow: no screenshot: %s: %s\n", path.c_str(),
                     written ? std::strerror(error) : "could not write the picture");
        return "";
    }
    return path;
}
