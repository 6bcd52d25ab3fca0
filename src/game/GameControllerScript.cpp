/*
 * Runs the game as a state machine: setCurrentGameState() hides the canvas's panels, then takes
 * the new state's time scale, panel and banners from one table. Each frame, onFrame() moves play
 * and looks for a clear or a lost life, steps the timed screens that follow, then reads the
 * pointer. The rest sets up stages: mySetGameMode() picks the sizes that go with a layout, and
 * loadStage() turns the design in Global::g_Scene into live blocks and resets racket, items,
 * missiles and balls. The pools filled in onFirstFrame() must exist before a stage is loaded or
 * cleared.
 */
#include "game/GameControllerScript.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/AdController/AdControllerBase.h"
#include "game/Constants.h"
#include "game/Effects/Effects.h"
#include "game/Global.h"
#include "game/Levels/StageCatalogue.h"
#include "game/Object/BallClass.h"
#include "game/Object/Block.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RacketClass.h"
#include "game/PlayerOptions.h"
#include "game/SaveController/ResumeController.h"
#include "game/SaveController/SaveController.h"
#include "game/Scenes/ClearPanelScript.h"
#include "game/Scenes/GameOverPanelScript.h"
#include "game/Scenes/GetItemPanelScript.h"
#include "game/Scenes/MainMenuPanelScript.h"
#include "game/Scenes/MyStagesPanelScript.h"
#include "game/Scenes/PausePanelScript.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/Scenes/StageEditorPanelScript.h"

GC* GC::m_GameController = nullptr;

