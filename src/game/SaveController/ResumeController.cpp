#include "game/SaveController/ResumeController.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "game/GameControllerScript.h"
#include "game/MyStages/MyStageStore.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/SaveController/SaveController.h"
#include "game/SaveController/SaveFile.h"

const std::string ResumeController::g_SnapshotFileName = "play_snapshot";
const std::string ResumeController::g_SnapshotStageFileName = "play_snapshot_stage.txt";

ResumeController ResumeController::m_Instance;

ResumeController& ResumeController::instance() { return m_Instance; }

namespace {
using State = GC::GameState;

engine::Engine& game() { return engine::Engine::get(); }

// The state the pause's resume button leads back to, or the pause itself when the stage is
// not under way.
State resumeTarget(State current, State previous) {
    // PAUSE as the answer means there is nothing to save. PLAYING gives PLAYING, and an item
    // selection opened from TOUCH_WAIT gives TOUCH_WAIT.
    switch (current) {
        case State::PLAY_____TOUCH_WAIT:
        case State::PLAY_____PLAYING: return current;
        case State::PAUSE:
        case State::GET_ITEM_____ITEM_SELECT:
            return previous == State::PLAY_____TOUCH_WAIT || previous == State::PLAY_____PLAYING ? previous
                                                                                                  : State::PAUSE;
        default: return State::PAUSE;
    }
}
}  // namespace

std::string ResumeController::path() const { return game().platform().dataFolder() + "/" + g_SnapshotFileName; }

void ResumeController::reset() {
    m_Bytes.clear();
    m_HasStage = false;
    m_Available = false;
    m_OnDisk = false;
    m_LastWriteBytes = 0;
    m_LastWriteSeconds = 0.0;
}

void ResumeController::removeFile() {
    // A file that is already gone counts as removed. After any other error the flag is cleared all
    // the same, so discard does not try again.
    if (::unlink(path().c_str()) != 0 && errno != ENOENT) {
        game().log().error("could not remove " + path() + ": " + std::generic_category().message(errno));
    }
    m_OnDisk = false;
}

void ResumeController::removeStageFile() {
    const std::string stage = game().platform().dataFolder() + "/" + g_SnapshotStageFileName;
    if (::unlink(stage.c_str()) != 0 && errno != ENOENT) {
        game().log().error("could not remove " + stage + ": " + std::generic_category().message(errno));
    }
    m_HasStage = false;
}

std::string ResumeController::readStage() {
    const std::string stage = game().platform().dataFolder() + "/" + g_SnapshotStageFileName;
    std::string reason;
    m_HasStage = MyStageStore::readStageFile(stage, m_Stage, reason);
    if (m_HasStage || reason == "no such file") return "";
    return "its stage " + g_SnapshotStageFileName + " is refused: " + reason;
}

void ResumeController::ignore(const std::string& why) {
    game().log().debug("snapshot ignored and removed: " + why);
    removeFile();
    removeStageFile();
    m_Bytes.clear();
    m_Available = false;
}

void ResumeController::checkAtStartUp() {
    m_Available = false;
    // A second copy of the game on the same folder neither offers, writes nor removes it.
    if (!SaveController::instance().savesProgress()) return;
    std::string reason;
    const SaveFile::ReadResult read = SaveFile::readBytes(path(), PlaySnapshot::maxSize(), m_Bytes, reason);
    if (read == SaveFile::ReadResult::MISSING) {
        m_OnDisk = false;
        return;
    }
    m_OnDisk = true;
    if (read == SaveFile::ReadResult::REFUSED) {
        ignore("cannot be read: " + reason);
        return;
    }
    std::string problem = PlaySnapshot::check(m_Bytes.data(), m_Bytes.size(), PlaySnapshot::Use::RESUME);
    if (problem.empty()) problem = readStage();
    if (!problem.empty()) {
        ignore(problem);
        return;
    }
    m_Available = true;
}

void ResumeController::saveOnAppPause() {
    const GC& gc = *GC::m_GameController;
    const State target = resumeTarget(gc.m_CurrentGameState, gc.m_PreviousGameState);
    if (target == State::PAUSE || !SaveController::instance().writesFiles()) return;
    const auto start = std::chrono::steady_clock::now();
    m_Bytes.reserve(PlaySnapshot::maxSize());
    PlaySnapshot::capture(m_Bytes, State::PAUSE, target, game().platform().unixTimeNow());
    m_OnDisk = true;  // even a failed write may leave something to clear away
    // A TEST's grid goes first: a snapshot is only ever beside the grid it was taken on.
    if (gc.isCustomStageActive()) {
        const std::string text = gc.m_MyStages.play().grid().toText();
        if (!SaveController::instance().saveBytes(g_SnapshotStageFileName, text.data(), text.size())) return;
    } else {
        removeStageFile();
    }
    if (!SaveController::instance().saveBytes(g_SnapshotFileName, m_Bytes.data(), m_Bytes.size())) return;
    // Offered again only after a restart: this run goes on from where it is.
    m_Available = false;
    m_LastWriteBytes = m_Bytes.size();
    m_LastWriteSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool ResumeController::continueGame() {
    if (!m_Available) return false;
    // The screen may have changed shape since start-up.
    const std::string problem = PlaySnapshot::check(m_Bytes.data(), m_Bytes.size(), PlaySnapshot::Use::RESUME);
    if (!problem.empty()) {
        ignore(problem);
        return false;
    }
    // Gone before the restore: should the restore not come back, the next start does not
    // offer it again.
    removeFile();
    GC& gc = *GC::m_GameController;
    // A TEST goes on as a TEST: the grid in place before the restore lays it out, and the
    // player's own mode and lives kept for its end.
    if (m_HasStage) gc.m_MyStages.play().resume(gc, m_Stage);
    removeStageFile();
    const PlaySnapshot::Restored restored = PlaySnapshot::restore(m_Bytes.data(), m_Bytes.size());
    m_Available = false;
    m_Bytes.clear();
    // The pause's resume button leads back to where the stage was.
    gc.m_CurrentGameState = restored.previous;
    gc.showResumedStage();
    gc.setCurrentGameState(State::PAUSE);
    return true;
}

void ResumeController::discard() {
    // What an instant replay plays is not the live stage: its file stays.
    if (!SaveController::instance().writesFiles()) return;
    m_Available = false;
    if (!m_OnDisk) return;
    m_Bytes.clear();
    removeFile();
    removeStageFile();
}
