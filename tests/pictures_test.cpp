/*
 * Checks the embedded pictures and the battle sprites loaded from them. PICTURES gives each PNG's
 * expected size, colour type, bit depth and colour key. The tests read the header bytes directly,
 * decode each picture with SDL_image, and compare what loadSpriteImage's keyed display surface
 * hides. RECORDS pairs each battle record with its source picture and key, and expectHolds
 * compares the record's surface against a fresh decodePicture. The remaining tests sample pixels
 * of single pictures for layout: the highlight frame, the move-range diamond, the menu bars, the
 * tileset and font cells, the walk cycles, the attack notice and the title splash.
 */
#include "harness.h"
#include "shell/embedded_images.h"
#include "shell/shell.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// These are PNG IHDR colour type codes: 3 is indexed palette and 2 is truecolour RGB.
constexpr int PALETTE = 3;
constexpr int RGB = 2;

// keyedBackground means at least one corner must be the key colour. Keyed entries with false, such
// as the tileset, are exempt.
struct PictureCase {
    const char* name;
    const unsigned char* data;
    unsigned int size;
    int w, h;
    int colourType;
    int bitDepth;
    int keyR, keyG, keyB; // -1: no key
    bool keyedBackground;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

const PictureCase PICTURES[] = {
    {"menuBackground", menuBackgroundImage, menuBackgroundImageSize, 320, 240, PALETTE, 8, -1, -1,
     -1, false},
    {"menuPointer", menuPointerImage, menuPointerImageSize, 16, 13, PALETTE, 8, 192, 192, 192,
     true},
    {"flag1", flagImage1, flagImage1Size, 39, 20, PALETTE, 8, -1, -1, -1, false},
    {"flag2", flagImage2, flagImage2Size, 40, 20, PALETTE, 8, -1, -1, -1, false},
    {"flag3", flagImage3, flagImage3Size, 39, 20, PALETTE, 8, -1, -1, -1, false},
    {"portrait3", portraitImage3, portraitImage3Size, 23, 23, PALETTE, 8, 192, 192, 192, true},
    {"portrait2", portraitImage2, portraitImage2Size, 23, 23, PALETTE, 8, 192, 192, 192, true},
    {"portrait1", portraitImage1, portraitImage1Size, 23, 23, PALETTE, 8, 192, 192, 192, true},
    {"armourSheet3", armourSheet3, armourSheet3Size, 64, 256, PALETTE, 8, 192, 192, 192, true},
    {"armourSheet2", armourSheet2, armourSheet2Size, 64, 256, PALETTE, 8, 192, 192, 192, true},
    {"armourSheet1", armourSheet1, armourSheet1Size, 64, 256, PALETTE, 8, 192, 192, 192, true},
    {"infantrySheet3", infantrySheet3, infantrySheet3Size, 192, 384, PALETTE, 8, 192, 192, 192,
     true},
    {"infantrySheet2", infantrySheet2, infantrySheet2Size, 192, 384, PALETTE, 8, 192, 192, 192,
     true},
    {"infantrySheet1", infantrySheet1, infantrySheet1Size, 192, 384, PALETTE, 8, 192, 192, 192,
     true},
    {"tileset", tilesetImage, tilesetImageSize, 257, 32, PALETTE, 8, 0, 0, 0, false},
    {"statsPanel", statsPanelImage, statsPanelImageSize, 100, 100, PALETTE, 8, -1, -1, -1, false},
    {"attackScreen", attackScreenImage, attackScreenImageSize, 320, 240, PALETTE, 8, -1, -1, -1,
     false},
    {"bannerStrip", bannerStripImage, bannerStripImageSize, 320, 16, RGB, 8, -1, -1, -1, false},
    {"menuHighlight", menuHighlightImage, menuHighlightImageSize, 100, 26, RGB, 8, 255, 255, 255,
     false},
    {"moveRange", moveRangeImage, moveRangeImageSize, 160, 160, RGB, 8, 255, 255, 255, true},
    {"cursor", cursorImage, cursorImageSize, 32, 32, PALETTE, 2, 255, 255, 255, false},
    {"pauseMenu", pauseMenuImage, pauseMenuImageSize, 100, 100, RGB, 8, -1, -1, -1, false},
    {"commandMenu", commandMenuImage, commandMenuImageSize, 100, 100, RGB, 8, -1, -1, -1, false},
    {"attackCursor", attackCursorImage, attackCursorImageSize, 32, 32, RGB, 8, 255, 255, 255,
     false},
    {"titleSplash", titleSplashImage, titleSplashImageSize, 320, 240, RGB, 8, -1, -1, -1, false},
};

// Passing 1 makes SDL_image close the memory stream. The caller frees the returned surface, which
// is null if decoding fails.
SDL_Surface* decode(const PictureCase& p) {
    SDL_RWops* stream = SDL_RWFromMem(const_cast<unsigned char*>(p.data), static_cast<int>(p.size));
    SDL_Surface* s = IMG_Load_RW(stream, 1);
    return s;
}

// Walks the chunks after the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte
// type, the data and a 4-byte CRC, so the next chunk starts 12 + length further on. IHDR at 8 with
// length 13 puts the next chunk at 33. The loop stops once fewer than 8 bytes remain for a header.
bool hasChunk(const PictureCase& p, const char* type) {
    for (size_t at = 8; at + 8 <= p.size;) {
        Uint32 length =
            (p.data[at] << 24) | (p.data[at + 1] << 16) | (p.data[at + 2] << 8) | p.data[at + 3];
        if (std::memcmp(p.data + at + 4, type, 4) == 0) {
            return true;
        }
        at += 12 + length;
    }
    return false;
}

// Compares only r, g and b, ignoring the fourth byte.
bool same(SDL_Color c, int r, int g, int b) {
    return c.r == r && c.g == g && c.b == b;
}

class Pictures : public ::testing::TestWithParam<PictureCase> {};
class KeyedPictures : public ::testing::TestWithParam<PictureCase> {};

// Only entries with keyR >= 0 are kept, so unkeyed pictures are skipped by KeyedPictures.
std::vector<PictureCase> keyedPictures() {
    std::vector<PictureCase> keyed;
    for (const PictureCase& p : PICTURES) {
        if (p.keyR >= 0) {
            keyed.push_back(p);
        }
    }
    return keyed;
}

TEST_P(Pictures, StoredAsTheCatalogueSays) {
    const PictureCase& p = GetParam();
    // More than 33 bytes covers the signature plus the whole IHDR chunk (8 + 25). IHDR data begins
    // at byte 16, which puts bit depth at byte 24 and colour type at byte 25.
    ASSERT_GT(p.size, 33u);
    EXPECT_EQ(0, std::memcmp(p.data, "\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(p.bitDepth, p.data[24]);
    EXPECT_EQ(p.colourType, p.data[25]);
    EXPECT_FALSE(hasChunk(p, "tRNS")) << "transparency comes only from the colour key";

    SDL_Surface* s = decode(p);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(p.w, s->w);
    EXPECT_EQ(p.h, s->h);
    SDL_FreeSurface(s);
}

// The key hides exactly the background: counting the pixels the converted,
// keyed surface hides against the pixels of the key colour in the file shows
// any colour of the picture that the 16-bit display would merge into the key.
TEST_P(KeyedPictures, KeyHidesOnlyTheBackground) {
    const PictureCase& p = GetParam();
    SDL_Surface* decoded = decode(p);
    ASSERT_NE(nullptr, decoded);
    if (p.keyedBackground) {
        int keyedCorners = 0;
        // Corners 0 to 3 are top-left, top-right, bottom-left and bottom-right. One keyed corner
        // is enough.
        for (int corner = 0; corner < 4; ++corner) {
            int x = corner % 2 ? decoded->w - 1 : 0;
            int y = corner / 2 ? decoded->h - 1 : 0;
            keyedCorners += same(surfaceColour(decoded, x, y), p.keyR, p.keyG, p.keyB);
        }
        EXPECT_GT(keyedCorners, 0) << "the background is the key colour";
    }
    // Counts pixels that are exactly the key colour in the decoded file. The check against the
    // sprite comes afterwards.
    int keyInFile = 0;
    for (int y = 0; y < decoded->h; ++y) {
        for (int x = 0; x < decoded->w; ++x) {
            keyInFile += same(surfaceColour(decoded, x, y), p.keyR, p.keyG, p.keyB);
        }
    }
    Sprite loaded{};
    loadSpriteImage(&loaded, &loaded, p.data, p.size, p.keyR, p.keyG, p.keyB);
    Uint32 key = SDL_MapRGB(loaded.surface->format, p.keyR, p.keyG, p.keyB);
    int hidden = 0;
    SDL_LockSurface(loaded.surface);
    for (int y = 0; y < loaded.surface->h; ++y) {
        // Rows are read as Uint16 because the converted surface is 16 bits per pixel, and each row
        // is reached through pitch, not width.
        const Uint16* row = reinterpret_cast<const Uint16*>(
            static_cast<const Uint8*>(loaded.surface->pixels) + y * loaded.surface->pitch);
        for (int x = 0; x < loaded.surface->w; ++x) {
            hidden += row[x] == key;
        }
    }
    SDL_UnlockSurface(loaded.surface);
    // Equal counts mean no other colour of the picture converts to the key's pixel value.
    EXPECT_EQ(keyInFile, hidden);
    EXPECT_TRUE(loaded.surface->flags & SDL_SRCCOLORKEY);
    // The loaded surface must carry the colour key flag without RLE acceleration.
    EXPECT_FALSE(loaded.surface->flags & SDL_RLEACCEL);
    if (std::string(p.name) == "tileset") {
        EXPECT_EQ(0, hidden) << "no tile pixel may turn black";
    }
    freeSprite(&loaded);
    SDL_FreeSurface(decoded);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Pictures, ::testing::ValuesIn(PICTURES),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Catalogue, KeyedPictures, ::testing::ValuesIn(keyedPictures()),
                         [](const auto& info) { return std::string(info.param.name); });

// With count 5, sprites points at five consecutive squad members. key is one grey level used for
// all three components.
struct RecordCase {
    const char* name;
    Sprite* sprites; // the record, or a squad's first member
    int count;
    const unsigned char* data;
    unsigned int size;
    int key; // grey level of the key, all three components; -1: none
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

// Entries with key -1 must hold no colour key, and expectHolds then also draws them over magenta.
const RecordCase RECORDS[] = {
    {"playerSquad", playerSquad, 5, infantrySheet1, infantrySheet1Size, 192},
    {"enemySquad1", enemySquad1, 5, infantrySheet2, infantrySheet2Size, 192},
    {"enemySquad2", enemySquad2, 5, infantrySheet3, infantrySheet3Size, 192},
    {"enemyArmour", enemyArmour, 5, armourSheet1, armourSheet1Size, 192},
    {"reserveSquad2", reserveSquad2, 5, armourSheet3, armourSheet3Size, 192},
    {"reserveSquad1", reserveSquad1, 5, armourSheet2, armourSheet2Size, 192},
    {"portrait1", &portrait1, 1, portraitImage1, portraitImage1Size, 192},
    {"portrait2", &portrait2, 1, portraitImage2, portraitImage2Size, 192},
    {"portrait3", &portrait3, 1, portraitImage3, portraitImage3Size, 192},
    {"statsPanel", &statsPanel, 1, statsPanelImage, statsPanelImageSize, -1},
    {"cursor", &cursor, 1, cursorImage, cursorImageSize, 255},
    {"menuHighlight", &menuHighlight, 1, menuHighlightImage, menuHighlightImageSize, 255},
    {"commandMenu", &commandMenu, 1, commandMenuImage, commandMenuImageSize, -1},
    {"moveRangeGrid", &moveRangeGrid, 1, moveRangeImage, moveRangeImageSize, 255},
    {"pauseMenu", &pauseMenu, 1, pauseMenuImage, pauseMenuImageSize, -1},
    {"attackCursor", &attackCursor, 1, attackCursorImage, attackCursorImageSize, 255},
    {"attackScreen", &attackScreen, 1, attackScreenImage, attackScreenImageSize, -1},
    {"bannerStrip", &bannerStrip, 1, bannerStripImage, bannerStripImageSize, -1},
};

// Pixels that differ between two display-format surfaces of one size.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    // The caller asserts equal sizes first. Pixels are compared as raw values, so both surfaces
    // must share a format.
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            differing += spritePixel(a, x, y) != spritePixel(b, x, y);
        }
    }
    return differing;
}

// What a record holds, with its key or none, against its picture decoded
// afresh; and on the screen, a picture without a key hides everything under
// it, its grey, white or black included.
void expectHolds(const char* name, SDL_Surface* held, const unsigned char* data, unsigned int size,
                 int key) {
    SCOPED_TRACE(name);
    ASSERT_NE(nullptr, held);
    // The grey level is passed as r, g and b alike.
    SDL_Surface* picture = decodePicture(data, size, key, key, key);
    ASSERT_EQ(picture->w, held->w);
    ASSERT_EQ(picture->h, held->h);
    EXPECT_EQ(0, differingPixels(picture, held));
    EXPECT_EQ(key >= 0, (held->flags & SDL_SRCCOLORKEY) != 0);
    if (key >= 0) {
        // The key is mapped through the held surface's own format, so it compares as a pixel
        // value.
        EXPECT_EQ(SDL_MapRGB(held->format, key, key, key), held->format->colorkey);
    } else {
        // Magenta is a colour none of these pictures is checked for. Any pixel the draw left out
        // shows as a mismatch against the picture.
        fillScreen(255, 0, 255);
        Sprite drawn{};
        drawn.surface = held;
        drawSprite(&drawn, screen);
        EXPECT_EQ(0, pictureMismatches(picture, 0, 0, SDL_Rect{0, 0, 320, 240}));
    }
    SDL_FreeSurface(picture);
}

class BattleRecords : public ::testing::TestWithParam<RecordCase> {};

// Each battle record holds the picture the catalogue gives it, each squad
// member a copy of its own.
TEST_P(BattleRecords, HoldTheirOwnPictures) {
    const RecordCase& c = GetParam();
    // Names such as "playerSquad[3]" tell squad members apart in failure traces.
    for (int i = 0; i < c.count; ++i) {
        std::string name = std::string(c.name) + "[" + std::to_string(i) + "]";
        expectHolds(name.c_str(), c.sprites[i].surface, c.data, c.size, c.key);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BattleRecords, ::testing::ValuesIn(RECORDS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleRecords, TheBattlefieldHoldsTheTileset) {
    // The tileset's key is black (0), matching its catalogue entry.
    expectHolds("battlefield", battlefield.tileset, tilesetImage, tilesetImageSize, 0);
}

// Returns null for a name that is not in PICTURES.
SDL_Surface* decodeNamed(const char* name) {
    for (const PictureCase& p : PICTURES) {
        if (std::string(p.name) == name) {
            return decode(p);
        }
    }
    return nullptr;
}

bool isColour(SDL_Surface* s, int x, int y, int r, int g, int b) {
    return same(surfaceColour(s, x, y), r, g, b);
}

// The frame must sit on the red margin around each line's white bar.
TEST(PictureLayout, HighlightFrameWidths) {
    SDL_Surface* s = decodeNamed("menuHighlight");
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The black frame is columns 0 to 4 and 96 to 99, and rows 0 to 3 and 21 to 25, so it
            // is 5 pixels on the left and bottom and 4 on the right and top. Every other pixel
            // must be white.
            bool frame = x <= 4 || x >= 96 || y <= 3 || y >= 21;
            ASSERT_TRUE(frame ? isColour(s, x, y, 0, 0, 0) : isColour(s, x, y, 255, 255, 255))
                << "at " << x << ", " << y;
        }
    }
    SDL_FreeSurface(s);
}

TEST(PictureLayout, MoveRangeOutlinesThirteenSquaresOfADiamond) {
    SDL_Surface* s = decodeNamed("moveRange");
    // These are cells of a 5x5 grid within Manhattan distance 2 of the centre (2,2): rows of 1, 3,
    // 5, 3 and 1 make 13.
    auto inDiamond = [](int c, int r) {
        return c >= 0 && r >= 0 && c < 5 && r < 5 && std::abs(c - 2) + std::abs(r - 2) <= 2;
    };
    // True if any pixel of that blue lies in the inclusive rectangle, skipping points outside the
    // 160x160 picture.
    auto blueNear = [s](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (x >= 0 && y >= 0 && x < 160 && y < 160 && isColour(s, x, y, 22, 159, 237)) {
                    return true;
                }
            }
        }
        return false;
    };
    int squares = 0;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            int x = 32 * c;
            int y = 32 * r;
            bool mine = inDiamond(c, r);
            squares += mine;
            // Pixels 2 to 29 of each 32-pixel square form the interior, which must hold no blue.
            EXPECT_FALSE(blueNear(x + 2, y + 2, x + 29, y + 29)) << "inside square " << c << r;
            // Each edge is probed at its midpoint across a 3-pixel span. The edge is drawn when
            // either square beside it is in the diamond. For square (1,0), neither it nor (1,-1)
            // is in, so its top probe must find no blue.
            EXPECT_EQ(mine || inDiamond(c, r - 1), blueNear(x + 16, y - 1, x + 16, y + 1));
            EXPECT_EQ(mine || inDiamond(c, r + 1), blueNear(x + 16, y + 30, x + 16, y + 32));
            EXPECT_EQ(mine || inDiamond(c - 1, r), blueNear(x - 1, y + 16, x + 1, y + 16));
            EXPECT_EQ(mine || inDiamond(c + 1, r), blueNear(x + 30, y + 16, x + 32, y + 16));
        }
    }
    EXPECT_EQ(13, squares);
    SDL_FreeSurface(s);
}

