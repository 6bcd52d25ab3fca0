#include "game/GamePictures.h"

#include <algorithm>
#include <cmath>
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

// A block's bevelled frame and white face, the colour's tint on top of both.
void blockFace(SpritePainter& p) {
    p.roundRect(0.03f, 0.03f, 0.97f, 0.97f, 0.1f, Color{0.5f, 0.5f, 0.5f, 1});
    p.roundRect(0.03f, 0.03f, 0.9f, 0.9f, 0.1f, Color{0.8f, 0.8f, 0.8f, 1});
    p.roundRect(0.13f, 0.13f, 0.87f, 0.87f, 0.05f, WHITE);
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
        AtlasBuilder::Picture block{ColorPatterns::patternedBlockSprite(pattern.code), 64, 64,
                                    [marks = pattern.marks](SpritePainter& p) {
                                        blockFace(p);
                                        if (marks == nullptr) return;
                                        p.fill([marks](float x, float y) { return std::max(marks(x, y), outsideFace(x, y)); },
                                               MARK);
                                    }};
        block.pictureScale = 4.0f / 3.0f;
        atlas.add(std::move(block));
    }
    // The go-through ball: a dark ring round the middle.
    atlas.add({ColorPatterns::patternedBallSprite(), 64, 64, [](SpritePainter& p) {
                   p.circle({0.5f, 0.5f}, 0.48f, WHITE);
                   p.ring({0.5f, 0.5f}, 0.3f, 0.1f, Color{0.3f, 0.3f, 0.3f, 1});
                   p.shade({0.36f, 0.34f}, 0.8f, 0.62f);
               }});
}

void playObjects(AtlasBuilder& atlas) {
    atlas.add({"back_plate", 8, 8, [](SpritePainter& p) { p.fill([](float, float) { return -1.0f; }, WHITE); },
               SpriteFit::FLAT});
    // A white face in a dark rim, so a ball reads over any block colour; painted at four sizes
    // so that a ball a few pixels across stays round and sharp, and drawn never narrower than
    // 3.5 pixels (whatever the physics' radius, which stays the rule's).
    for (int size : {64, 32, 16, 8}) {
        AtlasBuilder::Picture ball{size == 64 ? "ball" : "ball@" + std::to_string(size), size, size,
                                   [size](SpritePainter& p) {
                                       const float rim = std::max(0.1f, 1.25f / static_cast<float>(size));
                                       p.circle({0.5f, 0.5f}, 0.48f, INK);
                                       p.circle({0.5f, 0.5f}, 0.48f - rim, WHITE);
                                       if (size >= 16) p.shade({0.38f, 0.36f}, 0.9f, 0.82f);
                                   }};
        ball.minPixels = 3.5f;
        atlas.add(std::move(ball));
    }
    // Pure white face so the block shows exactly its colour; darker bevels give it relief.
    AtlasBuilder::Picture block{"block", 64, 64, blockFace};
    block.pictureScale = 4.0f / 3.0f;
    atlas.add(std::move(block));
    atlas.add({"racket", 256, 64, [](SpritePainter& p) {
                   p.roundRect(0.005f, 0.005f, 0.995f, 0.245f, 0.12f, Color{0.55f, 0.58f, 0.65f, 1});
                   p.roundRect(0.015f, 0.01f, 0.985f, 0.2f, 0.095f, Color{0.86f, 0.88f, 0.92f, 1});
                   p.roundRect(0.05f, 0.035f, 0.95f, 0.08f, 0.02f, WHITE);
               }});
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