namespace {

using State = GC::GameState;

// Null is skipped, so an entry may name a picture or button that was not set. The panels get no
// such help from the entries that call methods on them: those must be set before the state is
// entered.
void show(engine::GameObject* object) {
    if (object != nullptr) object->setActive(true);
}
void show(engine::Component* panel) {
    if (panel != nullptr) panel->gameObject()->setActive(true);
}
// Unlike show(), this also hides: an object left active by an earlier visit goes away when the
// condition no longer holds.
void showIf(engine::GameObject* object, bool visible) {
    if (object != nullptr) object->setActive(visible);
}

// Without an ad controller the answer is no, which keeps the ad-free-hour button off both menus.
bool rewardAd1Ready() {
    AdControllerBase* ads = AdControllerBase::instance();
    return ads != nullptr && ads->isRewardAd1Ready();
}

// What a state's entry does with the two banners once its panel is prepared.
enum class Banners { BOTH_HIDDEN, SHOW_CENTRAL, SHOW_BOTTOM };

// prepare is a plain function pointer, so the lambdas in the table capture nothing and reach
// everything through gc. It runs after the time scale is set and before the banners are applied,
// and it may change the state itself.
struct StateEntry {
    float timeScale;
    Banners banners;
    void (*prepare)(GC& gc);
};

// The wanted pictures and buttons are switched on after clearAllButtons(), so that call cannot
// undo them. The same order holds in the other entries that use it.
void enterClearMenu(GC& gc) {
    ClearPanelScript& p = *gc.m_ClearPanel;
    show(&p);
    p.clearAllButtons();
    show(p.m_ClearPicture);
    show(p.m_MoreGamesButton);
    showIf(p.m_AdFree1HourButton, rewardAd1Ready());
    show(p.m_WriteAReviewButton);
    show(p.m_MainMenuButton);
    show(p.m_SelectLevelButton);
    // checkLastStage() also answers 0 when the mode has no stage counter, so the button is left
    // out only on the last stage itself.
    showIf(p.m_NextLevelButton, gc.checkLastStage() != 1);
}

void enterGameOverMenu(GC& gc) {
    GameOverPanelScript& p = *gc.m_GameOverPanel;
    show(&p);
    p.clearAllButtons();
    show(p.m_MoreGamesButton);
    showIf(p.m_AdFree1HourButton, rewardAd1Ready());
    show(p.m_WriteAReviewButton);
    show(p.m_GameOverPicture);
    show(p.m_MainMenuButton);
    show(p.m_SelectLevelButton);
    show(p.m_RestartButton);
}

void enterGetItem(GC& gc) {
    GetItemPanelScript& p = *gc.m_GetItemPanel;
    show(&p);
    p.clearAllButtons();
    for (engine::GameObject* o : {p.m_ConfirmGetItemPicture, p.m_Item2Button, p.m_Item3Button, p.m_Item4Button,
                                  p.m_Item5Button, p.m_Item7Button}) {
        show(o);
    }
}

// Entry actions of every state, in the order of the enumeration. The play start runs its
// nested change to the touch wait inside its own entry; its banners follow afterwards.
const StateEntry STATE_ENTRIES[GC::GAME_STATE_COUNT] = {
    /* MAIN_MENU */ {1, Banners::BOTH_HIDDEN,
                     [](GC& gc) { gc.m_MainMenuPanel->setInitialSettings(); show(gc.m_MainMenuPanel); }},
    /* SELECT_DIFFICULTY */ {1, Banners::BOTH_HIDDEN,
                             [](GC& gc) { gc.m_SelectDifficultyPanel->setInitialSettings(); show(gc.m_SelectDifficultyPanel); }},
    /* SELECT_LAYOUT */ {1, Banners::BOTH_HIDDEN,
                         [](GC& gc) { gc.m_SelectLayoutPanel->setInitialSettings(); show(gc.m_SelectLayoutPanel); }},
    /* SELECT_LEVEL */ {1, Banners::BOTH_HIDDEN,
                        [](GC& gc) { gc.m_SelectLevelPanel->setInitialSettings(); show(gc.m_SelectLevelPanel); }},
    /* SETTINGS */ {1, Banners::BOTH_HIDDEN,
                    [](GC& gc) { gc.m_SettingsPanel->setInitialSettings(); show(gc.m_SettingsPanel); }},
    /* PAUSE */ {1, Banners::SHOW_BOTTOM, [](GC& gc) { show(gc.m_PausePanel); }},
    /* PLAY_____START */ {0, Banners::BOTH_HIDDEN,
                          [](GC& gc) {
                              show(gc.m_PlayPanel);
                              gc.m_PlayPanel->setInitialSettings();
                              RacketClass::m_RacketClass->updateObjectPosition();
                              // When this returns, the current state is PLAY_____TOUCH_WAIT and
                              // the previous one PLAY_____START, so no frame is spent in the start
                              // state. A pause from the wait therefore goes back to the wait and
                              // does not start the stage again.
                              gc.setCurrentGameState(State::PLAY_____TOUCH_WAIT);
                          }},
    /* PLAY_____TOUCH_WAIT */ {0, Banners::BOTH_HIDDEN, [](GC& gc) { show(gc.m_PlayPanel); }},
    /* PLAY_____PLAYING */ {1, Banners::BOTH_HIDDEN, [](GC& gc) { show(gc.m_PlayPanel); }},
    /* CLEAR_____START */ {1, Banners::BOTH_HIDDEN,
                           [](GC& gc) {
                               // Opens the panel without the clear picture; processUpdate() brings
                               // that in with the next state, two seconds later.
                               show(gc.m_ClearPanel);
                               gc.m_ClearPanel->setInitialSettings();
                               gc.m_ClearPanel->clearAllButtons();
                           }},
    /* CLEAR_____SHOW_CLEAR_TEXT */ {1, Banners::BOTH_HIDDEN,
                                     [](GC& gc) {
                                         show(gc.m_ClearPanel);
                                         gc.m_ClearPanel->clearAllButtons();
                                         show(gc.m_ClearPanel->m_ClearPicture);
                                     }},
    /* CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON */ {1, Banners::SHOW_CENTRAL,
                                                            [](GC& gc) {
                                                                show(gc.m_ClearPanel);
                                                                gc.m_ClearPanel->clearAllButtons();
                                                            }},
    /* CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON */ {1, Banners::SHOW_CENTRAL,
                                                         [](GC& gc) {
                                                             show(gc.m_ClearPanel);
                                                             gc.m_ClearPanel->clearAllButtons();
                                                             // The close button is what sets this state apart
                                                             // from the one before it. processUpdate() has no
                                                             // timed way out of here, so the advertisement stays
                                                             // until something else changes the state.
                                                             show(gc.m_ClearPanel->m_CloseButton);
                                                         }},
    /* CLEAR_____SHOW_MENU */ {1, Banners::SHOW_BOTTOM, enterClearMenu},
    /* CLEAR_____INTERSTITIAL_SHOW_START */ {1, Banners::BOTH_HIDDEN, [](GC& gc) { show(gc.m_ClearPanel); }},
    /* GAME_OVER_____START */ {1, Banners::BOTH_HIDDEN,
                               [](GC& gc) {
                                   // The game over goes through the same steps as the clear, with
                                   // its own panel and picture.
                                   show(gc.m_GameOverPanel);
                                   gc.m_GameOverPanel->setInitialSettings();
                                   gc.m_GameOverPanel->clearAllButtons();
                               }},
    /* GAME_OVER_____SHOW_GAME_OVER_TEXT */ {1, Banners::BOTH_HIDDEN,
                                             [](GC& gc) {
                                                 show(gc.m_GameOverPanel);
                                                 gc.m_GameOverPanel->clearAllButtons();
                                                 show(gc.m_GameOverPanel->m_GameOverPicture);
                                             }},
    /* GAME_OVER_____SHOW_MENU */ {1, Banners::SHOW_BOTTOM, enterGameOverMenu},
    /* GAME_OVER_____INTERSTITIAL_SHOW_START */ {1, Banners::BOTH_HIDDEN,
                                                 [](GC& gc) {
                                                     show(gc.m_GameOverPanel);
                                                     gc.m_GameOverPanel->clearAllButtons();
                                                 }},
    /* GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON */ {1, Banners::SHOW_CENTRAL,
                                                                [](GC& gc) {
                                                                    show(gc.m_GameOverPanel);
                                                                    gc.m_GameOverPanel->clearAllButtons();
                                                                }},
    /* GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON */ {1, Banners::SHOW_CENTRAL,
                                                             [](GC& gc) {
                                                                 show(gc.m_GameOverPanel);
                                                                 gc.m_GameOverPanel->clearAllButtons();
                                                                 show(gc.m_GameOverPanel->m_CloseButton);
                                                             }},
    /* GET_ITEM_____ITEM_SELECT */ {1, Banners::BOTH_HIDDEN, enterGetItem},
    /* MY_STAGES */ {1, Banners::BOTH_HIDDEN,
                     [](GC& gc) { gc.m_MyStagesPanel->setInitialSettings(); show(gc.m_MyStagesPanel); }},
    /* STAGE_EDITOR */ {1, Banners::BOTH_HIDDEN,
                        [](GC& gc) { gc.m_StageEditorPanel->setInitialSettings(); show(gc.m_StageEditorPanel); }},
};

// Each case sets both banners, not only the one it is about, so nothing carries over from the
// state before. Without an ad controller there is nothing to do.
void applyBanners(Banners banners) {
    AdControllerBase* ads = AdControllerBase::instance();
    if (ads == nullptr) return;
    switch (banners) {
        case Banners::BOTH_HIDDEN:
            ads->hideBannerAd1();
            ads->hideBannerAd2();
            break;
        case Banners::SHOW_CENTRAL:
            ads->showBannerAd1();
            ads->hideBannerAd2();
            break;
        case Banners::SHOW_BOTTOM:
            ads->hideBannerAd1();
            ads->showBannerAd2();
            break;
    }
}

// The state timers use the real clock because the time scale is 0 in the play start and the touch
// wait; scaled time would stand still there.
float realTime() { return static_cast<float>(engine::Engine::get().time().realtimeSinceStartup()); }

}  // namespace

GC::~GC() {
    // Only the registered object takes the registration away: if a newer one has put itself here,
    // destroying the older one leaves it alone.
    if (m_GameController == this) m_GameController = nullptr;
    // The game that opened the data folder lets it go, so a game started after it in the same
    // process (tests, scenario runs) can hold it.
    SaveController::instance().closeDataFolder();
}

void GC::onCreated() { m_GameController = this; }

// The order matters: the camera pointer and the pools have to be in place before the main menu is
// entered, since loading a stage uses both unchecked, and the data folder is opened before the
// saved game is read from it.
void GC::onFirstFrame() {
    engine::Engine& engine = engine::Engine::get();
    engine.time().setTargetFrameRate(60);
    // The fixed step is one frame long, 1/60 of a second at the target rate set above, which is
    // also the rate StageFigures::formatTime() assumes when it turns frames into a time.
    engine.time().setFixedDeltaTime(1.0f / static_cast<float>(engine.time().targetFrameRate()));
    engine.time().setVSyncCount(0);
    updateScreenSize();
    Global::m_Camera = &engine.mainCamera();
    fillPools();
    SaveController::instance().openDataFolder();
    SaveController::instance().restoreGameData();
    m_MyStages.store().load();
    ResumeController::instance().checkAtStartUp();
    setCurrentGameState(GameState::MAIN_MENU);
}

