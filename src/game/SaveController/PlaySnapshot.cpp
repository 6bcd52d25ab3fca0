#include "game/SaveController/PlaySnapshot.h"

#include <cstring>

#include "engine/Engine.h"
#include "engine/Fnv1a.h"
#include "game/AdController/AdControllerBase.h"
#include "game/Constants.h"
#include "game/Global.h"
#include "game/Object/Ball.h"
#include "game/Object/BallClass.h"
#include "game/Object/Block.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"
#include "game/SaveController/ByteReader.h"
#include "game/SaveController/ByteWriter.h"
#include "game/Scenes/PlayPanelScript.h"

namespace {

using State = GC::GameState;

// The pools a snapshot is made for: one from a build with other pools is of another layout.
constexpr uint32_t POOL_SHAPE[] = {
    BlockClass::BLOCK_NUM_Y_FOR_HAIRETU, BlockClass::BLOCK_NUM_X_FOR_HAIRETU, BallClass::BALL_NUM_MAX_FOR_HAIRETU,
    BallClass::BALL_NUM_MAX_BY_REWARD_AD, ItemClass::ITEM_NUM_MAX, ItemClass::ITEM_NUM_MAX,
    MissileClass::MISSILE_NUM_MAX,
};
constexpr size_t POOL_SHAPE_COUNT = sizeof(POOL_SHAPE) / sizeof(POOL_SHAPE[0]);

constexpr size_t BLOCK_BYTES = 1 + 1 + 4 + 4;

// Everything that is not a record of a pool, in the order of the file.
struct Scalars {
    int32_t screenWidth = 0, screenHeight = 0;
    int64_t unixTime = 0;
    int32_t state = 0, previous = 0;
    int32_t layout = 0, difficulty = 0, stage = 0, lifeNum = 0;
    float limitX = 0, limitY = 0, screenWorldWidth = 0, screenWorldHeight = 0;
    float backPlatePosY = 0, backPlatePosYMainMenu = 0, racketPosFromLimitY = 0, cameraSize = 0;
    float ballSpeed = 0;
    int32_t touchingStatus = 0;
    float lastTouchedX = 0, lastTouchedY = 0, firstTouchedX = 0, firstTouchedY = 0;
    int32_t getItemShowFlag = 0;
    float getItemCount = 0;
    int32_t getItemButtonShown = 0;
    float bannerAd1Count = 0, interstitialCount = 0, reloadCount = 0;
    uint32_t randomSeed = 0;
    uint64_t randomDraws = 0;
    int32_t columnsInUse = 0, rowsInUse = 0;
};

// One list of the fields serves writing and reading.
struct Writer {
    ByteWriter& w;
    void value(const int32_t& v) { w.i32(v); }
    void value(const float& v) { w.f32(v); }
    void value(const int64_t& v) { w.i64(v); }
    void value(const uint32_t& v) { w.u32(v); }
    void value(const uint64_t& v) { w.u64(v); }
};
// Counts the bytes a field list takes.
struct Counter {
    size_t bytes = 0;
    template <typename T>
    void value(const T&) {
        bytes += sizeof(T);
    }
};
struct Reader {
    ByteReader& r;
    void value(int32_t& v) { v = r.i32(); }
    void value(float& v) { v = r.f32(); }
    void value(int64_t& v) { v = r.i64(); }
    void value(uint32_t& v) { v = r.u32(); }
    void value(uint64_t& v) { v = r.u64(); }
};

template <typename IO, typename S>
void scalars(IO& io, S& s) {
    for (auto* v : {&s.screenWidth, &s.screenHeight}) io.value(*v);
    io.value(s.unixTime);
    for (auto* v : {&s.state, &s.previous, &s.layout, &s.difficulty, &s.stage, &s.lifeNum}) io.value(*v);
    for (auto* v : {&s.limitX, &s.limitY, &s.screenWorldWidth, &s.screenWorldHeight, &s.backPlatePosY,
                    &s.backPlatePosYMainMenu, &s.racketPosFromLimitY, &s.cameraSize, &s.ballSpeed}) {
        io.value(*v);
    }
    io.value(s.touchingStatus);
    for (auto* v : {&s.lastTouchedX, &s.lastTouchedY, &s.firstTouchedX, &s.firstTouchedY}) io.value(*v);
    io.value(s.getItemShowFlag);
    io.value(s.getItemCount);
    io.value(s.getItemButtonShown);
    for (auto* v : {&s.bannerAd1Count, &s.interstitialCount, &s.reloadCount}) io.value(*v);
    io.value(s.randomSeed);
    io.value(s.randomDraws);
    io.value(s.columnsInUse);
    io.value(s.rowsInUse);
}

// Every data field of the records, the display objects aside.
template <typename IO>
void ballFields(IO& io, BallClass& b) {
    for (float* v : {&b.radius, &b.m_CountForlifeTime, &b.m_CountForlifeTimeMax, &b.posXfromRacketCenter}) io.value(*v);
    for (int* v : {&b.goThroughStatus, &b.breakAllStatus}) io.value(*v);
    for (float* v : {&b.posX, &b.posY, &b.posZ}) io.value(*v);
    for (int* v : {&b.color, &b.status}) io.value(*v);
    for (float* v : {&b.vX, &b.vY, &b.vZ, &b.aX, &b.aY, &b.aZ, &b.width, &b.height, &b.scale}) io.value(*v);
}

template <typename IO>
void itemFields(IO& io, ItemClass& item) {
    io.value(item.type);
    for (float* v : {&item.posX, &item.posY, &item.posZ}) io.value(*v);
    for (int* v : {&item.color, &item.status}) io.value(*v);
    for (float* v : {&item.vX, &item.vY, &item.vZ, &item.aX, &item.aY, &item.aZ, &item.width, &item.height,
                     &item.scale}) {
        io.value(*v);
    }
}

template <typename IO>
void missileFields(IO& io, MissileClass& m) {
    for (float* v : {&m.scaleX, &m.scaleY, &m.posX, &m.posY, &m.posZ}) io.value(*v);
    for (int* v : {&m.color, &m.status}) io.value(*v);
    for (float* v : {&m.vX, &m.vY, &m.vZ, &m.aX, &m.aY, &m.aZ, &m.width, &m.height, &m.scale}) io.value(*v);
}

template <typename IO>
void racketFields(IO& io, RacketClass& r) {
    for (float* v : {&r.tempTime, &r.scaleX, &r.scaleY}) io.value(*v);
    io.value(r.missileStatus);
    io.value(r.missileLifeTime);
    for (int* v : {&r.largeRacketStatus, &r.magnetStatus}) io.value(*v);
    for (float* v : {&r.posX, &r.posY, &r.posZ}) io.value(*v);
    for (int* v : {&r.color, &r.status}) io.value(*v);
    for (float* v : {&r.vX, &r.vY, &r.vZ, &r.aX, &r.aY, &r.aZ, &r.width, &r.height, &r.scale}) io.value(*v);
}

template <typename IO>
void recordPools(IO& io) {
    for (auto& b : BallClass::m_BallClass) ballFields(io, *b);
    for (auto& b : BallClass::m_BallClassByRewardAd) ballFields(io, *b);
    for (auto& item : ItemClass::m_ItemClass) itemFields(io, *item);
    for (auto& item : ItemClass::m_ItemClassByRewardAd) itemFields(io, *item);
    for (auto& m : MissileClass::m_MissileClass) missileFields(io, *m);
    racketFields(io, *RacketClass::m_RacketClass);
}

size_t payloadSize(int columns, int rows) {
    // The records are counted field by field, so the pools must have been filled.
    if (RacketClass::m_RacketClass == nullptr) return 0;
    Counter count;
    Scalars s;
    scalars(count, s);
    recordPools(count);
    return 4 * POOL_SHAPE_COUNT + count.bytes +
           static_cast<size_t>(columns) * static_cast<size_t>(rows) * BLOCK_BYTES;
}

int32_t rowsOf(int layout) {
    return layout == static_cast<int>(GC::Layout::MORE_BRICKS) ? BlockClass::BLOCK_NUM_Y_MORE_BRICKS
                                                                : BlockClass::BLOCK_NUM_Y_NORMAL;
}
int32_t columnsOf(int layout) {
    return layout == static_cast<int>(GC::Layout::MORE_BRICKS) ? BlockClass::BLOCK_NUM_X_MORE_BRICKS
                                                                : BlockClass::BLOCK_NUM_X_NORMAL;
}

uint64_t checksum(const uint8_t* data, size_t size) {
    engine::Fnv1a h;
    h.addBytes(data, size);
    return h.value();
}

bool isPlayState(int32_t s) {
    return s == static_cast<int>(State::PAUSE) || s == static_cast<int>(State::PLAY_____TOUCH_WAIT) ||
           s == static_cast<int>(State::PLAY_____PLAYING) || s == static_cast<int>(State::GET_ITEM_____ITEM_SELECT) ||
           s == static_cast<int>(State::PLAY_____START);
}

std::string number(int64_t v) { return std::to_string(v); }

}  // namespace