// x0 and x1 are each bar's first and last white columns. y holds the four bars' first and last
// white rows, inclusive.
struct Bars {
    const char* name;
    int x0, x1;
    int y[4][2];
};

void PrintTo(const Bars& c, std::ostream* os) {
    *os << c.name;
}

class MenuBars : public ::testing::TestWithParam<Bars> {};

// The highlight frame is drawn at 0, 26, 51 and 75: the bars must lie inside it.
TEST_P(MenuBars, WhiteBarsOnRed) {
    const Bars& b = GetParam();
    SDL_Surface* s = decodeNamed(b.name);
    // Only each bar's border is checked: its edge columns and rows must be white, and the pixel
    // just outside must be red.
    for (const auto& bar : b.y) {
        for (int y = bar[0]; y <= bar[1]; ++y) {
            EXPECT_TRUE(isColour(s, b.x0, y, 255, 255, 255)) << y;
            EXPECT_TRUE(isColour(s, b.x1, y, 255, 255, 255)) << y;
            EXPECT_TRUE(isColour(s, b.x0 - 1, y, 255, 0, 0)) << y;
            EXPECT_TRUE(isColour(s, b.x1 + 1, y, 255, 0, 0)) << y;
        }
        for (int x = b.x0; x <= b.x1; ++x) {
            EXPECT_TRUE(isColour(s, x, bar[0], 255, 255, 255)) << x;
            EXPECT_TRUE(isColour(s, x, bar[1], 255, 255, 255)) << x;
            EXPECT_TRUE(isColour(s, x, bar[0] - 1, 255, 0, 0)) << x;
            EXPECT_TRUE(isColour(s, x, bar[1] + 1, 255, 0, 0)) << x;
        }
    }
    SDL_FreeSurface(s);
}