// Makes the pool objects of play once, switched off. Later code changes their status and never
// checks the slots for null, so this must run before clearObjs(), loadStage() or timerUpdate() in
// play.
void GC::fillPools() {
    engine::Scene& scene = engine::Engine::get().scene();
    // The whole array is filled whatever the layout, because mySetGameMode() changes only how many
    // columns and rows are in use. The index is row first, [j][i], while the constructor takes the
    // column first.
    for (int j = 0; j < BlockClass::BLOCK_NUM_Y_FOR_HAIRETU; ++j) {
        for (int i = 0; i < BlockClass::BLOCK_NUM_X_FOR_HAIRETU; ++i) {
            auto& block = BlockClass::m_BlockClass[j][i];
            block = std::make_unique<BlockClass>(i, j);
            block->setStatusAndVisible(0);
        }
    }
    Global::m_BackPlate = &scene.instantiate(ObjectTemplates::instance()->m_BackPlateTemplate);
    Global::m_BackPlate->setActive(false);
    BallClass::fillPools();
    for (auto& item : ItemClass::m_ItemClass) {
        item = std::make_unique<ItemClass>();
        item->setStatusAndVisible(0);
    }
    ItemClass::calcItemKakuritu();
    for (auto& item : ItemClass::m_ItemClassByRewardAd) {
        item = std::make_unique<ItemClass>();
        item->setStatusAndVisible(0);
    }
    RacketClass::m_RacketClass = std::make_unique<RacketClass>();
    RacketClass::m_RacketClass->m_Racket->setActive(false);
    for (auto& missile : MissileClass::m_MissileClass) {
        missile = std::make_unique<MissileClass>();
        missile->setStatusAndVisible(0);
    }
}

// Play moves before the input is read, so a racket position set by touchUpdate() counts from the
// next frame's movement. A life lost in timerUpdate() is already the touch wait when touchUpdate()
// runs, so a press in that very frame launches the next ball.
void GC::onFrame() {
    m_MyStages.check().onFrame();
    timerUpdate();
    processUpdate();
    touchUpdate();
    keyUpdate();
}

// Acts only when the app goes away; on return the player finds the pause panel if play was
// running. The state changes first, so both saves run with the game already in PAUSE. A touch wait
// is left as it is, since nothing moves in it.
void GC::onAppPause(bool isPause) {
    if (!isPause) return;
    engine::Engine::get().log().debug("pause");
    if (m_CurrentGameState == GameState::PLAY_____PLAYING) setCurrentGameState(GameState::PAUSE);
    SaveController::instance().saveGameData2();
    ResumeController::instance().saveOnAppPause();
}

void GC::onAppQuit() { engine::Engine::get().log().debug("quit"); }

// The one way to change state. Entering the state already in force is not ignored: it restarts the
// timer, runs the entry again and makes the previous state equal to the current one, which the
// editor's way out of PAUSE depends on.
void GC::setCurrentGameState(GameState _gameState) {
    m_PreviousGameState = m_CurrentGameState;
    m_CurrentGameState = _gameState;
    m_StateChangedTime = realTime();
    // Counts every call, nested ones and repeats of the same state included, so a change can be
    // noticed even when the state looks the same before and after.
    ++m_StateChanges;
    // A snapshot of the stage is of no use once a stage starts or is left by any way out: a
    // clear, a game over, the pause's menus. An older one must not come back as CONTINUE.
    if (_gameState == GameState::PLAY_____START ||
        (isStageUnderWay(m_PreviousGameState) && !isStageUnderWay(_gameState))) {
        ResumeController::instance().discard();
    }
    // All panels go before the entry runs, so an entry needs to show only its own and no state has
    // to know which panel was open before it.
    hideAllPanels();
    const int index = static_cast<int>(_gameState);
    // A value outside the table is still recorded as the current state and leaves the canvas
    // empty, but time scale and banners stay as they were.
    if (index < 0 || index >= GAME_STATE_COUNT) return;
    const StateEntry& entry = STATE_ENTRIES[index];
    engine::Engine::get().time().setTimeScale(entry.timeScale);
    // The entry may call this function again, so afterwards m_CurrentGameState can differ from
    // _gameState. The lines below go by _gameState, the state this call was made for.
    entry.prepare(*this);
    applyBanners(entry.banners);
    // A TEST left by any way out but its own end (the pause's menu) ends there.
    if (isCustomStageActive() && !isStageUnderWay(_gameState)) {
        m_MyStages.play().finish(*this, CustomStagePlay::Outcome::LEFT);
    }
}

// Only the direct children of the canvas are switched off, so a panel must hang directly under it
// to be hidden on a state change.
void GC::hideAllPanels() {
    engine::GameObject* canvas = engine::Engine::get().scene().find("Canvas");
    if (canvas == nullptr) return;
    for (engine::GameObject* child : canvas->children()) child->setActive(false);
}

// The pause and the item choice count as part of the stage. Going into them therefore keeps the
// resume snapshot and does not end a custom stage's play, while going from them to a menu does
// both.
bool GC::isStageUnderWay(GameState state) {
    switch (state) {
        case GameState::PLAY_____START:
        case GameState::PLAY_____TOUCH_WAIT:
        case GameState::PLAY_____PLAYING:
        case GameState::PAUSE:
        case GameState::GET_ITEM_____ITEM_SELECT: return true;
        default: return false;
    }
}

float GC::getElapsedTimeFromStateChanged() const { return realTime() - m_StateChangedTime; }

// Changes the state exactly once, by the first rule that fits: the menu in ad-free time or without
// an ad controller, then an interstitial, then the rectangle banner, and the menu again if neither
// is due. The three states are passed in so that the clear and the game over can share the choice.
void GC::chooseAdvertisement(GameState menu, GameState interstitial, GameState rectangle) {
    AdControllerBase* ads = AdControllerBase::instance();
    if (ads == nullptr || ads->isInAdFreeTime(false)) {
        setCurrentGameState(menu);
    } else if (ads->checkInterstitialShow()) {
        // The interstitial is asked for before the state changes; the interstitial state keeps the
        // banners hidden and gives way to the menu after a second.
        ads->showInterstitial();
        setCurrentGameState(interstitial);
    } else if (ads->checkBannerAd1Show()) {
        setCurrentGameState(rectangle);
    } else {
        setCurrentGameState(menu);
    }
}

