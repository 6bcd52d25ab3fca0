#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/Object/ColorPatterns.h"
#include "game/Object/ColorTable.h"

// Display side of a ball: its colour from the shared colour table, and the ringed picture
// of the go-through ball when the player has asked for patterns.
class Ball : public engine::Component {
public:
    void myGlcolor4f(int _color) {
        gameObject()->setColor(colorForCode(_color));
        gameObject()->setSprite(ColorPatterns::ballSprite(_color));
    }
};
