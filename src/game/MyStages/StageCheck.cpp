/*
 * Drives one check at a time through its status. start hashes the grid, then answers at once or
 * hands the grid to the checker; onFrame polls the checker and takes its result once finished.
 * RUNNING is entered only after a null test of the checker, so onFrame and seedsDone use it
 * without testing again.
 */
#include "game/MyStages/StageCheck.h"

#include <algorithm>

#include "engine/Fnv1a.h"

uint32_t StageCheck::gridHash(const StageGrid& grid) {
    engine::Fnv1a hash;
    hash.addBytes(grid.cells(), static_cast<size_t>(grid.rows() * grid.columns()));
    return static_cast<uint32_t>(hash.value());
}

void StageCheck::setChecker(std::unique_ptr<StageChecker> checker) {
    if (m_Checker != nullptr) m_Checker->cancel();
    m_Checker = std::move(checker);
    // The new checker was never given the old check, so RUNNING must not outlive the swap; with a
    // null checker the next onFrame would call through it.
    if (m_Status == Status::RUNNING) m_Status = Status::IDLE;
}

StageCheck::Status StageCheck::start(const StageGrid& grid, int seeds) {
    cancel();
    m_Seeds = std::clamp(seeds, StageCheckResult::MIN_SEEDS, StageCheckResult::MAX_SEEDS);
    m_GridHash = gridHash(grid);
    m_Result = StageCheckResult{};
    if (grid.breakableBlocks() == 0) {
        // Nothing for the bot to do: the answer needs no play.
        m_Result.verdict = StageCheckResult::Verdict::NO_BREAKABLE;
        m_Result.gridHash = m_GridHash;
        m_Status = Status::DONE;
        return m_Status;
    }
    if (m_Checker == nullptr) {
        m_Status = Status::UNAVAILABLE;
        return m_Status;
    }
    m_Checker->start(grid, m_Seeds);
    m_Status = Status::RUNNING;
    return m_Status;
}

void StageCheck::onFrame() {
    if (m_Status != Status::RUNNING) return;
    m_Checker->advance();
    if (!m_Checker->finished()) return;
    m_Result = m_Checker->result();
    // Replaces the checker's hash with the one start took of the grid it handed over.
    m_Result.gridHash = m_GridHash;
    m_Status = m_Result.checked() ? Status::DONE : Status::UNAVAILABLE;
}

void StageCheck::cancel() {
    if (m_Status == Status::RUNNING && m_Checker != nullptr) m_Checker->cancel();
    if (m_Status == Status::RUNNING) m_Status = Status::IDLE;
}

int StageCheck::seedsDone() const {
    if (m_Status == Status::DONE) return m_Result.verdict == StageCheckResult::Verdict::NO_BREAKABLE ? 0 : m_Seeds;
    return m_Status == Status::RUNNING ? m_Checker->seedsDone() : 0;
}
