#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/Object/ColorPatterns.h"
#include "game/Object/ColorTable.h"

// Display side of a block: its colour from the shared colour table, and the picture that
// goes with it (the colour's pattern when the player has asked for patterns).
class Block : public engine::Component {
public:
    void myGlcolor4f(int _color) {
        gameObject()->setColor(colorForCode(_color));
        gameObject()->setSprite(ColorPatterns::blockSprite(_color));
    }
};