size_t PlaySnapshot::maxSize() {
    const size_t payload = payloadSize(BlockClass::BLOCK_NUM_X_MORE_BRICKS, BlockClass::BLOCK_NUM_Y_MORE_BRICKS);
    return payload == 0 ? 0 : HEADER_SIZE + payload;
}

void PlaySnapshot::capture(std::vector<uint8_t>& out, GC::GameState state, GC::GameState previous, int64_t unixTime) {
    engine::Engine& engine = engine::Engine::get();
    const GC& gc = *GC::m_GameController;
    Scalars s;
    s.screenWidth = engine.screen().width;
    s.screenHeight = engine.screen().height;
    s.unixTime = unixTime;
    s.state = static_cast<int32_t>(state);
    s.previous = static_cast<int32_t>(previous);
    s.layout = static_cast<int32_t>(gc.m_Layout);
    s.difficulty = static_cast<int32_t>(gc.m_DifficultyStatus);
    s.stage = gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    s.lifeNum = Global::lifeNum;
    s.limitX = Global::m_LimitX;
    s.limitY = Global::m_LimitY;
    s.screenWorldWidth = Global::m_ScreenWidth;
    s.screenWorldHeight = Global::m_ScreenHeight;
    s.backPlatePosY = Global::m_BackPlatePosY;
    s.backPlatePosYMainMenu = Global::m_BackPlatePosY_MainMenu;
    s.racketPosFromLimitY = Global::g_RacketPosFromLimitY;
    s.cameraSize = engine.mainCamera().orthographicSize;
    s.ballSpeed = BallClass::ballSpeed;
    s.touchingStatus = gc.m_TouchingStatus;
    s.lastTouchedX = gc.m_LastTouchedPosX;
    s.lastTouchedY = gc.m_LastTouchedPosY;
    s.firstTouchedX = gc.m_FirstTouchedPosX;
    s.firstTouchedY = gc.m_FirstTouchedPosY;
    if (const PlayPanelScript* play = gc.m_PlayPanel) {
        s.getItemShowFlag = play->m_GetItemShowFlag;
        s.getItemCount = play->m_CountForGetItemButtonShow;
        s.getItemButtonShown = play->m_GetItemButton != nullptr && play->m_GetItemButton->activeSelf() ? 1 : 0;
    }
    if (const AdControllerBase* ads = AdControllerBase::instance()) {
        s.bannerAd1Count = ads->m_TimeCountForBannerAd1Show;
        s.interstitialCount = ads->m_TimeCountForInterstitialShow;
        s.reloadCount = ads->m_TimeCountForCheckReload;
    }
    s.randomSeed = engine.random().currentSeed();
    s.randomDraws = engine.random().draws();
    s.columnsInUse = BlockClass::g_BLOCK_NUM_X;
    s.rowsInUse = BlockClass::g_BLOCK_NUM_Y;

    out.clear();
    ByteWriter w(out);
    w.bytes(MAGIC, sizeof MAGIC);
    w.u32(FORMAT_VERSION);
    w.u32(0);  // payload size and checksum, filled in below
    w.u64(0);
    for (uint32_t n : POOL_SHAPE) w.u32(n);
    Writer io{w};
    scalars(io, s);
    for (int j = 0; j < s.rowsInUse; ++j) {
        for (int i = 0; i < s.columnsInUse; ++i) {
            const BlockClass& b = *BlockClass::m_BlockClass[j][i];
            w.u8(static_cast<uint8_t>(b.status));
            w.u8(static_cast<uint8_t>(b.couldBreakFlag));
            w.i32(b.color);
            w.i32(b.m_Hp);
        }
    }
    recordPools(io);

    const uint32_t payload = static_cast<uint32_t>(out.size() - HEADER_SIZE);
    const uint64_t sum = checksum(out.data() + HEADER_SIZE, payload);
    for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<uint8_t>(payload >> (8 * i));
    for (int i = 0; i < 8; ++i) out[16 + i] = static_cast<uint8_t>(sum >> (8 * i));
}

