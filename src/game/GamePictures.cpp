#include "game/GamePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/paint/AtlasBuilder.h"
#include "game/Object/ColorPatterns.h"

namespace {

using engine::AtlasBuilder;
using engine::Color;
using engine::SpriteFit;
using engine::SpritePainter;
using engine::Vec2;

const Color WHITE{1, 1, 1, 1};
const Color INK{0.1f, 0.1f, 0.14f, 1.0f};

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void speaker(SpritePainter& p) {
    p.roundRect(0.16f, 0.39f, 0.32f, 0.61f, 0.02f, WHITE);
    p.polygon({{0.30f, 0.39f}, {0.52f, 0.2f}, {0.52f, 0.8f}, {0.30f, 0.61f}}, WHITE);
}

// Arc of a circle, only the part clear of the speaker on its left.
void rightArc(SpritePainter& p, Vec2 c, float r, float thickness) {
    p.fill(
        [=](float x, float y) {
            const float ring = std::fabs(std::hypot(x - c.x, y - c.y) - r) - thickness * 0.5f;
            const float halfPlane = c.x + 0.1f - x;
            return std::max(ring, halfPlane);
        },
        WHITE);
}

// The title in the field's own blocks: BRICK over STORM, five by seven blocks a letter, the
// rows in the colours of a stage's bands.
constexpr const char* LOGO_LINES[2] = {"BRICK", "STORM"};
constexpr int LOGO_BLOCK = 16;                            // pixels per block
constexpr int LOGO_WIDTH = (5 * 5 + 4 + 2) * LOGO_BLOCK;  // letters, gaps, a margin each side
constexpr int LOGO_HEIGHT = (7 + 1 + 7 + 2) * LOGO_BLOCK;  // two lines and the gap between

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
        default: return "...................................";
    }
}

