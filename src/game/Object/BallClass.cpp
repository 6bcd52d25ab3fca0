#include "game/Object/BallClass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/Engine.h"
#include "game/Calc.h"
#include "game/Effects/Effects.h"
#include "game/Global.h"
#include "game/Object/Ball.h"
#include "game/Object/BallAngleTable.h"
#include "game/Object/BallEventLedger.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RecordArena.h"
#include "game/Object/RacketClass.h"

// clang (the browser build's compiler too) carries [[gnu::flatten]] no further than the calls
// written in the flattened body itself, so the block test and its responses stayed calls of
// their own: forced inline, the browser build's step is about 4 % faster under V8. The block
// test itself, a template, is marked where it is declared (BallClass.h).
#if defined(__clang__)
#define BRICKSTORM_INLINE_PART [[gnu::always_inline]]
#else
#define BRICKSTORM_INLINE_PART
#endif

std::unique_ptr<BallClass> BallClass::m_BallClass[BALL_NUM_MAX_FOR_HAIRETU];
std::unique_ptr<BallClass> BallClass::m_BallClassByRewardAd[BALL_NUM_MAX_BY_REWARD_AD];
float BallClass::g_BALL_SPEED_DEFAULT = 0.0f;
int BallClass::g_BALL_NUM_MAX = 0;
float BallClass::g_BallDeletePosFromRacket = 0.0f;
float BallClass::ballSpeed = 0.0f;
bool BallClass::g_ScanWholeWindow = false;
BallClass::InPlaySet BallClass::g_InPlay;

namespace {

constexpr float FIXED_STEP = 1.0f / 60.0f;  // the game's step per frame, whatever the real frame time

// The game has always taken pi as 3.14: 60 degrees, and the sine and cosine of 10 and 30
// degrees, all come from that value.
constexpr double RACKET_MAX_ANGLE = 1.0466667;
constexpr float SIN10 = 0.17356105f;
constexpr float COS10 = 0.9848231f;
constexpr float COS30 = 0.86615807f;
constexpr float SIN30 = 0.49977013f;

constexpr double BLOCK_HALF = BlockClass::HALF_SIZE;
// The side bands were always a float 0.3 compared against doubles.
constexpr double SIDE_BAND = static_cast<double>(0.3f);
constexpr int WINDOW_MARGIN = 3;
constexpr int SUB_STEPS = 3;
constexpr int PUSH_OUT_PASSES = 10;
constexpr double INDEX_SLACK = 0.01;  // in cells

inline BlockClass& block(int i, int j) { return *BlockClass::m_BlockClass[j][i]; }

}  // namespace

namespace {

// Truncation toward zero of a double that may be far from any cell, without a branch.
int truncateToInt(double value) {
    const double above = value > -1.0e6 ? value : -1.0e6;  // NaN goes to the low end
    return static_cast<int>(above < 1.0e6 ? above : 1.0e6);
}

int clampInt(int value, int lowest, int highest) { return std::min(std::max(value, lowest), highest); }

// An index bound from a position in cells: the truncation of value, clamped to [lowest,
// highest]. lowest is never below 0, so inside the range the truncation is the floor; NaN
// gives lowest.
#if defined(__EMSCRIPTEN__)
// V8 makes a branch of every select between floats, and the saturating truncation gives the
// same integers as the clamped float in every case (NaN gives 0, below any lowest): the
// browser build clamps the integer, which it selects without a branch.
int clampedIndex(float value, int lowest, int highest) {
    return clampInt(__builtin_wasm_trunc_saturate_s_i32_f32(value), lowest, highest);
}
#else
int clampedIndex(float value, int lowest, int highest) {
    const float low = static_cast<float>(lowest), high = static_cast<float>(highest);
    const float above = value > low ? value : low;
    return static_cast<int>(above < high ? above : high);
}
#endif

// v, or -v when flip holds: the sign bit flipped, which is what negation does to a float (NaN
// included), without a branch on a decision that goes either way from one ball to the next.
inline float negatedIf(float v, bool flip) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    bits ^= static_cast<std::uint32_t>(flip) << 31;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

// The corner region of a ball beside a block: east 1, west 2, north 4 and south 8 as an index,
// east before west and north before south, as the corner test has always gone.
constexpr int cornerOf(bool east, bool west, bool north, bool south) {
    return east ? (north ? 1 : south ? 2 : 0) : west ? (north ? 3 : south ? 4 : 0) : 0;
}
constexpr std::array<int, 16> cornerTable() {
    std::array<int, 16> table{};
    for (int k = 0; k < 16; ++k) table[k] = cornerOf(k & 1, k & 2, k & 4, k & 8);
    return table;
}
constexpr std::array<int, 16> CORNER_OF = cornerTable();

bool insideGrid(int i, int j) {
    return i >= 0 && j >= 0 && i <= BlockClass::g_BLOCK_NUM_X - 1 && j <= BlockClass::g_BLOCK_NUM_Y - 1;
}

// The CELL_LIVE (or CELL_SET) bit of each of the first `rows` bytes of a cellStatusRun, 1 to 8.
std::uint64_t rowsMask(std::uint8_t bit, int rows) {
    return (0x0101010101010101ull * bit) >> (8 * (8 - rows));
}

// Bit k set where byte k of bytes is 1; every byte must be 0 or 1.
std::uint64_t packedBytes(std::uint64_t bytes) { return (bytes * 0x0102040810204080ull) >> 56; }

// A probe's square in the lanes of BlockClass::Edges: right and upper edge, then left and
// lower edge negated, all in float as the game has always rounded them. The box overlaps the
// square when each of its lanes is at most the square's, and is clear of it when any lane of
// the square is below the box's. Four lanes at once where the processor has SSE, one by one
// elsewhere: the same comparisons, the same answers.
#if defined(__SSE__)
struct ProbeSquare {
    __m128 lanes;
};

// The radius as the lanes {r, r, -r, -r} that make a square of a point.
struct Reach {
    __m128 lanes;
};

inline Reach reachOf(float r) { return {_mm_setr_ps(r, r, -r, -r)}; }

inline ProbeSquare squareAround(float x, float y, const Reach& reach) {
    // x + (-r) is x - r to the last bit; flipping the sign bit is negation.
    const __m128 sum = _mm_add_ps(_mm_unpacklo_ps(_mm_set1_ps(x), _mm_set1_ps(y)), reach.lanes);
    return {_mm_xor_ps(sum, _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f))};
}

