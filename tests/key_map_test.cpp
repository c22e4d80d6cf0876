/*
 * Tests the key map end to end: the text parser behind applyKeyMapText with its line-by-line
 * reports, keyNamed's reading of SDL key names, loadKeyMapFile's checks on what lies at a path,
 * the built-in map's handling of desktop modifiers and focus changes through keysHold, and
 * keyMapPath's reading of the environment. Reports are written into an in-memory stream
 * (Captured), so a test can count or compare their exact text. The map in force is process-wide
 * state that these calls change in place, so tests call useBuiltInKeyMap before or after to keep
 * one case's keys from reaching the next. SDL's video runs under the dummy driver for the whole
 * run, because the key names need it.
 */
#include "platform/buttons.h"
#include "platform/input_map.h"
#include "platform/key_map_file.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Key names are SDL's, and the classic library knows them only while its
// video runs, as it does in the game whenever a key map is read.
class SdlVideo : public ::testing::Environment {
  public:
    // The driver must be named before SDL_InitSubSystem reads the environment; the dummy one needs
    // no display, so the run works without a desktop.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
};
// A namespace-scope initializer registers the environment before main runs the tests, so its SetUp
// comes before every test; gtest owns the object afterwards, and the variable is never read.
const auto* const sdlVideo = ::testing::AddGlobalTestEnvironment(new SdlVideo);

// What a report stream received.
struct Captured {
    // text and size are declared before stream on purpose: members are initialized in declaration
    // order, so both are zeroed before open_memstream is given their addresses, and nothing
    // overwrites them afterwards.
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);

    // Closing the stream is what makes text and size final, so take is called once, after every
    // write; a report with nothing written gives an empty string.
    std::string take() {
        std::fclose(stream);
        std::string s(text ? text : "", size);
        std::free(text);
        return s;
    }
};

// The search resumes one byte past each find, so overlapping matches count: "aaa" holds "aa"
// twice.
int count(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

// The lines of a report that name a line of `name`.
int reportedLines(const std::string& report, const std::string& name) {
    // Every report line names its place as name:number:, so the name with a colon picks out those
    // lines and not other mentions of the name.
    return count(report, name + ":");
}

struct MapCase {
    // meaning becomes the test's name; badLines are the 1-based line numbers that must be reported
    // and ignored.
    const char* meaning;
    std::string text;
    std::vector<int> badLines;
    // What some keys stand for afterwards; -1 for nothing.
    std::vector<std::pair<SDLKey, int>> keys;
};

// Found through argument-dependent lookup, so a failing case is printed by its name rather than as
// raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.meaning;
}

class KeyMapText : public ::testing::TestWithParam<MapCase> {
  protected:
    // Resetting on both sides means neither an earlier test nor this case's text leaves keys
    // behind.
    void SetUp() override { useBuiltInKeyMap(); }
    void TearDown() override { useBuiltInKeyMap(); }
};

