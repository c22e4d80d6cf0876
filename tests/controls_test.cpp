#include "platform/buttons.h"
#include "platform/input_map.h"
#include "platform/key_map_file.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// The controls are written for players in three places: the README, the
// manual page and the launcher's --help. Each is read here as a player reads
// it, key by key and pad button by pad button, and must say what the input map
// does.

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    size_t b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// `text` cut at every `separator`, each piece trimmed.
std::vector<std::string> split(std::string text, const std::vector<std::string>& separators) {
    std::vector<std::string> pieces;
    for (;;) {
        size_t at = std::string::npos;
        size_t length = 0;
        for (const std::string& s : separators) {
            size_t found = text.find(s);
            if (found < at) {
                at = found;
                length = s.size();
            }
        }
        pieces.push_back(trim(text.substr(0, at)));
        if (at == std::string::npos) {
            return pieces;
        }
        text.erase(0, at + length);
    }
}

// One row of written controls: keys or pad buttons on the left ("X or
// Space", "arrow keys", "LB, RB"), what they stand for on the right ("X:
// press to select", "UP 0, LEFT 2, ...", "the D-pad", "fullscreen").
struct Row {
    std::string left;
    std::string right;
};

// What a document says: each key, or pad button by its printed label, and the
// button it stands for (-1 for a key the desktop keeps).
struct Controls {
    std::map<SDLKey, int> keys;
    std::map<std::string, int> pad;
};

constexpr int DIRECTIONS[] = {BUTTON_UP, BUTTON_DOWN, BUTTON_LEFT, BUTTON_RIGHT};
const char* const ARROW_KEYS[] = {"up", "down", "left", "right"};
const char* const PAD_DIRECTIONS[] = {"D-pad up", "D-pad down", "D-pad left", "D-pad right"};

// The buttons a description starts with: a list of button names (each maybe
// followed by its number, which must be the button's), or the D-pad; nothing
// when it starts with anything else.
std::vector<int> buttonsSaid(const std::string& description, std::string* problem) {
    std::vector<int> buttons;
    for (std::string item : split(description, {", ", " and "})) {
        if (item.rfind("the ", 0) == 0) {
            item.erase(0, 4);
        }
        size_t end = item.find_first_of(" :(");
        std::string word = item.substr(0, end);
        std::string rest = end == std::string::npos ? "" : trim(item.substr(end));
        if (word == "D-pad") {
            buttons.insert(buttons.end(), std::begin(DIRECTIONS), std::end(DIRECTIONS));
            continue;
        }
        int button = -1;
        for (int c = 0; c < CONTROL_COUNT; ++c) {
            button = word == BUTTON_NAMES[c].name ? BUTTON_NAMES[c].button : button;
        }
        if (button < 0) {
            break;
        }
        if (!rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos &&
            std::stoi(rest) != button) {
            *problem += "  " + word + " is numbered " + rest + "\n";
        }
        buttons.push_back(button);
    }
    return buttons;
}

// The directions come as a set, in whatever order a document lists them.
bool directional(const std::vector<int>& buttons) {
    std::vector<bool> seen(BUTTON_COUNT);
    for (int b : buttons) {
        seen[b] = true;
    }
    bool all = buttons.size() == 4;
    for (int d : DIRECTIONS) {
        all = all && seen[d];
    }
    return all;
}

void addKeys(Controls* c, const Row& row, std::string* problem) {
    std::vector<int> buttons = buttonsSaid(row.right, problem);
    std::vector<SDLKey> keys;
    if (row.left == "arrow keys") {
        if (!directional(buttons)) {
            *problem += "  the arrow keys are not the D-pad: " + row.right + "\n";
            return;
        }
        for (int i = 0; i < 4; ++i) {
            c->keys[keyNamed(ARROW_KEYS[i], std::strlen(ARROW_KEYS[i]))] = DIRECTIONS[i];
        }
        return;
    }
    for (const std::string& word : split(row.left, {" or "})) {
        SDLKey key = keyNamed(word.data(), word.size());
        if (key == SDLK_UNKNOWN) {
            *problem += "  no key is called \"" + word + "\"\n";
            continue;
        }
        if (buttons.size() > 1) {
            *problem += "  " + word + " stands for more than one button: " + row.right + "\n";
        }
        c->keys[key] = buttons.empty() ? -1 : buttons[0];
    }
}