// Steps the timed screens after a clear or a game over. Without an advertisement the menu comes
// after about four seconds, two blank and two with the picture; with the rectangle banner the
// close button comes about three seconds after the banner. The elapsed time is read once and each
// change restarts it, so a call makes one step at most, even after a long frame. States not listed
// wait for the player.
void GC::processUpdate() {
    const float t = getElapsedTimeFromStateChanged();
    switch (m_CurrentGameState) {
        case GameState::CLEAR_____START:
            if (t > 2.0f) setCurrentGameState(GameState::CLEAR_____SHOW_CLEAR_TEXT);
            break;
        case GameState::CLEAR_____SHOW_CLEAR_TEXT:
            if (t > 2.0f) {
                chooseAdvertisement(GameState::CLEAR_____SHOW_MENU, GameState::CLEAR_____INTERSTITIAL_SHOW_START,
                                    GameState::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON);
            }
            break;
        case GameState::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON:
            if (t > 3.0f) setCurrentGameState(GameState::CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON);
            break;
        case GameState::CLEAR_____INTERSTITIAL_SHOW_START:
            if (t > 1.0f) setCurrentGameState(GameState::CLEAR_____SHOW_MENU);
            break;
        case GameState::GAME_OVER_____START:
            if (t > 2.0f) setCurrentGameState(GameState::GAME_OVER_____SHOW_GAME_OVER_TEXT);
            break;
        case GameState::GAME_OVER_____SHOW_GAME_OVER_TEXT:
            if (t > 2.0f) {
                chooseAdvertisement(GameState::GAME_OVER_____SHOW_MENU,
                                    GameState::GAME_OVER_____INTERSTITIAL_SHOW_START,
                                    GameState::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON);
            }
            break;
        case GameState::GAME_OVER_____INTERSTITIAL_SHOW_START:
            if (t > 1.0f) setCurrentGameState(GameState::GAME_OVER_____SHOW_MENU);
            break;
        case GameState::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON:
            if (t > 3.0f) setCurrentGameState(GameState::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON);
            break;
        default:
            break;
    }
}

void GC::timerUpdate() {
    // Nothing below runs outside play, so balls, items and missiles stand still in the other
    // states by not being updated, whatever the time scale.
    if (m_CurrentGameState != GameState::PLAY_____PLAYING) return;
    // Everything that moves is updated before the stage is judged, so a block broken by a missile
    // in this frame already counts for the clear test below.
    BallClass::timerUpdateAll();
    for (auto& item : ItemClass::m_ItemClass) {
        if (item->status == 1) item->timerUpdate();
    }
    for (auto& item : ItemClass::m_ItemClassByRewardAd) {
        if (item->status == 1) item->timerUpdate();
    }
    RacketClass::m_RacketClass->timerUpdate();
    for (auto& missile : MissileClass::m_MissileClass) {
        if (missile->status == 1) missile->timerUpdate();
    }

    // The clear is tested before the balls: when the last block breaks in the frame in which the
    // last ball is lost, the stage is won and no life is taken.
    if (!m_ClearHint.anyBlockForClear()) {
        if (isCustomStageActive()) {
            // A custom stage reports its end to the custom play and stops here, so it neither
            // opens a further stage nor saves the game's progress.
            m_MyStages.play().finish(*this, CustomStagePlay::Outcome::CLEARED);
            return;
        }
        // The next stage is opened first so that the save that follows already holds it.
        updateCouldPlayStageNum();
        SaveController::instance().saveGameData();
        setCurrentGameState(GameState::CLEAR_____START);
        return;
    }
    if (BallClass::anyActiveBall()) return;

    // The number counts spare lives: from 1 it goes to 0 and play continues, from 0 it goes to -1
    // and the game is over.
    Global::lifeNum = Global::lifeNum - 1;
    Effects::lifeLost();
    if (Global::lifeNum < 0) {
        // Speed, lives and racket size go back to their defaults before the state changes, so the
        // next game does not inherit the end of this one.
        BallClass::ballSpeed = BallClass::g_BALL_SPEED_DEFAULT;
        Global::lifeNum = Constants::LIFE_NUM_DEFAULT;
        RacketClass::m_RacketClass->setToNormalSizeRacket();
        if (isCustomStageActive()) {
            m_MyStages.play().finish(*this, CustomStagePlay::Outcome::GAME_OVER);
            return;
        }
        setCurrentGameState(GameState::GAME_OVER_____START);
    } else {
        // Only the dropped items are taken away. Reward items and missiles keep their place
        // through the touch wait and move on when play resumes, and the ball speed stays as it
        // was.
        for (auto& item : ItemClass::m_ItemClass) item->setStatusAndVisible(0);
        setCurrentGameState(GameState::PLAY_____TOUCH_WAIT);
    }
}

// The ball has to be live before timerUpdate() next runs in PLAYING, because finding no active
// ball there costs a life. The easiest difficulty begins with a ball from the reward pool, which
// anyActiveBall() must count as well.
void GC::launchFirstBall() {
    if (m_DifficultyStatus == Difficulty::EXTREMELY_EASY) {
        BallClass::launchGoThroughBallByRewardAd();
    } else {
        BallClass::launchBall(1);
    }
    setCurrentGameState(GameState::PLAY_____PLAYING);
}