// Each bad line is reported once, with the file's name and its number, and
// ignored; every good line applies.
TEST_P(KeyMapText, ReportsBadLinesOnceAndAppliesTheRest) {
    const MapCase& c = GetParam();
    Captured report;
    // "my.conf" is only the name printed in reports; no file is read. The return value counts the
    // ignored lines.
    int ignored = applyKeyMapText(c.text.data(), c.text.size(), "my.conf", report.stream);
    std::string said = report.take();
    EXPECT_EQ(static_cast<int>(c.badLines.size()), ignored) << said;
    EXPECT_EQ(static_cast<int>(c.badLines.size()), reportedLines(said, "my.conf")) << said;
    for (int line : c.badLines) {
        EXPECT_EQ(1, count(said, "my.conf:" + std::to_string(line) + ": ")) << said;
    }
    // -1 stands for a key that holds no button.
    for (auto [key, button] : c.keys) {
        EXPECT_EQ(button, buttonForKey(key)) << "key " << SDL_GetKeyName(key);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KeyMapText,
    ::testing::Values(
        MapCase{"NamedButtonsTakeTheirLineUnnamedKeepTheirKeys",
                "B = n\nX = space x\n",
                {},
                {{SDLK_n, BUTTON_B},
                 {SDLK_b, -1},
                 {SDLK_SPACE, BUTTON_X},
                 {SDLK_x, BUTTON_X},
                 {SDLK_RETURN, BUTTON_START},
                 {SDLK_UP, BUTTON_UP}}},
        MapCase{"AnyCaseAndUnderscoreForSpace",
                "start = Return ENTER\na = Left_Ctrl\nL = page_down\n",
                {},
                {{SDLK_RETURN, BUTTON_START},
                 {SDLK_KP_ENTER, BUTTON_START},
                 {SDLK_LCTRL, BUTTON_A},
                 {SDLK_a, -1},
                 {SDLK_PAGEDOWN, BUTTON_L}}},
        MapCase{"CommentsBlanksTabsAndWindowsLineEnds",
                "# my keys\n\n   \t\nA = q # accept\r\nB\t=\tn\r\n",
                {},
                {{SDLK_q, BUTTON_A}, {SDLK_a, -1}, {SDLK_n, BUTTON_B}}},
        MapCase{"NoEquals", "this is not a map\nB = n", {1}, {{SDLK_n, BUTTON_B}}},
        MapCase{"TwoWordsBeforeEquals", "A B = q\n", {1}, {{SDLK_q, -1}, {SDLK_a, BUTTON_A}}},
        MapCase{"UnknownButton",
                "Z = z\nSTART = s\n",
                {1},
                {{SDLK_z, -1}, {SDLK_s, BUTTON_START}, {SDLK_RETURN, -1}}},
        MapCase{"UnknownKeyIgnoresTheWholeLine",
                "A = q nosuchkey\n",
                {1},
                {{SDLK_q, -1}, {SDLK_a, BUTTON_A}}},
        MapCase{"KeyGivenToTwoButtons",
                "A = q\nB = q w\n",
                {2},
                {{SDLK_q, BUTTON_A}, {SDLK_w, -1}, {SDLK_b, BUTTON_B}}},
        MapCase{"ButtonGivenTwice", "A = q\nA = w\n", {2}, {{SDLK_q, BUTTON_A}, {SDLK_w, -1}}},
        MapCase{"SameKeyTwiceOnALineIsOne", "Y = u u\n", {}, {{SDLK_u, BUTTON_Y}}},
        MapCase{"FileTakesAKeyFromTheBuiltInMap",
                "X = a\n",
                {},
                {{SDLK_a, BUTTON_X}, {SDLK_x, -1}, {SDLK_SPACE, -1}}},
        MapCase{"FullscreenAndScreenshotKeysStayTheDesktops",
                "START = f11\nSELECT = f12 escape\n",
                {1, 2},
                {{SDLK_F11, -1}, {SDLK_RETURN, BUTTON_START}, {SDLK_ESCAPE, BUTTON_SELECT}}},
        MapCase{"ButtonWithoutKeys", "SELECT =\n", {}, {{SDLK_ESCAPE, -1}}},
        MapCase{"NotTextOnALine",
                std::string("A = q\0w\nB = n", 13),
                {1},
                {{SDLK_q, -1}, {SDLK_n, BUTTON_B}}},
        MapCase{"LastLineWithoutEnd",
                "UP = w\nDOWN = s",
                {},
                {{SDLK_w, BUTTON_UP}, {SDLK_s, BUTTON_DOWN}}},
        MapCase{"ByteOrderMarkBeforeTheFirstLine",
                "\xEF\xBB\xBF"
                "UP = w\nDOWN = s\n",
                {},
                {{SDLK_w, BUTTON_UP}, {SDLK_s, BUTTON_DOWN}, {SDLK_UP, -1}}},
        MapCase{"ByteOrderMarkAnywhereElseIsNoKey",
                "UP = w\n\xEF\xBB\xBF"
                "DOWN = s\n",
                {2},
                {{SDLK_w, BUTTON_UP}, {SDLK_s, -1}, {SDLK_DOWN, BUTTON_DOWN}}},
        // One letter is that letter's key, never a longer name it begins.
        MapCase{"LettersAreTheirOwnKeys",
                "A = c\nB = e\nX = p\nY = d\n",
                {},
                {{SDLK_c, BUTTON_A},
                 {SDLK_CLEAR, -1},
                 {SDLK_e, BUTTON_B},
                 {SDLK_ESCAPE, BUTTON_SELECT},
                 {SDLK_p, BUTTON_X},
                 {SDLK_PAUSE, -1},
                 {SDLK_d, BUTTON_Y},
                 {SDLK_DELETE, -1}}},
        MapCase{"TheStartOfANameIsNoKey",
                "A = ret\nB = esc\nX = caps\n",
                {1, 2, 3},
                {{SDLK_RETURN, BUTTON_START}, {SDLK_ESCAPE, BUTTON_SELECT}, {SDLK_CAPSLOCK, -1}}},
        MapCase{"PunctuationKeys",
                "L = [ =\nR = ] [+]\n",
                {},
                {{SDLK_LEFTBRACKET, BUTTON_L},
                 {SDLK_EQUALS, BUTTON_L},
                 {SDLK_RIGHTBRACKET, BUTTON_R},
                 {SDLK_KP_PLUS, BUTTON_R}}}),
    [](const auto& info) { return std::string(info.param.meaning); });

// A file of nothing but bad lines tells of the first twenty and counts the
// rest, so that a wrong file cannot flood the terminal; twenty bad lines
// are all told, and need no count.
TEST(KeyMapReport, ManyBadLinesAreCountedAfterTwenty) {
    // Each pair is the number of bad lines written and the summary line expected, or nullptr where
    // none may appear; 21 checks the singular "line".
    const std::pair<int, const char*> cases[] = {
        {19, nullptr},
        {20, nullptr},
        {21, "hedgerow: bad.conf: 1 more line ignored\n"},
        {25, "hedgerow: bad.conf: 5 more lines ignored\n"},
    };
    for (auto [lines, counted] : cases) {
        std::string text;
        for (int i = 0; i < lines; ++i) {
            text += "nonsense\n";
        }
        Captured report;
        EXPECT_EQ(lines, applyKeyMapText(text.data(), text.size(), "bad.conf", report.stream));
        std::string said = report.take();
        int told = lines < 20 ? lines : 20;
        EXPECT_EQ(1, count(said, "bad.conf:" + std::to_string(told) + ": ")) << said;
        EXPECT_EQ(0, count(said, "bad.conf:" + std::to_string(told + 1) + ": ")) << said;
        // Every told line and the summary end in a newline, so 25 bad lines give 20 + 1 = 21
        // newlines.
        EXPECT_EQ(told + (counted ? 1 : 0), count(said, "\n")) << said;
        if (counted) {
            // The last "hedgerow: " begins the summary, which must be the final line and match
            // whole.
            EXPECT_EQ(counted, said.substr(said.rfind("hedgerow: "))) << said;
        } else {
            EXPECT_EQ(0, count(said, "more")) << said;
        }
    }
    // This test has no fixture, so it resets the map itself.
    useBuiltInKeyMap();
}

struct ReportCase {
    const char* meaning;
    std::string text;
    std::string said;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.meaning;
}

class KeyMapReportText : public ::testing::TestWithParam<ReportCase> {
  protected:
    // Only a reset after each case is needed; the reports compared depend on each case's own
    // lines.
    void TearDown() override { useBuiltInKeyMap(); }
};

// What a player reads of a bad line: where it is, what is wrong, and for a
// key that does not exist, the key that was likely meant.
TEST_P(KeyMapReportText, SaysWhereAndWhatWasMeant) {
    const ReportCase& c = GetParam();
    Captured report;
    // Only the exact report text is checked here; the count of ignored lines is covered by the
    // tests above.
    applyKeyMapText(c.text.data(), c.text.size(), "my.conf", report.stream);
    EXPECT_EQ(c.said, report.take());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, KeyMapReportText,
    ::testing::Values(
        ReportCase{"KeyOfAnEarlierLine", "A = q\n\nB = w\nX = k q\n",
                   "hedgerow: my.conf:4: key \"q\" is already A on line 1; line ignored\n"},
        ReportCase{"KeyOfAnEarlierLineAfterAnIgnoredOne", "A = q\nB = q\nX = w\nY = w\n",
                   "hedgerow: my.conf:2: key \"q\" is already A on line 1; line ignored\n"
                   "hedgerow: my.conf:4: key \"w\" is already X on line 3; line ignored\n"},
        ReportCase{"ButtonOfAnEarlierLine", "# keys\nA = q\nB = n\nA = w\n",
                   "hedgerow: my.conf:4: A was given its keys on line 2; line ignored\n"},
        ReportCase{"TwoWordNameWithASpace", "B = left ctrl\n",
                   "hedgerow: my.conf:1: unknown key \"ctrl\" (did you mean left_ctrl?); line "
                   "ignored\n"},
        ReportCase{"TwoWordNameWithASpaceFirstWordUnknown", "L = page down\n",
                   "hedgerow: my.conf:1: unknown key \"page\" (did you mean page_down?); line "
                   "ignored\n"},
        ReportCase{"HalfOfAName", "A = caps\n",
                   "hedgerow: my.conf:1: unknown key \"caps\" (did you mean caps_lock?); line "
                   "ignored\n"},
        ReportCase{"HalfOfTwoNames", "A = ctrl\n",
                   "hedgerow: my.conf:1: unknown key \"ctrl\" (did you mean right_ctrl or "
                   "left_ctrl?); line ignored\n"},
        ReportCase{"StartOfAName", "START = ret\n",
                   "hedgerow: my.conf:1: unknown key \"ret\" (did you mean return?); line "
                   "ignored\n"},
        ReportCase{"NothingLikeIt", "A = nosuchkey\n",
                   "hedgerow: my.conf:1: unknown key \"nosuchkey\"; line ignored\n"},
        ReportCase{"TooManyLikeIt", "A = world\n",
                   "hedgerow: my.conf:1: unknown key \"world\"; line ignored\n"}),
    [](const auto& info) { return std::string(info.param.meaning); });

// A line of 100,000 bytes is one bad line, shown short and printable.
TEST(KeyMapReport, AVeryLongLineIsReportedShort) {
    std::string text = "A = " + std::string(100000, 'q') + "\x01\nB = n\n";
    Captured report;
    EXPECT_EQ(1, applyKeyMapText(text.data(), text.size(), "long.conf", report.stream));
    std::string said = report.take();
    // The report keeps only a short start of the unknown key, staying under 200 bytes where the
    // line holds over 100,000.
    EXPECT_LT(said.size(), 200u) << said;
    EXPECT_EQ(1, count(said, "long.conf:1: unknown key \"qqqq"));
    EXPECT_EQ(BUTTON_B, buttonForKey(SDLK_n));
    useBuiltInKeyMap();
}

// The names are SDL's own, as the library at hand spells them.
TEST(KeyNames, AreTheLibrarysOwn) {
    // A video surface is made only if none exists yet, so a mode already set in this run is kept.
    if (!SDL_GetVideoSurface()) {
        SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
    }
    int named = 0;
    // Every code strictly between SDLK_FIRST and SDLK_LAST is tried, so a name that keyNamed
    // misses anywhere in SDL's table fails here.
    for (int k = SDLK_FIRST + 1; k < SDLK_LAST; ++k) {
        SDLKey key = static_cast<SDLKey>(k);
        std::string sdls = SDL_GetKeyName(key);
        // The compatibility layer's table has a slip here; the classic
        // library, which the names come from, says ";".
        if (key == SDLK_SEMICOLON && sdls == ");") {
            sdls = ";";
        }
        // SDL gives this text for codes without a name; those codes have nothing to round-trip.
        if (sdls == "unknown key") {
            continue;
        }
        ++named;
        // Spaces become underscores, the form a key map file uses, as "left ctrl" is written
        // left_ctrl.
        std::string written = sdls;
        for (char& c : written) {
            c = c == ' ' ? '_' : c;
        }
        EXPECT_EQ(key, keyNamed(written.data(), written.size())) << written;
    }
    // Over 200 named keys proves the loop really checked SDL's table and did not pass by skipping
    // everything as unknown.
    EXPECT_GT(named, 200);
}

// The names a player finds in the documentation, in the case they are
// written there and in others, and names that are no key's.
TEST(KeyNames, AsPlayersWriteThem) {
    // The last five entries are close but wrong spellings, the slipped ");" and the empty string,
    // all of which must name no key.
    const std::pair<const char*, SDLKey> names[] = {
        {"a", SDLK_a},
        {"5", SDLK_5},
        {"return", SDLK_RETURN},
        {"Return", SDLK_RETURN},
        {"space", SDLK_SPACE},
        {"tab", SDLK_TAB},
        {"left_ctrl", SDLK_LCTRL},
        {"LEFT_CTRL", SDLK_LCTRL},
        {"right_shift", SDLK_RSHIFT},
        {"page_up", SDLK_PAGEUP},
        {"[0]", SDLK_KP0},
        {"[9]", SDLK_KP9},
        {"enter", SDLK_KP_ENTER},
        {"f1", SDLK_F1},
        {"f15", SDLK_F15},
        {";", SDLK_SEMICOLON},
        {"=", SDLK_EQUALS},
        {"[", SDLK_LEFTBRACKET},
        {"world_95", SDLK_WORLD_95},
        {"leftctrl", SDLK_UNKNOWN},
        {"left__ctrl", SDLK_UNKNOWN},
        {"unknown_key", SDLK_UNKNOWN},
        {");", SDLK_UNKNOWN},
        {"", SDLK_UNKNOWN},
    };
    for (auto [written, key] : names) {
        EXPECT_EQ(key, keyNamed(written, std::strlen(written))) << '"' << written << '"';
    }
}

// The ready map for handhelds reads without a word and gives every alias.
TEST(HandheldKeys, FileGivesTheHandheldAliases) {
    Captured report;
    // true asks for a missing file to be reported; an empty report means the file exists and has
    // no bad line.
    loadKeyMapFile(HEDGEROW_SOURCE_DIR "/packaging/keys-handheld.conf", true, report.stream);
    EXPECT_EQ("", report.take());
    // The list mixes the handheld's modifier keys with keys such as a, Return and the arrows,
    // which the file must give the same buttons.
    const std::pair<SDLKey, int> aliases[] = {
        {SDLK_LCTRL, BUTTON_A},    {SDLK_LALT, BUTTON_B},       {SDLK_LSHIFT, BUTTON_Y},
        {SDLK_SPACE, BUTTON_X},    {SDLK_TAB, BUTTON_L},        {SDLK_BACKSPACE, BUTTON_R},
        {SDLK_a, BUTTON_A},        {SDLK_RETURN, BUTTON_START}, {SDLK_ESCAPE, BUTTON_SELECT},
        {SDLK_UP, BUTTON_UP},      {SDLK_DOWN, BUTTON_DOWN},    {SDLK_LEFT, BUTTON_LEFT},
        {SDLK_RIGHT, BUTTON_RIGHT}};
    for (auto [key, button] : aliases) {
        EXPECT_EQ(button, buttonForKey(key)) << SDL_GetKeyName(key);
    }
    useBuiltInKeyMap();
}

// The built-in map leaves the modifiers to the desktop.
TEST(BuiltInKeys, HaveNoModifiers) {
    // Reset first, as an earlier test may have left a file's map in force.
    useBuiltInKeyMap();
    for (SDLKey key : {SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT, SDLK_LSHIFT, SDLK_RSHIFT,
                       SDLK_LMETA, SDLK_RMETA, SDLK_LSUPER, SDLK_RSUPER}) {
        EXPECT_EQ(-1, buttonForKey(key)) << SDL_GetKeyName(key);
    }
}

// Held keys as SDL_GetKeyState would give them.
struct HeldKeys {
    // Sized SDLK_LAST and zeroed, so any key code indexes it and only the listed keys read as
    // held.
    Uint8 down[SDLK_LAST] = {};
    HeldKeys(std::initializer_list<SDLKey> keys) {
        for (SDLKey k : keys) {
            down[k] = 1;
        }
    }
};

// While a desktop modifier is down, keys hold no button, unless the map in
// force gives that modifier a button itself.
TEST(BuiltInKeys, ModifiersSilenceHeldKeys) {
    useBuiltInKeyMap();
    // Without a modifier B holds its button, so the failures below come from the modifiers alone.
    EXPECT_TRUE(keysHold(HeldKeys{SDLK_b}.down, BUTTON_B));
    for (SDLKey modifier : {SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT, SDLK_LMETA, SDLK_RMETA,
                            SDLK_LSUPER, SDLK_RSUPER}) {
        EXPECT_FALSE(keysHold(HeldKeys{SDLK_b, modifier}.down, BUTTON_B))
            << SDL_GetKeyName(modifier);
    }
    EXPECT_TRUE(keysHold(HeldKeys{SDLK_b, SDLK_LSHIFT}.down, BUTTON_B)) << "Shift is no shortcut";
    // B going down with true, as a press made while Alt was held, stays silent even after Alt is
    // let go, until keyWentUp ends that press.
    keyWentDown(SDLK_b, true);
    EXPECT_FALSE(keysHold(HeldKeys{SDLK_b}.down, BUTTON_B)) << "Alt let go before B";
    keyWentUp(SDLK_b);
    EXPECT_TRUE(keysHold(HeldKeys{SDLK_b}.down, BUTTON_B));
    // The handheld map gives Left Alt to B and Left Ctrl to A, so those two stop acting as desktop
    // modifiers; Right Ctrl, which it leaves unmapped, still silences X.
    loadKeyMapFile(HEDGEROW_SOURCE_DIR "/packaging/keys-handheld.conf", true, stderr);
    EXPECT_TRUE(keysHold(HeldKeys{SDLK_LALT}.down, BUTTON_B));
    EXPECT_TRUE(keysHold(HeldKeys{SDLK_x, SDLK_LCTRL}.down, BUTTON_X));
    EXPECT_FALSE(keysHold(HeldKeys{SDLK_x, SDLK_RCTRL}.down, BUTTON_X));
    useBuiltInKeyMap();
}

// Keys already down when the window gains or loses the keyboard were meant
// for another window: they hold nothing until pressed again here.
TEST(BuiltInKeys, KeysDownAcrossAFocusChangeHoldNothing) {
    useBuiltInKeyMap();
    HeldKeys held{SDLK_r};
    // The focus change marks r, already down, as meant for another window; only a fresh
    // keyWentDown here makes it count.
    keyboardFocusChanged(held.down);
    EXPECT_FALSE(keysHold(held.down, BUTTON_R));
    keyWentDown(SDLK_r, false);
    EXPECT_TRUE(keysHold(held.down, BUTTON_R));
    // A focus change with nothing held clears the mark, so later tests start without it.
    keyboardFocusChanged(HeldKeys{}.down);
}

// Key map files as they may lie at the path.
class KeyMapFile : public ::testing::Test {
  protected:
    std::string folder;
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, which is why templ is passed as writable data.
        std::string templ = ::testing::TempDir() + "hedgerow-keys-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(templ.data()));
        folder = templ;
        // mkdtemp makes the folder readable by its owner alone; 0755 lets a process without the
        // owner's rights, like the child in NoPermissionIsReported, pass through and meet the
        // locked file itself.
        chmod(folder.c_str(), 0755);
        useBuiltInKeyMap();
    }
    void TearDown() override {
        useBuiltInKeyMap();
        // Removes the folder with everything a test put there, the pipe and subfolder included.
        std::string command = "rm -rf '" + folder + "'";
        ASSERT_EQ(0, std::system(command.c_str()));
    }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = folder + "/" + name;
        // "wb" writes the bytes exactly as given, with no line-end translation.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path;
    }
    // Loads the file and returns what was reported.
    std::string load(const std::string& path, bool reportMissing) {
        Captured report;
        loadKeyMapFile(path.c_str(), reportMissing, report.stream);
        return report.take();
    }
};