void addPad(Controls* c, const Row& row, std::string* problem) {
    std::vector<int> buttons = buttonsSaid(row.right, problem);
    if (row.left == "D-pad") {
        if (!directional(buttons)) {
            *problem += "  the D-pad is not the D-pad: " + row.right + "\n";
            return;
        }
        for (int i = 0; i < 4; ++i) {
            c->pad[PAD_DIRECTIONS[i]] = DIRECTIONS[i];
        }
        return;
    }
    std::vector<std::string> labels = split(row.left, {", "});
    if (labels.size() != buttons.size()) {
        *problem += "  " + row.left + " against " + row.right + "\n";
        return;
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        c->pad[labels[i]] = buttons[i];
    }
}

// The lines after the first that `starts` a section, up to the first that
// `ends` it; none when no line starts one.
std::vector<std::string> section(const std::vector<std::string>& lines,
                                 const std::function<bool(const std::string&)>& starts,
                                 const std::function<bool(const std::string&)>& ends) {
    std::vector<std::string> found;
    bool inside = false;
    for (const std::string& line : lines) {
        if (inside && ends(line)) {
            break;
        }
        if (inside) {
            found.push_back(line);
        }
        inside = inside || starts(line);
    }
    return found;
}

bool startsWith(const std::string& line, const std::string& start) {
    return line.rfind(start, 0) == 0;
}

// A Markdown table under a heading: the first two columns of its rows, less
// its header and rule.
std::vector<Row> markdownTable(const std::vector<std::string>& lines, const std::string& heading) {
    std::vector<Row> rows;
    auto body = section(
        lines, [&](const std::string& l) { return l == heading; },
        [](const std::string& l) { return startsWith(l, "#"); });
    int tableLine = 0;
    for (const std::string& line : body) {
        if (!startsWith(line, "|")) {
            continue;
        }
        std::vector<std::string> cells = split(line.substr(1), {"|"});
        if (++tableLine > 2 && cells.size() >= 2) {
            rows.push_back({cells[0], cells[1]});
        }
    }
    return rows;
}

// A roff macro line's words as they print: .B joins them with spaces, .BR
// and its kind alternate fonts with nothing between.
std::string roffText(const std::string& line) {
    size_t space = line.find(' ');
    std::string macro = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (!startsWith(macro, ".")) {
        return line;
    }
    std::vector<std::string> words;
    for (size_t i = 0; i < rest.size();) {
        if (rest[i] == ' ') {
            ++i;
        } else if (rest[i] == '"') {
            size_t close = rest.find('"', i + 1);
            words.push_back(rest.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = rest.find(' ', i);
            words.push_back(rest.substr(i, end - i));
            i = end == std::string::npos ? rest.size() : end;
        }
    }
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        text += (i > 0 && macro.size() == 2 ? " " : "") + words[i];
    }
    return text;
}

// A manual page's section of tagged paragraphs: each .TP's tag and the first
// line of its paragraph.
std::vector<Row> roffTaggedParagraphs(const std::vector<std::string>& lines,
                                      const std::string& heading) {
    std::vector<Row> rows;
    auto body = section(
        lines, [&](const std::string& l) { return l == heading; },
        [](const std::string& l) { return startsWith(l, ".SH"); });
    for (size_t i = 0; i + 2 < body.size(); ++i) {
        if (startsWith(body[i], ".TP")) {
            rows.push_back({roffText(body[i + 1]), roffText(body[i + 2])});
        }
    }
    return rows;
}

