// brickstorm for the browser: the game on the web engine layer, with saved data in
// IndexedDB. The page can drive it through brickstorm_debug(line), which runs one line of
// the scenario language plus a few commands of the web build (web-*), for the browser test
// and for looking into a running game from the developer console.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Ui.h"
#include "engine/web/WebApp.h"
#include "game/GameScene.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ColorTable.h"
#include "game/Scripting/ScenarioHost.h"
#include "game/Scripting/ScenarioRunner.h"

namespace {

class WebScenarioHost : public ScenarioHost {
public:
    explicit WebScenarioHost(engine::WebApp& app) : m_App(app) {}

    engine::Engine& engine() override { return m_App.engine(); }
    void startGame() override {
        GameScene::resetStatics();
        GameScene::build(m_App.engine());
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

// Many sprites in motion for measuring the drawing: every ball display object flies and
// bounces inside the field, drawn over the full block grid.
class StressMotion : public engine::Component {
public:
    struct Mover {
        engine::GameObject* object;
        float vx, vy;
    };
    std::vector<Mover> movers;
    float left = 0, right = 0, bottom = 0, top = 0;

    void onFrame() override {
        const float dt = 1.0f / 60.0f;
        for (Mover& m : movers) {
            engine::Vec3 p = m.object->position();
            p.x += m.vx * dt;
            p.y += m.vy * dt;
            if (p.x < left || p.x > right) m.vx = -m.vx;
            if (p.y < bottom || p.y > top) m.vy = -m.vy;
            m.object->setPosition(p);
        }
    }
};

struct WebGame {
    engine::WebApp app;
    WebScenarioHost host{app};
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRunner runner{host, out, err};
    int lineNumber = 0;
    StressMotion* stress = nullptr;
    std::shared_ptr<engine::AudioClip> beep;
    engine::AudioSource* beepSource = nullptr;
    std::string reply;
};

WebGame* g_Game = nullptr;

std::string dataPath(const std::string& name) {
    return (std::filesystem::path(g_Game->app.platform().dataFolder()) / name).string();
}

std::string stressCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-stress";
    engine::Engine& engine = g_Game->app.engine();
    if (Global::m_LimitX <= 0.0f) return "load a stage first (push GC loadStage N)";
    // The block grid at its largest: MORE_BRICKS has 91 columns, the smaller layouts use
    // the first 45 of them.
    std::vector<engine::GameObject*> blocks, balls;
    for (const auto& object : engine.scene().objects()) {
        if (object->sprite() == "block") blocks.push_back(object.get());
        else if (object->sprite() == "ball") balls.push_back(object.get());
    }
    const int columns = static_cast<int>(std::lround(Global::m_LimitX * 2.0f / 0.5f));
    const int rows = columns > 45 ? 100 : 50;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int column = static_cast<int>(i) % 91;
        const int row = static_cast<int>(i) / 91;
        engine::GameObject& block = *blocks[i];
        block.setActive(column < columns && row < rows);
        block.setPosition({-Global::m_LimitX + 0.25f + 0.5f * column, Global::m_LimitY - 0.25f - 0.5f * row, 0.0f});
        static const int CODES[] = {1, 2, 3, 4, 5, 9, 12, 7};
        block.setColor(colorForCode(CODES[(row / 4 + column / 7) % 8]));
    }
    if (g_Game->stress == nullptr) g_Game->stress = engine.scene().createObject("WebStress").addComponent<StressMotion>();
    StressMotion& motion = *g_Game->stress;
    motion.left = -Global::m_LimitX;
    motion.right = Global::m_LimitX;
    motion.top = Global::m_LimitY;
    motion.bottom = Global::m_LimitY - 100.0f;
    motion.movers.clear();
    for (size_t i = 0; i < balls.size(); ++i) {
        engine::GameObject& ball = *balls[i];
        ball.setActive(true);
        const float t = static_cast<float>(i);
        ball.setPosition({motion.left + std::fmod(t * 0.731f, 2.0f * Global::m_LimitX),
                          motion.bottom + std::fmod(t * 0.377f, 100.0f), 0.0f});
        ball.setColor(colorForCode(static_cast<int>(i) % 5 + 1));
        motion.movers.push_back({&ball, 9.0f * std::cos(t), 9.0f * std::sin(t)});
    }
    g_Game->out << "{\"blocks\":" << blocks.size() << ",\"balls\":" << balls.size() << "}\n";
    return "";
}

// Bands of breakable blocks in the loaded stage, for playing in the page while the stage
// designs are still the empty stand-ins.
std::string fillStageCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-fill-stage";
    if (BlockClass::g_BLOCK_NUM_X <= 0) return "load a stage first (push GC loadStage N)";
    static const int CODES[] = {12, 4, 3, 1, 2, 5};
    const int rows = BlockClass::g_BLOCK_NUM_Y * 2 / 5;
    for (int j = 2; j < rows; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            BlockClass& block = *BlockClass::m_BlockClass[j][i];
            const int code = CODES[(j - 2) * 6 / (rows - 2)];
            block.setStatusAndVisible(1);
            block.color = code;
            block.couldBreakFlag = 1;
            block.m_Hp = 1;
            block.m_Block->setColor(colorForCode(code));
        }
    }
    return "";
}

// A ball record in play that stays where it is, so play goes on while launching is still
// the stand-in that makes no ball.
std::string holdBallCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-hold-ball";
    if (BallClass::g_BALL_NUM_MAX <= 0) return "choose a mode first (push GC mySetGameMode ...)";
    if (BallClass::countActiveBalls() > 0) return "";
    BallClass& ball = *BallClass::m_BallClass[0];
    ball.posX = 0.0f;
    ball.posY = Global::m_LimitY - 20.0f;
    ball.setStatusAndVisible(1);
    ball.updateObjPos();
    return "";
}

