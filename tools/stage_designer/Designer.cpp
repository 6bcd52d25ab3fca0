#include "Designer.h"

#include "Art.h"
#include "brickstorm/Catalogue.h"
#include "Rng.h"
#include "StageFileCheck.h"
#include "Telling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include "Concat.h"
#include <iostream>
#include <map>
#include <queue>

namespace Designer {

const char* folderName(SetId set) { return StageFiles::SET_FOLDERS[static_cast<int>(set)]; }

namespace {

// ---------------------------------------------------------------------------------------------
// What sets the four sets apart. Sizes are in cells of the coarse 45-column grid and are
// multiplied by `k` on the fine grid, so a fine stage keeps the proportions of a coarse one.

struct Style {
    SetId id;
    int rows, cols;
    int k;           // 1 on the coarse grid, 2 on the fine one
    int bottomEmpty; // rows at the bottom that must stay empty
    int playBottom;  // lowest row a design may use
    int heightMin, heightMax;  // content height at the first and the last stage
    int gapMin, gapMax;        // width of the openings in walls
    int carveWidth;            // width of an opening cut by the reachability pass
    int wallBottom;            // lowest row a wall may take, so the racket's half stays open
    // Whether the first ball, sent straight up from the middle, must meet a breakable block.
    // The normal set is the reference and keeps its designs as they are: its first ball finds
    // a block within a few seconds anyway.
    bool firstShotBreaks;
};

Style styleOf(SetId set) {
    switch (set) {
    // A ball is 0.8 cells wide and leaves every bounce at 25 degrees or more from the
    // horizontal: an opening much under three cells it finds once in many minutes, so even
    // the hard set keeps to three, and a fine cell is half a coarse one.
    case SetId::NORMAL: return {set, 50, 45, 1, 5, 40, 14, 30, 4, 5, 4, 37, false};
    case SetId::EASY: return {set, 50, 45, 1, 5, 40, 12, 24, 5, 8, 5, 37, true};
    case SetId::HARD: return {set, 50, 45, 1, 5, 40, 18, 32, 3, 3, 3, 37, true};
    case SetId::MORE_BRICKS: return {set, 100, 91, 2, 10, 86, 40, 70, 6, 9, 6, 74, true};
    }
    std::abort();
}

bool isEasy(const Style& st) { return st.id == SetId::EASY; }
bool isHard(const Style& st) { return st.id == SetId::HARD; }
bool isFine(const Style& st) { return st.id == SetId::MORE_BRICKS; }

// ---------------------------------------------------------------------------------------------
// Recipes: what a design shows. Each set deals its own shuffled deck of them.

enum class Kind { PICTURE, WALLPAPER, PATTERN, TEXT, NUMBER, MAZE, BANDS, MIRRORED_FIELD, FREE_FIELD, CREATURES };

struct Recipe {
    Kind kind;
    int index;    // which picture, pattern or word
    int variant;  // a second look of the same thing
};

const char* kindName(Kind k) {
    switch (k) {
    case Kind::PICTURE: return "picture";
    case Kind::WALLPAPER: return "wallpaper";
    case Kind::PATTERN: return "pattern";
    case Kind::TEXT: return "word";
    case Kind::NUMBER: return "number";
    case Kind::MAZE: return "maze";
    case Kind::BANDS: return "bands";
    case Kind::MIRRORED_FIELD: return "mirrored field";
    case Kind::FREE_FIELD: return "free field";
    case Kind::CREATURES: return "creatures";
    }
    return "?";
}

enum Pattern {
    CHECKER, DIAMONDS, RINGS, HSTRIPES, VSTRIPES, DIAGONALS, WAVES, SPIRAL, CHEVRONS, SQUARES,
    DOTS, PYRAMID, PLAID, SUNBURST, ZIGZAG, BRICKWORK, CROSSES, PATTERN_COUNT
};

const char* patternName(int p) {
    static const char* names[PATTERN_COUNT] = {"checkerboard", "diamonds", "rings", "stripes", "columns",
                                               "diagonals", "waves", "spiral", "chevrons", "squares",
                                               "dots", "pyramid", "plaid", "sunburst", "zigzag",
                                               "brickwork", "crosses"};
    return names[p];
}

const std::vector<std::string>& words() {
    static const std::vector<std::string> list = {"GO!", "WOW", "YES", "ZAP", "POW", "FUN", "JOY", "ACE",
                                                  "HI!", "BOOM", "ZOOM", "COOL", "STAR", "EPIC", "NEON", "WIN"};
    return list;
}

const std::vector<std::vector<int>>& palettes() {
    static const std::vector<std::vector<int>> list = {
        {12, 4, 3, 2, 1}, {5, 9, 12}, {2, 6}, {1, 3}, {9, 5, 2}, {12, 6}, {4, 3}, {2, 1, 3, 4, 12, 9, 5},
        {6, 2, 5}, {3, 12}, {1, 2}, {9, 6}, {4, 12, 9}, {2, 3, 1}, {5, 2, 6, 2},
    };
    return list;
}

std::vector<Recipe> deckFor(SetId set, Rng& rng) {
    std::vector<Recipe> deck;
    const int pictureCount = static_cast<int>(Art::pictures().size());
    for (int i = 0; i < pictureCount; ++i) deck.push_back({Kind::PICTURE, i, 0});
    for (int i = 0; i < static_cast<int>(Art::tiles().size()); ++i) deck.push_back({Kind::WALLPAPER, i, i % 2});
    for (int p = 0; p < PATTERN_COUNT; ++p) {
        deck.push_back({Kind::PATTERN, p, 0});
        deck.push_back({Kind::PATTERN, p, 1});
    }
    for (int w = 0; w < static_cast<int>(words().size()); ++w) deck.push_back({Kind::TEXT, w, w % 2});
    deck.push_back({Kind::NUMBER, 0, 0});
    deck.push_back({Kind::NUMBER, 0, 1});
    // Mazes are no easy thing: the easy set has none.
    const int mazes = set == SetId::EASY ? 0 : set == SetId::HARD ? 10 : 7;
    for (int i = 0; i < mazes; ++i) deck.push_back({Kind::MAZE, i, i % 3});
    for (int i = 0; i < 6; ++i) deck.push_back({Kind::BANDS, i, i % 3});
    for (int i = 0; i < 5; ++i) deck.push_back({Kind::MIRRORED_FIELD, i, i % 2});
    for (int i = 0; i < 4; ++i) deck.push_back({Kind::FREE_FIELD, i, i % 2});
    for (int i = 0; i < 3; ++i) deck.push_back({Kind::CREATURES, i, i});
    // Fisher-Yates with our own generator, so the deal is the same everywhere.
    for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i) std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(rng.below(i + 1))]);
    return deck;
}

// ---------------------------------------------------------------------------------------------
// One design under construction.

struct Ctx {
    Style st;
    Grid g;
    Rng rng;
    double t;   // 0 at the set's first stage, 1 at its last
    int stage;  // the stage number this design is played as
    std::vector<int> palette;
    std::string notes;

    int k() const { return st.k; }
    int lerp(int a, int b) const { return a + static_cast<int>(std::lround((b - a) * t)); }
    int colour(int i) const {
        const int n = static_cast<int>(palette.size());
        return palette[static_cast<std::size_t>(((i % n) + n) % n)];
    }
    int gap() { return rng.range(st.gapMin, st.gapMax); }
};

constexpr int BREAKABLE_COLOURS[8] = {1, 2, 3, 4, 5, 6, 9, 12};

// ------------------------------------------------------------------ structure of unbreakable blocks

// Cells between the field's side edge and the nearest opening in a wall across it. A ball
// sent along the side walls comes back less often than one sent up the middle, and a player
// seldom plays it there on purpose, so an opening against the edge is one the ball hardly finds.
int edgeMargin(const Ctx& c) { return c.st.cols / 9; }

