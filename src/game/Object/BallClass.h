#pragma once

#include <cstddef>
#include <memory>

#include "game/Object/BallSlotSet.h"
#include "game/Object/BlockClass.h"

namespace engine {
class GameObject;
}

// The main pool's slots. Only the bench-only build (make bench-scaling) makes it larger, to
// time the frame step with more balls than any layout allows.
#ifndef BRICKSTORM_BALL_SLOTS
#define BRICKSTORM_BALL_SLOTS 1800
#endif

// A ball in play. Two pools: the main pool, of which the first g_BALL_NUM_MAX slots are in
// use, and the pool of go-through balls.
//
// The ball does its own collision geometry: each frame it proposes a new position (tempX,
// tempY) and the block, wall and racket tests may rewrite it and the velocity, in that order.
// Positions and velocities are floats; the few margins that the game has always compared in
// double are compared in double here too, so that the same seed plays the same game.
class BallClass {
public:
    static constexpr int BALL_NUM_MAX_FOR_HAIRETU = BRICKSTORM_BALL_SLOTS;
    static constexpr int BALL_NUM_MAX_NORMAL_BY_SPECIAL_ITEM = 800;
    static constexpr int BALL_NUM_MAX_MORE_BRICKS_BY_SPECIAL_ITEM = 1800;
    static constexpr int BALL_NUM_MAX_NORMAL = 200;
    static constexpr int BALL_NUM_MAX_MORE_BRICKS = 800;
    static constexpr int BALL_NUM_MAX_BY_REWARD_AD = 100;
    static constexpr float BALL_SPEED_DEFAULT_NORMAL = 13.0f;
    static constexpr float BALL_SPEED_DEFAULT_MORE_BRICKS = 17.0f;
    static constexpr float BALL_SPEED_MAX = 20.0f;
    static constexpr float BALL_VY = 10.0f;

    static std::unique_ptr<BallClass> m_BallClass[BALL_NUM_MAX_FOR_HAIRETU];
    static std::unique_ptr<BallClass> m_BallClassByRewardAd[BALL_NUM_MAX_BY_REWARD_AD];
    static float g_BALL_SPEED_DEFAULT;
    static int g_BALL_NUM_MAX;
    static float g_BallDeletePosFromRacket;
    static float ballSpeed;
    // Scan every cell of the block window instead of only those the ball can reach. Both
    // must decide alike; tests compare them.
    static bool g_ScanWholeWindow;

    // Both pools, each slot's ball made anew and out of play.
    static void fillPools();

    // From a static block of their own, side by side in slot order, which is the order the
    // frame step visits them in.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    float radius = 0.0f;
    float m_CountForlifeTime = 0.0f;
    float m_CountForlifeTimeMax = 0.0f;
    float posXfromRacketCenter = 0.0f;
    int goThroughStatus = 0;
    int breakAllStatus = 0;
    float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
    int color = 0;
    int status = 0;
    float vX = 0.0f, vY = 0.0f, vZ = 0.0f;
    float aX = 0.0f, aY = 0.0f, aZ = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scale = 0.0f;
    engine::GameObject* m_Ball = nullptr;

    // The slots in play (status 1), the main pool's from bit 0 and the go-through pool's from
    // GO_THROUGH_FIRST_BIT: what the walks over the pools visit.
    static constexpr int GO_THROUGH_FIRST_BIT = (BALL_NUM_MAX_FOR_HAIRETU + 63) / 64 * 64;
    static constexpr int GO_THROUGH_END = GO_THROUGH_FIRST_BIT + BALL_NUM_MAX_BY_REWARD_AD;
    using InPlaySet = BallSlotSet<GO_THROUGH_END>;
    static const InPlaySet& inPlay() { return g_InPlay; }

    // Also the one writer of the ball's bit in inPlay(): every change of a status goes here.
    void setStatusAndVisible(int _status);
    void timerUpdate();
    // The frame of every ball in play, both pools, each in slot order.
    static void timerUpdateAll();
    void updateObjPos();
    void move();

