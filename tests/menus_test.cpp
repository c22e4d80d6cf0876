/*
 * Tests the four-line pause and command menus by queuing button presses or a Script, running
 * runPauseMenu or runFourLineMenu, then checking the returned line, how many frames were
 * presented, and which line the screen shows highlighted, read back from pixels. SetUp starts each
 * test on a fresh battle. TearDown detaches any script and clears queued input, so one case's
 * leftovers never reach the next.
 */
#include "harness.h"
#include "platform/buttons.h"
#include "replay/script_player.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// The highlight's frame is black and 4 pixels thick at its top; the menu's own
// pixels there are red, so black in that band marks the line. (The frames of
// neighbouring lines overlap by a row or two, so look at its third row.)
int highlightedLine(int menuX, int menuY) {
    // Stays -1 when no line's band is black. A second black band fails the expectation, and the
    // later line is returned.
    int found = -1;
    for (int line = 0; line < 4; ++line) {
        // x + 50 samples mid-width, away from the frame's sides.
        if (screenPixel(menuX + 50, menuY + HIGHLIGHT_TOPS[line] + 2) == displayColour(0, 0, 0)) {
            EXPECT_EQ(-1, found) << "two lines highlighted";
            found = line;
        }
    }
    return found;
}

// meaning names the case in test output, presses are queued in order, and line is the line the
// menu must return and show.
struct MenuCase {
    const char* meaning;
    std::vector<int> presses;
    int line;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.meaning;
}

class PauseMenu : public ::testing::TestWithParam<MenuCase> {
  protected:
    void SetUp() override { freshBattle(); }
    void TearDown() override {
        // Detaching the script here keeps a Script from one test from driving the next test's
        // menu.
        playScript(nullptr);
        clearInput();
    }
};

// The opening START is the battle loop's; these are the presses the menu takes.
TEST_P(PauseMenu, ReturnsTheLineWhenTheQueueRunsEmptyAfterStart) {
    const MenuCase& c = GetParam();
    for (int b : c.presses) {
        pushPress(b);
    }
    // The count below shows that releases present nothing: one frame on opening plus one per
    // press, so NoWrapPastTheLastLine's five presses give six frames.
    pushRelease(BUTTON_START);
    unsigned long before = presentedFrames();
    EXPECT_EQ(c.line, runPauseMenu());
    EXPECT_EQ(1 + c.presses.size(), presentedFrames() - before) << "one present per press";
    EXPECT_EQ(c.line, highlightedLine(200, 100));
    EXPECT_EQ(200, pauseMenu.x);
    // The highlight sprite keeps the menu's x placement and sits at the menu's top plus the chosen
    // line's offset.
    EXPECT_EQ(100 + HIGHLIGHT_TOPS[c.line], menuHighlight.y);
}

// The menu returns only when the queue runs empty, so presses queued behind START still move the
// highlight: DOWN, START, DOWN ends two lines down on SAVE, and DOWN, START, UP comes back to
// END_TURN.
INSTANTIATE_TEST_SUITE_P(
    Presses, PauseMenu,
    ::testing::Values(
        MenuCase{"StartIsEndTurn", {BUTTON_START}, pauseLine::END_TURN},
        MenuCase{"OtherButtonsOnlyPresent",
                 {BUTTON_A, BUTTON_X, BUTTON_LEFT, BUTTON_START},
                 pauseLine::END_TURN},
        MenuCase{"UpOnTheFirstLineStays", {BUTTON_UP, BUTTON_START}, pauseLine::END_TURN},
        MenuCase{"NoWrapPastTheLastLine",
                 {BUTTON_DOWN, BUTTON_DOWN, BUTTON_DOWN, BUTTON_DOWN, BUTTON_START},
                 pauseLine::EXIT_GAME},
        MenuCase{"UpQueuedBehindStartCounts",
                 {BUTTON_DOWN, BUTTON_START, BUTTON_UP},
                 pauseLine::END_TURN},
        MenuCase{"DownQueuedBehindStartCounts",
                 {BUTTON_DOWN, BUTTON_START, BUTTON_DOWN},
                 pauseLine::SAVE},
        MenuCase{"LoadIsTheSecondLine", {BUTTON_DOWN, BUTTON_START}, pauseLine::LOAD}),
    [](const auto& info) { return std::string(info.param.meaning); });

// The cursor is inactive while the menu is open and comes back ACTIVE, not as the TARGETING it was
// before.
TEST_F(PauseMenu, HidesTheCursorWhileOpenAndActivatesItAfter) {
    cursor.state = STATE_TARGETING;
    attackCursor.state = STATE_ACTIVE;
    Script script;
    script.look([] { EXPECT_EQ(STATE_INACTIVE, cursor.state); }).press({BUTTON_START});
    playScript(&script);
    runPauseMenu();
    EXPECT_EQ(STATE_ACTIVE, cursor.state);
    EXPECT_EQ(STATE_ACTIVE, attackCursor.state) << "the aim's attack cursor stays";
}

TEST_F(PauseMenu, EveryOpeningStartsOnTheFirstLine) {
    pushPresses({BUTTON_DOWN, BUTTON_DOWN, BUTTON_START});
    EXPECT_EQ(pauseLine::SAVE, runPauseMenu());
    Script script;
    script.look([] { EXPECT_EQ(0, highlightedLine(200, 100)); }).press({BUTTON_START});
    playScript(&script);
    EXPECT_EQ(pauseLine::END_TURN, runPauseMenu());
}

// The quit event and the DOWN release present nothing, so the two frames are the opening and the
// START press.
TEST_F(PauseMenu, OtherEventsArePassedOverWithoutPresenting) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pushRelease(BUTTON_DOWN);
    pushPress(BUTTON_START);
    unsigned long before = presentedFrames();
    EXPECT_EQ(pauseLine::END_TURN, runPauseMenu());
    EXPECT_EQ(2u, presentedFrames() - before);
}

// The command menu is the same menu, accepted with A, wherever it is placed.
TEST_F(PauseMenu, CommandMenuAcceptsWithAOnly) {
    // With A as the accept button, START moves nothing and accepts nothing, so one DOWN then A
    // chooses ATTACK.
    pushPresses({BUTTON_START, BUTTON_DOWN, BUTTON_A});
    EXPECT_EQ(commandLine::ATTACK, runFourLineMenu(&commandMenu, 96, 64, BUTTON_A));
    EXPECT_EQ(commandLine::ATTACK, highlightedLine(96, 64));
    EXPECT_EQ(96, commandMenu.x);
    EXPECT_EQ(64, commandMenu.y);
    // The DOWN queued after A still counts, and the menu starts again on its first line at its new
    // position.
    pushPresses({BUTTON_DOWN, BUTTON_A, BUTTON_DOWN});
    EXPECT_EQ(commandLine::SPECIAL, runFourLineMenu(&commandMenu, 28, 60, BUTTON_A));
}

} // namespace
