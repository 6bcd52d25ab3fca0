#pragma once

#include <algorithm>
#include <string_view>

#include "engine/Math.h"
#include "engine/OverlayCanvas.h"

namespace engine {

class SpriteAtlas;

// What every backend's renderer can draw, in the engine's screen pixels (origin bottom-left),
// over the frame it is drawing, from the one atlas both backends upload: the user interface
// goes through it (UiDrawer), and so do overlays (as an OverlayCanvas) and effects, which then
// look the same in the window and in the page.
class Painter : public OverlayCanvas {
public:
    virtual ~Painter() = default;

    virtual const SpriteAtlas& atlas() const = 0;
    // The picture stretched over the rectangle.
    virtual void drawSprite(std::string_view sprite, Rect rect, Color color) = 0;
    // Nine slices: corners of `border` pixels, stretched edges and middle.
    virtual void drawFrame(std::string_view sprite, Rect rect, float border, Color color) = 0;
    // One or more lines (split at '\n') centred in the rectangle, shrunk to fit its width.
    void drawText(std::string_view text, Rect rect, float pixelSize, Color color) override = 0;
    // The same with a rim of `outline` around every glyph (none while its alpha is 0), about a
    // twelfth of the size wide, and drawn at `scale` of its size about the rectangle's centre.
    virtual void drawStyledText(std::string_view text, Rect rect, float pixelSize, Color color, Color outline,
                                float scale) = 0;

    void fillRect(Rect rect, Color color) final;
    // The atlas's round fill in nine slices.
    void fillRoundedRect(Rect rect, float radius, Color color) final;
    // The picture at its own aspect, as large as fits and centred.
    void drawPicture(std::string_view sprite, Rect rect, Color color);
    // By the picture's kind: a frame in nine slices with corners of `border`, a flat picture
    // stretched, any other at its aspect.
    void drawFitted(std::string_view sprite, Rect rect, float border, Color color);

    // Where nothing is drawn.
    static constexpr Color BACKGROUND{0.02f, 0.02f, 0.04f, 1.0f};
    // Width of a text's rim, in the pixels of a text `pixelSize` high.
    static int outlinePixels(float pixelSize) { return std::max(2, static_cast<int>(pixelSize) / 12); }
};

}  // namespace engine