// A full-width wall with openings; `avoid` keeps openings away from those of the wall above,
// so the ball has to travel sideways between walls.
std::vector<int> wallWithOpenings(Ctx& c, int row, int left, int right, int openings, int avoidCentre) {
    c.g.hline(row, left, right, 11);
    std::vector<int> centres;
    const int span = right - left + 1;
    const int margin = edgeMargin(c);
    for (int i = 0; i < openings; ++i) {
        const int w = c.gap();
        int start = 0;
        for (int tries = 0; tries < 20; ++tries) {
            // Spread the openings over equal slices of the wall, none hard against the field's edge.
            const int sliceLeft = std::max(margin, left + span * i / openings);
            const int sliceRight = std::min(c.st.cols - margin - w, left + span * (i + 1) / openings - w);
            start = c.rng.range(sliceLeft, std::max(sliceLeft, sliceRight));
            if (avoidCentre < 0 || std::abs(start + w / 2 - avoidCentre) > span / 4) break;
        }
        c.g.hline(row, start, start + w - 1, 0);
        centres.push_back(start + w / 2);
    }
    return centres;
}

// Walls across the field stand at least this many rows apart: with less room between them
// a ball crawls sideways in tiny hops and hardly ever turns up under the next opening.
int wallSpacing(const Ctx& c) { return 4 * c.k(); }

// Returns the lowest row drawn, or fromRow - 1 when there was no room.
int shelves(Ctx& c, int fromRow, int toRow, int count) {
    if (count <= 0 || toRow < fromRow) return fromRow - 1;
    int previous = -1, last = fromRow - 1;
    const int spacing = wallSpacing(c);
    const int step = std::max(spacing, (toRow - fromRow + 1) / count);
    for (int i = 0; i < count; ++i) {
        const int row = fromRow + i * step + c.rng.below(std::max(1, step - spacing + 1));
        if (row > toRow) break;
        last = row;
        const int openings = isEasy(c.st) ? 3 : isHard(c.st) ? 2 : c.rng.range(2, 3);
        // Easy shelves stop short of the side walls as well, so they never close anything off.
        const int inset = isEasy(c.st) ? c.rng.range(4, 8) : 0;
        const auto centres = wallWithOpenings(c, row, inset, c.st.cols - 1 - inset, openings, previous);
        previous = centres.empty() ? -1 : centres.front();
    }
    c.notes += concat(" shelves=", count);
    return last;
}

// Full-width baffles whose openings alternate sides: the ball zigzags its way up. One
// opening of three or four cells in a full-width wall the ball finds about once in twenty
// tries, so hard baffles have two, the second one near the middle.
// Returns the lowest row drawn, or fromRow - 1 when there was no room.
int baffles(Ctx& c, int fromRow, int toRow, int count) {
    const int step = std::max(wallSpacing(c), (toRow - fromRow + 1) / std::max(1, count));
    bool left = c.rng.chance(50);
    int last = fromRow - 1;
    for (int i = 0; i < count; ++i) {
        const int row = fromRow + i * step;
        if (row > toRow) break;
        last = row;
        const int w = c.gap();
        const int inset = c.rng.range(edgeMargin(c), 2 * edgeMargin(c));
        c.g.hline(row, 0, c.st.cols - 1, 11);
        if (left)
            c.g.hline(row, inset, inset + w - 1, 0);
        else
            c.g.hline(row, c.st.cols - inset - w, c.st.cols - inset - 1, 0);
        if (isHard(c.st)) {
            // Off the middle towards the same side, so the openings of two baffles never line up.
            const int w2 = c.gap();
            const int start = c.st.cols / 2 + (left ? -c.rng.range(2, 5) * c.k() - w2 : c.rng.range(2, 5) * c.k());
            c.g.hline(row, start, start + w2 - 1, 0);
        }
        left = !left;
    }
    c.notes += concat(" baffles=", count);
    return last;
}

void pins(Ctx& c, int fromRow, int toRow) {
    const int k = c.k();
    const int dx = (isEasy(c.st) ? 7 : 5) * k;
    const int dy = (isEasy(c.st) ? 4 : 3) * k;
    const int len = isHard(c.st) ? 2 : 1;
    const int lines = isEasy(c.st) ? 2 : 3;
    int line = 0;
    for (int r = fromRow; r <= toRow && line < lines; r += dy, ++line) {
        const int offset = (line % 2) * dx / 2 + 2 * k;
        for (int col = offset; col + len - 1 < c.st.cols - 1; col += dx) {
            bool free = true;
            for (int i = -1; i <= len; ++i)
                for (int j = -1; j <= 1; ++j)
                    if (c.g.at(r + j, col + i) > 0) free = false;
            if (free) c.g.hline(r, col, col + len - 1, 11);
        }
    }
    c.notes += " pins";
}

// A frame around the content; its openings are the only ways in.
void cage(Ctx& c, const Box& inner) {
    const Box f{inner.top - 1, inner.left - 1, inner.bottom + 1, inner.right + 1};
    if (isEasy(c.st)) {
        // Only a roof and short posts: the bottom stays wide open.
        c.g.hline(f.top, f.left, f.right, 11);
        const int post = std::max(2, inner.height() / 3);
        c.g.vline(f.left, f.top, f.top + post, 11);
        c.g.vline(f.right, f.top, f.top + post, 11);
        c.notes += " canopy";
        return;
    }
    c.g.hline(f.top, f.left, f.right, 11);
    c.g.hline(f.bottom, f.left, f.right, 11);
    c.g.vline(f.left, f.top, f.bottom, 11);
    c.g.vline(f.right, f.top, f.bottom, 11);
    // Two openings in the floor, a little wider than the set's walls: a ball that has to find
    // its way in again after every visit makes a cage the slowest part of a stage.
    const int bottomOpenings = 2;
    for (int i = 0; i < bottomOpenings; ++i) {
        const int w = c.gap() + c.k();
        const int sliceLeft = f.left + 1 + (f.width() - 2) * i / bottomOpenings;
        const int sliceRight = f.left + 1 + (f.width() - 2) * (i + 1) / bottomOpenings - w;
        const int start = c.rng.range(sliceLeft, std::max(sliceLeft, sliceRight));
        c.g.hline(f.bottom, start, start + w - 1, 0);
    }
    // Side doors, high up, so a ball that gets in there works downward.
    if (!isHard(c.st) || c.rng.chance(50)) {
        const int w = c.gap();
        const int r = f.top + 1 + c.rng.below(std::max(1, f.height() / 3));
        if (c.rng.chance(50))
            c.g.vline(f.left, r, r + w - 1, 0);
        else
            c.g.vline(f.right, r, r + w - 1, 0);
    }
    c.notes += " cage";
}

void pillars(Ctx& c, const Box& b, int count) {
    for (int i = 1; i <= count; ++i) {
        const int col = b.left + b.width() * i / (count + 1);
        const int down = b.bottom + c.rng.range(1, 3) * c.k();
        c.g.vline(col, b.top + b.height() / (isHard(c.st) ? 6 : 3), down, 11);
    }
    c.notes += concat(" pillars=", count);
}

// Two stepped walls meeting under the content with one opening in the middle.
void funnel(Ctx& c, int row, int maxRows) {
    const int cols = c.st.cols;
    const int opening = isEasy(c.st) ? c.rng.range(9, 13) : isHard(c.st) ? c.rng.range(3, 4) * c.k() : c.rng.range(4, 6) * c.k();
    const int centre = cols / 2 + c.rng.range(-cols / 6, cols / 6);
    const int leftEnd = centre - opening / 2 - 1;
    const int rightStart = leftEnd + opening + 1;
    const int reach = std::max(leftEnd + 1, cols - rightStart);
    const int step = std::max(1, (reach + maxRows - 1) / std::max(1, maxRows));
    for (int i = 0;; ++i) {
        const int r = row + i;
        const int a = i * step, b = (i + 1) * step;  // the run overlaps the row above by one cell
        bool any = false;
        if (a <= leftEnd) {
            c.g.hline(r, a, std::min(b, leftEnd), 11);
            any = true;
        }
        if (cols - 1 - a >= rightStart) {
            c.g.hline(r, std::max(cols - 1 - b, rightStart), cols - 1 - a, 11);
            any = true;
        }
        if (!any) break;
    }
    c.notes += " funnel";
}

