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

}  // namespace engine
