// brickstorm for the browser: the game on the web engine layer, with saved data in
// IndexedDB and the simulated ad network drawn over the game. The page's own scripts can
// drive it through brickstorm_debug(line) (Module.brickstormDebug in page.js), which runs one
// line of the scenario language plus a few commands of the web build (web-*), for the
// browser test and for looking into a running game from the developer console. No address,
// message or network answer ever reaches it.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/SimulatedAdNetwork.h"
#include "engine/Ui.h"
#include "engine/web/WebApp.h"
#include "game/GameControllerScript.h"
#include "game/GameScene.h"
#include "game/Scripting/ScenarioHost.h"
#include "game/Scripting/ScenarioRunner.h"

#ifndef BRICKSTORM_WEB_VERSION
#define BRICKSTORM_WEB_VERSION "unknown"
#endif

namespace {

class WebScenarioHost : public ScenarioHost {
public:
    explicit WebScenarioHost(engine::WebApp& app) : m_App(app) {}

    engine::Engine& engine() override { return m_App.engine(); }
    void startGame() override {
        GameScene::resetStatics();
        GameScene::build(m_App.engine(), adSettings());
    }
    void pointerDown(engine::Vec2 pixel) override { m_App.backend().pointerDown(pixel); }
    void pointerMove(engine::Vec2 pixel) override { m_App.backend().pointerMove(pixel); }
    void pointerUp() override { m_App.backend().pointerUp(); }
    void secondaryDown() override { m_App.backend().secondaryDown(); }
    void escapeDown() override { m_App.backend().escapeDown(); }
    void setDataFolder(const std::string& folder) override { m_App.platform().setDataFolder(folder); }
    void setEditor(bool editor) override { m_App.platform().setEditor(editor); }
    void setUnixTime(int64_t seconds) override { m_App.platform().setUnixTime(seconds); }
    int64_t unixTime() const override { return m_App.platform().unixTimeNow(); }

private:
    engine::WebApp& m_App;
};

// What the simulated ad network would put on a phone's screen, drawn over the game as the
// desktop window draws it: banners where the network places them, and full-screen ads with
// their countdown and a close button the player presses. Presses on a full-screen ad are its
// own.
class WebAdOverlay {
public:
    void draw(engine::WebRenderer& renderer, const engine::Screen& screen) {
        m_Screen = {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        m_CloseShown = false;
        ads::SimulatedAdNetwork* ads = GameScene::simulatedAdNetwork();
        if (ads == nullptr) return;
        ads->setScreen(screen.width, screen.height, screen.dpi / 160.0);
        const float unit = m_Screen.width / 1080.0f;

        for (const ads::BannerState& banner : ads->banners()) {
            if (!banner.m_visible) continue;
            const engine::Rect rect = bannerRect(banner);
            renderer.fillRoundedRect(rect, 8.0f * unit, banner.m_loaded ? CARD : CARD_EMPTY);
            renderer.drawText(rect, "Advertisement", std::fmin(rect.height * 0.32f, 44.0f * unit), INK);
        }

        const std::optional<ads::FullScreenState> shown = ads->fullScreen();
        if (!shown) return;
        renderer.drawRect(m_Screen, "", SHADE);
        const engine::Rect card{m_Screen.width * 0.08f, m_Screen.height * 0.22f, m_Screen.width * 0.84f,
                                m_Screen.height * 0.56f};
        renderer.fillRoundedRect(card, 28.0f * unit, CARD);
        const bool rewarded = shown->m_kind == ads::AdKind::Rewarded;
        const engine::Rect title{card.x, card.y + card.height * 0.72f, card.width, card.height * 0.2f};
        renderer.drawText(title, rewarded ? "Rewarded video" : "Advertisement", 64.0f * unit, INK);
        const engine::Rect line{card.x, card.y + card.height * 0.42f, card.width, card.height * 0.2f};
        if (rewarded) {
            const std::string status = shown->m_rewardEarned ? "Reward earned: one hour without ads"
                                                             : "Reward in " + secondsText(shown->m_videoRemainingSeconds);
            renderer.drawText(line, status, 46.0f * unit, ACCENT);
        } else {
            renderer.drawText(line, "A word from our sponsors", 46.0f * unit, ACCENT);
        }
        const engine::Rect note{card.x, card.y + card.height * 0.12f, card.width, card.height * 0.15f};
        if (shown->m_closesInSeconds) {
            renderer.drawText(note, "Closes in " + secondsText(*shown->m_closesInSeconds), 38.0f * unit, INK);
            return;
        }
        // The player closes it: an interstitial after a short wait, a video at any time (before
        // its end the reward is lost).
        if (!rewarded && shown->m_elapsedSeconds < CLOSE_AFTER_SECONDS) {
            renderer.drawText(note, "Close in " + secondsText(CLOSE_AFTER_SECONDS - shown->m_elapsedSeconds),
                              38.0f * unit, INK);
            return;
        }
        m_CloseShown = true;
        const engine::Rect button = closeButton();
        renderer.fillRoundedRect(button, button.width * 0.5f, CLOSE);
        renderer.drawText(button, "X", button.height * 0.55f, CARD);
    }

    // True when the press belongs to the overlay; a press on the close button closes the ad.
    bool press(engine::Vec2 pixel) {
        ads::SimulatedAdNetwork* ads = GameScene::simulatedAdNetwork();
        if (ads == nullptr || !ads->fullScreen()) return false;
        if (m_CloseShown && closeButton().contains(pixel)) ads->closeFullScreen();
        return true;  // a full-screen ad covers the game: nothing under it is touched
    }

    // Screen pixels, origin bottom-left, like every other rectangle of the engine.
    engine::Rect bannerRect(const ads::BannerState& banner) const {
        return {static_cast<float>(banner.m_x), m_Screen.height - static_cast<float>(banner.m_y + banner.m_height),
                static_cast<float>(banner.m_width), static_cast<float>(banner.m_height)};
    }
    bool closeShown() const { return m_CloseShown; }
    engine::Rect closeButton() const {
        const float size = m_Screen.width * 0.12f;
        return {m_Screen.width - size * 1.3f, m_Screen.height - size * 1.3f, size, size};
    }

private:
    static constexpr engine::Color SHADE{0.0f, 0.0f, 0.0f, 0.82f};
    static constexpr engine::Color CARD{0.93f, 0.93f, 0.95f, 1.0f};
    static constexpr engine::Color CARD_EMPTY{0.55f, 0.56f, 0.6f, 1.0f};
    static constexpr engine::Color INK{0.12f, 0.12f, 0.16f, 1.0f};
    static constexpr engine::Color ACCENT{0.95f, 0.55f, 0.1f, 1.0f};
    static constexpr engine::Color CLOSE{0.2f, 0.2f, 0.24f, 1.0f};
    static constexpr double CLOSE_AFTER_SECONDS = 2.0;  // an interstitial may be closed after this long

    static std::string secondsText(double seconds) {
        return std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
    }

    engine::Rect m_Screen;
    bool m_CloseShown = false;
};

struct WebGame {
    engine::WebApp app;
    WebScenarioHost host{app};
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRunner runner{host, out, err};
    WebAdOverlay adOverlay;
    int lineNumber = 0;
    std::string reply;
};

WebGame* g_Game = nullptr;

std::string rectJson(const engine::Rect& r) {
    char json[128];
    std::snprintf(json, sizeof json, "[%.1f,%.1f,%.1f,%.1f]", r.x, r.y, r.width, r.height);
    return json;
}

// Where a user-interface element is on the screen, for pressing it with a real finger.
std::string rectCommand(const std::vector<std::string>& w) {
    if (w.size() != 2) return "usage: web-rect NAME";
    engine::Engine& engine = g_Game->app.engine();
    const engine::GameObject* element = engine.scene().find(w[1]);
    if (element == nullptr) return "web-rect " + w[1] + ": no object of that name";
    g_Game->out << "{\"rect\":" << rectJson(engine.ui().rectOf(*element))
                << ",\"visible\":" << (element->activeInHierarchy() ? "true" : "false") << "}\n";
    return "";
}

// What the ad overlay shows, as drawn in the last frame.
std::string adsStateCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-ads";
    const ads::SimulatedAdNetwork* ads = GameScene::simulatedAdNetwork();
    if (ads == nullptr) return "no ad network (the game has not started)";
    const WebAdOverlay& overlay = g_Game->adOverlay;
    std::string banners;
    for (const ads::BannerState& banner : ads->banners()) {
        if (!banner.m_visible) continue;
        if (!banners.empty()) banners += ",";
        banners += "{\"rect\":" + rectJson(overlay.bannerRect(banner)) +
                   ",\"loaded\":" + (banner.m_loaded ? "true" : "false") + "}";
    }
    const std::optional<ads::FullScreenState> shown = ads->fullScreen();
    const char* kind = !shown ? "NONE" : shown->m_kind == ads::AdKind::Rewarded ? "REWARDED" : "INTERSTITIAL";
    g_Game->out << "{\"banners\":[" << banners << "],\"fullScreen\":\"" << kind << "\",\"close\":"
                << (overlay.closeShown() ? rectJson(overlay.closeButton()) : std::string("null")) << "}\n";
    return "";
}

std::string listCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-list";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(g_Game->app.platform().dataFolder(), error)) {
        g_Game->out << entry.path().filename().string() << "\n";
    }
    return "";
}