void paintLogo(SpritePainter& p) {
    static const Color ROWS[7] = {{1.0f, 0.16f, 0.16f, 1}, {1.0f, 0.58f, 0.1f, 1}, {1.0f, 0.9f, 0.15f, 1},
                                  {0.3f, 0.95f, 0.3f, 1},  {0.2f, 0.9f, 0.95f, 1}, {0.45f, 0.55f, 1.0f, 1},
                                  {0.85f, 0.35f, 1.0f, 1}};
    const float b = static_cast<float>(LOGO_BLOCK) / static_cast<float>(p.cell().width);
    // Two passes: a dark rim around every letter first, then the blocks, which touch as in the
    // field, each with the field block's darker edge and lighter face.
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < 2; ++line) {
            for (int letter = 0; letter < 5; ++letter) {
                const char* shape = logoLetter(LOGO_LINES[line][letter]);
                for (int row = 0; row < 7; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        if (shape[row * 5 + column] != '#') continue;
                        const float x = static_cast<float>(1 + letter * 6 + column) * b;
                        const float y = static_cast<float>(1 + line * 8 + row) * b;
                        if (pass == 0) {
                            p.roundRect(x - 0.22f * b, y - 0.22f * b, x + 1.22f * b, y + 1.3f * b, 0.3f * b, INK);
                            continue;
                        }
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

// A block in relief, like a key seen from above and a little in front: a dark rim, the white
// top (the tint's own colour) and below it the block's front in shade. The tint multiplies
// every pixel, so the relief reads the same on each colour of the table.
void blockFace(SpritePainter& p) {
    p.roundRect(0.02f, 0.02f, 0.98f, 0.98f, 0.16f, Color{0.3f, 0.3f, 0.32f, 1});   // rim
    p.roundRect(0.06f, 0.06f, 0.94f, 0.94f, 0.12f, Color{0.6f, 0.6f, 0.62f, 1});   // front
    p.roundRect(0.06f, 0.06f, 0.94f, 0.8f, 0.12f, WHITE);                          // top
}

// The block that never breaks, in brushed metal: a cold bevel, fine grooves across the face,
// a diagonal shine and a rivet in each corner.
void steelFace(SpritePainter& p) {
    p.roundRect(0.02f, 0.02f, 0.98f, 0.98f, 0.1f, Color{0.22f, 0.23f, 0.26f, 1});
    p.roundRect(0.06f, 0.06f, 0.94f, 0.94f, 0.07f, Color{0.55f, 0.57f, 0.62f, 1});
    p.roundRect(0.06f, 0.06f, 0.89f, 0.89f, 0.07f, WHITE);
    p.roundRect(0.12f, 0.12f, 0.88f, 0.88f, 0.04f, Color{0.8f, 0.82f, 0.86f, 1});
    p.fill([](float x, float y) {
        const float groove = std::fabs(y - 0.06f * std::round(y / 0.06f)) - 0.008f;
        return std::max(groove, std::max(std::fabs(x - 0.5f), std::fabs(y - 0.5f)) - 0.36f);
    }, Color{0.68f, 0.7f, 0.75f, 1});
    p.fill([](float x, float y) {
        const float band = std::fabs((x + y - 0.8f) * 0.70710678f) - 0.07f;
        return std::max(band, std::max(std::fabs(x - 0.5f), std::fabs(y - 0.5f)) - 0.37f);
    }, Color{1, 1, 1, 0.75f});
    for (const Vec2 c : {Vec2{0.24f, 0.24f}, Vec2{0.76f, 0.24f}, Vec2{0.24f, 0.76f}, Vec2{0.76f, 0.76f}}) {
        p.circle(c, 0.06f, Color{0.3f, 0.31f, 0.35f, 1});
        p.circle({c.x - 0.012f, c.y - 0.012f}, 0.035f, WHITE);
    }
}

// The field behind the blocks: a tint-coloured ground that darkens gently from the top wall
// down, with its sides and its top edge in shadow. `lostAt` is where balls are lost, as a
// share of the back plate's height from its top (0 in the menus): the ground below it is
// dimmer, as it is out of play. The back plate is 100 world units tall from the top wall, so
// the screen shows roughly its upper half.
void field(SpritePainter& p, float lostAt) {
    const float height = p.heightInWidths();
    p.fill([](float, float) { return -1.0f; }, WHITE);
    // Distances in the cell's widths; the cell is 1 wide and `height` tall.
    p.fade([height](float, float y) { return y / height; }, 0.0f, 0.6f, Color{0.7f, 0.7f, 0.74f, 1});
    p.fade([](float x, float) { return std::fabs(x - 0.5f); }, 0.3f, 0.5f, Color{0.35f, 0.35f, 0.4f, 0.7f});
    p.fade([height](float, float y) { return -y / height; }, -0.03f, 0.0f, Color{0.35f, 0.35f, 0.4f, 0.6f});
    if (lostAt > 0.0f) {
        p.fade([height, lostAt](float, float y) { return y / height - lostAt; }, 0.0f, 0.05f,
               Color{0.2f, 0.2f, 0.24f, 0.6f});
    }
}

// A ball: a white core of the ball's true size (the inner part of the picture, which is
// drawn 1.6 times the ball's size) in a thin dark rim, so that it reads over any block colour,
// and around it a soft glow in the ball's tint that makes a ball a few pixels across easy to
// follow. Painted at four sizes so that a small ball stays round and sharp.
constexpr float BALL_PICTURE_SCALE = 1.6f;
constexpr float BALL_CORE = 0.5f / BALL_PICTURE_SCALE;  // the core's radius, in the cell's widths

// Painted after the core, outside what it painted (`inner` across) only.
void ballGlow(SpritePainter& p, float inner = BALL_CORE) {
    p.fade(
        [inner](float x, float y) {
            const float d = std::hypot(x - 0.5f, y - 0.5f);
            return d < inner ? 1.0f : d;
        },
        0.5f, 0.44f, Color{1, 1, 1, 0.45f});
    p.fade(
        [inner](float x, float y) {
            const float d = std::hypot(x - 0.5f, y - 0.5f);
            return d < inner ? 1.0f : d;
        },
        0.46f, BALL_CORE, Color{1, 1, 1, 0.4f});
}

// The smallest painting is for a ball at its smallest, a few pixels across: there a rim
// inside the core would leave no face, so the rim goes round the core instead.
void ballCore(SpritePainter& p, int size) {
    const float pixel = 1.0f / static_cast<float>(size);
    if (size <= 8) {
        p.circle({0.5f, 0.5f}, BALL_CORE + 1.6f * pixel, INK);
        p.circle({0.5f, 0.5f}, BALL_CORE + 0.2f * pixel, WHITE);
        return;
    }
    const float rim = std::max(0.05f, pixel);
    p.circle({0.5f, 0.5f}, BALL_CORE, INK);
    p.circle({0.5f, 0.5f}, BALL_CORE - rim, WHITE);
    if (size >= 32) p.shade({0.44f, 0.43f}, 0.45f, 0.8f);
}

// A block's picture, 4/3 of the block's scale so that it fills its cell, painted at 64, 32 and
// 16 pixels: a block 9 pixels wide (the more-bricks field, or a narrow phone) is drawn from the
// 16-pixel painting, so that its rim and its shaded front stay even from block to block
// instead of coming and going with the texels a renderer happens to pick.
void addBlock(AtlasBuilder& atlas, const std::string& name, const std::function<void(SpritePainter&)>& paint) {
    for (int size : {64, 32, 16}) {
        AtlasBuilder::Picture block{size == 64 ? name : name + "@" + std::to_string(size), size, size, paint};
        block.pictureScale = 4.0f / 3.0f;
        atlas.add(std::move(block));
    }
}

// The marks of a block pattern: grey, so the tint darkens them in the block's own hue and a
// pattern reads on every colour but black (which no stage uses and no other colour is near).
const Color MARK{0.42f, 0.42f, 0.42f, 1};

// Distance outside the block's face, so the marks stay on it.
float outsideFace(float x, float y) { return std::max(std::fabs(x - 0.5f), std::fabs(y - 0.5f)) - 0.37f; }
// Lines across `u` every `period`, `width` thick.
float lines(float u, float period, float width) { return std::fabs(u - period * std::round(u / period)) - 0.5f * width; }
float diagonal(float u) { return u * 0.70710678f; }

// One pattern a colour code; each differs from every other in a good share of the face, so a
// player who can't tell the colours apart still tells the blocks apart. Distances in the
// cell's widths, negative on a mark.
struct BlockPattern {
    int code;
    float (*marks)(float x, float y);  // null: the plain face
};
const BlockPattern BLOCK_PATTERNS[] = {
    {0, nullptr},
    {1, [](float, float y) { return lines(y - 0.5f, 0.185f, 0.06f); }},  // rows
    {2, [](float x, float) { return lines(x - 0.5f, 0.185f, 0.06f); }},  // columns
    {3, [](float x, float y) {  // four dots
         const float dx = std::fabs(x - 0.5f) - 0.165f;
         const float dy = std::fabs(y - 0.5f) - 0.165f;
         return std::hypot(dx, dy) - 0.085f;
     }},
    {4, [](float x, float y) { return lines(diagonal(x + y - 1.0f), 0.175f, 0.055f); }},  // rising
    {5, [](float x, float y) { return lines(diagonal(x - y), 0.175f, 0.055f); }},         // falling
    {7, [](float x, float y) {  // checks, three by three
         const float size = 0.74f / 3.0f;
         const float u = (x - 0.13f) / size;
         const float v = (y - 0.13f) / size;
         const float cx = std::floor(u) + 0.5f;
         const float cy = std::floor(v) + 0.5f;
         const float inside = std::max(std::fabs(u - cx), std::fabs(v - cy)) * size - 0.5f * size;
         return (static_cast<int>(std::floor(u) + std::floor(v)) % 2 == 0) ? inside : -inside;
     }},
    {8, [](float x, float y) { return std::min(std::fabs(x - 0.5f), std::fabs(y - 0.5f)) - 0.05f; }},  // plus
    {9, [](float x, float y) { return std::fabs(std::hypot(x - 0.5f, y - 0.5f) - 0.2f) - 0.045f; }},  // ring
    {11, [](float x, float y) {  // a grid: the wall that does not break
         return std::min(lines(x - 0.375f, 0.25f, 0.055f), lines(y - 0.375f, 0.25f, 0.055f));
     }},
    {12, [](float x, float y) { return std::min(std::fabs(diagonal(x - y)), std::fabs(diagonal(x + y - 1.0f))) - 0.045f; }},
    {21, [](float x, float y) { return diagonal(std::fabs(x - 0.5f) + std::fabs(y - 0.5f) - 0.2f); }},  // diamond
};
static_assert(sizeof(BLOCK_PATTERNS) / sizeof(BLOCK_PATTERNS[0]) == ColorPatterns::CODE_COUNT);

void patternedObjects(AtlasBuilder& atlas) {
    for (const BlockPattern& pattern : BLOCK_PATTERNS) {
        addBlock(atlas, ColorPatterns::patternedBlockSprite(pattern.code), [marks = pattern.marks](SpritePainter& p) {
            blockFace(p);
            if (marks == nullptr) return;
            p.fill([marks](float x, float y) { return std::max(marks(x, y), outsideFace(x, y)); }, MARK);
        });
    }
    // The go-through ball: a dark ring round the middle.
    AtlasBuilder::Picture ringed{ColorPatterns::patternedBallSprite(), 64, 64, [](SpritePainter& p) {
                                     p.circle({0.5f, 0.5f}, BALL_CORE, WHITE);
                                     p.ring({0.5f, 0.5f}, 0.6f * BALL_CORE, 0.2f * BALL_CORE, Color{0.3f, 0.3f, 0.3f, 1});
                                     ballGlow(p);
                                 }};
    ringed.pictureScale = BALL_PICTURE_SCALE;
    ringed.minPixels = 3.5f * BALL_PICTURE_SCALE;
    atlas.add(std::move(ringed));
}

void playObjects(AtlasBuilder& atlas) {
    atlas.add({"back_plate", 8, 8, [](SpritePainter& p) { p.fill([](float, float) { return -1.0f; }, WHITE); },
               SpriteFit::FLAT});
    // The play field's grounds: the menus', and those of the two heights of field, whose balls
    // are lost 30 and 66 units below the top wall.
    atlas.add({"field", 32, 256, [](SpritePainter& p) { field(p, 0.0f); }});
    atlas.add({"field_play", 32, 256, [](SpritePainter& p) { field(p, 0.30f); }});
    atlas.add({"field_play_more", 32, 256, [](SpritePainter& p) { field(p, 0.66f); }});
    for (int size : {64, 32, 16, 8}) {
        AtlasBuilder::Picture ball{size == 64 ? "ball" : "ball@" + std::to_string(size), size, size,
                                   [size](SpritePainter& p) {
                                       ballCore(p, size);
                                       ballGlow(p, size <= 8 ? BALL_CORE + 1.6f / static_cast<float>(size)
                                                             : BALL_CORE);
                                   }};
        ball.pictureScale = BALL_PICTURE_SCALE;
        // The core never narrower than 3.5 pixels, whatever the camera and the rule's radius.
        ball.minPixels = 3.5f * BALL_PICTURE_SCALE;
        atlas.add(std::move(ball));
    }
    // A white top so the block shows exactly its colour, a shaded front to give it relief; the
    // block that never breaks in metal.
    addBlock(atlas, "block", blockFace);
    addBlock(atlas, "block_steel", steelFace);
    // The racket's body fills the inner two thirds of its picture, which is drawn half as
    // large again as the racket; around the body, a soft cyan glow.
    AtlasBuilder::Picture racket{"racket", 384, 96, [](SpritePainter& p) {
                                     const float x0 = 1.0f / 6.0f, x1 = 5.0f / 6.0f;
                                     const float y0 = 0.25f / 6.0f, y1 = 0.25f * 5.0f / 6.0f;
                                     const float r = 0.5f * (y1 - y0);
                                     p.fade([=](float x, float y) {
                                         return SpritePainter::roundRectDistance(x, y, x0, y0, x1, y1, r);
                                     }, 0.04f, 0.0f, Color{0.45f, 0.85f, 1.0f, 0.5f});
                                     p.roundRect(x0, y0, x1, y1, r, Color{0.42f, 0.46f, 0.56f, 1});
                                     p.roundRect(x0 + 0.004f, y0 + 0.003f, x1 - 0.004f, y1 - 0.022f, r * 0.85f,
                                                 Color{0.82f, 0.85f, 0.9f, 1});
                                     p.roundRect(x0 + 0.006f, y0 + 0.005f, x1 - 0.006f, y0 + 0.07f, r * 0.6f,
                                                 Color{0.96f, 0.97f, 1.0f, 1});
                                     p.capsule({x0 + 0.04f, y0 + 0.03f}, {x1 - 0.04f, y0 + 0.03f}, 0.008f, WHITE);
                                 }};
    racket.pictureScale = 1.5f;
    atlas.add(std::move(racket));
    atlas.add({"missile", 48, 128, [](SpritePainter& p) {
                   const Color body{0.85f, 0.87f, 0.9f, 1};
                   const Color red{0.9f, 0.2f, 0.15f, 1};
                   p.polygon({{0.5f, 1.85f}, {0.02f, 2.4f}, {0.98f, 2.4f}}, red);  // fins
                   p.roundRect(0.22f, 0.5f, 0.78f, 2.3f, 0.2f, body);
                   p.polygon({{0.5f, 0.04f}, {0.22f, 0.62f}, {0.78f, 0.62f}}, red);                     // nose
                   p.polygon({{0.3f, 2.3f}, {0.7f, 2.3f}, {0.5f, 2.64f}}, Color{1.0f, 0.7f, 0.1f, 1});  // flame
               }});
}

// Item badges differ by their outline as much as by their colour, so the eight items are
// told apart by shape alone (a falling item is small and quick): the badge's rim in a
// darker shade, its face inset within it. Distances in the cell's widths, negative inside.
using Outline = float (*)(float x, float y);

float convex(float x, float y, std::initializer_list<Vec2> corners) {
    // Clockwise on the screen (y down): outside lies to the left of each edge.
    float d = -1e9f;
    const Vec2* p = corners.begin();
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % n];
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        d = std::max(d, ((x - a.x) * ey - (y - a.y) * ex) / std::hypot(ex, ey));
    }
    return d;
}

float capsuleDistance(float x, float y, Vec2 a, Vec2 b, float r) {
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float t = std::clamp(((x - a.x) * bx + (y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(x - a.x - bx * t, y - a.y - by * t) - r;
}

void badge(SpritePainter& p, Color color, Outline outline) {
    p.fill(outline, scaled(color, 0.62f));
    p.fill([outline](float x, float y) { return outline(x, y + 0.012f) + 0.05f; }, color);
}

const Outline DISC = [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f) - 0.46f; };
const Outline ROUNDED_SQUARE = [](float x, float y) {
    const float qx = std::fabs(x - 0.5f) - 0.22f;
    const float qy = std::fabs(y - 0.5f) - 0.22f;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 0.24f;
};
const Outline WIDE_PILL = [](float x, float y) { return capsuleDistance(x, y, {0.27f, 0.5f}, {0.73f, 0.5f}, 0.23f); };
const Outline ROCKET_HOUSE = [](float x, float y) {
    return convex(x, y, {{0.5f, 0.03f}, {0.95f, 0.42f}, {0.88f, 0.96f}, {0.12f, 0.96f}, {0.05f, 0.42f}});
};
const Outline HEART = [](float x, float y) {
    const float lobes = std::min(std::hypot(x - 0.31f, y - 0.36f), std::hypot(x - 0.69f, y - 0.36f)) - 0.25f;
    const float point = convex(x, y, {{0.08f, 0.45f}, {0.92f, 0.45f}, {0.5f, 0.95f}});
    return std::min(lobes, point);
};
const Outline TREFOIL = [](float x, float y) {
    const float lobes = std::min({std::hypot(x - 0.5f, y - 0.29f), std::hypot(x - 0.28f, y - 0.67f),
                                  std::hypot(x - 0.72f, y - 0.67f)}) - 0.26f;
    return std::min(lobes, std::hypot(x - 0.5f, y - 0.55f) - 0.22f);
};
const Outline DIAMOND = [](float x, float y) { return diagonal(std::fabs(x - 0.5f) + std::fabs(y - 0.5f) - 0.49f); };
const Outline SHIELD = [](float x, float y) {
    return convex(x, y, {{0.06f, 0.05f}, {0.94f, 0.05f}, {0.94f, 0.55f}, {0.5f, 0.97f}, {0.06f, 0.55f}});
};

void items(AtlasBuilder& atlas) {
    auto item = [&](const char* name, auto paint) { atlas.add({name, 96, 96, paint}); };
    item("item_speed", [](SpritePainter& p) {
        badge(p, {0.92f, 0.36f, 0.16f, 1}, DISC);
        for (float dy : {-0.1f, 0.1f}) {
            p.capsule({0.3f, 0.56f + dy}, {0.5f, 0.36f + dy}, 0.055f, WHITE);
            p.capsule({0.5f, 0.36f + dy}, {0.7f, 0.56f + dy}, 0.055f, WHITE);
        }
    });
    item("item_multiball", [](SpritePainter& p) {
        badge(p, {0.2f, 0.45f, 0.95f, 1}, ROUNDED_SQUARE);
        for (Vec2 c : {Vec2{0.5f, 0.31f}, Vec2{0.31f, 0.62f}, Vec2{0.69f, 0.62f}}) p.circle(c, 0.12f, WHITE);
    });
    item("item_wide", [](SpritePainter& p) {
        badge(p, {0.15f, 0.68f, 0.3f, 1}, WIDE_PILL);
        p.capsule({0.3f, 0.48f}, {0.7f, 0.48f}, 0.06f, WHITE);
        p.polygon({{0.14f, 0.48f}, {0.3f, 0.35f}, {0.3f, 0.61f}}, WHITE);
        p.polygon({{0.86f, 0.48f}, {0.7f, 0.35f}, {0.7f, 0.61f}}, WHITE);
    });
    item("item_missile", [](SpritePainter& p) {
        badge(p, {0.72f, 0.14f, 0.22f, 1}, ROCKET_HOUSE);
        p.polygon({{0.5f, 0.6f}, {0.3f, 0.8f}, {0.7f, 0.8f}}, WHITE);
        p.roundRect(0.41f, 0.36f, 0.59f, 0.76f, 0.06f, WHITE);
        p.polygon({{0.5f, 0.18f}, {0.41f, 0.4f}, {0.59f, 0.4f}}, WHITE);
    });
    item("item_life", [](SpritePainter& p) {
        badge(p, {0.95f, 0.35f, 0.58f, 1}, HEART);
        p.circle({0.4f, 0.42f}, 0.11f, WHITE);
        p.circle({0.6f, 0.42f}, 0.11f, WHITE);
        p.polygon({{0.3f, 0.47f}, {0.7f, 0.47f}, {0.5f, 0.72f}}, WHITE);
    });
    item("item_split", [](SpritePainter& p) {
        badge(p, {0.58f, 0.3f, 0.86f, 1}, TREFOIL);
        p.capsule({0.5f, 0.62f}, {0.5f, 0.5f}, 0.04f, WHITE);
        p.capsule({0.5f, 0.5f}, {0.32f, 0.66f}, 0.04f, WHITE);
        p.capsule({0.5f, 0.5f}, {0.68f, 0.66f}, 0.04f, WHITE);
        p.circle({0.5f, 0.3f}, 0.1f, WHITE);
        p.circle({0.3f, 0.68f}, 0.1f, WHITE);
        p.circle({0.7f, 0.68f}, 0.1f, WHITE);
    });
    item("item_gothrough", [](SpritePainter& p) {
        badge(p, {0.93f, 0.72f, 0.08f, 1}, DIAMOND);
        p.roundRect(0.44f, 0.26f, 0.56f, 0.72f, 0.02f, Color{1, 1, 1, 0.45f});  // the wall it passes
        for (float y : {0.4f, 0.5f, 0.6f}) p.capsule({0.24f, y}, {0.42f, y}, 0.03f, WHITE);
        p.circle({0.63f, 0.5f}, 0.12f, WHITE);
    });
    item("item_magnet", [](SpritePainter& p) {
        badge(p, {0.3f, 0.36f, 0.5f, 1}, SHIELD);
        const Vec2 c{0.5f, 0.5f};
        p.fill(
            [=](float x, float y) {
                const float ring = std::fabs(std::hypot(x - c.x, y - c.y) - 0.17f) - 0.065f;
                return std::max(ring, c.y - y);
            },
            WHITE);
        p.roundRect(0.265f, 0.3f, 0.395f, 0.5f, 0.0f, WHITE);
        p.roundRect(0.605f, 0.3f, 0.735f, 0.5f, 0.0f, WHITE);
        p.roundRect(0.265f, 0.2f, 0.395f, 0.31f, 0.0f, Color{0.95f, 0.25f, 0.2f, 1});
        p.roundRect(0.605f, 0.2f, 0.735f, 0.31f, 0.0f, Color{0.95f, 0.25f, 0.2f, 1});
    });
}

void interface(AtlasBuilder& atlas) {
    auto mark = [&](const char* name, auto paint) { atlas.add({name, 96, 96, paint}); };
    mark("arrow", [](SpritePainter& p) { p.polygon({{0.82f, 0.5f}, {0.25f, 0.12f}, {0.25f, 0.88f}}, WHITE); });
    mark("cursor", [](SpritePainter& p) {
        p.polygon({{0.18f, 0.08f}, {0.18f, 0.82f}, {0.68f, 0.56f}}, INK);
        p.polygon({{0.23f, 0.18f}, {0.23f, 0.71f}, {0.56f, 0.54f}}, WHITE);
    });
    mark("lock", [](SpritePainter& p) {
        p.ring({0.5f, 0.4f}, 0.17f, 0.08f, WHITE);
        p.roundRect(0.22f, 0.42f, 0.78f, 0.9f, 0.08f, WHITE);
        p.circle({0.5f, 0.6f}, 0.07f, INK);
        p.roundRect(0.47f, 0.6f, 0.53f, 0.76f, 0.02f, INK);
    });
    mark("sound_on", [](SpritePainter& p) {
        speaker(p);
        rightArc(p, {0.5f, 0.5f}, 0.18f, 0.06f);
        rightArc(p, {0.5f, 0.5f}, 0.31f, 0.06f);
    });
    mark("sound_off", [](SpritePainter& p) {
        speaker(p);
        p.capsule({0.62f, 0.38f}, {0.84f, 0.62f}, 0.04f, WHITE);
        p.capsule({0.62f, 0.62f}, {0.84f, 0.38f}, 0.04f, WHITE);
    });
    // The play band's buttons, too narrow for their words at a readable size, show these.
    mark("pause", [](SpritePainter& p) {
        p.roundRect(0.26f, 0.2f, 0.42f, 0.8f, 0.04f, WHITE);
        p.roundRect(0.58f, 0.2f, 0.74f, 0.8f, 0.04f, WHITE);
    });
    mark("replay", [](SpritePainter& p) {
        // Most of a circle, open at the top right, its end an arrow head turning back to the
        // left: the last seconds again.
        const Vec2 c{0.5f, 0.52f};
        p.fill(
            [=](float x, float y) {
                const float ring = std::fabs(std::hypot(x - c.x, y - c.y) - 0.27f) - 0.055f;
                const float gap = std::min(x - c.x, c.y - y);
                return std::max(ring, gap);
            },
            WHITE);
        p.polygon({{0.5f, 0.1f}, {0.72f, 0.25f}, {0.5f, 0.4f}}, WHITE);
    });
    mark("gift", [](SpritePainter& p) {
        p.roundRect(0.2f, 0.46f, 0.8f, 0.86f, 0.04f, WHITE);
        p.roundRect(0.15f, 0.32f, 0.85f, 0.46f, 0.03f, WHITE);
        p.roundRect(0.45f, 0.32f, 0.55f, 0.86f, 0.0f, INK);
        p.roundRect(0.2f, 0.46f, 0.8f, 0.5f, 0.0f, INK);
        p.polygon({{0.5f, 0.31f}, {0.28f, 0.14f}, {0.26f, 0.31f}}, WHITE);
        p.polygon({{0.5f, 0.31f}, {0.72f, 0.14f}, {0.74f, 0.31f}}, WHITE);
    });
    // White face so a tinted button shows its colour; a darker lip below lifts it.
    atlas.add({"button", 96, 96,
               [](SpritePainter& p) {
                   p.roundRect(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, Color{0.6f, 0.6f, 0.6f, 1});
                   p.roundRect(0.0f, 0.0f, 1.0f, 0.9f, 0.3f, WHITE);
               },
               SpriteFit::FRAME, 0.3f});
    atlas.add({"panel", 96, 96,
               [](SpritePainter& p) {
                   p.roundRect(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, WHITE);
                   p.roundRect(0.05f, 0.05f, 0.95f, 0.95f, 0.25f, Color{0.72f, 0.72f, 0.72f, 1});
               },
               SpriteFit::FRAME, 0.3f});
    // A plain face for texts to sit on (the result words among them); tinted, its colour is
    // exactly the tint, which is what the layout's contrast check counts on.
    atlas.add({"plate", 96, 96, [](SpritePainter& p) { p.roundRect(0.0f, 0.0f, 1.0f, 1.0f, 0.3f, WHITE); },
               SpriteFit::FRAME, 0.3f});
    // The ring around the chosen one of a group of buttons.
    atlas.add({"highlight", 96, 96,
               [](SpritePainter& p) { p.roundFrame(0.0f, 0.0f, 1.0f, 1.0f, 0.34f, 0.13f, WHITE); },
               SpriteFit::FRAME, 0.34f});
    atlas.add({"bar", 64, 16, [](SpritePainter& p) { p.roundRect(0.0f, 0.0f, 1.0f, 0.25f, 0.125f, WHITE); },
               SpriteFit::FRAME, 0.125f});
    atlas.add({"logo", LOGO_WIDTH, LOGO_HEIGHT, paintLogo});
}

// The effects' pictures: white, so the tint is the colour.
void effects(AtlasBuilder& atlas) {
    auto round = [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f); };
    atlas.add({"fragment", 16, 16, [](SpritePainter& p) {
                   p.roundRect(0.04f, 0.04f, 0.96f, 0.96f, 0.2f, Color{0.7f, 0.7f, 0.7f, 1});
                   p.roundRect(0.04f, 0.04f, 0.86f, 0.86f, 0.2f, WHITE);
               }});
    atlas.add({"spark", 32, 32, [round](SpritePainter& p) {
                   p.fade(round, 0.5f, 0.1f, Color{1, 1, 1, 0.5f});
                   p.capsule({0.5f, 0.06f}, {0.5f, 0.94f}, 0.05f, WHITE);
                   p.capsule({0.06f, 0.5f}, {0.94f, 0.5f}, 0.05f, WHITE);
                   p.circle({0.5f, 0.5f}, 0.13f, WHITE);
               }});
    atlas.add({"glow", 32, 32, [round](SpritePainter& p) { p.fade(round, 0.5f, 0.05f, WHITE); }});
    atlas.add({"ring", 64, 64, [](SpritePainter& p) { p.ring({0.5f, 0.5f}, 0.42f, 0.08f, WHITE); }});
    atlas.add({"flash", 32, 32, [](SpritePainter& p) {
                   p.fade([](float x,
                             float y) { return SpritePainter::roundRectDistance(x, y, 0.1f, 0.1f, 0.9f, 0.9f, 0.15f); },
                          0.1f, -0.1f, WHITE);
               }});
    // Where balls are lost: a faint line across the field, soft above and below.
    atlas.add({"lost_line", 64, 16, [](SpritePainter& p) {
                   p.fade([](float, float y) { return std::fabs(y - 0.125f); }, 0.11f, 0.0f, WHITE);
               }, SpriteFit::STRETCH});
    // The aim line before a launch: its dots, the lit frame round the breakable block it meets
    // (drawn at the block's size, over it) and the cross on an unbreakable one.
    atlas.add({"aim_dot", 16, 16, [round](SpritePainter& p) {
                   p.fade(round, 0.5f, 0.2f, Color{1, 1, 1, 0.5f});
                   p.circle({0.5f, 0.5f}, 0.22f, WHITE);
               }});
    atlas.add({"aim_lit", 64, 64, [](SpritePainter& p) {
                   auto frame = [](float x, float y) {
                       return SpritePainter::roundRectDistance(x, y, 0.14f, 0.14f, 0.86f, 0.86f, 0.1f);
                   };
                   p.fade([frame](float x, float y) { return std::fabs(frame(x, y)); }, 0.14f, 0.0f,
                          Color{1, 1, 1, 0.7f});
                   p.roundFrame(0.12f, 0.12f, 0.88f, 0.88f, 0.12f, 0.06f, WHITE);
               }});
    atlas.add({"aim_cross", 64, 64, [](SpritePainter& p) {
                   for (int pass = 0; pass < 2; ++pass) {
                       const float r = pass == 0 ? 0.11f : 0.065f;
                       const Color c = pass == 0 ? INK : Color{0.78f, 0.8f, 0.84f, 1};
                       p.capsule({0.24f, 0.24f}, {0.76f, 0.76f}, r, c);
                       p.capsule({0.24f, 0.76f}, {0.76f, 0.24f}, r, c);
                   }
               }});
    // Clear in the middle, full at the edges: stretched over the screen and tinted.
    atlas.add({"vignette", 64, 64,
               [](SpritePainter& p) {
                   p.fade([](float x, float y) { return std::max(std::fabs(x - 0.5f), std::fabs(y - 0.5f)); }, 0.3f,
                          0.5f, WHITE);
               },
               SpriteFit::STRETCH});
}

}  // namespace

void GamePictures::add(engine::AtlasBuilder& atlas, engine::TextRasteriser& text) {
    (void)text;  // the words are texts over plates now
    playObjects(atlas);
    patternedObjects(atlas);
    items(atlas);
    interface(atlas);
    effects(atlas);
}

void GamePictures::paintIcon(engine::PixelImage& image) {
    SpritePainter p(image, {0, 0, image.width, image.height});
    p.roundRect(0.02f, 0.02f, 0.98f, 0.98f, 0.2f, Color{0.08f, 0.1f, 0.2f, 1});
    // Four rows of the first stage's colours, each block with a gap that stays at small sizes.
    const Color rows[] = {{0.95f, 0.2f, 0.2f, 1}, {1.0f, 0.6f, 0.1f, 1}, {1.0f, 0.9f, 0.15f, 1}, {0.2f, 0.85f, 0.9f, 1}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const float x = 0.16f + 0.18f * static_cast<float>(column);
            const float y = 0.16f + 0.11f * static_cast<float>(row);
            p.roundRect(x, y, x + 0.15f, y + 0.08f, 0.015f, rows[row]);
        }
    }
    p.circle({0.6f, 0.68f}, 0.055f, Color{1, 1, 1, 1});
    p.capsule({0.3f, 0.84f}, {0.62f, 0.84f}, 0.035f, Color{0.86f, 0.88f, 0.92f, 1});
}