inline bool overlaps(const BlockClass::Edges& box, const ProbeSquare& square) {
    return _mm_movemask_ps(_mm_cmple_ps(_mm_load_ps(&box.left), square.lanes)) == 0xF;
}

inline bool clearOf(const BlockClass::Edges& box, const ProbeSquare& square) {
    return _mm_movemask_ps(_mm_cmplt_ps(square.lanes, _mm_loadu_ps(&box.left))) != 0;
}
#else
struct ProbeSquare {
    float lanes[4];
};

struct Reach {
    float r;
};

inline Reach reachOf(float r) { return {r}; }

inline ProbeSquare squareAround(float x, float y, const Reach& reach) {
    const float r = reach.r;
    return {{x + r, y + r, -(x - r), -(y - r)}};
}

inline bool overlaps(const BlockClass::Edges& box, const ProbeSquare& square) {
    return (box.left <= square.lanes[0]) & (box.bottom <= square.lanes[1]) & (box.negatedRight <= square.lanes[2]) &
           (box.negatedTop <= square.lanes[3]);
}

inline bool clearOf(const BlockClass::Edges& box, const ProbeSquare& square) {
    return (square.lanes[0] < box.left) | (square.lanes[1] < box.bottom) | (square.lanes[2] < box.negatedRight) |
           (square.lanes[3] < box.negatedTop);
}
#endif

// A ball pushed into a wall, the racket or a block backs off toward where its frame started,
// which was clear of everything: halfway each pass until clear(x, y) holds, and all the way
// on the last.
template <class Clear>
inline void backOff(float& tempX, float& tempY, float startX, float startY, Clear clear) {
    for (int k = 0; k < PUSH_OUT_PASSES; ++k) {
        if (clear(tempX, tempY)) return;
        if (k < PUSH_OUT_PASSES - 1) {
            tempX = (tempX + startX) / 2.0f;
            tempY = (tempY + startY) / 2.0f;
        } else {
            tempX = startX;
            tempY = startY;
        }
    }
}

}  // namespace

namespace {

// The cell window of a ball at (x, y): the ball's own cell and WINDOW_MARGIN more on each
// side, each end clamped to the grid in use.
struct Window {
    int startX, endX, startY, endY;
};

inline Window blockWindow(float x, float y) {
    const BlockClass::Place& origin = BlockClass::place(0, 0);
    const int c = truncateToInt(2.0 * (static_cast<double>(x) - static_cast<double>(origin.x)));
    const int rw = truncateToInt(2.0 * (static_cast<double>(origin.y) - static_cast<double>(y)));
    const int lastX = BlockClass::g_BLOCK_NUM_X - 1;
    const int lastY = BlockClass::g_BLOCK_NUM_Y - 1;
    return {clampInt(c - WINDOW_MARGIN, 0, lastX), clampInt(c + WINDOW_MARGIN, 0, lastX),
            clampInt(rw - WINDOW_MARGIN, 0, lastY), clampInt(rw + WINDOW_MARGIN, 0, lastY)};
}

}  // namespace

namespace {
using BallRecords = RecordArena<BallClass, BallClass::BALL_NUM_MAX_FOR_HAIRETU + BallClass::BALL_NUM_MAX_BY_REWARD_AD>;
}

void* BallClass::operator new(std::size_t size) { return BallRecords::allocate(size); }
void BallClass::operator delete(void* p) noexcept { BallRecords::release(p); }

BallClass::BallClass(int setSlot) : m_SetSlot(setSlot) {
    m_Ball = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_BallTemplate);
    radius = 0.2f;
    scale = 0.4f;
    m_Ball->setLocalScale({2.0f * radius, 2.0f * radius, 1.0f});
}

void BallClass::fillPools() {
    for (int i = 0; i < BALL_NUM_MAX_FOR_HAIRETU; ++i) {
        m_BallClass[i] = std::unique_ptr<BallClass>(new BallClass(i));
        m_BallClass[i]->setStatusAndVisible(0);
    }
    for (int i = 0; i < BALL_NUM_MAX_BY_REWARD_AD; ++i) {
        m_BallClassByRewardAd[i] = std::unique_ptr<BallClass>(new BallClass(GO_THROUGH_FIRST_BIT + i));
        m_BallClassByRewardAd[i]->setStatusAndVisible(0);
    }
}

void BallClass::setStatusAndVisible(int _status) {
    status = _status;
    g_InPlay.put(m_SetSlot, _status == 1);
    m_Ball->setActive(_status == 1);
}

void BallClass::timerUpdate() {
    move();
    updateObjPos();
}

void BallClass::updateObjPos() { m_Ball->setPosition({posX, posY, 0.0f}); }

