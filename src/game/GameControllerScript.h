#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "game/KeyControl.h"
#include "game/MyStages/MyStages.h"
#include "game/Object/BlockForClearHint.h"

class MainMenuPanelScript;
class SelectDifficultyPanelScript;
class SelectLayoutPanelScript;
class SelectLevelPanelScript;
class PlayPanelScript;
class PausePanelScript;
class ClearPanelScript;
class SettingsPanelScript;
class GameOverPanelScript;
class GetItemPanelScript;
class MyStagesPanelScript;
class StageEditorPanelScript;

// The game controller: owns the course of the game. Every screen change, the end of a
// stage, the loss of a life, the timed result sequences and the per-frame update of the play
// objects go through it.
class GC : public engine::Component {
public:
    enum class GameState : int32_t {
        MAIN_MENU = 0,
        SELECT_DIFFICULTY = 1,
        SELECT_LAYOUT = 2,
        SELECT_LEVEL = 3,
        SETTINGS = 4,
        PAUSE = 5,
        PLAY_____START = 6,
        PLAY_____TOUCH_WAIT = 7,
        PLAY_____PLAYING = 8,
        CLEAR_____START = 9,
        CLEAR_____SHOW_CLEAR_TEXT = 10,
        CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON = 11,
        CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON = 12,
        CLEAR_____SHOW_MENU = 13,
        CLEAR_____INTERSTITIAL_SHOW_START = 14,
        GAME_OVER_____START = 15,
        GAME_OVER_____SHOW_GAME_OVER_TEXT = 16,
        GAME_OVER_____SHOW_MENU = 17,
        GAME_OVER_____INTERSTITIAL_SHOW_START = 18,
        GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON = 19,
        GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON = 20,
        GET_ITEM_____ITEM_SELECT = 21,
        // The player's own stages: their list, and the editor of one.
        MY_STAGES = 22,
        STAGE_EDITOR = 23,
    };
    static constexpr int GAME_STATE_COUNT = 24;

    enum class Layout : int32_t { NORMAL = 0, EASY = 1, MORE_BRICKS = 2, HARD = 3 };
    enum class Difficulty : int32_t { NORMAL = 0, EASY = 1, EXTREMELY_EASY = 2 };

    static GC* m_GameController;
    static GC* instance() { return m_GameController; }

    MainMenuPanelScript* m_MainMenuPanel = nullptr;
    SelectDifficultyPanelScript* m_SelectDifficultyPanel = nullptr;
    SelectLayoutPanelScript* m_SelectLayoutPanel = nullptr;
    SelectLevelPanelScript* m_SelectLevelPanel = nullptr;
    PlayPanelScript* m_PlayPanel = nullptr;
    PausePanelScript* m_PausePanel = nullptr;
    ClearPanelScript* m_ClearPanel = nullptr;
    SettingsPanelScript* m_SettingsPanel = nullptr;
    GameOverPanelScript* m_GameOverPanel = nullptr;
    GetItemPanelScript* m_GetItemPanel = nullptr;
    MyStagesPanelScript* m_MyStagesPanel = nullptr;
    StageEditorPanelScript* m_StageEditorPanel = nullptr;

    GameState m_CurrentGameState = GameState::MAIN_MENU;
    float m_StateChangedTime = 0.0f;
    // Every change of screen counts, so that a panel which looks once a frame can tell that
    // the game went through states between two of its frames.
    uint64_t m_StateChanges = 0;
    GameState m_PreviousGameState = GameState::MAIN_MENU;
    Layout m_Layout = Layout::NORMAL;
    Difficulty m_DifficultyStatus = Difficulty::NORMAL;
    float m_TouchLimitYforRacketMove = 0.0f;
    int m_TouchingStatus = 0;
    float m_LastTouchedPosX = 0.0f, m_LastTouchedPosY = 0.0f;
    float m_FirstTouchedPosX = 0.0f, m_FirstTouchedPosY = 0.0f;
    // Keyboard and game controllers, read after the touch control.
    KeyControl m_KeyControl;
    // The player's own stages: kept stages, the editor, TEST and CHECK.
    MyStages m_MyStages;