// How the easy set holds its content: a jar around the blocks, with a lid, two sides and a
// stepped floor whose one mouth, five to seven cells wide, sits in the middle of the field. A
// ball that gets in rattles among the blocks, breaking one after another, before it finds the
// mouth again, and it comes out where the racket starts.
void jar(Ctx& c) {
    Grid& g = c.g;
    Box content{g.rows, g.cols, -1, -1};
    for (int r = 0; r < g.rows; ++r)
        for (int col = 0; col < g.cols; ++col)
            if (isBreakable(g.at(r, col)))
                content = {std::min(content.top, r), std::min(content.left, col), std::max(content.bottom, r),
                           std::max(content.right, col)};
    if (content.bottom < 0) return;
    const int left = std::max(0, content.left - 2), right = std::min(g.cols - 1, content.right + 2);
    const int lid = std::max(c.k(), content.top - 3);
    const int floorTop = content.bottom + 2;
    const int floorRows = std::max(1, std::min(5, c.st.wallBottom - floorTop + 1));
    const int width = c.rng.range(5, 7);
    const int mouthLeft = g.cols / 2 + c.rng.range(-1, 1) - width / 2, mouthRight = mouthLeft + width - 1;
    g.hline(lid, left, right, 11);
    g.vline(left, lid, floorTop, 11);
    g.vline(right, lid, floorTop, 11);
    const int stepLeft = std::max(1, (mouthLeft - left + floorRows - 1) / floorRows);
    const int stepRight = std::max(1, (right - mouthRight + floorRows - 1) / floorRows);
    for (int i = 0; i < floorRows; ++i) {
        // Each run overlaps the row above by one cell, so the floor has no gaps.
        const int a = left + i * stepLeft;
        if (a < mouthLeft) g.hline(floorTop + i, a, std::min(a + stepLeft, mouthLeft - 1), 11);
        const int b = right - i * stepRight;
        if (b > mouthRight) g.hline(floorTop + i, std::max(b - stepRight, mouthRight + 1), b, 11);
    }
    c.notes += " jar";
}

void sideWalls(Ctx& c, const Box& b) {
    const int down = b.bottom + 2 * c.k();
    if (b.left - 2 >= 1) c.g.vline(b.left - 2, 0, down, 11);
    if (b.right + 2 <= c.st.cols - 2) c.g.vline(b.right + 2, 0, down, 11);
    c.notes += " side walls";
}

// ------------------------------------------------------------------ content painters

void stamp(Ctx& c, const Art::Picture& p, int top, int left, int scale, bool flip, const std::map<int, int>& recolour) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const char ch = p.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(flip ? p.width() - 1 - x : x)];
            int code = Art::letterCode(ch);
            if (code == 0) continue;
            if (auto it = recolour.find(code); it != recolour.end()) code = it->second;
            c.g.fill(top + y * scale, left + x * scale, top + y * scale + scale - 1, left + x * scale + scale - 1, code);
        }
}

int mostUsedColour(const Art::Picture& p) {
    std::map<int, int> counts;
    for (const auto& row : p.rows)
        for (char ch : row)
            if (Art::letterCode(ch) > 0) ++counts[Art::letterCode(ch)];
    int best = 0, bestCount = -1;
    for (auto [code, n] : counts)
        if (n > bestCount) best = code, bestCount = n;
    return best;
}

// Fills the empty cells of a box around what is already drawn, in a colour the picture does
// not use and with a one-cell moat, so the picture stays readable.
void background(Ctx& c, const Box& b, int style) {
    Grid before = c.g;
    std::vector<int> unused;
    for (int code : BREAKABLE_COLOURS)
        if (std::find(before.cells.begin(), before.cells.end(), code) == before.cells.end()) unused.push_back(code);
    if (unused.empty()) unused.push_back(6);
    const int fillCode = unused[static_cast<std::size_t>(c.rng.below(static_cast<int>(unused.size())))];
    const int k = c.k();
    for (int r = b.top; r <= b.bottom; ++r)
        for (int col = b.left; col <= b.right; ++col) {
            if (before.at(r, col) != 0) continue;
            bool nearPicture = false;
            for (int dr = -k; dr <= k; ++dr)
                for (int dc = -k; dc <= k; ++dc)
                    if (isBreakable(before.at(r + dr, col + dc))) nearPicture = true;
            if (nearPicture) continue;
            const int y = r - b.top, x = col - b.left;
            bool on = true;
            switch (style) {
            case 0: on = (y / k) % 3 != 2; break;              // lines
            case 1: on = (x / k + y / k) % 2 == 0; break;      // checks
            case 2: on = (x / k) % 3 != 2; break;              // columns
            default: break;                                    // solid
            }
            if (on) c.g.set(r, col, fillCode);
        }
}

void paintPicture(Ctx& c, const Box& b, int index) {
    const auto& p = Art::pictures()[static_cast<std::size_t>(index)];
    // Fit the picture to its box; uneven pixel sizes read better than a picture too small to see.
    const double scale = std::min(static_cast<double>(b.width()) / p.width(), static_cast<double>(b.height()) / p.height());
    const int width = std::max(p.width(), static_cast<int>(p.width() * scale));
    const int height = std::max(p.height(), static_cast<int>(p.height() * scale));
    const int top = b.top + (b.height() - height) / 2;
    const int left = b.left + (b.width() - width) / 2;
    std::map<int, int> recolour;
    if (c.rng.chance(30)) recolour[mostUsedColour(p)] = BREAKABLE_COLOURS[c.rng.below(8)];
    const bool flip = c.rng.chance(30);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Easy pictures are drawn in lines with an empty row between them: a ball gets in
            // among the blocks instead of wearing a solid shape down one block at a time.
            if (isEasy(c.st) && y % 2 == 1) continue;
            const int sx = x * p.width() / width, sy = y * p.height() / height;
            const char ch = p.rows[static_cast<std::size_t>(sy)][static_cast<std::size_t>(flip ? p.width() - 1 - sx : sx)];
            int code = Art::letterCode(ch);
            if (code == 0) continue;
            if (auto it = recolour.find(code); it != recolour.end()) code = it->second;
            c.g.set(top + y, left + x, code);
        }
    c.notes += concat(" ", p.name, " ", width, "x", height);
    const int bgChance = isHard(c.st) ? 100 : isFine(c.st) ? 70 : isEasy(c.st) ? 0 : static_cast<int>(20 + 50 * c.t);
    if (c.rng.chance(bgChance)) background(c, b, c.rng.below(isHard(c.st) ? 4 : 3));
}

void paintWallpaper(Ctx& c, const Box& b, int index, int variant) {
    const auto& p = Art::tiles()[static_cast<std::size_t>(index)];
    int scale = isFine(c.st) ? 3 : isHard(c.st) ? 1 : 2;
    if (p.height() * scale > b.height()) scale = std::max(1, scale - 1);
    const int gapX = isEasy(c.st) ? 3 : isHard(c.st) ? 1 : 2;
    const int gapY = isEasy(c.st) ? 2 : 1;
    const int pitchX = p.width() * scale + gapX, pitchY = p.height() * scale + gapY;
    const int across = std::max(1, (b.width() + gapX) / pitchX);
    const int down = std::max(1, (b.height() + gapY) / pitchY);
    const int left = b.left + (b.width() - (across * pitchX - gapX)) / 2;
    const int main = mostUsedColour(p);
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const bool shifted = variant == 1 && j % 2 == 1;
            if (shifted && i == across - 1) continue;
            std::map<int, int> recolour{{main, c.colour(variant == 0 ? j : i + j)}};
            stamp(c, p, b.top + j * pitchY, left + i * pitchX + (shifted ? pitchX / 2 : 0), scale, false, recolour);
        }
    c.notes += concat(" ", p.name, " tiles");
}

