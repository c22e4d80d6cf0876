/*
 * Checks scaleThatFits, which picks a window scale from the usable screen width and height,
 * against a table of screen sizes, each row becoming one parameterised test.
 */
#include "platform/window_scale.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// One case: meaning names the test, width and height give the usable area in pixels, and scale is
// the expected result.
struct Room {
    const char* meaning;
    int width, height;
    int scale;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const Room& r, std::ostream* os) {
    *os << r.meaning;
}

class WindowScale : public ::testing::TestWithParam<Room> {};

// The usable area is the screen less the panels; a title bar of 32 lines and
// borders of 8 pixels across must fit beside the picture.
TEST_P(WindowScale, IsTheLargestWholeMultipleWithRoomForAFrame) {
    const Room& r = GetParam();
    EXPECT_EQ(r.scale, scaleThatFits(r.width, r.height));
}

// Neighbouring rows mark where the scale steps down, so 968 wide gives 3 but 967 gives 2. Even a
// 300 by 200 area still expects 1. The name generator reuses meaning, so each meaning must be
// unique and made only of letters and digits.
INSTANTIATE_TEST_SUITE_P(Desktops, WindowScale,
                         ::testing::Values(Room{"Netbook1024x600", 1024, 600, 2},
                                           Room{"Laptop1366x768WithAPanel", 1366, 736, 2},
                                           Room{"Laptop1366x768Bare", 1366, 768, 3},
                                           Room{"TallEnoughOnlyWithoutTheTitleBar", 1366, 750, 2},
                                           Room{"ExactlyATitleBarToSpare", 1366, 752, 3},
                                           Room{"NarrowerThanItIsTall", 968, 2000, 3},
                                           Room{"ABorderTooNarrow", 967, 2000, 2},
                                           Room{"FullHdWithAPanel", 1920, 1040, 4},
                                           Room{"FourK", 3840, 2160, 8},
                                           Room{"SmallerThanTheScreenItself", 300, 200, 1}),
                         [](const auto& info) { return std::string(info.param.meaning); });

} // namespace