void BallClass::timerUpdateAll() {
    // Each ball's frame waits on the cells around it, which lie anywhere in the field: ask for
    // those of the ball a few slots ahead while this one moves. The order of the balls, and
    // all they do, stay as they were.
    constexpr int AHEAD = 4;
#if defined(__EMSCRIPTEN__)
    // WebAssembly has no prefetch: the cells' window would be worked out for nothing, about 4 %
    // of the browser build's step.
    constexpr bool PREFETCH = false;
#else
    constexpr bool PREFETCH = true;
#endif
    const RacketReach racket = racketReach();
    // Only the balls in play, in slot order, as a walk over every slot would find them.
    const int used = g_BALL_NUM_MAX;
    g_InPlay.forEach(0, used, [&racket, used](int i) {
        if (PREFETCH && i + AHEAD < used) m_BallClass[i + AHEAD]->prefetchCells();
        BallClass& ball = *m_BallClass[i];
        ball.moveWith(racket);
        ball.updateObjPos();
    });
    g_InPlay.forEach(GO_THROUGH_FIRST_BIT, GO_THROUGH_END, [&racket](int i) {
        BallClass& ball = *m_BallClassByRewardAd[i - GO_THROUGH_FIRST_BIT];
        ball.moveWith(racket);
        ball.updateObjPos();
    });
    BallEventLedger::answer();
}

void BallClass::prefetchCells() const {
    if (status != 1 || BlockClass::g_BLOCK_NUM_X <= 0 || BlockClass::g_BLOCK_NUM_Y <= 0) return;
    const Window window = blockWindow(posX, posY);
    const int i = (window.startX + window.endX) / 2, j = (window.startY + window.endY) / 2;
    for (int ii = std::max(i - 1, 0); ii <= std::min(i + 1, BlockClass::g_BLOCK_NUM_X - 1); ++ii) {
        __builtin_prefetch(&BlockClass::g_CellStatus[ii][1 + j]);
        __builtin_prefetch(&BlockClass::edges(ii, std::max(j - 1, 0)));
    }
}

// One body for the whole of a ball's frame: the block test and its responses are a handful of
// calls deep, and their entries and exits cost more than the work in most of them. Not in the
// browser build: the block test's parts are inlined there (BRICKSTORM_INLINE_PART), and the
// rest flattened in as well gained nothing under V8.
#if defined(__EMSCRIPTEN__)
#define BRICKSTORM_ONE_BODY
#else
#define BRICKSTORM_ONE_BODY [[gnu::flatten]]
#endif
BRICKSTORM_ONE_BODY void BallClass::moveWith(const RacketReach& racket) {
    float tempX = posX + vX * FIXED_STEP;
    float tempY = posY + vY * FIXED_STEP;
    checkCollideWithBlocks(tempX, tempY);
    checkCollideWithWall(tempX, tempY);
    checkCollideWithRacket(tempX, tempY, racket.top);
    checkPosDownSide(racket.deleteBelow);
    posX = tempX;
    posY = tempY;
}

void BallClass::move() {
    moveWith(racketReach());
    BallEventLedger::answer();
}

// ---------------------------------------------------------------------------------------------
// Walls

int BallClass::checkCollideWithWall(float& tempX, float& tempY) {
    const float r = radius;
    const float limitX = Global::m_LimitX;
    const float limitY = Global::m_LimitY;
    const bool left = tempX < r - limitX;
    const bool right = tempX > limitX - r;
    const bool top = tempY > limitY - r;
    if (!left && !right && !top) return 0;

    if ((left && vX < 0.0f) || (right && vX > 0.0f)) {
        merikomiNukeWithWall(tempX, tempY);
        vX = -vX;
    }
    // The side push-out may already have brought the ball below the top zone.
    if (tempY > limitY - r && vY > 0.0f) {
        merikomiNukeWithWall(tempX, tempY);
        vY = -vY;
    }
    // A ball in a wall zone gets the sound and the angle rules even when it was already
    // leaving; that keeps balls from sliding along a wall.
    BallEventLedger::collisionSound();
    checkVelocityAngle();
    changeAngleRandom();
    return 1;
}

void BallClass::merikomiNukeWithWall(float& tempX, float& tempY) {
    const float r = radius;
    const float limitX = Global::m_LimitX;
    const float limitY = Global::m_LimitY;
    backOff(tempX, tempY, posX, posY, [=](float x, float y) {
        return r - limitX < x && x < limitX - r && y < limitY - r;
    });
}

// ---------------------------------------------------------------------------------------------
// Racket

namespace {
struct RacketBox {
    double left, right, bottom, top;
};

RacketBox racketBox(const RacketClass& racket) {
    const double x = racket.posX, y = racket.posY;
    const double halfWidth = static_cast<double>(racket.width) * 0.5;
    const double halfHeight = static_cast<double>(racket.height) * 0.5;
    return {x - halfWidth, x + halfWidth, y - halfHeight, y + halfHeight};
}

// Centre height of a ball resting on the racket, with a hair of clearance.
float heightAboveRacket(const RacketClass& racket, float r) {
    return static_cast<float>(static_cast<double>(racket.posY) + static_cast<double>(racket.height) * 0.5 +
                              static_cast<double>(r) * 1.01);
}
}  // namespace

BallClass::RacketReach BallClass::racketReach() {
    const RacketClass& racket = *RacketClass::m_RacketClass;
    return {static_cast<double>(racket.posY) + static_cast<double>(racket.height) * 0.5,
            racket.posY + g_BallDeletePosFromRacket};
}

void BallClass::checkCollideWithRacket(float& tempX, float& tempY) {
    checkCollideWithRacket(tempX, tempY, racketReach().top);
    BallEventLedger::answer();
}

