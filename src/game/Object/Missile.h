#pragma once

#include "engine/Component.h"

// Marks a missile's display object.
class Missile : public engine::Component {};
