#include "desktop_input.h"

#include "buttons.h"

#include <cstring>

namespace {

struct KeyButton {
    SDLKey key;
    int button;
};

// The built-in map. Space, Tab and Backspace are what today's Linux handhelds
// send for X, L and R; their other buttons arrive as Ctrl, Alt and Shift,
// which a desktop keeps for its shortcuts (packaging/keys-handheld.conf has
// them all).
constexpr KeyButton BUILT_IN_KEYS[] = {
    {SDLK_UP, BUTTON_UP},       {SDLK_LEFT, BUTTON_LEFT},    {SDLK_DOWN, BUTTON_DOWN},
    {SDLK_RIGHT, BUTTON_RIGHT}, {SDLK_RETURN, BUTTON_START}, {SDLK_ESCAPE, BUTTON_SELECT},
    {SDLK_l, BUTTON_L},         {SDLK_r, BUTTON_R},          {SDLK_a, BUTTON_A},
    {SDLK_b, BUTTON_B},         {SDLK_y, BUTTON_Y},          {SDLK_x, BUTTON_X},
    {SDLK_TAB, BUTTON_L},       {SDLK_BACKSPACE, BUTTON_R},  {SDLK_SPACE, BUTTON_X},
};

// Indexed by pad button: A, B, X, Y, BACK, GUIDE, START, the two sticks, LB,
// RB, then the D-pad up, down, left, right.
const int PAD_MAP[] = {
    BUTTON_A, BUTTON_B, BUTTON_X, BUTTON_Y,  BUTTON_SELECT, -1,          BUTTON_START, -1,
    -1,       BUTTON_L, BUTTON_R, BUTTON_UP, BUTTON_DOWN,   BUTTON_LEFT, BUTTON_RIGHT,
};
constexpr int PAD_BUTTONS = sizeof PAD_MAP / sizeof PAD_MAP[0];

// The modifiers a desktop uses for its shortcuts, with the flag SDL sets in a
// key event while each is down (Super has none in SDL 1.2).
struct Modifier {
    SDLKey key;
    int flag;
};
const Modifier SHORTCUT_MODIFIERS[] = {
    {SDLK_LCTRL, KMOD_LCTRL}, {SDLK_RCTRL, KMOD_RCTRL}, {SDLK_LALT, KMOD_LALT},
    {SDLK_RALT, KMOD_RALT},   {SDLK_LMETA, KMOD_LMETA}, {SDLK_RMETA, KMOD_RMETA},
    {SDLK_LSUPER, 0},         {SDLK_RSUPER, 0},
};

constexpr KeyMap builtInKeyMap() {
    KeyMap map{};
    for (Sint8& b : map.buttonOf) {
        b = -1;
    }
    for (const KeyButton& k : BUILT_IN_KEYS) {
        map.buttonOf[k.key] = static_cast<Sint8>(k.button);
    }
    return map;
}
constexpr KeyMap BUILT_IN_KEY_MAP = builtInKeyMap();

// Keys that went down for a desktop shortcut or for another window: they hold
// nothing until they are let go, whichever key of a shortcut is let go first.
bool notForTheGame[SDLK_LAST];

// SDL 1.2's own names of its keys (SDL_GetKeyName), written out because not
// every SDL 1.2 (a browser's) carries them. The letters, digits and "world N"
// keys are made from their symbols in keyName.
struct NamedKey {
    SDLKey key;
    const char* name;
};
constexpr NamedKey KEY_NAMES[] = {
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},
    {SDLK_CLEAR, "clear"},
    {SDLK_RETURN, "return"},
    {SDLK_PAUSE, "pause"},
    {SDLK_ESCAPE, "escape"},
    {SDLK_SPACE, "space"},
    {SDLK_EXCLAIM, "!"},
    {SDLK_QUOTEDBL, "\""},
    {SDLK_HASH, "#"},
    {SDLK_DOLLAR, "$"},
    {SDLK_AMPERSAND, "&"},
    {SDLK_QUOTE, "'"},
    {SDLK_LEFTPAREN, "("},
    {SDLK_RIGHTPAREN, ")"},
    {SDLK_ASTERISK, "*"},
    {SDLK_PLUS, "+"},
    {SDLK_COMMA, ","},
    {SDLK_MINUS, "-"},
    {SDLK_PERIOD, "."},
    {SDLK_SLASH, "/"},
    {SDLK_COLON, ":"},
    {SDLK_SEMICOLON, ";"},
    {SDLK_LESS, "<"},
    {SDLK_EQUALS, "="},
    {SDLK_GREATER, ">"},
    {SDLK_QUESTION, "?"},
    {SDLK_AT, "@"},
    {SDLK_LEFTBRACKET, "["},
    {SDLK_BACKSLASH, "\\"},
    {SDLK_RIGHTBRACKET, "]"},
    {SDLK_CARET, "^"},
    {SDLK_UNDERSCORE, "_"},
    {SDLK_BACKQUOTE, "`"},
    {SDLK_DELETE, "delete"},
    {SDLK_KP0, "[0]"},
    {SDLK_KP1, "[1]"},
    {SDLK_KP2, "[2]"},
    {SDLK_KP3, "[3]"},
    {SDLK_KP4, "[4]"},
    {SDLK_KP5, "[5]"},
    {SDLK_KP6, "[6]"},
    {SDLK_KP7, "[7]"},
    {SDLK_KP8, "[8]"},
    {SDLK_KP9, "[9]"},
    {SDLK_KP_PERIOD, "[.]"},
    {SDLK_KP_DIVIDE, "[/]"},
    {SDLK_KP_MULTIPLY, "[*]"},
    {SDLK_KP_MINUS, "[-]"},
    {SDLK_KP_PLUS, "[+]"},
    {SDLK_KP_ENTER, "enter"},
    {SDLK_KP_EQUALS, "equals"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_RIGHT, "right"},
    {SDLK_LEFT, "left"},
    {SDLK_INSERT, "insert"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "page up"},
    {SDLK_PAGEDOWN, "page down"},
    {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},
    {SDLK_F3, "f3"},
    {SDLK_F4, "f4"},
    {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},
    {SDLK_F7, "f7"},
    {SDLK_F8, "f8"},
    {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
    {SDLK_F11, "f11"},
    {SDLK_F12, "f12"},
    {SDLK_F13, "f13"},
    {SDLK_F14, "f14"},
    {SDLK_F15, "f15"},
    {SDLK_NUMLOCK, "numlock"},
    {SDLK_CAPSLOCK, "caps lock"},
    {SDLK_SCROLLOCK, "scroll lock"},
    {SDLK_RSHIFT, "right shift"},
    {SDLK_LSHIFT, "left shift"},
    {SDLK_RCTRL, "right ctrl"},
    {SDLK_LCTRL, "left ctrl"},
    {SDLK_RALT, "right alt"},
    {SDLK_LALT, "left alt"},
    {SDLK_RMETA, "right meta"},
    {SDLK_LMETA, "left meta"},
    {SDLK_LSUPER, "left super"},
    {SDLK_RSUPER, "right super"},
    {SDLK_MODE, "alt gr"},
    {SDLK_COMPOSE, "compose"},
    {SDLK_HELP, "help"},
    {SDLK_PRINT, "print screen"},
    {SDLK_SYSREQ, "sys req"},
    {SDLK_BREAK, "break"},
    {SDLK_MENU, "menu"},
    {SDLK_POWER, "power"},
    {SDLK_EURO, "euro"},
    {SDLK_UNDO, "undo"},
};

// Every key's name, with the digits, letters and the 96 international keys
// ("world 0" to "world 95") made from their symbols.
struct KeyNames {
    char of[SDLK_LAST][14];
};

constexpr KeyNames makeKeyNames() {
    KeyNames names{};
    for (int key = 0; key < SDLK_LAST; ++key) {
        char* out = names.of[key];
        if ((key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_a && key <= SDLK_z)) {
            out[0] = static_cast<char>(key);
        } else if (key >= SDLK_WORLD_0 && key <= SDLK_WORLD_95) {
            int n = key - SDLK_WORLD_0;
            const char prefix[] = "world ";
            int i = 0;
            for (; prefix[i]; ++i) {
                out[i] = prefix[i];
            }
            if (n >= 10) {
                out[i++] = static_cast<char>('0' + n / 10);
            }
            out[i] = static_cast<char>('0' + n % 10);
        }
    }
    for (const NamedKey& k : KEY_NAMES) {
        for (int i = 0; k.name[i]; ++i) {
            names.of[k.key][i] = k.name[i];
        }
    }
    return names;
}
constexpr KeyNames KEY_NAME_TABLE = makeKeyNames();

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The word as written in a key map, against a name as SDL spells it.
bool sameName(const char* word, size_t length, const char* name) {
    size_t i = 0;
    for (; i < length && name[i]; ++i) {
        char w = word[i] == '_' && name[i] == ' ' ? ' ' : lower(word[i]);
        if (w != name[i]) {
            return false;
        }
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
    for (Span word = nextWord(&rest); word.size > 0; word = nextWord(&rest)) {
        SDLKey key = keyNamed(word.text, word.size);
        if (key == SDLK_UNKNOWN) {
            reportWord(p, line, "unknown key", word);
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

constinit KeyMap keyMap = BUILT_IN_KEY_MAP;

void useBuiltInKeyMap() {
    keyMap = BUILT_IN_KEY_MAP;
}

// A button the file names takes exactly the keys of its line; the others
// keep their built-in keys, less any that the file gives to another button.
int applyKeyMapText(const char* text, size_t size, const char* name, std::FILE* report) {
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
        std::fprintf(report, "hedgerow: %s: %d more lines ignored\n", name,
                     p.ignored - REPORTED_LINES);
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
        const char* name = keyName(static_cast<SDLKey>(key));
        if (name && sameName(word, length, name)) {
            return static_cast<SDLKey>(key);
        }
    }
    return SDLK_UNKNOWN;
}

const char* keyName(SDLKey key) {
    if (key <= SDLK_UNKNOWN || key >= SDLK_LAST || !KEY_NAME_TABLE.of[key][0]) {
        return nullptr;
    }
    return KEY_NAME_TABLE.of[key];
}

int buttonForKey(SDLKey key) {
    return key > SDLK_UNKNOWN && key < SDLK_LAST ? keyMap.buttonOf[key] : -1;
}

int buttonForPad(int padButton) {
    return padButton >= 0 && padButton < PAD_BUTTONS ? PAD_MAP[padButton] : -1;
}

bool shortcutHeld(SDLMod mods, const Uint8* keys) {
    for (const Modifier& m : SHORTCUT_MODIFIERS) {
        bool down = m.flag ? (mods & m.flag) != 0 : keys[m.key] != 0;
        if (down && keyMap.buttonOf[m.key] < 0) {
            return true;
        }
    }
    return false;
}

bool padHolds(SDL_Joystick* joystick, int button) {
    if (!joystick) {
        return false;
    }
    for (int pad = 0; pad < PAD_BUTTONS; ++pad) {
        if (PAD_MAP[pad] == button && SDL_JoystickGetButton(joystick, pad)) {
            return true;
        }
    }
    return false;
}

bool keysHold(const Uint8* keys, int button) {
    for (const Modifier& m : SHORTCUT_MODIFIERS) {
        if (keys[m.key] && keyMap.buttonOf[m.key] < 0) {
            return false;
        }
    }
    for (int key = 0; key < SDLK_LAST; ++key) {
        if (keyMap.buttonOf[key] == button && keys[key] && !notForTheGame[key]) {
            return true;
        }
    }
    return false;
}

void keyboardFocusChanged(const Uint8* keys) {
    for (int key = 0; key < SDLK_LAST; ++key) {
        notForTheGame[key] = keys[key] != 0;
    }
}

void keyWentDown(SDLKey key, bool forShortcut) {
    if (key > SDLK_UNKNOWN && key < SDLK_LAST) {
        notForTheGame[key] = forShortcut;
    }
}

void keyWentUp(SDLKey key) {
    if (key > SDLK_UNKNOWN && key < SDLK_LAST) {
        notForTheGame[key] = false;
    }
}
