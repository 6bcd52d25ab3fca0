#include "game/Scenes/SettingsPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

int SettingsPanelScript::m_ControlTypeIndex = 0;

void SettingsPanelScript::setInitialSettings() { GC::m_GameController->clearObjs(); }