void BallClass::checkCollideWithRacket(float& tempX, float& tempY, double racketTop) {
    const float r = radius;
    const float x = posX, y = posY;
    // Both tests below need the racket's top at or above the ball's lowest point, before or
    // after the step; most balls are far above it.
    if (!(racketTop >= y - r) && !(racketTop >= tempY - r)) return;
    const RacketClass& racket = *RacketClass::m_RacketClass;
    const RacketBox box = racketBox(racket);

    // The racket was moved onto the ball from the side: lift the ball on top rather than
    // letting it fall through.
    if (box.left <= x + r && box.right >= x - r && racket.posY <= y + r && box.top >= y - r) {
        BallEventLedger::collisionSound();
        tempY = heightAboveRacket(racket, r);
        vY = -vY;
        return;
    }
    if (!(box.left <= tempX + r && box.right >= tempX - r && box.bottom <= tempY + r && box.top >= tempY - r)) {
        return;
    }
    if (box.top <= y) {
        // Where the ball lands on the racket alone sets the way it leaves: the player aims.
        BallEventLedger::collisionSound();
        merikomiNukeWithRacket(tempX, tempY);
        const double theta = static_cast<double>(tempX - racket.posX) / (static_cast<double>(racket.width) * 0.5) *
                             RACKET_MAX_ANGLE;
        const float s = std::sqrt(vX * vX + vY * vY);
        vX = static_cast<float>(s * std::sin(theta));
        vY = static_cast<float>(s * std::cos(theta));
        Effects::ballLeftRacket();
    } else if (box.bottom <= y && y <= box.top && (x <= box.left || x >= box.right)) {
        BallEventLedger::collisionSound();
        merikomiNukeWithRacket(tempX, tempY);
        vX = -vX;
    } else {
        return;
    }
    checkVelocityAngle();
}

void BallClass::merikomiNukeWithRacket(float& tempX, float& tempY) {
    const RacketBox box = racketBox(*RacketClass::m_RacketClass);
    const float r = radius;
    backOff(tempX, tempY, posX, posY, [&box, r](float x, float y) {
        return box.left > x + r || box.right < x - r || box.bottom > y + r || box.top < y - r;
    });
}

// ---------------------------------------------------------------------------------------------
// Velocity rules shared by every bounce

void BallClass::checkVelocityAngle() {
    // A flat ball would take ages to cross the field; keep at least about 25 degrees from the
    // horizontal. A vertical ball (vX == 0) has an infinite slope and is left alone.
    if (!(std::fabs(vY / vX) < BallAngleTable::FLAT_SLOPE_LIMIT)) return;
    const BallAngleTable::SinCos& turn = BallAngleTable::minimumAngleSinCos(Calc::getRandomStep());
    const float s = std::sqrt(vX * vX + vY * vY);
    // The ball keeps its quadrant (a zero counts as positive). Neither part is NaN here, nor vX
    // zero: the slope would not have been below the limit.
    const float c = s * turn.cos;
    const float n = s * turn.sin;
    const bool left = !(vX >= 0.0f), down = !(vY >= 0.0f);
    vX = negatedIf(c, left);
    vY = negatedIf(n, down);
}

void BallClass::changeAngleRandom() {
    // A slight change of the horizontal part keeps two balls from repeating one path forever.
    static const float FACTORS[5] = {1.0f, 1.02f, 1.01f, 0.99f, 0.98f};
    const int n = engine::Engine::get().random().range(0, 5);
    const float a = vX * FACTORS[n];
    const float after = std::sqrt(vY * vY + a * a);
    if (!(after > 0.0f)) return;  // a ball at rest has no direction to change
    const float k = std::sqrt(vX * vX + vY * vY) / after;
    vX = a * k;
    vY = vY * k;
}

void BallClass::checkPosDownSide() {
    checkPosDownSide(racketReach().deleteBelow);
    BallEventLedger::answer();
}

void BallClass::checkPosDownSide(float deleteBelow) {
    if (posY < deleteBelow) {
        setStatusAndVisible(0);
        BallEventLedger::ballLost(posX, posY);
    }
}

// ---------------------------------------------------------------------------------------------
// Blocks

void BallClass::calcBlockIndexForCollideWithStartIndexXEndIndexXStartIndexYEndIndexY(int& _startIndexX,
                                                                                    int& _endIndexX,
                                                                                    int& _startIndexY,
                                                                                    int& _endIndexY) {
    const Window window = blockWindow(posX, posY);
    _startIndexX = window.startX;
    _endIndexX = window.endX;
    _startIndexY = window.startY;
    _endIndexY = window.endY;
}

void BallClass::checkCollideWithBlocks(float& tempX, float& tempY) {
    if (g_ScanWholeWindow) {
        checkCollideWithBlocksIn<true>(tempX, tempY);
    } else {
        checkCollideWithBlocksIn<false>(tempX, tempY);
    }
}

