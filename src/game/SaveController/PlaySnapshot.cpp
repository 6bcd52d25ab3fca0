/*
 * Turns the running game into a block of bytes and back. capture gathers the shared state into one
 * struct, then writes a header, the pool sizes, that struct, the blocks in use and the pools'
 * records, and fills in the size and checksum at the end. check reads the same bytes into plain
 * copies and tests them without changing the game. restore reads them straight into the live
 * objects and tests nothing, so it must follow a check that returned an empty text. Field lists
 * shared by writing, counting and reading keep these passes in one order.
 */
#include "game/SaveController/PlaySnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/Engine.h"
#include "engine/Fnv1a.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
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

// Status and breakable flag take a byte each, colour and hit points four each. capture,
// checkValues and restore handle these four by hand in that order, so a new block field has to go
// into all three and into this sum.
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
    KeyControl::Carried keys;
    // The scene's objects by their place in it, -1 for none: the button the focus ring is on,
    // and the one a press went down on.
    int32_t focusedObject = -1, pressedObject = -1;
    int32_t getItemShowFlag = 0;
    float getItemCount = 0;
    int32_t getItemButtonShown = 0;
    float bannerAd1Count = 0, interstitialCount = 0, reloadCount = 0;
    engine::Random::State random;
    // These say how many block cells follow the scalars. check accepts only the size that belongs
    // to the layout, which keeps the loops over the block grid within bounds.
    int32_t columnsInUse = 0, rowsInUse = 0;
};

// One list of the fields serves writing and reading.
struct Writer {
    ByteWriter& w;
    // The overload picked by a field's type decides its width in the file, so changing the type of
    // a field changes the format too.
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
        // Agrees with what Writer puts out because its types have the same width in memory as in
        // the file: four bytes for int32_t, uint32_t and float, eight for the 64-bit ones.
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

// The order of these lines is the order in the file. Swapping two of them still compiles and still
// reads back its own output, but snapshots written before would be misread, so such a change needs
// a new FORMAT_VERSION. S is the struct being filled, written or merely counted.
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
    for (auto* v : {&s.keys.steerDirection, &s.keys.steerFrames, &s.keys.steering}) io.value(*v);
    for (auto* v : {&s.keys.lastPointerX, &s.keys.lastPointerY}) io.value(*v);
    for (auto* v : {&s.keys.menuFocus, &s.keys.focusState, &s.focusedObject, &s.pressedObject}) io.value(*v);
    io.value(s.getItemShowFlag);
    io.value(s.getItemCount);
    io.value(s.getItemButtonShown);
    for (auto* v : {&s.bannerAd1Count, &s.interstitialCount, &s.reloadCount}) io.value(*v);
    io.value(s.random.seed);
    io.value(s.random.draws);
    io.value(s.random.index);
    for (uint32_t& word : s.random.words) io.value(word);
    io.value(s.columnsInUse);
    io.value(s.rowsInUse);
}

// Every data field of the records, the display objects aside.
template <typename IO, typename R>
void ballFields(IO& io, R& b) {
    // R is either the live record or the plain copy used for checking, so both need members of the
    // same names and types. A field added to the live class but not listed here is lost at a
    // restore. A ball comes to 20 values, 80 bytes.
    for (float* v : {&b.radius, &b.m_CountForlifeTime, &b.m_CountForlifeTimeMax, &b.posXfromRacketCenter}) io.value(*v);
    for (int* v : {&b.goThroughStatus, &b.breakAllStatus}) io.value(*v);
    for (float* v : {&b.posX, &b.posY, &b.posZ}) io.value(*v);
    for (int* v : {&b.color, &b.status}) io.value(*v);
    for (float* v : {&b.vX, &b.vY, &b.vZ, &b.aX, &b.aY, &b.aZ, &b.width, &b.height, &b.scale}) io.value(*v);
}

// Serves the dropped and the given items alike, as both pools hold the same kind of record: 15
// values, 60 bytes each.
template <typename IO, typename R>
void itemFields(IO& io, R& item) {
    io.value(item.type);
    for (float* v : {&item.posX, &item.posY, &item.posZ}) io.value(*v);
    for (int* v : {&item.color, &item.status}) io.value(*v);
    for (float* v : {&item.vX, &item.vY, &item.vZ, &item.aX, &item.aY, &item.aZ, &item.width, &item.height,
                     &item.scale}) {
        io.value(*v);
    }
}

// Takes 16 values, 64 bytes a missile, so the pool of 20 adds 1280 bytes whether or not one is in
// flight.
template <typename IO, typename R>
void missileFields(IO& io, R& m) {
    for (float* v : {&m.scaleX, &m.scaleY, &m.posX, &m.posY, &m.posZ}) io.value(*v);
    for (int* v : {&m.color, &m.status}) io.value(*v);
    for (float* v : {&m.vX, &m.vY, &m.vZ, &m.aX, &m.aY, &m.aZ, &m.width, &m.height, &m.scale}) io.value(*v);
}

// Written once, after the pools; it is the last thing in the payload, 21 values or 84 bytes.
template <typename IO, typename R>
void racketFields(IO& io, R& r) {
    for (float* v : {&r.tempTime, &r.scaleX, &r.scaleY}) io.value(*v);
    io.value(r.missileStatus);
    io.value(r.missileLifeTime);
    for (int* v : {&r.largeRacketStatus, &r.magnetStatus}) io.value(*v);
    for (float* v : {&r.posX, &r.posY, &r.posZ}) io.value(*v);
    for (int* v : {&r.color, &r.status}) io.value(*v);
    for (float* v : {&r.vX, &r.vY, &r.vZ, &r.aX, &r.aY, &r.aZ, &r.width, &r.height, &r.scale}) io.value(*v);
}

