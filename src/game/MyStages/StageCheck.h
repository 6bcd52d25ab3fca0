#pragma once

#include <memory>

#include "game/MyStages/StageCheckResult.h"
#include "game/MyStages/StageChecker.h"
#include "game/MyStages/StageGrid.h"

// CHECK as the screens use it: start a check of a grid, look each frame how far it is, take
// the result. A grid without a breakable block is answered at once; anything else goes to
// the program's checker and runs without holding up the frame.
class StageCheck {
public:
    enum class Status { IDLE, RUNNING, DONE, UNAVAILABLE };

    // The program's checker; without one (a program that cannot run the bot) a check is
    // UNAVAILABLE.
    void setChecker(std::unique_ptr<StageChecker> checker);
    bool hasChecker() const { return m_Checker != nullptr; }

    // Starts a check of `grid` on `seeds` seeds (clamped to MIN_SEEDS..MAX_SEEDS). Returns the
    // status it is in at once: DONE for a grid with no breakable block, RUNNING, or
    // UNAVAILABLE.
    Status start(const StageGrid& grid, int seeds = StageCheckResult::MIN_SEEDS);
    // The game controller calls this once a frame.
    void onFrame();
    void cancel();

    Status status() const { return m_Status; }
    int seeds() const { return m_Seeds; }
    int seedsDone() const;
    // The last check's result (DONE): its gridHash is the hash of the grid checked.
    const StageCheckResult& result() const { return m_Result; }

    // The hash a check records, of a grid's cells.
    static uint32_t gridHash(const StageGrid& grid);

private:
    std::unique_ptr<StageChecker> m_Checker;
    Status m_Status = Status::IDLE;
    int m_Seeds = 0;
    uint32_t m_GridHash = 0;
    StageCheckResult m_Result;
};
