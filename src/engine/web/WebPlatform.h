#pragma once

#include <cstdint>
#include <string>

#include "engine/Platform.h"

namespace engine {

// The browser as the device: the data folder is an IndexedDB-backed mount (see WebApp), links
// open in a new tab, and the page is always the touch path (a mouse acts as one finger).
class WebPlatform : public Platform {
public:
    std::string dataFolder() const override { return m_DataFolder; }
    void setDataFolder(std::string folder) { m_DataFolder = std::move(folder); }

    bool openLink(const std::string& url) override;
    bool isEditor() const override { return m_Editor; }
    void setEditor(bool editor) { m_Editor = editor; }

    // Keeps the screen on (Screen Wake Lock) while true, where the browser has it; the lock is
    // taken again when the page comes back to the front, and given up when this turns false.
    void keepScreenAwake(bool awake);
    bool screenAwakeWanted() const { return m_ScreenAwake; }

    // The browser's clock, shifted by a scripted offset so a test can jump ahead in time.
    WallTime wallTime() const override;
    void setWallTime(WallTime time);
    // The phone's vibration and a game controller's rumble, where the browser has them.
    void vibrate(int milliseconds) override;
    // The Clipboard API. Writing needs the page to be in front and, in some browsers, a press
    // this very moment; reading may ask the player first and comes back a few frames later.
    // Without the API, or refused it, the browser's text box shows the text to copy or takes
    // one to paste; a box closed empty comes back empty.
    bool copyText(const std::string& text) override;
    void askForPastedText() override;
    bool takePastedText(std::string& text) override;

private:
    std::string m_DataFolder = "/data";
    bool m_Editor = false;
    bool m_ScreenAwake = false;
    WallTime m_ClockOffset;
};

}  // namespace engine
