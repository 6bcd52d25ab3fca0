#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "game/Effects/AimLine.h"
#include "game/Effects/ParticlePool.h"
// The clear's answers, beside the pool.
#include "game/Effects/Confetti.h"
#include "game/Effects/StageFigures.h"
#include "game/Object/BlockClass.h"
#include "game/SoundController/FeedbackSound.h"

namespace engine {
class GameObject;
}

// What the game shows and does in answer to play, apart from the play itself: fragments of
// broken blocks, flashes on unbreakable blocks, the racket's squash, the sparkle of a caught
// item, missile trails, the marks where balls left, a shake and a buzz when a life is lost,
// the ghost ball that waits on the racket before the launch and the aim line above it, the
// faint line where balls are lost, and the ground of the field that goes with the layout.
// The events also reach the feedback sounds (FeedbackSound), which the effects' switches
// leave alone: only the sound switch silences them.
//
// None of it is play. The records call the event functions below where things happen; the
// effects read the records and never write them, draw from pools of their own filled at
// start-up, use a random source of their own (the game's draws stay the game's), and
// allocate nothing in the frame.
class Effects : public engine::Component {
public:
    static Effects* m_Instance;
    static Effects* instance() { return m_Instance; }

    // Everything here on or off, for timing the game with and without (the window's
    // --bench, which takes turns frame by frame). On from start-up; while off, nothing is
    // drawn, spawned or moved, and what was there waits unseen.
    static bool g_Enabled;

    // Bursts started in one frame at most: a field of 1,800 balls can break hundreds of blocks
    // at once, and the last few dozen bursts look no different from the first.
    static constexpr int BURSTS_PER_FRAME = 16;
    static constexpr int FRAGMENTS_PER_BURST = 5;
    static constexpr int FLASHES_PER_FRAME = 12;
    static constexpr int LOST_MARKS_PER_FRAME = 4;
    static constexpr int SPARKS_PER_CATCH = 14;

    // Seconds each answer lasts.
    static constexpr float SQUASH_SECONDS = 0.14f;
    static constexpr float SHAKE_SECONDS = 0.3f;
    static constexpr int LIFE_LOST_VIBRATION_MS = 120;
    static constexpr int ITEM_CAUGHT_VIBRATION_MS = 30;

    // The pictures the effects draw with.
    static const std::string* const PICTURES[6];

    ~Effects() override;

    // Events from play. The frequent ones are inline and cost a load and a compare when they
    // do nothing: each frame the effects hand out a budget of bursts, flashes and marks, an
    // event past its budget is dropped where it stands, and while the effects are off (or,
    // for all but the marks, while motion is reduced) the first event spends it all.
    static void blockBroken(const BlockClass& block) { blockBroken(block, countsForClear(block)); }
    // The same for a block that may be switched off by now: whether it counted for the clear
    // was taken while it was live.
    static void blockBroken(const BlockClass& block, bool countedForClear) {
        FeedbackSound::blockBroken();
        if (countedForClear) ++g_BrokenForClear;
        if (g_BurstsLeft > 0) m_Instance->burst(block);
        if (countedForClear) rememberLastBreak(block);
    }
    static void unbreakableHit(const BlockClass& block) {
        FeedbackSound::unbreakableHit();
        unbreakableFlash(block);
    }
    // unbreakableHit's flash alone, for a caller that gives the clinks of many hits at once
    // (FeedbackSound::unbreakableHits); once flashesLeft() is false no later flash of the frame
    // shows.
    static void unbreakableFlash(const BlockClass& block) {
        if (g_FlashesLeft > 0) m_Instance->flash(block);
    }
    static bool flashesLeft() { return g_FlashesLeft > 0; }
    static void ballLeftRacket() {
        if (m_Instance != nullptr) m_Instance->m_SquashAge = 0.0f;
    }
    static void ballLost(float x, float y) {
        FeedbackSound::ballLost();
        if (g_MarksLeft > 0) m_Instance->lostMark(x, y);
    }
    // The type picks the item's own sound and its label over the field; -1 for none.
    static void itemCaught(float x, float y, int type = -1);
    static void lifeLost();

