/*
 * Helpers the tests share for reading the 16-bit screen and decoded pictures, counting where they
 * disagree, driving and draining the input queue, starting a battle afresh and snapshotting the
 * game's sprite records. Pixel comparisons skip colour-keyed and off-screen pixels and count
 * mismatches rather than stopping at the first. Every poll of the program passes through
 * __wrap_SDL_PollEvent, which can run a one-shot action registered by whenTheQueueIsFoundEmpty
 * when the queue turns out empty. snapshotRecords and changesSince pair fields by position, so
 * both rely on the same fixed order of records.
 */
#include "harness.h"

#include "platform/buttons.h"
#include "shell/shell.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

// Mapped through the screen's own format, so the result compares directly with what screenPixel
// returns and not with a picture's raw pixels.
Uint32 displayColour(Uint8 r, Uint8 g, Uint8 b) {
    return SDL_MapRGB(screen->format, r, g, b);
}

namespace {

// Reads by the surface's bytes per pixel; the 3-byte case assembles the value low byte first, and
// the default case covers 4. There is no bounds check, so x and y must lie inside the surface.
Uint32 rawPixel(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    switch (surface->format->BytesPerPixel) {
    case 1:
        value = row[x];
        break;
    case 2:
        value = reinterpret_cast<const Uint16*>(row)[x];
        break;
    case 3:
        value = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
        break;
    default:
        value = reinterpret_cast<const Uint32*>(row)[x];
        break;
    }
    SDL_UnlockSurface(surface);
    return value;
}

} // namespace

// Going through the surface's own format lets a picture of any depth be compared with the screen
// via displayColour.
SDL_Color surfaceColour(SDL_Surface* surface, int x, int y) {
    Uint32 value = rawPixel(surface, x, y);
    SDL_Color c{};
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

// Assumes a 16-bit screen; pitch is in bytes, so it is halved to index Uint16s. With pitch 640,
// (3, 2) reads element 2 * 320 + 3 = 643.
Uint32 screenPixel(int x, int y) {
    SDL_LockSurface(screen);
    Uint32 value = static_cast<const Uint16*>(screen->pixels)[y * screen->pitch / 2 + x];
    SDL_UnlockSurface(screen);
    return value;
}

void fillScreen(Uint8 r, Uint8 g, Uint8 b) {
    SDL_FillRect(screen, nullptr, displayColour(r, g, b));
}

void pushPresses(std::initializer_list<int> buttons) {
    for (int button : buttons) {
        pushPress(button);
    }
}

namespace {

// The one action to run on an empty poll; an empty function means none is waiting.
std::function<bool()> queueEmptyAction;

} // namespace

// Linked with --wrap=SDL_PollEvent: every poll of the tests' program comes
// here first and goes on to SDL's own.
extern "C" int __real_SDL_PollEvent(SDL_Event* event);
// The action runs only when the real poll found nothing and a real event was asked for. It is
// dropped once it returns true and tried again on the next empty poll otherwise; anything it
// pushes is found by a later poll, since this call still returns 0.
extern "C" int __wrap_SDL_PollEvent(SDL_Event* event) {
    int found = __real_SDL_PollEvent(event);
    if (!found && event && queueEmptyAction && queueEmptyAction()) {
        queueEmptyAction = nullptr;
    }
    return found;
}

void whenTheQueueIsFoundEmpty(std::function<bool()> action) {
    queueEmptyAction = std::move(action);
}

// The action is dropped first and the drain uses the real poll, so nothing registered can refill
// the queue while it is emptied; held buttons are then released too.
void clearInput() {
    queueEmptyAction = nullptr;
    SDL_Event event;
    while (__real_SDL_PollEvent(&event)) {
    }
    releaseAllButtons();
}

// Peeked into a real array: given none, SDL 1.2-compat counts at most one.
int queuedEvents() {
    SDL_Event events[256];
    SDL_PumpEvents();
    return SDL_PeepEvents(events, 256, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

// Input is cleared before the battle is set up, so presses left by an earlier test cannot reach
// the new one.
void freshBattle() {
    clearInput();
    setupBattlefield(8, 15, 0, 0);
    setupBattle();
}

// IMG_Load_RW frees the stream itself; the copy in display format shares the screen's 16-bit
// layout that spritePixel expects. A negative red sets no colour key. The caller frees the
// returned surface.
SDL_Surface* decodePicture(const unsigned char* data, unsigned int size, int red, int green,
                           int blue) {
    SDL_RWops* stream = SDL_RWFromMem(const_cast<unsigned char*>(data), static_cast<int>(size));
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    SDL_Surface* picture = SDL_DisplayFormat(decoded);
    SDL_FreeSurface(decoded);
    if (red >= 0) {
        SDL_SetColorKey(picture, SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, red, green, blue));
    }
    return picture;
}

void saveScreen(const std::string& path) {
    SDL_SaveBMP(screen, path.c_str());
}

// Always 320 by 240 in row order, whatever the screen's size, so two grabs compare element by
// element.
std::vector<Uint16> grabScreen() {
    std::vector<Uint16> pixels;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            pixels.push_back(static_cast<Uint16>(screenPixel(x, y)));
        }
    }
    return pixels;
}