// Pause bars are 16 rows tall (5 to 20). Command bars are 18 rows (4 to 21) and slightly wider.
INSTANTIATE_TEST_SUITE_P(
    BothMenus, MenuBars,
    ::testing::Values(Bars{"pauseMenu", 5, 95, {{5, 20}, {30, 45}, {55, 70}, {80, 95}}},
                      Bars{"commandMenu", 4, 96, {{4, 21}, {30, 47}, {54, 71}, {79, 96}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight opaque tiles and a ninth column of the grass tile's colours.
TEST(PictureLayout, TilesetColumns) {
    SDL_Surface* s = decodeNamed("tileset");
    for (int y = 0; y < 32; ++y) {
        // Column 256 is the one past eight 32-pixel tiles. Each of its pixels must appear
        // somewhere in the same row of the eighth tile (x 224 to 255).
        SDL_Color extra = surfaceColour(s, 256, y);
        bool grassy = false;
        for (int x = 224; x < 256 && !grassy; ++x) {
            SDL_Color g = surfaceColour(s, x, y);
            grassy = g.r == extra.r && g.g == extra.g && g.b == extra.b;
        }
        EXPECT_TRUE(grassy) << "row " << y;
    }
    // Each tile differs from the next: the columns hold eight different grounds.
    for (int k = 0; k < 7; ++k) {
        int differing = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                SDL_Color a = surfaceColour(s, 32 * k + x, y);
                SDL_Color b = surfaceColour(s, 32 * (k + 1) + x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        }
        // Adjacent tiles must differ in more than 32 of their 1024 pixels.
        EXPECT_GT(differing, 32) << "tiles " << k << " and " << k + 1;
    }
    SDL_FreeSurface(s);
}

// The stats numbers are drawn at cell rows 8 to 18; the panel's labels line up there.
TEST(PictureLayout, FontCellsHoldTheirGlyphsInRowsEightToEighteen) {
    ASSERT_NE(nullptr, fontSurface);
    // There are 62 cells 6 pixels wide, so 372 columns, and 24 rows.
    EXPECT_GE(fontSurface->w, 372);
    EXPECT_GE(fontSurface->h, 24);
    for (int cell = 0; cell < 62; ++cell) {
        int ink = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 6; ++x) {
                SDL_Color c = surfaceColour(fontSurface, 6 * cell + x, y);
                bool black = c.r == 0 && c.g == 0 && c.b == 0;
                // Any non-black pixel counts as ink. It must lie in rows 8 to 18, and a cell needs
                // more than 3 ink pixels.
                if (!black) {
                    ++ink;
                    EXPECT_TRUE(y >= 8 && y <= 18) << "cell " << cell << " row " << y;
                }
            }
        }
        EXPECT_GT(ink, 3) << "cell " << cell << " is empty";
    }
}

struct SheetCase {
    const char* name;
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkCycles : public ::testing::TestWithParam<SheetCase> {};

constexpr int CELL = 32;
// A walking soldier goes 2 pixels a step and shows a new frame every 4 steps.
constexpr int TRAVEL_PER_FRAME = 8;

// Grey 192 is the infantry sheets' key, their background.
bool keyAt(SDL_Surface* s, int x, int y) {
    return isColour(s, x, y, 192, 192, 192);
}

// The runs of drawn pixels on the row where the boots meet the ground.
std::vector<std::pair<int, int>> soles(SDL_Surface* s, int row, int frame, int ground) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < CELL; ++x) {
        if (keyAt(s, frame * CELL + x, row * CELL + ground)) {
            continue;
        }
        if (!runs.empty() && runs.back().second == x - 1) {
            runs.back().second = x;
        } else {
            runs.push_back({x, x});
        }
    }
    return runs;
}

// The left-facing row is the right-facing one mirrored with its frames in
// reverse order, and both play forward: a walk that reads right in both
// directions shows, walking left, the right walk's poses mirrored, in order.
TEST_P(WalkCycles, WalkingLeftShowsTheRightWalkMirrored) {
    SDL_Surface* s = decodeNamed(GetParam().name);
    ASSERT_NE(nullptr, s);
    // Each of three types has a right-facing row 2t and a left-facing row 2t+1. Left frame f must
    // equal right frame (f+1) % 6 flipped, so left frame 5 is checked against right frame 0, with
    // x read from CELL-1-x.
    for (int type = 0; type < 3; ++type) {
        for (int frame = 0; frame < 6; ++frame) {
            int right = (frame + 1) % 6;
            int differing = 0;
            for (int y = 0; y < CELL; ++y) {
                for (int x = 0; x < CELL; ++x) {
                    SDL_Color a = surfaceColour(s, frame * CELL + x, (2 * type + 1) * CELL + y);
                    SDL_Color b =
                        surfaceColour(s, right * CELL + CELL - 1 - x, 2 * type * CELL + y);
                    differing += a.r != b.r || a.g != b.g || a.b != b.b;
                }
            }
            EXPECT_EQ(0, differing)
                << "type " << type << ", left frame " << frame << " against right frame " << right;
        }
    }
    SDL_FreeSurface(s);
}

// Between two frames the soldier goes on 8 pixels. A boot on the ground in
// one frame must have one on the ground in the next near the same spot, at
// most half that away, heel to heel: a walk played backwards shows the boots
// on the ground racing ahead of the soldier instead.
TEST_P(WalkCycles, PlantedFootStaysNearlyPut) {
    SDL_Surface* s = decodeNamed(GetParam().name);
    ASSERT_NE(nullptr, s);
    for (int row = 0; row < 6; ++row) {
        // Takes the lowest row of the 32-pixel band holding any drawn pixel in any of its six
        // frames.
        int ground = 0;
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < 6 * CELL; ++x) {
                if (!keyAt(s, x, row * CELL + y)) {
                    ground = y;
                }
            }
        }
        // Right-facing rows walk right; a sole's trailing end is its heel.
        int d = row % 2 == 0 ? 1 : -1;
        for (int frame = 0; frame < 6; ++frame) {
            auto before = soles(s, row, frame, ground);
            auto after = soles(s, row, (frame + 1) % 6, ground);
            // Starts at CELL, so a frame without soles keeps 32 and fails the limit.
            int planted = CELL;
            for (const auto& a : before) {
                for (const auto& b : after) {
                    int heelA = d > 0 ? a.first : a.second;
                    int heelB = d > 0 ? b.first : b.second;
                    // In cell coordinates a planted heel slides back by the 8 pixels the soldier
                    // advances, and adding 8 cancels that. Facing right, a heel at 12 then 4 gives
                    // 1*(4-12)+8 = 0.
                    int slide = d * (heelB - heelA) + TRAVEL_PER_FRAME;
                    if (std::abs(slide) < std::abs(planted)) {
                        planted = slide;
                    }
                }
            }
            // The closest pair of heels must be within 4 pixels.
            EXPECT_LE(std::abs(planted), TRAVEL_PER_FRAME / 2)
                << "row " << row << ", frame " << frame;
        }
    }
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(InfantrySheets, WalkCycles,
                         ::testing::Values(SheetCase{"infantrySheet1"}, SheetCase{"infantrySheet2"},
                                           SheetCase{"infantrySheet3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box starts inverted, so the first pixel found sets all four edges. If none is found, x1
// stays below x0.
struct Ink {
    int x0 = 320, y0 = 240, x1 = -1, y1 = -1;
};

struct TextBox {
    const char* text;
    int x0, y0, x1, y1;
};

void PrintTo(const TextBox& c, std::ostream* os) {
    *os << c.text;
}

// WCAG's relative luminance and contrast ratio.
double luminance(SDL_Color c) {
    auto linear = [](Uint8 v) {
        double s = v / 255.0;
        // This is the sRGB transfer curve, undone to linear light before weighting.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(SDL_Color a, SDL_Color b) {
    double la = luminance(a);
    double lb = luminance(b);
    // The 0.05 offsets keep black from dividing by zero. Black against white gives (1 + 0.05) / (0
    // + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class AttackNoticeText : public ::testing::TestWithParam<TextBox> {};

// Each line of the notice fills its box and no more, on the flat grey.
TEST_P(AttackNoticeText, FillsItsBox) {
    const TextBox& t = GetParam();
    SDL_Surface* s = decodeNamed("attackScreen");
    Ink ink;
    // Scans 8 rows beyond the box across the full width, so ink spilling outside or stray marks
    // nearby also move the bounds.
    for (int y = t.y0 - 8; y <= t.y1 + 8; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (!isColour(s, x, y, 101, 101, 101)) {
                ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x),
                       std::max(ink.y1, y)};
            }
        }
    }
    EXPECT_EQ(t.x0, ink.x0);
    EXPECT_EQ(t.y0, ink.y0);
    EXPECT_EQ(t.x1, ink.x1);
    EXPECT_EQ(t.y1, ink.y1);
    SDL_FreeSurface(s);
}

// Dusty red on that grey is only 1.41 to 1; the letters read on a small
// screen when whatever borders them is at least 4.5 to 1 against the red.
TEST_P(AttackNoticeText, LettersStandOutFromTheGrey) {
    const TextBox& t = GetParam();
    SDL_Surface* s = decodeNamed("attackScreen");
    const SDL_Color red{184, 101, 101, 0};
    int letters = 0;
    int faint = 0;
    for (int y = t.y0; y <= t.y1; ++y) {
        for (int x = t.x0; x <= t.x1; ++x) {
            // Only pixels exactly the dusty red count as letter pixels. Each of their four
            // neighbours that is not that red must reach 4.5 to 1 against it.
            if (!isColour(s, x, y, 184, 101, 101)) {
                continue;
            }
            ++letters;
            const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& o : around) {
                SDL_Color n = surfaceColour(s, x + o[0], y + o[1]);
                bool isRed = n.r == red.r && n.g == red.g && n.b == red.b;
                faint += !isRed && contrast(n, red) < 4.5;
            }
        }
    }
    EXPECT_GT(letters, 0);
    EXPECT_EQ(0, faint);
    SDL_FreeSurface(s);
}

// Boxes are inclusive pixel bounds.
INSTANTIATE_TEST_SUITE_P(Catalogue, AttackNoticeText,
                         ::testing::Values(TextBox{"ATTACKING", 55, 34, 243, 65},
                                           TextBox{"TROOPS", 55, 85, 187, 116},
                                           TextBox{"PRESS_Y_TO_CLOSE_SCREEN", 64, 173, 265, 183}),
                         [](const auto& info) { return std::string(info.param.text); });

// The box of every pixel of rows y0 to y1 that is not black.
Ink inkOnBlack(SDL_Surface* s, int y0, int y1) {
    Ink ink;
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (!isColour(s, x, y, 0, 0, 0)) {
                ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x),
                       std::max(ink.y1, y)};
            }
        }
    }
    return ink;
}

