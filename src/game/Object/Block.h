#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/Object/ColorTable.h"

// Display side of a block: only its colour, from the shared colour table.
class Block : public engine::Component {
public:
    void myGlcolor4f(int _color) { gameObject()->setColor(colorForCode(_color)); }
};
