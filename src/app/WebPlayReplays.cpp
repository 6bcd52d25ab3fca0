/*
 * Joins the recorder and the instant replay to the page's loop. install() hangs the hooks and
 * frame() on the app. While the instant replay plays, presses and keys go to it instead of the
 * ads' overlay, and the recorder hears no input. The handlers don't start or stop a replay
 * themselves: they raise m_StartAsked or m_StopAsked, and frame() acts on the flags outside the
 * engine's step. A recorded attempt comes back through keep(), which encodes it and hands it to
 * the page.
 */
#include "WebPlayReplays.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "ads/SimulatedAdNetwork.h"
#include "game/GameControllerScript.h"
#include "game/GameScene.h"
#include "game/Scenes/PlayPanelScript.h"
#include "sim/AdOverlay.h"
#include "sim/GameNames.h"

namespace {

// The page's storage of recorded attempts is js/replays.js; it copies the bytes at once.
EM_JS(void, brickstorm_js_keep_replay, (const uint8_t* bytes, int size, const char* label, int frames, const char* hash), {
    Module['brickstormReplays'].keep(HEAPU8.slice(bytes, bytes + size),
                                     { label: UTF8ToString(label), frames: frames, hash: UTF8ToString(hash) });
});

// The page's REPLAYS button, over the main menu only.
EM_JS(void, brickstorm_js_show_replays_button, (int shown), { Module['brickstormReplays'].showButton(shown !== 0); });

std::string spaced(std::string name) {
    for (char& c : name) c = c == '_' ? ' ' : c;
    return name;
}

// "NORMAL · LEVEL 4 · DIFFICULTY: VERY EASY": the stage the attempt was made at, in the main
// menu's words.
std::string attemptLabel() {
    // Read when the attempt is kept, from the game's state at that moment.
    const GC* gc = GC::instance();
    if (gc == nullptr) return "";
    // A TEST plays on the normal set's counters, which say nothing of the stage played.
    if (gc->isCustomStageActive()) return std::string("TEST \xC2\xB7 ") + gc->m_MyStages.play().title();
    // The slot counts from zero, so a stored 3 reads LEVEL 4; with no slot the label says LEVEL 0.
    const int* stage = GC::stageNumSlot(gc->m_Layout, gc->m_DifficultyStatus);
    return spaced(GameNames::layouts().at(static_cast<size_t>(gc->m_Layout))) + " \xC2\xB7 LEVEL " +
           std::to_string(stage != nullptr ? static_cast<long long>(*stage) + 1 : 0) + " \xC2\xB7 DIFFICULTY: " +
           GameNames::difficultyWords().at(static_cast<size_t>(gc->m_DifficultyStatus));
}


}  // namespace

// The recorder's callback holds this object's address, as do the hooks of install(), so the object
// must stay in place while the app can call them.
WebPlayReplays::WebPlayReplays(engine::WebApp& app, AdOverlay& ads)
    : m_App(app), m_Ads(ads), m_Recorder(app.engine(), [this](const Replay& replay) { keep(replay); }, false) {}

void WebPlayReplays::install() {
    engine::Engine& engine = m_App.engine();
    engine::WebBackend& backend = m_App.backend();
    // The recorder never hears what the instant replay plays: that is not the attempt.
    engine.setInputHook([this](engine::Input& input) {
        // Runs before the test for playing, so the banner knows the device in use from its first
        // frame.
        m_InUse = ReplayBanner::deviceAfter(m_InUse, input, m_App.platform().isEditor());
        if (!m_Instant.playing()) m_Recorder.onInput(input);
        m_Instant.onInput(input);
    });
    // A pause ends the instant replay first, so the game pauses (and saves) as it really is.
    engine.setAppEventHook([this](engine::Engine::AppEvent event) {
        m_Instant.onAppEvent(event);
        m_Recorder.onAppEvent(event);
    });
    backend.setPressInterceptor([this](engine::Vec2 pixel) { return press(pixel); });
    backend.setKeyInterceptor([this](engine::Key pressed) { return key(pressed); });
    backend.setKeyListener([this](const char* name) { return pageKey(name); });
    m_App.setFrame([this] { frame(); });
}

bool WebPlayReplays::press(engine::Vec2 pixel) {
    if (!m_Instant.playing()) return m_Ads.press(pixel, GameScene::simulatedAdNetwork());
    // Only asks: frame() stops the replay at its next turn.
    m_StopAsked = true;
    m_InUse = ReplayBanner::Device::TOUCH;
    return true;
}

bool WebPlayReplays::key(engine::Key key) {
    if (!m_Instant.playing()) return m_Ads.key(key, GameScene::simulatedAdNetwork());
    // The replay takes every key; a controller's B ends it, as R and Escape do.
    m_InUse = ReplayBanner::deviceOfKeys(engine::keyMask({key}), m_InUse);
    if (key == engine::Key::PAD_B || key == engine::Key::ESCAPE) m_StopAsked = true;
    return true;
}

