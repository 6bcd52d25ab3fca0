/*
 * Merges the buttons and left sticks of several controllers into one set of held keys and reports
 * what changed. handle() updates the state of the controller an event names, then publish()
 * compares the union of all controllers with the last published set. The caller collects the
 * difference with takeChanges() after each handled event, because the next publish() overwrites
 * it. Buttons and stick are stored apart, so letting go of one doesn't release a direction the
 * other still holds.
 */
#include "engine/sdl/SdlGamepads.h"

namespace engine {

namespace {

// Returns false for buttons without a key and leaves `key` unset, so the result must be checked
// first.
bool buttonKey(Uint8 button, Key& key) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = Key::PAD_LEFT; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = Key::PAD_RIGHT; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = Key::PAD_UP; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = Key::PAD_DOWN; return true;
        case SDL_CONTROLLER_BUTTON_A: key = Key::PAD_A; return true;
        case SDL_CONTROLLER_BUTTON_B: key = Key::PAD_B; return true;
        case SDL_CONTROLLER_BUTTON_START: key = Key::PAD_START; return true;
        default: return false;
    }
}

// SDL's axes run from -32768 to 32767.
float axisValue(int value) { return static_cast<float>(value) / 32767.0f; }

}  // namespace

SdlGamepads::~SdlGamepads() {
    for (Pad& pad : m_Pads) {
        if (pad.handle != nullptr) SDL_GameControllerClose(pad.handle);
    }
    // Comes after the handles are closed, and only balances an SDL_InitSubSystem that succeeded.
    if (m_Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::start() {
    if (m_Started) return true;
    m_Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Controllers already plugged in arrive as device-added events on the next poll.
    return m_Started;
}

// A negative id marks a free place. With `make`, an unknown controller gets the first free one, so
// the result is null only when all are taken.
SdlGamepads::Pad* SdlGamepads::find(SDL_JoystickID id, bool make) {
    for (Pad& pad : m_Pads) {
        if (pad.id == id) return &pad;
    }
    if (!make) return nullptr;
    for (Pad& pad : m_Pads) {
        if (pad.id < 0) {
            pad = Pad{};
            pad.id = id;
            return &pad;
        }
    }
    return nullptr;  // more controllers than places: the extra ones are not heard
}

void SdlGamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) return;
    // Opening goes by device index, but later events name the controller by instance id, so that
    // is what the place is filed under.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad* pad = find(id, true);
    // A place without a handle may exist already if a button or axis event came first; it is then
    // completed here.
    if (pad == nullptr || pad->handle != nullptr) {
        SDL_GameControllerClose(handle);  // no room, or opened already
        return;
    }
    pad->handle = handle;
}

void SdlGamepads::close(SDL_JoystickID id) {
    Pad* pad = find(id, false);
    if (pad == nullptr) return;
    if (pad->handle != nullptr) SDL_GameControllerClose(pad->handle);
    *pad = Pad{};
}

// The exclusive or finds the keys that differ. With 0011 published and 0110 held now, changed is
// 0101, pressed 0100 and released 0001. A key held on two controllers is released only when both
// let go.
void SdlGamepads::publish() {
    uint32_t now = 0;
    for (const Pad& pad : m_Pads) now |= pad.buttons | pad.stick;
    const uint32_t changed = now ^ m_Published;
    m_Pressed = changed & now;
    m_Released = changed & ~now;
    m_Published = now;
}

void SdlGamepads::takeChanges(uint32_t& pressed, uint32_t& released) {
    pressed = m_Pressed;
    released = m_Released;
    // Cleared because a device-added event doesn't publish; otherwise the caller would get the
    // previous changes again.
    m_Pressed = m_Released = 0;
}

bool SdlGamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; in the other controller events it is an
            // instance id.
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Whatever it held is let go.
            close(event.cdevice.which);
            publish();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Key key;
            Pad* pad = find(event.cbutton.which, true);
            // Still true for an unmapped button: the event was a controller's, it just changes
            // nothing.
            if (pad == nullptr || !buttonKey(event.cbutton.button, key)) return true;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) pad->buttons |= Input::bit(key);
            else pad->buttons &= ~Input::bit(key);
            publish();
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = find(event.caxis.which, true);
            if (pad == nullptr) return true;
            const int value = event.caxis.value;
            const uint32_t horizontal = Input::bit(Key::PAD_LEFT) | Input::bit(Key::PAD_RIGHT);
            const uint32_t vertical = Input::bit(Key::PAD_UP) | Input::bit(Key::PAD_DOWN);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // Only this axis's two bits are replaced, so a diagonal keeps its vertical half.
                // stickKeys() is also given the bits held so far.
                pad->stick = (pad->stick & ~horizontal) | stickKeys(pad->stick, axisValue(value), Key::PAD_LEFT, Key::PAD_RIGHT);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL's y grows downwards.
                pad->stick = (pad->stick & ~vertical) | stickKeys(pad->stick, axisValue(value), Key::PAD_UP, Key::PAD_DOWN);
            } else {
                return true;
            }
            publish();
            return true;
        }
        default:
            return false;
    }
}

// Goes by place, not by time of connection: a controller that fills a freed earlier place comes
// first.
SDL_GameController* SdlGamepads::first() const {
    for (const Pad& pad : m_Pads) {
        if (pad.handle != nullptr) return pad.handle;
    }
    return nullptr;
}

int SdlGamepads::connected() const {
    int count = 0;
    for (const Pad& pad : m_Pads) count += pad.handle != nullptr ? 1 : 0;
    return count;
}

}  // namespace engine