// Library sine and arc tangent may differ in the last bit between C libraries, and one flipped
// cell would change a stage file; these use only arithmetic that IEEE rounding fixes exactly.
// Sine of a full turn `turns` (1.0 = 2 pi), by Bhaskara's approximation of each half wave.
double steadySine(double turns) {
    double f = turns - std::floor(turns);
    const double sign = f < 0.5 ? 1.0 : -1.0;
    if (f >= 0.5) f -= 0.5;
    const double u = f * 2.0 * (1.0 - f * 2.0);  // x (pi - x) / pi^2 with x = 2 pi f
    return sign * 16.0 * u / (5.0 - 4.0 * u);
}

// Direction of (dx, dy) as a fraction of a full turn, 0 <= result < 1, measured along the edge
// of a diamond rather than a circle: monotonic in the true angle, which is all a sector needs.
double steadyTurn(double dy, double dx) {
    const double s = std::abs(dx) + std::abs(dy);
    if (s == 0) return 0;
    double q = dy / s;                   // -1 .. 1
    q = dx >= 0 ? (dy >= 0 ? q : 4 + q)  // quadrants I and IV
                : 2 - q;                 // quadrants II and III
    return q / 4.0;
}

// Shapes that clip a pattern to something other than its box.
bool insideMask(int mask, const Box& b, int r, int col) {
    const double y = (r - b.centreRow()) / (b.height() / 2.0);
    const double x = (col - b.centreCol()) / (b.width() / 2.0);
    switch (mask) {
    case 0: return x * x + y * y <= 1.0;                                   // ellipse
    case 1: return std::abs(x) + std::abs(y) <= 1.0;                       // diamond
    case 2: return std::abs(x) <= (y + 1.0) / 2.0;                         // triangle, point up
    default: return std::abs(x) + std::abs(y) / 2.0 <= 1.0 && std::abs(y) <= 0.9;  // hexagon
    }
}

void paintPattern(Ctx& c, const Box& b, int pattern, int variant) {
    const int k = c.k();
    const int w = (c.rng.range(1, 3) + (variant == 1 ? 1 : 0)) * k;  // band width
    const int period = c.rng.range(6, 10) * k;
    const double cy = b.centreRow(), cx = b.centreCol();
    const int mask = variant == 1 ? c.rng.below(4) : -1;
    const int sectors = 2 * c.rng.range(4, 8);
    const double waveLength = c.rng.range(10, 20) * k;
    const double amplitude = c.rng.range(2, 4) * k;
    // Easy leaves every other band empty, normal every third, hard none; hard turns some
    // bands to unbreakable blocks with breakable holes in them.
    const int emptyEvery = isEasy(c.st) ? 2 : isHard(c.st) ? 0 : (variant == 0 ? 3 : 0);
    const bool accent = isHard(c.st) && c.t > 0.25;
    const int accentEvery = 4;

    for (int r = b.top; r <= b.bottom; ++r)
        for (int col = b.left; col <= b.right; ++col) {
            if (mask >= 0 && !insideMask(mask, b, r, col)) continue;
            const int y = r - b.top, x = col - b.left;
            const double dy = r - cy, dx = col - cx;
            int band = -1;     // banded patterns set this
            int code = -1;     // the others set the code directly
            switch (pattern) {
            case CHECKER: {
                const int s = w + k;
                const bool on = (x / s + y / s) % 2 == 0;
                code = on ? c.colour(y / s) : (isEasy(c.st) || !isHard(c.st) ? 0 : c.colour(y / s + 1));
                break;
            }
            case DIAMONDS: {
                const int lx = std::abs(x % period - period / 2), ly = std::abs(y % period - period / 2);
                const int d = lx + ly;
                if (d <= period / 2 - (isEasy(c.st) ? 2 : 1)) band = d / k;
                else code = isHard(c.st) ? c.colour(3) : 0;
                break;
            }
            case RINGS: band = static_cast<int>(std::sqrt(dx * dx + dy * dy * 1.3) / w); break;
            case HSTRIPES: band = y / w; break;
            case VSTRIPES: band = x / w; break;
            case DIAGONALS: band = (variant == 0 ? x + y : x - y + 1000) / (w + k); break;
            case WAVES: band = static_cast<int>(std::floor((y + amplitude * steadySine(x / (waveLength + 8.0 * k))) / (w + k))); break;
            case SPIRAL: {
                const double rad = std::sqrt(dx * dx + dy * dy);
                const double turn = steadyTurn(dy, dx);
                const double v = rad / (2.0 * (w + k)) - turn;
                const double frac = v - std::floor(v);
                code = frac < 0.5 ? c.colour(static_cast<int>(rad / (2 * k * 3))) : 0;
                break;
            }
            case CHEVRONS: band = (y + static_cast<int>(std::abs(dx)) / (variant == 0 ? 1 : 2)) / w; break;
            case SQUARES: band = static_cast<int>(std::max(std::abs(dx), std::abs(dy))) / w; break;
            case DOTS: {
                const int row = y / period;
                const int sx = (x + (row % 2) * period / 2) % period - period / 2;
                const int sy = y % period - period / 2;
                const double rr = period / 2.0 - (isHard(c.st) ? 0.5 : 1.0);
                code = sx * sx + sy * sy <= rr * rr ? c.colour(row) : (isHard(c.st) ? c.colour(row + 2) : 0);
                if (isHard(c.st) && code != 0 && sx * sx + sy * sy > rr * rr && (x + y) % 3 != 0) code = 0;
                break;
            }
            case PYRAMID: {
                const double half = (y + 1.0) * b.width() / (2.0 * b.height());
                if (std::abs(dx) <= half) band = y / w;
                break;
            }
            case PLAID: {
                const int bx = x / w, by = y / w;
                if (bx % 2 == 0 || by % 2 == 0) code = c.colour(bx + by);
                else code = isHard(c.st) ? c.colour(bx * by) : 0;
                break;
            }
            case SUNBURST: {
                const double turn = steadyTurn(dy, dx);
                const int sector = static_cast<int>(turn * sectors);
                code = sector % 2 == 0 ? c.colour(sector / 2) : (isHard(c.st) ? c.colour(sector / 2 + 1) : 0);
                break;
            }
            case ZIGZAG: {
                const int p = period;
                const int tri = std::abs(x % p - p / 2);
                band = (y + tri) / w;
                break;
            }
            case BRICKWORK: {
                const int brick = 4 * k, course = k;
                const int rowIndex = y / (course + (isEasy(c.st) ? k : 0));
                const bool mortarRow = isEasy(c.st) && (y % (2 * k)) >= k;
                const bool joint = (x + (rowIndex % 2) * brick / 2) % (brick + k) >= brick;
                code = mortarRow || joint ? 0 : c.colour(rowIndex / 2);
                break;
            }
            case CROSSES: {
                const int p = period;
                const int lx = std::abs(x % p - p / 2), ly = std::abs(y % p - p / 2);
                const int arm = p / 2 - k, thick = k / 2 + (isHard(c.st) ? 1 : 0);
                const bool on = (lx <= thick && ly <= arm) || (ly <= thick && lx <= arm);
                code = on ? c.colour(y / p + x / p) : 0;
                break;
            }
            }
            if (band >= 0) {
                if (emptyEvery > 0 && band % emptyEvery == emptyEvery - 1) code = 0;
                else if (accent && band % accentEvery == accentEvery - 1 && (x + y / 2) % (6 * k) >= 3 * k) code = 11;
                else code = c.colour(band);
            }
            if (code >= 0) c.g.set(r, col, code);
        }
    c.notes += concat(" ", patternName(pattern), mask >= 0 ? " in a shape" : "");
}

