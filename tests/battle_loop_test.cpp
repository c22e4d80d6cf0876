#include "harness.h"
#include "platform/buttons.h"
#include "replay/script_player.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

class BattleLoopTest : public ::testing::Test {
  protected:
    BattleLoop loop{};
    void SetUp() override {
        freshBattle();
        setClock(0, 1);
        enterBattle(&loop);
    }
    void TearDown() override {
        playScript(nullptr);
        clearInput();
    }
};

TEST_F(BattleLoopTest, EachPassComposesOneFrameAndHandlesEveryQueuedPress) {
    unsigned long frames = presentedFrames();
    unsigned long passes = battlePasses();
    EXPECT_FALSE(runBattlePass(&loop));
    EXPECT_EQ(1u, presentedFrames() - frames);
    EXPECT_EQ(1u, battlePasses() - passes);

    pushPresses({BUTTON_LEFT, BUTTON_LEFT, BUTTON_UP});
    EXPECT_FALSE(runBattlePass(&loop));
    EXPECT_EQ(96, cursor.x);
    EXPECT_EQ(128, cursor.y);
    EXPECT_EQ(0, queuedEvents());
}

TEST_F(BattleLoopTest, ReleasesOtherButtonsAndOtherEventsHaveNoEffect) {
    Sprite before = cursor;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pushRelease(BUTTON_LEFT);
    pushPresses({BUTTON_A, BUTTON_B, BUTTON_Y, BUTTON_R, BUTTON_L, BUTTON_SELECT, BUTTON_UP_LEFT,
                 BUTTON_DOWN_LEFT, BUTTON_DOWN_RIGHT, BUTTON_UP_RIGHT});
    EXPECT_FALSE(runBattlePass(&loop));
    EXPECT_EQ(before.x, cursor.x);
    EXPECT_EQ(before.y, cursor.y);
    EXPECT_EQ(before.animTick, cursor.animTick);
}

TEST_F(BattleLoopTest, TheDPadMovesTheAttackCursorFirstAndNothingWhenNeitherIsActive) {
    attackCursor.state = STATE_ACTIVE;
    attackCursor.x = attackCursor.y = 128;
    attackCursor.minX = attackCursor.minY = 96;
    attackCursor.maxX = attackCursor.maxY = 160;
    cursor.state = STATE_TARGETING;
    pushPresses({BUTTON_UP});
    runBattlePass(&loop);
    EXPECT_EQ(96, attackCursor.y);
    EXPECT_EQ(160, cursor.y);

    attackCursor.state = STATE_INACTIVE;
    cursor.state = STATE_INACTIVE;
    pushPresses({BUTTON_LEFT, BUTTON_UP});
    runBattlePass(&loop);
    EXPECT_EQ(160, cursor.x);
    EXPECT_EQ(96, attackCursor.y);
}

TEST_F(BattleLoopTest, EndTurnGivesBackPointsAndAttacks) {
    playerSquad[2].movePoints = 0;
    playerSquad[2].attacksLeft = 0;
    enemySquad1[0].attacksLeft = 0;
    pushPresses({BUTTON_START, BUTTON_START});
    EXPECT_FALSE(runBattlePass(&loop));
    EXPECT_EQ(64, playerSquad[2].movePoints);
    EXPECT_EQ(1, playerSquad[2].attacksLeft);
    EXPECT_EQ(1, enemySquad1[0].attacksLeft);
    EXPECT_EQ(STATE_ACTIVE, cursor.state);
}

// LOAD and SAVE keep nothing: the battle goes on with every record as it
// was, the soldier who has spent his move and his attack included (END TURN
// would give them back).
TEST_F(BattleLoopTest, LoadAndSaveChangeNothing) {
    for (int down : {1, 2}) {
        cursor.x = 96;
        playerSquad[3].movePoints = 10;
        playerSquad[3].attacksLeft = 0;
        RecordSnapshot before = snapshotRecords();
        pushPress(BUTTON_START);
        for (int i = 0; i < down; ++i) {
            pushPress(BUTTON_DOWN);
        }
        pushPress(BUTTON_START);
        EXPECT_FALSE(runBattlePass(&loop));
        EXPECT_EQ("", changesSince(before)) << down << " DOWN";
    }
}

