#include "game/Scenes/SelectLevelPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

void SelectLevelPanelScript::setInitialSettings() {
    GC& gc = *GC::m_GameController;
    gc.clearObjs();
    m_StageNum = gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    m_CouldPlayStageNum = gc.getCouldPlayStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    gc.loadStage(m_StageNum, 1);
}