void paintWord(Ctx& c, const Box& b, const std::string& text, bool negative) {
    const int n = static_cast<int>(text.size());
    const int spacing = c.k();
    const int scale = std::max(1, std::min((b.width() - (n - 1) * spacing) / (5 * n), b.height() / 7));
    const int pitch = 5 * scale + spacing;
    const int width = n * pitch - spacing, height = 7 * scale;
    const int top = b.top + (b.height() - height) / 2;
    const int left = b.left + (b.width() - width) / 2;
    if (negative) {
        // Letters cut out of a slab: far more blocks for the same word.
        const int pad = std::max(1, scale);
        for (int r = top - pad; r < top + height + pad; ++r)
            c.g.hline(r, std::max(b.left, left - pad), std::min(b.right, left + width - 1 + pad), c.colour((r - top + pad) / (2 * c.k())));
    }
    for (int i = 0; i < n; ++i) {
        const auto& glyph = Art::glyph(text[static_cast<std::size_t>(i)]);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x) {
                if (glyph[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '#') continue;
                const int r = top + y * scale, col = left + i * pitch + x * scale;
                c.g.fill(r, col, r + scale - 1, col + scale - 1, negative ? 0 : c.colour(i));
            }
    }
    c.notes += concat(" \"", text, "\" x", scale, negative ? " cut out" : "");
}

void paintMaze(Ctx& c, const Box& box, int variant) {
    // Corridors as wide as the set's openings: the ball has to get round every corner of them.
    const int corridor = isEasy(c.st) ? 5 : isHard(c.st) ? 3 : (isFine(c.st) ? 6 + variant % 2 : 4);
    const int pitch = corridor + 1;
    const int across = (box.width() - 1) / pitch, down = (box.height() - 1) / pitch;
    const int left = box.left + (box.width() - (across * pitch + 1)) / 2;
    const int top = box.top;
    const Box walls{top, left, top + down * pitch, left + across * pitch};
    c.g.fill(walls.top, walls.left, walls.bottom, walls.right, 11);
    // Depth-first carving: one long winding passage with short side branches.
    std::vector<char> seen(static_cast<std::size_t>(across * down), 0);
    std::vector<int> depth(static_cast<std::size_t>(across * down), 0);
    std::vector<int> stack{(down - 1) * across + across / 2};
    seen[static_cast<std::size_t>(stack.back())] = 1;
    auto cellBox = [&](int cell) {
        const int cr = cell / across, cc = cell % across;
        return Box{top + 1 + cr * pitch, left + 1 + cc * pitch, top + cr * pitch + corridor, left + cc * pitch + corridor};
    };
    while (!stack.empty()) {
        const int cell = stack.back();
        const int cr = cell / across, cc = cell % across;
        std::array<int, 4> options{};
        int count = 0;
        if (cr > 0 && !seen[static_cast<std::size_t>(cell - across)]) options[static_cast<std::size_t>(count++)] = cell - across;
        if (cr < down - 1 && !seen[static_cast<std::size_t>(cell + across)]) options[static_cast<std::size_t>(count++)] = cell + across;
        if (cc > 0 && !seen[static_cast<std::size_t>(cell - 1)]) options[static_cast<std::size_t>(count++)] = cell - 1;
        if (cc < across - 1 && !seen[static_cast<std::size_t>(cell + 1)]) options[static_cast<std::size_t>(count++)] = cell + 1;
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const int next = options[static_cast<std::size_t>(c.rng.below(count))];
        seen[static_cast<std::size_t>(next)] = 1;
        depth[static_cast<std::size_t>(next)] = depth[static_cast<std::size_t>(cell)] + 1;
        const Box a = cellBox(cell), bb = cellBox(next);
        c.g.fill(std::min(a.top, bb.top), std::min(a.left, bb.left), std::max(a.bottom, bb.bottom), std::max(a.right, bb.right), 0);
        stack.push_back(next);
    }
    // Easy mazes lose many inner walls, so they read as open rooms rather than a labyrinth;
    // the others lose a few, so that no corner of the maze hangs on a single long passage.
    const int knockOut = isEasy(c.st) ? 45 : isHard(c.st) ? 30 : 25;
    for (int cell = 0; cell < across * down; ++cell) {
        const Box a = cellBox(cell);
        if (cell % across < across - 1 && c.rng.chance(knockOut)) c.g.vline(a.right + 1, a.top, a.bottom, 0);
        if (cell / across < down - 1 && c.rng.chance(knockOut)) c.g.hline(a.bottom + 1, a.left, a.right, 0);
    }
    // Fill the passages, coloured by how deep into the maze they lie.
    const int fillEvery = isEasy(c.st) ? 2 : 1;
    for (int cell = 0; cell < across * down; ++cell) {
        const Box a = cellBox(cell);
        const int code = (cell % fillEvery == 0 || isHard(c.st)) ? c.colour(depth[static_cast<std::size_t>(cell)] / 4) : 0;
        for (int r = a.top; r <= a.bottom; ++r)
            for (int col = a.left; col <= a.right; ++col)
                if (c.g.at(r, col) == 0) c.g.set(r, col, code);
        // The carved joints between cells take the colour of the cell they lead to.
        if (a.right + 1 < walls.right && c.g.at(a.top, a.right + 1) == 0) c.g.vline(a.right + 1, a.top, a.bottom, code);
        if (a.bottom + 1 < walls.bottom && c.g.at(a.bottom + 1, a.left) == 0) c.g.hline(a.bottom + 1, a.left, a.right, code);
    }
    // Entrances in the floor.
    const int entrances = isEasy(c.st) ? 4 : 3;
    for (int i = 0; i < entrances; ++i) {
        const int cc = (across * (2 * i + 1)) / (2 * entrances);
        const Box a = cellBox((down - 1) * across + cc);
        c.g.hline(walls.bottom, a.left, a.right, 0);
    }
    // Doors in the roof and in both sides as well: a ball that has gone round the maze gets
    // into its far corners from above, instead of only through the whole winding passage.
    for (int i = 0; i < entrances - 1; ++i) {
        const int cc = (across * (i + 1)) / entrances;
        const Box a = cellBox(cc);
        c.g.hline(walls.top, a.left, a.right, 0);
    }
    const Box westDoor = cellBox(c.rng.below(std::max(1, down - 1)) * across);
    c.g.vline(walls.left, westDoor.top, westDoor.bottom, 0);
    const Box eastDoor = cellBox(c.rng.below(std::max(1, down - 1)) * across + across - 1);
    c.g.vline(walls.right, eastDoor.top, eastDoor.bottom, 0);
    c.notes += concat(" ", across, "x", down, " corridors ", corridor);
}

// `maxShelves` counts the walls the structure below leaves to the bands, so that a ball never
// faces more than two floors to climb.
void paintBands(Ctx& c, const Box& b, int variant, int maxShelves) {
    const int k = c.k();
    int shelvesLeft = maxShelves;
    const int thick = (variant == 2 ? 1 : c.rng.range(2, 3)) * k;
    const int gap = (isEasy(c.st) ? 2 : 1) * k;
    int band = 0;
    for (int r = b.top; r <= b.bottom; r += thick + gap, ++band) {
        for (int i = 0; i < thick && r + i <= b.bottom; ++i) {
            if (variant == 1) {
                // Stepped bands: each band shifted, like stairs.
                const int shift = (band * 3 * k) % std::max(1, b.width() / 3);
                c.g.hline(r + i, b.left + shift, b.right - (b.width() / 3 - shift), c.colour(band));
            } else {
                c.g.hline(r + i, b.left, b.right, c.colour(band));
            }
        }
        // Shelves between the bands, opening at alternate ends, in all but the easy set.
        const int shelf = r + thick;
        if (!isEasy(c.st) && variant != 2 && band % 2 == 1 && shelf < b.bottom && gap >= 1 && shelvesLeft > 0) {
            --shelvesLeft;
            const int w = c.gap() + k;
            const int inset = std::max(0, edgeMargin(c) - b.left);
            c.g.hline(shelf, b.left, b.right, 11);
            if (band % 4 == 1)
                c.g.hline(shelf, b.left + inset, b.left + inset + w - 1, 0);
            else
                c.g.hline(shelf, b.right - inset - w + 1, b.right - inset, 0);
        }
    }
    c.notes += concat(" ", band, " bands");
}

