#pragma once

// The version of the game, from the project's version in CMakeLists.txt. A replay is only
// played by the version that made it: raise the project's version whenever play changes (the
// stored hash of tests/game/DeterminismTest.cpp with it).
inline constexpr const char* GAME_VERSION = BRICKSTORM_VERSION;
