// brickstorm for the browser: the game on the web engine layer, with saved data in
// IndexedDB and the simulated ad network drawn over the game. The page's own scripts can
// drive it through brickstorm_debug(line) (Module.brickstormDebug in page.js), which runs one
// line of the scenario language plus a few commands of the web build (web-*), for the
// browser test and for looking into a running game from the developer console. No message or
// network answer ever reaches it; of the address only a stage code (#stage=CODE), which is
// checked as any pasted code is.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/SimulatedAdNetwork.h"
#include "engine/Ui.h"
#include "engine/web/WebApp.h"
#include "game/GameControllerScript.h"
#include "game/GamePictures.h"
#include "game/MyStages/StageCode.h"
#include "game/Object/ObjectTemplates.h"
#include "WebStageChecker.h"
#include "game/GameScene.h"
#include "WebPlayReplays.h"
#include "WebReplayViewer.h"
#include "sim/AdOverlay.h"
#include "sim/PlayStateHash.h"
#include "sim/ScenarioHost.h"
#include "sim/ScenarioRunner.h"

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
    bool pointerWaiting() const override { return m_App.backend().pointerWaiting(); }
    void keyDown(engine::Key key) override { m_App.backend().keyDown(key); }
    void keyUp(engine::Key key) override { m_App.backend().keyUp(key); }
    void setDataFolder(const std::string& folder) override { m_App.platform().setDataFolder(folder); }
    void setEditor(bool editor) override { m_App.platform().setEditor(editor); }
    void setWallTime(engine::WallTime time) override { m_App.platform().setWallTime(time); }
    engine::WallTime wallTime() const override { return m_App.platform().wallTime(); }

private:
    engine::WebApp& m_App;
};

struct WebGame {
    engine::WebApp app;
    WebScenarioHost host{app};
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRunner runner{host, out, err};
    AdOverlay adOverlay;
    int lineNumber = 0;
    std::string reply;
    // The page's replays: recorded and replayed in play, or one watched in a page of its own.
    WebPlayReplays replays{app, adOverlay};
    WebReplayViewer viewer{app};
    bool watching = false;
    std::vector<uint8_t> inbox;  // bytes the page hands over (a replay)
};

WebGame* g_Game = nullptr;

// The text after "#stage=" in the page's address, into `buffer` (a character past ASCII as '?',
// which no code has); its length, or -1 when the address names no stage.
EM_JS(int, brickstorm_js_address_stage, (char* buffer, int size), {
    var hash = location.hash;
    if (hash.indexOf('#stage=') !== 0) return -1;
    var code = hash.substring(7);
    var length = Math.min(code.length, size - 1);
    for (var i = 0; i < length; ++i) {
        var c = code.charCodeAt(i);
        HEAPU8[buffer + i] = c < 128 ? c : 63;
    }
    HEAPU8[buffer + length] = 0;
    return length;
});

// A stage the address names is played at once, as brickstorm --stage CODE does; a code that is
// not a whole stage code is one line in the log and the page opens as always.
void openStageFromAddress() {
    std::string code(StageCode::MAX_LENGTH + 2, '\0');
    const int length = brickstorm_js_address_stage(code.data(), static_cast<int>(code.size()));
    if (length < 0 || GC::instance() == nullptr) return;
    code.resize(static_cast<size_t>(length));
    StageGrid grid;
    std::string reason;
    if (!StageCode::decode(code, grid, reason)) {
        // The page keeps no log of its own: its console is where a refusal is read.
        std::fprintf(stderr, "brickstorm: the stage code in the address is refused: %s\n", reason.c_str());
        return;
    }
    GC::instance()->testCustomStage(grid);
}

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
    const AdOverlay& overlay = g_Game->adOverlay;
    std::string banners;
    for (const AdOverlay::Banner& banner : overlay.banners()) {
        if (!banners.empty()) banners += ",";
        banners += "{\"rect\":" + rectJson(banner.rect) + ",\"loaded\":" + (banner.loaded ? "true" : "false") + "}";
    }
    const std::optional<ads::FullScreenState> shown = ads->fullScreen();
    const char* kind = !shown ? "NONE" : shown->m_kind == ads::AdKind::Rewarded ? "REWARDED" : "INTERSTITIAL";
    g_Game->out << "{\"banners\":[" << banners << "],\"fullScreen\":\"" << kind << "\",\"close\":"
                << (overlay.closeShown() ? rectJson(overlay.closeButton()) : std::string("null")) << "}\n";
    return "";
}

