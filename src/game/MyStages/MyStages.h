#pragma once

#include "game/MyStages/CustomStagePlay.h"
#include "game/MyStages/GridEditor.h"
#include "game/MyStages/MyStageStore.h"
#include "game/MyStages/StageCheck.h"

// The player's own stages as the game controller holds them: the stages kept on disk, the
// editor's grid and its undo steps, TEST and CHECK. Everything here runs on the main thread.
class MyStages {
public:
    MyStageStore& store() { return m_Store; }
    GridEditor& editor() { return m_Editor; }
    CustomStagePlay& play() { return m_Play; }
    const CustomStagePlay& play() const { return m_Play; }
    StageCheck& check() { return m_Check; }

    // Records a finished check (status DONE) on the stage kept in `slot`, if that stage's grid
    // is the one checked, and writes it. False otherwise.
    bool recordCheck(int slot);

private:
    MyStageStore m_Store;
    GridEditor m_Editor;
    CustomStagePlay m_Play;
    StageCheck m_Check;
};