// The records' data fields as a snapshot holds them, read for their check before anything
// of the game is touched.
struct BallData {
    float radius = 0, m_CountForlifeTime = 0, m_CountForlifeTimeMax = 0, posXfromRacketCenter = 0;
    int goThroughStatus = 0, breakAllStatus = 0;
    float posX = 0, posY = 0, posZ = 0;
    int color = 0, status = 0;
    float vX = 0, vY = 0, vZ = 0, aX = 0, aY = 0, aZ = 0, width = 0, height = 0, scale = 0;
};
struct ItemData {
    int type = 0;
    float posX = 0, posY = 0, posZ = 0;
    int color = 0, status = 0;
    float vX = 0, vY = 0, vZ = 0, aX = 0, aY = 0, aZ = 0, width = 0, height = 0, scale = 0;
};
struct MissileData {
    float scaleX = 0, scaleY = 0, posX = 0, posY = 0, posZ = 0;
    int color = 0, status = 0;
    float vX = 0, vY = 0, vZ = 0, aX = 0, aY = 0, aZ = 0, width = 0, height = 0, scale = 0;
};
struct RacketData {
    float tempTime = 0, scaleX = 0, scaleY = 0;
    int missileStatus = 0;
    float missileLifeTime = 0;
    int largeRacketStatus = 0, magnetStatus = 0;
    float posX = 0, posY = 0, posZ = 0;
    int color = 0, status = 0;
    float vX = 0, vY = 0, vZ = 0, aX = 0, aY = 0, aZ = 0, width = 0, height = 0, scale = 0;
};

// Runs over the live pools for counting, writing and restoring. Empty slots of play are included,
// so the size does not depend on what is active, but each pointer must already hold a record.
// checkValues walks the same sequence on its own copies, so a change of order here has to be made
// there as well.
template <typename IO>
void recordPools(IO& io) {
    for (auto& b : BallClass::m_BallClass) ballFields(io, *b);
    for (auto& b : BallClass::m_BallClassByRewardAd) ballFields(io, *b);
    for (auto& item : ItemClass::m_ItemClass) itemFields(io, *item);
    for (auto& item : ItemClass::m_ItemClassByRewardAd) itemFields(io, *item);
    for (auto& m : MissileClass::m_MissileClass) missileFields(io, *m);
    racketFields(io, *RacketClass::m_RacketClass);
}

// Gives the bytes after the header: 28 for the seven pool sizes, then the scalars and records as
// counted, then 10 for each block cell. The result is 0 while there is no racket record.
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

// Covers the payload only. The header's own fields are outside it and are compared one by one in
// check.
uint64_t checksum(const uint8_t* data, size_t size) {
    engine::Fnv1a h;
    h.addBytes(data, size);
    return h.value();
}

// Asked of both the current and the previous state, before either is cast back to the enum. For a
// resume, checkScalars narrows the current one further, to the pause.
bool isPlayState(int32_t s) {
    return s == static_cast<int>(State::PAUSE) || s == static_cast<int>(State::PLAY_____TOUCH_WAIT) ||
           s == static_cast<int>(State::PLAY_____PLAYING) || s == static_cast<int>(State::GET_ITEM_____ITEM_SELECT) ||
           s == static_cast<int>(State::PLAY_____START);
}

std::string number(int64_t v) { return std::to_string(v); }

