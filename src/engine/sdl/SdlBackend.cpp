/*
 * Runs the game in an SDL window: it gathers input, keeps the engine's screen and clock up to
 * date, draws and paces each frame. Polling sorts events into the pointer, second touch and key
 * states, and beginFrame() hands these to the engine's input in one go. endFrame() then draws and
 * waits until the frame's time, counted from beginFrame(), is used up. open() has to succeed
 * before any of this, as the window and renderer are used without further checks. Positions passed
 * on are in drawable pixels with y up, while SDL counts y down.
 */
#include "engine/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/FocusRing.h"
#include "engine/sdl/PngWriter.h"

namespace engine {

SdlBackend::SdlBackend(SdlOptions options) : m_Options(std::move(options)) {}

// Torn down in reverse order of creation: m_Renderer was built on m_Sdl, and m_Sdl on the window.
// The null checks cover an open() that failed half way or was never called.
SdlBackend::~SdlBackend() {
    m_Renderer.reset();
    if (m_Sdl != nullptr) SDL_DestroyRenderer(m_Sdl);
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
}

// Processor time of the whole process, all threads together, so time spent sleeping does not
// count. Returns 0 when the clock cannot be read.
double SdlBackend::processCpuSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) + 1.0e-9 * static_cast<double>(t.tv_nsec);
}

// Seconds from an arbitrary start; only differences between two calls mean anything.
double SdlBackend::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlBackend::open(std::string& error) {
    // Touches arrive as finger events; SDL's imitation mouse clicks would count them twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Rect usable{0, 0, m_Options.phoneWidth, m_Options.phoneHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // The largest scale at which the phone fits the given fraction of the desktop, never above 1.
    // A phone of 1080 by 2400 on a usable area of 1920 by 1040 with a fraction of 0.9 gets min(1,
    // 0.39, 1.6) = 0.39, a window of 421 by 936.
    const float fit = std::min({1.0f,
                                m_Options.windowFraction * static_cast<float>(usable.h) / static_cast<float>(m_Options.phoneHeight),
                                m_Options.windowFraction * static_cast<float>(usable.w) / static_cast<float>(m_Options.phoneWidth)});
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(m_Options.phoneWidth) * fit)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(m_Options.phoneHeight) * fit)));
    m_Window = SDL_CreateWindow("Brickstorm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // The screen is the window's drawable, and a replay made on it must open a window again:
    // never smaller than a screen the game plays on, however the player shapes it.
    SDL_SetWindowMinimumSize(m_Window, Screen::MIN_SIDE, Screen::MIN_SIDE);
    // No vertical sync: the loop paces itself to the game's target rate.
    m_Sdl = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated driver the game still runs, drawn by the processor.
    if (m_Sdl == nullptr) m_Sdl = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (m_Sdl == nullptr) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    // A machine without controller support still plays with the keyboard and the mouse.
    m_Gamepads.start();
    m_Renderer = std::make_unique<SdlRenderer>(m_Sdl, m_Options.fontPath, m_Options.pictures);
    // As with the failures above, what has been created so far is left for the destructor to free.
    if (!m_Renderer->ready()) {
        error = std::string("cannot build the sprite atlas: ") + SDL_GetError();
        return false;
    }
    return true;
}

void SdlBackend::updateScreen(Engine& engine) {
    int w = 0;
    int h = 0;
    // The size in pixels, which on a high-density display is larger than the window's own size.
    SDL_GetRendererOutputSize(m_Sdl, &w, &h);
    if (m_FixedWidth > 0 && m_FixedHeight > 0) {
        w = m_FixedWidth;
        h = m_FixedHeight;
    }
    // Without a usable size the engine keeps its last screen.
    if (w <= 0 || h <= 0) return;
    Screen& screen = engine.screen();
    if (screen.width != w || screen.height != h) screen.resize(w, h);
    screen.dpi = m_Options.screenDpi(w, h);
    if (m_Options.hasSafeArea()) {
        // The safe area is given in pixels of the phone and scaled to the current screen: an inset
        // of 90 on a phone 2400 high becomes 45 on a screen 1200 high.
        const float sx = static_cast<float>(w) / static_cast<float>(m_Options.phoneWidth);
        const float sy = static_cast<float>(h) / static_cast<float>(m_Options.phoneHeight);
        const Rect& s = m_Options.safeArea;
        screen.safeArea = Rect{s.x * sx, s.y * sy, s.width * sx, s.height * sy};
    }
}