// The launcher's help: a section's rows are indented by two, with the thing
// and what it does apart by two spaces or more; its other lines are prose.
std::vector<Row> helpColumns(const std::vector<std::string>& lines, const std::string& heading) {
    std::vector<Row> rows;
    auto body = section(
        lines, [&](const std::string& l) { return startsWith(l, heading); },
        [](const std::string& l) { return l.empty(); });
    for (const std::string& line : body) {
        size_t gap = line.find("  ", 2);
        if (!startsWith(line, "  ") || line[2] == ' ' || gap == std::string::npos) {
            continue;
        }
        rows.push_back({trim(line.substr(0, gap)), trim(line.substr(gap))});
    }
    return rows;
}

struct Document {
    const char* name;
    const char* path;
    std::function<std::vector<Row>(const std::vector<std::string>&)> keyboard;
    std::function<std::vector<Row>(const std::vector<std::string>&)> pad;
};

void PrintTo(const Document& d, std::ostream* os) {
    *os << d.name;
}

class WrittenControls : public ::testing::TestWithParam<Document> {
  protected:
    // keyNamed takes SDL's names, which the classic library knows only while
    // its video runs.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
};

// Every key the built-in map gives a button, and every button of the pad's
// layout, is written with that button and nothing else; so are the desktop's
// own keys, F11 and F12, with none.
TEST_P(WrittenControls, SayWhatTheInputMapDoes) {
    const Document& d = GetParam();
    std::vector<std::string> lines = linesOf(readFile(std::string(HEDGEROW_SOURCE_DIR) + d.path));
    ASSERT_FALSE(lines.empty()) << d.path;

    std::string problem;
    Controls written;
    for (const Row& row : d.keyboard(lines)) {
        addKeys(&written, row, &problem);
    }
    for (const Row& row : d.pad(lines)) {
        addPad(&written, row, &problem);
    }
    EXPECT_EQ("", problem) << d.path;

    useBuiltInKeyMap();
    Controls mapped;
    for (int k = SDLK_FIRST + 1; k < SDLK_LAST; ++k) {
        SDLKey key = static_cast<SDLKey>(k);
        if (buttonForKey(key) >= 0) {
            mapped.keys[key] = buttonForKey(key);
        }
    }
    mapped.keys[SDLK_F11] = -1;
    mapped.keys[SDLK_F12] = -1;
    for (int p = 0; *padButtonLabel(p); ++p) {
        if (buttonForPad(p) >= 0) {
            mapped.pad[padButtonLabel(p)] = buttonForPad(p);
        }
    }

    for (const auto& [key, button] : mapped.keys) {
        auto at = written.keys.find(key);
        EXPECT_TRUE(at != written.keys.end() && at->second == button)
            << d.path << " does not give " << SDL_GetKeyName(key) << " as "
            << (button < 0 ? "the desktop's" : buttonName(button));
    }
    for (const auto& [key, button] : written.keys) {
        EXPECT_TRUE(mapped.keys.count(key)) << d.path << " gives " << SDL_GetKeyName(key) << " as "
                                            << buttonName(button) << ", a key of nothing";
    }
    EXPECT_EQ(mapped.pad, written.pad) << d.path << "'s pad";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, WrittenControls,
    ::testing::Values(
        Document{"Readme", "/README.md",
                 [](const auto& lines) { return markdownTable(lines, "### Keyboard"); },
                 [](const auto& lines) { return markdownTable(lines, "### Pad"); }},
        Document{"ManualPage", "/packaging/hedgerow.6.in",
                 [](const auto& lines) { return roffTaggedParagraphs(lines, ".SH KEYBOARD"); },
                 [](const auto& lines) { return roffTaggedParagraphs(lines, ".SH PAD"); }},
        Document{"LauncherHelp", "/packaging/hedgerow.in",
                 [](const auto& lines) { return helpColumns(lines, "Keyboard:"); },
                 [](const auto& lines) { return helpColumns(lines, "Pad ("); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