// Nine significant digits are enough to tell any two floats apart, so a message cannot show a
// value and the differing one it expected as the same text.
std::string decimal(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// ---------------------------------------------------------------------------------------------
// The ranges play gives the values. A snapshot holding anything else was not written by this
// game as it plays, and is refused whole.

// Colour codes of the stage designs' legend: 0 to 9, 11, 12, 20 and 21.
constexpr int COLOUR_CODE_MAX = 21;
// Every hit of a breakable block takes one hit point and breaks it, and a stage load does not
// give them back: a cell loses one each time a ball breaks its block, at most once an
// attempt. A billion attempts are beyond any player, and the count stays far from overflowing.
constexpr int32_t BLOCK_HP_LOWEST = -(1 << 30);
// The generator draws a few numbers for each bounce and each broken block: at 1,900 balls
// fewer than 2^15 a frame. 2^53 is more than a century of such frames at 60 a second.
constexpr uint64_t RANDOM_DRAWS_MAX = uint64_t{1} << 53;
// Twice the fastest launch speed: every bounce keeps a ball's speed, items fall or are pulled
// at up to 25 and missiles fly at 20.
constexpr float SPEED_REACH = 2.0f * BallClass::BALL_SPEED_DEFAULT_MORE_BRICKS;
// A pointer may be a few screens beyond the window while a press is held.
constexpr float POINTER_PIXELS_REACH = 4.0f * engine::Screen::MAX_SIDE;
// The write's wall-clock time: from 1970 to well past any clock (2^40 s is 34,800 years).
constexpr int64_t UNIX_TIME_MAX = int64_t{1} << 40;

// The field is centred on x = 0, so its side limit is half its width. checkScalars compares the
// stored limit with this by equality, so the arithmetic must yield the very same float.
float limitXOf(int layout) { return static_cast<float>(columnsOf(layout)) * BlockClass::BLOCK_WIDTH * 0.5f; }

// Where play puts things, whatever the layout and the screen shape: within the walls of the
// widest field, from the lowest back plate's bottom (nothing of play goes below it) to where
// missiles leave over the highest top limit; and, for what follows the pointer (the racket,
// items pulled to it, missiles fired from it), as far as a pointer reaches in world units.
struct Reach {
    float fieldX = 0, low = 0, high = 0;
    float pointerWorld = 0;
    float screenWorld = 0;  // the largest screen, in world units
};

// Takes the extremes over both plate heights and both camera sizes of every field row, so one set
// of bounds fits any layout and screen shape. The searches start from 0, so the lowest plate found
// is at most 0 and the highest top at least 0.
Reach reach() {
    float lowestPlate = 0, highestTop = 0, largestCamera = 0;
    for (int r = 0; r < GC::FIELD_ROW_COUNT; ++r) {
        const GC::FieldRow& row = GC::fieldRow(r);
        lowestPlate = std::min({lowestPlate, row.backPlateNormal, row.backPlateMoreBricks});
        highestTop = std::max({highestTop, row.backPlateNormal + 50.0f, row.backPlateMoreBricks + 50.0f});
        largestCamera = std::max({largestCamera, row.cameraNormal, row.cameraMoreBricks});
    }
    Reach r;
    r.fieldX = limitXOf(static_cast<int>(GC::Layout::MORE_BRICKS)) + BlockClass::BLOCK_WIDTH;
    // A plate reaches 50 below and 50 above its centre. With a single plate at 0, play would lie
    // between -50 and 1.5 * 50 + 1 = 76.
    r.low = lowestPlate - 50.0f;
    r.high = MissileClass::MISSILE_EXIT_FACTOR * highestTop + 1.0f;
    // A screen's world height is about twice the camera size; its width that times the
    // widest shape the engine takes.
    const float worldPerPixel = 2.0f * largestCamera / static_cast<float>(engine::Screen::MIN_SIDE);
    // The largest camera over the smallest screen side gives the most world units a pixel can
    // stand for, so both products below are upper bounds.
    r.pointerWorld = POINTER_PIXELS_REACH * worldPerPixel;
    r.screenWorld = static_cast<float>(engine::Screen::MAX_SIDE) * worldPerPixel;
    return r;
}

// Checks values one by one and keeps the first that is out of its range, with its name.
class Values {
public:
    explicit Values(const char* record = "", int index = -1) : m_Record(record), m_Index(index) {}
    void at(const char* record, int index) {
        m_Record = record;
        m_Index = index;
    }

    // Works in 64 bits so that times, counts and 32-bit fields share one test. Once a problem is
    // noted, later calls do nothing, so callers can list their tests without looking at ok() after
    // each.
    void whole(const char* name, int64_t v, int64_t low, int64_t high) {
        if (ok() && (v < low || v > high)) fail(name, number(v), number(low) + " to " + number(high));
    }
    void flag(const char* name, int32_t v) { whole(name, v, 0, 1); }
    void colour(const char* name, int32_t v) { whole(name, v, 0, COLOUR_CODE_MAX); }
    // Finite and within [low, high].
    void real(const char* name, float v, float low, float high) {
        // Written as a negated "within" because comparisons with NaN are false: NaN fails here,
        // whereas testing v < low || v > high would let it through. Infinities fail against the
        // finite bounds.
        if (ok() && !(v >= low && v <= high)) fail(name, decimal(v), decimal(low) + " to " + decimal(high));
    }
    void symmetric(const char* name, float v, float reach) { real(name, v, -reach, reach); }
    void exactly(const char* name, float v, float expected) {
        // NaN equals nothing and so fails; negative zero equals 0 and passes.
        if (ok() && !(v == expected)) fail(name, decimal(v), decimal(expected));
    }
    void oneOf(const char* name, float v, float a, float b) {
        if (ok() && !(v == a || v == b)) fail(name, decimal(v), decimal(a) + " or " + decimal(b));
    }
    // For rules that are no plain range. The two texts are built by the caller even when the rule
    // holds.
    void require(const char* name, bool holds, const std::string& value, const std::string& range) {
        if (ok() && !holds) fail(name, value, range);
    }

    bool ok() const { return m_Problem.empty(); }
    const std::string& problem() const { return m_Problem; }

private:
    // Builds messages such as "damaged: ball 3 status is 2, not 0 to 1". A negative index leaves
    // the number out, as for the one racket, and an empty record name leaves only the field's
    // name.
    void fail(const char* name, const std::string& value, const std::string& range) {
        std::string where = m_Record;
        if (m_Index >= 0) where += " " + number(m_Index);
        if (!where.empty()) where += " ";
        m_Problem = "damaged: " + where + name + " is " + value + ", not " + range;
    }

    // Only the pointer is kept, so the text must outlive the checker; the callers here pass string
    // literals.
    const char* m_Record;
    int m_Index;
    std::string m_Problem;
};

// What every moving record has: a slot status, a colour code, a place (across within
// `reachX`) and a velocity.
template <typename R>
void checkMotion(Values& v, const R& o, float reachX, const Reach& r) {
    v.flag("status", o.status);
    v.colour("color", o.color);
    v.symmetric("posX", o.posX, reachX);
    v.real("posY", o.posY, r.low, r.high);
    v.symmetric("posZ", o.posZ, 1.0f);
    // The bound applies to each component, not to the length of the velocity, so a ball at launch
    // speed passes in whatever direction it flies.
    v.symmetric("vX", o.vX, SPEED_REACH);
    v.symmetric("vY", o.vY, SPEED_REACH);
}

// Fields no rule of play writes.
void checkUnused(Values& v, std::initializer_list<std::pair<const char*, float>> unused) {
    // If play starts to use one of these fields, it must get a range test instead, or the game
    // would refuse its own snapshots as soon as the value leaves 0.
    for (const auto& [name, value] : unused) v.exactly(name, value, 0.0f);
}

void checkBall(Values& v, const BallData& b, const Reach& r) {
    checkMotion(v, b, r.fieldX, r);
    // Size is checked as a constant, with the scale twice the radius. Giving balls another size
    // means changing these two numbers as well.
    v.exactly("radius", b.radius, 0.2f);
    v.exactly("scale", b.scale, 0.4f);
    v.flag("goThroughStatus", b.goThroughStatus);
    v.flag("breakAllStatus", b.breakAllStatus);
    checkUnused(v, {{"m_CountForlifeTime", b.m_CountForlifeTime},
                    {"m_CountForlifeTimeMax", b.m_CountForlifeTimeMax},
                    {"posXfromRacketCenter", b.posXfromRacketCenter},
                    {"vZ", b.vZ},
                    {"aX", b.aX},
                    {"aY", b.aY},
                    {"aZ", b.aZ},
                    {"width", b.width},
                    {"height", b.height}});
}

void checkItem(Values& v, const ItemData& item, const Reach& r) {
    checkMotion(v, item, r.pointerWorld, r);
    // restore hands the type to setSprite without a test of its own, so it must be a known type by
    // then.
    v.whole("type", item.type, 0, ItemClass::ITEM_TYPE_NUM_MAX - 1);
    // From a dropped item of the smaller layouts to a given one of more bricks.
    const float largest = 3.0f * ItemClass::ITEM_WIDTH_MORE_BRICKS;
    v.real("width", item.width, ItemClass::ITEM_WIDTH_NORMAL, largest);
    // The upper bound is the one made from the width of an item, used for the height too.
    v.real("height", item.height, ItemClass::ITEM_HEIGHT_NORMAL, largest);
    checkUnused(v, {{"vZ", item.vZ}, {"aX", item.aX}, {"aY", item.aY}, {"aZ", item.aZ}, {"scale", item.scale}});
}

// Missiles are checked across to the pointer's reach rather than the walls, and their size must
// equal the class constants. scaleX and scaleY are stored with the record but have to be 0.
void checkMissile(Values& v, const MissileData& m, const Reach& r) {
    checkMotion(v, m, r.pointerWorld, r);
    v.exactly("width", m.width, MissileClass::MISSILE_WIDTH);
    v.exactly("height", m.height, MissileClass::MISSILE_HEIGHT);
    checkUnused(v, {{"scaleX", m.scaleX}, {"scaleY", m.scaleY}, {"vZ", m.vZ}, {"aX", m.aX}, {"aY", m.aY},
                    {"aZ", m.aZ}, {"scale", m.scale}});
}

// racketY is the snapshot's own top limit plus its own racket offset. Both have passed
// checkScalars by the time this runs, so the racket is measured against tested values.
void checkRacket(Values& v, const RacketData& racket, const Reach& r, float racketY) {
    // The normal racket of the smaller layouts to two wide-racket items on the larger one.
    constexpr float widest = 4.0f * RacketClass::RACKET_WIDTH_DEFAULT_MORE_BRICKS;
    // The racket starts with 0.3 here, and a volley sets it back to 0; after that it grows by 1/60
    // a call until the launch interval is reached.
    v.real("tempTime", racket.tempTime, 0.0f, 0.3f);
    v.real("scaleX", racket.scaleX, 0.0f, widest);
    v.real("scaleY", racket.scaleY, 0.0f, RacketClass::RACKET_HEIGHT_MORE_BRICKS);
    v.flag("missileStatus", racket.missileStatus);
    // setMissileStatus sets it to 10, which is the upper bound.
    v.real("missileLifeTime", racket.missileLifeTime, 0.0f, 10.0f);
    v.flag("largeRacketStatus", racket.largeRacketStatus);
    v.flag("magnetStatus", racket.magnetStatus);
    v.symmetric("posX", racket.posX, r.pointerWorld);
    // A stage load puts it there, and nothing moves it up or down.
    v.exactly("posY", racket.posY, racketY);
    v.colour("color", racket.color);
    v.flag("status", racket.status);
    // setToLargeRacket doubles the width it finds, so two calls give four times the starting
    // width, for example 4 to 8 to 16.
    v.real("width", racket.width, RacketClass::RACKET_WIDTH_DEFAULT_NORMAL, widest);
    v.real("height", racket.height, RacketClass::RACKET_HEIGHT_NORMAL, RacketClass::RACKET_HEIGHT_MORE_BRICKS);
    checkUnused(v, {{"posZ", racket.posZ}, {"vX", racket.vX}, {"vY", racket.vY}, {"vZ", racket.vZ},
                    {"aX", racket.aX}, {"aY", racket.aY}, {"aZ", racket.aZ}, {"scale", racket.scale}});
}

// A block is a cell of a design's legend as a stage load lays it out: a code that is not
// empty (0 or 20), unbreakable exactly when grey (11). A cell whose block is gone keeps the
// colour of the last block it had.
void checkBlock(Values& v, int status, int breakable, int32_t colour, int32_t hp) {
    v.flag("status", status);
    v.flag("breakable flag", breakable);
    v.colour("colour", colour);
    v.whole("hit points", hp, BLOCK_HP_LOWEST, 0);
    // What follows holds for a live block. A cell without one may have colour 0 or 20, or a flag
    // that does not go with its colour.
    if (status != 1) return;
    v.require("colour", colour != 0 && colour != 20, number(colour), "a block's (not 0 or 20)");
    // Colour 11 with flag 1 is refused as "breakable flag is 1, not 0 for colour 11"; colour 3
    // needs flag 1.
    v.require("breakable flag", breakable == (colour == 11 ? 0 : 1), number(breakable),
              number(colour == 11 ? 0 : 1) + " for colour " + number(colour));
}

bool isState(int32_t s, State a, State b) { return s == static_cast<int>(a) || s == static_cast<int>(b); }

// A pointer means nothing in another run, so the snapshot stores the place in the scene's list,
// which holds as long as the scene lists its objects in the same order. An object not in the scene
// gives -1, the same as none.
int32_t objectIndexOf(const engine::GameObject* object) {
    if (object == nullptr) return -1;
    const auto& objects = engine::Engine::get().scene().objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].get() == object) return static_cast<int32_t>(i);
    }
    return -1;
}