// Scales from window units to drawable pixels, then flips y. In a window of 400 by 800 with a
// drawable of 800 by 1600, the point (100.5, 200.5) becomes (201, 1199). The max() calls guard
// against dividing by zero.
Vec2 SdlBackend::windowToScreen(float x, float y) const {
    int ww = 1;
    int wh = 1;
    int dw = 1;
    int dh = 1;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    SDL_GetRendererOutputSize(m_Sdl, &dw, &dh);
    const float px = x * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    const float py = y * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    return {px, static_cast<float>(dh) - py};
}

// Both sizes must be above 0 to override the drawable in updateScreen(); zeros let the screen
// follow the window again and switch SDL's logical scaling off.
void SdlBackend::setFixedScreen(int width, int height) {
    m_FixedWidth = width;
    m_FixedHeight = height;
    if (m_Sdl != nullptr) SDL_RenderSetLogicalSize(m_Sdl, width, height);
}

// Passes on changes only: a minimised window often reports lost focus as well, and the engine
// should hear of one pause. With m_FocusPauses off nothing is passed on, not even the pause from
// shutDown().
void SdlBackend::setPaused(Engine& engine, bool paused) {
    if (!m_FocusPauses) return;
    if (paused == m_Paused) return;
    m_Paused = paused;
    engine.pauseApp(paused);
}

// The game is paused before it is told to quit, so it goes through the same step as when the
// window loses focus.
void SdlBackend::shutDown(Engine& engine) {
    setPaused(engine, true);
    engine.quitApp();
}

namespace {
// Keys by what they stand for in the player's keyboard layout: A and D are the letters.
bool gameKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_LEFT: key = Key::LEFT; return true;
        case SDLK_RIGHT: key = Key::RIGHT; return true;
        case SDLK_UP: key = Key::UP; return true;
        case SDLK_DOWN: key = Key::DOWN; return true;
        case SDLK_a: key = Key::A; return true;
        case SDLK_d: key = Key::D; return true;
        case SDLK_SPACE: key = Key::SPACE; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::ENTER; return true;
        case SDLK_ESCAPE: key = Key::ESCAPE; return true;
        case SDLK_p: key = Key::P; return true;
        default:
            // SDL's digit codes are consecutive, and Key's digits must be too: SDLK_7 gives
            // DIGIT_0 + 7.
            if (code >= SDLK_0 && code <= SDLK_9) {
                key = static_cast<Key>(static_cast<int>(Key::DIGIT_0) + (code - SDLK_0));
                return true;
            }
            return false;
    }
}
}  // namespace

