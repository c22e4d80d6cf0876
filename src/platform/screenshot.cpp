/*
 * Saves the screen as a new PNG under the user's data folder. The folder is made, a free name is
 * claimed, and writeSurfacePngTo fills the file; a file left half written is removed. Every
 * failure goes through refuse, which reports it and returns the empty path.
 */
#include "screenshot.h"

#include "screen_png.h"
#include "user_folders.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

// hedgerow-YYYYMMDD-HHMMSS.png, then -2, -3, ... within one second. The name
// is claimed by creating the file, so that no shot ever replaces another.
namespace {

// Prints one line, stores the reason alone in *failure, which must not be null, and returns "" for
// the caller to return. An empty what drops its separator.
std::string refuse(std::FILE* report, std::string* failure, const std::string& what,
                   const std::string& why) {
    std::fprintf(report, "hedgerow: no screenshot: %s%s%s\n", what.c_str(),
                 what.empty() ? "" : ": ", why.c_str());
    *failure = why;
    return "";
}

} // namespace

std::string saveScreenshot(SDL_Surface* screen, std::FILE* report, std::string* failure) {
    std::string data = userFolder("XDG_DATA_HOME", ".local/share");
    if (data.empty()) {
        return refuse(report, failure, "", "neither XDG_DATA_HOME nor HOME is set");
    }
    std::string folder = data + "/hedgerow/screenshots";
    if (!makeUserFolders(folder)) {
        const char* why = std::strerror(errno);
        return refuse(report, failure, folder, why);
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string path;
    int fd = -1;
    // Names run from the bare stamp up to -999. Only EEXIST moves on; any other error ends the
    // search with errno kept for the report.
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
        const char* why = std::strerror(errno);
        return refuse(report, failure, path, why);
    }
    std::FILE* file = fdopen(fd, "wb");
    bool written = file && writeSurfacePngTo(screen, file);
    // fclose also closes fd, so close is only for a failed fdopen.
    int closed = file ? std::fclose(file) : close(fd);
    if (!written || closed != 0) {
        // errno is kept before unlink can change it.
        int error = errno;
        unlink(path.c_str());
        return refuse(report, failure, path,
                      written ? std::strerror(error) : "could not write the picture");
    }
    return path;
}
