/*
 * Holds the one copy of the state that the ball and key code read directly, and a routine that
 * clears it between runs. Numbers start at zero and pointers at null, so a run must fill in the
 * limits and screen size before play uses them. The links are constant and the reset leaves them
 * alone.
 */
#include "game/Global.h"

#include <cstring>

engine::Camera* Global::m_Camera = nullptr;
engine::GameObject* Global::m_BackPlate = nullptr;
// Both limits must be set before a ball moves: at 0, a ball of radius 0.2 at x = 0 is in both side
// wall zones at once, since 0 < 0.2 and 0 > -0.2.
float Global::m_LimitX = 0.0f;
float Global::m_LimitY = 0.0f;
// Key steering multiplies its speed by this width, so at 0 the keys don't move the racket.
float Global::m_ScreenWidth = 0.0f;
float Global::m_ScreenHeight = 0.0f;
float Global::m_BackPlatePosY = 0.0f;
float Global::m_BackPlatePosY_MainMenu = 0.0f;
float Global::g_RacketPosFromLimitY = 0.0f;
int Global::g_Scene[Global::SCENE_ROWS][Global::SCENE_COLUMNS] = {};
int Global::lifeNum = 0;

int Global::stageNum_Normal_Normal = 0;
int Global::stageNum_Easy_Normal = 0;
int Global::stageNum_MoreBricks_Normal = 0;
int Global::stageNum_Hard_Normal = 0;
int Global::stageNum_Normal_VeryEasy = 0;
int Global::stageNum_Easy_VeryEasy = 0;
int Global::stageNum_MoreBricks_VeryEasy = 0;
int Global::stageNum_Hard_VeryEasy = 0;
int Global::stageNum_Normal_ExtremelyEasy = 0;
int Global::stageNum_Easy_ExtremelyEasy = 0;
int Global::stageNum_MoreBricks_ExtremelyEasy = 0;
int Global::stageNum_Hard_ExtremelyEasy = 0;

int Global::couldPlayStageNumMax_Normal_Normal = 0;
int Global::couldPlayStageNumMax_Easy_Normal = 0;
int Global::couldPlayStageNumMax_MoreBricks_Normal = 0;
int Global::couldPlayStageNumMax_Hard_Normal = 0;
int Global::couldPlayStageNumMax_Normal_VeryEasy = 0;
int Global::couldPlayStageNumMax_Easy_VeryEasy = 0;
int Global::couldPlayStageNumMax_MoreBricks_VeryEasy = 0;
int Global::couldPlayStageNumMax_Hard_VeryEasy = 0;
int Global::couldPlayStageNumMax_Normal_ExtremelyEasy = 0;
int Global::couldPlayStageNumMax_Easy_ExtremelyEasy = 0;
int Global::couldPlayStageNumMax_MoreBricks_ExtremelyEasy = 0;
int Global::couldPlayStageNumMax_Hard_ExtremelyEasy = 0;

// These strings are built during static initialisation, so another file's static initialiser must
// not count on them being ready.
const std::string Global::m_MoreGamesLink = "https://brickstorm.example.org/";
const std::string Global::m_AppUrl = "https://brickstorm.example.org/review";
const std::string Global::m_YoutubeLink = "https://brickstorm.example.org/videos";
const std::string Global::m_TwitterLink = "https://brickstorm.example.org/social";

void Global::resetForNewRun() {
    // The pointers are dropped, not deleted: the objects' lifetime is handled elsewhere.
    m_Camera = nullptr;
    m_BackPlate = nullptr;
    m_LimitX = m_LimitY = m_ScreenWidth = m_ScreenHeight = 0.0f;
    m_BackPlatePosY = m_BackPlatePosY_MainMenu = g_RacketPosFromLimitY = 0.0f;
    // g_Scene is a true array, so sizeof covers all 100 * 91 ints; through a pointer it would
    // cover only the pointer's own size.
    std::memset(g_Scene, 0, sizeof(g_Scene));
    lifeNum = 0;
    // The counters are separate variables, so a new one must be added to this list by hand or its
    // value carries over into the next run.
    for (int* counter : {&stageNum_Normal_Normal, &stageNum_Easy_Normal, &stageNum_MoreBricks_Normal,
                         &stageNum_Hard_Normal, &stageNum_Normal_VeryEasy, &stageNum_Easy_VeryEasy,
                         &stageNum_MoreBricks_VeryEasy, &stageNum_Hard_VeryEasy,
                         &stageNum_Normal_ExtremelyEasy, &stageNum_Easy_ExtremelyEasy,
                         &stageNum_MoreBricks_ExtremelyEasy, &stageNum_Hard_ExtremelyEasy,
                         &couldPlayStageNumMax_Normal_Normal, &couldPlayStageNumMax_Easy_Normal,
                         &couldPlayStageNumMax_MoreBricks_Normal, &couldPlayStageNumMax_Hard_Normal,
                         &couldPlayStageNumMax_Normal_VeryEasy, &couldPlayStageNumMax_Easy_VeryEasy,
                         &couldPlayStageNumMax_MoreBricks_VeryEasy, &couldPlayStageNumMax_Hard_VeryEasy,
                         &couldPlayStageNumMax_Normal_ExtremelyEasy, &couldPlayStageNumMax_Easy_ExtremelyEasy,
                         &couldPlayStageNumMax_MoreBricks_ExtremelyEasy,
                         &couldPlayStageNumMax_Hard_ExtremelyEasy}) {
        *counter = 0;
    }
}
