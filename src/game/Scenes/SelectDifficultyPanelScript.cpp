#include "game/Scenes/SelectDifficultyPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

void SelectDifficultyPanelScript::setInitialSettings() { GC::m_GameController->clearObjs(); }