std::string statsCommand(const std::vector<std::string>& w) {
    (void)w;
    engine::WebApp& app = g_Game->app;
    engine::Engine& engine = app.engine();
    const engine::Screen& screen = engine.screen();
    int pauses = 0;
    for (const auto& line : engine.log().lines()) pauses += line.text == "pause" ? 1 : 0;
    char json[1024];
    std::snprintf(json, sizeof json,
                  "{\"frames\":%lld,\"realtime\":%.4f,\"quads\":%zu,\"renderer\":\"%s\",\"width\":%d,\"height\":%d,"
                  "\"safeArea\":[%.1f,%.1f,%.1f,%.1f],\"pixelRatio\":%.3f,\"audioUnlocked\":%s,\"audioStarted\":%d,"
                  "\"drawMs\":%.2f,\"loopFrames\":%lld,\"frameWorkMs\":%.3f,\"pointerEvents\":%d,\"pointer\":[%.1f,%.1f,%d],\"hidden\":%s,\"storageBusy\":%s,\"storageSaving\":%s,\"pauseLogs\":%d,\"dataFolder\":\"%s\","
                  "\"screenAwake\":%s,\"version\":\"%s\",\"camera\":[%.4f,%.4f,%.4f]}\n",
                  engine.time().frameCount(), engine.time().realtimeSinceStartup(),
                  app.backend().renderer().lastQuadCount(), app.backend().renderer().backendName(), screen.width,
                  screen.height, screen.safeArea.x, screen.safeArea.y, screen.safeArea.width, screen.safeArea.height,
                  app.backend().pixelRatio(), engine::WebAudioOutput::unlocked() ? "true" : "false",
                  engine::WebAudioOutput::startedCount(), app.backend().lastDrawMs(), app.loopFrames(),
                  app.frameWorkMsTotal(), app.backend().pointerEvents(),
                  engine.input().pointerPosition.x, engine.input().pointerPosition.y, engine.input().pointerHeld ? 1 : 0,
                  app.hidden() ? "true" : "false",
                  engine::WebApp::storageBusy() ? "true" : "false", engine::WebApp::storageSaving() ? "true" : "false",
                  pauses, app.platform().dataFolder().c_str(), app.platform().screenAwakeWanted() ? "true" : "false",
                  BRICKSTORM_WEB_VERSION,
                  engine.mainCamera().position.x, engine.mainCamera().position.y, engine.mainCamera().orthographicSize);
    g_Game->out << json;
    return "";
}

