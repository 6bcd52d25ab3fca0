/*
 * Paints the game's pictures in code and packs them into one texture, from which sprites are
 * looked up by name. pictures() lists each cell's size and paint function; build() places the
 * cells on shelves, paints them on a surface, records their texture coordinates and uploads the
 * result. Shapes are given in fractions of the cell's width on both axes, with y downwards, and
 * later shapes cover earlier ones. find() gives useful sprites only after build() has succeeded.
 */
#include "engine/sdl/SpriteAtlas.h"

#include <cmath>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/sdl/SpritePainter.h"

namespace engine {

namespace {

// Every picture must fit in this width with padding on both sides, since the shelves start a new
// row but never split a cell. The widest one, the logo, takes 496.
constexpr int ATLAS_WIDTH = 1024;
constexpr int PADDING = 2;  // transparent gap so linear filtering never reaches a neighbour

const Color WHITE{1, 1, 1, 1};
const Color INK{0.1f, 0.1f, 0.14f, 1.0f};

// Alpha is left as it is, so darkening a colour never makes it see-through.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// One cell of the atlas before it is placed. The sizes are pixels, while paint works in fractions
// of the width, so a 256x64 cell spans 0 to 1 across and 0 to 0.25 down.
struct Picture {
    std::string name;
    int width;
    int height;
    float pictureScale;
    float border;  // fraction of the cell width kept unstretched by nine-slice drawing
    // The surface is the whole atlas and the rectangle is this picture's cell in it; most pictures
    // need just the painter.
    std::function<void(SpritePainter&, SDL_Surface*, SDL_Rect)> paint;
};

// The coloured face stops at 0.88 while the dark plate goes on to 0.96, which leaves a thicker
// dark lip below than at the sides.
void badge(SpritePainter& p, Color color) {
    p.roundRect(0.04f, 0.04f, 0.96f, 0.96f, 0.24f, scaled(color, 0.62f));
    p.roundRect(0.09f, 0.08f, 0.91f, 0.88f, 0.19f, color);
}

void speaker(SpritePainter& p) {
    p.roundRect(0.16f, 0.39f, 0.32f, 0.61f, 0.02f, WHITE);
    // The cone starts at 0.30, inside the box that ends at 0.32, so no seam shows between them.
    p.polygon({{0.30f, 0.39f}, {0.52f, 0.2f}, {0.52f, 0.8f}, {0.30f, 0.61f}}, WHITE);
}

// Arc of a circle, only the part clear of the speaker on its left.
void rightArc(SpritePainter& p, Vec2 c, float r, float thickness) {
    p.fill(
        [=](float x, float y) {
            // Distance to the ring, negative inside. With r 0.18 and thickness 0.06 it covers
            // distances from 0.15 to 0.21 from the centre.
            const float ring = std::fabs(std::hypot(x - c.x, y - c.y) - r) - thickness * 0.5f;
            const float halfPlane = c.x + 0.1f - x;
            // The larger of two distances is the overlap of both shapes. Around centre 0.5, the
            // point (0.68, 0.5) gives max(-0.03, -0.08) and is painted; (0.32, 0.5) gives
            // max(-0.03, 0.28) and is not.
            return std::max(ring, halfPlane);
        },
        WHITE);
}

// The title in the field's own blocks: BRICK over STORM, five by seven blocks a letter, the
// rows in the colours of a stage's bands.
constexpr const char* LOGO_LINES[2] = {"BRICK", "STORM"};
constexpr int LOGO_BLOCK = 16;                                   // pixels per block
// Five letters of five blocks, four gaps and two margins make 31 blocks, or 496 pixels; the height
// is 17 blocks, or 272.
constexpr int LOGO_WIDTH = (5 * 5 + 4 + 2) * LOGO_BLOCK;         // letters, gaps, a margin each side
constexpr int LOGO_HEIGHT = (7 + 1 + 7 + 2) * LOGO_BLOCK;        // two lines and the gap between

// Seven rows of five characters in one string, so block (row, column) is at row * 5 + column. A
// new letter needs all 35 characters, as paintLogo reads them without checking the length.
const char* logoLetter(char c) {
    switch (c) {
        case 'B': return "####.#...##...#####.#...##...#####.";
        case 'R': return "####.#...##...#####.#.#..#..#.#...#";
        case 'I': return "#####..#....#....#....#....#..#####";
        case 'C': return ".#####....#....#....#....#.....####";
        case 'K': return "#...##..#.#.#..##...#.#..#..#.#...#";
        case 'S': return ".#####....#.....###.....#....#####.";
        case 'T': return "#####..#....#....#....#....#....#..";
        case 'O': return ".###.#...##...##...##...##...#.###.";
        case 'M': return "#...###.###.#.##.#.##...##...##...#";
        // An unknown letter is blank but full length, so it leaves a gap and the reads stay inside
        // the string.
        default: return "...................................";
    }
}

void paintLogo(SpritePainter& p, SDL_Rect cell) {
    static const Color ROWS[7] = {{1.0f, 0.16f, 0.16f, 1}, {1.0f, 0.58f, 0.1f, 1}, {1.0f, 0.9f, 0.15f, 1},
                                  {0.3f, 0.95f, 0.3f, 1},  {0.2f, 0.9f, 0.95f, 1}, {0.45f, 0.55f, 1.0f, 1},
                                  {0.85f, 0.35f, 1.0f, 1}};
    // The size of a block as a fraction of the cell's width: 16 / 496, about 0.032. It serves for
    // y too, since both axes use the width.
    const float b = LOGO_BLOCK / static_cast<float>(cell.w);
    // Two passes: a dark rim around every letter first, then the blocks, which touch as in
    // the field, each with the field block's darker edge and lighter face.
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < 2; ++line) {
            for (int letter = 0; letter < 5; ++letter) {
                const char* shape = logoLetter(LOGO_LINES[line][letter]);
                for (int row = 0; row < 7; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        if (shape[row * 5 + column] != '#') continue;
                        // Letters are six blocks apart, five and a gap, after a margin of one. The
                        // last column is 1 + 4 * 6 + 4 = 29 of 0 to 30, which leaves the right
                        // margin free.
                        const float x = static_cast<float>(1 + letter * 6 + column) * b;
                        // Lines are eight blocks apart, so the second one's last row is 1 + 8 + 6
                        // = 15 of 0 to 16.
                        const float y = static_cast<float>(1 + line * 8 + row) * b;
                        if (pass == 0) {
                            // The rim reaches 0.22 of a block past its block, and 0.3 below. It
                            // would cover neighbouring blocks if both were painted in one pass.
                            p.roundRect(x - 0.22f * b, y - 0.22f * b, x + 1.22f * b, y + 1.3f * b, 0.3f * b, INK);
                            continue;
                        }
                        // Three layers, each smaller than the last: the dark edge, a mid tone
                        // shifted to the top left, then the face in the row's full colour.
                        p.roundRect(x + 0.02f * b, y + 0.02f * b, x + 0.98f * b, y + 0.98f * b, 0.1f * b,
                                    scaled(ROWS[row], 0.6f));
                        p.roundRect(x + 0.02f * b, y + 0.02f * b, x + 0.9f * b, y + 0.9f * b, 0.1f * b,
                                    scaled(ROWS[row], 0.85f));
                        p.roundRect(x + 0.14f * b, y + 0.14f * b, x + 0.86f * b, y + 0.86f * b, 0.05f * b, ROWS[row]);
                    }
                }
            }
        }
    }
}

