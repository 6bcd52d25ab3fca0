/*
 * Folds the game's live state into an FNV-1a hash by reading the static object pools and the
 * controllers' instances; nothing in the game is changed. One pass covers the core of the play, a
 * wider one begins with that same pass and goes on with the rest, and the shortest way in runs the
 * wider one on a fresh hash. FNV-1a depends on order, so the sequence of fields and loops is part
 * of the value: swapping two lines changes it though the game is the same.
 */
#include "sim/PlayStateHash.h"

#include "engine/Engine.h"
#include "game/AdController/AdControllerBase.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"
#include "game/Scenes/PlayPanelScript.h"

namespace {

// Runs for every slot of both ball pools whatever its status, so a leftover position in an idle
// slot counts too, and the same balls in other slots hash differently.
void addBall(engine::Fnv1a& h, const BallClass& b) {
    h.add(b.status);
    h.add(b.goThroughStatus);
    h.add(b.posX);
    h.add(b.posY);
    h.add(b.vX);
    h.add(b.vY);
}

void addItem(engine::Fnv1a& h, const ItemClass& item) {
    h.add(item.status);
    h.add(item.type);
    h.add(item.posX);
    h.add(item.posY);
    h.add(item.vX);
    h.add(item.vY);
}

}  // namespace

void PlayStateHash::add(engine::Fnv1a& h) {
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            // Dereferenced unchecked, so the whole block grid must exist before the first hash; so
            // must the racket and the game controller further down.
            const BlockClass& b = *BlockClass::m_BlockClass[j][i];
            h.add(b.status);
            h.add(b.m_Hp);
        }
    }
    for (const auto& b : BallClass::m_BallClass) addBall(h, *b);
    for (const auto& b : BallClass::m_BallClassByRewardAd) addBall(h, *b);
    for (const auto& item : ItemClass::m_ItemClass) addItem(h, *item);
    for (const auto& item : ItemClass::m_ItemClassByRewardAd) addItem(h, *item);
    for (const auto& m : MissileClass::m_MissileClass) {
        h.add(m->status);
        h.add(m->posX);
        h.add(m->posY);
    }
    const RacketClass& r = *RacketClass::m_RacketClass;
    h.add(r.posX);
    h.add(r.posY);
    h.add(r.width);
    h.add(r.tempTime);
    h.add(r.missileStatus);
    h.add(r.magnetStatus);
    h.add(r.largeRacketStatus);
    h.add(BallClass::ballSpeed);
    h.add(Global::lifeNum);
    h.add(GC::m_GameController->m_CurrentGameState);
}

void PlayStateHash::addAll(engine::Fnv1a& h, AdPacing pacing) {
    // Going through add first, and putting further fields only below it, leaves the value the
    // determinism test stores untouched.
    add(h);
    engine::Engine& engine = engine::Engine::get();
    h.add(engine.random().currentSeed());
    h.add(engine.random().draws());
    const GC& gc = *GC::m_GameController;
    h.add(gc.m_Layout);
    h.add(gc.m_DifficultyStatus);
    h.add(gc.m_TouchingStatus);
    h.add(gc.m_FirstTouchedPosX);
    h.add(gc.m_FirstTouchedPosY);
    h.add(gc.m_LastTouchedPosX);
    h.add(gc.m_LastTouchedPosY);
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            const BlockClass& b = *BlockClass::m_BlockClass[j][i];
            h.add(b.color);
            h.add(b.couldBreakFlag);
            h.add(b.posX);
            h.add(b.posY);
        }
    }
    auto addBallRest = [&h](const BallClass& b) {
        h.add(b.m_CountForlifeTime);
        h.add(b.breakAllStatus);
        h.add(b.vZ);
    };
    for (const auto& b : BallClass::m_BallClass) addBallRest(*b);
    for (const auto& b : BallClass::m_BallClassByRewardAd) addBallRest(*b);
    const RacketClass& r = *RacketClass::m_RacketClass;
    h.add(r.missileLifeTime);
    h.add(r.height);
    h.add(r.status);
    h.add(Global::m_LimitX);
    h.add(Global::m_LimitY);
    h.add(Global::m_ScreenWidth);
    // A missing play panel adds nothing rather than zeros; the ad counters below are skipped in
    // the same way.
    if (const PlayPanelScript* play = gc.m_PlayPanel) {
        h.add(play->m_CountForGetItemButtonShow);
        h.add(play->m_GetItemShowFlag);
    }
    const AdControllerBase* ads = AdControllerBase::instance();
    if (ads != nullptr && pacing == AdPacing::INCLUDED) {
        h.add(ads->m_TimeCountForBannerAd1Show);
        h.add(ads->m_TimeCountForInterstitialShow);
        h.add(ads->m_TimeCountForCheckReload);
    }
}

uint64_t PlayStateHash::now(AdPacing pacing) {
    engine::Fnv1a h;
    addAll(h, pacing);
    return h.value();
}