// Random cells smoothed into blobs, like a cave seen from above.
Grid blobField(Ctx& c, int height, int width, int fillPercent, int steps) {
    Grid f(height, width);
    for (auto& v : f.cells) v = c.rng.chance(fillPercent) ? 1 : 0;
    for (int s = 0; s < steps; ++s) {
        Grid next = f;
        for (int r = 0; r < height; ++r)
            for (int col = 0; col < width; ++col) {
                int n = 0;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if ((dr || dc) && f.at(r + dr, col + dc) == 1) ++n;
                next.set(r, col, n >= 5 ? 1 : n <= 3 ? 0 : f.at(r, col));
            }
        f = next;
    }
    return f;
}

void paintField(Ctx& c, const Box& b, bool mirrored, int variant) {
    const int fill = isEasy(c.st) ? 42 : isHard(c.st) ? 58 : 50;
    const int width = mirrored ? (b.width() + 1) / 2 : b.width();
    const Grid f = blobField(c, b.height(), width, fill, 3);
    for (int r = 0; r < b.height(); ++r)
        for (int col = 0; col < b.width(); ++col) {
            int fc = col;
            if (mirrored && col >= width) fc = b.width() - 1 - col;
            if (!mirrored && variant == 1 && r >= b.height() / 2) fc = b.width() - 1 - col;  // a half turn
            int fr = r;
            if (!mirrored && variant == 1 && r >= b.height() / 2) fr = b.height() - 1 - r;
            if (f.at(fr, fc) != 1) continue;
            const int band = variant == 0 ? r / (2 * c.k()) : (std::abs(col - b.width() / 2) + r) / (3 * c.k());
            c.g.set(b.top + r, b.left + col, c.colour(band));
        }
    c.notes += mirrored ? " mirrored blobs" : (variant == 1 ? " turned blobs" : " free blobs");
}

// Little made-up creatures: random left halves mirrored into a sprite, shown as a parade.
void paintCreatures(Ctx& c, const Box& b, int variant) {
    const int scale = isFine(c.st) ? 4 : 2;
    const int half = 4, h = 8;
    const int spriteWidth = (2 * half - 1) * scale;
    const int across = std::max(1, std::min(2 + variant, (b.width() + 1) / (spriteWidth + 1)));
    const int down = std::max(1, std::min(2, b.height() / (h * scale + 1)));
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            Grid s = blobField(c, h, half, 60, 1);
            for (int y = 1; y < h - 1; ++y) s.set(y, half - 1, 1);  // a solid spine keeps it one body
            const int eyeRow = 2 + c.rng.below(2);
            s.set(eyeRow, 1, 1), s.set(eyeRow, 2, 1);
            const int top = b.top + j * (h * scale + 1);
            const int left = b.left + (b.width() - (across * (spriteWidth + 1) - 1)) / 2 + i * (spriteWidth + 1);
            const int body = c.colour(i + j);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < 2 * half - 1; ++x) {
                    const int hx = x < half ? x : 2 * half - 2 - x;
                    if (s.at(y, hx) != 1 || (y == eyeRow && hx == 2)) continue;  // eyes are holes
                    c.g.fill(top + y * scale, left + x * scale, top + y * scale + scale - 1, left + x * scale + scale - 1, body);
                }
        }
    c.notes += concat(" ", across * down, " creatures");
}

// ------------------------------------------------------------------ reachability

// Cells a ball can get to from the empty rows at the bottom, passing through anything but
// unbreakable blocks; a block elsewhere could never be broken and the stage never cleared.
// Cuts the cheapest openings into the walls until every breakable block is reachable.
int openSealedBlocks(Grid& g, int bottomEmpty, int carveWidth) {
    int repairs = 0;
    const int n = g.rows * g.cols;
    while (true) {
        std::vector<int> dist(static_cast<std::size_t>(n), 1 << 30), from(static_cast<std::size_t>(n), -1);
        std::deque<int> queue;
        for (int r = g.rows - bottomEmpty; r < g.rows; ++r)
            for (int col = 0; col < g.cols; ++col) {
                dist[static_cast<std::size_t>(r * g.cols + col)] = 0;
                queue.push_back(r * g.cols + col);
            }
        while (!queue.empty()) {
            const int cell = queue.front();
            queue.pop_front();
            const int r = cell / g.cols, col = cell % g.cols;
            const int nr[4] = {r - 1, r + 1, r, r}, nc[4] = {col, col, col - 1, col + 1};
            for (int i = 0; i < 4; ++i) {
                if (!g.inside(nr[i], nc[i])) continue;
                const int next = nr[i] * g.cols + nc[i];
                const int cost = g.at(nr[i], nc[i]) == 11 ? 1 : 0;
                if (dist[static_cast<std::size_t>(cell)] + cost < dist[static_cast<std::size_t>(next)]) {
                    dist[static_cast<std::size_t>(next)] = dist[static_cast<std::size_t>(cell)] + cost;
                    from[static_cast<std::size_t>(next)] = cell;
                    if (cost) queue.push_back(next);
                    else queue.push_front(next);
                }
            }
        }
        int sealed = -1;
        for (int cell = 0; cell < n && sealed < 0; ++cell)
            if (isBreakable(g.cells[static_cast<std::size_t>(cell)]) && dist[static_cast<std::size_t>(cell)] > 0) sealed = cell;
        if (sealed < 0) return repairs;
        ++repairs;
        for (int cell = sealed; cell >= 0; cell = from[static_cast<std::size_t>(cell)]) {
            const int r = cell / g.cols, col = cell % g.cols;
            if (g.at(r, col) != 11) continue;
            for (int i = 0; i < carveWidth; ++i)
                if (g.at(r, col + i) == 11) g.set(r, col + i, 0);
        }
    }
}

// The unbreakable cells 4-connected to `start`, itself included.
std::vector<int> unbreakablePart(const Grid& g, int start) {
    std::vector<int> part{start};
    std::vector<char> seen(g.cells.size(), 0);
    seen[static_cast<std::size_t>(start)] = 1;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const int r = part[i] / g.cols, col = part[i] % g.cols;
        const int nr[4] = {r - 1, r + 1, r, r}, nc[4] = {col, col, col - 1, col + 1};
        for (int d = 0; d < 4; ++d) {
            if (g.at(nr[d], nc[d]) != 11 || seen[static_cast<std::size_t>(nr[d] * g.cols + nc[d])]) continue;
            seen[static_cast<std::size_t>(nr[d] * g.cols + nc[d])] = 1;
            part.push_back(nr[d] * g.cols + nc[d]);
        }
    }
    return part;
}

// Unbreakable cells that belong to walls: 4-connected runs of more than three cells. Smaller
// clusters, such as pins, only deflect a ball, which gets round them diagonally.
std::vector<char> wallCells(const Grid& g) {
    std::vector<char> wall(g.cells.size(), 0), seen(g.cells.size(), 0);
    for (int start = 0; start < g.rows * g.cols; ++start) {
        if (seen[static_cast<std::size_t>(start)] || g.cells[static_cast<std::size_t>(start)] != 11) continue;
        const auto part = unbreakablePart(g, start);
        for (int cell : part) seen[static_cast<std::size_t>(cell)] = 1;
        if (part.size() > 3)
            for (int cell : part) wall[static_cast<std::size_t>(cell)] = 1;
    }
    return wall;
}