TEST_F(KeyMapFile, MissingIsNoErrorUnlessNamed) {
    // Without reportMissing an absent file is silent and the built-in map stays; with it, the path
    // and the system's reason are reported.
    EXPECT_EQ("", load(folder + "/keys.conf", false));
    EXPECT_EQ(BUTTON_START, buttonForKey(SDLK_RETURN));
    std::string said = load(folder + "/keys.conf", true);
    EXPECT_NE(std::string::npos, said.find(folder + "/keys.conf: No such file")) << said;
}

// Anything that is not a readable regular file of a key map's size is
// reported once, and the built-in keys stay, good lines or not.
TEST_F(KeyMapFile, UnreadableFilesLeaveTheBuiltInMap) {
    std::string good = "START = s\n";
    std::string directory = folder + "/directory";
    mkdir(directory.c_str(), 0755);
    std::string pipe = folder + "/pipe";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0644));
    // One good line followed by 70 KiB of comment: over the limit, so even START = s must not
    // apply.
    std::string huge = write("huge", good + std::string(70 * 1024, '#') + "\n");
    const std::pair<std::string, const char*> files[] = {
        {directory, "not a regular file"},
        {pipe, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {huge, "too large"},
    };
    for (const auto& [path, why] : files) {
        std::string said = load(path, false);
        // Each unusable file gets exactly one line, naming the path and the reason.
        EXPECT_EQ(1, count(said, "\n")) << path << ": " << said;
        EXPECT_NE(std::string::npos, said.find(path + ": ")) << said;
        EXPECT_NE(std::string::npos, said.find(why)) << said;
        EXPECT_EQ(BUTTON_START, buttonForKey(SDLK_RETURN)) << path;
        EXPECT_EQ(-1, buttonForKey(SDLK_s)) << path;
    }
}

