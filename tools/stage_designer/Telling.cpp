/*
 * Draws the stages that need no generator, each on a fresh blank grid using only constants, so
 * repeated calls give equal grids. fixedDesign picks one by set and design number and returns
 * nullopt for every other pair.
 */
#include "Telling.h"

namespace Telling {

namespace {

constexpr int BAND_COLOURS[5] = {12, 4, 3, 2, 1};  // red, orange, yellow, cyan, green

Grid normalFirst() {
    Grid g(50, 45);
    for (int band = 0; band < 4; ++band) {
        // Tops fall on rows 3, 11, 19 and 27: five coloured rows, then three empty ones. The last
        // band ends on row 31, clear of the wall on row 35.
        const int top = 3 + band * 8;
        for (int i = 0; i < 5; ++i) g.hline(top + i, 5, 44, BAND_COLOURS[i]);
    }
    // The wall's only opening is at its left end; the four ',' cells look empty but
    // keep the first stage's opening recognisable in the file.
    g.hline(35, 5, 44, 11);
    g.hline(35, 0, 3, 20);
    g.set(35, 4, 0);
    return g;
}

Grid moreBricksFirst() {
    Grid g(100, 91);
    for (int band = 0; band < 5; ++band) {
        const int top = 6 + band * 16;
        // Halving i gives each colour two rows, so ten rows use the five colours once.
        for (int i = 0; i < 10; ++i) g.hline(top + i, 9, 90, BAND_COLOURS[i / 2]);
    }
    g.hline(86, 9, 90, 11);
    return g;
}

}  // namespace

std::optional<Grid> fixedDesign(Designer::SetId set, int design) {
    using Designer::SetId;
    if (design == 0 && set == SetId::NORMAL) return normalFirst();
    if (design == 0 && set == SetId::MORE_BRICKS) return moreBricksFirst();
    if (design != 44) return std::nullopt;
    switch (set) {
    case SetId::NORMAL: {
        Grid g(50, 45);
        g.set(3, 19, 12);
        return g;
    }
    case SetId::EASY: {
        Grid g(50, 45);
        g.hline(21, 0, 44, 11);
        g.set(27, 19, 3);
        return g;
    }
    case SetId::HARD: {
        Grid g(50, 45);
        // Eight unbreakable cells, three apart, surround the one breakable block at (7, 22).
        for (int r : {4, 7, 10})
            for (int c : {19, 22, 25})
                if (r != 7 || c != 22) g.set(r, c, 11);
        g.set(7, 22, 9);
        return g;
    }
    case SetId::MORE_BRICKS: {
        Grid g(100, 91);
        g.set(51, 42, 5);
        return g;
    }
    }
    return std::nullopt;
}

Grid mainMenu() {
    Grid g(50, 45);
    for (int r = 0; r < 20; ++r) g.hline(r, 0, 44, BAND_COLOURS[r % 5]);
    return g;
}

}  // namespace Telling
