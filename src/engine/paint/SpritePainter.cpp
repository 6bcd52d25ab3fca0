/*
 * Draws shapes by handing a signed distance function to fill, which turns it into coverage per
 * pixel and passes that to blend. Distances are in cell widths, negative inside. Calls build up in
 * order, each one over what the cell already holds, so shading must come after the shapes it is to
 * darken.
 */
#include "engine/paint/SpritePainter.h"

#include <array>
#include <cmath>

namespace engine {

namespace {
float length(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

// Source-over for colours that are not premultiplied: the channels are weighted by alpha, added,
// then divided by the resulting alpha. White at half coverage over opaque black gives 0.5, stored
// as 128. The early return avoids dividing by zero when both layers are transparent.
void SpritePainter::blend(int px, int py, Color color, float coverage) {
    uint8_t* p = m_Image.at(m_Cell.x + px, m_Cell.y + py);
    const float sa = color.a * coverage;
    const float da = static_cast<float>(p[3]) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return;
    const float src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float d = static_cast<float>(p[c]) / 255.0f;
        const float o = (src[c] * sa + d * da * (1.0f - sa)) / oa;
        p[c] = static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 1.0f) * 255.0f));
    }
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

void SpritePainter::circle(Vec2 c, float r, Color color) {
    fill([=](float x, float y) { return length(x - c.x, y - c.y) - r; }, color);
}

// The band is centred on the radius: 0.4 with a thickness of 0.1 covers 0.35 to 0.45.
void SpritePainter::ring(Vec2 c, float r, float thickness, Color color) {
    fill([=](float x, float y) { return std::fabs(length(x - c.x, y - c.y) - r) - thickness * 0.5f; }, color);
}

// Folds the point into one quarter by symmetry and measures from the rectangle shrunk by the
// radius. The first term counts outside that inner rectangle, the second inside it. For the unit
// square with radius 0.5, the centre gives -0.5 and the middle of the top edge gives 0. The radius
// should not exceed half the shorter side.
float SpritePainter::roundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    const float qx = std::fabs(x - (x0 + x1) * 0.5f) - ((x1 - x0) * 0.5f - radius);
    const float qy = std::fabs(y - (y0 + y1) * 0.5f) - ((y1 - y0) * 0.5f - radius);
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

void SpritePainter::roundRect(float x0, float y0, float x1, float y1, float radius, Color color) {
    fill([=](float x, float y) { return roundRectDistance(x, y, x0, y0, x1, y1, radius); }, color);
}

void SpritePainter::roundFrame(float x0, float y0, float x1, float y1, float radius, float thickness, Color color) {
    fill(
        [=](float x, float y) {
            // Inside the rim means inside the shape but no deeper than the thickness. With 0.1, a
            // depth of 0.05 gives -0.05 and is painted, while a depth of 0.2 gives 0.1 and is not.
            const float d = roundRectDistance(x, y, x0, y0, x1, y1, radius);
            return std::max(d, -d - thickness);
        },
        color);
}

void SpritePainter::capsule(Vec2 a, Vec2 b, float r, Color color) {
    fill(
        [=](float x, float y) {
            const float bax = b.x - a.x;
            const float bay = b.y - a.y;
            const float len2 = bax * bax + bay * bay;
            // The nearest point of the segment, as a fraction from a to b. Clamping it rounds the
            // ends, and equal end points give a plain circle.
            const float t = len2 > 0.0f ? std::clamp(((x - a.x) * bax + (y - a.y) * bay) / len2, 0.0f, 1.0f) : 0.0f;
            return length(x - a.x - bax * t, y - a.y - bay * t) - r;
        },
        color);
}

// Corners beyond the eighth are dropped.
void SpritePainter::polygon(std::initializer_list<Vec2> points, Color color) {
    std::array<Vec2, 8> p{};
    const size_t n = std::min(points.size(), p.size());
    std::copy_n(points.begin(), n, p.begin());
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area. (0,0), (1,0), (1,1) give 1, so the sign is positive, and
    // the first edge's distance becomes -y, negative on the side of the third corner.
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    fill(
        [&](float x, float y) {
            float d = -1e9f;
            for (size_t i = 0; i < n; ++i) {
                const Vec2 a = p[i];
                const Vec2 b = p[(i + 1) % n];
                const float ex = b.x - a.x;
                const float ey = b.y - a.y;
                const float len = length(ex, ey);
                // Distance outside this edge's line; the winding decides which side is in.
                const float outside = sign * ((x - a.x) * ey - (y - a.y) * ex) / len;
                // The largest distance wins, so a point is inside only when it is behind every
                // edge. This is why the shape must be convex.
                d = std::max(d, outside);
            }
            return d;
        },
        color);
}

// The darkening grows with the square of the distance: with `darkest` 0.6, half the reach still
// keeps 0.9 of the colour. Alpha is unchanged, and `reach` must be above 0.
void SpritePainter::shade(Vec2 light, float reach, float darkest) {
    const float unit = static_cast<float>(m_Cell.width);
    for (int py = 0; py < m_Cell.height; ++py) {
        for (int px = 0; px < m_Cell.width; ++px) {
            uint8_t* p = m_Image.at(m_Cell.x + px, m_Cell.y + py);
            if (p[3] == 0) continue;
            const float x = (static_cast<float>(px) + 0.5f) / unit;
            const float y = (static_cast<float>(py) + 0.5f) / unit;
            const float t = std::clamp(length(x - light.x, y - light.y) / reach, 0.0f, 1.0f);
            const float k = 1.0f - (1.0f - darkest) * t * t;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::lround(static_cast<float>(p[c]) * k));
        }
    }
}

void SpritePainter::stamp(const PixelImage& coverage, int x, int y, Color color) {
    for (int sy = 0; sy < coverage.height; ++sy) {
        for (int sx = 0; sx < coverage.width; ++sx) {
            const int px = x + sx;
            const int py = y + sy;
            // The offset may be negative. Without this test the text would spill into neighbouring
            // pictures of the atlas.
            if (px < 0 || py < 0 || px >= m_Cell.width || py >= m_Cell.height) continue;
            const uint8_t a = coverage.at(sx, sy)[3];
            if (a != 0) blend(px, py, color, static_cast<float>(a) / 255.0f);
        }
    }
}

}  // namespace engine