// A line of text on a panel across the top of the screen, through the user-interface path
// the game's panels take (anchors, Image, Text), for checking text drawing in the page.
std::string labelCommand(const std::vector<std::string>& w) {
    if (w.size() < 2) return "usage: web-label TEXT...";
    engine::Scene& scene = g_Game->app.engine().scene();
    engine::GameObject* canvas = scene.find("Canvas");
    if (canvas == nullptr) return "no user interface to put a label on";
    engine::GameObject* label = scene.find("WebLabel");
    if (label == nullptr) {
        label = &scene.createObject("WebLabel", canvas);
        auto* rect = label->addComponent<engine::RectTransform>();
        rect->anchorMin = {0.1f, 0.90f};
        rect->anchorMax = {0.9f, 0.96f};
        auto* image = label->addComponent<engine::Image>();
        image->sprite = "panel";
        image->color = {0.15f, 0.2f, 0.45f, 1.0f};
        label->addComponent<engine::Text>()->fontSize = 64.0f;
    }
    std::string text = w[1];
    for (size_t i = 2; i < w.size(); ++i) text += " " + w[i];
    label->getComponent<engine::Text>()->text = text;
    label->setActive(true);
    return "";
}

std::string beepCommand(const std::vector<std::string>& w) {
    if (w.size() != 1) return "usage: web-beep";
    WebGame& game = *g_Game;
    if (!game.beep) {
        game.beep = std::make_shared<engine::AudioClip>();
        game.beep->name = "beep";
        game.beep->sampleRate = 22050;
        for (int i = 0; i < 2205; ++i) {
            const float envelope = 1.0f - static_cast<float>(i) / 2205.0f;
            game.beep->samples.push_back(0.3f * envelope * std::sin(2.0f * 3.14159265f * 880.0f * i / 22050.0f));
        }
        game.beepSource = game.app.engine().scene().createObject("WebBeep").addComponent<engine::AudioSource>();
        game.beepSource->clip = game.beep;
    }
    game.beepSource->play();
    return "";
}

std::string writeCommand(const std::vector<std::string>& w) {
    if (w.size() != 3) return "usage: web-write NAME VALUE";
    // The same steps as the game's save files: a temporary file, then a rename over the old.
    std::error_code error;
    std::filesystem::create_directories(g_Game->app.platform().dataFolder(), error);
    const std::string path = dataPath(w[1]);
    {
        std::ofstream file(path + ".tmp", std::ios::trunc);
        file << w[2];
        if (!file) return "cannot write " + path;
    }
    std::filesystem::rename(path + ".tmp", path, error);
    return error ? "cannot rename to " + path + ": " + error.message() : "";
}

std::string readCommand(const std::vector<std::string>& w) {
    if (w.size() != 2) return "usage: web-read NAME";
    std::ifstream file(dataPath(w[1]));
    std::string value;
    if (!(file >> value)) value = "(missing)";
    g_Game->out << value << "\n";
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
    char json[768];
    std::snprintf(json, sizeof json,
                  "{\"frames\":%lld,\"realtime\":%.4f,\"quads\":%zu,\"renderer\":\"%s\",\"width\":%d,\"height\":%d,"
                  "\"safeArea\":[%.1f,%.1f,%.1f,%.1f],\"pixelRatio\":%.3f,\"audioUnlocked\":%s,\"audioStarted\":%d,"
                  "\"drawMs\":%.2f,\"pointerEvents\":%d,\"pointer\":[%.1f,%.1f,%d],\"hidden\":%s,\"storageBusy\":%s,\"pauseLogs\":%d,\"dataFolder\":\"%s\"}\n",
                  engine.time().frameCount(), engine.time().realtimeSinceStartup(),
                  app.backend().renderer().lastQuadCount(), app.backend().renderer().backendName(), screen.width,
                  screen.height, screen.safeArea.x, screen.safeArea.y, screen.safeArea.width, screen.safeArea.height,
                  app.backend().pixelRatio(), engine::WebAudioOutput::unlocked() ? "true" : "false",
                  engine::WebAudioOutput::startedCount(), app.backend().lastDrawMs(), app.backend().pointerEvents(),
                  engine.input().pointerPosition.x, engine.input().pointerPosition.y, engine.input().pointerHeld ? 1 : 0,
                  app.hidden() ? "true" : "false",
                  engine::WebApp::storageBusy() ? "true" : "false", pauses, app.platform().dataFolder().c_str());
    g_Game->out << json;
    return "";
}

void addWebCommands(ScenarioRunner& runner) {
    runner.addCommand("web-stress", stressCommand);
    runner.addCommand("web-fill-stage", fillStageCommand);
    runner.addCommand("web-hold-ball", holdBallCommand);
    runner.addCommand("web-label", labelCommand);
    runner.addCommand("web-beep", beepCommand);
    runner.addCommand("web-write", writeCommand);
    runner.addCommand("web-read", readCommand);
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
    const bool drawing = g_Game->app.start([] {
        // The scenario runner's start is the game's start: it builds the scene and runs the
        // start-up frame, so the page and the scripts see one and the same game.
        const std::string reply = runLine("start");
        if (!reply.empty()) std::fprintf(stderr, "%s", reply.c_str());
        EM_ASM({
            if (Module['onBrickstormReady']) Module['onBrickstormReady']();
        });
    });
    if (!drawing) std::fprintf(stderr, "brickstorm: this browser can draw neither WebGL2 nor Canvas 2D\n");
    return 0;
}