// Shared by keyboard and gamepads. A true from the interceptor swallows the press; the later
// release still reaches m_Keys.
void SdlBackend::pressKey(Key key) {
    if (m_KeyInterceptor && m_KeyInterceptor(key)) return;
    m_Keys.press(key);
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return;
    // The listener comes first and hears every key that goes down, scripted input or not; a true
    // ends the handling here.
    if (key.type == SDL_KEYDOWN && m_KeyListener && m_KeyListener(key.keysym.sym)) return;
    Key gameKeyPressed;
    // A release ends here, but a press goes on to the switch below, since Escape is both a game
    // key and, in mouse mode, an action of the pointer. With scripted input the game keys are
    // skipped while F11 and F3 keep working.
    if (!m_ScriptedInput && gameKey(key.keysym.sym, gameKeyPressed)) {
        if (key.type == SDL_KEYUP) {
            m_Keys.release(gameKeyPressed);
            return;
        }
        pressKey(gameKeyPressed);
    }
    if (key.type != SDL_KEYDOWN) return;
    switch (key.keysym.sym) {
        case SDLK_F11: {
            const bool full = (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(m_Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        }
        case SDLK_F3:
            m_StatsVisible = !m_StatsVisible;
            break;
        case SDLK_ESCAPE:
            if (m_Options.inputMode == SdlOptions::InputMode::MOUSE) m_Pointer.escapeDown();
            break;
        default:
            break;
    }
}

// Drains the queue and returns false once the window is asked to close. Scripted input shuts out
// the player's devices, while window events and quitting are still heeded.
bool SdlBackend::pollEvents(Engine& engine) {
    const bool editor = m_Options.inputMode == SdlOptions::InputMode::MOUSE;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                shutDown(engine);
                return false;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The keys held now are released where the window can't hear it.
                        m_Keys.releaseAll();
                        setPaused(engine, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        setPaused(engine, false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                handleKey(e.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL derives from touches are dropped here too, whatever became
                // of the hint set in open().
                if (e.button.which == SDL_TOUCH_MOUSEID || m_ScriptedInput) break;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // The added 0.5 aims at the middle of the window unit, not at its corner.
                    pushPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerKind::DOWN : PointerKind::UP,
                                windowToScreen(static_cast<float>(e.button.x) + 0.5f, static_cast<float>(e.button.y) + 0.5f));
                } else if (e.button.button == SDL_BUTTON_RIGHT && e.type == SDL_MOUSEBUTTONDOWN && editor) {
                    m_Pointer.secondaryDown();
                }
                break;
            case SDL_MOUSEMOTION:
                // While a finger is the pointer, the mouse must not pull it away.
                if (e.motion.which == SDL_TOUCH_MOUSEID || m_FingerDown || m_ScriptedInput) break;
                pushPointer(PointerKind::MOVE,
                            windowToScreen(static_cast<float>(e.motion.x) + 0.5f, static_cast<float>(e.motion.y) + 0.5f));
                break;
            case SDL_MOUSEWHEEL:
                if (m_ScriptedInput) break;
                // A flipped wheel reports the opposite sign; negating it makes one direction mean
                // the same under either setting.
                m_SecondTouch.turnWheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y
                                                                                                      : e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (m_ScriptedInput) break;
                int dw = 1;
                int dh = 1;
                SDL_GetRendererOutputSize(m_Sdl, &dw, &dh);
                // SDL gives finger positions as fractions of the window, y down: on a drawable
                // 1600 high, a y of 0.25 becomes 1200.
                const Vec2 pixel{e.tfinger.x * static_cast<float>(dw), (1.0f - e.tfinger.y) * static_cast<float>(dh)};
                // The first finger down is the pointer until it lifts; a second one is heard
                // beside it (the editor's pinch), any more are ignored.
                if (e.type == SDL_FINGERDOWN && !m_FingerDown) {
                    m_FingerDown = true;
                    m_Finger = e.tfinger.fingerId;
                } else if (!m_FingerDown || e.tfinger.fingerId != m_Finger) {
                    secondFinger(e.type, e.tfinger.fingerId, pixel);
                    break;
                }
                const PointerKind kind = e.type == SDL_FINGERDOWN   ? PointerKind::DOWN
                                         : e.type == SDL_FINGERUP   ? PointerKind::UP
                                                                    : PointerKind::MOVE;
                if (kind == PointerKind::UP) m_FingerDown = false;
                pushPointer(kind, pixel);
                break;
            }
            default:
                // The event is given to m_Gamepads before scripted input is tested, so that it
                // keeps track of its devices even while their keys are ignored.
                if (m_Gamepads.handle(e) && !m_ScriptedInput) {
                    uint32_t pressed = 0;
                    uint32_t released = 0;
                    m_Gamepads.takeChanges(pressed, released);
                    for (int k = 0; k < KEY_COUNT; ++k) {
                        const Key key = static_cast<Key>(k);
                        // Releases go first, so a key in both masks ends up pressed.
                        if ((released & Input::bit(key)) != 0) m_Keys.release(key);
                        if ((pressed & Input::bit(key)) != 0) pressKey(key);
                    }
                }
                break;
        }
    }
    return true;
}