void addWebCommands(ScenarioRunner& runner) {
    runner.addCommand("web-rect", rectCommand);
    runner.addCommand("web-ads", adsStateCommand);
    runner.addCommand("web-list", listCommand);
    runner.addCommand("web-flush", [](const std::vector<std::string>&) {
        engine::WebApp::flushStorage();
        return std::string();
    });
    runner.addCommand("web-stats", statsCommand);
}

std::string runLine(const std::string& line) {
    WebGame& game = *g_Game;
    game.app.backend().setScripted(true);
    const bool ok = game.runner.runLine(line, ++game.lineNumber);
    game.app.backend().setScripted(false);
    std::string text = game.out.str() + game.err.str();
    game.out.str("");
    game.err.str("");
    return ok ? text : "ERROR " + text;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* brickstorm_debug(const char* line) {
    if (g_Game == nullptr || !g_Game->runner.started()) return "ERROR the game is still loading\n";
    g_Game->reply = runLine(line);
    return g_Game->reply.c_str();
}

int main() {
    g_Game = new WebGame;  // lives as long as the page
    addWebCommands(g_Game->runner);
    // In the browser the player closes full-screen ads, with the overlay's close button.
    g_Game->host.adSettings().m_player = ads::SimulationSettings::Player::Manual;
    engine::WebBackend& backend = g_Game->app.backend();
    backend.setOverlay([](engine::Engine& engine, engine::WebRenderer& renderer) {
        g_Game->adOverlay.draw(renderer, engine.screen());
    });
    backend.setPressInterceptor([](engine::Vec2 pixel) { return g_Game->adOverlay.press(pixel); });
    // The screen stays on while a stage is played, and may go dark in the menus and in pause.
    g_Game->app.setBeforeFrame([] {
        const GC* gc = GC::instance();
        const GC::GameState state = gc != nullptr ? gc->m_CurrentGameState : GC::GameState::MAIN_MENU;
        g_Game->app.platform().keepScreenAwake(
            state == GC::GameState::PLAY_____START || state == GC::GameState::PLAY_____TOUCH_WAIT ||
            state == GC::GameState::PLAY_____PLAYING || state == GC::GameState::GET_ITEM_____ITEM_SELECT);
    });
    const bool drawing = g_Game->app.start([] {
        // The scenario runner's start is the game's start: it builds the scene and runs the
        // start-up frame, so the page and the scripts see one and the same game.
        const std::string reply = runLine("start");
        if (!reply.empty()) std::fprintf(stderr, "%s", reply.c_str());
        EM_ASM({
            Module['brickstormReady'] = true;
            if (Module['onBrickstormReady']) Module['onBrickstormReady']();
        });
    });
    if (!drawing) std::fprintf(stderr, "brickstorm: this browser can draw neither WebGL2 nor Canvas 2D\n");
    return 0;
}