void GC::touchUpdate() {
    engine::Engine& engine = engine::Engine::get();
    const engine::Input& input = engine.input();
    const engine::Vec2 world = engine.mainCamera().screenToWorld(input.pointerPosition);
    const float x = world.x;
    const float y = world.y;
    RacketClass& racket = *RacketClass::m_RacketClass;

    // The editor has its own controls and returns at the end of this branch, so the touch control
    // types below do not apply to it.
    if (engine.platform().isEditor()) {
        // The Escape key as the keyboard reports it counts as the editor's Escape too; a
        // backend that sets both for one press still pauses once.
        const bool pauseKey = input.escapeDown || input.secondaryDown || input.pressed(engine::Key::ESCAPE);
        switch (m_CurrentGameState) {
            case GameState::PAUSE:
                // Goes back to the state the pause was entered from, which may be play or the
                // touch wait. The switch works on the state as it was at the start of the call, so
                // one press cannot close the pause and open it again.
                if (pauseKey) setCurrentGameState(m_PreviousGameState);
                break;
            case GameState::PLAY_____PLAYING:
                if (pauseKey) setCurrentGameState(GameState::PAUSE);
                if (m_KeyControl.racketFollowsPointer(input)) racket.posX = x;
                break;
            case GameState::PLAY_____TOUCH_WAIT:
                if (pauseKey) setCurrentGameState(GameState::PAUSE);
                // Here a press counts in the lower half of the world, below y = 0, and the racket
                // is not moved to it, unlike on a touch screen.
                if (input.pointerDown && y < 0.0f) launchFirstBall();
                break;
            default:
                break;
        }
        return;
    }

    // With control type 0 the racket jumps to the finger; with type 1 it moves by the finger's
    // travel. m_TouchingStatus follows a type 1 drag: 0 for no finger, 1 for a finger down that
    // has not yet moved sideways, 2 for dragging.
    const int controlType = SettingsPanelScript::m_ControlTypeIndex;
    if (m_CurrentGameState == GameState::PLAY_____PLAYING) {
        if (input.pointerDown) {
            // A press at or above the limit is no racket control and leaves the drag status alone.
            if (y >= m_TouchLimitYforRacketMove) return;
            if (controlType == 1) {
                m_TouchingStatus = 1;
                m_FirstTouchedPosX = x;
                m_FirstTouchedPosY = y;
            } else if (controlType == 0) {
                racket.posX = x;
            }
        } else if (input.pointerUp) {
            m_TouchingStatus = 0;
        } else if (input.pointerHeld && y < m_TouchLimitYforRacketMove) {
            if (controlType == 0) {
                racket.posX = x;
            } else if (controlType == 1) {
                // The finger is held but no drag has begun, as when it was pressed above the limit
                // and slid down, or when a stage load reset the status. The drag starts from where
                // the finger is now.
                if (m_TouchingStatus == 0) {
                    m_TouchingStatus = 1;
                    m_FirstTouchedPosX = x;
                    m_FirstTouchedPosY = y;
                } else if (m_TouchingStatus == 1) {
                    const float moved = x - m_FirstTouchedPosX;
                    // The first travel beyond 0.001 only sets the point to measure from; the
                    // racket starts to move with the next change. Resting fingers stay below it.
                    if (std::fabs(static_cast<double>(moved)) > 0.001) {
                        m_LastTouchedPosX = x;
                        m_LastTouchedPosY = y;
                        m_TouchingStatus = 2;
                    }
                } else if (m_TouchingStatus == 2) {
                    // Twice the travel unless the player chose another drag sensitivity.
                    racket.posX = clampRacketX(racket.posX + PlayerOptions::dragFactor() * (x - m_LastTouchedPosX));
                    // The reference follows the finger even while the racket is held at the edge.
                    // With a factor of 2, a finger that overshoots by 3 and comes back by 1 moves
                    // the racket back by 2 at once, without first making up the overshoot.
                    m_LastTouchedPosX = x;
                    m_LastTouchedPosY = y;
                }
            }
        }
    } else if (m_CurrentGameState == GameState::PLAY_____TOUCH_WAIT) {
        // The press that launches the ball also begins the control of the racket: type 1 starts a
        // drag with it, and type 0 puts the racket under the finger before the launch.
        if (input.pointerDown && y < m_TouchLimitYforRacketMove) {
            if (controlType == 1) {
                m_TouchingStatus = 1;
                m_FirstTouchedPosX = x;
                m_FirstTouchedPosY = y;
            } else if (controlType == 0) {
                racket.posX = x;
            }
            launchFirstBall();
        }
    }
}

float GC::clampRacketX(float p) {
    const float w = Global::m_ScreenWidth;
    if (p < -0.5001f * w) return -0.5f * w;
    if (p > 0.5001f * w) return 0.5f * w;
    return p;
}

// Loads the current mode's stage again but leaves the state alone; changing to the play start is
// up to the caller. A mode without a counter does nothing.
void GC::restartProcess() {
    int* slot = stageNumSlot(m_Layout, m_DifficultyStatus);
    if (slot == nullptr) return;
    loadStage(*slot, 0);
}

void GC::nextLevelProcess() {
    int* slot = stageNumSlot(m_Layout, m_DifficultyStatus);
    if (slot == nullptr) return;
    if (*slot >= Constants::STAGE_NUM_MAX - 1) return;  // the same test as +1 > last, without the overflow
    const int s = *slot + 1;
    *slot = s;
    // The counter has already moved on, so a later restart loads this new stage. On the last
    // stage, numbered STAGE_NUM_MAX - 1, the function has returned before changing anything.
    loadStage(s, 0);
}

// Switches the whole field off without freeing anything. Only the back plate may be missing; the
// pools must have been filled.
void GC::clearObjs() {
    if (Global::m_BackPlate != nullptr) Global::m_BackPlate->setActive(false);
    for (auto& row : BlockClass::m_BlockClass) {
        for (auto& block : row) block->setStatusAndVisible(0);
    }
    for (auto& item : ItemClass::m_ItemClass) item->setStatusAndVisible(0);
    for (auto& item : ItemClass::m_ItemClassByRewardAd) item->setStatusAndVisible(0);
    for (auto& missile : MissileClass::m_MissileClass) missile->setStatusAndVisible(0);
    RacketClass::m_RacketClass->status = 0;
    RacketClass::m_RacketClass->m_Racket->setActive(false);
    // This goes as far as the ball limit of the layout in force, while loadStage() switches off
    // the whole pool.
    for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) BallClass::m_BallClass[i]->setStatusAndVisible(0);
    for (auto& ball : BallClass::m_BallClassByRewardAd) ball->setStatusAndVisible(0);
}

void GC::updateScreenSize() {
    engine::Engine& engine = engine::Engine::get();
    const int w = engine.screen().width;
    const int h = engine.screen().height;
    const float s = engine.mainCamera().orthographicSize;
    const float halfHeight = static_cast<float>(h / 2);
    // The camera size is half the visible height in world units. On 1080 by 1920 pixels with size
    // 48.1 the width is 48.1 * 1080 / 960 = 54.11 and the height 96.2. The half is taken in whole
    // pixels, so an odd height gives slightly more than twice the camera size.
    Global::m_ScreenWidth = s * static_cast<float>(w) / halfHeight;
    Global::m_ScreenHeight = s * static_cast<float>(h) / halfHeight;
}

// Sorts screens from tall to wide: 1080 by 2340 (2.17) gives row 0, 1080 by 1920 (1.78) row 1,
// 1000 by 1600 (1.6) row 2, and 800 by 1200 (1.5) row 3. A width of 0 falls into row 3.
int GC::screenShapeRow(int width, int height) {
    // The ratio comes from the screen's pixels, not from the world sizes: those carry the
    // rounding of whichever zoom was in force, and a 2:3 screen measured at 40.2 gave
    // 1.5000001, so its row (and with it the camera) flipped from one load to the next.
    const double r = width > 0 ? static_cast<double>(height) / width : 0.0;
    // The last test is made in float so that a ratio above 1.5 by less than float can hold still
    // counts as 1.5 and stays in row 3.
    return r > 1.9 ? 0 : r > 1.74375 ? 1 : static_cast<float>(r) > 1.5f ? 2 : 3;
}

