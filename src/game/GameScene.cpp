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
#include "game/Scenes/ClearPanelScript.h"
#include "game/Scenes/GameOverPanelScript.h"
#include "game/Scenes/GetItemPanelScript.h"
#include "game/Scenes/MainMenuPanelScript.h"
#include "game/Scenes/PausePanelScript.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/SoundController/SoundController.h"

namespace {

engine::GameObject& uiElement(engine::Scene& scene, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = scene.createObject(name, &parent);
    o.addComponent<engine::RectTransform>();
    return o;
}

template <typename Panel>
Panel* panel(engine::Scene& scene, engine::GameObject& canvas, const std::string& name) {
    engine::GameObject& o = uiElement(scene, canvas, name);
    o.setActive(false);
    return o.addComponent<Panel>();
}

template <typename Panel>
void resultElements(engine::Scene& scene, Panel& p, engine::GameObject*& picture, engine::GameObject*& action) {
    engine::GameObject& root = *p.gameObject();
    picture = &uiElement(scene, root, "Picture");
    for (auto* field : {&p.m_CloseButton, &p.m_MoreGamesButton, &p.m_AdFree1HourButton, &p.m_WriteAReviewButton,
                        &p.m_MainMenuButton, &p.m_SelectLevelButton, &p.m_TwitterButton, &p.m_YoutubeButton}) {
        *field = &uiElement(scene, root, "Button");
    }
    action = &uiElement(scene, root, "ActionButton");
}

}  // namespace

void GameScene::build(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    scene.createObject("ObjectTemplates").addComponent<ObjectTemplates>();

    engine::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GC* gc = scene.createObject("GameController").addComponent<GC>();
    scene.createObject("SoundController").addComponent<SoundController>();
    scene.createObject("SoundFile").addComponent<SoundFile>();
    scene.createObject("AdController").addComponent<AdController>();

    gc->m_MainMenuPanel = panel<MainMenuPanelScript>(scene, canvas, "MainMenuPanel");
    gc->m_SettingsPanel = panel<SettingsPanelScript>(scene, canvas, "SettingsPanel");
    gc->m_SelectDifficultyPanel = panel<SelectDifficultyPanelScript>(scene, canvas, "SelectDifficultyPanel");
    gc->m_SelectLayoutPanel = panel<SelectLayoutPanelScript>(scene, canvas, "SelectLayoutPanel");
    gc->m_SelectLevelPanel = panel<SelectLevelPanelScript>(scene, canvas, "SelectLevelPanel");
    gc->m_PlayPanel = panel<PlayPanelScript>(scene, canvas, "PlayPanel");
    gc->m_PausePanel = panel<PausePanelScript>(scene, canvas, "PausePanel");
    gc->m_GetItemPanel = panel<GetItemPanelScript>(scene, canvas, "GetItemPanel");
    gc->m_ClearPanel = panel<ClearPanelScript>(scene, canvas, "ClearPanel");
    gc->m_GameOverPanel = panel<GameOverPanelScript>(scene, canvas, "GameOverPanel");

    gc->m_PlayPanel->m_GetItemButton = &uiElement(scene, *gc->m_PlayPanel->gameObject(), "GetItemButton");
    resultElements(scene, *gc->m_ClearPanel, gc->m_ClearPanel->m_ClearPicture, gc->m_ClearPanel->m_NextLevelButton);
    resultElements(scene, *gc->m_GameOverPanel, gc->m_GameOverPanel->m_GameOverPicture,
                   gc->m_GameOverPanel->m_RestartButton);
    GetItemPanelScript& getItem = *gc->m_GetItemPanel;
    for (auto* field : {&getItem.m_ConfirmGetItemPicture, &getItem.m_Item2Button, &getItem.m_Item3Button,
                        &getItem.m_Item4Button, &getItem.m_Item5Button, &getItem.m_Item7Button, &getItem.m_YesButton,
                        &getItem.m_NoButton}) {
        *field = &uiElement(scene, *getItem.gameObject(), "Element");
    }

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
