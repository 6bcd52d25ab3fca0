#pragma once

class GC;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The user interface of the scene: the ten panels under the canvas with their buttons, texts
// and pictures, and the game controller's references to them; and on the overlay canvas,
// drawn under the panels, the feedback over the field.
class GameUi {
public:
    static void build(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& feedbackCanvas, GC& gc);
};
