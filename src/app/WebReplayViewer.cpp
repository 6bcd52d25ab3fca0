/*
 * Plays one recorded replay in the page and checks how it ends. load() decodes it and sets the
 * recorded screen and editor flag; begin() then takes over input and frames and creates the
 * player. Keys, taps and the page's buttons meet in control(), which changes m_Speed, and frame()
 * asks m_Speed how many replay frames to step. After the last one, end() takes the state's hash
 * for line() to compare with the recorded one. A failure in load() or begin() stays in m_Error,
 * and the viewer then shows that instead of playing.
 */
#include "WebReplayViewer.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "sim/PlayStateHash.h"

namespace {

// The page's bar of buttons follows the replay: its pause button's word, and the end.
EM_JS(void, brickstorm_js_viewer_state, (int paused, int ended), {
    Module['brickstormReplays'].viewerState(paused !== 0, ended !== 0);
});

// Back to the game: the page starts again as the player's.
EM_JS(void, brickstorm_js_leave_viewer, (), { Module['brickstormReplays'].leaveViewer(); });


}  // namespace

bool WebReplayViewer::load(const uint8_t* data, size_t size) {
    std::string error;
    // Checked before decoding, so an oversized file is never parsed.
    if (size > Replay::MAX_FILE_BYTES) {
        error = "it is larger than the largest replay the game writes";
    } else if (Replay::decode(data, size, m_Replay, error)) {
        m_App.backend().setFixedScreen(m_Replay.screen);
        m_App.platform().setEditor(m_Replay.editor);
        return true;
    }
    // begin() reads this later and makes no player when it is set.
    m_Error = error;
    std::fprintf(stderr, "brickstorm: cannot play the replay: %s\n", error.c_str());
    return false;
}

void WebReplayViewer::begin() {
    engine::WebBackend& backend = m_App.backend();
    // The handlers are set even after a failed load, so the viewer can still be left by key.
    backend.setPressInterceptor([this](engine::Vec2) {
        m_InUse = ReplayBanner::Device::TOUCH;
        control(Control::PAUSE);
        return true;
    });
    backend.setKeyInterceptor([this](engine::Key key) {
        m_InUse = ReplayBanner::deviceOfKeys(engine::keyMask({key}), m_InUse);
        switch (key) {
            case engine::Key::SPACE:
            case engine::Key::PAD_A: control(Control::PAUSE); break;
            case engine::Key::RIGHT:
            case engine::Key::PAD_RIGHT: control(Control::STEP); break;
            case engine::Key::UP:
            case engine::Key::PAD_UP: control(Control::FASTER); break;
            case engine::Key::DOWN:
            case engine::Key::PAD_DOWN: control(Control::SLOWER); break;
            case engine::Key::ESCAPE:
            case engine::Key::PAD_B: control(Control::END); break;
            default: break;
        }
        // Keys without a control are claimed too, so the viewer's input doesn't reach the game.
        return true;
    });
    // The window's other key for a step, which is none of the game's.
    backend.setKeyListener([this](const char* key) {
        if (std::strcmp(key, ".") != 0) return false;
        m_InUse = ReplayBanner::Device::KEYS;
        control(Control::STEP);
        return true;
    });
    // The replay holds its own pauses; a hidden page only stops showing it.
    m_App.setHidingPauses(false);
    m_App.setFrame([this] { frame(); });
    if (m_Error.empty()) {
        m_Player = std::make_unique<ReplayPlayer>(m_App.engine(), m_Replay);
        m_Error = m_Player->begin();
        if (!m_Error.empty()) {
            std::fprintf(stderr, "brickstorm: cannot play the replay: %s\n", m_Error.c_str());
            // Without a player, frame() just presents and line() gives the error.
            m_Player.reset();
        }
    }
    tellPage();
}

void WebReplayViewer::control(Control control) {
    switch (control) {
        case Control::PAUSE: m_Speed.togglePause(); break;
        case Control::STEP: m_Speed.stepOne(); break;
        case Control::SLOWER: m_Speed.slower(); break;
        case Control::FASTER: m_Speed.faster(); break;
        // Returns without tellPage(), since the page is being left.
        case Control::END: brickstorm_js_leave_viewer(); return;
    }
    tellPage();
}

void WebReplayViewer::frame() {
    engine::Engine& engine = m_App.engine();
    engine::WebBackend& backend = m_App.backend();
    // Zero when there is no player, when the replay is done, or when the speed has no frame due,
    // as in a pause.
    const int frames = m_Player && !m_Player->done() ? m_Speed.framesNow() : 0;
    if (frames == 0) {
        backend.present(engine);
        return;
    }
    // Faster than shown: only the last of the frames is drawn.
    for (int k = 0; k < frames && !m_Player->done(); ++k) {
        // The second test catches a replay that ends inside the batch. With 4 frames due and 8 of
        // 10 played, k = 0 plays the ninth undrawn and k = 1 draws the tenth, though k never
        // reaches 3.
        backend.setDrawing(k == frames - 1 || m_Player->framesPlayed() + 1 == m_Player->frameCount());
        m_Player->step();
    }
    backend.setDrawing(true);
    // Reached once: from the next frame on, done() makes the count above zero and frame() returns
    // early.
    if (m_Player->done()) end();
}

void WebReplayViewer::end() {
    // The player finishes before the hash is taken, and m_Finished is set before line() is
    // printed, so that it gives the end line.
    m_Player->finish();
    m_FinalHash = PlayStateHash::now();
    m_Finished = true;
    std::printf("brickstorm: %s\n", line().c_str());
    tellPage();
}

void WebReplayViewer::tellPage() const { brickstorm_js_viewer_state(m_Speed.paused() ? 1 : 0, m_Finished ? 1 : 0); }

std::string WebReplayViewer::line() const {
    // An error outranks the other states. The zero counts below serve for the time before begin()
    // has made a player.
    if (!m_Error.empty()) return "THIS REPLAY CANNOT BE PLAYED";
    if (m_Finished) return ReplayBanner::endLine(m_FinalHash == m_Replay.finalHash, m_FinalHash);
    return ReplayBanner::windowLine(m_InUse, m_Speed.text(), m_Speed.paused(), m_Player ? m_Player->framesPlayed() : 0,
                                    m_Player ? m_Player->frameCount() : 0);
}

void WebReplayViewer::draw(engine::OverlayCanvas& canvas, const engine::Screen& screen) const {
    ReplayBanner::draw(canvas, screen, line());
}

std::string WebReplayViewer::stateJson() const {
    const auto played = m_Player ? m_Player->framesPlayed() : 0;
    const auto count = m_Player ? m_Player->frameCount() : 0;
    // Fixed words stand in for the reader's message, whose characters would need escaping in JSON.
    return std::string("{\"mode\":\"viewer\",\"error\":\"") + (m_Error.empty() ? "" : "cannot be played") +
           "\",\"played\":" + std::to_string(played) + ",\"count\":" + std::to_string(count) +
           ",\"paused\":" + (m_Speed.paused() ? "true" : "false") + ",\"speed\":\"" + m_Speed.text() +
           "\",\"finished\":" + (m_Finished ? "true" : "false") + ",\"finalHash\":\"" + ReplayBanner::hashText(m_FinalHash) +
           "\",\"recordedHash\":\"" + ReplayBanner::hashText(m_Replay.finalHash) + "\",\"line\":\"" + line() + "\"}";
}