// The row is not checked, so it must come from screenShapeRow() or lie in 0 to FIELD_ROW_COUNT -
// 1. The table is static, which keeps the returned reference valid.
const GC::FieldRow& GC::fieldRow(int row) {
    static const FieldRow ROWS[FIELD_ROW_COUNT] = {
        {26.38f, 53.16f, -31.2f, -12.0f, -18.1f},
        {23.55f, 48.1f, -30.5f, -10.4f, -17.5f},
        {23.55f, 48.1f, -30.5f, -10.4f, -17.7f},
        {19.5f, 40.2f, -34.1f, -17.3f, -18.22f},
    };
    return ROWS[row];
}

// Depends on m_Layout, so mySetGameMode() has to come first. It sets the plate's height for the
// stages and the main menu's too, which loadStageForMainMenu() reads right afterwards.
void GC::setBackPlatePosYAndCameraSize() {
    const engine::Screen& screen = engine::Engine::get().screen();
    const FieldRow& row = fieldRow(screenShapeRow(screen.width, screen.height));
    // These two values remain only for a layout the switch does not name.
    float cameraSize = 28.5f;
    float backPlate = -29.0f;
    switch (m_Layout) {
        case Layout::NORMAL:
        case Layout::EASY:
        case Layout::HARD:
            cameraSize = row.cameraNormal;
            backPlate = row.backPlateNormal;
            break;
        case Layout::MORE_BRICKS:
            cameraSize = row.cameraMoreBricks;
            backPlate = row.backPlateMoreBricks;
            break;
    }
    Global::m_Camera->orthographicSize = cameraSize;
    Global::m_BackPlatePosY = backPlate;
    Global::m_BackPlatePosY_MainMenu = row.backPlateMainMenu;
}

namespace {
// The counters of a family by layout (rows, in the enumeration's order) and difficulty word
// (columns: Normal, VeryEasy, ExtremelyEasy; any difficulty past EASY reads the last).
using SlotTable = int* const[4][3];

// Returns the address of the live counter, so writing through it changes the player's progress.
// Layout EASY with EXTREMELY_EASY reads table[1][2], stageNum_Easy_ExtremelyEasy in the first
// table. A layout outside 0 to 3 gives null, which callers must check.
int* slotOf(const SlotTable& table, GC::Layout layout, GC::Difficulty difficulty) {
    const int l = static_cast<int>(layout);
    const int d = difficulty == GC::Difficulty::NORMAL ? 0 : difficulty == GC::Difficulty::EASY ? 1 : 2;
    return l >= 0 && l < 4 ? table[l][d] : nullptr;
}
}  // namespace

int* GC::stageNumSlot(Layout _gameMode, Difficulty _specialItemMode) {
    static SlotTable SLOTS = {
        {&Global::stageNum_Normal_Normal, &Global::stageNum_Normal_VeryEasy, &Global::stageNum_Normal_ExtremelyEasy},
        {&Global::stageNum_Easy_Normal, &Global::stageNum_Easy_VeryEasy, &Global::stageNum_Easy_ExtremelyEasy},
        {&Global::stageNum_MoreBricks_Normal, &Global::stageNum_MoreBricks_VeryEasy,
         &Global::stageNum_MoreBricks_ExtremelyEasy},
        {&Global::stageNum_Hard_Normal, &Global::stageNum_Hard_VeryEasy, &Global::stageNum_Hard_ExtremelyEasy},
    };
    return slotOf(SLOTS, _gameMode, _specialItemMode);
}

// The highest stage open in each mode, in the same rows and columns as stageNumSlot(), so one
// layout and difficulty pair always finds matching counters in both tables.
int* GC::couldPlayStageNumSlot(Layout _gameMode, Difficulty _specialItemMode) {
    static SlotTable SLOTS = {
        {&Global::couldPlayStageNumMax_Normal_Normal, &Global::couldPlayStageNumMax_Normal_VeryEasy,
         &Global::couldPlayStageNumMax_Normal_ExtremelyEasy},
        {&Global::couldPlayStageNumMax_Easy_Normal, &Global::couldPlayStageNumMax_Easy_VeryEasy,
         &Global::couldPlayStageNumMax_Easy_ExtremelyEasy},
        {&Global::couldPlayStageNumMax_MoreBricks_Normal, &Global::couldPlayStageNumMax_MoreBricks_VeryEasy,
         &Global::couldPlayStageNumMax_MoreBricks_ExtremelyEasy},
        {&Global::couldPlayStageNumMax_Hard_Normal, &Global::couldPlayStageNumMax_Hard_VeryEasy,
         &Global::couldPlayStageNumMax_Hard_ExtremelyEasy},
    };
    return slotOf(SLOTS, _gameMode, _specialItemMode);
}

int GC::getStageNum(Layout _gameMode, Difficulty _specialItemMode) const {
    const int* slot = stageNumSlot(_gameMode, _specialItemMode);
    return slot != nullptr ? *slot : 0;
}

int GC::getCouldPlayStageNum(Layout _gameMode, Difficulty _specialItemMode) const {
    const int* slot = couldPlayStageNumSlot(_gameMode, _specialItemMode);
    return slot != nullptr ? *slot : 0;
}