std::string PlaySnapshot::check(const uint8_t* data, size_t size) {
    if (size < HEADER_SIZE) return "truncated: " + number(static_cast<int64_t>(size)) + " bytes, not even a header";
    if (std::memcmp(data, MAGIC, sizeof MAGIC) != 0) return "not a snapshot (no magic number)";
    ByteReader header(data + sizeof MAGIC, HEADER_SIZE - sizeof MAGIC);
    const uint32_t version = header.u32();
    const uint32_t payload = header.u32();
    const uint64_t sum = header.u64();
    if (version != FORMAT_VERSION) {
        return "format version " + number(version) + ", this game reads version " + number(FORMAT_VERSION);
    }
    if (size - HEADER_SIZE < payload) {
        return "truncated: " + number(static_cast<int64_t>(size)) + " of " + number(HEADER_SIZE + payload) + " bytes";
    }
    if (size - HEADER_SIZE > payload) return "damaged: " + number(static_cast<int64_t>(size - HEADER_SIZE - payload)) +
                                             " bytes after the end";
    if (checksum(data + HEADER_SIZE, payload) != sum) return "damaged: the checksum does not match";

    ByteReader r(data + HEADER_SIZE, payload);
    for (uint32_t expected : POOL_SHAPE) {
        if (r.u32() != expected) return "other layout: made for other pool sizes";
    }
    Reader io{r};
    Scalars s;
    scalars(io, s);
    if (r.failed()) return "damaged: the header is cut short";
    const engine::Screen& screen = engine::Engine::get().screen();
    if (GC::screenShapeRow(s.screenWidth, s.screenHeight) != GC::screenShapeRow(screen.width, screen.height)) {
        return "other layout: made for a " + number(s.screenWidth) + "x" + number(s.screenHeight) +
               " screen, whose field does not fit this " + number(screen.width) + "x" + number(screen.height) + " one";
    }
    if (s.layout < 0 || s.layout > 3 || s.difficulty < 0 || s.difficulty > 2 || !isPlayState(s.state) ||
        !isPlayState(s.previous) || s.stage < 0 || s.stage >= Constants::STAGE_NUM_MAX) {
        return "damaged: it holds no game this one can resume";
    }
    if (s.columnsInUse != columnsOf(s.layout) || s.rowsInUse != rowsOf(s.layout)) {
        return "other layout: a field of " + number(s.columnsInUse) + " by " + number(s.rowsInUse) + " blocks";
    }
    if (payload != payloadSize(s.columnsInUse, s.rowsInUse)) return "damaged: its records do not add up";
    return "";
}

