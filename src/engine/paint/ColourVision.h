#pragma once

#include <array>

#include "engine/Math.h"
#include "engine/paint/PixelImage.h"

namespace engine {

// What a colour looks like to a player without one kind of cone: the complete red-blind
// (protanopia), green-blind (deuteranopia) and blue-blind (tritanopia) forms, by the model of
// Machado, Oliveira and Fernandes (2009) at full severity, applied in linear light. With the
// distance of two colours as they are seen (CIE 1976 L*a*b*), it tells whether pictures stay
// apart for those players. Plain arithmetic, the same everywhere.
class ColourVision {
public:
    enum class Kind { NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };
    static constexpr std::array<Kind, 3> DEFICIENCIES = {Kind::PROTANOPIA, Kind::DEUTERANOPIA, Kind::TRITANOPIA};

    struct Lab {
        float l = 0.0f;
        float a = 0.0f;
        float b = 0.0f;
    };

    // "protanopia" and so on ("normal" for none).
    static const char* name(Kind kind);
    static bool fromName(const char* name, Kind& kind);

    // An sRGB colour (0 to 1 a channel) as the player sees it, in sRGB; alpha is kept.
    static Color simulate(Color color, Kind kind);
    // Every pixel of an image, in place.
    static void simulate(PixelImage& image, Kind kind);

    static Lab lab(Color srgb);
    // CIE 1976 distance: about 2 is just noticeable side by side, above 20 two small tiles
    // are told apart at a glance.
    static float distance(Color a, Color b);
};

}  // namespace engine