// The way back from objectIndexOf: -1 and places past the end give null.
engine::GameObject* objectAt(int32_t index) {
    const auto& objects = engine::Engine::get().scene().objects();
    return index >= 0 && static_cast<size_t>(index) < objects.size() ? objects[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

// If the scene's order has changed, the index may point at something else; asking for a Button
// keeps focus or a press from being restored onto an object that cannot take it.
void checkButtonIndex(Values& v, const char* name, int32_t index) {
    const engine::GameObject* object = objectAt(index);
    v.require(name, index == -1 || (object != nullptr && object->getComponent<engine::Button>() != nullptr),
              number(index), "-1 or a button of the scene");
}

// Expects check to have tested layout, stage, states and screen shape already, since the layout
// chooses the limits and speeds compared here. Lengths and positions that follow from the layout
// or a field row must match exactly; what the player or the clock sets gets a range.
void checkScalars(Values& v, const Scalars& s, PlaySnapshot::Use use) {
    v.whole("screen width", s.screenWidth, engine::Screen::MIN_SIDE, engine::Screen::MAX_SIDE);
    v.whole("screen height", s.screenHeight, engine::Screen::MIN_SIDE, engine::Screen::MAX_SIDE);
    v.whole("time", s.unixTime, 0, UNIX_TIME_MAX);
    // A pause or the item panel leads back to the play it was opened from.
    if (isState(s.state, State::PAUSE, State::GET_ITEM_____ITEM_SELECT)) {
        v.require("previous state", isState(s.previous, State::PLAY_____TOUCH_WAIT, State::PLAY_____PLAYING),
                  number(s.previous), "the wait for the launch or play");
    }
    // Any play state will do for other uses, but a resume must come back in the pause.
    if (use == PlaySnapshot::Use::RESUME) {
        v.require("state", s.state == static_cast<int>(State::PAUSE), number(s.state), "the pause");
    }
    // The save files' rule: a count below 0 is no life count.
    v.whole("lives", s.lifeNum, 0, INT32_MAX);

    const bool more = s.layout == static_cast<int>(GC::Layout::MORE_BRICKS);
    v.exactly("side limit", s.limitX, limitXOf(s.layout));
    // The camera and back plates of one screen shape: the one of the last stage load, which
    // may differ from the screen's at the pause when the window changed shape meanwhile.
    bool shaped = false;
    // The three values have to come from one and the same row; a camera from one shape with plates
    // from another is refused even though each number exists in the table.
    for (int r = 0; r < GC::FIELD_ROW_COUNT && !shaped; ++r) {
        const GC::FieldRow& row = GC::fieldRow(r);
        shaped = s.cameraSize == (more ? row.cameraMoreBricks : row.cameraNormal) &&
                 s.backPlatePosY == (more ? row.backPlateMoreBricks : row.backPlateNormal) &&
                 s.backPlatePosYMainMenu == row.backPlateMainMenu;
    }
    v.require("camera and back plates", shaped,
              decimal(s.cameraSize) + ", " + decimal(s.backPlatePosY) + ", " + decimal(s.backPlatePosYMainMenu),
              "those of a screen shape");
    // The top limit is the plate's centre plus 50, worked out from the value just tested: a plate
    // at 0 needs a limit of exactly 50.
    v.exactly("top limit", s.limitY, s.backPlatePosY + 50.0f);
    v.exactly("racket's height below the top", s.racketPosFromLimitY,
              more ? Global::RACKET_POS_FROM_LIMIT_Y_MORE_BRICKS : Global::RACKET_POS_FROM_LIMIT_Y_NORMAL);
    const Reach r = reach();
    v.real("screen's world width", s.screenWorldWidth, 1e-3f, r.screenWorld);
    v.real("screen's world height", s.screenWorldHeight, 1e-3f, r.screenWorld);
    const float speed = more ? BallClass::BALL_SPEED_DEFAULT_MORE_BRICKS : BallClass::BALL_SPEED_DEFAULT_NORMAL;
    // Two speeds are possible, the layout's default and 0.7 times it. The product is formed in
    // float, because equality would fail against one rounded differently.
    v.oneOf("ball speed", s.ballSpeed, speed, speed * 0.7f);

    v.whole("touching status", s.touchingStatus, 0, 2);
    for (const auto& [name, value] : {std::pair{"last touched x", s.lastTouchedX}, {"last touched y", s.lastTouchedY},
                                      {"first touched x", s.firstTouchedX}, {"first touched y", s.firstTouchedY}}) {
        v.symmetric(name, value, r.pointerWorld);
    }
    v.whole("steering direction", s.keys.steerDirection, -1, 1);
    v.whole("steering frames", s.keys.steerFrames, 0, KeyControl::RAMP_FRAMES);
    v.flag("keys hold the racket", s.keys.steering);
    v.symmetric("last pointer x", s.keys.lastPointerX, POINTER_PIXELS_REACH);
    v.symmetric("last pointer y", s.keys.lastPointerY, POINTER_PIXELS_REACH);
    v.flag("menu focus", s.keys.menuFocus);
    v.whole("focus state", s.keys.focusState, -1, static_cast<int>(State::GET_ITEM_____ITEM_SELECT));
    checkButtonIndex(v, "focused button", s.focusedObject);
    checkButtonIndex(v, "pressed button", s.pressedObject);

    v.flag("get-item flag", s.getItemShowFlag);
    v.real("get-item count", s.getItemCount, 0.0f, PlayPanelScript::GET_ITEM_BUTTON_SHOW_SECONDS + 1.0f);
    v.flag("get-item button shown", s.getItemButtonShown);
    v.real("banner count", s.bannerAd1Count, 0.0f, AdControllerBase::TIME_COUNT_MAX + 1.0f);
    v.real("interstitial count", s.interstitialCount, 0.0f, AdControllerBase::TIME_COUNT_MAX + 1.0f);
    v.real("reload count", s.reloadCount, 0.0f, AdControllerBase::AUTO_RELOAD_INTERVAL + 1.0f);

    // to_string is used in place of number, whose signed parameter would show a count above 2^63
    // as negative.
    v.require("random draws", s.random.draws <= RANDOM_DRAWS_MAX, std::to_string(s.random.draws),
              "at most 2^53");
    // restore passes these words and the index on to the generator, so they are tested as a whole
    // here.
    v.require("random generator", engine::Random::isState(s.random.words, s.random.index),
              "index " + number(s.random.index), "a generator's state");
}

}  // namespace

// Sized for the field of the layout with more bricks. A caller that reserves this much lets
// capture fill the buffer without allocating. It is 0 until the records exist.
size_t PlaySnapshot::maxSize() {
    const size_t payload = payloadSize(BlockClass::BLOCK_NUM_X_MORE_BRICKS, BlockClass::BLOCK_NUM_Y_MORE_BRICKS);
    return payload == 0 ? 0 : HEADER_SIZE + payload;
}

// Needs the game controller and filled pools. The two states are taken from the caller, not from
// the controller, so it can name the states the snapshot is to return to.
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
    s.keys = gc.m_KeyControl.carried();
    s.focusedObject = objectIndexOf(engine.ui().focusTarget());
    const engine::Button* pressed = engine.ui().pressed();
    s.pressedObject = objectIndexOf(pressed != nullptr ? pressed->gameObject() : nullptr);
    // Without a play panel these fields keep their zeros, which checkScalars accepts; the same
    // goes for the advert counters below.
    if (const PlayPanelScript* play = gc.m_PlayPanel) {
        s.getItemShowFlag = play->m_GetItemShowFlag;
        s.getItemCount = play->m_CountForGetItemButtonShow;
        // A missing button is stored as hidden.
        s.getItemButtonShown = play->m_GetItemButton != nullptr && play->m_GetItemButton->activeSelf() ? 1 : 0;
    }
    if (const AdControllerBase* ads = AdControllerBase::instance()) {
        s.bannerAd1Count = ads->m_TimeCountForBannerAd1Show;
        s.interstitialCount = ads->m_TimeCountForInterstitialShow;
        s.reloadCount = ads->m_TimeCountForCheckReload;
    }
    s.random = engine.random().state();
    s.columnsInUse = BlockClass::g_BLOCK_NUM_X;
    s.rowsInUse = BlockClass::g_BLOCK_NUM_Y;

    // clear keeps the vector's capacity, so a buffer reserved once can be reused for later
    // captures.
    out.clear();
    ByteWriter w(out);
    w.bytes(MAGIC, sizeof MAGIC);
    w.u32(FORMAT_VERSION);
    w.u32(0);  // payload size and checksum, filled in below
    w.u64(0);
    for (uint32_t n : POOL_SHAPE) w.u32(n);
    Writer io{w};
    scalars(io, s);
    // Row by row, and only the cells the layout uses. Cells outside are not stored; restore hides
    // them.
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
    // Overwrites the two placeholders, which stand after 8 bytes of magic and 4 of version: the
    // size in bytes 12 to 15, the checksum in 16 to 23, lowest byte first. A size of 1000 (0x3E8)
    // becomes E8 03 00 00. These offsets are fixed numbers, so they must move with any change to
    // the header before them.
    for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<uint8_t>(payload >> (8 * i));
    for (int i = 0; i < 8; ++i) out[16 + i] = static_cast<uint8_t>(sum >> (8 * i));
}

