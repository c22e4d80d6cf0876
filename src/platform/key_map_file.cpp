#include "key_map_file.h"

#include "buttons.h"
#include "input_map.h"
#include "sdl_key_names.h"
#include "user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A key map is a dozen lines; anything larger is not one.
constexpr size_t KEY_MAP_LIMIT = 64 * 1024;

// Reads at most `limit` + 1 bytes, so that a file growing as it is read, or
// one that claims no size (a device), is still caught as too large.
bool readAtMost(int fd, size_t limit, std::vector<char>* text) {
    text->resize(limit + 1);
    size_t got = 0;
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
    text->resize(got);
    return true;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The word as written in a key map, against `size` characters of a name as
// SDL spells it.
bool sameName(const char* word, size_t length, const char* name, size_t size) {
    if (length != size) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        char w = word[i] == '_' && name[i] == ' ' ? ' ' : lower(word[i]);
        if (w != name[i]) {
            return false;
        }
    }
    return true;
}

// The word against the whole of a name.
bool sameName(const char* word, size_t length, const char* name) {
    size_t i = 0;
    while (i < length && name[i] && sameName(word + i, 1, name + i, 1)) {
        ++i;
    }
    return i == length && !name[i];
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

struct Span {
    const char* text;
    size_t size;
};

Span trimmed(const char* text, size_t size) {
    while (size > 0 && isBlank(*text)) {
        ++text;
        --size;
    }
    while (size > 0 && isBlank(text[size - 1])) {
        --size;
    }
    return {text, size};
}

// The next blank-separated word of `rest`, which moves past it; an empty
// span when there is none.
Span nextWord(Span* rest) {
    Span r = trimmed(rest->text, rest->size);
    size_t n = 0;
    while (n < r.size && !isBlank(r.text[n])) {
        ++n;
    }
    *rest = {r.text + n, r.size - n};
    return {r.text, n};
}

// A control by its name in any case; the D-pad's diagonals are no controls
// a key could be given to.
int controlNamed(Span word) {
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        const ButtonName& b = BUTTON_NAMES[c];
        if (std::strlen(b.name) == word.size) {
            size_t i = 0;
            while (i < word.size && (word.text[i] & ~0x20) == b.name[i]) {
                ++i;
            }
            if (i == word.size) {
                return b.button;
            }
        }
    }
    return -1;
}

// Reports go to a terminal: a word from the file is shown short and with
// anything unprintable as '?'.
void quote(std::FILE* report, Span word) {
    constexpr size_t SHOWN = 32;
    std::fputc('"', report);
    for (size_t i = 0; i < word.size && i < SHOWN; ++i) {
        char c = word.text[i];
        std::fputc(c >= ' ' && c <= '~' ? c : '?', report);
    }
    std::fputs(word.size > SHOWN ? "...\"" : "\"", report);
}

// At most this many lines are reported one by one; the rest are counted.
constexpr int REPORTED_LINES = 20;

struct Parse {
    const char* name;
    std::FILE* report;
    int ignored;
    int lineOfButton[BUTTON_COUNT];
    int lineOfKey[SDLK_LAST];
    Sint8 buttonOfKey[SDLK_LAST];
};

// Starts a report of line `line`; false when it is past the ones shown.
bool beginReport(Parse* p, int line) {
    ++p->ignored;
    if (p->ignored > REPORTED_LINES) {
        return false;
    }
    std::fprintf(p->report, "hedgerow: %s:%d: ", p->name, line);
    return true;
}

void endReport(Parse* p) {
    std::fputs("; line ignored\n", p->report);
}

void reportLine(Parse* p, int line, const char* what) {
    if (beginReport(p, line)) {
        std::fputs(what, p->report);
        endReport(p);
    }
}

void reportWord(Parse* p, int line, const char* what, Span word) {
    if (beginReport(p, line)) {
        std::fprintf(p->report, "%s ", what);
        quote(p->report, word);
        endReport(p);
    }
}

