#pragma once
// Desktop window backend on SDL2 (Linux/X11 or Wayland, and anything else SDL2 runs on).
// A portrait window shows the emulated phone screen scaled to fit the desktop; the engine's
// screen is the window's drawable size in physical pixels. Mouse, keyboard, game controller
// and touch input,
// application pause on focus loss, 60 fps pacing without vertical sync, the F3 statistics
// and F11 full-screen keys, PNG screenshots.
// Limitations: one window; the first finger only; the safe area is scaled with the window
// and not taken from the desktop. Needs SDL2 2.0.18+, SDL2_ttf, libpng and a display (X11
// or Wayland; SDL_VIDEODRIVER may name another).

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/sdl/SdlOptions.h"
#include "engine/KeyQueue.h"
#include "engine/paint/ColourVision.h"
#include "engine/PointerQueue.h"
#include "engine/SecondTouch.h"
#include "engine/sdl/SdlGamepads.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

class SdlBackend : public Backend {
public:
    explicit SdlBackend(SdlOptions options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Makes the window and its renderer; SDL video must be initialised. False with a reason.
    bool open(std::string& error);

    // Handles the window's events before a frame: queues input, passes focus changes on as
    // application pauses. False once the window is closed (the game has then been told to
    // pause and quit); the owner then stops calling engine.step().
    bool pollEvents(Engine& engine);

    // The application ends: the game is told to pause (if it is not paused already) and to quit.
    void shutDown(Engine& engine);

    void beginFrame(Engine& engine) override;
    void endFrame(Engine& engine) override;

    // Draws the current state of the scene again and writes it as PNG, as a player with that
    // colour vision sees it.
    bool saveScreenshot(const std::string& path, ColourVision::Kind seenAs = ColourVision::Kind::NORMAL);

    // Claims presses for something drawn over the game (a full-screen advertisement): a press
    // it takes, with the moves and the release that follow, never reaches the game.
    void setPressInterceptor(std::function<bool(Vec2 pixel)> interceptor) { m_PressInterceptor = std::move(interceptor); }
    // The same for keys and controller buttons: a key press it takes never reaches the game.
    void setKeyInterceptor(std::function<bool(Key key)> interceptor) { m_KeyInterceptor = std::move(interceptor); }
    // Drawn over the user interface every frame (advertising overlays).
    void setOverlayDrawer(std::function<void(SdlRenderer&)> drawer) { m_OverlayDrawer = std::move(drawer); }
    // An extra line for the F3 statistics, asked for twice a second.
    void setStatsLine(std::function<std::string()> line) { m_StatsLine = std::move(line); }
    void setStatsVisible(bool visible) { m_StatsVisible = visible; }

    // Seconds the last frame spent between beginFrame and the end of drawing: game logic
    // plus drawing, without pacing.
    double lastFrameWorkSeconds() const { return m_LastWork; }
    // The same span in processor time of the whole program (its drawing threads included): on
    // a machine shared with other work it counts only what this frame cost, not the waits.
    double lastFrameCpuSeconds() const { return m_LastCpu; }
    double lastDrawSeconds() const { return m_LastDraw; }

    // While a scenario script plays, the window's own mouse and fingers are ignored: a stray
    // pointer moving over the window must not land between a scripted press and release.
    void setScriptedInput(bool scripted) { m_ScriptedInput = scripted; }
    // Input from a scenario script, queued like the window's own events.
    void queuePointerDown(Vec2 pixel) { pushPointer(PointerKind::DOWN, pixel); }
    void queuePointerMove(Vec2 pixel) { pushPointer(PointerKind::MOVE, pixel); }
    void queuePointerUp() { pushPointer(PointerKind::UP, m_Pointer.nextPosition()); }
    void queueSecondaryDown() { m_Pointer.secondaryDown(); }
    void queueEscapeDown() { m_Pointer.escapeDown(); }
    bool pointerWaiting() const { return m_Pointer.pressOrReleaseWaiting(); }
    void queueKeyDown(Key key) { pressKey(key); }
    void queueKeyUp(Key key) { m_Keys.release(key); }

    // The first game controller plugged in (for rumble), or null.
    SDL_GameController* gameController() const { return m_Gamepads.first(); }

    // Keys for the program around the game, asked before the backend's own: true takes the key.
    void setKeyListener(std::function<bool(SDL_Keycode key)> listener) { m_KeyListener = std::move(listener); }
    // The engine's screen stays at this size whatever the window's (a replay is played on the
    // screen it was recorded on); the drawing is scaled to the window. 0 by 0 follows the window.
    void setFixedScreen(int width, int height);
    // Off, a frame is neither drawn nor paced: several game frames in one shown frame.
    void setDrawing(bool drawing) { m_Drawing = drawing; }
    // Shows the scene as it stands, paced like a frame, without a game frame.
    void present(Engine& engine);
    // Off, losing and regaining focus no longer pause the game (a replay is in charge).
    void setFocusPauses(bool pauses) { m_FocusPauses = pauses; }

    SdlRenderer* renderer() { return m_Renderer.get(); }
    SDL_Window* window() const { return m_Window; }

private:
    enum class PointerKind { DOWN, MOVE, UP };

    double now() const;
    static double processCpuSeconds();
    void updateScreen(Engine& engine);
    Vec2 windowToScreen(float x, float y) const;
    void pushPointer(PointerKind kind, Vec2 pixel);
    void secondFinger(Uint32 type, SDL_FingerID finger, Vec2 pixel);
    void setPaused(Engine& engine, bool paused);
    void handleKey(const SDL_KeyboardEvent& key);
    void pressKey(Key key);
    void drawStats();
    void drawAndPace(Engine& engine);

    SdlOptions m_Options;
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Sdl = nullptr;
    std::unique_ptr<SdlRenderer> m_Renderer;
    Engine* m_Engine = nullptr;

    PointerQueue m_Pointer;
    KeyQueue m_Keys;
    SdlGamepads m_Gamepads;
    std::function<bool(Key)> m_KeyInterceptor;
    SDL_FingerID m_Finger = -1;
    bool m_FingerDown = false;
    // A second finger, for the stage editor's pinch, and the mouse wheel.
    SDL_FingerID m_SecondFinger = -1;
    SecondTouch m_SecondTouch;
    bool m_Paused = false;

    double m_FrameStart = -1.0;
    double m_LastWork = 0.0;
    double m_FrameCpuStart = 0.0;
    double m_LastCpu = 0.0;
    double m_LastDraw = 0.0;

    std::function<void(SdlRenderer&)> m_OverlayDrawer;
    std::function<bool(Vec2)> m_PressInterceptor;
    bool m_PressIntercepted = false;
    bool m_ScriptedInput = false;
    std::function<bool(SDL_Keycode)> m_KeyListener;
    int m_FixedWidth = 0, m_FixedHeight = 0;
    bool m_Drawing = true;
    bool m_FocusPauses = true;
    std::function<std::string()> m_StatsLine;
    bool m_StatsVisible = false;
    std::string m_StatsText;
    double m_StatsSince = 0.0;
    int m_StatsFrames = 0;
    double m_StatsWork = 0.0;
};

}  // namespace engine