// Where the last frame drew text: the boxes a picture comparison leaves out.
std::string textsCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-texts";
    std::string boxes;
    for (const engine::Rect& box : g_Game->app.backend().renderer().textBoxes()) {
        if (!boxes.empty()) boxes += ",";
        boxes += rectJson(box);
    }
    g_Game->out << "[" << boxes << "]\n";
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
                  "\"screenAwake\":%s,\"version\":\"%s\",\"camera\":[%.4f,%.4f,%.4f],\"drawMsTotal\":%.3f,\"handOverMsTotal\":%.3f,\"worldLayouts\":%lld,\"worldChanges\":%d,\"worldDraws\":%zu}\n",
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
                  engine.mainCamera().position.x, engine.mainCamera().position.y, engine.mainCamera().orthographicSize,
                  app.backend().drawMsTotal(), app.backend().renderer().handOverMsTotal(),
                  app.backend().renderer().world().layoutCount(), app.backend().renderer().world().lastChangeCount(),
                  app.backend().renderer().world().draws().size());
    g_Game->out << json;
    return "";
}

// The replays of this page: in play, the instant replay and the attempts kept; in a page
// watching one, how far it is and whether it reached its recorded hash.
std::string replayCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-replay";
    g_Game->out << (g_Game->watching ? g_Game->viewer.stateJson() : g_Game->replays.stateJson()) << "\n";
    return "";
}

// The play state's hash now, whole and without the ad controller's pacing counters (which a
// continued game starts afresh).
std::string hashCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-hash";
    g_Game->out << "{\"all\":\"" << ReplayBanner::hashText(PlayStateHash::now()) << "\",\"continued\":\""
                << ReplayBanner::hashText(PlayStateHash::now(PlayStateHash::AdPacing::LEFT_OUT)) << "\"}\n";
    return "";
}

void addWebCommands(ScenarioRunner& runner) {
    runner.addCommand("web-replay", replayCommand);
    runner.addCommand("web-hash", hashCommand);
    runner.addCommand("web-rect", rectCommand);
    runner.addCommand("web-ads", adsStateCommand);
    runner.addCommand("web-texts", textsCommand);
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

// Room for `size` bytes the page is about to hand over, at most the largest replay.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* brickstorm_web_inbox(int size) {
    if (g_Game == nullptr || size < 0 || static_cast<size_t>(size) > Replay::MAX_FILE_BYTES) return nullptr;
    g_Game->inbox.assign(static_cast<size_t>(size), 0);
    return g_Game->inbox.data();
}

// Whether the bytes in the inbox are a replay this game plays: "" or why not, by the reader
// every program uses. The page asks before it starts again to watch one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brickstorm_web_check_replay() {
    if (g_Game == nullptr) return "the game is still loading";
    Replay replay;
    std::string error;
    g_Game->reply = Replay::decode(g_Game->inbox.data(), g_Game->inbox.size(), replay, error) ? "" : error;
    if (!g_Game->reply.empty()) std::fprintf(stderr, "brickstorm: cannot play the replay: %s\n", error.c_str());
    return g_Game->reply.c_str();
}

