/*
 * Reads an input script line by line into a list of steps, each holding buttons to press, hold or
 * release and an optional look action run against the screen. Comments start at '#', and a line
 * may hold several commands separated by ';'. A 'film' line makes every later step also save a
 * numbered frame. main hands the script to playScript, starts SDL with dummy drivers and runs the
 * game's normal startup and main cycle until the script's finished callback exits.
 */
#include "control/control.h"
#include "platform/buttons.h"
#include "platform/platform_script.h"
#include "platform/screen_png.h"
#include "script_player.h"
#include "shell/shell.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// hedgerow-replay SCRIPT: plays the real game headless under an input script
// (see docs/replay.md) and writes the screenshots the script asks for.

namespace {

// `line` counts every line of the file from 1, blank and comment lines included, so it matches
// what an editor shows.
struct ScriptError {
    int line;
    std::string message;
};

// Returns an empty string when s is empty or only whitespace.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Writes the screen as the game last presented it, or ends the replay.
void writeShot(const std::string& path) {
    // The shot is taken of the global `screen` surface; a write failure ends the whole process
    // with status 1.
    if (!writeSurfacePng(screen, path.c_str())) {
        std::fprintf(stderr, "hedgerow-replay: could not write %s\n", path.c_str());
        std::exit(1);
    }
}

// What a line asks beyond its step: idle points, or to start filming.
struct LineOrders {
    // Number of empty steps the line stands for; zero means the line gives a single step.
    int idle = 0;
    std::string film;
};

// One command of a step; false with `error` set when it makes no sense.
bool addCommand(const std::string& text, ScriptStep& step, LineOrders* orders, std::string* error) {
    std::vector<std::string> w = words(text);
    if (w.empty()) {
        *error = "empty command";
        return false;
    }
    const std::string& verb = w[0];
    if (verb == "press" || verb == "hold" || verb == "release") {
        // Several buttons may follow one verb, and repeated verbs on a line append to the same
        // list, so 'press a; press b' presses both.
        if (w.size() < 2) {
            *error = "'" + verb + "' needs at least one button";
            return false;
        }
        for (size_t i = 1; i < w.size(); ++i) {
            int b = buttonNamed(w[i]);
            if (b < 0) {
                *error = "unknown button '" + w[i] + "'";
                return false;
            }
            (verb == "press"  ? step.presses
             : verb == "hold" ? step.hold
                              : step.release)
                .push_back(b);
        }
        return true;
    }
    if (verb == "idle") {
        // At most six digits, so atoi cannot overflow; 'idle 0' is accepted and yields an ordinary
        // single step.
        if (w.size() != 2 || w[1].find_first_not_of("0123456789") != std::string::npos ||
            w[1].size() > 6) {
            *error = "'idle' takes one whole number";
            return false;
        }
        orders->idle = std::atoi(w[1].c_str());
        return true;
    }
    if (verb == "shot") {
        if (w.size() != 2) {
            *error = "'shot' takes one file name";
            return false;
        }
        std::string path = w[1];
        // A second 'shot' on the same line replaces the first, since the step holds only one look
        // action.
        step.look = [path] { writeShot(path); };
        return true;
    }
    if (verb == "film") {
        if (w.size() != 2) {
            *error = "'film' takes one name";
            return false;
        }
        // Naming takes effect in parse, which resets the frame counter for the new name.
        orders->film = w[1];
        return true;
    }
    *error = "unknown command '" + verb + "'";
    return false;
}

bool parse(std::istream& in, Script* script, ScriptError* error) {
    std::string film;
    int filmed = 0;
    // While filming, every input point also writes the next numbered frame.
    auto add = [&](ScriptStep step) {
        // Any earlier shot of the step runs first, then the frame: with film 'walk' the frames are
        // walk-0000.png, walk-0001.png and so on, and filming continues to the script's end.
        if (!film.empty()) {
            char number[16];
            std::snprintf(number, sizeof number, "-%04d.png", filmed++);
            std::string path = film + number;
            std::function<void()> shot = step.look;
            step.look = [shot, path] {
                if (shot) {
                    shot();
                }
                writeShot(path);
            };
        }
        script->steps.push_back(step);
    };
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        // Text after '#' is dropped before trimming, so file names cannot contain '#'.
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) {
            continue;
        }
        ScriptStep step;
        LineOrders orders;
        std::stringstream parts(line);
        for (std::string part; std::getline(parts, part, ';');) {
            std::string message;
            // A part left empty, as in 'a;;b' or a trailing '; ', fails as an empty command.
            if (!addCommand(trim(part), step, &orders, &message)) {
                *error = {number, message};
                return false;
            }
        }
        // idle must be alone so that a line never mixes waiting with input or shots.
        if (orders.idle > 0 && (step.look || !step.presses.empty() || !step.hold.empty() ||
                                !step.release.empty() || !orders.film.empty())) {
            *error = {number, "'idle' stands on a line of its own"};
            return false;
        }
        // Set before the steps are added, so the 'film' line's own step already writes frame 0000.
        if (!orders.film.empty()) {
            film = orders.film;
            filmed = 0;
        }
        // 'idle 3' adds three empty steps, each of which still writes a frame while filming.
        for (int i = 0; i < std::max(1, orders.idle); ++i) {
            add(i == 0 ? step : ScriptStep{});
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hedgerow-replay SCRIPT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "hedgerow-replay: cannot read %s\n", argv[1]);
        return 2;
    }
    Script script;
    ScriptError error{};
    if (!parse(in, &script, &error)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], error.line, error.message.c_str());
        return 2;
    }
    // The replay ends where the script does, wherever the game stands.
    script.finished = [] {
        SDL_Quit();
        std::exit(0);
    };

    // The variables must be set before SDL_Init for SDL to pick the dummy drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setClock(0, 1);
    SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen || Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 512) != 0) {
        std::fprintf(stderr, "hedgerow-replay: SDL's dummy drivers did not start: %s\n",
                     SDL_GetError());
        return 1;
    }
    // The script is registered before the game's own startup, so its steps also cover the title
    // splash.
    playScript(&script);
    showTitleSplash();
    loadBattleImages();
    runMainCycle();
    // Reached only if runMainCycle returns; otherwise the finished callback exits with status 0.
    SDL_Quit();
    return 0;
}
