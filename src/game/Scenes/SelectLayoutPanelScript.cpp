#include "game/Scenes/SelectLayoutPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

void SelectLayoutPanelScript::setInitialSettings() { GC::m_GameController->clearObjs(); }