// Holds on to one finger by its id until that finger lifts. Another one going down meanwhile fails
// both tests and is dropped.
void SdlBackend::secondFinger(Uint32 type, SDL_FingerID finger, Vec2 pixel) {
    if (type == SDL_FINGERDOWN && !m_SecondTouch.held()) {
        m_SecondFinger = finger;
        m_SecondTouch.down(pixel);
    } else if (m_SecondTouch.held() && finger == m_SecondFinger) {
        if (type == SDL_FINGERUP) m_SecondTouch.up();
        else m_SecondTouch.move(pixel);
    }
}

// The interceptor decides once, at the press, and the decision holds for the whole gesture: its
// moves and its lift are withheld as well, so the game never gets the end of a press it did not
// see begin.
void SdlBackend::pushPointer(PointerKind kind, Vec2 pixel) {
    if (kind == PointerKind::DOWN) m_PressIntercepted = m_PressInterceptor && m_PressInterceptor(pixel);
    if (m_PressIntercepted) {
        if (kind == PointerKind::UP) m_PressIntercepted = false;
        return;
    }
    if (kind == PointerKind::DOWN) m_Pointer.down(pixel);
    else if (kind == PointerKind::MOVE) m_Pointer.move(pixel);
    else m_Pointer.up(pixel);
}

void SdlBackend::beginFrame(Engine& engine) {
    m_Engine = &engine;
    const double t = now();
    // m_FrameStart is negative until a first frame has begun; that frame has nothing to measure
    // from and counts as a sixtieth of a second.
    const double elapsed = m_FrameStart < 0.0 ? 1.0 / 60.0 : t - m_FrameStart;
    m_FrameStart = t;
    m_FrameCpuStart = processCpuSeconds();
    engine.time().advance(elapsed);
    updateScreen(engine);

    // Applied after updateScreen(), so the input of this frame meets the screen size of this
    // frame.
    m_Pointer.applyTo(engine.input());
    m_SecondTouch.applyTo(engine.input());
    m_Keys.applyTo(engine.input());
}

// Draws a frame without advancing the clock or handing over input. Resetting m_FrameStart makes
// the pacing count from here, and the next beginFrame() measures its elapsed time from here too.
void SdlBackend::present(Engine& engine) {
    m_Engine = &engine;
    m_FrameStart = now();
    drawAndPace(engine);
}

void SdlBackend::endFrame(Engine& engine) {
    // With drawing off the pacing is skipped as well, so frames follow each other without waiting.
    if (!m_Drawing) return;
    drawAndPace(engine);
}