namespace {
// Every value of the scalars, the blocks and the records, read on from the blocks.
std::string checkValues(ByteReader& r, const Scalars& s, PlaySnapshot::Use use) {
    Values v;
    // The scalars come first because the rest leans on them: the grid size for the loops and the
    // top limit for the racket. A failure ends the check here.
    checkScalars(v, s, use);
    if (!v.ok()) return v.problem();

    for (int j = 0; j < s.rowsInUse && v.ok(); ++j) {
        for (int i = 0; i < s.columnsInUse && v.ok(); ++i) {
            // Blocks are numbered along the rows: in a field 10 columns wide, column 3 of row 2 is
            // reported as block 23.
            v.at("block", j * s.columnsInUse + i);
            const int status = r.u8();
            const int breakable = r.u8();
            const int32_t colour = r.i32();
            const int32_t hp = r.i32();
            checkBlock(v, status, breakable, colour, hp);
        }
    }
    if (!v.ok()) return v.problem();

    // Worked out once, as it loops over the field rows and is the same for every record.
    const Reach reachOfPlay = reach();
    Reader io{r};
    // One copy serves both ball pools, since each read overwrites all of its fields.
    BallData ball;
    for (int k = 0; k < BallClass::BALL_NUM_MAX_FOR_HAIRETU && v.ok(); ++k) {
        v.at("ball", k);
        ballFields(io, ball);
        checkBall(v, ball, reachOfPlay);
    }
    for (int k = 0; k < BallClass::BALL_NUM_MAX_BY_REWARD_AD && v.ok(); ++k) {
        v.at("go-through ball", k);
        ballFields(io, ball);
        checkBall(v, ball, reachOfPlay);
    }
    ItemData item;
    // The two item pools lie one after the other in the file. From k = ITEM_NUM_MAX on, the name
    // changes and the number starts again at 0.
    for (int k = 0; k < 2 * ItemClass::ITEM_NUM_MAX && v.ok(); ++k) {
        v.at(k < ItemClass::ITEM_NUM_MAX ? "item" : "given item", k % ItemClass::ITEM_NUM_MAX);
        itemFields(io, item);
        checkItem(v, item, reachOfPlay);
    }
    MissileData missile;
    for (int k = 0; k < MissileClass::MISSILE_NUM_MAX && v.ok(); ++k) {
        v.at("missile", k);
        missileFields(io, missile);
        checkMissile(v, missile, reachOfPlay);
    }
    if (!v.ok()) return v.problem();
    RacketData racket;
    v.at("racket", -1);
    racketFields(io, racket);
    checkRacket(v, racket, reachOfPlay, s.limitY + s.racketPosFromLimitY);
    if (!v.ok()) return v.problem();
    // The reads above are not tested one by one, so the reader is asked at the end whether any of
    // them ran past the data.
    return r.failed() ? "damaged: the records are cut short" : "";
}
}  // namespace

