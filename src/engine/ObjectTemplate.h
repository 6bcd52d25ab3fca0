#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {

class GameObject;

// What a copy of a template starts with: its name, picture, colour, scale and the display
// component that marks its kind.
struct ObjectTemplate {
    std::string name;
    std::string sprite;
    Color color;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    std::function<void(GameObject&)> addComponents;
};

}  // namespace engine
