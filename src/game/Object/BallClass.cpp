#include "game/Object/BallClass.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/Calc.h"
#include "game/Effects/Effects.h"
#include "game/Global.h"
#include "game/Object/Ball.h"
#include "game/Object/BallAngleTable.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RecordArena.h"
#include "game/Object/RacketClass.h"
#include "game/SoundController/SoundController.h"

std::unique_ptr<BallClass> BallClass::m_BallClass[BALL_NUM_MAX_FOR_HAIRETU];
std::unique_ptr<BallClass> BallClass::m_BallClassByRewardAd[BALL_NUM_MAX_BY_REWARD_AD];
float BallClass::g_BALL_SPEED_DEFAULT = 0.0f;
int BallClass::g_BALL_NUM_MAX = 0;
float BallClass::g_BallDeletePosFromRacket = 0.0f;
float BallClass::ballSpeed = 0.0f;
bool BallClass::g_ScanWholeWindow = false;

namespace {

constexpr float FIXED_STEP = 1.0f / 60.0f;  // the game's step per frame, whatever the real frame time

// The game has always taken pi as 3.14: 60 degrees, and the sine and cosine of 10 and 30
// degrees, all come from that value.
constexpr double RACKET_MAX_ANGLE = 1.0466667;
constexpr float SIN10 = 0.17356105f;
constexpr float COS10 = 0.9848231f;
constexpr float COS30 = 0.86615807f;
constexpr float SIN30 = 0.49977013f;

constexpr double BLOCK_HALF = 0.25;
constexpr double BLOCK_HALF_PUSH_OUT = 0.2525;
// The side bands were always a float 0.3 compared against doubles.
constexpr double SIDE_BAND = static_cast<double>(0.3f);
constexpr int WINDOW_MARGIN = 3;
constexpr int SUB_STEPS = 3;
constexpr int PUSH_OUT_PASSES = 10;
constexpr double INDEX_SLACK = 0.01;  // in cells

void playCollisionSound() {
    if (SoundController* sound = SoundController::instance()) sound->playSound(SoundType::BALL_COLLISION);
}

inline BlockClass& block(int i, int j) { return *BlockClass::m_BlockClass[j][i]; }

// The ceiling (and the floor) of a double as an index bound, clamped to [lowest, highest];
// safe for values far outside the grid, and NaN gives lowest. Both bounds are whole numbers,
// so a value outside them rounds to outside them too, and inside them the truncation is in
// range. Without SSE4.1, std::ceil and std::floor are library calls, and these run twelve
// times a ball every frame.
int ceilIndex(double value, int lowest, int highest) {
    if (!(value > lowest)) return lowest;
    if (!(value < highest)) return highest;
    const int t = static_cast<int>(value);
    return static_cast<double>(t) < value ? t + 1 : t;
}

int floorIndex(double value, int lowest, int highest) {
    if (!(value > lowest)) return lowest;
    if (!(value < highest)) return highest;
    const int t = static_cast<int>(value);
    return static_cast<double>(t) > value ? t - 1 : t;
}

int clampInt(int value, int lowest, int highest) { return value < lowest ? lowest : value > highest ? highest : value; }

// Truncation toward zero of a double that may be far from any cell.
int truncateToInt(double value) {
    if (!(value > -1.0e6)) return -1000000;
    if (!(value < 1.0e6)) return 1000000;
    return static_cast<int>(value);
}

}  // namespace

namespace {
using BallRecords = RecordArena<BallClass, BallClass::BALL_NUM_MAX_FOR_HAIRETU + BallClass::BALL_NUM_MAX_BY_REWARD_AD>;
}

void* BallClass::operator new(std::size_t size) { return BallRecords::allocate(size); }
void BallClass::operator delete(void* p) noexcept { BallRecords::release(p); }

BallClass::BallClass() {
    m_Ball = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_BallTemplate);
    radius = 0.2f;
    scale = 0.4f;
    m_Ball->setLocalScale({2.0f * radius, 2.0f * radius, 1.0f});
}

