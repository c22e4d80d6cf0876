#include "harness.h"
#include "platform/buttons.h"
#include "replay/script_player.h"
#include "shell/embedded_images.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

const int POINTER_HEIGHTS[] = {155, 116, 83}; // by choice: EXIT, LOAD, START

// Whether the pointer picture stands at (100, y), pixel for pixel, with the
// menu's background around it and through its keyed grey; where it does not,
// the background must show there unmarked.
bool pointerAt(int y) {
    SDL_Surface* pointer = decodePicture(menuPointerImage, menuPointerImageSize, 192, 192, 192);
    SDL_Surface* background = decodePicture(menuBackgroundImage, menuBackgroundImageSize);
    SDL_Surface* withPointer = decodePicture(menuBackgroundImage, menuBackgroundImageSize);
    SDL_Rect at{100, static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(pointer, nullptr, withPointer, &at);
    const SDL_Rect box{100, static_cast<Sint16>(y), 16, 13};
    bool there = pictureMismatches(withPointer, 0, 0, box) == 0;
    EXPECT_TRUE(there || pictureMismatches(background, 0, 0, box) == 0)
        << "at (100, " << y << ") neither the pointer nor the background";
    SDL_FreeSurface(withPointer);
    SDL_FreeSurface(background);
    SDL_FreeSurface(pointer);
    return there;
}

int pointerLine() {
    int found = -1;
    for (int choice = 0; choice < 3; ++choice) {
        if (pointerAt(POINTER_HEIGHTS[choice])) {
            EXPECT_EQ(-1, found) << "two pointers";
            found = choice;
        }
    }
    return found;
}

class Screens : public ::testing::Test {
  protected:
    void SetUp() override { clearInput(); }
    void TearDown() override {
        playScript(nullptr);
        clearInput();
    }
};

// Only a press of START counts: other buttons, and a release of START, leave
// the splash waiting.
TEST_F(Screens, SplashWaitsForStartAndDrawsNothingForOtherButtons) {
    fillScreen(255, 0, 255);
    pushPresses({BUTTON_A, BUTTON_B, BUTTON_UP, BUTTON_X});
    pushRelease(BUTTON_A);
    pushRelease(BUTTON_START);
    Script script;
    script.look([] { EXPECT_EQ(0, queuedEvents()) << "the splash took every event"; })
        .press({BUTTON_START});
    playScript(&script);
    unsigned long before = presentedFrames();
    showTitleSplash();
    EXPECT_EQ(1u, presentedFrames() - before) << "one present, when the splash opens";
    EXPECT_EQ(script.steps.size(), script.next);
    EXPECT_NE(displayColour(255, 0, 255), screenPixel(160, 120));
}

TEST_F(Screens, SplashTakesWhatIsQueuedBehindStart) {
    pushPresses({BUTTON_START, BUTTON_DOWN, BUTTON_START});
    showTitleSplash();
    EXPECT_EQ(0, queuedEvents());
}

struct MenuCase {
    const char* meaning;
    std::vector<int> presses;
    int choice;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.meaning;
}

class MainMenu : public Screens, public ::testing::WithParamInterface<MenuCase> {};

// Every press presents the frame once, whether or not the pointer moved.
TEST_P(MainMenu, ReturnsTheLineCurrentWhenTheQueueRunsEmpty) {
    const MenuCase& c = GetParam();
    for (int b : c.presses) {
        pushPress(b);
    }
    pushRelease(BUTTON_START);
    unsigned long before = presentedFrames();
    EXPECT_EQ(c.choice, runMainMenu());
    EXPECT_EQ(1 + c.presses.size(), presentedFrames() - before);
    EXPECT_EQ(c.choice, pointerLine());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, MainMenu,
    ::testing::Values(
        MenuCase{"StartAlone", {BUTTON_START}, mainMenuChoice::START},
        MenuCase{"DownStartIsLoad", {BUTTON_DOWN, BUTTON_START}, mainMenuChoice::LOAD},
        MenuCase{
            "DownDownStartIsExit", {BUTTON_DOWN, BUTTON_DOWN, BUTTON_START}, mainMenuChoice::EXIT},
        MenuCase{
            "DownQueuedBehindStartStillCounts", {BUTTON_START, BUTTON_DOWN}, mainMenuChoice::LOAD},
        MenuCase{"UpOnStartStays", {BUTTON_UP, BUTTON_START}, mainMenuChoice::START},
        MenuCase{"NoWrapPastExit",
                 {BUTTON_DOWN, BUTTON_DOWN, BUTTON_DOWN, BUTTON_START},
                 mainMenuChoice::EXIT},
        MenuCase{"UpFromExitIsLoad",
                 {BUTTON_DOWN, BUTTON_DOWN, BUTTON_UP, BUTTON_START},
                 mainMenuChoice::LOAD},
        MenuCase{
            "OtherButtonsOnlyPresent",
            {BUTTON_A, BUTTON_B, BUTTON_X, BUTTON_Y, BUTTON_L, BUTTON_DOWN_RIGHT, BUTTON_START},
            mainMenuChoice::START},
        MenuCase{"SecondStartChangesNothing",
                 {BUTTON_START, BUTTON_DOWN, BUTTON_START},
                 mainMenuChoice::LOAD}),
    [](const auto& info) { return std::string(info.param.meaning); });

TEST_F(Screens, MenuPointerMovesAsEachPressIsTaken) {
    Script script;
    script.look([] { EXPECT_EQ(mainMenuChoice::START, pointerLine()); })
        .press({BUTTON_DOWN})
        .look([] { EXPECT_EQ(mainMenuChoice::LOAD, pointerLine()); })
        .press({BUTTON_DOWN})
        .look([] { EXPECT_EQ(mainMenuChoice::EXIT, pointerLine()); })
        .press({BUTTON_UP, BUTTON_START});
    playScript(&script);
    EXPECT_EQ(mainMenuChoice::LOAD, runMainMenu());
    EXPECT_EQ(script.steps.size(), script.next);
}

// LOAD reads nothing and brings the menu back with the pointer on START.
TEST_F(Screens, LoadShowsTheMenuAgainFromTheStart) {
    Script script;
    script.press({BUTTON_DOWN, BUTTON_START})
        .look([] { EXPECT_EQ(mainMenuChoice::START, pointerLine()); })
        .press({BUTTON_DOWN, BUTTON_DOWN, BUTTON_START});
    playScript(&script);
    runMainCycle();
    EXPECT_EQ(script.steps.size(), script.next);
}

// START in the main menu sets up the map as 8 rows of 15 columns with the
// camera at the origin, whatever the battlefield held: the camera's limits are
// then 160 and 16, and the cursor, starting at x 160, refuses RIGHT.
TEST_F(Screens, StartSetsUpTheWholeMapWithTheCameraAtTheOrigin) {
    setupBattlefield(15, 8, 32, 32);
    Script script;
    script.press({BUTTON_START})
        .look([] {
            EXPECT_EQ(0, battlefield.cameraX);
            EXPECT_EQ(0, battlefield.cameraY);
            EXPECT_EQ(160, battlefield.maxCameraX);
            EXPECT_EQ(16, battlefield.maxCameraY);
            EXPECT_EQ(160, cursor.x);
        })
        .press({BUTTON_RIGHT})
        .look([] { EXPECT_EQ(160, cursor.x) << "RIGHT refused at x 160"; })
        .press({BUTTON_START, BUTTON_DOWN, BUTTON_DOWN, BUTTON_DOWN, BUTTON_START})
        .press({BUTTON_DOWN, BUTTON_DOWN, BUTTON_START});
    playScript(&script);
    runMainCycle();
    EXPECT_EQ(script.steps.size(), script.next);
}

} // namespace
