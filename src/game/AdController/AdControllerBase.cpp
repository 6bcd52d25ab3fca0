#include "game/AdController/AdControllerBase.h"

AdControllerBase* AdControllerBase::s_Instance = nullptr;

AdControllerBase::~AdControllerBase() {
    if (s_Instance == this) s_Instance = nullptr;
}