// Sets the sizes, speeds and limits that go with a layout but places nothing: it must run before
// loadStage(), which reads them for the grid, the racket and the ball speed. The difficulty is
// only stored.
void GC::mySetGameMode(Layout _gameMode, Difficulty _specialItemMode) {
    m_Layout = _gameMode;
    m_DifficultyStatus = _specialItemMode;
    const int l = static_cast<int>(_gameMode);
    // An unknown layout is still stored, but the sizes of the one before stay in force.
    if (l < 0 || l > 3) return;
    // MORE_BRICKS has a set of its own; the other three layouts share the normal one. New
    // per-layout values belong here in both forms, or a switch of layout would leave the old value
    // behind.
    const bool more = _gameMode == Layout::MORE_BRICKS;
    BlockClass::g_BLOCK_NUM_X = more ? BlockClass::BLOCK_NUM_X_MORE_BRICKS : BlockClass::BLOCK_NUM_X_NORMAL;
    BlockClass::g_BLOCK_NUM_Y = more ? BlockClass::BLOCK_NUM_Y_MORE_BRICKS : BlockClass::BLOCK_NUM_Y_NORMAL;
    Global::g_RacketPosFromLimitY =
        more ? Global::RACKET_POS_FROM_LIMIT_Y_MORE_BRICKS : Global::RACKET_POS_FROM_LIMIT_Y_NORMAL;
    BallClass::g_BALL_SPEED_DEFAULT =
        more ? BallClass::BALL_SPEED_DEFAULT_MORE_BRICKS : BallClass::BALL_SPEED_DEFAULT_NORMAL;
    RacketClass::g_RacketWidth =
        more ? RacketClass::RACKET_WIDTH_DEFAULT_MORE_BRICKS : RacketClass::RACKET_WIDTH_DEFAULT_NORMAL;
    RacketClass::g_RacketHeight = more ? RacketClass::RACKET_HEIGHT_MORE_BRICKS : RacketClass::RACKET_HEIGHT_NORMAL;
    ItemClass::g_ITEM_WIDTH = more ? ItemClass::ITEM_WIDTH_MORE_BRICKS : ItemClass::ITEM_WIDTH_NORMAL;
    ItemClass::g_ITEM_HEIGHT = more ? ItemClass::ITEM_HEIGHT_MORE_BRICKS : ItemClass::ITEM_HEIGHT_NORMAL;
    ItemClass::g_ItemVelocityY = more ? -5.0f : -2.0f;
    BallClass::g_BallDeletePosFromRacket = more ? -7.5f : -2.5f;
    Global::m_LimitX = more ? 22.75f : 11.25f;
    BallClass::g_BALL_NUM_MAX =
        more ? BallClass::BALL_NUM_MAX_MORE_BRICKS_BY_SPECIAL_ITEM : BallClass::BALL_NUM_MAX_NORMAL_BY_SPECIAL_ITEM;
}

// Opens the stage after the current one and answers 1 if it is at or beyond the highest open so
// far. With stage 4 cleared and 9 open, 5 is less than 9 and nothing changes; with 4 open, 5 is
// stored. Replaying an early stage therefore never takes progress away.
int GC::updateCouldPlayStageNum() {
    const int* current = stageNumSlot(m_Layout, m_DifficultyStatus);
    int* highest = couldPlayStageNumSlot(m_Layout, m_DifficultyStatus);
    if (current == nullptr || highest == nullptr) return 0;
    if (*current >= Constants::STAGE_NUM_MAX - 1) return 0;  // +1 > last, without the overflow
    const int n = *current + 1;
    if (n < *highest) return 0;
    *highest = n;
    return 1;
}

// Stages count from 0, so the last is STAGE_NUM_MAX - 1. A mode without a counter is not on its
// last stage.
int GC::checkLastStage() {
    const int* current = stageNumSlot(m_Layout, m_DifficultyStatus);
    if (current == nullptr) return 0;
    return *current == Constants::STAGE_NUM_MAX - 1 ? 1 : 0;
}

namespace {
// How a stage load reads a cell of the design: a block of that colour, unbreakable when 11.
bool isDesignBlock(int cell) { return cell != 0 && cell != 20; }
int designBreakFlag(int cell) { return cell == 11 ? 0 : 1; }
}  // namespace

// Counts from the design in Global::g_Scene, not from the live blocks, so the result is the
// stage's full number even when some are already broken. It passes status 1 because that is what
// loadStage() gives each block it places.
int GC::designBlocksForClear() {
    int count = 0;
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            const int c = Global::g_Scene[j][i];
            count += isDesignBlock(c) && BlockClass::countsForClear(1, designBreakFlag(c), c) ? 1 : 0;
        }
    }
    return count;
}

void GC::showResumedStage() {
    // The choices that led to this stage, as the menus leave them: the difficulty handed to
    // the layout panel decides what its numbers show and the mode a set press sets.
    m_SelectDifficultyPanel->markChosen(m_DifficultyStatus);
    m_SelectLayoutPanel->markChosen(m_Layout);
    m_SelectDifficultyPanel->showProgress();
    m_SelectLayoutPanel->showProgress();
    m_SelectLevelPanel->showCurrentStage();
    // The play panel gets the number of blocks the stage began with, so the share already broken
    // can be worked out. Global::g_Scene must still hold this stage's design.
    m_PlayPanel->showResumedStage(designBlocksForClear());
}

// Builds a stage for the mode set before; the state is left to the caller. With _selectLevelFlag
// at 1 the back plate and the racket stay hidden while the blocks still show. Cells beyond the
// layout's columns and rows are not touched, so blocks left there by a larger layout need
// clearObjs().
void GC::loadStage(int _stage, int _selectLevelFlag) {
    updateScreenSize();
    setBackPlatePosYAndCameraSize();
    // m_LimitY is the top of the field: 50 is half of the plate's height of 100. The blocks hang
    // down from it and the racket's height is measured from it, so it must be set before either is
    // placed.
    Global::m_LimitY = Global::m_BackPlatePosY + 50.0f;

    placeBackPlate(_selectLevelFlag != 1);

    // Fills Global::g_Scene, which the loop below reads cell by cell.
    loadStageDesign(_stage);

    const int columns = BlockClass::g_BLOCK_NUM_X;
    const int rows = BlockClass::g_BLOCK_NUM_Y;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            // Each block is switched off first, so a cell that is empty in this design does not
            // keep a block from the last one. It is still placed, empty or not.
            b.setStatusAndVisible(0);
            placeStageBlock(i, j);
            const int c = Global::g_Scene[j][i];
            if (isDesignBlock(c)) {
                b.setStatusAndVisible(1);
                b.m_Block->getComponent<Block>()->myGlcolor4f(c);
                b.color = c;
                b.setCouldBreakFlag(designBreakFlag(c));
            }
        }
    }

    ItemClass::calcItemKakuritu();
    for (auto& item : ItemClass::m_ItemClass) item->setStatusAndVisible(0);
    for (auto& item : ItemClass::m_ItemClassByRewardAd) item->setStatusAndVisible(0);
    for (auto& missile : MissileClass::m_MissileClass) missile->setStatusAndVisible(0);

    RacketClass& racket = *RacketClass::m_RacketClass;
    racket.posX = 0.0f;
    racket.posY = Global::m_LimitY + Global::g_RacketPosFromLimitY;
    racket.posZ = 0.0f;
    racket.missileStatus = 0;
    racket.largeRacketStatus = 0;
    racket.magnetStatus = 0;
    // Width and scale go back to the layout's default together, which also undoes an enlarged
    // racket from the stage before.
    racket.width = racket.scaleX = RacketClass::g_RacketWidth;
    racket.height = racket.scaleY = RacketClass::g_RacketHeight;
    racket.color = 6;
    racket.status = 1;
    racket.m_Racket->setActive(_selectLevelFlag != 1);
    racket.updateObjectPosition();
    racket.updateObjSize();
    racket.updateObjectPosition();
    racket.updateObjSize();
    racket.missileStatus = 0;

    for (auto& ball : BallClass::m_BallClass) ball->setStatusAndVisible(0);
    for (auto& ball : BallClass::m_BallClassByRewardAd) ball->setStatusAndVisible(0);
    BallClass::ballSpeed = BallClass::g_BALL_SPEED_DEFAULT;
    // A finger still down from the last stage starts a fresh drag from where it is, instead of
    // moving the racket by the distance travelled in between.
    m_TouchingStatus = 0;
    m_PlayPanel->resetGetItemButton();
}