// The credit line and the title keep their boxes, and a line under the title
// tells a newcomer what to press, on the black and clear of its edges.
TEST(PictureLayout, TitleSplashCreditTitleAndPrompt) {
    SDL_Surface* s = decodeNamed("titleSplash");
    // The three bands split the picture by rows. The prompt band starts at 193, so its y0 >= 197
    // check requires rows 193 to 196 to stay black.
    Ink credit = inkOnBlack(s, 0, 44);
    EXPECT_EQ(131, credit.x0);
    EXPECT_EQ(28, credit.y0);
    EXPECT_EQ(182, credit.x1);
    EXPECT_EQ(36, credit.y1);
    Ink title = inkOnBlack(s, 45, 196);
    EXPECT_EQ(61, title.x0);
    EXPECT_EQ(53, title.y0);
    EXPECT_EQ(270, title.x1);
    EXPECT_EQ(192, title.y1);
    Ink prompt = inkOnBlack(s, 193, 239);
    EXPECT_GE(prompt.y0, 197) << "a black gap under the title";
    EXPECT_LE(prompt.y1, 231);
    EXPECT_GE(prompt.x0, 8);
    EXPECT_LE(prompt.x1, 311);
    // A difference of 6 means at least 7 rows of ink.
    EXPECT_GE(prompt.y1 - prompt.y0, 6) << "tall enough to read";
    SDL_FreeSurface(s);
}

// Earth covers most of the field, one 32x32 tile over and over: a patch of it
// lighter or darker than the rest shows as wallpaper. Its 8x8 squares keep
// within 10 grey levels (of 255) of one another on average.
TEST(PictureLayout, EarthTileHasNoPatchesThatRepeat) {
    SDL_Surface* s = decodeNamed("tileset");
    double lightest = 0;
    double darkest = 255;
    for (int by = 0; by < 4; ++by) {
        for (int bx = 0; bx < 4; ++bx) {
            double sum = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // Takes the second tile (x 32 to 63) as 16 blocks of 8x8. Each block's mean
                    // uses Rec. 709 weights on the stored values without linearising.
                    SDL_Color c = surfaceColour(s, 32 + 8 * bx + x, 8 * by + y);
                    sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
                }
            }
            lightest = std::max(lightest, sum / 64);
            darkest = std::min(darkest, sum / 64);
        }
    }
    EXPECT_LE(lightest - darkest, 10.0);
    SDL_FreeSurface(s);
}

} // namespace
