/*
 * Draws and measures text with the browser's 2D canvas for C++ callers. The script functions share
 * one canvas kept on Module: rendering sizes it, draws white glyphs and reports the size, and the
 * pixel copy then reads it into an image of that size. The two steps must follow each other
 * directly, since the next render resizes the canvas and so clears it.
 */
#include "engine/web/WebTextRasteriser.h"

#include <emscripten.h>

#include <string>

namespace {

// Renders into the page's one scratch canvas and reports its size; the pixels are fetched
// by brickstorm_js_text_pixels while they are still there.
EM_JS(void, brickstorm_js_text_render, (const char* text, int size, int outline, int margin, int* size_out), {
    var value = UTF8ToString(text);
    var canvas = Module['brickstormTextCanvas'] || (Module['brickstormTextCanvas'] = document.createElement('canvas'));
    var font = 'bold ' + size + 'px "DejaVu Sans", system-ui, -apple-system, "Segoe UI", Roboto, sans-serif';
    var c = canvas.getContext('2d', { willReadFrequently: true });
    c.font = font;
    var m = c.measureText(value);
    var ascent = m.fontBoundingBoxAscent || size * 0.93;
    var descent = m.fontBoundingBoxDescent || size * 0.24;
    var pad = outline + margin;
    var w = Math.max(1, Math.ceil(m.width) + 2 * pad);
    var h = Math.max(1, Math.ceil(ascent + descent) + 2 * pad);
    canvas.width = w;
    canvas.height = h;
    c = canvas.getContext('2d', { willReadFrequently: true });
    c.font = font;
    c.textBaseline = 'alphabetic';
    c.textAlign = 'left';
    c.fillStyle = '#ffffff';
    c.strokeStyle = '#ffffff';
    if (outline > 0) {
        // A stroke is centred on the glyph's edge, so only half its width lies outside: an outline
        // of 3 needs a line width of 6.
        c.lineWidth = 2 * outline;
        c.lineJoin = 'round';
        c.strokeText(value, pad, pad + ascent);
    }
    c.fillText(value, pad, pad + ascent);
    HEAP32[size_out >> 2] = w;
    HEAP32[(size_out >> 2) + 1] = h;
});

// Writes four bytes per canvas pixel, so out must hold width * height * 4 bytes, at the size the
// last render reported.
EM_JS(void, brickstorm_js_text_pixels, (unsigned char* out), {
    var canvas = Module['brickstormTextCanvas'];
    var data = canvas.getContext('2d', { willReadFrequently: true }).getImageData(0, 0, canvas.width, canvas.height).data;
    HEAPU8.set(data, out);
});

// The font string must match the render's, or advances would not fit the drawn glyphs.
EM_JS(double, brickstorm_js_text_advance, (const char* text, int size), {
    var canvas = Module['brickstormTextCanvas'] || (Module['brickstormTextCanvas'] = document.createElement('canvas'));
    var c = canvas.getContext('2d', { willReadFrequently: true });
    c.font = 'bold ' + size + 'px "DejaVu Sans", system-ui, -apple-system, "Segoe UI", Roboto, sans-serif';
    return c.measureText(UTF8ToString(text)).width;
});

}  // namespace

namespace engine {

PixelImage WebTextRasteriser::render(std::string_view text, int pixelSize, int outline) {
    if (text.empty() || pixelSize <= 0) return {};
    // UTF8ToString reads up to a zero byte, which a string_view need not have at its end.
    const std::string copy(text);
    int size[2] = {0, 0};
    brickstorm_js_text_render(copy.c_str(), pixelSize, outline > 0 ? outline : 0, MARGIN, size);
    if (size[0] <= 0 || size[1] <= 0) return {};
    PixelImage image(size[0], size[1]);
    brickstorm_js_text_pixels(image.pixels.data());
    return image;
}

float WebTextRasteriser::advance(std::string_view text, int pixelSize) {
    const std::string copy(text);
    return static_cast<float>(brickstorm_js_text_advance(copy.c_str(), pixelSize));
}

}  // namespace engine