    // Walls and racket. Each returns with (tempX, tempY) and the velocity as the bounce
    // leaves them. The sounds and effects that these and the block tests ask for wait in
    // BallEventLedger for the answer of the frame: move(), timerUpdateAll(), and the racket test
    // and checkPosDownSide when called on their own, answer them.
    int checkCollideWithWall(float& tempX, float& tempY);
    void merikomiNukeWithWall(float& tempX, float& tempY);
    void checkCollideWithRacket(float& tempX, float& tempY);
    void merikomiNukeWithRacket(float& tempX, float& tempY);
    void checkVelocityAngle();
    void changeAngleRandom();
    void checkPosDownSide();

    // Blocks: the swept test of one frame and its parts.
    void checkCollideWithBlocks(float& tempX, float& tempY);
    void calcBlockIndexForCollideWithStartIndexXEndIndexXStartIndexYEndIndexY(int& _startIndexX, int& _endIndexX,
                                                                             int& _startIndexY, int& _endIndexY);
    void merikomiNuke(float& tempX, float& tempY, int i, int j);
    // hitPos: 1 top-right, 2 bottom-right, 3 top-left, 4 bottom-left corner of block (i, j).
    void collideWithEdge(float& tempX, float& tempY, int indexX, int indexY, int hitPos);
    void addKouka(int _indexX, int _indexY);

    static void launchBall(int _tapToStartFlag);
    static void launchMultiBall();
    static void launchGoThroughBallByRewardAd();
    static void addBallWithPosXPosYVxVy(float _posX, float _posY, float _vX, float _vY);
    static void splitBalls();
    static void splitBallsByRewardAd();
    static void speedUp();
    static int countActiveBalls();
    // The go-through pool's share of countActiveBalls().
    static int countGoThroughBalls();
    // Whether countActiveBalls() would be above 0; stops at the first ball in play.
    static bool anyActiveBall();
    // Where a ball of that radius starts when launched from the racket as it stands.
    static void launchPosition(float radius, float& x, float& y);

private:
    explicit BallClass(int setSlot);
    static InPlaySet g_InPlay;
    int m_SetSlot = 0;  // the ball's bit in g_InPlay

    // What a ball's racket tests read of the racket, worked out once a frame: nothing in the
    // ball loop moves or resizes the racket. top is its upper edge in double, as the game
    // compares it; deleteBelow the height under which a ball is lost.
    struct RacketReach {
        double top;
        float deleteBelow;
    };
    static RacketReach racketReach();
    void moveWith(const RacketReach& racket);
    void checkCollideWithRacket(float& tempX, float& tempY, double racketTop);
    void checkPosDownSide(float deleteBelow);
    // A live cell that a probe of the frame touches, and the sub-steps whose probes do (bit
    // s - 1 for sub-step s).
    struct Candidate {
        int i, j;
        unsigned steps;
    };
    static constexpr int MAX_CANDIDATES = 49;  // the whole window
    template <bool WHOLE_WINDOW>
#if defined(__clang__)
    // clang inlines the parts of a ball's frame only when told, and the template only from here.
    [[gnu::always_inline]]
#endif
    void checkCollideWithBlocksIn(float& tempX, float& tempY);
    // The probe's square overlaps block (i, j), and (previousX, previousY) is the previous
    // probe: returns true when the frame's test ends.
    bool respondToBlock(float& tempX, float& tempY, int i, int j, float previousX, float previousY, int& hitFlag);
    // A side hit on block (i, j) by a ball that bounces: flat 1 reverses vY, 2 reverses vX.
    void flatResponse(float& tempX, float& tempY, int i, int j, int flat);
    // One of the four corner regions of a block: returns true when the test of the frame ends.
    bool cornerResponse(float& tempX, float& tempY, int i, int j, int sideDi, int verticalDj, int hitPos,
                        int& hitFlag);
    // Starts loading the cells around the ball, which its next move will look at.
    void prefetchCells() const;
    // merikomiNuke for a cell known to be in the grid and not empty.
    void pushOut(float& tempX, float& tempY, const BlockClass::Edges& box);
    // draw: 0 to 299, the launch direction (BallAngleTable).
    static void placeAboveRacket(BallClass& ball, int draw, bool firstBall);
};
