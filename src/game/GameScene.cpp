#include "game/GameScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "game/AdController/AdController.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RacketClass.h"
#include "game/Scenes/GameUi.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/SoundController/SoundController.h"

void GameScene::build(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    scene.createObject("ObjectTemplates").addComponent<ObjectTemplates>();

    engine::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GC* gc = scene.createObject("GameController").addComponent<GC>();
    scene.createObject("SoundController").addComponent<SoundController>();
    scene.createObject("SoundFile").addComponent<SoundFile>();
    scene.createObject("AdController").addComponent<AdController>();

    GameUi::build(scene, canvas, *gc);

    gc->m_TouchLimitYforRacketMove = TOUCH_LIMIT_Y;
}

void GameScene::resetStatics() {
    Global::resetForNewRun();
    SettingsPanelScript::m_ControlTypeIndex = 0;
    BlockClass::g_BLOCK_NUM_X = BlockClass::g_BLOCK_NUM_Y = 0;
    BallClass::g_BALL_NUM_MAX = 0;
    BallClass::g_BALL_SPEED_DEFAULT = BallClass::g_BallDeletePosFromRacket = BallClass::ballSpeed = 0.0f;
    RacketClass::g_RacketWidth = RacketClass::g_RacketHeight = 0.0f;
    ItemClass::g_ITEM_WIDTH = ItemClass::g_ITEM_HEIGHT = ItemClass::g_ItemVelocityY = 0.0f;
}