template <bool WHOLE_WINDOW>
void BallClass::checkCollideWithBlocksIn(float& finalX, float& finalY) {
    if (BlockClass::g_BLOCK_NUM_X <= 0 || BlockClass::g_BLOCK_NUM_Y <= 0) return;
    // The probe lives in locals until the end: through the references, every store could be
    // to one of the ball's own floats as far as clang can tell, and it reloaded them all.
    float tempX = finalX, tempY = finalY;
    const float dx = tempX - posX;
    const float dy = tempY - posY;
    const float r = radius;
    int hitFlag = 0;

    // The probe of every sub-step, and before the first the probe of "sub-step 0", which is
    // the previous probe of sub-step 1 (posX + dx * 0 / 3, which is not posX when dx is not
    // finite).
    float probeX[SUB_STEPS + 1], probeY[SUB_STEPS + 1];
    for (int s = 0; s <= SUB_STEPS; ++s) {
        probeX[s] = posX + dx * static_cast<float>(s) / 3.0f;
        probeY[s] = posY + dy * static_cast<float>(s) / 3.0f;
    }

    // Cells sit on a fixed grid, cell i centred at originX + i / 2 and row j at originY - j / 2
    // (up to the rounding of the stage layout, far below INDEX_SLACK), so of the window only
    // the cells within reach of a probe's square can be touched: in cells, reach is
    // 2 (r + 0.25) with the slack. The probes lie in order along the step, so those of the
    // first and the last sub-step bound them all. The live cells within reach of any probe are
    // gathered once, in the window's own order (columns left to right, rows top to bottom),
    // which is what decides the bounce; each sub-step then goes through those its probe
    // touches, so the result is the same as testing the whole window (tests compare the two).
    // The range is worked out in float, whose rounding is as far below the slack as the
    // layout's.
    const float reach = 2.0f * (r + static_cast<float>(BLOCK_HALF)) + static_cast<float>(INDEX_SLACK);
#if defined(__EMSCRIPTEN__)
    // 2 max(|dx|, |dy|) + reach <= 2.9 as two tests, without the select between floats that V8
    // makes into a branch; std::max keeps |dx| when |dy| is NaN, and so does the second test.
    const bool shortStep = 2.0f * std::fabs(dx) + reach <= 2.9f && !(2.0f * std::fabs(dy) + reach > 2.9f);
#else
    const float step = std::max(std::fabs(dx), std::fabs(dy));
    const bool shortStep = 2.0f * step + reach <= 2.9f;
#endif
    int lowestI = 0, highestI = BlockClass::g_BLOCK_NUM_X - 1, lowestJ = 0, highestJ = BlockClass::g_BLOCK_NUM_Y - 1;
    // The window reaches 3 cells from the ball's own, and a frame's reach from where the ball
    // starts is 2 |step| + reach cells (a unit is 2 cells): within 3, only the grid's edges
    // can cut the range, and the window need not be worked out (0.1 to spare for rounding).
    if (WHOLE_WINDOW || !shortStep) {
        const Window window = blockWindow(posX, posY);
        lowestI = window.startX;
        highestI = window.endX;
        lowestJ = window.startY;
        highestJ = window.endY;
    }
    int fromI = lowestI, toI = highestI, fromJ = lowestJ, toJ = highestJ;
    if (!WHOLE_WINDOW) {
        // The first probe is within a rounding of posX + dx * (1 / 3) and the last of the
        // proposed position, inside the slack for any ball within 8,000 units of the field (a
        // ball in play is inside its walls, under 1e-5 units off): the range need not wait for the
        // probes' division.
        const float firstX = posX + dx * (1.0f / 3.0f), firstY = posY + dy * (1.0f / 3.0f);
        const BlockClass::Place& origin = BlockClass::place(0, 0);
        // A cell at exactly the reach below a probe is outside it by the slack, so the floor
        // of one more is a low enough first index. The constant parts come first, apart from
        // the probes: one subtraction after them instead of three steps (the roundings, of a
        // few cells' worth of float, stay far inside the slack).
        const float beforeX = 2.0f * origin.x + reach - 1.0f, afterX = 2.0f * origin.x - reach;
        const float beforeY = 2.0f * origin.y - reach + 1.0f, afterY = 2.0f * origin.y + reach;
#if defined(__EMSCRIPTEN__)
        // Each probe's indices, then the lower and the higher of them: an index rises with the
        // position, so these are the indices of the lower and the higher probe, without the
        // selects between floats that V8 makes into branches (the probes' order is anyone's
        // guess).
        fromI = std::min(clampedIndex(2.0f * firstX - beforeX, lowestI, highestI),
                         clampedIndex(2.0f * tempX - beforeX, lowestI, highestI));
        toI = std::max(clampedIndex(2.0f * firstX - afterX, lowestI, highestI),
                       clampedIndex(2.0f * tempX - afterX, lowestI, highestI));
        fromJ = std::min(clampedIndex(beforeY - 2.0f * firstY, lowestJ, highestJ),
                         clampedIndex(beforeY - 2.0f * tempY, lowestJ, highestJ));
        toJ = std::max(clampedIndex(afterY - 2.0f * firstY, lowestJ, highestJ),
                       clampedIndex(afterY - 2.0f * tempY, lowestJ, highestJ));
#else
        const float lowX = std::min(firstX, tempX), highX = std::max(firstX, tempX);
        const float lowY = std::min(firstY, tempY), highY = std::max(firstY, tempY);
        fromI = clampedIndex(2.0f * lowX - beforeX, lowestI, highestI);
        toI = clampedIndex(2.0f * highX - afterX, lowestI, highestI);
        fromJ = clampedIndex(beforeY - 2.0f * highY, lowestJ, highestJ);
        toJ = clampedIndex(afterY - 2.0f * lowY, lowestJ, highestJ);
#endif
    }
    // Each live cell within reach is tested against the squares of the three sub-steps'
    // probes as it is gathered (a cell's box does not move during the frame), and only the
    // cells that some probe touches are kept, each with the sub-steps that touch it: no
    // branch on a test's answer, which goes either way at random.
    static_assert(SUB_STEPS == 3, "a square for each sub-step's probe");
    const Reach probeReach = reachOf(r);
    const ProbeSquare square1 = squareAround(probeX[1], probeY[1], probeReach);
    const ProbeSquare square2 = squareAround(probeX[2], probeY[2], probeReach);
    const ProbeSquare square3 = squareAround(probeX[3], probeY[3], probeReach);
    Candidate candidates[MAX_CANDIDATES];
    int count = 0;
    const std::uint64_t rows = rowsMask(BlockClass::CELL_LIVE, toJ - fromJ + 1);  // at most the window's 7
    // The range's live cells as bits, bit 8 c + r for column fromI + c and row fromJ + r (at most
    // 7 by 7), so that a loop over the live cells alone writes them down, in the same order; a
    // loop in each column went round a number of times that no prediction can know.
    std::uint64_t live = 0;
#if defined(__clang__)
    // Vectorised, its 64-bit products cost WebAssembly SIMD about an eighth of the ball's step.
#pragma clang loop vectorize(disable)
#endif
    for (int i = fromI; i <= toI; ++i) {
        live |= packedBytes(BlockClass::cellStatusRun(i, fromJ) & rows) << (8 * (i - fromI));
    }
    for (; live != 0; live &= live - 1) {
        const int bit = std::countr_zero(live);
        const int i = fromI + bit / 8, j = fromJ + bit % 8;
        const BlockClass::Edges& box = BlockClass::edges(i, j);
        const unsigned steps = static_cast<unsigned>(overlaps(box, square1)) |
                               static_cast<unsigned>(overlaps(box, square2)) << 1 |
                               static_cast<unsigned>(overlaps(box, square3)) << 2;
        candidates[count] = {i, j, steps};
        count += steps != 0 ? 1 : 0;
    }

    for (int s = 1; s <= SUB_STEPS && count > 0; ++s) {
        tempX = probeX[s];
        tempY = probeY[s];
        const unsigned step = 1u << (s - 1);
        for (int k = 0; k < count; ++k) {
            // A go-through ball goes on after breaking a block; the block is gone for the rest.
            if ((candidates[k].steps & step) == 0 || !BlockClass::isLive(candidates[k].i, candidates[k].j)) continue;
            if (respondToBlock(tempX, tempY, candidates[k].i, candidates[k].j, probeX[s - 1], probeY[s - 1],
                               hitFlag)) {
                finalX = tempX;
                finalY = tempY;
                return;
            }
        }
    }
    tempX = probeX[SUB_STEPS];
    tempY = probeY[SUB_STEPS];

    // Touched without a clear side or corner (embedded, or a covered corner): the ball leaves
    // the way it came and stays put for this frame.
    if (hitFlag == 1 && goThroughStatus == 0) {
        vX = -vX;
        vY = -vY;
        tempX = posX;
        tempY = posY;
    }
    finalX = tempX;
    finalY = tempY;
}

