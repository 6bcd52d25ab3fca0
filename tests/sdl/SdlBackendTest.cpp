// The window backend on SDL's offscreen video driver with the software renderer: a real
// window and event queue without a display.

#include "engine/sdl/SdlBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/headless/HeadlessPlatform.h"

namespace {

using engine::SdlOptions;

// Notes the pause, resume and quit calls it receives, in order, so a test can compare the whole
// sequence and see a repeated or missing call.
class LifeRecorder : public engine::Component {
public:
    std::vector<std::string> calls;
    void onAppPause(bool isPause) override { calls.push_back(isPause ? "pause" : "resume"); }
    void onAppQuit() override { calls.push_back("quit"); }
};

// Opens a backend in the input mode under test and puts an engine on top of it. Tests push
// synthetic events into SDL's queue and then call frame(), which delivers them as a real window's
// events would be.
class SdlBackendTest : public ::testing::TestWithParam<SdlOptions::InputMode> {
protected:
    void SetUp() override {
        // The hints have to be set before SDL_Init, which picks the video driver. If that driver
        // is not available the test is skipped, and TearDown still runs with empty pointers.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL library behind the window
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        SdlOptions options;
        options.inputMode = GetParam();
        options.pacing = false;
        options.safeArea = {0.0f, 63.0f, 1080.0f, 2253.0f};
        m_Backend = std::make_unique<engine::SdlBackend>(options);
        std::string error;
        ASSERT_TRUE(m_Backend->open(error)) << error;
        m_Engine = std::make_unique<engine::Engine>(*m_Backend, m_Platform);
        // The scene keeps the component; this pointer is borrowed and valid until the engine is
        // reset.
        m_Life = m_Engine->scene().createObject("Life").addComponent<LifeRecorder>();
        // Runs one frame in advance, so events caused by opening the window are handled before the
        // test pushes its own.
        frame();
    }
    void TearDown() override {
        // The engine was built on a reference to the backend, so it goes first. SDL itself is shut
        // down last, once the owner of the window is gone.
        m_Engine.reset();
        m_Backend.reset();
        SDL_Quit();
    }

    // Polls first and steps after, so the step sees the events just pushed. When polling reports
    // the end, no step follows and the result is false.
    bool frame() {
        if (!m_Backend->pollEvents(*m_Engine)) return false;
        m_Engine->step();
        return true;
    }
    // Only queues the event; nothing reaches the engine until the next frame(). SDL returns 1 for
    // an event it accepted and 0 for one that was filtered out.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Positions are given as SDL does, in window coordinates counted from the top left corner.
    void mouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(m_Backend->window());
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // A repeat other than 0 marks a press that the keyboard generates while the key stays down.
    void keyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(m_Backend->window());
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        push(e);
    }
    void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(m_Backend->window());
        e.window.event = event;
        push(e);
    }
    const engine::Input& input() { return m_Engine->input(); }
    // The mouse mode stands for the editor, where the right button and Escape have a meaning of
    // their own.
    bool editor() const { return GetParam() == SdlOptions::InputMode::MOUSE; }

    engine::HeadlessPlatform m_Platform{""};  // saves nothing
    std::unique_ptr<engine::SdlBackend> m_Backend;
    std::unique_ptr<engine::Engine> m_Engine;
    LifeRecorder* m_Life = nullptr;
};

TEST_P(SdlBackendTest, ScreenIsTheDrawableWithTheSafeAreaScaled) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(m_Backend->window()), &w, &h);
    const engine::Screen& screen = m_Engine->screen();
    EXPECT_EQ(screen.width, w);
    EXPECT_EQ(screen.height, h);
    // The window may be smaller than 1080 by 2400, so shapes are compared as ratios. The tolerance
    // allows for sizes rounded to whole pixels.
    EXPECT_NEAR(static_cast<double>(h) / w, 2400.0 / 1080.0, 0.01);
    // The inset scales with the window: 63 of 2400 units stays the same share of the height. The
    // area spans the full 1080 units across, hence the full width below.
    EXPECT_NEAR(screen.safeArea.y / screen.height, 63.0 / 2400.0, 1e-4);
    EXPECT_NEAR(screen.safeArea.height / screen.height, 2253.0 / 2400.0, 1e-4);
    EXPECT_FLOAT_EQ(screen.safeArea.width, static_cast<float>(w));
}

