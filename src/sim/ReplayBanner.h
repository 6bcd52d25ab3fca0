#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {
class OverlayCanvas;
struct Input;
struct Screen;
}  // namespace engine

// The line the window shows over a replay: what plays and how to steer it, in the words of the
// input the player is using, on a band at the foot of the safe part of the interface's column,
// under the hint before a launch and far from the play screen's texts at the top.
class ReplayBanner {
public:
    enum class Device { TOUCH, MOUSE, KEYS, CONTROLLER };

    // The device of the last press: the pointer (the mouse in the development editor, else a
    // finger), a key of the keyboard or a controller's button; `before` when nothing was pressed.
    static Device deviceAfter(Device before, const engine::Input& input, bool editor);
    static Device deviceOfKeys(uint32_t keysPressed, Device before);

    // "REPLAY 0.25x  22/267  R OR ESC TO STOP", the stop said for the device.
    static std::string instantLine(Device device, long played, long length);
    // "REPLAY 1x  332/840  SPACE  RIGHT  UP/DOWN": the window's replay, its controls said for
    // the device; `speed` as "0.25x" or "1x", and " PAUSED" while paused.
    static std::string windowLine(Device device, const std::string& speed, bool paused, long played, long count);

    // "END  THE SAME GAME  0x…": whether a replay reached the state hash it recorded.
    static std::string endLine(bool same, uint64_t hash);
    // A state hash as the lines and the programs print it: "0x" and sixteen hex digits.
    static std::string hashText(uint64_t hash);

    // The band in screen pixels, and the size of its text.
    static engine::Rect band(const engine::Screen& screen);
    static float textSize(const engine::Rect& band) { return 0.6f * band.height; }
    // The line on its band, as the window and the page show it.
    static void draw(engine::OverlayCanvas& canvas, const engine::Screen& screen, const std::string& text);

    // Reference pixels of the interface, 1080 across its column.
    static constexpr float HEIGHT = 64.0f;
    static constexpr float MARGIN = 12.0f;
};
