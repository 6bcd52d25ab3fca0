#pragma once
// Desktop platform services (Linux and other systems SDL2 runs on): the data folder under
// the XDG data home, links handed to the system browser through SDL_OpenURL (SDL 2.0.14 or
// later), the system clock. Never starts a shell.

#include <string>

#include "engine/Platform.h"

namespace engine {

class SdlPlatform : public Platform {
public:
    // An empty folder means $XDG_DATA_HOME/brickstorm, or ~/.local/share/brickstorm with the
    // home from $HOME or the password database; still empty when there is no home at all.
    SdlPlatform(std::string dataFolder, bool editor);

    std::string dataFolder() const override { return m_DataFolder; }
    bool openLink(const std::string& url) override;
    bool isEditor() const override { return m_Editor; }
    WallTime wallTime() const override;
    // Rumbles every game controller that has motors.
    void vibrate(int milliseconds) override;
    // SDL's clipboard, which is the desktop's; a read is answered at once.
    bool copyText(const std::string& text) override;
    void askForPastedText() override { m_PasteAsked = true; }
    bool takePastedText(std::string& text) override;

    static std::string defaultDataFolder();

    // For scenario scripts run in the window.
    void setDataFolder(std::string folder) { m_DataFolder = std::move(folder); }
    void setEditor(bool editor) { m_Editor = editor; }
    // Moves the wall clock to a given time; it runs on from there with the system clock.
    void setWallTime(WallTime time);

private:
    static WallTime systemTime();

    std::string m_DataFolder;
    bool m_Editor;
    WallTime m_ClockOffset;  // from the system clock to the game's
    bool m_PasteAsked = false;
};

}  // namespace engine
