#include "game/GameScene.h"

#include <memory>
#include <string>

#include "ads/SimulatedAdNetwork.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "game/AdController/AdController.h"
#include "game/Effects/Effects.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RacketClass.h"
#include "game/PlayerOptions.h"
#include "game/SaveController/ResumeController.h"
#include "game/Scenes/GameUi.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/SoundController/FeedbackSound.h"
#include "game/SoundController/MusicController.h"
#include "game/SoundController/SoundController.h"

void GameScene::build(engine::Engine& engine) { build(engine, ads::SimulationSettings()); }

void GameScene::build(engine::Engine& engine, const ads::SimulationSettings& adSettings) {
    engine::Scene& scene = engine.scene();
    // The scene's camera starts at the zoom of a tall phone's normal field, so the first
    // measurement of the screen already sees a real field width.
    engine.mainCamera().orthographicSize = START_CAMERA_SIZE;
    scene.createObject("ObjectTemplates").addComponent<ObjectTemplates>();

    // Drawn first, so under the panels: the dimming layer and the edge glow over the whole
    // screen, then the feedback over the field, which keeps to the panels' column.
    engine::GameObject& screenCanvas = scene.createObject("ScreenCanvas");
    screenCanvas.addComponent<engine::Canvas>();
    engine::GameObject& feedbackCanvas = scene.createObject("FeedbackCanvas");
    feedbackCanvas.addComponent<engine::Canvas>()->maxAspect = UI_MAX_ASPECT;
    engine::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>()->maxAspect = UI_MAX_ASPECT;
    GC* gc = scene.createObject("GameController").addComponent<GC>();
    scene.createObject("SoundController").addComponent<SoundController>();
    scene.createObject("SoundFile").addComponent<SoundFile>();
    // Beside the effects, with sources of their own.
    scene.createObject("FeedbackSound").addComponent<FeedbackSound>();
    scene.createObject("Music").addComponent<MusicController>();
    AdController* adController = scene.createObject("AdController").addComponent<AdController>();
    auto adNetwork = std::make_unique<ads::SimulatedAdNetwork>(adSettings);
    adNetwork->setScreen(engine.screen().width, engine.screen().height, engine.screen().dpi / 160.0);
    adController->setAdNetwork(std::move(adNetwork));
    // The SDK's handlers share the controller's state with the frame step, so they may only
    // run here, on the main thread between two frames.
    engine.addBetweenFramesHook([&engine] {
        AdControllerBase* controller = AdControllerBase::instance();
        ads::AdNetwork* network = controller != nullptr ? controller->adNetwork() : nullptr;
        if (network == nullptr) return;
        // The simulation has no clock of its own and follows the engine's real time; asked of
        // the network itself rather than by a cast, every frame.
        network->followHostTime(engine.time().realtimeSinceStartup());
        network->deliverNotifications();
    });

    // After the controllers, so that it sees each frame's play once the play has moved.
    scene.createObject("Effects").addComponent<Effects>();

    GameUi::build(scene, canvas, screenCanvas, feedbackCanvas, *gc);

    gc->m_TouchLimitYforRacketMove = TOUCH_LIMIT_Y;
}

ads::SimulatedAdNetwork* GameScene::simulatedAdNetwork() {
    AdControllerBase* controller = AdControllerBase::instance();
    return controller != nullptr ? dynamic_cast<ads::SimulatedAdNetwork*>(controller->adNetwork()) : nullptr;
}

void GameScene::resetStatics() {
    Global::resetForNewRun();
    ResumeController::instance().reset();
    SettingsPanelScript::m_ControlTypeIndex = 0;
    PlayerOptions::reset();
    Effects::g_Enabled = true;
    Effects::g_BrokenForClear = 0;
    BlockClass::g_BLOCK_NUM_X = BlockClass::g_BLOCK_NUM_Y = 0;
    BallClass::g_BALL_NUM_MAX = 0;
    BallClass::g_BALL_SPEED_DEFAULT = BallClass::g_BallDeletePosFromRacket = BallClass::ballSpeed = 0.0f;
    RacketClass::g_RacketWidth = RacketClass::g_RacketHeight = 0.0f;
    ItemClass::g_ITEM_WIDTH = ItemClass::g_ITEM_HEIGHT = ItemClass::g_ItemVelocityY = 0.0f;
}
