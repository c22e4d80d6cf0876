/*
 * Resolves the user's folders by the XDG rules, taking the home folder from an absolute HOME or
 * else from the password entry. It also makes a folder path one parent at a time, each new folder
 * private to the user.
 */
#include "user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

} // namespace

std::string userFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') {
        return value;
    }
    std::string home = homeFolder();
    return home.empty() ? home : home + "/" + fallback;
}

// New folders are private to the user, as the XDG rules ask.
bool makeUserFolders(const std::string& path) {
    // "/a/b" makes "/a", then "/a/b". EEXIST is accepted for any part, so the stat below checks
    // that the last part is a folder.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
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