// The order here is the order on the shelves, and the names are the keys find() looks up. Names
// must be unique, because a repeated one would replace the earlier sprite.
std::vector<Picture> pictures() {
    std::vector<Picture> list;
    auto add = [&](std::string name, int w, int h, float scale, float border,
                   std::function<void(SpritePainter&, SDL_Surface*, SDL_Rect)> paint) {
        list.push_back({std::move(name), w, h, scale, border, std::move(paint)});
    };
    // For square pictures that are not stretched. The paint function is captured by copy, because
    // the parameter is gone by the time build() calls it.
    auto simple = [&](std::string name, int size, std::function<void(SpritePainter&)> paint) {
        add(std::move(name), size, size, 1.0f, 0.0f, [paint](SpritePainter& p, SDL_Surface*, SDL_Rect) { paint(p); });
    };

    // A constant negative distance counts every point as inside, so the cell is filled right up to
    // its edges, with no softened rim.
    simple(SpriteAtlas::WHITE, 8, [](SpritePainter& p) { p.fill([](float, float) { return -1.0f; }, WHITE); });
    // The radius and the border are both half the width, so the corners take up the whole cell and
    // stretching repeats just its centre line.
    add(SpriteAtlas::ROUND_FILL, 96, 96, 1.0f, 0.5f,
        [](SpritePainter& p, SDL_Surface*, SDL_Rect) { p.roundRect(0, 0, 1, 1, 0.5f, WHITE); });
    simple("back_plate", 8, [](SpritePainter& p) { p.fill([](float, float) { return -1.0f; }, WHITE); });

    // A white face in a dark rim, so a ball reads over any block colour; painted at four
    // sizes so that the few pixels of a ball far away stay round and sharp.
    for (int size : {64, 32, 16, 8}) {
        // The plain name is the largest size and the others carry "@" and their width; build()
        // relies on this spelling to link them.
        const std::string name = size == 64 ? "ball" : "ball@" + std::to_string(size);
        simple(name, size, [size](SpritePainter& p) {
            // At least 1.25 pixels, so the rim survives in the small sizes: at 8 pixels it is
            // 0.156 of the width, while from 16 up the 0.1 is larger.
            const float rim = std::max(0.1f, 1.25f / static_cast<float>(size));
            p.circle({0.5f, 0.5f}, 0.48f, INK);
            p.circle({0.5f, 0.5f}, 0.48f - rim, WHITE);
            // The 8 pixel ball goes without shading.
            if (size >= 16) p.shade({0.38f, 0.36f}, 0.9f, 0.82f);
        });
    }
    // Pure white face so the block shows exactly its colour; darker bevels give it relief.
    add("block", 64, 64, 4.0f / 3.0f, 0.0f, [](SpritePainter& p, SDL_Surface*, SDL_Rect) {
        p.roundRect(0.03f, 0.03f, 0.97f, 0.97f, 0.1f, Color{0.5f, 0.5f, 0.5f, 1});
        p.roundRect(0.03f, 0.03f, 0.9f, 0.9f, 0.1f, Color{0.8f, 0.8f, 0.8f, 1});
        p.roundRect(0.13f, 0.13f, 0.87f, 0.87f, 0.05f, WHITE);
    });
    // The cell is a quarter as high as it is wide, so y must stay below 0.25.
    add("racket", 256, 64, 1.0f, 0.0f, [](SpritePainter& p, SDL_Surface*, SDL_Rect) {
        p.roundRect(0.005f, 0.005f, 0.995f, 0.245f, 0.12f, Color{0.55f, 0.58f, 0.65f, 1});
        p.roundRect(0.015f, 0.01f, 0.985f, 0.2f, 0.095f, Color{0.86f, 0.88f, 0.92f, 1});
        p.roundRect(0.05f, 0.035f, 0.95f, 0.08f, 0.02f, WHITE);
    });
    // Taller than wide: y runs to 128 / 48, about 2.67, and the flame's tip at 2.64 stays just
    // inside. The fins come first so that the body covers their middle.
    add("missile", 48, 128, 1.0f, 0.0f, [](SpritePainter& p, SDL_Surface*, SDL_Rect) {
        const Color body{0.85f, 0.87f, 0.9f, 1};
        const Color red{0.9f, 0.2f, 0.15f, 1};
        p.polygon({{0.5f, 1.85f}, {0.02f, 2.4f}, {0.98f, 2.4f}}, red);  // fins
        p.roundRect(0.22f, 0.5f, 0.78f, 2.3f, 0.2f, body);
        p.polygon({{0.5f, 0.04f}, {0.22f, 0.62f}, {0.78f, 0.62f}}, red);  // nose
        p.polygon({{0.3f, 2.3f}, {0.7f, 2.3f}, {0.5f, 2.64f}}, Color{1.0f, 0.7f, 0.1f, 1});  // flame
    });

    simple("item_speed", 96, [](SpritePainter& p) {
        badge(p, {0.92f, 0.36f, 0.16f, 1});
        // Two chevrons pointing up, one above the other, with tips at y 0.26 and 0.46.
        for (float dy : {-0.1f, 0.1f}) {
            p.capsule({0.3f, 0.56f + dy}, {0.5f, 0.36f + dy}, 0.055f, WHITE);
            p.capsule({0.5f, 0.36f + dy}, {0.7f, 0.56f + dy}, 0.055f, WHITE);
        }
    });
    simple("item_multiball", 96, [](SpritePainter& p) {
        badge(p, {0.2f, 0.45f, 0.95f, 1});
        for (Vec2 c : {Vec2{0.5f, 0.31f}, Vec2{0.31f, 0.62f}, Vec2{0.69f, 0.62f}}) p.circle(c, 0.12f, WHITE);
    });
    simple("item_wide", 96, [](SpritePainter& p) {
        badge(p, {0.15f, 0.68f, 0.3f, 1});
        p.capsule({0.3f, 0.48f}, {0.7f, 0.48f}, 0.06f, WHITE);
        p.polygon({{0.14f, 0.48f}, {0.32f, 0.32f}, {0.32f, 0.64f}}, WHITE);
        p.polygon({{0.86f, 0.48f}, {0.68f, 0.32f}, {0.68f, 0.64f}}, WHITE);
    });
    simple("item_missile", 96, [](SpritePainter& p) {
        badge(p, {0.72f, 0.14f, 0.22f, 1});
        p.polygon({{0.5f, 0.55f}, {0.3f, 0.76f}, {0.7f, 0.76f}}, WHITE);
        p.roundRect(0.41f, 0.32f, 0.59f, 0.72f, 0.06f, WHITE);
        p.polygon({{0.5f, 0.14f}, {0.41f, 0.36f}, {0.59f, 0.36f}}, WHITE);
    });
    simple("item_life", 96, [](SpritePainter& p) {
        badge(p, {0.95f, 0.35f, 0.58f, 1});
        // Two circles and a triangle make a heart; the triangle's top corners lie inside the
        // circles, which hides the joins.
        p.circle({0.385f, 0.42f}, 0.135f, WHITE);
        p.circle({0.615f, 0.42f}, 0.135f, WHITE);
        p.polygon({{0.265f, 0.48f}, {0.735f, 0.48f}, {0.5f, 0.76f}}, WHITE);
    });
    simple("item_split", 96, [](SpritePainter& p) {
        badge(p, {0.58f, 0.3f, 0.86f, 1});
        p.capsule({0.5f, 0.66f}, {0.5f, 0.5f}, 0.04f, WHITE);
        p.capsule({0.5f, 0.5f}, {0.3f, 0.32f}, 0.04f, WHITE);
        p.capsule({0.5f, 0.5f}, {0.7f, 0.32f}, 0.04f, WHITE);
        p.circle({0.5f, 0.7f}, 0.1f, WHITE);
        p.circle({0.28f, 0.29f}, 0.1f, WHITE);
        p.circle({0.72f, 0.29f}, 0.1f, WHITE);
    });
    simple("item_gothrough", 96, [](SpritePainter& p) {
        badge(p, {0.93f, 0.72f, 0.08f, 1});
        p.roundRect(0.44f, 0.2f, 0.56f, 0.76f, 0.02f, Color{1, 1, 1, 0.45f});  // the wall it passes
        for (float y : {0.36f, 0.48f, 0.6f}) p.capsule({0.14f, y}, {0.4f, y}, 0.03f, WHITE);
        p.circle({0.64f, 0.48f}, 0.14f, WHITE);
    });
    simple("item_magnet", 96, [](SpritePainter& p) {
        badge(p, {0.3f, 0.36f, 0.5f, 1});
        const Vec2 c{0.5f, 0.5f};
        p.fill(
            [=](float x, float y) {
                const float ring = std::fabs(std::hypot(x - c.x, y - c.y) - 0.17f) - 0.065f;
                // Keeps the half of the ring below the centre, where c.y - y is negative: the bend
                // of the horseshoe.
                return std::max(ring, c.y - y);
            },
            WHITE);
        // The legs continue the bend exactly: the ring spans 0.105 to 0.235 from the centre, which
        // on the left is x 0.265 to 0.395. The red tips overlap them by 0.01.
        p.roundRect(0.265f, 0.3f, 0.395f, 0.5f, 0.0f, WHITE);
        p.roundRect(0.605f, 0.3f, 0.735f, 0.5f, 0.0f, WHITE);
        p.roundRect(0.265f, 0.2f, 0.395f, 0.31f, 0.0f, Color{0.95f, 0.25f, 0.2f, 1});
        p.roundRect(0.605f, 0.2f, 0.735f, 0.31f, 0.0f, Color{0.95f, 0.25f, 0.2f, 1});
    });

    simple("arrow", 96, [](SpritePainter& p) { p.polygon({{0.82f, 0.5f}, {0.25f, 0.12f}, {0.25f, 0.88f}}, WHITE); });
    simple("cursor", 96, [](SpritePainter& p) {
        p.polygon({{0.18f, 0.08f}, {0.18f, 0.82f}, {0.68f, 0.56f}}, INK);
        p.polygon({{0.23f, 0.18f}, {0.23f, 0.71f}, {0.56f, 0.54f}}, WHITE);
    });
    simple("lock", 96, [](SpritePainter& p) {
        // The body painted next hides the ring's lower half, leaving the shackle.
        p.ring({0.5f, 0.4f}, 0.17f, 0.08f, WHITE);
        p.roundRect(0.22f, 0.42f, 0.78f, 0.9f, 0.08f, WHITE);
        p.circle({0.5f, 0.6f}, 0.07f, INK);
        p.roundRect(0.47f, 0.6f, 0.53f, 0.76f, 0.02f, INK);
    });
    simple("sound_on", 96, [](SpritePainter& p) {
        speaker(p);
        rightArc(p, {0.5f, 0.5f}, 0.18f, 0.06f);
        rightArc(p, {0.5f, 0.5f}, 0.31f, 0.06f);
    });
    simple("sound_off", 96, [](SpritePainter& p) {
        speaker(p);
        p.capsule({0.62f, 0.38f}, {0.84f, 0.62f}, 0.04f, WHITE);
        p.capsule({0.62f, 0.62f}, {0.84f, 0.38f}, 0.04f, WHITE);
    });
    // The border equals the corner radius of 0.3, so nine-slice drawing keeps the round corners
    // whole and stretches only straight edges.
    add("button", 96, 96, 1.0f, 0.3f, [](SpritePainter& p, SDL_Surface*, SDL_Rect) {
        // White face so a tinted button shows its colour; a darker lip below lifts it.
        p.roundRect(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, Color{0.6f, 0.6f, 0.6f, 1});
        p.roundRect(0.0f, 0.0f, 1.0f, 0.9f, 0.3f, WHITE);
    });
    add("panel", 96, 96, 1.0f, 0.3f, [](SpritePainter& p, SDL_Surface*, SDL_Rect) {
        p.roundRect(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, WHITE);
        p.roundRect(0.05f, 0.05f, 0.95f, 0.95f, 0.25f, Color{0.72f, 0.72f, 0.72f, 1});
    });
    // A plain face for texts to sit on; tinted, its colour is exactly the tint.
    add("plate", 96, 96, 1.0f, 0.3f,
        [](SpritePainter& p, SDL_Surface*, SDL_Rect) { p.roundRect(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, WHITE); });
    // The ring around the chosen one of a group of buttons.
    add("highlight", 96, 96, 1.0f, 0.34f, [](SpritePainter& p, SDL_Surface*, SDL_Rect) {
        p.roundFrame(0.0f, 0.0f, 1.0f, 1.0f, 0.34f, 0.13f, WHITE);
    });
    // The radius of 0.125 is 8 pixels, half the bar's height, so its ends are half circles, and
    // the equal border keeps them from being stretched.
    add("bar", 64, 16, 1.0f, 0.125f,
        [](SpritePainter& p, SDL_Surface*, SDL_Rect) { p.roundRect(0.0f, 0.0f, 1.0f, 0.25f, 0.125f, WHITE); });

    // Effects: white so the tint is the colour.
    simple("fragment", 16, [](SpritePainter& p) {
        p.roundRect(0.04f, 0.04f, 0.96f, 0.96f, 0.2f, Color{0.7f, 0.7f, 0.7f, 1});
        p.roundRect(0.04f, 0.04f, 0.86f, 0.86f, 0.2f, WHITE);
    });
    simple("spark", 32, [](SpritePainter& p) {
        // The first number is the distance at which the fade is clear and the second the one at
        // which it is full, so the halo fades out from 0.1 to 0.5.
        p.fade([](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f); }, 0.5f, 0.1f, Color{1, 1, 1, 0.5f});
        p.capsule({0.5f, 0.06f}, {0.5f, 0.94f}, 0.05f, WHITE);
        p.capsule({0.06f, 0.5f}, {0.94f, 0.5f}, 0.05f, WHITE);
        p.circle({0.5f, 0.5f}, 0.13f, WHITE);
    });
    simple("glow", 32, [](SpritePainter& p) {
        p.fade([](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f); }, 0.5f, 0.05f, WHITE);
    });
    simple("ring", 64, [](SpritePainter& p) { p.ring({0.5f, 0.5f}, 0.42f, 0.08f, WHITE); });
    simple("flash", 32, [](SpritePainter& p) {
        // Distance to a rounded rectangle, negative inside: full from 0.1 within its edge and
        // clear from 0.1 outside, which gives a soft-edged block.
        p.fade([](float x, float y) { return SpritePainter::roundRectDistance(x, y, 0.1f, 0.1f, 0.9f, 0.9f, 0.15f); },
               0.1f, -0.1f, WHITE);
    });
    // Clear in the middle, full at the edges: stretched over the screen and tinted.
    simple("vignette", 64, [](SpritePainter& p) {
        // The larger of the two axis distances makes the clear middle square, so all four edges
        // reach full strength along their whole length.
        p.fade([](float x, float y) { return std::max(std::fabs(x - 0.5f), std::fabs(y - 0.5f)); }, 0.3f, 0.5f,
               WHITE);
    });
    add("logo", LOGO_WIDTH, LOGO_HEIGHT, 1.0f, 0.0f,
        [](SpritePainter& p, SDL_Surface*, SDL_Rect cell) { paintLogo(p, cell); });
    return list;
}

}  // namespace