// Returns an empty text for a usable snapshot, otherwise the first reason against it. The tests go
// from the outside in: header, length, checksum, pool sizes, shape and mode, total size and
// finally the values. Each step relies on those before it.
std::string PlaySnapshot::check(const uint8_t* data, size_t size, Use use) {
    if (size < HEADER_SIZE) return "truncated: " + number(static_cast<int64_t>(size)) + " bytes, not even a header";
    if (std::memcmp(data, MAGIC, sizeof MAGIC) != 0) return "not a snapshot (no magic number)";
    ByteReader header(data + sizeof MAGIC, HEADER_SIZE - sizeof MAGIC);
    const uint32_t version = header.u32();
    const uint32_t payload = header.u32();
    const uint64_t sum = header.u64();
    // Compared before the rest, because another version may lay out its payload differently.
    if (version != FORMAT_VERSION) {
        return "format version " + number(version) + ", this game reads version " + number(FORMAT_VERSION);
    }
    // size is at least HEADER_SIZE by now, so the unsigned subtraction cannot wrap.
    if (size - HEADER_SIZE < payload) {
        return "truncated: " + number(static_cast<int64_t>(size)) + " of " + number(HEADER_SIZE + payload) + " bytes";
    }
    if (size - HEADER_SIZE > payload) return "damaged: " + number(static_cast<int64_t>(size - HEADER_SIZE - payload)) +
                                             " bytes after the end";
    if (checksum(data + HEADER_SIZE, payload) != sum) return "damaged: the checksum does not match";

    ByteReader r(data + HEADER_SIZE, payload);
    // The sizes stand first in the payload; reading them also moves the reader on to the scalars.
    for (uint32_t expected : POOL_SHAPE) {
        if (r.u32() != expected) return "other layout: made for other pool sizes";
    }
    Reader io{r};
    Scalars s;
    scalars(io, s);
    if (r.failed()) return "damaged: the header is cut short";
    const engine::Screen& screen = engine::Engine::get().screen();
    // It is the shape's row that must agree, not the pixels: a larger or smaller screen that falls
    // in the same row can take the snapshot.
    if (GC::screenShapeRow(s.screenWidth, s.screenHeight) != GC::screenShapeRow(screen.width, screen.height)) {
        return "other layout: made for a " + number(s.screenWidth) + "x" + number(s.screenHeight) +
               " screen, whose field does not fit this " + number(screen.width) + "x" + number(screen.height) + " one";
    }
    // Has to come before the layout is used to choose the grid size and speeds, and before the
    // casts to enums in restore.
    if (s.layout < 0 || s.layout > 3 || s.difficulty < 0 || s.difficulty > 2 || !isPlayState(s.state) ||
        !isPlayState(s.previous) || s.stage < 0 || s.stage >= Constants::STAGE_NUM_MAX) {
        return "damaged: it holds no game this one can resume";
    }
    if (s.columnsInUse != columnsOf(s.layout) || s.rowsInUse != rowsOf(s.layout)) {
        return "other layout: a field of " + number(s.columnsInUse) + " by " + number(s.rowsInUse) + " blocks";
    }
    // The grid size is settled, so the exact length is known and neither missing nor extra records
    // get through. payloadSize is 0 while there is no racket, so nothing passes at that stage.
    if (payload != payloadSize(s.columnsInUse, s.rowsInUse)) return "damaged: its records do not add up";
    return checkValues(r, s, use);
}

