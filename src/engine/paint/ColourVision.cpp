/*
 * Turns colours into what a colour-blind player sees and measures how far apart two colours look.
 * An sRGB colour is made linear, multiplied by the matrix of its kind, clamped and encoded again;
 * the image overload does this pixel by pixel through the single-colour one. The L*a*b* conversion
 * starts from the same linear values, and the distance compares two of its results. Nothing is
 * kept between calls.
 */
#include "engine/paint/ColourVision.h"

#include <algorithm>
#include <cmath>

#include "engine/NameText.h"

namespace engine {

namespace {

using Matrix = float[3][3];

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
constexpr Matrix PROTANOPIA = {{0.152286f, 1.052583f, -0.204868f},
                               {0.114503f, 0.786281f, 0.099216f},
                               {-0.003882f, -0.048116f, 1.051998f}};
constexpr Matrix DEUTERANOPIA = {{0.367322f, 0.860646f, -0.227968f},
                                 {0.280085f, 0.672501f, 0.047413f},
                                 {-0.011820f, 0.042940f, 0.968881f}};
constexpr Matrix TRITANOPIA = {{1.255528f, -0.076749f, -0.178779f},
                               {-0.078411f, 0.930809f, 0.147602f},
                               {0.004733f, 0.691367f, 0.303900f}};

// Indexed by the value of Kind, so the order must match the enum; fromName() has its own count of
// these four entries.
constexpr const char* NAMES[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};

float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float c) { return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

// Null means "no change": NORMAL ends up here, and both simulate() overloads return early on it.
const Matrix* matrixOf(ColourVision::Kind kind) {
    switch (kind) {
        case ColourVision::Kind::PROTANOPIA: return &PROTANOPIA;
        case ColourVision::Kind::DEUTERANOPIA: return &DEUTERANOPIA;
        case ColourVision::Kind::TRITANOPIA: return &TRITANOPIA;
        default: return nullptr;
    }
}

// The straight part near zero brings black out at l = 116 * (16 / 116) - 16 = 0.
float labCurve(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

}  // namespace

const char* ColourVision::name(Kind kind) { return NAMES[static_cast<int>(kind)]; }

// Leaves `kind` untouched when no name matches.
bool ColourVision::fromName(const char* text, Kind& kind) {
    for (int i = 0; i < 4; ++i) {
        if (sameName(text, NAMES[i])) {
            kind = static_cast<Kind>(i);
            return true;
        }
    }
    return false;
}

Color ColourVision::simulate(Color color, Kind kind) {
    const Matrix* m = matrixOf(kind);
    if (m == nullptr) return color;
    const float in[3] = {toLinear(color.r), toLinear(color.g), toLinear(color.b)};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        // Each matrix row sums to about 1, so white and greys stay as they are.
        const float v = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
        // Saturated colours can leave the range: pure blue under protanopia gives a red of
        // -0.204868, cut to 0 here. The image overload relies on this clamp when it converts to
        // bytes.
        out[i] = toSrgb(std::clamp(v, 0.0f, 1.0f));
    }
    return {out[0], out[1], out[2], color.a};
}

void ColourVision::simulate(PixelImage& image, Kind kind) {
    if (matrixOf(kind) == nullptr) return;
    // Stops before an incomplete last pixel; p[3], the alpha, is not written.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        uint8_t* p = &image.pixels[i];
        const Color seen = simulate(Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f}, kind);
        p[0] = static_cast<uint8_t>(std::lround(seen.r * 255.0f));
        p[1] = static_cast<uint8_t>(std::lround(seen.g * 255.0f));
        p[2] = static_cast<uint8_t>(std::lround(seen.b * 255.0f));
    }
}

ColourVision::Lab ColourVision::lab(Color srgb) {
    const float r = toLinear(srgb.r);
    const float g = toLinear(srgb.g);
    const float b = toLinear(srgb.b);
    // D65 white.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const float fx = labCurve(x);
    const float fy = labCurve(y);
    const float fz = labCurve(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float ColourVision::distance(Color a, Color b) {
    const Lab p = lab(a);
    const Lab q = lab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

}  // namespace engine
