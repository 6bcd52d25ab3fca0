#pragma once
// Desktop platform services (Linux and other systems SDL2 runs on): the data folder under
// the XDG data home, links handed to the system browser through SDL_OpenURL (SDL 2.0.14 or
// later), the system clock. Never starts a shell.

#include <string>

#include "engine/Platform.h"

namespace engine {

class SdlPlatform : public Platform {
public:
    // An empty folder means $XDG_DATA_HOME/brickstorm, or ~/.local/share/brickstorm.
    SdlPlatform(std::string dataFolder, bool editor);

    std::string dataFolder() const override { return m_DataFolder; }
    bool openLink(const std::string& url) override;
    bool isEditor() const override { return m_Editor; }
    int64_t unixTimeNow() const override;
    // Rumbles every game controller that has motors.
    void vibrate(int milliseconds) override;

    static std::string defaultDataFolder();

    // For scenario scripts run in the window.
    void setDataFolder(std::string folder) { m_DataFolder = std::move(folder); }
    void setEditor(bool editor) { m_Editor = editor; }
    // Moves the wall clock to a given time; it runs on from there with the system clock.
    void setUnixTime(int64_t seconds) { m_ClockOffset = seconds - systemUnixTime(); }

private:
    static int64_t systemUnixTime();

    std::string m_DataFolder;
    bool m_Editor;
    int64_t m_ClockOffset = 0;
};

}  // namespace engine
