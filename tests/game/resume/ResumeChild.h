#pragma once

#include "DrivenRun.h"

// The cases of the resume tests, by index, so a second process knows the one it continues.
const DrivenCase& resumeCase(size_t index);
size_t resumeCaseCount();

// The second process: `--continue CASE DATA_DIR INPUTS FIRST_FRAME LAST_FRAME PLAYING GIVEN OUT`.
// It starts the game on the data folder, presses CONTINUE and then the pause's resume button,
// and plays frames FIRST_FRAME to LAST_FRAME - 1 of the case with the recorded inputs, writing
// each frame's state hash to OUT, one a line.
int continuePausedGame(int argc, char** argv);
