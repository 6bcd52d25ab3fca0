#pragma once

#include <string>

#include "GameFixture.h"
#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// A started game with helpers to reach the user interface by the elements' names.
class PanelFixture : public GameFixture {
protected:
    // A fresh game on a screen of that size, safe area and density (the safe area is read at
    // start), after the script lines `beforeStart`.
    void startOnScreen(int width, int height, engine::Rect safeArea, float dpi = 400.0f,
                       const std::string& beforeStart = "");

    engine::GameObject& element(const std::string& name);
    bool visible(const std::string& name);
    std::string text(const std::string& name);
    // Presses and releases on the element's centre, through the pointer; fails the test when
    // the element can't be tapped.
    void tap(const std::string& name);
    // Enters a state the way the game does, through the game controller.
    void enter(GC::GameState state) { gc().setCurrentGameState(state); }
    // Keeps a stage in play for as long as needed: one breakable block and one ball at rest.
    void holdStageInPlay();
};