// The limit is 64 KiB: a file of exactly that size is a key map, a byte more
// is not.
TEST_F(KeyMapFile, SixtyFourKibibytesIsTheLargestMap) {
    std::string good = "START = s\n";
    // 10 bytes of "START = s\n" plus 65,525 '#' plus a newline make exactly 65,536.
    std::string padded = good + std::string(64 * 1024 - good.size() - 1, '#') + "\n";
    ASSERT_EQ(65536u, padded.size());
    EXPECT_EQ("", load(write("largest.conf", padded), false));
    EXPECT_EQ(BUTTON_START, buttonForKey(SDLK_s));
    // One more byte makes 65,537; the rejected file also undoes the previous load, so s, just
    // START, holds nothing again.
    std::string said = load(write("too-large.conf", padded + "\n"), false);
    EXPECT_NE(std::string::npos, said.find("too large")) << said;
    EXPECT_EQ(-1, buttonForKey(SDLK_s));
}

// Root reads a file whatever its permission bits say, so there the check is
// made by a child that has given up root.
TEST_F(KeyMapFile, NoPermissionIsReported) {
    std::string path = write("locked.conf", "START = s\n");
    chmod(path.c_str(), 0);
    int out[2];
    ASSERT_EQ(0, pipe(out));
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The group goes first, since once the user id is dropped the process may no longer change
        // its group; exit status 2 tells the parent the child could not give up root.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        // The child reports through the pipe and also prints START's button, so the parent learns
        // the built-in map survived in the child.
        std::FILE* report = fdopen(out[1], "w");
        loadKeyMapFile(path.c_str(), false, report);
        std::fprintf(report, "START is %d", buttonForKey(SDLK_RETURN));
        std::fclose(report);
        // _exit leaves at once, skipping the exit handlers and test teardown the child copied from
        // the parent.
        _exit(0);
    }
    // The parent drops its write end so that read reaches end-of-file once the child closes its
    // own.
    close(out[1]);
    std::string said;
    char buffer[256];
    // Reads until end-of-file or error, gathering the whole report.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Requires exit status 0, so a child that failed to drop root makes the test fail instead of
    // passing unchecked.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_NE(std::string::npos, said.find(path + ": Permission denied")) << said;
    EXPECT_NE(std::string::npos, said.find("START is " + std::to_string(BUTTON_START))) << said;
}