TEST_P(SdlBackendTest, LeftButtonIsThePointerWithTheOriginAtTheBottom) {
    const int h = m_Engine->screen().height;
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 30);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().pointerDown);
    EXPECT_TRUE(input().pointerHeld);
    EXPECT_FALSE(input().pointerUp);
    // The pointer sits in the middle of a pixel and y is counted from the bottom, so window
    // position 10, 20 becomes 10.5 and h - 20.5. The release at 12, 30 has not been applied yet.
    EXPECT_FLOAT_EQ(input().pointerPosition.x, 10.5f);
    EXPECT_FLOAT_EQ(input().pointerPosition.y, static_cast<float>(h) - 20.5f);
    // A click within one frame still reaches the game as a press and then a release.
    ASSERT_TRUE(frame());
    EXPECT_FALSE(input().pointerDown);
    EXPECT_TRUE(input().pointerUp);
    EXPECT_FALSE(input().pointerHeld);
    EXPECT_FLOAT_EQ(input().pointerPosition.y, static_cast<float>(h) - 30.5f);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(input().pointerUp);
}

TEST_P(SdlBackendTest, RightButtonAndEscapeReachOnlyTheEditor) {
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
    keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    ASSERT_TRUE(frame());
    // Both flags follow the input mode, while the right button does not act as the pointer in
    // either mode.
    EXPECT_EQ(input().secondaryDown, editor());
    EXPECT_EQ(input().escapeDown, editor());
    EXPECT_FALSE(input().pointerDown);
    ASSERT_TRUE(frame());
    // The flags mark the moment of the press and are gone one frame later, although no release was
    // pushed.
    EXPECT_FALSE(input().secondaryDown);
    EXPECT_FALSE(input().escapeDown);
}

TEST_P(SdlBackendTest, KeysAreHeldFromTheirPressToTheirRelease) {
    auto key = [&](Uint32 type, SDL_Keycode code, Uint8 repeat = 0) { keyEvent(type, code, repeat); };
    key(SDL_KEYDOWN, SDLK_a);
    // The Enter key of the number pad counts as the ordinary Enter.
    key(SDL_KEYDOWN, SDLK_KP_ENTER);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().pressed(engine::Key::A));
    EXPECT_TRUE(input().pressed(engine::Key::ENTER));
    key(SDL_KEYDOWN, SDLK_a, 1);  // the keyboard's own repeat
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().held(engine::Key::A));
    // A repeat keeps the key held but must not look like a new press, or holding a key would
    // trigger its action again and again.
    EXPECT_FALSE(input().pressed(engine::Key::A));
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(input().held(engine::Key::A));
    EXPECT_TRUE(input().held(engine::Key::ENTER));
    EXPECT_TRUE(input().pressed(engine::Key::ESCAPE)) << "Escape is a key in every input mode";
    // A key held while the window loses the keyboard would never hear its release.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(frame());
    EXPECT_EQ(input().keysHeld, 0u);
}

