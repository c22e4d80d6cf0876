#include "canvas.h"
#include "pictures.h"

namespace {

const Rgb slate{42, 63, 85};
const Rgb ink{20, 24, 18};
const Rgb helmet{92, 104, 52};
const Rgb helmetLight{128, 142, 74};
const Rgb skin{214, 168, 124};
const Rgb skinDark{168, 122, 86};
const Rgb hedge{46, 110, 40};
const Rgb hedgeLight{84, 150, 62};
const Rgb hedgeDark{28, 72, 30};

// A helmeted soldier's head peering over a hedge, 32 pixels square, on
// `background`, which stays wherever he and the hedge are not.
Canvas soldierOverHedge(Rgb background) {
    Canvas c(32, 32, background);
    c.fill(9, 12, 23, 22, skin);
    c.fill(9, 19, 23, 22, skinDark);
    c.fill(11, 15, 13, 16, ink);
    c.fill(19, 15, 21, 16, ink);
    c.fill(15, 17, 17, 18, skinDark);
    c.ellipse(16, 8, 11, 5, helmet);
    c.fill(4, 9, 28, 11, helmet);
    c.fill(3, 12, 29, 13, ink);
    c.ellipse(12, 6, 4, 2, helmetLight);
    for (int i = 0; i < 6; ++i) {
        c.disc(2 + 6 * i, 23, 3, hedgeDark);
    }
    c.fill(0, 23, 31, 31, hedge);
    for (int i = 0; i < 6; ++i) {
        c.disc(4 + 6 * i, 26, 2, hedgeLight);
        c.disc(1 + 6 * i, 30, 2, hedgeDark);
    }
    c.outlineShapes(background, ink);
    return c;
}

// The same head and hedge redrawn pixel by pixel for 16 pixels, where
// halving the larger one would lose the eyes.
Canvas smallSoldierOverHedge(Rgb background) {
    return fromGrid(
        {
            "................",
            ".....kkkkkk.....",
            "...kkhhhhhhkk...",
            "..khHHHhhhhhhk..",
            "..khHHhhhhhhhk..",
            ".khhhhhhhhhhhhk.",
            ".kkkkkkkkkkkkkk.",
            "...kssssssssk...",
            "...kskksskksk...",
            "kk.ksssddssskk.k",
            "DDkDDdDDdDDdDDkD",
            "DDDDDDDDDDDDDDDD",
            "gGGgGGgGGgGGgGGg",
            "gGGgGGgGGgGGgGGg",
            "DgDDgDDgDDgDDgDD",
            "DDDDDDDDDDDDDDDD",
        },
        {{'.', background},
         {'k', ink},
         {'h', helmet},
         {'H', helmetLight},
         {'s', skin},
         {'d', skinDark},
         {'g', hedge},
         {'G', hedgeLight},
         {'D', hedgeDark}});
}

// Every pixel becomes a square of factor x factor, so the pixels stay sharp.
Canvas enlarged(const Canvas& small, int factor) {
    Canvas big(small.w * factor, small.h * factor, Rgb{0, 0, 0});
    for (int y = 0; y < big.h; ++y) {
        for (int x = 0; x < big.w; ++x) {
            big.set(x, y, small.get(x / factor, y / factor));
        }
    }
    return big;
}

} // namespace

Canvas drawIcon() {
    return soldierOverHedge(slate);
}

std::vector<MenuIcon> drawMenuIcons() {
    Canvas small = smallSoldierOverHedge(MENU_ICON_CLEAR);
    Canvas large = soldierOverHedge(MENU_ICON_CLEAR);
    return {
        {16, small},
        {32, large},
        {48, enlarged(small, 3)},
        {64, enlarged(large, 2)},
        {128, enlarged(large, 4)},
        {256, enlarged(large, 8)},
    };
}