// The page's replay controls: 0 pause or go on, 1 a frame on, 2 slower, 3 faster, 4 the end.
extern "C" EMSCRIPTEN_KEEPALIVE void brickstorm_web_replay_control(int control) {
    if (g_Game == nullptr || !g_Game->watching || control < 0 || control > 4) return;
    g_Game->viewer.control(static_cast<WebReplayViewer::Control>(control));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* brickstorm_debug(const char* line) {
    if (g_Game == nullptr || !g_Game->runner.started()) return "ERROR the game is still loading\n";
    g_Game->reply = runLine(line);
    return g_Game->reply.c_str();
}

// In the check's worker (web/check-worker.js): one seed of a check, played to its end.
extern "C" EMSCRIPTEN_KEEPALIVE int brickstorm_check_seed(const char* code, int seed) {
    return WebStageChecker::playSeed(code, seed);
}

namespace {

// A page started to watch a replay (js/replays.js): its bytes come from the page's storage,
// then the game starts on a folder in memory at the replay's screen.
EM_JS(int, brickstorm_js_take_watch, (), { return Module['brickstormReplays'].takeWatch() ? 1 : 0; });

void startedReply() {
    // The scenario runner's start is the game's start: it builds the scene and runs the
    // start-up frame, so the page and the scripts see one and the same game.
    const std::string reply = runLine("start");
    if (!reply.empty()) std::fprintf(stderr, "%s", reply.c_str());
}

void announceReady() {
    EM_ASM({
        Module['brickstormReady'] = true;
        if (Module['onBrickstormReady']) Module['onBrickstormReady']();
    });
}

void reportDrawing(bool drawing) {
    if (!drawing) std::fprintf(stderr, "brickstorm: this browser can draw neither WebGL2 nor Canvas 2D\n");
}

void startPlaying() {
    reportDrawing(g_Game->app.start([] {
        startedReply();
        openStageFromAddress();
        g_Game->replays.install();
        announceReady();
    }));
}

}  // namespace

// The watched replay's bytes are in the inbox (none when the page found none).
extern "C" EMSCRIPTEN_KEEPALIVE void brickstorm_web_watch() {
    if (g_Game == nullptr || g_Game->watching) return;
    g_Game->watching = true;
    g_Game->viewer.load(g_Game->inbox.data(), g_Game->inbox.size());
    g_Game->inbox = {};
    reportDrawing(g_Game->app.startInMemory([] {
        startedReply();
        g_Game->viewer.begin();
        announceReady();
    }));
}

int main() {
    // A check's worker has no page: it waits for the seeds it is asked to play.
    if (EM_ASM_INT({ return typeof document === 'undefined' ? 1 : 0; }) != 0) return 0;
    g_Game = new WebGame;  // lives as long as the page
    addWebCommands(g_Game->runner);
    // In the browser the player closes full-screen ads, with the overlay's close button.
    g_Game->host.adSettings().m_player = ads::SimulationSettings::Player::Manual;
    engine::WebBackend& backend = g_Game->app.backend();
    backend.setPictures(GamePictures::add);
    // Up to 1,900 balls move every frame: each is a centre and a look rather than a quad.
    backend.renderer().drawAsInstances(ObjectTemplates::BALL_NAME);
    backend.setOverlay([](engine::Engine& engine, engine::WebRenderer& renderer) {
        if (g_Game->watching) {
            g_Game->viewer.draw(renderer, engine.screen());
            return;
        }
        g_Game->adOverlay.draw(renderer, engine.screen(), GameScene::simulatedAdNetwork());
        g_Game->replays.draw(renderer, engine.screen());
    });
    backend.setPressInterceptor(
        [](engine::Vec2 pixel) { return g_Game->adOverlay.press(pixel, GameScene::simulatedAdNetwork()); });
    backend.setKeyInterceptor(
        [](engine::Key key) { return g_Game->adOverlay.key(key, GameScene::simulatedAdNetwork()); });
    // The screen stays on while a stage is played, and may go dark in the menus and in pause.
    g_Game->app.setBeforeFrame([] {
        // Every game the page starts gets the page's way to CHECK a player's stage.
        if (GC* started = GC::instance(); started != nullptr && !started->m_MyStages.check().hasChecker()) {
            started->m_MyStages.check().setChecker(std::make_unique<WebStageChecker>());
        }
        const GC* gc = GC::instance();
        const GC::GameState state = gc != nullptr ? gc->m_CurrentGameState : GC::GameState::MAIN_MENU;
        g_Game->app.platform().keepScreenAwake(
            state == GC::GameState::PLAY_____START || state == GC::GameState::PLAY_____TOUCH_WAIT ||
            state == GC::GameState::PLAY_____PLAYING || state == GC::GameState::GET_ITEM_____ITEM_SELECT);
    });
    // A page started to watch a replay waits for its bytes (brickstorm_web_watch).
    if (brickstorm_js_take_watch() == 0) startPlaying();
    return 0;
}