// A name as a key map writes it, '_' for a space.
void putWritten(std::FILE* report, const char* name) {
    for (; *name; ++name) {
        std::fputc(*name == ' ' ? '_' : *name, report);
    }
}

// `word` is the whole of `name`'s first word, or of its last.
bool isPartOf(Span word, const char* name) {
    const char* space = std::strchr(name, ' ');
    if (!space) {
        return false;
    }
    const char* last = std::strrchr(name, ' ') + 1;
    return sameName(word.text, word.size, name, static_cast<size_t>(space - name)) ||
           sameName(word.text, word.size, last);
}

// A key named by two words written as one name, with '_' between them.
SDLKey joinedKey(Span first, Span second) {
    char joined[64];
    if (first.size == 0 || second.size == 0 || first.size + second.size + 1 > sizeof joined) {
        return SDLK_UNKNOWN;
    }
    std::memcpy(joined, first.text, first.size);
    joined[first.size] = '_';
    std::memcpy(joined + first.size + 1, second.text, second.size);
    return keyNamed(joined, first.size + second.size + 1);
}

// What a word that names no key may have meant: a name of two words written
// with a space (`left ctrl`), one word of such a name (`ctrl`, `caps`), or
// the start of a longer name (`esc`). Up to three keys are offered; more
// would not help.
void reportUnknownKey(Parse* p, int line, Span word, Span before, Span after) {
    if (!beginReport(p, line)) {
        return;
    }
    std::fputs("unknown key ", p->report);
    quote(p->report, word);
    constexpr int OFFERED = 3;
    const char* meant[OFFERED] = {};
    int found = 0;
    auto offer = [&](SDLKey key) {
        if (found < OFFERED) {
            meant[found] = sdlKeyName(key);
        }
        ++found;
    };
    for (SDLKey key : {joinedKey(before, word), joinedKey(word, after)}) {
        if (key != SDLK_UNKNOWN && found == 0) {
            offer(key);
        }
    }
    bool joined = found > 0;
    for (int key = 1; key < SDLK_LAST && !joined; ++key) {
        const char* name = sdlKeyName(static_cast<SDLKey>(key));
        if (name && isPartOf(word, name)) {
            offer(static_cast<SDLKey>(key));
        }
    }
    bool part = found > 0;
    for (int key = 1; key < SDLK_LAST && !joined && !part; ++key) {
        const char* name = sdlKeyName(static_cast<SDLKey>(key));
        if (name && word.size > 1 && sameName(word.text, word.size, name, word.size) &&
            name[word.size]) {
            offer(static_cast<SDLKey>(key));
        }
    }
    if (found > 0 && found <= OFFERED) {
        std::fputs(" (did you mean ", p->report);
        for (int i = 0; i < found; ++i) {
            std::fputs(i == 0 ? "" : i + 1 == found ? " or " : ", ", p->report);
            putWritten(p->report, meant[i]);
        }
        std::fputs("?)", p->report);
    }
    endReport(p);
}

