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

}  // namespace engine