// The left stick and the direction pad feed the same direction keys. A direction stays held as
// long as one of the two still gives it.
TEST_P(SdlBackendTest, AControllersPadStickAndButtonsAreKeys) {
    auto button = [&](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = 7;
        e.cbutton.button = which;
        push(e);
    };
    auto stick = [&](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = axis;
        e.caxis.value = value;
        push(e);
    };
    using engine::Key;
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    // The stick has two thresholds, so a value that trembles around one of them does not switch
    // the key on and off. -20000 is enough to begin a press, -12000 keeps one going, and 12000
    // from rest, tried further down, does not begin one.
    stick(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().pressed(Key::PAD_START));
    EXPECT_TRUE(input().pressed(Key::PAD_LEFT));
    // Between the release and the press lines a direction held goes on; below it ends.
    stick(SDL_CONTROLLER_AXIS_LEFTX, -12000);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().held(Key::PAD_LEFT));
    // The pad takes over in the same poll in which the stick returns to the middle, so the key
    // must be worked out from both and not cleared by the stick alone.
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().held(Key::PAD_LEFT)) << "the pad still holds the direction the stick let go";
    button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 12000);  // not far enough to begin
    button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(input().held(Key::PAD_LEFT));
    EXPECT_FALSE(input().held(Key::PAD_DOWN));
    EXPECT_FALSE(input().held(Key::PAD_START));
    EXPECT_TRUE(input().pressed(Key::PAD_A)) << "a press and release in one poll is still a press";
    // The quick press of A above lasts for a single frame; after it nothing may remain held.
    ASSERT_TRUE(frame());
    EXPECT_EQ(input().keysHeld, 0u);
}

TEST_P(SdlBackendTest, AKeyInterceptorTakesThePressesItWants) {
    // Returning true takes the key away from the game, so Enter is not even held; false lets Space
    // through as usual.
    m_Backend->setKeyInterceptor([](engine::Key key) { return key == engine::Key::ENTER; });
    for (SDL_Keycode code : {SDLK_RETURN, SDLK_SPACE}) keyEvent(SDL_KEYDOWN, code);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(input().held(engine::Key::ENTER));
    EXPECT_TRUE(input().pressed(engine::Key::SPACE));
}

// The finger that touches first owns the pointer until it is lifted. Movement and release of the
// second one must change nothing, or a stray touch would make the pointer jump or let go.
TEST_P(SdlBackendTest, FirstFingerDrivesThePointerAndOthersAreIgnored) {
    const engine::Screen& screen = m_Engine->screen();
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().pointerDown);
    EXPECT_FLOAT_EQ(input().pointerPosition.x, 0.25f * static_cast<float>(screen.width));
    // SDL gives finger positions as fractions from the top, so 0.75 down the screen is 0.25 of the
    // height from the bottom.
    EXPECT_FLOAT_EQ(input().pointerPosition.y, 0.25f * static_cast<float>(screen.height));
    finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f);
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().pointerHeld);
    EXPECT_FALSE(input().pointerUp);
    EXPECT_FLOAT_EQ(input().pointerPosition.x, 0.5f * static_cast<float>(screen.width));
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input().pointerUp);
}

// Minimizing a window can report both the lost focus and the minimizing, and coming back can again
// report two events. The game must see one pause and one resume, so the backend has to remember
// which state it is in.
TEST_P(SdlBackendTest, FocusChangesPauseAndResumeOnceEach) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(frame());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(frame());
    EXPECT_EQ(m_Life->calls, (std::vector<std::string>{"pause", "resume"}));
}

// The pause comes before the quit because progress is written on pause; quitting alone writes
// nothing. The loop ends through the false from polling, without another step.
TEST_P(SdlBackendTest, ClosingTheWindowPausesThenQuitsAndEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(frame());
    EXPECT_EQ(m_Life->calls, (std::vector<std::string>{"pause", "quit"}));
}

TEST_P(SdlBackendTest, ScreenshotIsAPngOfTheWindow) {
    // A name of this process's own: CTest runs the input modes side by side.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("brickstorm_backend_shot_" + std::to_string(getpid()) + ".png"))
            .string();
    // Removes a leftover first, so the size check cannot pass on a file from an earlier run.
    std::filesystem::remove(path);
    ASSERT_TRUE(m_Backend->saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}

// Runs the whole fixture once per input mode; the function at the end gives the runs readable
// names in place of numbers.
INSTANTIATE_TEST_SUITE_P(InputModes, SdlBackendTest,
                         ::testing::Values(SdlOptions::InputMode::MOUSE, SdlOptions::InputMode::TOUCH),
                         [](const auto& info) { return info.param == SdlOptions::InputMode::MOUSE ? "Mouse" : "Touch"; });

}  // namespace