// Draws in layers, each over the one before: scene, focus ring, overlay, statistics.
void SdlBackend::drawAndPace(Engine& engine) {
    const double drawStart = now();
    m_Renderer->drawScene(engine);
    FocusRing::draw(*m_Renderer, engine.ui(), engine.screen());
    if (m_OverlayDrawer) m_OverlayDrawer(*m_Renderer);
    if (m_StatsVisible) drawStats();
    m_Renderer->endFrame();
    // Taken before SDL_RenderPresent(), so time spent handing over the picture is not counted as
    // work. m_LastWork starts at m_FrameStart and so includes the game's update.
    const double drawEnd = now();
    m_LastDraw = drawEnd - drawStart;
    m_LastWork = drawEnd - m_FrameStart;
    m_LastCpu = processCpuSeconds() - m_FrameCpuStart;
    SDL_RenderPresent(m_Sdl);

    ++m_StatsFrames;
    m_StatsWork += m_LastWork;

    const int rate = engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : 60;
    if (!m_Options.pacing) return;
    // Each deadline counts from its own frame's start, so a late frame is not made up for by
    // shorter ones after it.
    const double deadline = m_FrameStart + 1.0 / rate;
    // Sleep while more than a couple of milliseconds remain, then wait out the rest.
    for (double left = deadline - now(); left > 0.0; left = deadline - now()) {
        // SDL_Delay() may oversleep, hence the millisecond held back. At 60 frames a second with 6
        // ms of work, 10.67 ms remain: it sleeps 9 ms and spins through the last 1.67 ms.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
}

void SdlBackend::drawStats() {
    const double t = now();
    // The text is rebuilt at most twice a second, to stay readable, from averages since the last
    // rebuild: 30 frames with 0.15 s of work over 0.5 s show 60 fps and 5.00 ms. The first text
    // has no span to divide by and shows 0 fps.
    if (m_StatsText.empty() || t - m_StatsSince >= 0.5) {
        const double span = m_StatsText.empty() ? 0.0 : t - m_StatsSince;
        char line[160];
        std::snprintf(line, sizeof line, "%.0f fps\n%.2f ms frame\n%d sprites",
                      span > 0.0 ? m_StatsFrames / span : 0.0,
                      m_StatsFrames > 0 ? 1000.0 * m_StatsWork / m_StatsFrames : 0.0, m_Renderer->worldSpriteCount());
        m_StatsText = line;
        if (m_StatsLine) m_StatsText += "\n" + m_StatsLine();
        m_StatsSince = t;
        m_StatsFrames = 0;
        m_StatsWork = 0.0;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_Sdl, &w, &h);
    const float size = std::max(12.0f, static_cast<float>(w) / 30.0f);
    const float lines = static_cast<float>(std::count(m_StatsText.begin(), m_StatsText.end(), '\n') + 1);
    // With y up, the box is placed by its lower edge; its top ends 4 pixels below the top of the
    // screen, just above the text.
    m_Renderer->fillRoundedRect({4.0f, static_cast<float>(h) - 8.0f - lines * size * 1.25f, size * 9.0f, lines * size * 1.25f + 4.0f},
                                size * 0.4f, Color{0, 0, 0, 0.6f});
    m_Renderer->drawTextLeft(m_StatsText, {8.0f, static_cast<float>(h) - 6.0f}, size, Color{0.6f, 1.0f, 0.6f, 1});
}

// Draws the last frame's engine state afresh, because SDL does not keep the back buffer's content
// after presenting. Returns false before the first frame, when no engine is known yet, and when
// reading or writing fails. The engine given to beginFrame() or present() must still be alive.
bool SdlBackend::saveScreenshot(const std::string& path, ColourVision::Kind seenAs) {
    if (m_Engine == nullptr || m_Sdl == nullptr) return false;
    m_Renderer->drawScene(*m_Engine);
    FocusRing::draw(*m_Renderer, m_Engine->ui(), m_Engine->screen());
    if (m_OverlayDrawer) m_OverlayDrawer(*m_Renderer);
    if (m_StatsVisible) drawStats();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_Sdl, &w, &h);
    PixelImage picture(w, h);
    // RGBA32 means the bytes R, G, B, A in memory on any machine, the order that PixelImage and
    // PngWriter use; rows are packed, hence w * 4.
    if (SDL_RenderReadPixels(m_Sdl, nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), w * 4) != 0) return false;
    // A window's alpha channel means nothing; the picture is opaque.
    for (size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
    // NORMAL leaves the picture unchanged.
    ColourVision::simulate(picture, seenAs);
    return PngWriter::write(path, w, h, picture.pixels.data());
}

}  // namespace engine