// Call it only with bytes that check accepted, for it writes into the live game as it reads and
// cannot go back halfway. The game states are returned rather than set, and the choice of counters
// decides whether the advert pacing is put back.
PlaySnapshot::Restored PlaySnapshot::restore(const uint8_t* data, size_t size, Counters counters) {
    engine::Engine& engine = engine::Engine::get();
    GC& gc = *GC::m_GameController;
    ByteReader r(data + HEADER_SIZE, size - HEADER_SIZE);
    // check has compared the pool sizes already; here they are only stepped over.
    for (size_t k = 0; k < POOL_SHAPE_COUNT; ++k) r.u32();
    Reader io{r};
    Scalars s;
    scalars(io, s);

    // The mode first: it sets the sizes and speeds of the layout, as choosing it does.
    gc.mySetGameMode(static_cast<GC::Layout>(s.layout), static_cast<GC::Difficulty>(s.difficulty));
    // The slot may be null for a mode without one, in which case the stage number is not stored.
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

    // Hides the whole grid first, since the loop below visits just the cells of this layout and
    // blocks of a larger field would otherwise stay visible.
    for (auto& row : BlockClass::m_BlockClass) {
        for (auto& block : row) block->setStatusAndVisible(0);
    }
    for (int j = 0; j < s.rowsInUse; ++j) {
        for (int i = 0; i < s.columnsInUse; ++i) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            // Placing comes before the stored values, so that the flag, colour, hit points and
            // status from the snapshot have the last word.
            GC::placeStageBlock(i, j);
            // Read first, as it comes first in the file, but applied last, once the block's other
            // values are in.
            const int status = r.u8();
            b.setCouldBreakFlag(r.u8());
            b.color = r.i32();
            b.m_Hp = r.i32();
            b.setStatusAndVisible(status);
            if (status == 1) b.m_Block->getComponent<Block>()->myGlcolor4f(b.color);
        }
    }

    // Writes the plain fields straight into the live records. The display objects know nothing of
    // it yet, so the loops below pass status, position, picture and size on to them.
    recordPools(io);
    for (auto& b : BallClass::m_BallClass) {
        b->setStatusAndVisible(b->status);
        b->updateObjPos();
    }
    for (auto& b : BallClass::m_BallClassByRewardAd) {
        b->setStatusAndVisible(b->status);
        b->updateObjPos();
        // The display's colour is no part of the record, so it is set again here, with a fixed 3
        // and not the stored color.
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
    // The racket is shown or hidden directly from its stored status; position and size follow from
    // the fields just read.
    racket.m_Racket->setActive(racket.status == 1);
    racket.updateObjectPosition();
    racket.updateObjSize();

    // Must come after mySetGameMode, which sets the layout's speed: a ball slowed to 0.7 of it
    // would otherwise be back at full speed.
    BallClass::ballSpeed = s.ballSpeed;
    gc.m_TouchingStatus = s.touchingStatus;
    gc.m_LastTouchedPosX = s.lastTouchedX;
    gc.m_LastTouchedPosY = s.lastTouchedY;
    gc.m_FirstTouchedPosX = s.firstTouchedX;
    gc.m_FirstTouchedPosY = s.firstTouchedY;
    gc.m_KeyControl.setCarried(s.keys);
    // An index of -1 becomes null, which clears the focus; the press below works the same way.
    engine.ui().setFocus(objectAt(s.focusedObject));
    engine::GameObject* pressed = objectAt(s.pressedObject);
    engine.ui().setPressed(pressed != nullptr ? pressed->getComponent<engine::Button>() : nullptr);
    if (PlayPanelScript* play = gc.m_PlayPanel) {
        play->m_GetItemShowFlag = s.getItemShowFlag;
        play->m_CountForGetItemButtonShow = s.getItemCount;
        if (play->m_GetItemButton != nullptr) play->m_GetItemButton->setActive(s.getItemButtonShown != 0);
    }
    AdControllerBase* ads = AdControllerBase::instance();
    if (ads != nullptr && counters == Counters::AS_THEY_WERE) {
        ads->setPacingCounters(s.bannerAd1Count, s.interstitialCount, s.reloadCount);
    }
    // Set after the loading calls above, so that numbers they may draw do not shift the sequence
    // play goes on with.
    engine.random().setState(s.random);

    Restored restored;
    restored.state = static_cast<GC::GameState>(s.state);
    restored.previous = static_cast<GC::GameState>(s.previous);
    restored.unixTime = s.unixTime;
    return restored;
}

// Puts back the counters and both states too, under the same condition as restore: the bytes must
// have passed check. The previous state is written second, so it stands even if setting the
// current one changes it.
void PlaySnapshot::restoreExactly(const uint8_t* data, size_t size) {
    const Restored restored = restore(data, size, Counters::AS_THEY_WERE);
    GC& gc = *GC::m_GameController;
    gc.setCurrentGameState(restored.state);
    gc.m_PreviousGameState = restored.previous;
}
