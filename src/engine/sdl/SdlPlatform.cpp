#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <vector>

namespace engine {

SdlPlatform::SdlPlatform(std::string dataFolder, bool editor)
    : m_DataFolder(dataFolder.empty() ? defaultDataFolder() : std::move(dataFolder)), m_Editor(editor) {}

namespace {

// $HOME, or when it is unset or not absolute the account's home in the password database;
// empty when neither names a folder. Never the working folder: saves there end up in whatever
// folder the game was started from.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
#ifndef _WIN32
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
#endif
    return "";
}

}  // namespace

std::string SdlPlatform::defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/brickstorm";
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.local/share/brickstorm";
}

bool SdlPlatform::openLink(const std::string& url) {
    if (!isWebLink(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

WallTime SdlPlatform::systemTime() {
    using namespace std::chrono;
    return WallTime::of(0, duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

WallTime SdlPlatform::wallTime() const { return systemTime().plus(m_ClockOffset); }

void SdlPlatform::setWallTime(WallTime time) {
    const WallTime system = systemTime();
    // time - system, as a sum with the negated system time.
    m_ClockOffset = time.plus(WallTime::of(-system.seconds, -int64_t{system.micros}));
}

// A desktop has no buzzer of its own; game controllers with rumble motors are the one to
// feel. Controllers plugged in are opened here on first use and stay open (SDL counts the
// openings, so another part of the program opening them too is no matter).
bool SdlPlatform::copyText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

bool SdlPlatform::takePastedText(std::string& text) {
    if (!m_PasteAsked) return false;
    m_PasteAsked = false;
    // SDL hands an empty string, never null, when the clipboard holds no text; it is ours to free.
    char* pasted = SDL_GetClipboardText();
    text = pasted != nullptr ? pasted : "";
    SDL_free(pasted);
    return true;
}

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
