#pragma once

class GC;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The user interface of the scene: the twelve panels under the canvas with their buttons, texts
// and pictures, and the game controller's references to them; and, drawn under the panels,
// the dimming layer and the edge glow over the whole screen (`screenCanvas`) and the feedback
// over the field (`feedbackCanvas`, a column of the panels' shape on a wide screen).
class GameUi {
public:
    static void build(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& screenCanvas,
                      engine::GameObject& feedbackCanvas, GC& gc);
};
