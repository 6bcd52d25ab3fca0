#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/MyStages/StageGrid.h"

// Pick up where you left off: when the application pauses during a stage, the whole play
// state goes into one file beside the save files (PlaySnapshot); on the next start a good
// one offers CONTINUE on the main menu, which puts the player back into the pause at exactly
// that moment. A stage start, a continue and every way out of a stage (a clear, a game over,
// the pause's menus) remove it; a damaged or foreign one is logged once, with the reason, and
// removed. The save files never change for it.
class ResumeController {
public:
    static const std::string g_SnapshotFileName;
    // Beside the snapshot of a player's own stage (a TEST paused): the grid it plays, in the
    // stage files' format. The snapshot itself is the same as any stage's.
    static const std::string g_SnapshotStageFileName;

    static ResumeController& instance();

    // At start-up, after the save files: reads and checks the file.
    void checkAtStartUp();
    // Whether CONTINUE can be offered.
    bool hasSnapshot() const { return m_Available; }
    // At an application pause, after the save files: writes the snapshot when a stage is
    // under way (playing, waiting for the launch, paused or choosing a free item).
    void saveOnAppPause();
    // CONTINUE: the stage as it was, in the pause, with the panels as the live game had them.
    // It is a new start of the game all the same: the ad pacing is this run's, from zero.
    // False (and the offer withdrawn) when the snapshot no longer fits, for instance on a
    // screen of another shape.
    bool continueGame();
    // The stage the snapshot was of is over or left behind for another.
    void discard();

    // The last write, for the measurements: bytes and seconds.
    size_t lastWriteBytes() const { return m_LastWriteBytes; }
    double lastWriteSeconds() const { return m_LastWriteSeconds; }

    // Back to a fresh launch (tests run many launches in one process).
    void reset();

private:
    ResumeController() = default;
    std::string path() const;
    void removeFile();
    void ignore(const std::string& why);

    static ResumeController m_Instance;
    // Reads the grid file beside a snapshot; "" when it is fine or missing (m_HasStage says
    // which), else why it was refused.
    std::string readStage();
    void removeStageFile();

    std::vector<uint8_t> m_Bytes;
    bool m_HasStage = false;
    StageGrid m_Stage;
    bool m_Available = false;  // m_Bytes holds a checked snapshot that is also on disk
    bool m_OnDisk = false;     // a snapshot file may exist
    size_t m_LastWriteBytes = 0;
    double m_LastWriteSeconds = 0.0;
};
