#pragma once

namespace engine {
class Engine;
}

// Builds the play scene: the template registry, the controllers, the user interface with its
// ten panels, and the values the scene sets (the touch limit).
class GameScene {
public:
    // World height below which a touch steers the racket: under the block field in every
    // layout and screen shape, with the lower third of a tall phone left to the thumb.
    static constexpr float TOUCH_LIMIT_Y = -9.5f;

    static void build(engine::Engine& engine);
    // Statics of the game back to a fresh launch, for running several games in one process.
    static void resetStatics();
};