BRICKSTORM_INLINE_PART inline void BallClass::pushOut(float& tempX, float& tempY, const BlockClass::Edges& box) {
    const Reach reach = reachOf(radius);
    // Clear of the enlarged box (its edges rounded inward, so the float test decides as the
    // test in double).
    backOff(tempX, tempY, posX, posY,
            [&box, &reach](float x, float y) { return clearOf(box, squareAround(x, y, reach)); });
}

BRICKSTORM_INLINE_PART bool BallClass::respondToBlock(float& tempX, float& tempY, int i, int j, float previousX,
                                                      float previousY, int& hitFlag) {
    // Every response ends in addKouka, which reads the record of a breakable block: start
    // loading it now, while the response works out the bounce (a record is rarely in the cache).
    const std::uint8_t cell = BlockClass::cellStatus(i, j);
    if ((cell & BlockClass::CELL_BREAKABLE) != 0) __builtin_prefetch(BlockClass::m_BlockClass[j][i].get());
    const BlockClass::Place& place = BlockClass::place(i, j);
    const double bx = place.x, by = place.y;
    const double ppx = previousX, ppy = previousY;
    // Where the previous probe stood relative to the block decides the response: from below
    // or above within the column's band reverses vY (flat 1), else from the left or right
    // within the row's band reverses vX (flat 2). Worked out without a branch per test, as
    // any of them may go either way.
    const bool withinColumn = (bx - SIDE_BAND <= ppx) & (ppx <= bx + SIDE_BAND);
    const bool withinRow = (by - SIDE_BAND <= ppy) & (ppy <= by + SIDE_BAND);
    const bool vertical = withinColumn & ((ppy <= by - SIDE_BAND) | (ppy >= by + SIDE_BAND));
    const bool horizontal = withinRow & ((ppx <= bx - SIDE_BAND) | (ppx >= bx + SIDE_BAND));
    const int flat = vertical ? 1 : horizontal ? 2 : 0;

    if (flat != 0) {
        if (goThroughStatus == 1 && (cell & BlockClass::CELL_BREAKABLE) != 0) {
            addKouka(i, j);
            hitFlag = 1;
            return false;
        }
        flatResponse(tempX, tempY, i, j, flat);
        return true;
    }

    // The corner regions, top-right 1, bottom-right 2, top-left 3, bottom-left 4, in that
    // order of precedence; 0 when the previous probe was already within the block's reach.
    const bool east = ppx > bx + BLOCK_HALF, west = ppx < bx - BLOCK_HALF;
    const bool north = ppy > by + BLOCK_HALF, south = ppy < by - BLOCK_HALF;
    // Looked up rather than tested: which corner comes next is anyone's guess.
    const int hitPos = CORNER_OF[static_cast<int>(east) | static_cast<int>(west) << 1 | static_cast<int>(north) << 2 |
                                 static_cast<int>(south) << 3];
    if (hitPos == 0) {
        hitFlag = 1;  // settled after the sweep
        return false;
    }
    static const int SIDE_DI[5] = {0, 1, 1, -1, -1};
    static const int VERTICAL_DJ[5] = {0, -1, 1, -1, 1};
    return cornerResponse(tempX, tempY, i, j, SIDE_DI[hitPos], VERTICAL_DJ[hitPos], hitPos, hitFlag);
}