    // Beside those, the answers of a clear and of a catch: the glow and ring behind each falling
    // item, the clear's confetti from where the last block broke, the figures of the stage
    // under way for the result panels, and the last catches for the labels over the field.
    //
    // The catches of the last frames, newest last, for the labels over the field: the
    // feedback panel reads those after the count it last saw.
    struct Catch {
        int type = 0;
        float x = 0.0f, y = 0.0f;
    };
    static constexpr int CATCHES_KEPT = 8;
    static long long g_CatchCount;
    static const Catch& catchNumber(long long n) { return g_Catches[static_cast<size_t>(n % CATCHES_KEPT)]; }

    // The cap of the marks where balls left: with hundreds of balls
    // lost at once the marks would pile into a band, so no more than this many show at once,
    // and the more there are the shorter and fainter each new one.
    static constexpr int LOST_MARKS_SHOWN_MAX = 24;
    // Where the last block that counted for the clear broke: the confetti starts there.
    static float g_LastBrokenX;
    static float g_LastBrokenY;
    static void rememberLastBreak(const BlockClass& block) {
        g_LastBrokenX = block.posX;
        g_LastBrokenY = block.posY;
    }
    // The figures of the stage under way (time, blocks, most balls, share).
    StageFigures& figures() { return m_Figures; }
    const StageFigures& figures() const { return m_Figures; }
    const Confetti& confettiPieces() const { return m_Confetti; }
    int lostMarksShown() const;
    // The glows under the falling items, one per item slot: dropped items first, then given.
    static constexpr int ITEM_HALOS = 20;
    const engine::GameObject* itemHalo(int slot) const { return m_ItemHalos[static_cast<size_t>(slot)]; }
    const engine::GameObject* itemOutline(int slot) const { return m_ItemOutlines[static_cast<size_t>(slot)]; }

    void onCreated() override;
    void onFrame() override;

    const ParticlePool& particles() const { return m_Particles; }
    ParticlePool& particles() { return m_Particles; }
    // Real seconds since the last life was lost; large when none has been.
    double secondsSinceLifeLost() const;
    // Whether the ghost ball shows where the next launch starts.
    bool ghostBallShown() const;
    const AimLine& aimLine() const { return m_AimLine; }
    // Broken blocks that counted for the clear, since start-up; the play panel's bar of the
    // blocks left follows it between its counts.
    static long long g_BrokenForClear;

    static bool motionReduced();

private:
    static bool countsForClear(const BlockClass& block) {
        return BlockClass::countsForClear(block.status, block.couldBreakFlag, block.color);
    }
    static bool moving();
    // This frame's budgets, refilled at the end of each frame of the effects.
    static int g_BurstsLeft;
    static int g_FlashesLeft;
    static int g_MarksLeft;
    void refillBudgets();

    void burst(const BlockClass& block);
    void flash(const BlockClass& block);
    void lostMark(float x, float y);
    void sparkle(float x, float y);
    void trails();
    void updateRacket(float seconds);
    void updateShake();
    void updateGhostBall();
    void updateField();
    float random01();

    void confetti();
    void watchState();
    void createItemHalos();
    void updateItemHalos();
    // The share of the cap the marks now showing take, 0 to 1.
    float lostMarksLoad() const;

    static std::array<Catch, CATCHES_KEPT> g_Catches;
    StageFigures m_Figures;
    Confetti m_Confetti;
    std::array<engine::GameObject*, ITEM_HALOS> m_ItemHalos{};
    std::array<engine::GameObject*, ITEM_HALOS> m_ItemOutlines{};
    // When each of the marks last spawned ends, on the effects' own clock.
    std::array<float, LOST_MARKS_SHOWN_MAX> m_LostMarkEnds{};
    float m_Clock = 0.0f;
    int m_SeenState = -1;

    ParticlePool m_Particles;
    engine::GameObject* m_GhostBall = nullptr;
    engine::GameObject* m_LostLine = nullptr;
    AimLine m_AimLine;
    double m_LifeLostTime = -1.0e9;
    float m_SquashAge = 1.0e9f;
    bool m_Shown = true;
    uint32_t m_Random = 0x2545F491u;
};
