#pragma once

#include "engine/Component.h"

// Marks the racket's display object.
class Racket : public engine::Component {};