void GC::placeBackPlate(bool visible) {
    engine::GameObject& backPlate = *Global::m_BackPlate;
    backPlate.setActive(visible);
    backPlate.setLocalScale({static_cast<float>(BlockClass::g_BLOCK_NUM_X) * 0.5f, 100.0f, 1.0f});
    // The centre lies 50 below the limit, half of the height of 100, and z is 1 while the blocks
    // lie at 0.
    backPlate.setPosition({0.0f, Global::m_LimitY - 50.0f, 1.0f});
}

// Blocks are 0.5 apart and the row is centred on x = 0. With 45 columns the first centre is at
// -11.25 + 0.25 = -11 and the last at 11. Row 0 lies 0.25 below m_LimitY, so its upper edge
// touches the limit, and j counts downwards.
void GC::placeStageBlock(int i, int j) {
    BlockClass& b = *BlockClass::m_BlockClass[j][i];
    const int columns = BlockClass::g_BLOCK_NUM_X;
    const float x = ((static_cast<float>(-columns) * 0.5f * 0.5f + 0.25f) + static_cast<float>(i) * 0.5f);
    const float y = (Global::m_LimitY - 0.25f) + static_cast<float>(j) * -0.5f;
    b.m_Block->setPosition({x, y, 0.0f});
    // The record takes its position back from the object rather than from x and y, so the two
    // agree exactly.
    const engine::Vec3 placed = b.m_Block->position();
    b.setPosition(placed.x, placed.y);
    b.posZ = placed.z;
}

void GC::loadStageDesign(int _stageNum) {
    // While a custom stage is active its grid replaces the catalogue and the stage number is
    // ignored. The whole grid is copied, whatever the layout's size.
    if (isCustomStageActive()) {
        const StageGrid& grid = m_MyStages.play().grid();
        for (int j = 0; j < StageGrid::ROWS; ++j) {
            for (int i = 0; i < StageGrid::COLUMNS; ++i) Global::g_Scene[j][i] = grid.at(j, i);
        }
        return;
    }
    switch (m_Layout) {
        case Layout::HARD: loadHardModeStageHeaderFileWithStageNum(_stageNum); break;
        case Layout::MORE_BRICKS: loadMoreBricksModeStageHeaderFileWithStageNum(_stageNum); break;
        case Layout::EASY: loadEasyModeStageHeaderFileWithStageNum(_stageNum); break;
        default: loadStageHeaderFileWithStageNum(_stageNum); break;
    }
}

namespace {
// Copies as many cells as the layout in force has, so mySetGameMode() must have run for the layout
// that goes with the set. Cells of Global::g_Scene outside that size keep what they held.
void copyDesign(StageData::Set set, int _stageNum) {
    const int design = StageCatalogue::designForStage(_stageNum);
    for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
        for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
            Global::g_Scene[j][i] = StageCatalogue::cell(set, design, j, i);
        }
    }
}
}  // namespace

void GC::loadStageHeaderFileWithStageNum(int _stageNum) { copyDesign(StageData::Set::NORMAL, _stageNum); }
void GC::loadEasyModeStageHeaderFileWithStageNum(int _stageNum) { copyDesign(StageData::Set::EASY, _stageNum); }
void GC::loadHardModeStageHeaderFileWithStageNum(int _stageNum) { copyDesign(StageData::Set::HARD, _stageNum); }
void GC::loadMoreBricksModeStageHeaderFileWithStageNum(int _stageNum) {
    copyDesign(StageData::Set::MORE_BRICKS, _stageNum);
}

// The menu's picture has a fixed size of 45 by 50 cells, which loadStageForMainMenu() repeats in
// its own loops; the numbers have to stay the same in both.
void GC::loadStageHeaderFileWithStageNumForMainMenu() {
    for (int i = 0; i < 45; ++i) {
        for (int j = 0; j < 50; ++j) Global::g_Scene[j][i] = StageCatalogue::mainMenuCell(j, i);
    }
}

void GC::loadStageForMainMenu() {
    // This overwrites the chosen layout and difficulty, so the player's mode has to be set again
    // before a stage is loaded.
    mySetGameMode(Layout::NORMAL, Difficulty::NORMAL);
    setBackPlatePosYAndCameraSize();
    // The menu's plate is 50 high rather than 100, hence 25 from its centre to the top.
    Global::m_LimitY = Global::m_BackPlatePosY_MainMenu + 25.0f;
    engine::GameObject& backPlate = *Global::m_BackPlate;
    backPlate.setActive(false);
    backPlate.setLocalScale({22.5f, 50.0f, 1.0f});
    backPlate.setPosition({0.0f, Global::m_LimitY - 25.0f, 1.0f});
    loadStageHeaderFileWithStageNumForMainMenu();
    for (int i = 0; i < 45; ++i) {
        for (int j = 0; j < 50; ++j) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            b.setStatusAndVisible(0);
            // The same spacing as in placeStageBlock(), written out for 45 columns: i = 0 gives
            // -11, i = 22 gives 0 and i = 44 gives 11.
            b.m_Block->setPosition(
                {static_cast<float>(i) * 0.5f - 11.0f, (Global::m_LimitY - 0.25f) + static_cast<float>(j) * -0.5f, 0.0f});
            b.setPosition(b.m_Block->position().x, b.m_Block->position().y);
            const int c = Global::g_Scene[j][i];
            // Only 0 is an empty cell here, while a stage load leaves out 20 as well.
            if (c != 0) {
                b.setStatusAndVisible(1);
                b.m_Block->getComponent<Block>()->myGlcolor4f(c);
                b.color = c;
                b.setCouldBreakFlag(c == 11 ? 0 : 1);
            }
        }
    }
}
