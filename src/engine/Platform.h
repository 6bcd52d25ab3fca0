#pragma once

#include <cstdint>
#include <string>

#include "engine/WallTime.h"

namespace engine {

// Services of the device that are not drawing, sound or input.
class Platform {
public:
    virtual ~Platform() = default;

    // The application's private data folder; created on demand by the caller.
    virtual std::string dataFolder() const = 0;
    // Opens a link in the system browser. Only http and https addresses are accepted; the
    // result says whether the link was handed on.
    virtual bool openLink(const std::string& url) = 0;
    // Development editor mode: mouse and keyboard replace the touch path.
    virtual bool isEditor() const = 0;
    // The wall clock, with microseconds.
    virtual WallTime wallTime() const = 0;
    // Whole seconds since the Unix epoch (UTC).
    int64_t unixTimeNow() const { return wallTime().seconds; }
    // A short buzz of the device or of a game controller, where there is one; nothing
    // elsewhere. Never waits.
    virtual void vibrate(int milliseconds) { (void)milliseconds; }
    // The system clipboard, for texts the player hands on (a stage's code). Copying says
    // whether the text went on the clipboard. Reading may take a while (the page asks the
    // browser, which may ask the player): askForPastedText starts a read, and takePastedText
    // hands its text over once it has come, false until then and after.
    virtual bool copyText(const std::string& text) = 0;
    virtual void askForPastedText() = 0;
    virtual bool takePastedText(std::string& text) = 0;

    static bool isWebLink(const std::string& url) {
        return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    }
};

}  // namespace engine