void BallClass::setStatusAndVisible(int _status) {
    status = _status;
    m_Ball->setActive(_status == 1);
}

void BallClass::timerUpdate() {
    move();
    updateObjPos();
}

void BallClass::updateObjPos() { m_Ball->setPosition({posX, posY, 0.0f}); }

void BallClass::move() {
    float tempX = posX + vX * FIXED_STEP;
    float tempY = posY + vY * FIXED_STEP;
    checkCollideWithBlocks(tempX, tempY);
    checkCollideWithWall(tempX, tempY);
    checkCollideWithRacket(tempX, tempY);
    checkPosDownSide();
    posX = tempX;
    posY = tempY;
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
    playCollisionSound();
    checkVelocityAngle();
    changeAngleRandom();
    return 1;
}

void BallClass::merikomiNukeWithWall(float& tempX, float& tempY) {
    const float r = radius;
    const float limitX = Global::m_LimitX;
    const float limitY = Global::m_LimitY;
    for (int k = 0; k < PUSH_OUT_PASSES; ++k) {
        if (r - limitX < tempX && tempX < limitX - r && tempY < limitY - r) return;
        if (k < PUSH_OUT_PASSES - 1) {
            tempX = (tempX + posX) / 2.0f;
            tempY = (tempY + posY) / 2.0f;
        } else {
            tempX = posX;
            tempY = posY;
        }
    }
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

void BallClass::checkCollideWithRacket(float& tempX, float& tempY) {
    const RacketClass& racket = *RacketClass::m_RacketClass;
    const RacketBox box = racketBox(racket);
    const float r = radius;
    const float x = posX, y = posY;

    // The racket was moved onto the ball from the side: lift the ball on top rather than
    // letting it fall through.
    if (box.left <= x + r && box.right >= x - r && racket.posY <= y + r && box.top >= y - r) {
        playCollisionSound();
        tempY = heightAboveRacket(racket, r);
        vY = -vY;
        return;
    }
    if (!(box.left <= tempX + r && box.right >= tempX - r && box.bottom <= tempY + r && box.top >= tempY - r)) {
        return;
    }
    if (box.top <= y) {
        // Where the ball lands on the racket alone sets the way it leaves: the player aims.
        playCollisionSound();
        merikomiNukeWithRacket(tempX, tempY);
        const double theta = static_cast<double>(tempX - racket.posX) / (static_cast<double>(racket.width) * 0.5) *
                             RACKET_MAX_ANGLE;
        const float s = std::sqrt(vX * vX + vY * vY);
        vX = static_cast<float>(s * std::sin(theta));
        vY = static_cast<float>(s * std::cos(theta));
        Effects::ballLeftRacket();
    } else if (box.bottom <= y && y <= box.top && (x <= box.left || x >= box.right)) {
        playCollisionSound();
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
    for (int k = 0; k < PUSH_OUT_PASSES; ++k) {
        if (box.left > tempX + r || box.right < tempX - r || box.bottom > tempY + r || box.top < tempY - r) return;
        if (k < PUSH_OUT_PASSES - 1) {
            tempX = (tempX + posX) / 2.0f;
            tempY = (tempY + posY) / 2.0f;
        } else {
            tempX = posX;
            tempY = posY;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Velocity rules shared by every bounce

void BallClass::checkVelocityAngle() {
    // A flat ball would take ages to cross the field; keep at least about 25 degrees from the
    // horizontal. A vertical ball (vX == 0) has an infinite slope and is left alone.
    if (!(std::fabs(vY / vX) < BallAngleTable::FLAT_SLOPE_LIMIT)) return;
    const BallAngleTable::SinCos& turn = BallAngleTable::minimumAngleSinCos(Calc::getRandomStep());
    const float s = std::sqrt(vX * vX + vY * vY);
    const float c = s * turn.cos;
    const float n = s * turn.sin;
    if (vX >= 0.0f && vY >= 0.0f) {
        vX = c;
        vY = n;
    } else if (vY >= 0.0f && vX < 0.0f) {
        vX = -c;
        vY = n;
    } else if (vY < 0.0f && vX >= 0.0f) {
        vX = c;
        vY = -n;
    } else {
        vX = -c;
        vY = -n;
    }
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
    if (posY < RacketClass::m_RacketClass->posY + g_BallDeletePosFromRacket) {
        setStatusAndVisible(0);
        Effects::ballLost(posX, posY);
    }
}

// ---------------------------------------------------------------------------------------------
// Blocks

void BallClass::calcBlockIndexForCollideWithStartIndexXEndIndexXStartIndexYEndIndexY(int& _startIndexX,
                                                                                    int& _endIndexX,
                                                                                    int& _startIndexY,
                                                                                    int& _endIndexY) {
    const BlockClass& origin = block(0, 0);
    const int c = truncateToInt(2.0 * (static_cast<double>(posX) - static_cast<double>(origin.posX)));
    const int rw = truncateToInt(2.0 * (static_cast<double>(origin.posY) - static_cast<double>(posY)));
    const int lastX = BlockClass::g_BLOCK_NUM_X - 1;
    const int lastY = BlockClass::g_BLOCK_NUM_Y - 1;
    _startIndexX = clampInt(c - WINDOW_MARGIN, 0, lastX);
    _endIndexX = clampInt(c + WINDOW_MARGIN, 0, lastX);
    _startIndexY = clampInt(rw - WINDOW_MARGIN, 0, lastY);
    _endIndexY = clampInt(rw + WINDOW_MARGIN, 0, lastY);
}

void BallClass::checkCollideWithBlocks(float& tempX, float& tempY) {
    if (BlockClass::g_BLOCK_NUM_X <= 0 || BlockClass::g_BLOCK_NUM_Y <= 0) return;
    const float dx = tempX - posX;
    const float dy = tempY - posY;
    int startX = 0, endX = 0, startY = 0, endY = 0;
    calcBlockIndexForCollideWithStartIndexXEndIndexXStartIndexYEndIndexY(startX, endX, startY, endY);
    const float r = radius;
    int hitFlag = 0;

    // Cells sit on a fixed grid, so of the window only the few cells that the probe's square
    // can reach need a look. They are visited in the window's own order, which is what
    // decides the bounce, so the result is the same as testing the whole window.
    const double originX = block(0, 0).posX;
    const double originY = block(0, 0).posY;
    const double reach = static_cast<double>(r) + BLOCK_HALF;

    for (int s = 1; s <= SUB_STEPS; ++s) {
        tempX = posX + dx * static_cast<float>(s) / 3.0f;
        tempY = posY + dy * static_cast<float>(s) / 3.0f;
        const float px = posX + dx * static_cast<float>(s - 1) / 3.0f;
        const float py = posY + dy * static_cast<float>(s - 1) / 3.0f;

        // Cell i is centred at originX + i / 2 (and row j at originY - j / 2) up to the
        // rounding of the stage layout, far below INDEX_SLACK.
        const double tx = tempX, ty = tempY;
        int fromI = ceilIndex(2.0 * (tx - reach - originX) - INDEX_SLACK, startX, endX);
        int toI = floorIndex(2.0 * (tx + reach - originX) + INDEX_SLACK, startX, endX);
        int fromJ = ceilIndex(2.0 * (originY - ty - reach) - INDEX_SLACK, startY, endY);
        int toJ = floorIndex(2.0 * (originY - ty + reach) + INDEX_SLACK, startY, endY);
        if (g_ScanWholeWindow) {
            fromI = startX;
            toI = endX;
            fromJ = startY;
            toJ = endY;
        }

        for (int i = fromI; i <= toI; ++i) {
            for (int j = fromJ; j <= toJ; ++j) {
                BlockClass& b = block(i, j);
                if (b.status != 1) continue;
                const double bx = b.posX, by = b.posY;
                const double right = static_cast<double>(tempX + r), left = static_cast<double>(tempX - r);
                const double upper = static_cast<double>(tempY + r), lower = static_cast<double>(tempY - r);
                if (!(bx - BLOCK_HALF <= right && bx + BLOCK_HALF >= left && by - BLOCK_HALF <= upper &&
                      by + BLOCK_HALF >= lower)) {
                    continue;
                }

                // Where the previous probe stood relative to the block decides the response.
                const double ppx = px, ppy = py;
                const bool withinColumn = bx - SIDE_BAND <= ppx && ppx <= bx + SIDE_BAND;
                const bool withinRow = by - SIDE_BAND <= ppy && ppy <= by + SIDE_BAND;
                int flat = 0;  // 1 reverses vY, 2 reverses vX
                if (ppy <= by - SIDE_BAND && withinColumn) flat = 1;
                else if (ppy >= by + SIDE_BAND && withinColumn) flat = 1;
                else if (ppx <= bx - SIDE_BAND && withinRow) flat = 2;
                else if (ppx >= bx + SIDE_BAND && withinRow) flat = 2;

                if (flat != 0) {
                    if (goThroughStatus == 1 && b.couldBreakFlag != 0) {
                        addKouka(i, j);
                        hitFlag = 1;
                        continue;
                    }
                    merikomiNuke(tempX, tempY, i, j);
                    for (int ii = i - 1; ii <= i + 1; ++ii) {
                        for (int jj = j - 1; jj <= j + 1; ++jj) merikomiNuke(tempX, tempY, ii, jj);
                    }
                    changeAngleRandom();
                    if (flat == 1) vY = -vY;
                    else vX = -vX;
                    addKouka(i, j);
                    return;
                }

                const bool east = ppx > bx + BLOCK_HALF, west = ppx < bx - BLOCK_HALF;
                const bool north = ppy > by + BLOCK_HALF, south = ppy < by - BLOCK_HALF;
                bool ended = false;
                if (east && north) ended = cornerResponse(tempX, tempY, i, j, 1, -1, 1, hitFlag);
                else if (east && south) ended = cornerResponse(tempX, tempY, i, j, 1, 1, 2, hitFlag);
                else if (west && north) ended = cornerResponse(tempX, tempY, i, j, -1, -1, 3, hitFlag);
                else if (west && south) ended = cornerResponse(tempX, tempY, i, j, -1, 1, 4, hitFlag);
                else hitFlag = 1;  // already within the block's reach: settled after the sweep
                if (ended) return;
            }
        }
    }

    // Touched without a clear side or corner (embedded, or a covered corner): the ball leaves
    // the way it came and stays put for this frame.
    if (hitFlag == 1 && goThroughStatus == 0) {
        vX = -vX;
        vY = -vY;
        tempX = posX;
        tempY = posY;
    }
}

bool BallClass::cornerResponse(float& tempX, float& tempY, int i, int j, int sideDi, int verticalDj, int hitPos,
                               int& hitFlag) {
    const int si = i + sideDi;
    const int vj = j + verticalDj;
    const bool sideInside = si >= 0 && si <= BlockClass::g_BLOCK_NUM_X - 1;
    const bool verticalInside = vj >= 0 && vj <= BlockClass::g_BLOCK_NUM_Y - 1;
    // A live neighbour along either edge means the corner is not really exposed.
    const bool covered = (sideInside && block(si, j).status == 1) || (verticalInside && block(i, vj).status == 1) ||
                         (sideInside && verticalInside && block(si, vj).status == 1);
    if (covered) {
        hitFlag = 1;
        return false;
    }
    if (goThroughStatus == 1 && block(i, j).couldBreakFlag != 0) {
        addKouka(i, j);
        hitFlag = 1;
        return false;
    }
    merikomiNuke(tempX, tempY, i, j);
    collideWithEdge(tempX, tempY, i, j, hitPos);
    checkVelocityAngle();
    changeAngleRandom();
    addKouka(i, j);
    return true;
}

void BallClass::merikomiNuke(float& tempX, float& tempY, int i, int j) {
    if (i < 0 || j < 0 || i > BlockClass::g_BLOCK_NUM_X - 1 || j > BlockClass::g_BLOCK_NUM_Y - 1) return;
    const BlockClass& b = block(i, j);
    if (b.status == 0) return;
    const double bx = b.posX, by = b.posY;
    const float r = radius;
    for (int k = 0; k < PUSH_OUT_PASSES; ++k) {
        if (bx - BLOCK_HALF_PUSH_OUT > tempX + r || bx + BLOCK_HALF_PUSH_OUT < tempX - r ||
            by - BLOCK_HALF_PUSH_OUT > tempY + r || by + BLOCK_HALF_PUSH_OUT < tempY - r) {
            return;
        }
        // Always back toward where the frame started, which was outside every block.
        if (k < PUSH_OUT_PASSES - 1) {
            tempX = (tempX + posX) / 2.0f;
            tempY = (tempY + posY) / 2.0f;
        } else {
            tempX = posX;
            tempY = posY;
        }
    }
}

void BallClass::collideWithEdge(float& tempX, float& tempY, int indexX, int indexY, int hitPos) {
    const BlockClass& b = block(indexX, indexY);
    const float ex = hitPos == 1 || hitPos == 2 ? 0.25f : -0.25f;
    const float ey = hitPos == 1 || hitPos == 3 ? 0.25f : -0.25f;
    const float toCornerX = (b.posX + ex) - tempX;
    const float toCornerY = (b.posY + ey) - tempY;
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
    const float signX = hitPos == 1 || hitPos == 2 ? 1.0f : -1.0f;
    const float signY = hitPos == 1 || hitPos == 3 ? 1.0f : -1.0f;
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

void BallClass::addKouka(int _indexX, int _indexY) {
    playCollisionSound();
    // A go-through ball breaks what can break; an unbreakable block only turns it back.
    if (goThroughStatus == 1 && block(_indexX, _indexY).couldBreakFlag != 0) {
        BlockClass::breakBlock(_indexX, _indexY);
    } else {
        BlockClass::hitByBall(_indexX, _indexY);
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

// Which slots were in play before a split began; balls made by the split do not split again.
bool g_SplitSnapshot[BallClass::BALL_NUM_MAX_FOR_HAIRETU];
}  // namespace

void BallClass::splitBalls() {
    const int used = g_BALL_NUM_MAX;
    for (int i = 0; i < used; ++i) g_SplitSnapshot[i] = m_BallClass[i]->status == 1;
    for (int i = 0; i < used; ++i) {
        if (g_SplitSnapshot[i]) spawnThree(*m_BallClass[i]);
    }
}

void BallClass::splitBallsByRewardAd() {
    for (int i = 0; i < BALL_NUM_MAX_BY_REWARD_AD; ++i) g_SplitSnapshot[i] = m_BallClassByRewardAd[i]->status == 1;
    for (int i = 0; i < BALL_NUM_MAX_BY_REWARD_AD; ++i) {
        if (g_SplitSnapshot[i]) spawnThree(*m_BallClassByRewardAd[i]);
    }
}

void BallClass::speedUp() {
    // The speed item calms the game down: always 70 % of the layout's default.
    ballSpeed = g_BALL_SPEED_DEFAULT * 0.7f;
    for (int i = 0; i < g_BALL_NUM_MAX; ++i) {
        BallClass& ball = *m_BallClass[i];
        if (ball.status != 1) continue;
        const float s = std::sqrt(ball.vX * ball.vX + ball.vY * ball.vY);
        if (!(s > 0.0f)) continue;
        ball.vX = ball.vX / s * ballSpeed;
        ball.vY = ball.vY / s * ballSpeed;
    }
}

int BallClass::countActiveBalls() {
    int count = 0;
    for (int i = 0; i < g_BALL_NUM_MAX; ++i) count += m_BallClass[i]->status == 1 ? 1 : 0;
    for (const auto& ball : m_BallClassByRewardAd) count += ball->status == 1 ? 1 : 0;
    return count;
}