PlaySnapshot::Restored PlaySnapshot::restore(const uint8_t* data, size_t size, Counters counters) {
    engine::Engine& engine = engine::Engine::get();
    GC& gc = *GC::m_GameController;
    ByteReader r(data + HEADER_SIZE, size - HEADER_SIZE);
    for (size_t k = 0; k < POOL_SHAPE_COUNT; ++k) r.u32();
    Reader io{r};
    Scalars s;
    scalars(io, s);

    // The mode first: it sets the sizes and speeds of the layout, as choosing it does.
    gc.mySetGameMode(static_cast<GC::Layout>(s.layout), static_cast<GC::Difficulty>(s.difficulty));
    if (int* slot = GC::stageNumSlot(gc.m_Layout, gc.m_DifficultyStatus)) *slot = s.stage;
    Global::lifeNum = s.lifeNum;
    // The geometry as it was, not as a load would compute it now: the world width follows the
    // zoom that was in force before the stage's load.
    Global::m_LimitX = s.limitX;
    Global::m_LimitY = s.limitY;
    Global::m_ScreenWidth = s.screenWorldWidth;
    Global::m_ScreenHeight = s.screenWorldHeight;
    Global::m_BackPlatePosY = s.backPlatePosY;
    Global::m_BackPlatePosY_MainMenu = s.backPlatePosYMainMenu;
    Global::g_RacketPosFromLimitY = s.racketPosFromLimitY;
    engine.mainCamera().orthographicSize = s.cameraSize;
    gc.loadStageDesign(s.stage);
    gc.placeBackPlate(true);
    ItemClass::calcItemKakuritu();

    for (auto& row : BlockClass::m_BlockClass) {
        for (auto& block : row) block->setStatusAndVisible(0);
    }
    for (int j = 0; j < s.rowsInUse; ++j) {
        for (int i = 0; i < s.columnsInUse; ++i) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            GC::placeStageBlock(i, j);
            const int status = r.u8();
            b.setCouldBreakFlag(r.u8());
            b.color = r.i32();
            b.m_Hp = r.i32();
            b.setStatusAndVisible(status);
            if (status == 1) b.m_Block->getComponent<Block>()->myGlcolor4f(b.color);
        }
    }

    recordPools(io);
    for (auto& b : BallClass::m_BallClass) {
        b->setStatusAndVisible(b->status);
        b->updateObjPos();
    }
    for (auto& b : BallClass::m_BallClassByRewardAd) {
        b->setStatusAndVisible(b->status);
        b->updateObjPos();
        if (Ball* display = b->m_Ball->getComponent<Ball>()) display->myGlcolor4f(3);
    }
    for (auto* pool : {&ItemClass::m_ItemClass, &ItemClass::m_ItemClassByRewardAd}) {
        for (auto& item : *pool) {
            item->setSprite(item->type);
            item->setStatusAndVisible(item->status);
            item->updateObjPos();
            item->updateObjSize();
        }
    }
    for (auto& m : MissileClass::m_MissileClass) {
        m->setStatusAndVisible(m->status);
        m->updateObjPos();
    }
    RacketClass& racket = *RacketClass::m_RacketClass;
    racket.m_Racket->setActive(racket.status == 1);
    racket.updateObjectPosition();
    racket.updateObjSize();

    BallClass::ballSpeed = s.ballSpeed;
    gc.m_TouchingStatus = s.touchingStatus;
    gc.m_LastTouchedPosX = s.lastTouchedX;
    gc.m_LastTouchedPosY = s.lastTouchedY;
    gc.m_FirstTouchedPosX = s.firstTouchedX;
    gc.m_FirstTouchedPosY = s.firstTouchedY;
    if (PlayPanelScript* play = gc.m_PlayPanel) {
        play->m_GetItemShowFlag = s.getItemShowFlag;
        play->m_CountForGetItemButtonShow = s.getItemCount;
        if (play->m_GetItemButton != nullptr) play->m_GetItemButton->setActive(s.getItemButtonShown != 0);
    }
    AdControllerBase* ads = AdControllerBase::instance();
    if (ads != nullptr && counters == Counters::AS_THEY_WERE) {
        ads->setPacingCounters(s.bannerAd1Count, s.interstitialCount, s.reloadCount);
    }
    engine.random().restore(s.randomSeed, s.randomDraws);

    Restored restored;
    restored.state = static_cast<GC::GameState>(s.state);
    restored.previous = static_cast<GC::GameState>(s.previous);
    restored.unixTime = s.unixTime;
    return restored;
}

void PlaySnapshot::restoreExactly(const uint8_t* data, size_t size) {
    const Restored restored = restore(data, size, Counters::AS_THEY_WERE);
    GC& gc = *GC::m_GameController;
    gc.setCurrentGameState(restored.state);
    gc.m_PreviousGameState = restored.previous;
}
