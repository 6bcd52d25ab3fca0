#pragma once
// Game controllers through SDL's game controller interface: every controller SDL knows a
// mapping for is opened when it is plugged in (or found at start) and closed when it is
// pulled out. The direction pad and the left stick both count as the pad's directions; the
// A, B and Start buttons as themselves. Several controllers act as one. Needs SDL2's game
// controller subsystem; without it there are simply no controllers.

#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/Input.h"

namespace engine {

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game controller subsystem; false (and no controllers) when it can't.
    bool start();

    // Takes the controller events (device added and removed, buttons, axes); false for any
    // other event.
    bool handle(const SDL_Event& event);
    // The keys (Input::bit) pressed and released by the event handled last; taken after each
    // event, so a press and release within one poll keep their order.
    void takeChanges(uint32_t& pressed, uint32_t& released);

    // The first controller still plugged in, for effects such as rumble; null when none.
    SDL_GameController* first() const;
    int connected() const;

private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* handle = nullptr;
        uint32_t buttons = 0;  // Input::bit of the keys its buttons hold
        uint32_t stick = 0;    // the same, for the stick's directions
    };

    Pad* find(SDL_JoystickID id, bool make);
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    // Notes the keys whose combined state changed.
    void publish();

    static constexpr int MAX_PADS = 4;
    std::array<Pad, MAX_PADS> m_Pads{};
    uint32_t m_Published = 0;
    uint32_t m_Pressed = 0;
    uint32_t m_Released = 0;
    bool m_Started = false;
};

}  // namespace engine
