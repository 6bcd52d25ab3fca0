#pragma once

namespace engine {
class Engine;
}
namespace ads {
class SimulatedAdNetwork;
class SimulationSettings;
}  // namespace ads

// Builds the play scene: the template registry, the controllers, the user interface with its
// twelve panels, and the values the scene sets (the touch limit).
class GameScene {
public:
    // World height below which a touch steers the racket: under the block field in every
    // layout and screen shape, with the lower third of a tall phone left to the thumb.
    static constexpr float TOUCH_LIMIT_Y = -9.5f;
    static constexpr float START_CAMERA_SIZE = 26.38f;
    // The user interface is laid out for screens from 9:16 to 9:21; a wider one (a landscape
    // window, a tablet) gets it in a 9:16 column in the middle, inside the field's own column.
    static constexpr float UI_MAX_ASPECT = 9.0f / 16.0f;

    // The advertising goes through a simulated network made with these settings (by default
    // every request filled after a short latency); the engine gives it time and delivers its
    // notifications between frames.
    static void build(engine::Engine& engine);
    static void build(engine::Engine& engine, const ads::SimulationSettings& adSettings);
    // The running game's simulated ad network, for the simulator and tests; null without a game.
    static ads::SimulatedAdNetwork* simulatedAdNetwork();
    // Statics of the game back to a fresh launch, for running several games in one process.
    static void resetStatics();
};