// Reads 16 bits whatever the surface's depth, so it suits only 16-bit surfaces such as those
// decodePicture returns.
Uint32 spritePixel(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    Uint32 value = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) +
                                                   y * surface->pitch)[x];
    SDL_UnlockSurface(surface);
    return value;
}

namespace {

// Without a colour key on the picture, no pixel counts as keyed.
bool keyed(SDL_Surface* picture, int x, int y) {
    return (picture->flags & SDL_SRCCOLORKEY) != 0 &&
           rawPixel(picture, x, y) == picture->format->colorkey;
}

bool onScreen(int x, int y) {
    return x >= 0 && y >= 0 && x < screen->w && y < screen->h;
}

} // namespace

// The picture's top left stands at (atX, atY) and only the area's pixels are compared. With atX
// 220 and an area from x 220, 78 wide, picture columns 0 to 77 are checked.
int pictureMismatches(SDL_Surface* picture, int atX, int atY, SDL_Rect area) {
    int mismatches = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            int px = x - atX;
            int py = y - atY;
            if (!onScreen(x, y) || px < 0 || py < 0 || px >= picture->w || py >= picture->h ||
                keyed(picture, px, py)) {
                continue;
            }
            SDL_Color c = surfaceColour(picture, px, py);
            mismatches += screenPixel(x, y) != displayColour(c.r, c.g, c.b);
        }
    }
    return mismatches;
}

int tileMismatches(SDL_Rect area) {
    int mismatches = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            // Rows from y 224 down are never compared with tiles.
            if (!onScreen(x, y) || y >= 224) {
                continue;
            }
            // Rows of 15 cells; a cell value modulo 9 counts tiles from 1.
            int value = battleMap[(y / 32) * 15 + x / 32];
            // A value of 10 gives 10 % 9 = 1, the tileset's first 32 columns; a value of 0 or 9
            // gives a negative column and the pixel is skipped.
            int tileX = (value % 9) * 32 - 32 + x % 32;
            int tileY = y % 32;
            if (tileX < 0 || keyed(battlefield.tileset, tileX, tileY)) {
                continue;
            }
            SDL_Color c = surfaceColour(battlefield.tileset, tileX, tileY);
            mismatches += screenPixel(x, y) != displayColour(c.r, c.g, c.b);
        }
    }
    return mismatches;
}

