#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Placement of a user-interface element inside its parent's rectangle: the anchors are
// fractions of the parent (0,0 bottom-left to 1,1 top-right); the offsets move the anchored
// corners by reference pixels, scaled by the canvas so layouts follow the screen width.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.0f, 0.0f};
    Vec2 anchorMax{1.0f, 1.0f};
    Vec2 offsetMin{0.0f, 0.0f};
    Vec2 offsetMax{0.0f, 0.0f};
};

// Marks the root of the user interface; its rectangle is the whole screen, or on a screen
// wider than maxAspect (width over height) a column of that shape in its middle. Offsets of
// the elements below it are in reference pixels of a rectangle referenceWidth pixels wide.
class Canvas : public Component {
public:
    float referenceWidth = 1080.0f;
    float maxAspect = 0.0f;  // 0: the whole screen, however wide
};

class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;
    // A rim of this colour just inside the button's edge, for buttons of second rank; none
    // while its alpha is 0.
    Color rim{0.0f, 0.0f, 0.0f, 0.0f};
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 48.0f;  // reference pixels
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // A rim around every glyph, about a twelfth of the font size wide, so the text reads
    // over whatever is behind it; none while its alpha is 0.
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
};

class Image : public Component {
public:
    std::string sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