BRICKSTORM_INLINE_PART void BallClass::flatResponse(float& tempX, float& tempY, int i, int j, int flat) {
    // Out of the block, then out of each cell of the 3 by 3 around it (the block again
    // among them), column by column; cells outside the grid or empty are passed over here
    // rather than in merikomiNuke.
    pushOut(tempX, tempY, BlockClass::place(i, j).pushOut);
    const int fromJ = std::max(j - 1, 0);
    const int toJ = std::min(j + 1, BlockClass::g_BLOCK_NUM_Y - 1);
    const std::uint64_t rows = rowsMask(BlockClass::CELL_SET, toJ - fromJ + 1);
    for (int ii = std::max(i - 1, 0); ii <= std::min(i + 1, BlockClass::g_BLOCK_NUM_X - 1); ++ii) {
        // Pushing out changes no status, so the column can be read at once.
        std::uint64_t set = BlockClass::cellStatusRun(ii, fromJ) & rows;
        while (set != 0) {
            const int jj = fromJ + std::countr_zero(set) / 8;
            set &= set - 1;
            pushOut(tempX, tempY, BlockClass::place(ii, jj).pushOut);
        }
    }
    changeAngleRandom();
    vY = negatedIf(vY, flat == 1);
    vX = negatedIf(vX, flat != 1);
    addKouka(i, j);
}

BRICKSTORM_INLINE_PART bool BallClass::cornerResponse(float& tempX, float& tempY, int i, int j, int sideDi,
                                                      int verticalDj, int hitPos, int& hitFlag) {
    const int si = i + sideDi;
    const int vj = j + verticalDj;
    const bool sideInside = si >= 0 && si <= BlockClass::g_BLOCK_NUM_X - 1;
    const bool verticalInside = vj >= 0 && vj <= BlockClass::g_BLOCK_NUM_Y - 1;
    // A live neighbour along either edge means the corner is not really exposed.
    const bool covered = (sideInside && BlockClass::isLive(si, j)) || (verticalInside && BlockClass::isLive(i, vj)) ||
                         (sideInside && verticalInside && BlockClass::isLive(si, vj));
    if (covered) {
        hitFlag = 1;
        return false;
    }
    if (goThroughStatus == 1 && (BlockClass::cellStatus(i, j) & BlockClass::CELL_BREAKABLE) != 0) {
        addKouka(i, j);
        hitFlag = 1;
        return false;
    }
    pushOut(tempX, tempY, BlockClass::place(i, j).pushOut);
    collideWithEdge(tempX, tempY, i, j, hitPos);
    checkVelocityAngle();
    changeAngleRandom();
    addKouka(i, j);
    return true;
}

void BallClass::merikomiNuke(float& tempX, float& tempY, int i, int j) {
    if (!insideGrid(i, j)) return;
    if (block(i, j).status == 0) return;
    pushOut(tempX, tempY, BlockClass::place(i, j).pushOut);
}

BRICKSTORM_INLINE_PART void BallClass::collideWithEdge(float& tempX, float& tempY, int indexX, int indexY, int hitPos) {
    const BlockClass::Place& b = BlockClass::place(indexX, indexY);
    // The corner's side of the block: right for 1 and 2, top for 1 and 3 (any other hitPos
    // counts as 4). Looked up rather than tested: which corner comes next is anyone's guess.
    static const float SIGN_X[5] = {-1.0f, 1.0f, 1.0f, -1.0f, -1.0f};
    static const float SIGN_Y[5] = {-1.0f, 1.0f, -1.0f, 1.0f, -1.0f};
    const int corner = hitPos >= 1 && hitPos <= 4 ? hitPos : 0;
    const float signX = SIGN_X[corner];
    const float signY = SIGN_Y[corner];
    const float ex = 0.25f * signX;
    const float ey = 0.25f * signY;
    const float toCornerX = (b.x + ex) - tempX;
    const float toCornerY = (b.y + ey) - tempY;
    const float distance = std::sqrt(toCornerX * toCornerX + toCornerY * toCornerY);
    // A probe exactly on the corner point gives no normal to reflect about; keeping the
    // velocity is the least surprising answer, and the next frame sorts the ball out.
    if (!(distance > 0.0f)) return;
    const float nx = toCornerX / distance;
    const float ny = toCornerY / distance;
    const float vn = vX * nx + vY * ny;
    const float vt = vY * nx - vX * ny;
    float newX = vt * -ny - vn * nx;
    float newY = vt * nx - vn * ny;

    // A reflection off a point can send the ball back into the block or along its face; then
    // it leaves at 10 degrees from the face on the corner's outside instead.
    const double minimum = 0.1 * static_cast<double>(g_BALL_SPEED_DEFAULT);
    const float s = std::sqrt(newX * newX + newY * newY);
    // Away from the block means along +signX horizontally and +signY vertically.
    if (static_cast<double>(newX * signX) < minimum) {
        newX = s * SIN10 * signX;
        newY = s * COS10 * signY;
    } else if (static_cast<double>(newY * signY) < minimum) {
        newX = s * COS10 * signX;
        newY = s * SIN10 * signY;
    }
    vX = newX;
    vY = newY;
}

BRICKSTORM_INLINE_PART void BallClass::addKouka(int _indexX, int _indexY) {
    // A go-through ball breaks what can break; an unbreakable block only turns it back. The
    // sounds and the effects answer after the ball loop (BallEventLedger); the block breaks and
    // its item drop draws its numbers here.
    const std::uint8_t cell = BlockClass::cellStatus(_indexX, _indexY);
    if (goThroughStatus == 1 && (cell & BlockClass::CELL_BREAKABLE) != 0) {
        BallEventLedger::blockBroken(_indexX, _indexY, BlockClass::breakBlockUnanswered(_indexX, _indexY));
    } else if ((cell & BlockClass::CELL_BREAKS_AT_HIT) == 0) {
        BallEventLedger::unbreakableHit(_indexX, _indexY);
    } else if (BlockClass::wornOut(_indexX, _indexY)) {
        BallEventLedger::blockBroken(_indexX, _indexY, BlockClass::breakBlockUnanswered(_indexX, _indexY));
    } else {
        BallEventLedger::collisionSound();
    }
}