// R is none of the game's keys: the page hears it by its name, in either case.
bool WebPlayReplays::pageKey(const char* name) {
    const bool r = std::strcmp(name, "r") == 0 || std::strcmp(name, "R") == 0;
    // One key does both: it stops a replay that plays and starts one that is available. With
    // neither, the key is left unclaimed.
    if (r && (m_Instant.playing() || m_Instant.available())) {
        (m_Instant.playing() ? m_StopAsked : m_StartAsked) = true;
        m_InUse = ReplayBanner::Device::KEYS;
        return true;
    }
    if (std::strcmp(name, "Escape") == 0 && m_Instant.playing()) {
        m_StopAsked = true;
        m_InUse = ReplayBanner::Device::KEYS;
        return true;
    }
    return false;
}

void WebPlayReplays::frame() {
    engine::Engine& engine = m_App.engine();
    if (m_Instant.playing()) {
        // The stop comes before the step, and playing() is asked again after it. A frame that ends
        // the replay therefore only presents, and live play goes on with the next frame.
        if (m_StopAsked || m_Instant.finished()) m_Instant.stop();
        m_StopAsked = false;
        // At a speed below 1x some page frames have no replay frame due; those show the picture
        // again without moving the engine.
        if (m_Instant.playing() && m_InstantSpeed.framesNow() > 0) {
            engine.step();
        } else {
            m_App.backend().present(engine);
        }
        return;
    }
    // A stop can be left over when a pause ended the replay before frame() saw the flag. Kept, it
    // would end the next replay at once.
    m_StopAsked = false;
    engine.step();
    showButtons();
    if (m_StartAsked) {
        // Cleared whether or not the replay starts, so a refused request isn't tried again on each
        // frame.
        m_StartAsked = false;
        m_Instant.start();
        // showButtons() doesn't run while the replay plays, so the button is hidden here; the
        // first live frame sets it again.
        if (m_Instant.playing() && GC::instance() != nullptr) GC::instance()->m_PlayPanel->showReplayButton(false);
    }
}

void WebPlayReplays::showButtons() {
    GC* gc = GC::instance();
    if (gc == nullptr || gc->m_PlayPanel == nullptr) return;
    if (!m_Wired) {
        gc->m_PlayPanel->m_OnReplay = [this] { m_StartAsked = true; };
        m_Wired = true;
    }
    // Told on each live frame, after the step, so the button follows what that step changed.
    gc->m_PlayPanel->showReplayButton(m_Instant.available());
    const ads::SimulatedAdNetwork* ads = GameScene::simulatedAdNetwork();
    const int menu = gc->m_CurrentGameState == GC::GameState::MAIN_MENU && (ads == nullptr || !ads->fullScreen()) ? 1 : 0;
    // The page is called only on a change. m_MenuShown starts at -1, which equals neither 0 nor 1,
    // so the first pass always tells it.
    if (menu != m_MenuShown) {
        m_MenuShown = menu;
        brickstorm_js_show_replays_button(menu);
    }
}

void WebPlayReplays::keep(const Replay& replay) {
    const std::vector<uint8_t> bytes = replay.encode();
    ++m_Kept;
    m_LastKeptBytes = bytes.size();
    m_LastKeptHash = replay.finalHash;
    // The bytes and the temporary strings live just until this call returns. The hash goes as text
    // because a JavaScript number can't hold all 64-bit values exactly.
    brickstorm_js_keep_replay(bytes.data(), static_cast<int>(bytes.size()), attemptLabel().c_str(),
                              static_cast<int>(replay.frames.size()), ReplayBanner::hashText(replay.finalHash).c_str());
}

void WebPlayReplays::draw(engine::OverlayCanvas& canvas, const engine::Screen& screen) const {
    if (!m_Instant.playing()) return;
    ReplayBanner::draw(canvas, screen, ReplayBanner::instantLine(m_InUse, m_Instant.played(), m_Instant.length()));
}

std::string WebPlayReplays::stateJson() const {
    return std::string("{\"mode\":\"play\",\"instantAvailable\":") + (m_Instant.available() ? "true" : "false") +
           ",\"instantPlaying\":" + (m_Instant.playing() ? "true" : "false") +
           ",\"instantPlayed\":" + std::to_string(m_Instant.played()) +
           ",\"instantLength\":" + std::to_string(m_Instant.length()) +
           ",\"recording\":" + (m_Recorder.recording() ? "true" : "false") + ",\"kept\":" + std::to_string(m_Kept) +
           ",\"lastBytes\":" + std::to_string(m_LastKeptBytes) + ",\"lastHash\":\"" + ReplayBanner::hashText(m_LastKeptHash) + "\"}";
}
