#include "game/Object/BallEventLedger.h"

#include "game/Effects/Effects.h"
#include "game/Object/BlockClass.h"
#include "game/SoundController/SoundController.h"

BallEventLedger::Entry BallEventLedger::g_Entries[CAPACITY] = {};
int BallEventLedger::g_Count = 0;
bool BallEventLedger::g_AnswerAtOnce = false;

namespace {
void playCollisionSound() {
    if (SoundController* sound = SoundController::instance()) sound->playSound(SoundType::BALL_COLLISION);
}

const BlockClass& cell(int i, int j) { return *BlockClass::m_BlockClass[j][i]; }
}  // namespace

void BallEventLedger::answer() {
    // An answer never writes down another, so the count stays as it is until the end. A busy
    // frame is mostly runs of collision sounds and unbreakable hits, whose sound and clink are
    // past their budget after the first few of the frame: a run is answered at once, each of
    // its three receivers (the sound controller, the clinks, the flashes) given its part of
    // the run in order. They share nothing, so that is what answering entry by entry gives.
    for (int k = 0; k < g_Count;) {
        if (!hitOnly(g_Entries[k].event)) {
            answerOne(g_Entries[k++]);
            continue;
        }
        int end = k;
        long long flashes = 0;
        for (; end < g_Count && hitOnly(g_Entries[end].event); ++end) {
            flashes += g_Entries[end].event == Event::SOUND_AND_FLASH ? 1 : 0;
        }
        answerRun(k, end, flashes);
        k = end;
    }
    g_Count = 0;
}

void BallEventLedger::answerRun(int from, int to, long long flashes) {
    if (SoundController* sound = SoundController::instance()) sound->playSounds(SoundType::BALL_COLLISION, to - from);
    if (flashes == 0) return;
    FeedbackSound::unbreakableHits(flashes);
    for (int k = from; k < to && Effects::flashesLeft(); ++k) {
        if (g_Entries[k].event == Event::SOUND_AND_FLASH) Effects::unbreakableFlash(cell(g_Entries[k].i, g_Entries[k].j));
    }
}

void BallEventLedger::answerOne(const Entry& entry) {
    switch (entry.event) {
        case Event::SOUND:
            playCollisionSound();
            break;
        case Event::SOUND_AND_FLASH:
            playCollisionSound();
            Effects::unbreakableHit(cell(entry.i, entry.j));
            break;
        case Event::SOUND_AND_BREAK:
        case Event::SOUND_AND_BREAK_FOR_CLEAR:
            playCollisionSound();
            Effects::blockBroken(cell(entry.i, entry.j), entry.event == Event::SOUND_AND_BREAK_FOR_CLEAR);
            break;
        case Event::BALL_LOST:
            Effects::ballLost(entry.x, entry.y);
            break;
    }
}
