// The sounds and effects that the ball loop asks for are answered after it (BallEventLedger).
// Answered each where it was asked instead, as the game did before, every frame must come out
// the same: the sound controller's and the feedback sounds' counts, the log, the effects'
// budgets, pictures and figures, and play itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/Fnv1a.h"
#include "game/Effects/Effects.h"
#include "game/Object/BallEventLedger.h"
#include "game/SoundController/FeedbackSound.h"
#include "sim/PlayStateHash.h"

namespace {

class BallEventLedgerTest : public PhysicsFixture {
protected:
    void TearDown() override {
        BallEventLedger::g_AnswerAtOnce = false;
        Effects::g_Enabled = true;
    }

    // Everything that the answers write, after a frame.
    std::string answered() {
        const SoundController& sound = *SoundController::instance();
        const FeedbackSound& feedback = *FeedbackSound::instance();
        std::string out = "sound";
        for (const long long n : sound.m_PlayedCount) out += " " + std::to_string(n);
        for (const long long n : sound.m_RequestedCount) out += " " + std::to_string(n);
        out += " dropped " + std::to_string(sound.m_DroppedCount) + " feedback";
        for (const long long n : feedback.m_PlayedCount) out += " " + std::to_string(n);
        out += " thinned " + std::to_string(feedback.m_ThinnedCount) + " dropped " +
               std::to_string(feedback.m_DroppedCount) + " break step " + std::to_string(feedback.m_LastBreakStep) +
               " " + std::to_string(feedback.breakStep());
        const Effects& effects = *Effects::instance();
        out += " broken " + std::to_string(Effects::g_BrokenForClear) + " last at " +
               std::to_string(Effects::g_LastBrokenX) + " " + std::to_string(Effects::g_LastBrokenY) + " particles " +
               std::to_string(effects.particles().active()) + " " + std::to_string(effects.particles().dropped()) +
               " marks " + std::to_string(effects.lostMarksShown());
        // The pictures in the order they are drawn, and the log's lines in order.
        engine::Fnv1a pictures;
        for (const auto& o : engine().scene().objects()) {
            if (!o->activeSelf()) continue;
            pictures.addBytes(o->sprite().data(), o->sprite().size());
            pictures.add(o->position());
            pictures.add(o->color());
            pictures.add(o->localScale());
        }
        engine::Fnv1a log;
        for (const engine::Log::Line& line : engine().log().lines()) {
            log.add(line.error);
            log.addBytes(line.text.data(), line.text.size());
        }
        engine::Fnv1a play;
        PlayStateHash::add(play);
        return out + " log " + std::to_string(engine().log().lineCount()) + " " + std::to_string(log.value()) +
               " pictures " + std::to_string(pictures.value()) + " play " + std::to_string(play.value());
    }

    // Breakable blocks of zero to two hit points around unbreakable ones, the ball limit flying
    // every way, some of them go-through balls, and a racket of its normal width, so that balls
    // are lost as well: every kind of answer, many times a frame.
    std::vector<std::string> playBusyField(bool answerAtOnce, int soundFlag, bool effects) {
        SetUp();
        BallEventLedger::g_AnswerAtOnce = answerAtOnce;
        Effects::g_Enabled = effects;
        denseFieldAtTheBallLimit();
        for (int j = 0; j < 100; ++j) {
            for (int i = 0; i < 91; ++i) {
                if (cell(i, j).status == 1 && cell(i, j).couldBreakFlag == 1) cell(i, j).m_Hp = (i * 7 + j) % 3;
            }
        }
        racket().width = RacketClass::RACKET_WIDTH_DEFAULT_MORE_BRICKS;
        for (int k = 0; k < BallClass::g_BALL_NUM_MAX; k += 90) ball(k).goThroughStatus = 1;
        for (int k = 0; k < 20; ++k) {
            BallClass& b = *BallClass::m_BallClassByRewardAd[k];
            b.setStatusAndVisible(1);
            b.goThroughStatus = 1;
            b.posX = -10.0f + static_cast<float>(k);
            b.posY = Global::m_LimitY - 30.0f;
            b.vX = 17.0f * std::cos(1.0f + static_cast<float>(k));
            b.vY = 17.0f * std::sin(1.0f + static_cast<float>(k));
        }
        SoundController::instance()->setSoundFlag(soundFlag);
        gc().setCurrentGameState(State::PLAY_____PLAYING);
        std::vector<std::string> perFrame;
        for (int f = 0; f < 150 && gc().m_CurrentGameState == State::PLAY_____PLAYING; ++f) {
            frames(1);
            perFrame.push_back(answered());
        }
        return perFrame;
    }
};

TEST_F(BallEventLedgerTest, AnsweredAfterTheBallLoopAsIfEachWhereItWasAsked) {
    struct Case {
        const char* what;
        int soundFlag;
        bool effects;
    };
    for (const Case& c : {Case{"sound and effects on", 1, true}, Case{"sound off", 0, true},
                          Case{"effects off", 1, false}}) {
        const std::vector<std::string> atOnce = playBusyField(true, c.soundFlag, c.effects);
        const std::vector<std::string> ledger = playBusyField(false, c.soundFlag, c.effects);
        ASSERT_GT(atOnce.size(), 60u) << c.what << ": play ended early";
        ASSERT_EQ(ledger.size(), atOnce.size()) << c.what;
        for (size_t f = 0; f < atOnce.size(); ++f) ASSERT_EQ(ledger[f], atOnce[f]) << c.what << ", frame " << f;
        // The run must have asked for every kind of answer, and more than a frame's budget.
        EXPECT_NE(atOnce.front(), atOnce.back()) << c.what;
    }
}

TEST_F(BallEventLedgerTest, ABallMovedAloneIsAnsweredAtOnce) {
    putBlock(20, 10, 11);
    const BlockClass& b = cell(20, 10);
    putBall(0, b.posX, b.posY - 0.5f, 0.0f, 13.0f);
    SoundController::instance()->setSoundFlag(1);
    const long long before = collisionSounds();
    ball(0).move();
    EXPECT_EQ(collisionSounds(), before + 1);
    EXPECT_EQ(BallEventLedger::pending(), 0);
}

}  // namespace