// ---------------------------------------------------------------------------------------------
// Launching, adding and splitting

void BallClass::launchPosition(float radius, float& x, float& y) {
    const RacketClass& racket = *RacketClass::m_RacketClass;
    const float r = radius;
    const float limitX = Global::m_LimitX;
    // A racket pushed past a wall must not launch a ball inside the wall.
    x = racket.posX;
    if (static_cast<double>(x + r) + 0.001 > limitX) {
        x = static_cast<float>(static_cast<double>(limitX - r) - 0.01);
    } else if (static_cast<double>(x - r) - 0.001 < -limitX) {
        x = static_cast<float>(static_cast<double>(r - limitX) + 0.01);
    }
    y = heightAboveRacket(racket, r);
}

void BallClass::placeAboveRacket(BallClass& ball, int draw, bool firstBall) {
    launchPosition(ball.radius, ball.posX, ball.posY);
    const BallAngleTable::SinCos& direction = BallAngleTable::launchSinCos(draw, firstBall);
    ball.vX = direction.sin * ballSpeed;
    ball.vY = direction.cos * ballSpeed;
    ball.vZ = 0.0f;
}

void BallClass::launchBall(int _tapToStartFlag) {
    for (int i = 0; i < g_BALL_NUM_MAX; ++i) {
        BallClass& ball = *m_BallClass[i];
        if (ball.status != 0) continue;
        ball.goThroughStatus = 0;
        ball.breakAllStatus = 0;
        ball.m_CountForlifeTime = 0.0f;
        // The first ball of a life goes almost straight up; the extra balls fan out.
        placeAboveRacket(ball, engine::Engine::get().random().range(0, BallAngleTable::LAUNCH_DRAWS),
                         _tapToStartFlag != 0);
        ball.setStatusAndVisible(1);
        ball.updateObjPos();
        return;
    }
}

void BallClass::launchMultiBall() {
    for (int i = 0; i < 3; ++i) launchBall(0);
}

void BallClass::launchGoThroughBallByRewardAd() {
    for (auto& slot : m_BallClassByRewardAd) {
        BallClass& ball = *slot;
        if (ball.status != 0) continue;
        ball.goThroughStatus = 1;
        ball.breakAllStatus = 0;
        placeAboveRacket(ball, engine::Engine::get().random().range(0, BallAngleTable::LAUNCH_DRAWS), false);
        if (Ball* display = ball.m_Ball->getComponent<Ball>()) display->myGlcolor4f(3);
        ball.setStatusAndVisible(1);
        ball.updateObjPos();
        return;
    }
}

void BallClass::addBallWithPosXPosYVxVy(float _posX, float _posY, float _vX, float _vY) {
    for (int i = 0; i < g_BALL_NUM_MAX; ++i) {
        BallClass& ball = *m_BallClass[i];
        if (ball.status != 0) continue;
        ball.goThroughStatus = 0;
        ball.breakAllStatus = 0;
        ball.m_CountForlifeTime = 0.0f;
        ball.posX = _posX;
        ball.posY = _posY;
        ball.vX = _vX;
        ball.vY = _vY;
        ball.vZ = 0.0f;
        ball.setStatusAndVisible(1);
        ball.updateObjPos();
        return;
    }
}

namespace {
// Each source ball spawns three: slightly down to the right, up-left and up-right (-10, 150
// and 30 degrees from +x).
void spawnThree(const BallClass& source) {
    const float s = std::sqrt(source.vX * source.vX + source.vY * source.vY);
    const float x = source.posX, y = source.posY;
    BallClass::addBallWithPosXPosYVxVy(x, y, s * COS10, s * -SIN10);
    BallClass::addBallWithPosXPosYVxVy(x, y, s * -COS30, s * SIN30);
    BallClass::addBallWithPosXPosYVxVy(x, y, s * COS30, s * SIN30);
}
}  // namespace

void BallClass::splitBalls() {
    // The slots in play before the split began: balls made by the split do not split again.
    const InPlaySet before = g_InPlay;
    before.forEach(0, g_BALL_NUM_MAX, [](int i) { spawnThree(*m_BallClass[i]); });
}

void BallClass::splitBallsByRewardAd() {
    const InPlaySet before = g_InPlay;
    before.forEach(GO_THROUGH_FIRST_BIT, GO_THROUGH_END,
                   [](int i) { spawnThree(*m_BallClassByRewardAd[i - GO_THROUGH_FIRST_BIT]); });
}

void BallClass::speedUp() {
    // The speed item calms the game down: always 70 % of the layout's default.
    ballSpeed = g_BALL_SPEED_DEFAULT * 0.7f;
    g_InPlay.forEach(0, g_BALL_NUM_MAX, [](int i) {
        BallClass& ball = *m_BallClass[i];
        const float s = std::sqrt(ball.vX * ball.vX + ball.vY * ball.vY);
        if (!(s > 0.0f)) return;
        ball.vX = ball.vX / s * ballSpeed;
        ball.vY = ball.vY / s * ballSpeed;
    });
}

bool BallClass::anyActiveBall() {
    return g_InPlay.any(0, g_BALL_NUM_MAX) || g_InPlay.any(GO_THROUGH_FIRST_BIT, GO_THROUGH_END);
}

int BallClass::countActiveBalls() { return g_InPlay.count(0, g_BALL_NUM_MAX) + countGoThroughBalls(); }

int BallClass::countGoThroughBalls() { return g_InPlay.count(GO_THROUGH_FIRST_BIT, GO_THROUGH_END); }
