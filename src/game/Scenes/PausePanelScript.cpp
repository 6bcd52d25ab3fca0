#include "game/Scenes/PausePanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