    ~GC() override;

    // Engine hooks.
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onAppPause(bool isPause) override;
    void onAppQuit() override;

    // State machine and frame.
    void setCurrentGameState(GameState _gameState);
    void timerUpdate();
    void processUpdate();
    void touchUpdate();
    void keyUpdate() { m_KeyControl.update(*this); }
    // The racket's centre kept within the screen as the drag control keeps it: a position past
    // 0.5001 of the screen's width from the middle goes to half the width.
    static float clampRacketX(float p);
    // Puts the first ball in play from the racket (a go-through ball in the easiest difficulty).
    void launchFirstBall();
    void hideAllPanels();
    // Starting, waiting for the launch, playing, paused or choosing a free item: the states
    // a stage can go on from. Any other state has left the stage behind.
    static bool isStageUnderWay(GameState state);
    float getElapsedTimeFromStateChanged() const;
    bool isInPlayinMode() const { return m_CurrentGameState == GameState::PLAY_____PLAYING; }
    // TEST of a player's grid (CustomStagePlay): played as a stage of the normal layout, apart
    // from the sets' progress.
    void testCustomStage(const StageGrid& grid, const std::string& name = std::string()) {
        m_MyStages.play().start(*this, grid, name);
    }
    bool isCustomStageActive() const { return m_MyStages.play().active(); }
    void restartProcess();
    void nextLevelProcess();
    void clearObjs();

    // Screen and camera.
    void updateScreenSize();
    void setBackPlatePosYAndCameraSize();
    // Which row of the camera table a screen of these pixels takes (0 tallest to 3 widest).
    static int screenShapeRow(int width, int height);
    // What each screen shape's row (screenShapeRow) gives the field: the camera size and the
    // back plate's height of either field size, and the back plate's height on the main menu.
    struct FieldRow {
        float cameraNormal, cameraMoreBricks, backPlateNormal, backPlateMoreBricks, backPlateMainMenu;
    };
    static constexpr int FIELD_ROW_COUNT = 4;
    static const FieldRow& fieldRow(int row);

    // Modes and progress.
    int getStageNum(Layout _gameMode, Difficulty _specialItemMode) const;
    int getCouldPlayStageNum(Layout _gameMode, Difficulty _specialItemMode) const;
    void mySetGameMode(Layout _gameMode, Difficulty _specialItemMode);
    int updateCouldPlayStageNum();
    int checkLastStage();

    // Stage loading.
    void loadStage(int _stage) { loadStage(_stage, 0); }
    void loadStage(int _stage, int _selectLevelFlag);
    void loadStageHeaderFileWithStageNum(int _stageNum);
    void loadEasyModeStageHeaderFileWithStageNum(int _stageNum);
    void loadHardModeStageHeaderFileWithStageNum(int _stageNum);
    void loadMoreBricksModeStageHeaderFileWithStageNum(int _stageNum);
    void loadStageForMainMenu();
    // Parts of loadStage that a resumed game repeats: the design into the working grid, the
    // back plate over the field in use, and a block's place from the top limit.
    void loadStageDesign(int _stageNum);
    void placeBackPlate(bool visible);
    static void placeStageBlock(int i, int j);
    void loadStageHeaderFileWithStageNumForMainMenu();
    // Blocks that count for the clear in the design of the working grid, as a load of it
    // lays them out.
    static int designBlocksForClear();
    // A stage put back from a snapshot (mode, stage and design in place): the menu panels and
    // the play screen as the live choices and the stage's start left them.
    void showResumedStage();

    // The counter of a mode, or null for a layout outside the four sets.
    static int* stageNumSlot(Layout _gameMode, Difficulty _specialItemMode);
    static int* couldPlayStageNumSlot(Layout _gameMode, Difficulty _specialItemMode);

private:
    void runEntryActions(GameState state);
    void chooseAdvertisement(GameState menu, GameState interstitial, GameState rectangle);
    void fillPools();

    BlockForClearHint m_ClearHint;
};