// The same question asked of a ball rather than of a point: can a square `probe` cells wide
// get from the bottom rows to every breakable block, without squeezing through anything
// narrower? Breakable blocks count as open (the ball breaks its way in). Pins and other clusters
// of one to three unbreakable cells only deflect a ball, so they are left out of the question.
// Where the square cannot get to a block the cheapest channel `probe` cells wide is cut through
// the walls in its way. Returns the channels cut.
int widenNarrowPassages(Grid& g, int bottomEmpty, int probe) {
    const int rows = g.rows, cols = g.cols;
    auto index = [cols](int r, int col) { return static_cast<std::size_t>(r * cols + col); };
    std::vector<char> wall = wallCells(g);
    const int across = cols - probe + 1, down = rows - probe + 1;
    int cuts = 0;
    while (true) {
        // Wall cells under the square whose top-left corner is at each place.
        std::vector<int> cost(static_cast<std::size_t>(across * down), 0);
        for (int r = 0; r < down; ++r)
            for (int col = 0; col < across; ++col) {
                int n = 0;
                for (int i = 0; i < probe; ++i)
                    for (int j = 0; j < probe; ++j) n += wall[index(r + i, col + j)];
                cost[static_cast<std::size_t>(r * across + col)] = n;
            }
        std::vector<int> dist(cost.size(), 1 << 30), from(cost.size(), -1);
        using Entry = std::pair<int, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        for (int r = rows - bottomEmpty; r < down; ++r)
            for (int col = 0; col < across; ++col) {
                dist[static_cast<std::size_t>(r * across + col)] = 0;
                queue.push({0, r * across + col});
            }
        while (!queue.empty()) {
            const auto [d, place] = queue.top();
            queue.pop();
            if (d > dist[static_cast<std::size_t>(place)]) continue;
            const int r = place / across, col = place % across;
            const int nr[4] = {r - 1, r + 1, r, r}, nc[4] = {col, col, col - 1, col + 1};
            for (int i = 0; i < 4; ++i) {
                if (nr[i] < 0 || nr[i] >= down || nc[i] < 0 || nc[i] >= across) continue;
                const int next = nr[i] * across + nc[i];
                const int nd = d + cost[static_cast<std::size_t>(next)];
                if (nd < dist[static_cast<std::size_t>(next)]) {
                    dist[static_cast<std::size_t>(next)] = nd;
                    from[static_cast<std::size_t>(next)] = place;
                    queue.push({nd, next});
                }
            }
        }
        // A block is within reach when a square the ball can get to covers it.
        std::vector<char> covered(wall.size(), 0);
        for (int place = 0; place < across * down; ++place) {
            if (dist[static_cast<std::size_t>(place)] != 0) continue;
            const int r = place / across, col = place % across;
            for (int i = 0; i < probe; ++i)
                for (int j = 0; j < probe; ++j) covered[index(r + i, col + j)] = 1;
        }
        int lost = -1;
        for (int cell = 0; cell < rows * cols && lost < 0; ++cell)
            if (isBreakable(g.cells[static_cast<std::size_t>(cell)]) && !covered[static_cast<std::size_t>(cell)]) lost = cell;
        if (lost < 0) return cuts;
        // Of the squares over that block, the one the cheapest channel leads to.
        const int lr = lost / cols, lc = lost % cols;
        int best = -1;
        for (int r = std::max(0, lr - probe + 1); r <= std::min(down - 1, lr); ++r)
            for (int col = std::max(0, lc - probe + 1); col <= std::min(across - 1, lc); ++col) {
                const int place = r * across + col;
                if (best < 0 || dist[static_cast<std::size_t>(place)] < dist[static_cast<std::size_t>(best)]) best = place;
            }
        ++cuts;
        for (int place = best; place >= 0; place = from[static_cast<std::size_t>(place)]) {
            if (cost[static_cast<std::size_t>(place)] == 0) continue;
            const int r = place / across, col = place % across;
            for (int i = 0; i < probe; ++i)
                for (int j = 0; j < probe; ++j)
                    if (wall[index(r + i, col + j)]) {
                        wall[index(r + i, col + j)] = 0;
                        g.set(r + i, col + j, 0);
                    }
        }
    }
}

// ------------------------------------------------------------------ the first shot

// A stage starts with the racket in the middle, and its first ball leaves almost straight up.
// When that ball meets only unbreakable blocks it comes straight back, and behind two walls
// or a funnel over pins the first block can take a minute to find. So the pins in the first
// ball's way go, and a ledge of three blocks hangs under the first wall it would meet. The
// ball is 0.8 cells wide and drifts by less than half a cell on its way up, so three columns
// hold its path.
void clearFirstShot(Ctx& c) {
    Grid& g = c.g;
    const int left = g.cols / 2 - 1, right = g.cols / 2 + 1;
    const std::vector<char> wall = wallCells(g);
    bool changed = false;
    for (int r = c.st.playBottom; r >= 0; --r) {
        bool hitsWall = false, hitsBlock = false;
        for (int col = left; col <= right; ++col) {
            const int v = g.at(r, col);
            if (isBreakable(v)) hitsBlock = true;
            if (v != 11) continue;
            if (wall[static_cast<std::size_t>(r * g.cols + col)]) {
                hitsWall = true;
            } else {
                for (int cell : unbreakablePart(g, r * g.cols + col)) g.cells[static_cast<std::size_t>(cell)] = 0;
                changed = true;
            }
        }
        if (hitsWall) {
            for (int col = left; col <= right; ++col)
                if (g.at(r + 1, col) == 0) g.set(r + 1, col, c.colour(0));
            c.notes += " ledge";
            return;
        }
        if (hitsBlock) break;
    }
    if (changed) c.notes += " clear path";
}

// ------------------------------------------------------------------ one design

struct Plan {
    bool jar = false;
    bool cage = false, pins = false, funnel = false, sideWalls = false, roof = false;
    int shelves = 0, baffles = 0, pillars = 0;
};

bool pictureLike(Kind k) { return k == Kind::PICTURE || k == Kind::TEXT || k == Kind::NUMBER || k == Kind::CREATURES; }

Plan choosePlan(Ctx& c, const Recipe& recipe) {
    Plan p;
    Rng& rng = c.rng;
    const double t = c.t;
    if (recipe.kind == Kind::MAZE) {
        // The maze is structure enough; later ones get company below.
        if (isHard(c.st) && t > 0.4) p.pins = true;
        if (!isEasy(c.st) && t > 0.6 && rng.chance(50)) p.shelves = 1;
        return p;
    }
    const int choice = rng.below(6);
    switch (c.st.id) {
    case SetId::EASY:
        p.jar = true;
        break;
    case SetId::NORMAL:
    case SetId::MORE_BRICKS:
        switch (choice) {
        case 0: p.cage = true; p.pins = t > 0.5; break;
        case 1: p.shelves = 1 + (t > 0.5 ? rng.below(2) : 0); break;
        case 2: p.pins = true; p.sideWalls = t > 0.3; break;
        case 3: p.funnel = true; break;
        case 4: p.pillars = pictureLike(recipe.kind) ? 0 : 2 + rng.below(2); p.shelves = p.pillars ? 0 : 1; p.roof = t > 0.5; break;
        default: p.sideWalls = true; p.shelves = 1; break;
        }
        break;
    case SetId::HARD:
        switch (choice) {
        // Never more than two walls across the field one above the other: with three a ball
        // that has found the way up one floor mostly falls back before it finds the next.
        case 0: p.cage = true; p.baffles = t > 0.5 ? 1 : 0; break;
        case 1: p.shelves = 2; p.roof = true; break;
        case 2: p.pins = true; p.funnel = true; p.baffles = 1; break;
        case 3: p.baffles = 2; break;
        case 4: p.pillars = pictureLike(recipe.kind) ? 0 : 3 + rng.below(3); p.cage = p.pillars == 0; p.pins = true; break;
        default: p.sideWalls = true; p.baffles = 2; p.roof = true; break;
        }
        break;
    }
    return p;
}