// One line, without its end of line. Only a line found wholly good is kept.
void parseLine(Parse* p, int line, const char* text, size_t size) {
    if (std::memchr(text, '\0', size)) {
        reportLine(p, line, "not text");
        return;
    }
    if (const void* hash = std::memchr(text, '#', size)) {
        size = static_cast<size_t>(static_cast<const char*>(hash) - text);
    }
    Span whole = trimmed(text, size);
    if (whole.size == 0) {
        return;
    }
    const char* equals = static_cast<const char*>(std::memchr(whole.text, '=', whole.size));
    if (!equals) {
        reportLine(p, line, "expected BUTTON = KEY [KEY ...]");
        return;
    }
    Span left = trimmed(whole.text, static_cast<size_t>(equals - whole.text));
    Span rest = {equals + 1, whole.size - static_cast<size_t>(equals - whole.text) - 1};
    Span buttonWord = nextWord(&left);
    if (buttonWord.size == 0 || trimmed(left.text, left.size).size > 0) {
        reportLine(p, line, "expected one button before '='");
        return;
    }
    int button = controlNamed(buttonWord);
    if (button < 0) {
        if (beginReport(p, line)) {
            std::fputs("unknown button (", p->report);
            for (int c = 0; c < CONTROL_COUNT; ++c) {
                std::fprintf(p->report, c ? " %s" : "%s", BUTTON_NAMES[c].name);
            }
            std::fputs(") ", p->report);
            quote(p->report, buttonWord);
            endReport(p);
        }
        return;
    }
    if (p->lineOfButton[button]) {
        if (beginReport(p, line)) {
            std::fprintf(p->report, "%s was given its keys on line %d", buttonName(button),
                         p->lineOfButton[button]);
            endReport(p);
        }
        return;
    }
    SDLKey keys[SDLK_LAST];
    int count = 0;
    Span previous{rest.text, 0};
    for (Span word = nextWord(&rest); word.size > 0; previous = word, word = nextWord(&rest)) {
        SDLKey key = keyNamed(word.text, word.size);
        if (key == SDLK_UNKNOWN) {
            Span following = rest;
            reportUnknownKey(p, line, word, previous, nextWord(&following));
            return;
        }
        if (key == SDLK_F11 || key == SDLK_F12) {
            reportWord(p, line, "the desktop keeps this key for fullscreen and screenshots:", word);
            return;
        }
        if (p->lineOfKey[key] && p->buttonOfKey[key] != button) {
            if (beginReport(p, line)) {
                std::fputs("key ", p->report);
                quote(p->report, word);
                std::fprintf(p->report, " is already %s on line %d",
                             buttonName(p->buttonOfKey[key]), p->lineOfKey[key]);
                endReport(p);
            }
            return;
        }
        bool twice = false;
        for (int i = 0; i < count; ++i) {
            twice = twice || keys[i] == key;
        }
        if (!twice) {
            keys[count++] = key;
        }
    }
    p->lineOfButton[button] = line;
    for (int i = 0; i < count; ++i) {
        p->lineOfKey[keys[i]] = line;
        p->buttonOfKey[keys[i]] = static_cast<Sint8>(button);
    }
}

} // namespace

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
    useBuiltInKeyMap();
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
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
    close(fd);
    if (problem) {
        std::fprintf(report, "hedgerow: %s: %s; the built-in keys are used\n", path, problem);
        return;
    }
    applyKeyMapText(text.data(), text.size(), path, report);
}

// A button the file names takes exactly the keys of its line; the others
// keep their built-in keys, less any that the file gives to another button.
int applyKeyMapText(const char* text, size_t size, const char* name, std::FILE* report) {
    // Some editors open a file saved as UTF-8 with a mark that says so.
    constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
    if (size >= 3 && std::memcmp(text, BYTE_ORDER_MARK, 3) == 0) {
        text += 3;
        size -= 3;
    }
    Parse p{};
    p.name = name;
    p.report = report;
    int line = 1;
    for (size_t start = 0; start < size; ++line) {
        const void* end = std::memchr(text + start, '\n', size - start);
        size_t stop = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size;
        parseLine(&p, line, text + start, stop - start);
        start = stop + 1;
    }
    if (p.ignored > REPORTED_LINES) {
        int more = p.ignored - REPORTED_LINES;
        std::fprintf(report, "hedgerow: %s: %d more %s ignored\n", name, more,
                     more == 1 ? "line" : "lines");
    }
    useBuiltInKeyMap();
    for (Sint8& b : keyMap.buttonOf) {
        if (b >= 0 && p.lineOfButton[b]) {
            b = -1;
        }
    }
    for (int key = 0; key < SDLK_LAST; ++key) {
        if (p.lineOfKey[key]) {
            keyMap.buttonOf[key] = p.buttonOfKey[key];
        }
    }
    return p.ignored;
}

SDLKey keyNamed(const char* word, size_t length) {
    for (int key = 1; key < SDLK_LAST; ++key) {
        const char* name = sdlKeyName(static_cast<SDLKey>(key));
        if (name && sameName(word, length, name)) {
            return static_cast<SDLKey>(key);
        }
    }
    return SDLK_UNKNOWN;
}
