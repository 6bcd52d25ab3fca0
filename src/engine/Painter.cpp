/*
 * Turns fills, fitted pictures and kind-dependent drawing into the backend's own drawSprite and
 * drawFrame calls, with the atlas entry of a sprite deciding the shape.
 */
#include "engine/Painter.h"

#include "engine/paint/SpriteAtlas.h"

namespace engine {

void Painter::fillRect(Rect rect, Color color) { drawSprite(SpriteAtlas::WHITE, rect, color); }

void Painter::fillRoundedRect(Rect rect, float radius, Color color) {
    drawFrame(SpriteAtlas::ROUND_FILL, rect, radius, color);
}

void Painter::drawPicture(std::string_view sprite, Rect rect, Color color) {
    const float aspect = atlas().find(sprite).aspect;
    if (aspect <= 0.0f || rect.height <= 0.0f) return;
    float w = rect.width;
    // The full width is tried first: a picture of aspect 2 in a 100 by 40 rectangle would be 50
    // high, so it becomes 80 by 40, with 10 pixels free on each side.
    float h = rect.width / aspect;
    if (h > rect.height) {
        h = rect.height;
        w = rect.height * aspect;
    }
    drawSprite(sprite, {rect.x + 0.5f * (rect.width - w), rect.y + 0.5f * (rect.height - h), w, h}, color);
}

void Painter::drawFitted(std::string_view sprite, Rect rect, float border, Color color) {
    switch (atlas().find(sprite).fit) {
        case SpriteFit::FRAME: drawFrame(sprite, rect, border, color); break;
        case SpriteFit::FLAT:
        case SpriteFit::STRETCH: drawSprite(sprite, rect, color); break;
        case SpriteFit::KEEP_ASPECT: drawPicture(sprite, rect, color); break;
    }
}

}  // namespace engine