// Rows from the content's last row down to the first wall under it; a cage's floor is a wall
// of its own.
int firstWallBelow(const Ctx& c, const Plan& plan) { return plan.cage ? 1 + wallSpacing(c) : 2 * c.k(); }

Box contentBox(Ctx& c, const Plan& plan, Kind kind) {
    const Style& st = c.st;
    const int k = st.k;
    const int top = k * (2 + static_cast<int>(std::lround((1 - c.t) * 3))) + (plan.roof ? 2 * k : 0) + (plan.cage ? 1 : 0);
    int height = c.lerp(st.heightMin, st.heightMax) + c.rng.range(-1, 1) * k;
    if (kind == Kind::MAZE) height += 3 * k;
    if (kind == Kind::TEXT) height = std::max(height, 15 * k);
    if (kind == Kind::NUMBER) height = std::max(height, 22 * k);
    if (kind == Kind::PICTURE) height = std::max(height, isFine(st) ? 54 : 20);
    int margin = static_cast<int>(std::lround((1 - c.t) * 5 * k)) + c.rng.below(2) * k;
    if (kind == Kind::TEXT || kind == Kind::NUMBER) margin = std::min(margin, k);
    if (plan.cage || plan.sideWalls) margin = std::max(margin, 3 * k);
    // A narrow jar: the last blocks in a wide one wait minutes for a ball to pass. Words and
    // numbers keep the width their letters need.
    if (plan.jar && kind != Kind::TEXT && kind != Kind::NUMBER) margin = std::max(margin, 8 * k);
    // Keep room under the content for the walls that go there, all of them above the set's
    // lowest wall row, and for a row or two of pins under those.
    const int walls = plan.shelves + plan.baffles;
    int wallRows = plan.funnel || plan.jar ? 6 * k : 0;
    if (walls > 0) wallRows += (walls - 1) * wallSpacing(c) + 1;
    const int first = firstWallBelow(c, plan);
    int limit = st.wallBottom - first - wallRows + 1;
    if (plan.pins) limit = std::min(limit, st.playBottom - first - wallRows - 4 * k);
    const int bottom = std::max(top + 6 * k, std::min(top + height - 1, limit));
    return {top, margin, bottom, st.cols - 1 - margin};
}

Grid makeDesign(SetId set, int design, const Recipe& recipe, int attempt, Summary& summary) {
    const Style st = styleOf(set);
    const int stage = Catalogue::stageOfDesign(design);
    Ctx c{st, Grid(st.rows, st.cols), Rng(0xB51C5700ull + static_cast<std::uint64_t>(set) * 1000003ull + static_cast<std::uint64_t>(design) * 7919ull + static_cast<std::uint64_t>(attempt) * 104729ull),
          stage / 107.0, stage, {}, {}};
    const auto& pals = palettes();
    c.palette = stage < 4 ? pals[0] : pals[static_cast<std::size_t>(c.rng.below(static_cast<int>(pals.size())))];

    const Plan plan = choosePlan(c, recipe);
    const Box box = contentBox(c, plan, recipe.kind);

    switch (recipe.kind) {
    case Kind::PICTURE: paintPicture(c, box, recipe.index); break;
    case Kind::WALLPAPER: paintWallpaper(c, box, recipe.index, recipe.variant); break;
    case Kind::PATTERN: paintPattern(c, box, recipe.index, recipe.variant); break;
    case Kind::TEXT: paintWord(c, box, words()[static_cast<std::size_t>(recipe.index)], isHard(st) || (recipe.variant == 1 && !isEasy(st))); break;
    case Kind::NUMBER: paintWord(c, box, std::to_string(stage + 1), recipe.variant == 1 && !isEasy(st)); break;
    case Kind::MAZE: paintMaze(c, box, recipe.variant); break;
    case Kind::BANDS: paintBands(c, box, recipe.variant, std::max(1, 2 - plan.baffles - plan.shelves - (plan.cage ? 1 : 0))); break;
    case Kind::MIRRORED_FIELD: paintField(c, box, true, recipe.variant); break;
    case Kind::FREE_FIELD: paintField(c, box, false, recipe.variant); break;
    case Kind::CREATURES: paintCreatures(c, box, recipe.variant); break;
    }

    // Structure, from the top down.
    int below = box.bottom + firstWallBelow(c, plan);
    if (plan.roof) c.g.hline(st.k, 0, st.cols - 1, 11), c.notes += " roof";
    if (plan.jar) jar(c);
    if (plan.cage) cage(c, box);
    if (plan.pillars) pillars(c, box, plan.pillars);
    if (plan.sideWalls) sideWalls(c, box);
    if (plan.funnel) {
        funnel(c, below, std::min(5 * st.k, st.wallBottom - below + 1));
        below += 6 * st.k;
    }
    if (plan.baffles) below = baffles(c, below, st.wallBottom, plan.baffles) + 3 * st.k;
    if (plan.shelves) below = shelves(c, below, st.wallBottom, plan.shelves) + 3 * st.k;
    if (plan.pins) pins(c, below, st.playBottom - 1);

    c.g.fill(st.playBottom + 1, 0, st.rows - 1, st.cols - 1, 0);
    summary.repairs = widenNarrowPassages(c.g, st.bottomEmpty, st.carveWidth);
    summary.repairs += openSealedBlocks(c.g, st.bottomEmpty, st.carveWidth);
    if (st.firstShotBreaks) clearFirstShot(c);

    summary.recipe = concat(kindName(recipe.kind), c.notes);
    summary.breakable = summary.unbreakable = 0;
    for (int v : c.g.cells) {
        if (isBreakable(v)) ++summary.breakable;
        if (v == 11) ++summary.unbreakable;
    }
    return c.g;
}

std::map<SetId, std::vector<Summary>>& summaries() {
    static std::map<SetId, std::vector<Summary>> all;
    return all;
}

}  // namespace

std::vector<Grid> designSet(SetId set) {
    Rng deckRng(0xDEC0ull + static_cast<std::uint64_t>(set) * 31ull);
    const auto deck = deckFor(set, deckRng);
    std::vector<Grid> designs(108, Grid(0, 0));
    std::vector<Summary> info(108);
    std::size_t dealt = 0;
    for (int stage = 0; stage < 108; ++stage) {
        const int d = Catalogue::DESIGN_OF_STAGE[stage];
        if (auto fixed = Telling::fixedDesign(set, d)) {
            auto& s = info[static_cast<std::size_t>(d)];
            s.recipe = "fixed";
            for (int v : fixed->cells) s.breakable += isBreakable(v), s.unbreakable += v == 11;
            designs[static_cast<std::size_t>(d)] = *fixed;
            continue;
        }
        const Recipe recipe = deck[dealt++ % deck.size()];
        for (int attempt = 0;; ++attempt) {
            Summary s;
            Grid g = makeDesign(set, d, recipe, attempt, s);
            const bool duplicate = std::any_of(designs.begin(), designs.end(), [&](const Grid& o) { return o == g; });
            if (s.breakable > 0 && !duplicate) {
                designs[static_cast<std::size_t>(d)] = std::move(g);
                info[static_cast<std::size_t>(d)] = s;
                break;
            }
            if (attempt > 20) {
                std::cerr << "cannot make design " << d << " of " << folderName(set) << '\n';
                std::exit(1);
            }
        }
    }
    summaries()[set] = std::move(info);
    return designs;
}

const std::vector<Summary>& lastSummaries(SetId set) { return summaries()[set]; }

Grid mainMenu() { return Telling::mainMenu(); }

std::string toText(const Grid& grid) {
    std::string out;
    out.reserve(static_cast<std::size_t>(grid.rows * (grid.cols + 1)));
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            const char ch = StageFiles::legendChar(grid.at(r, c));
            if (ch == '\0') {
                std::cerr << "cell code " << grid.at(r, c) << " has no legend character\n";
                std::exit(1);
            }
            out += ch;
        }
        out += '\n';
    }
    return out;
}

}  // namespace Designer
