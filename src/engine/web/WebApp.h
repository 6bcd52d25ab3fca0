#pragma once

#include <functional>

#include "engine/Engine.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebBackend.h"
#include "engine/web/WebPlatform.h"

namespace engine {

// The page's life around the engine: the saved data folder in IndexedDB, the frame loop on
// the browser's animation frames, and pausing while the tab is hidden. One per page.
class WebApp {
public:
    WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    Engine& engine() { return m_Engine; }
    WebBackend& backend() { return m_Backend; }
    WebPlatform& platform() { return m_Platform; }

    // Mounts the data folder, loads what earlier visits saved, then calls `ready` (where the
    // game is built) and starts the frame loop. Without IndexedDB, or when it cannot be read,
    // the game plays in a folder in memory. Returns false when the page cannot draw.
    bool start(std::function<void()> ready);
    // The same with the data folder in memory from the start, IndexedDB never opened: for a
    // page that must not touch what the player saved (a replay being watched).
    bool startInMemory(std::function<void()> ready);

    // Writes the data folder back to IndexedDB. Asynchronous; overlapping requests are
    // merged into one more pass after the running one. A flush that fails or hangs is let go
    // and the next one tries again; meanwhile the page shows that progress cannot be saved.
    static void flushStorage();
    static bool storageBusy();
    // False while the progress does not reach storage (none, or the last flush failed).
    static bool storageSaving();

    // Called before every frame the loop runs.
    void setBeforeFrame(std::function<void()> hook) { m_BeforeFrame = std::move(hook); }
    // Runs each frame of the loop in place of the engine's step, while set (a replay that
    // steps the game slower or faster than the page shows its frames).
    void setFrame(std::function<void()> frame) { m_Frame = std::move(frame); }
    // Off, a hidden page only stops the loop: the game hears no application pause (a replay
    // being watched plays its own recorded pauses and nothing else).
    void setHidingPauses(bool pauses) { m_HidingPauses = pauses; }

    // Milliseconds the loop has spent in its frames (game step and drawing) since start-up,
    // and how many frames that was: the mean over a stretch is the frame's own cost, which
    // the browser's frame rate hides once it is below the display's interval.
    double frameWorkMsTotal() const { return m_FrameWorkMsTotal; }
    long long loopFrames() const { return m_LoopFrames; }

    bool hidden() const { return m_Hidden; }
    // The page's visibility changed (also reachable from the page for tests).
    void setHidden(bool hidden);

    // Seconds between flushes while playing, as a tab can be killed without being hidden; a
    // failed flush is retried at the next one.
    static constexpr double FLUSH_INTERVAL_SECONDS = 10.0;
    // The data folder when the browser cannot keep one.
    static constexpr const char* MEMORY_FOLDER = "/memory";

private:
    static void loop(void* self);
    void storageReady(bool persistent);
    friend void webAppStorageReady(bool persistent);

    WebBackend m_Backend;
    WebPlatform m_Platform;
    WebAudioOutput m_Audio;
    Engine m_Engine;
    std::function<void()> m_Ready;
    std::function<void()> m_BeforeFrame;
    std::function<void()> m_Frame;
    bool m_HidingPauses = true;
    bool m_Hidden = false;
    bool m_Running = false;
    double m_LastFlush = 0.0;
    double m_FrameWorkMsTotal = 0.0;
    long long m_LoopFrames = 0;
};

}  // namespace engine
