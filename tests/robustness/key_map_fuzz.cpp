#include "platform/buttons.h"
#include "platform/input_map.h"
#include "platform/key_map_file.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Arbitrary bytes as a player's key map file: whatever the text, every key
// ends on one of the game's buttons or on none, the desktop's own keys stay
// the desktop's, and every report names the file and a line of it, or counts
// the lines past the twentieth, in printable words.

namespace {

constexpr const char* NAME = "keys.conf";
constexpr int REPORTED_LINES = 20;

[[noreturn]] void broken(const char* what, const std::string& report) {
    std::fprintf(stderr, "key map fuzzer: %s\n--- report ---\n%s--- end ---\n", what,
                 report.c_str());
    std::abort();
}

bool isGameButton(int button) {
    for (int b : {BUTTON_UP, BUTTON_DOWN, BUTTON_LEFT, BUTTON_RIGHT, BUTTON_START, BUTTON_SELECT,
                  BUTTON_L, BUTTON_R, BUTTON_A, BUTTON_B, BUTTON_X, BUTTON_Y}) {
        if (button == b) {
            return true;
        }
    }
    return false;
}

// The lines of the text as the map counts them: one more than its newlines,
// less an empty last one.
long linesIn(const uint8_t* data, size_t size) {
    long lines = 0;
    for (size_t i = 0; i < size; ++i) {
        lines += data[i] == '\n';
    }
    return size > 0 && data[size - 1] != '\n' ? lines + 1 : lines;
}

void checkReport(const std::string& report, int ignored, long lines) {
    std::string prefix = std::string("hedgerow: ") + NAME + ":";
    int told = 0;
    bool counted = false;
    long lastLine = 0;
    for (size_t start = 0; start < report.size();) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) {
            broken("a report without its end of line", report);
        }
        std::string line = report.substr(start, end - start);
        start = end + 1;
        for (char c : line) {
            if (c < ' ' || c > '~') {
                broken("an unprintable character in a report", report);
            }
        }
        if (line.compare(0, prefix.size(), prefix) != 0 || counted) {
            broken("a report that does not name the file first, or after the count", report);
        }
        std::string rest = line.substr(prefix.size());
        if (rest[0] == ' ') {
            int more = ignored - REPORTED_LINES;
            std::string expected = " " + std::to_string(more) +
                                   (more == 1 ? " more line" : " more lines") + " ignored";
            if (rest != expected || ignored <= REPORTED_LINES) {
                broken("a count of ignored lines that does not add up", report);
            }
            counted = true;
            continue;
        }
        char* after = nullptr;
        long number = std::strtol(rest.c_str(), &after, 10);
        if (number < 1 || number > lines || number <= lastLine ||
            std::strncmp(after, ": ", 2) != 0 || !std::strstr(after, "; line ignored")) {
            broken("a report that names no line of the file, or one out of order", report);
        }
        lastLine = number;
        ++told;
    }
    int shown = ignored < REPORTED_LINES ? ignored : REPORTED_LINES;
    if (told != shown || counted != (ignored > REPORTED_LINES)) {
        broken("the reports do not match the lines ignored", report);
    }
}

} // namespace

// The key names are SDL's, which the classic library knows only while its
// video runs (scripts/fuzz picks the dummy driver).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "key map fuzzer: SDL_Init: %s\n", SDL_GetError());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char* text = nullptr;
    size_t length = 0;
    std::FILE* report = open_memstream(&text, &length);
    int ignored = applyKeyMapText(reinterpret_cast<const char*>(data), size, NAME, report);
    std::fclose(report);
    std::string said(text ? text : "", length);
    std::free(text);

    if (ignored < 0 || ignored > linesIn(data, size)) {
        broken("more lines ignored than the file has", said);
    }
    checkReport(said, ignored, linesIn(data, size));
    for (int key = 0; key < SDLK_LAST; ++key) {
        int button = buttonForKey(static_cast<SDLKey>(key));
        if (button != -1 && !isGameButton(button)) {
            broken("a key that ends on no button of the game", said);
        }
        if ((key == SDLK_F11 || key == SDLK_F12 || key == SDLK_UNKNOWN) && button != -1) {
            broken("the desktop's own keys, or no key, became a button", said);
        }
    }
    useBuiltInKeyMap();
    return 0;
}
