#pragma once
// Paints procedural pictures into a cell of a PixelImage. Shapes are anti-aliased from
// distance functions, so any cell size works. Plain pixel code, the same in every backend.

#include <algorithm>
#include <initializer_list>

#include "engine/Math.h"
#include "engine/paint/PixelImage.h"

namespace engine {

class SpritePainter {
public:
    // Shape coordinates are fractions of the cell's width, x to the right and y down.
    SpritePainter(PixelImage& image, PixelRect cell) : m_Image(image), m_Cell(cell) {}

    const PixelRect& cell() const { return m_Cell; }
    // Height of the cell in the shape coordinates (fractions of its width).
    float heightInWidths() const { return static_cast<float>(m_Cell.height) / static_cast<float>(m_Cell.width); }

    void circle(Vec2 centre, float radius, Color color);
    void ring(Vec2 centre, float radius, float thickness, Color color);
    void roundRect(float x0, float y0, float x1, float y1, float radius, Color color);
    // The rim of that rectangle, `thickness` wide, inside its edge.
    void roundFrame(float x0, float y0, float x1, float y1, float radius, float thickness, Color color);
    // Signed distance from a point to a rounded rectangle, negative inside.
    static float roundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius);
    void capsule(Vec2 a, Vec2 b, float radius, Color color);
    // Convex, either winding; up to 8 corners.
    void polygon(std::initializer_list<Vec2> points, Color color);
    // Darkens what is painted with distance from `light`, down to `darkest` at `reach`.
    void shade(Vec2 light, float reach, float darkest);
    // Paints `color` through the alpha of `coverage` (rendered text), placed with its top-left
    // corner at pixel (x, y) of the cell; what falls outside the cell is cut off.
    void stamp(const PixelImage& coverage, int x, int y, Color color);

    // Paints `color` where `distance(x, y)` (in cell-width units, negative inside) is below 0.
    template <typename Distance>
    void fill(Distance distance, Color color) {
        const float unit = static_cast<float>(m_Cell.width);
        for (int py = 0; py < m_Cell.height; ++py) {
            for (int px = 0; px < m_Cell.width; ++px) {
                const float x = (static_cast<float>(px) + 0.5f) / unit;
                const float y = (static_cast<float>(py) + 0.5f) / unit;
                const float coverage = std::clamp(0.5f - distance(x, y) * unit, 0.0f, 1.0f);
                if (coverage > 0.0f) blend(px, py, color, coverage);
            }
        }
    }

    // Paints `color` with a coverage that rises from 0 where `distance(x, y)` is `from` to 1
    // where it is `to`: soft glows (from > to) and edge shades (from < to).
    template <typename Distance>
    void fade(Distance distance, float from, float to, Color color) {
        const float unit = static_cast<float>(m_Cell.width);
        for (int py = 0; py < m_Cell.height; ++py) {
            for (int px = 0; px < m_Cell.width; ++px) {
                const float x = (static_cast<float>(px) + 0.5f) / unit;
                const float y = (static_cast<float>(py) + 0.5f) / unit;
                const float t = std::clamp((distance(x, y) - from) / (to - from), 0.0f, 1.0f);
                const float coverage = t * t * (3.0f - 2.0f * t);
                if (coverage > 0.0f) blend(px, py, color, coverage);
            }
        }
    }

private:
    void blend(int px, int py, Color color, float coverage);

    PixelImage& m_Image;
    PixelRect m_Cell;
};

}  // namespace engine