TEST_F(KeyMapFile, GoodFileAndALinkToOneApply) {
    std::string path = write("keys.conf", "START = s\nnonsense\n");
    std::string link = folder + "/link.conf";
    ASSERT_EQ(0, symlink(path.c_str(), link.c_str()));
    std::string said = load(link, false);
    // Reports name the path as given, the link, not the file it points to.
    EXPECT_EQ(1, count(said, link + ":2: ")) << said;
    EXPECT_EQ(BUTTON_START, buttonForKey(SDLK_s));
    // START = s replaces START's built-in Return rather than adding to it.
    EXPECT_EQ(-1, buttonForKey(SDLK_RETURN));
}

// The path: HEDGEROW_KEYS first, then the XDG configuration folder, then the
// home folder's; a relative XDG folder does not count.
TEST(KeyMapPath, FollowsTheEnvironment) {
    // A null field unsets that variable; named says whether the path came from HEDGEROW_KEYS, the
    // case in which a missing file is reported.
    struct Case {
        const char* keys;
        const char* config;
        const char* home;
        const char* path;
        bool named;
    };
    // The third case shows an empty HEDGEROW_KEYS counts as unset; the last shows a relative XDG
    // folder falls back to HOME.
    const Case cases[] = {
        {"/opt/handheld/keys.conf", "/c", "/h", "/opt/handheld/keys.conf", true},
        {nullptr, "/c", "/h", "/c/hedgerow/keys.conf", false},
        {"", "/c", "/h", "/c/hedgerow/keys.conf", false},
        {nullptr, nullptr, "/h", "/h/.config/hedgerow/keys.conf", false},
        {nullptr, "relative", "/h", "/h/.config/hedgerow/keys.conf", false},
    };
    for (const Case& c : cases) {
        for (auto [name, value] :
             {std::pair{"HEDGEROW_KEYS", c.keys}, std::pair{"XDG_CONFIG_HOME", c.config},
              std::pair{"HOME", c.home}}) {
            value ? setenv(name, value, 1) : unsetenv(name);
        }
        // named starts as the opposite of the expected value, so the test fails if keyMapPath
        // never writes it.
        bool named = !c.named;
        EXPECT_EQ(c.path, keyMapPath(&named));
        EXPECT_EQ(c.named, named) << c.path;
    }
}

} // namespace
