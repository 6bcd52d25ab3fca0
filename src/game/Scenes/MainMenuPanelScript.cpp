#include "game/Scenes/MainMenuPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

void MainMenuPanelScript::setInitialSettings() { GC::m_GameController->clearObjs(); }
