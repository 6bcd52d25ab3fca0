#include "game/AdController/AdController.h"

#include "game/GameControllerScript.h"
#include "game/SaveController/SaveController.h"

namespace {

// Made once, so that asking for a setting never allocates.
const std::string AD_UNIT_BANNER1 = "brickstorm-sim/banner/centre-rectangle";
const std::string AD_UNIT_BANNER2 = "brickstorm-sim/banner/bottom-adaptive";
const std::string AD_UNIT_INTERSTITIAL = "brickstorm-sim/interstitial/between-stages";
const std::string AD_UNIT_REWARD1 = "brickstorm-sim/rewarded/ad-free-hour";
// The second video has no unit: it is loaded like the first, fails at once and grants nothing.
const std::string AD_UNIT_REWARD2;
// Our own desktop, simulator and test phones.
const std::string TEST_DEVICES[6] = {
    "B51C0DE5000000000000000000000001", "B51C0DE5000000000000000000000002", "B51C0DE5000000000000000000000003",
    "B51C0DE5000000000000000000000004", "B51C0DE5000000000000000000000005", "B51C0DE5000000000000000000000006",
};

}  // namespace

bool AdController::isInPlayingState() {
    // A TEST of the player's own stage is no play the ads are paced by.
    return GC::m_GameController != nullptr &&
           GC::m_GameController->m_CurrentGameState == GC::GameState::PLAY_____PLAYING &&
           !GC::m_GameController->isCustomStageActive();
}

void AdController::saveOneHourAdFreeRewardReceivedTime() {
    SaveController::instance().saveOneHourAdFreeRewardReceivedTime();
}

const std::string& AdController::m_AdUnitId_Banner1() const { return AD_UNIT_BANNER1; }
const std::string& AdController::m_AdUnitId_Banner2() const { return AD_UNIT_BANNER2; }
const std::string& AdController::m_AdUnitId_Interstitial() const { return AD_UNIT_INTERSTITIAL; }
const std::string& AdController::m_AdUnitId_Reward1() const { return AD_UNIT_REWARD1; }
const std::string& AdController::m_AdUnitId_Reward2() const { return AD_UNIT_REWARD2; }
const std::string& AdController::m_TestDevice1() const { return TEST_DEVICES[0]; }
const std::string& AdController::m_TestDevice2() const { return TEST_DEVICES[1]; }
const std::string& AdController::m_TestDevice3() const { return TEST_DEVICES[2]; }
const std::string& AdController::m_TestDevice4() const { return TEST_DEVICES[3]; }
const std::string& AdController::m_TestDevice5() const { return TEST_DEVICES[4]; }
const std::string& AdController::m_TestDevice6() const { return TEST_DEVICES[5]; }

bool AdController::checkInterstitialShow() {
    // The first four stages of every slot never end in an interstitial. The current stage is
    // still the one just played: it moves on only by the level panel or the next-level button.
    const GC* gc = GC::m_GameController;
    if (gc != nullptr && gc->getStageNum(gc->m_Layout, gc->m_DifficultyStatus) < 4) return false;
    return AdControllerBase::checkInterstitialShow();
}
