/*
 * Checks drawText pixel by pixel. Each test paints the screen a grey paper and draws a string
 * through the font surface. It then compares each 6x24 cell on the screen either with the font
 * cell expected there, whose black must let the paper show, or with bare paper. In the
 * parameterised cases each byte names the font x of its cell, or -1 for a byte with no glyph. The
 * fixed tests cover drawing twice, the key left on the font, a cell cut at the screen's edge and a
 * null font.
 */
#include "harness.h"
#include "rules/rules.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The grey each test starts from; a black font pixel and any cell without a glyph must show
// exactly it.
const Uint32 PAPER_R = 192, PAPER_G = 192, PAPER_B = 192;
// One character's cell on the screen and in the font.
constexpr int CELL_WIDTH = 6;
constexpr int CELL_HEIGHT = 24;

// Whether the screen's 6x24 cell at (sx, sy) shows the font cell at fontX: the
// font's black lets the paper show, every other pixel is drawn.
bool showsGlyph(int fontX, int sx, int sy) {
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) {
            SDL_Color c = surfaceColour(fontSurface, fontX + x, y);
            bool black = c.r == 0 && c.g == 0 && c.b == 0;
            Uint32 expected =
                black ? displayColour(PAPER_R, PAPER_G, PAPER_B) : displayColour(c.r, c.g, c.b);
            if (screenPixel(sx + x, sy + y) != expected) {
                return false;
            }
        }
    }
    return true;
}

// True only if all 144 pixels (6 x 24) of the cell at (sx, sy) are paper; used for glyphless bytes
// and for the cell just after the text.
bool blank(int sx, int sy) {
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) {
            if (screenPixel(sx + x, sy + y) != displayColour(PAPER_R, PAPER_G, PAPER_B)) {
                return false;
            }
        }
    }
    return true;
}

// One string to draw; cells needs one entry per byte, so that the final check lands on the cell
// just past the text.
struct TextCase {
    const char* meaning;
    const char* text;
    std::vector<int> cells; // font cell x for each character, -1 for a blank cell
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.meaning;
}

class Text : public ::testing::TestWithParam<TextCase> {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no pixel check ever reads a font that
        // failed to load.
        ASSERT_NE(nullptr, fontSurface) << "graficos/fuente.bmp did not load";
        fillScreen(PAPER_R, PAPER_G, PAPER_B);
    }
};

// A character's place depends only on its index: a byte without a glyph still
// takes its 6 pixels.
TEST_P(Text, EachByteTakesOneCell) {
    const TextCase& c = GetParam();
    const int x = 298;
    const int y = 177;
    drawText(c.text, x, y, fontSurface, screen, 0, 0, 0);
    for (size_t i = 0; i < c.cells.size(); ++i) {
        // Cells follow each other 6 pixels apart: the Z of "a Z" starts at 298 + 2 * 6 = 310.
        int at = x + 6 * static_cast<int>(i);
        if (c.cells[i] < 0) {
            EXPECT_TRUE(blank(at, y)) << "character " << i;
        } else {
            EXPECT_TRUE(showsGlyph(c.cells[i], at, y)) << "character " << i;
        }
    }
    // For "Empty" this is the cell at x itself, so drawing nothing must leave the paper untouched.
    EXPECT_TRUE(blank(x + 6 * static_cast<int>(c.cells.size()), y)) << "nothing after the text";
}

// The cells show the font's order, 6 pixels each: a to z from 0, A to Z from 156, 0 to 9 from 312,
// so 9 sits at 312 + 9 * 6 = 366.
INSTANTIATE_TEST_SUITE_P(
    Strings, Text,
    ::testing::Values(TextCase{"Empty", "", {}}, TextCase{"Twelve", "12", {318, 324}},
                      TextCase{"MinusTwoShowsABlankCellFirst", "-2", {-1, 324}},
                      TextCase{"LetterSpaceCapital", "a Z", {0, -1, 306}},
                      TextCase{"PunctuationHasNoGlyph", "[/\n", {-1, -1, -1}},
                      TextCase{"HighBytesHaveNoGlyph",
                               "\xe9"
                               "9",
                               {-1, 366}},
                      TextCase{"LowerUpperDigit", "zA0", {150, 156, 312}}),
    [](const auto& info) { return std::string(info.param.meaning); });

// Black pixels are not drawn, so a second draw over the first changes nothing: 1 at font x 318,
// then 0 at 312.
TEST_F(Text, DrawingTwiceLooksLikeDrawingOnce) {
    drawText("10", 100, 100, fontSurface, screen, 0, 0, 0);
    drawText("10", 100, 100, fontSurface, screen, 0, 0, 0);
    EXPECT_TRUE(showsGlyph(318, 100, 100));
    EXPECT_TRUE(showsGlyph(312, 106, 100));
}

TEST_F(Text, TheFontKeepsTheKeyOfTheLastGlyph) {
    drawText("7", 0, 0, fontSurface, screen, 0, 0, 0);
    EXPECT_TRUE(fontSurface->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(SDL_MapRGB(fontSurface->format, 0, 0, 0), fontSurface->format->colorkey);
}

// The first 8 (font x 312 + 8 * 6 = 360) must still land whole at 314.
TEST_F(Text, CellsPastTheScreenEdgeAreCut) {
    drawText("88", 314, 0, fontSurface, screen, 0, 0, 0);
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) {
            SDL_Color c = surfaceColour(fontSurface, 360 + x, y);
            bool black = c.r == 0 && c.g == 0 && c.b == 0;
            ASSERT_EQ(black ? displayColour(PAPER_R, PAPER_G, PAPER_B)
                            : displayColour(c.r, c.g, c.b),
                      screenPixel(314 + x, y));
        }
    }
}

// With a null font, both cells the text would take stay paper.
TEST(TextWithoutFont, DrawsNothing) {
    fillScreen(PAPER_R, PAPER_G, PAPER_B);
    drawText("12", 10, 10, nullptr, screen, 0, 0, 0);
    EXPECT_TRUE(blank(10, 10));
    EXPECT_TRUE(blank(16, 10));
}

} // namespace