// The texture belongs to a renderer, so the atlas has to go before that renderer does.
SpriteAtlas::~SpriteAtlas() {
    if (m_Texture != nullptr) SDL_DestroyTexture(m_Texture);
}

// Can be called again, for instance with a new renderer: sprites are overwritten by name and the
// old texture is replaced. False when the surface or the texture can't be made; a failed surface
// leaves the previous sprites and texture untouched.
bool SpriteAtlas::build(SDL_Renderer* renderer) {
    const std::vector<Picture> list = pictures();
    // Shelves, in the order listed.
    std::vector<SDL_Rect> cells;
    int x = PADDING;
    int y = PADDING;
    int shelf = 0;
    for (const Picture& picture : list) {
        // Starts a new shelf when the picture and its right padding no longer fit. The first cell,
        // 8 wide, sits at x 2, so the second starts at 2 + 8 + 2 = 12.
        if (x + picture.width + PADDING > ATLAS_WIDTH) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        cells.push_back({x, y, picture.width, picture.height});
        x += picture.width + PADDING;
        // A shelf is as high as its tallest picture, so pictures of similar height listed together
        // waste less room.
        shelf = std::max(shelf, picture.height);
    }
    // Rounded up to a power of two: 600 rows of content, say, would give a height of 1024.
    int height = 1;
    while (height < y + shelf + PADDING) height *= 2;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ATLAS_WIDTH, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    // Transparent white: filtering at picture edges then blends towards white, not black.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    for (size_t i = 0; i < list.size(); ++i) {
        SpritePainter painter(surface, cells[i]);
        // cells and list run in parallel, so cell i has to be the one placed for picture i.
        list[i].paint(painter, surface, cells[i]);
        const float w = static_cast<float>(ATLAS_WIDTH);
        const float h = static_cast<float>(height);
        AtlasSprite sprite;
        sprite.u0 = static_cast<float>(cells[i].x) / w;
        sprite.v0 = static_cast<float>(cells[i].y) / h;
        sprite.u1 = static_cast<float>(cells[i].x + cells[i].w) / w;
        sprite.v1 = static_cast<float>(cells[i].y + cells[i].h) / h;
        sprite.pictureScale = list[i].pictureScale;
        sprite.borderU = list[i].border * static_cast<float>(cells[i].w) / w;
        // The border is a fraction of the width vertically too, so it is equally thick both ways:
        // 0.125 of the 64 wide bar is 8 pixels. Dividing by h turns that into atlas height.
        sprite.borderV = list[i].border * static_cast<float>(cells[i].w) / h;
        m_Sprites[list[i].name] = sprite;
    }

    // Flat pictures are sampled in their middle only, so their edges never fade.
    for (const char* flat : {WHITE, "back_plate"}) {
        AtlasSprite& s = m_Sprites[flat];
        // A quarter comes off each side, so an 8 pixel cell is sampled in its middle 4 pixels,
        // beyond the reach of linear filtering at the edge.
        const float du = (s.u1 - s.u0) * 0.25f;
        const float dv = (s.v1 - s.v0) * 0.25f;
        s = AtlasSprite{s.u0 + du, s.v0 + dv, s.u1 - du, s.v1 - dv};
    }
    m_White = m_Sprites[WHITE];
    // Set only now, because the flat sprites were replaced by fresh ones above and would have lost
    // it.
    for (size_t i = 0; i < list.size(); ++i) m_Sprites[list[i].name].pixels = cells[i].w;
    // "ball@16" is the base "ball" painted 16 wide; each size points to the next smaller.
    for (auto& [name, sprite] : m_Sprites) {
        const size_t at = name.find('@');
        if (at != std::string::npos) continue;
        AtlasSprite* larger = &sprite;
        // Halves the width from the base size: for "ball" 32, 16 and 8 are found and linked in
        // that order, and 4 is not. A size that is absent is skipped without breaking the chain.
        for (int size = sprite.pixels / 2; size >= 4; size /= 2) {
            const auto variant = m_Sprites.find(name + "@" + std::to_string(size));
            if (variant == m_Sprites.end()) continue;
            // Points at an entry of m_Sprites itself, so entries must not be erased while the
            // chain is in use.
            larger->smaller = &variant->second;
            larger = &variant->second;
        }
    }
    // A ball is never drawn smaller than this, however far the camera.
    m_Sprites["ball"].minPixels = 3.5f;

    if (m_Texture != nullptr) SDL_DestroyTexture(m_Texture);
    m_Texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // upload worked.
    SDL_FreeSurface(surface);
    if (m_Texture == nullptr) return false;
    SDL_SetTextureBlendMode(m_Texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_Texture, SDL_ScaleModeLinear);
    return true;
}

// An unknown name gives the plain white sprite, so callers need no check and a misspelt name shows
// up as a flat tinted rectangle.
const AtlasSprite& SpriteAtlas::find(const std::string& name) const {
    const auto it = m_Sprites.find(name);
    return it != m_Sprites.end() ? it->second : m_White;
}

}  // namespace engine
