#pragma once

#include <string>

namespace engine {
class Camera;
class GameObject;
}

// State shared by the whole game: the camera, the field's limits and geometry, the working
// stage grid, the lives and the progress of every mode.
class Global {
public:
    static engine::Camera* m_Camera;
    static engine::GameObject* m_BackPlate;

    static float m_LimitX;  // side walls at -m_LimitX and +m_LimitX
    static float m_LimitY;  // top wall, the upper edge of block row 0
    static float m_ScreenWidth;
    static float m_ScreenHeight;
    static float m_BackPlatePosY;
    static float m_BackPlatePosY_MainMenu;
    static float g_RacketPosFromLimitY;
    // The racket's height below the top limit in the layouts of 50 and of 100 block rows.
    static constexpr float RACKET_POS_FROM_LIMIT_Y_NORMAL = -27.5f;
    static constexpr float RACKET_POS_FROM_LIMIT_Y_MORE_BRICKS = -58.5f;

    static constexpr int SCENE_ROWS = 100;
    static constexpr int SCENE_COLUMNS = 91;
    static int g_Scene[SCENE_ROWS][SCENE_COLUMNS];

    static int lifeNum;

    static int stageNum_Normal_Normal;
    static int stageNum_Easy_Normal;
    static int stageNum_MoreBricks_Normal;
    static int stageNum_Hard_Normal;
    static int stageNum_Normal_VeryEasy;
    static int stageNum_Easy_VeryEasy;
    static int stageNum_MoreBricks_VeryEasy;
    static int stageNum_Hard_VeryEasy;
    static int stageNum_Normal_ExtremelyEasy;
    static int stageNum_Easy_ExtremelyEasy;
    static int stageNum_MoreBricks_ExtremelyEasy;
    static int stageNum_Hard_ExtremelyEasy;

    static int couldPlayStageNumMax_Normal_Normal;
    static int couldPlayStageNumMax_Easy_Normal;
    static int couldPlayStageNumMax_MoreBricks_Normal;
    static int couldPlayStageNumMax_Hard_Normal;
    static int couldPlayStageNumMax_Normal_VeryEasy;
    static int couldPlayStageNumMax_Easy_VeryEasy;
    static int couldPlayStageNumMax_MoreBricks_VeryEasy;
    static int couldPlayStageNumMax_Hard_VeryEasy;
    static int couldPlayStageNumMax_Normal_ExtremelyEasy;
    static int couldPlayStageNumMax_Easy_ExtremelyEasy;
    static int couldPlayStageNumMax_MoreBricks_ExtremelyEasy;
    static int couldPlayStageNumMax_Hard_ExtremelyEasy;

    // The four links the result and menu panels open. Settings of this game, not of a store.
    static const std::string m_MoreGamesLink;
    static const std::string m_AppUrl;
    static const std::string m_YoutubeLink;
    static const std::string m_TwitterLink;

    // Puts every member back to its start value, as at a fresh launch (tests run many
    // launches in one process).
    static void resetForNewRun();
};
