/*
 * Words the line shown over a replay to suit the device in use, and paints it near the foot of the
 * screen. The device functions take the last known device and give it back when nothing was
 * pressed, so remembering it is left to the caller. The line functions turn that device into the
 * right words, and draw puts whatever text it is given on the area from band.
 */
#include "sim/ReplayBanner.h"

#include <algorithm>
#include <cstdio>

#include "engine/Input.h"
#include "engine/OverlayCanvas.h"
#include "engine/Screen.h"
#include "game/GameScene.h"

namespace {

using engine::Key;

constexpr uint32_t CONTROLLER_BUTTONS =
    engine::keyMask({Key::PAD_LEFT, Key::PAD_RIGHT, Key::PAD_UP, Key::PAD_DOWN, Key::PAD_A, Key::PAD_B, Key::PAD_START});
// Each key owns one bit, so with 5 keys the shift less one would give 31, five bits set; taking
// the controller's bits out leaves the keyboard. KEY_COUNT must stay below 32 for the 32-bit shift
// to be defined.
constexpr uint32_t KEYBOARD_KEYS = ((uint32_t{1} << engine::KEY_COUNT) - 1) & ~CONTROLLER_BUTTONS;

std::string progress(long played, long length) { return std::to_string(played) + "/" + std::to_string(length); }

}  // namespace

// A controller button wins over a keyboard key pressed in the same frame.
ReplayBanner::Device ReplayBanner::deviceOfKeys(uint32_t keysPressed, Device before) {
    if ((keysPressed & CONTROLLER_BUTTONS) != 0) return Device::CONTROLLER;
    if ((keysPressed & KEYBOARD_KEYS) != 0) return Device::KEYS;
    return before;
}

// The pointer is looked at first, so a finger or mouse outweighs keys pressed in the same frame.
ReplayBanner::Device ReplayBanner::deviceAfter(Device before, const engine::Input& input, bool editor) {
    if (input.pointerDown) return editor ? Device::MOUSE : Device::TOUCH;
    return deviceOfKeys(input.keysPressed, before);
}

std::string ReplayBanner::instantLine(Device device, long played, long length) {
    const char* stop = "R OR ESC TO STOP";
    switch (device) {
        case Device::TOUCH: stop = "TAP TO STOP"; break;
        case Device::MOUSE: stop = "CLICK TO STOP"; break;
        case Device::CONTROLLER: stop = "B TO STOP"; break;
        case Device::KEYS: break;
    }
    return "REPLAY 0.25x  " + progress(played, length) + "  " + stop;
}

std::string ReplayBanner::windowLine(Device device, const std::string& speed, bool paused, long played, long count) {
    const char* controls = "SPACE  RIGHT  UP/DOWN";
    switch (device) {
        case Device::TOUCH: controls = paused ? "TAP TO GO ON" : "TAP TO PAUSE"; break;
        case Device::MOUSE: controls = paused ? "CLICK TO GO ON" : "CLICK TO PAUSE"; break;
        case Device::CONTROLLER: controls = "A  RIGHT  UP/DOWN"; break;
        case Device::KEYS: break;
    }
    return "REPLAY " + speed + (paused ? " PAUSED" : "") + "  " + progress(played, count) + "  " + controls;
}

std::string ReplayBanner::hashText(uint64_t hash) {
    char text[24];
    // The text takes 2 + 16 characters and the closing null, 19 of the 24 bytes. The cast makes
    // the argument match %llx where uint64_t is another type.
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ReplayBanner::endLine(bool same, uint64_t hash) {
    return std::string("END  ") + (same ? "THE SAME GAME" : "NOT THE SAME GAME") + "  " + hashText(hash);
}

// Across the safe part of the column the panels keep to, at its foot: the play screen's texts
// are at the top, and the hint before a launch sits halfway between the racket and the foot,
// higher than this band on every screen shape.
engine::Rect ReplayBanner::band(const engine::Screen& screen) {
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float column = std::min(width, height * GameScene::UI_MAX_ASPECT);
    // On a screen wider than the column the rest is split evenly: a 1080 column on 1920 pixels
    // starts at 420.
    const float columnLeft = 0.5f * (width - column);
    const engine::Rect& safe = screen.safeArea;
    const float left = std::max(safe.x, columnLeft);
    const float right = std::min(safe.x + safe.width, columnLeft + column);
    const float bottom = std::max(safe.y, 0.0f);
    const float scale = column / 1080.0f;
    const float margin = MARGIN * scale;
    // The width stops at zero when the safe area leaves less of the column than the two margins.
    // For a column of 540 the scale is 0.5, so the margin is 6 pixels and the band 32 high.
    return {left + margin, bottom + margin, std::max(0.0f, right - left - 2.0f * margin), HEIGHT * scale};
}

void ReplayBanner::draw(engine::OverlayCanvas& canvas, const engine::Screen& screen, const std::string& text) {
    const engine::Rect area = band(screen);
    canvas.fillRect(area, engine::Color{0.0f, 0.0f, 0.0f, 0.65f});
    canvas.drawText(text, area, textSize(area), engine::Color{1.0f, 0.9f, 0.3f, 1.0f});
}