// The battle ends once the queue is found empty after EXIT GAME, without
// composing another frame.
TEST_F(BattleLoopTest, ExitGameEndsTheBattle) {
    pushPresses({BUTTON_START, BUTTON_DOWN, BUTTON_DOWN, BUTTON_DOWN, BUTTON_START});
    unsigned long frames = presentedFrames();
    unsigned long passes = battlePasses();
    runBattle();
    EXPECT_EQ(1u, battlePasses() - passes);
    EXPECT_EQ(6u, presentedFrames() - frames) << "a frame, the menu's opening, its four presses";
}

struct LateCase {
    const char* meaning;
    std::vector<int> presses; // arriving once the pause menu has found the queue empty
    int cursorX;
    int attacksLeft; // of soldier 2, which has none before
    unsigned long frames;
};

void PrintTo(const LateCase& c, std::ostream* os) {
    *os << c.meaning;
}

class BattleLoopLeaving : public BattleLoopTest, public ::testing::WithParamInterface<LateCase> {};

// The battle ends only when the queue is found empty after EXIT GAME: presses
// that arrive in the moment after the pause menu found it empty are still
// handled in full, and whatever a second pause menu returns, the battle ends.
TEST_P(BattleLoopLeaving, PressesArrivingAfterExitGameAreStillHandled) {
    const LateCase& c = GetParam();
    playerSquad[2].attacksLeft = 0;
    pushPresses({BUTTON_START, BUTTON_DOWN, BUTTON_DOWN, BUTTON_DOWN, BUTTON_START});
    whenTheQueueIsFoundEmpty([&c] {
        if (cursor.state != STATE_INACTIVE) {
            return false;
        }
        for (int b : c.presses) {
            pushPress(b);
        }
        return true;
    });
    unsigned long frames = presentedFrames();
    EXPECT_TRUE(runBattlePass(&loop));
    EXPECT_EQ(c.cursorX, cursor.x);
    EXPECT_EQ(c.attacksLeft, playerSquad[2].attacksLeft);
    EXPECT_EQ(c.frames, presentedFrames() - frames)
        << "a frame, the pause menu's opening and its four presses, then a second menu";
    EXPECT_EQ(0, queuedEvents());
}

INSTANTIATE_TEST_SUITE_P(
    Late, BattleLoopLeaving,
    ::testing::Values(
        LateCase{"LeftMovesTheCursor", {BUTTON_LEFT}, 128, 0, 6},
        LateCase{"StartOpensThePauseMenuForEndTurn", {BUTTON_START, BUTTON_START}, 160, 1, 8},
        LateCase{
            "StartOpensThePauseMenuForLoad", {BUTTON_START, BUTTON_DOWN, BUTTON_START}, 160, 0, 9}),
    [](const auto& info) { return std::string(info.param.meaning); });

// The UP, queued behind the accepting START, moves the highlight back from
// EXIT GAME before the menu returns: the battle goes on and, SAVE keeping
// nothing, no record changes.
TEST_F(BattleLoopTest, AnUpQueuedBehindExitGameMakesItSave) {
    cursor.x = 96;
    playerSquad[3].movePoints = 10;
    playerSquad[3].attacksLeft = 0;
    RecordSnapshot before = snapshotRecords();
    unsigned long frames = presentedFrames();
    pushPresses({BUTTON_START, BUTTON_DOWN, BUTTON_DOWN, BUTTON_DOWN, BUTTON_START, BUTTON_UP});
    EXPECT_FALSE(runBattlePass(&loop));
    EXPECT_EQ("", changesSince(before));
    EXPECT_EQ(7u, presentedFrames() - frames) << "a frame, the menu's opening, its five presses";
}

// The RIGHT is the battle's; the pause menu takes the LEFT queued behind its START.
TEST_F(BattleLoopTest, PressesAfterStartBelongToThePauseMenu) {
    cursor.x = 128;
    pushPresses({BUTTON_RIGHT, BUTTON_START, BUTTON_LEFT});
    Script script;
    script.idle().look([] { EXPECT_EQ(160, cursor.x); }).press({BUTTON_START});
    playScript(&script);
    EXPECT_FALSE(runBattlePass(&loop));
    EXPECT_EQ(160, cursor.x);
    EXPECT_EQ(script.steps.size(), script.next);
}

} // namespace
