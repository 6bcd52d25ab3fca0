#include "game/GamePictures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/paint/AtlasBuilder.h"
#include "engine/paint/TextRasteriser.h"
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

// A word centred in the cell, with a dark outline and shadow; a plain badge when the backend
// has no text.
void word(SpritePainter& p, engine::TextRasteriser& text, const char* value, Color fillColor) {
    const engine::PixelRect& cell = p.cell();
    const engine::PixelImage probe = text.render(value, 100, 0);
    if (probe.empty()) {
        p.roundRect(0.02f, 0.02f, 0.98f, p.heightInWidths() - 0.02f, 0.08f, fillColor);
        return;
    }
    const float fit = std::min(0.88f * static_cast<float>(cell.width) / static_cast<float>(probe.width),
                               0.85f * static_cast<float>(cell.height) / static_cast<float>(probe.height));
    const int size = std::max(8, static_cast<int>(100.0f * fit));
    const int outline = std::max(2, cell.height / 36);
    auto layer = [&](int outlineWidth, int shift, Color color) {
        const engine::PixelImage glyphs = text.render(value, size, outlineWidth);
        if (glyphs.empty()) return;
        // An outlined rendering is larger by the outline on every side; centring keeps them aligned.
        p.stamp(glyphs, (cell.width - glyphs.width) / 2 + shift, (cell.height - glyphs.height) / 2 + shift, color);
    };
    layer(outline, outline, Color{0, 0, 0, 0.45f});  // shadow
    layer(outline, 0, INK);
    layer(0, 0, fillColor);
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
    atlas.add({"ball", 64, 64, [](SpritePainter& p) {
                   p.circle({0.5f, 0.5f}, 0.48f, WHITE);
                   p.shade({0.36f, 0.34f}, 0.8f, 0.62f);
               }});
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

void interface(AtlasBuilder& atlas, engine::TextRasteriser& text) {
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
    // The result plaques keep their 3:1 shape whatever the element's rectangle.
    atlas.add({"clear_picture", 576, 192,
               [&text](SpritePainter& p) { word(p, text, "CLEAR!", {1.0f, 0.82f, 0.2f, 1}); }});
    atlas.add({"game_over_picture", 576, 192,
               [&text](SpritePainter& p) { word(p, text, "GAME OVER", {0.95f, 0.22f, 0.2f, 1}); }});
}

}  // namespace

void GamePictures::add(engine::AtlasBuilder& atlas, engine::TextRasteriser& text) {
    playObjects(atlas);
    patternedObjects(atlas);
    items(atlas);
    interface(atlas, text);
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
