#pragma once

#include "game/AdController/AdControllerBase.h"

// The game's advertising settings and its links to the rest of the game.
class AdController : public AdControllerBase {
public:
    bool isInPlayingState() override;
};