namespace {

// Pointers are recorded as numbers so a change of surface shows; with withPosition false, x and y
// are left out.
void addFields(RecordSnapshot& snapshot, const std::string& name, const Sprite& s,
               bool withPosition = true) {
    const std::pair<const char*, long long> fields[] = {
        {"x", s.x},
        {"y", s.y},
        {"frame", s.frame},
        {"lastFrame", s.lastFrame},
        {"state", s.state},
        {"sheetRow", s.sheetRow},
        {"surface", reinterpret_cast<long long>(s.surface)},
        {"loadedSurface", reinterpret_cast<long long>(s.loadedSurface)},
        {"w", s.w},
        {"h", s.h},
        {"animTick", s.animTick},
        {"step", s.step},
        {"statsShown", s.statsShown},
        {"moveOrdered", s.moveOrdered},
        {"homeX", s.homeX},
        {"homeY", s.homeY},
        {"movePoints", s.movePoints},
        {"attacksLeft", s.attacksLeft},
        {"maxX", s.maxX},
        {"minX", s.minX},
        {"minY", s.minY},
        {"maxY", s.maxY},
        {"attackOrdered", s.attackOrdered},
        {"life", s.life},
        {"strength", s.strength},
        {"defense", s.defense},
        {"counterStrength", s.counterStrength},
    };
    for (const auto& [field, value] : fields) {
        std::string key = field;
        if (withPosition || (key != "x" && key != "y")) {
            snapshot.emplace_back(name + "." + key, value);
        }
    }
}

void addSquad(RecordSnapshot& snapshot, const std::string& name, const Squad& squad) {
    for (int i = 0; i < SQUAD_SIZE; ++i) {
        addFields(snapshot, name + "[" + std::to_string(i) + "]", squad[i]);
    }
}

} // namespace

// The order here fixes the order of the snapshot, on which changesSince relies.
RecordSnapshot snapshotRecords() {
    RecordSnapshot snapshot;
    addSquad(snapshot, "playerSquad", playerSquad);
    addSquad(snapshot, "enemySquad1", enemySquad1);
    addSquad(snapshot, "enemySquad2", enemySquad2);
    addSquad(snapshot, "enemyArmour", enemyArmour);
    addFields(snapshot, "cursor", cursor);
    addFields(snapshot, "attackCursor", attackCursor);
    addFields(snapshot, "moveRangeGrid", moveRangeGrid);
    addFields(snapshot, "statsPanel", statsPanel);
    addFields(snapshot, "portrait1", portrait1);
    addFields(snapshot, "attackScreen", attackScreen);
    addFields(snapshot, "bannerStrip", bannerStrip);
    addFields(snapshot, "pauseMenu", pauseMenu, false);
    addFields(snapshot, "commandMenu", commandMenu, false);
    addFields(snapshot, "menuHighlight", menuHighlight, false);
    for (int i = 0; i < SQUAD_SIZE; ++i) {
        snapshot.emplace_back("soldierHasHome[" + std::to_string(i) + "]", soldierHasHome[i]);
    }
    return snapshot;
}

// Compares only up to the shorter snapshot and returns one line per changed field, "name old ->
// new", or an empty string when nothing changed.
std::string changesSince(const RecordSnapshot& before) {
    RecordSnapshot now = snapshotRecords();
    std::string changes;
    for (size_t i = 0; i < before.size() && i < now.size(); ++i) {
        if (before[i].second != now[i].second) {
            changes += before[i].first + " " + std::to_string(before[i].second) + " -> " +
                       std::to_string(now[i].second) + "\n";
        }
    }
    return changes;
}

namespace {

// Only the Waiting point counts: the test fails, and the pushed presses give the waiting screen
// input to move on with.
void reportWaiting(InputPoint point, void*) {
    if (point == InputPoint::Waiting) {
        ADD_FAILURE() << "a screen waited for a press the test never gave";
        pushPresses({BUTTON_DOWN, BUTTON_DOWN, BUTTON_A, BUTTON_START});
    }
}

} // namespace

void failWhenAScreenWaits() {
    setInputHook(reportWaiting, nullptr);
}
