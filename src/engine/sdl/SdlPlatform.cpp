#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

namespace engine {

SdlPlatform::SdlPlatform(std::string dataFolder, bool editor)
    : m_DataFolder(dataFolder.empty() ? defaultDataFolder() : std::move(dataFolder)), m_Editor(editor) {}

std::string SdlPlatform::defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/brickstorm";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/brickstorm";
}

bool SdlPlatform::openLink(const std::string& url) {
    if (!isWebLink(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

int64_t SdlPlatform::systemUnixTime() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SdlPlatform::unixTimeNow() const { return systemUnixTime() + m_ClockOffset; }

// A desktop has no buzzer of its own; game controllers with rumble motors are the one to
// feel. Controllers plugged in are opened here on first use and stay open (SDL counts the
// openings, so another part of the program opening them too is no matter).
void SdlPlatform::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_FALSE) continue;
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (controller == nullptr) controller = SDL_GameControllerOpen(i);
        if (controller != nullptr) {
            SDL_GameControllerRumble(controller, 0x5000, 0xA000, static_cast<Uint32>(milliseconds));
        }
    }
}

}  // namespace engine
