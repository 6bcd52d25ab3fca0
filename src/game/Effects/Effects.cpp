#include "game/Effects/Effects.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ColorTable.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"
#include "game/PlayerOptions.h"

Effects* Effects::m_Instance = nullptr;
bool Effects::g_Enabled = true;
long long Effects::g_BrokenForClear = 0;
int Effects::g_BurstsLeft = 0;
int Effects::g_FlashesLeft = 0;
int Effects::g_MarksLeft = 0;
float Effects::g_LastBrokenX = 0.0f;
float Effects::g_LastBrokenY = 0.0f;
long long Effects::g_CatchCount = 0;
std::array<Effects::Catch, Effects::CATCHES_KEPT> Effects::g_Catches{};

namespace {

using State = GC::GameState;

const std::string FRAGMENT = "fragment";
const std::string SPARK = "spark";
const std::string GLOW = "glow";
const std::string RING = "ring";
const std::string FLASH = "flash";
const std::string BALL = "ball";
const std::string LOST_LINE = "lost_line";
// The back plate's grounds (GamePictures): the menus', and the play field's by its height.
const std::string FIELD = "field";
const std::string FIELD_PLAY = "field_play";
const std::string FIELD_PLAY_MORE = "field_play_more";

constexpr float TWO_PI = 6.2831853f;
// Fragments, sparks, flashes and marks are drawn in the band in front of the blocks (and,
// as they were made first, under the falling items); the puffs of the missile trails and
// the ghost ball among the play objects, under the missiles and the racket.
constexpr float FRONT_Z = 0.02f;
constexpr float MIDDLE_Z = 0.0f;
// The normal field's zoom: effects scaled by the camera against it keep their size on screen
// in the more-bricks field, whose world is twice as far away.
constexpr float NORMAL_CAMERA_SIZE = 26.38f;
// The items' own depth is 0.01: their glow and outline sit just behind them in the same band,
// over the blocks and the balls.
constexpr float ITEM_HALO_Z = 0.005f;
// Gold, which no ball ever is: a falling item stands out among hundreds of white balls.
constexpr engine::Color ITEM_HALO_GOLD{1.0f, 0.78f, 0.18f, 0.7f};
constexpr engine::Color ITEM_OUTLINE_GOLD{1.0f, 0.86f, 0.3f, 1.0f};

engine::Engine& game() { return engine::Engine::get(); }

float screenScale() {
    const engine::Camera* camera = Global::m_Camera;
    return camera != nullptr && camera->orthographicSize > 0.0f ? camera->orthographicSize / NORMAL_CAMERA_SIZE
                                                                 : 1.0f;
}

bool inState(State state) {
    const GC* gc = GC::instance();
    return gc != nullptr && gc->m_CurrentGameState == state;
}

void vibrate(int milliseconds) {
    if (PlayerOptions::g_Vibration != 0) game().platform().vibrate(milliseconds);
}

}  // namespace

const std::string* const Effects::PICTURES[6] = {&FRAGMENT, &SPARK, &GLOW, &RING, &FLASH, &BALL};

Effects::~Effects() {
    if (m_Instance == this) {
        m_Instance = nullptr;
        // No budget without effects to spend it: the inline events must not reach a gone one.
        g_BurstsLeft = g_FlashesLeft = g_MarksLeft = 0;
    }
    if (engine::Engine::exists()) game().mainCamera().drawOffset = {};
}

void Effects::onCreated() {
    m_Instance = this;
    refillBudgets();
    // Made before the play pools, so that within each drawing band the effects come first and
    // the play objects of that band are drawn over them.
    engine::Scene& scene = game().scene();
    // The line where balls are lost lies under everything else of the field.
    m_LostLine = &scene.createObject("LostLine");
    m_LostLine->setSprite(LOST_LINE);
    m_LostLine->setActive(false);
    m_Particles.create(scene);
    m_AimLine.create(scene);
    m_GhostBall = &scene.createObject("GhostBall");
    m_GhostBall->setSprite(BALL);
    m_GhostBall->setActive(false);
    createItemHalos();
    m_Confetti.create(scene);
}

bool Effects::motionReduced() { return PlayerOptions::g_ReduceMotion != 0; }

float Effects::random01() {
    m_Random ^= m_Random << 13;
    m_Random ^= m_Random >> 17;
    m_Random ^= m_Random << 5;
    return static_cast<float>(m_Random >> 8) / 16777216.0f;
}

// ---------------------------------------------------------------------------------------------
// Events

void Effects::itemCaught(float x, float y, int type) {
    if (type >= 0) FeedbackSound::itemCaught(type);
    if (m_Instance == nullptr || !g_Enabled) return;
    vibrate(ITEM_CAUGHT_VIBRATION_MS);
    if (!motionReduced()) m_Instance->sparkle(x, y);
    // Kept for the label over the field that says what the item did.
    if (type >= 0) {
        g_Catches[static_cast<size_t>(g_CatchCount % CATCHES_KEPT)] = {type, x, y};
        ++g_CatchCount;
    }
}

void Effects::lifeLost() {
    FeedbackSound::lifeLost();
    if (m_Instance == nullptr || !g_Enabled) return;
    m_Instance->m_LifeLostTime = game().time().realtimeSinceStartup();
    vibrate(LIFE_LOST_VIBRATION_MS);
}

double Effects::secondsSinceLifeLost() const { return game().time().realtimeSinceStartup() - m_LifeLostTime; }

// ---------------------------------------------------------------------------------------------
// Spawning

void Effects::burst(const BlockClass& block) {
    if (!moving()) {
        g_BurstsLeft = 0;
        return;
    }
    --g_BurstsLeft;
    const engine::Color c = colorForCode(block.color);
    const float k0 = screenScale();
    for (int k = 0; k < FRAGMENTS_PER_BURST; ++k) {
        const float angle = TWO_PI * (static_cast<float>(k) + random01()) / FRAGMENTS_PER_BURST;
        const float speed = 2.0f + 3.5f * random01();
        const float shade = 0.8f + 0.35f * random01();
        ParticlePool::Spawn s;
        s.x = block.posX + 0.15f * std::cos(angle);
        s.y = block.posY + 0.15f * std::sin(angle);
        s.z = FRONT_Z;
        s.vx = k0 * speed * std::cos(angle);
        s.vy = k0 * (speed * std::sin(angle) + 1.5f);
        s.gravity = -14.0f * k0;
        s.size = k0 * (0.14f + 0.1f * random01());
        s.grow = -0.15f * k0;
        s.life = 0.35f + 0.25f * random01();
        s.fade = 0.5f;
        s.color = {std::fmin(1.0f, c.r * shade), std::fmin(1.0f, c.g * shade), std::fmin(1.0f, c.b * shade), 1.0f};
        s.sprite = &FRAGMENT;
        m_Particles.spawn(s);
    }
}

void Effects::flash(const BlockClass& block) {
    if (!moving()) {
        g_FlashesLeft = 0;
        return;
    }
    --g_FlashesLeft;
    ParticlePool::Spawn s;
    s.x = block.posX;
    s.y = block.posY;
    s.z = FRONT_Z;
    s.size = 0.6f;
    s.grow = 1.2f;
    s.life = 0.14f;
    s.fade = 1.0f;
    s.color = {1.0f, 1.0f, 1.0f, 0.8f};
    s.sprite = &FLASH;
    m_Particles.spawn(s);
}

void Effects::sparkle(float x, float y) {
    const float k = screenScale();
    for (int i = 0; i < SPARKS_PER_CATCH; ++i) {
        const float angle = TWO_PI * (static_cast<float>(i) + 0.5f * random01()) / SPARKS_PER_CATCH;
        const float speed = k * (3.0f + 4.0f * random01());
        ParticlePool::Spawn s;
        s.x = x;
        s.y = y;
        s.z = FRONT_Z;
        s.vx = speed * std::cos(angle);
        s.vy = speed * std::sin(angle) * 0.6f + 2.0f * k;
        s.gravity = -6.0f * k;
        s.size = k * (0.45f + 0.25f * random01());
        s.grow = -0.6f * k;
        s.life = 0.4f + 0.2f * random01();
        s.fade = 0.5f;
        s.color = {1.0f, 0.85f + 0.15f * random01(), 0.35f, 1.0f};
        s.sprite = &SPARK;
        m_Particles.spawn(s);
    }
}

void Effects::lostMark(float x, float y) {
    if (!g_Enabled) {
        g_MarksLeft = 0;
        return;
    }
    --g_MarksLeft;
    const float load = lostMarksLoad();
    if (load >= 1.0f) return;
    const float k = screenScale();
    ParticlePool::Spawn s;
    s.x = x;
    s.y = y;
    s.z = FRONT_Z;
    s.size = 0.6f * k;
    s.grow = motionReduced() ? 0.0f : 2.2f * k;
    s.life = 0.6f * (1.0f - 0.6f * load);
    s.fade = 0.7f;
    s.color = {1.0f, 0.32f, 0.28f, 0.9f * (1.0f - 0.5f * load)};
    s.sprite = &RING;
    if (!m_Particles.spawn(s)) return;
    // The slot of the mark that ended first takes the new one.
    float* oldest = &m_LostMarkEnds[0];
    for (float& end : m_LostMarkEnds) {
        if (end < *oldest) oldest = &end;
    }
    *oldest = m_Clock + s.life;
}

float Effects::lostMarksLoad() const {
    return static_cast<float>(lostMarksShown()) / static_cast<float>(LOST_MARKS_SHOWN_MAX);
}

int Effects::lostMarksShown() const {
    int shown = 0;
    for (const float end : m_LostMarkEnds) shown += end > m_Clock ? 1 : 0;
    return shown;
}

// A fan of paper thrown up from where the last block broke, falling back over the still field
// while the banner holds.
void Effects::confetti() {
    if (!moving()) return;
    m_Confetti.launch(g_LastBrokenX, g_LastBrokenY, screenScale(), [this] { return random01(); });
}

// The clear is seen the frame it comes: the game controller enters it before the effects'
// turn in the frame.
void Effects::watchState() {
    const GC* gc = GC::instance();
    const int state = gc != nullptr ? static_cast<int>(gc->m_CurrentGameState) : -1;
    if (state == m_SeenState) return;
    m_SeenState = state;
    if (state == static_cast<int>(State::CLEAR_____START)) confetti();
}

void Effects::createItemHalos() {
    engine::Scene& scene = game().scene();
    for (int i = 0; i < ITEM_HALOS; ++i) {
        engine::GameObject& glow = scene.createObject("ItemHalo");
        glow.setSprite(GLOW);
        glow.setActive(false);
        m_ItemHalos[static_cast<size_t>(i)] = &glow;
        engine::GameObject& outline = scene.createObject("ItemOutline");
        outline.setSprite(RING);
        outline.setActive(false);
        m_ItemOutlines[static_cast<size_t>(i)] = &outline;
    }
}

void Effects::updateItemHalos() {
    // Worked out for the first halo shown: most frames show none, and the sine is the dearest
    // part of the walk.
    float wave = -1.0f;
    for (int slot = 0; slot < ITEM_HALOS; ++slot) {
        const int half = ItemClass::ITEM_NUM_MAX;
        const ItemClass* item = slot < half ? ItemClass::m_ItemClass[slot].get() : ItemClass::m_ItemClassByRewardAd[slot - half].get();
        const bool shown = g_Enabled && item != nullptr && item->status == 1 && item->m_Item->activeSelf();
        engine::GameObject* glow = m_ItemHalos[static_cast<size_t>(slot)];
        engine::GameObject* outline = m_ItemOutlines[static_cast<size_t>(slot)];
        if (glow->activeSelf() != shown) glow->setActive(shown);
        if (outline->activeSelf() != shown) outline->setActive(shown);
        if (!shown) continue;
        if (wave < 0.0f) {
            wave = motionReduced() ? 1.0f
                                   : 0.9f + 0.1f * std::sin(static_cast<float>(game().time().realtimeSinceStartup()) * 7.0f);
        }
        const float size = item->width * wave;
        glow->setPosition({item->posX, item->posY, ITEM_HALO_Z});
        glow->setLocalScale({2.1f * size, 2.1f * size, 1.0f});
        glow->setColor(ITEM_HALO_GOLD);
        outline->setPosition({item->posX, item->posY, ITEM_HALO_Z});
        outline->setLocalScale({1.3f * item->width, 1.3f * item->width, 1.0f});
        outline->setColor(ITEM_OUTLINE_GOLD);
    }
}

void Effects::trails() {
    if (motionReduced()) return;
    for (const auto& missile : MissileClass::m_MissileClass) {
        if (missile == nullptr || missile->status != 1) continue;
        ParticlePool::Spawn s;
        s.x = missile->posX + 0.04f * (random01() - 0.5f);
        s.y = missile->posY - 0.45f;
        s.z = MIDDLE_Z;
        s.vy = -1.0f;
        s.size = 0.22f;
        s.grow = 0.7f;
        s.life = 0.3f;
        s.fade = 1.0f;
        s.color = {1.0f, 0.62f, 0.25f, 0.75f};
        s.sprite = &GLOW;
        m_Particles.spawn(s);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void Effects::updateRacket(float seconds) {
    RacketClass* racket = RacketClass::m_RacketClass.get();
    if (racket == nullptr) return;
    m_SquashAge += seconds;
    const bool squashing = moving() && m_SquashAge < SQUASH_SECONDS;
    const float s = squashing ? 1.0f - m_SquashAge / SQUASH_SECONDS : 0.0f;
    racket->m_Racket->setDrawScale({1.0f + 0.1f * s, 1.0f - 0.3f * s});
}

void Effects::updateShake() {
    engine::Camera& camera = game().mainCamera();
    const double t = secondsSinceLifeLost();
    if (!moving() || t >= SHAKE_SECONDS) {
        camera.drawOffset = {};
        return;
    }
    const float left = 1.0f - static_cast<float>(t) / SHAKE_SECONDS;
    const float amplitude = 0.22f * screenScale() * left * left;
    camera.drawOffset = {amplitude * (2.0f * random01() - 1.0f), amplitude * (2.0f * random01() - 1.0f)};
}

bool Effects::ghostBallShown() const { return m_GhostBall != nullptr && m_GhostBall->activeSelf(); }

void Effects::updateGhostBall() {
    const RacketClass* racket = RacketClass::m_RacketClass.get();
    const bool waiting = g_Enabled && inState(State::PLAY_____TOUCH_WAIT) && racket != nullptr && racket->status == 1 &&
                         racket->m_Racket->activeSelf();
    m_GhostBall->setActive(waiting);
    if (!waiting || PlayerOptions::g_AimLine == 0) m_AimLine.hide();
    if (!waiting) return;
    const float radius = 0.2f;
    float x = 0.0f;
    float y = 0.0f;
    BallClass::launchPosition(radius, x, y);
    // The first ball of the easiest difficulty goes through blocks and has their colour.
    const bool goThrough = GC::instance()->m_DifficultyStatus == GC::Difficulty::EXTREMELY_EASY;
    engine::Color c = goThrough ? colorForCode(3) : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    const float seconds = static_cast<float>(game().time().realtimeSinceStartup());
    const bool still = motionReduced();
    const float wave = still ? 0.5f : 0.5f + 0.5f * std::sin(seconds * 5.0f);
    // A real ball's size and picture, breathing: brighter and a little larger in turn.
    c.a = 0.55f + 0.35f * wave;
    m_GhostBall->setColor(c);
    m_GhostBall->setPosition({x, y, MIDDLE_Z});
    m_GhostBall->setLocalScale({2.0f * radius, 2.0f * radius, 1.0f});
    const float breath = 1.0f + 0.12f * wave;
    m_GhostBall->setDrawScale({breath, breath});
    if (PlayerOptions::g_AimLine != 0) m_AimLine.show(x, y, radius, screenScale(), seconds, still);
}

// The ground behind the blocks: in play, the one whose dimmer lower part starts where the
// balls of this field's height are lost, with the faint line across it there; in the menus,
// the plain one.
void Effects::updateField() {
    const RacketClass* racket = RacketClass::m_RacketClass.get();
    const bool inPlay = racket != nullptr && racket->status == 1 && racket->m_Racket->activeSelf();
    const float lostBelowTop = -(Global::g_RacketPosFromLimitY + BallClass::g_BallDeletePosFromRacket);
    if (Global::m_BackPlate != nullptr) {
        const std::string& ground = !inPlay ? FIELD : lostBelowTop > 48.0f ? FIELD_PLAY_MORE : FIELD_PLAY;
        if (Global::m_BackPlate->sprite() != ground) Global::m_BackPlate->setSprite(ground);
    }
    const bool line = g_Enabled && inPlay;
    m_LostLine->setActive(line);
    if (!line) return;
    const float k = screenScale();
    m_LostLine->setPosition({0.0f, racket->posY + BallClass::g_BallDeletePosFromRacket, MIDDLE_Z});
    m_LostLine->setLocalScale({2.0f * Global::m_LimitX, 0.35f * k, 1.0f});
    m_LostLine->setColor({1.0f, 0.45f, 0.5f, 0.32f});
}

// The effects age by the game's fixed step, as play moves: a frame is 1/60 s of their life
// whatever the real frame time, so they keep pace with the balls they answer, and a fast or
// unpaced machine has no more of them at once than a paced one.
void Effects::onFrame() {
    const float seconds = game().time().fixedDeltaTime();
    // Switched off, the effects stand still out of sight: a benchmark that takes turns frame
    // by frame finds them as they were.
    if (g_Enabled != m_Shown) {
        m_Particles.setShown(g_Enabled);
        m_Confetti.setShown(g_Enabled);
        m_Shown = g_Enabled;
    }
    if (g_Enabled) {
        if (inState(State::PLAY_____PLAYING)) trails();
        m_Particles.update(seconds);
        m_Confetti.update(seconds);
        m_Clock += seconds;
    }
    // A stage left for the menus takes its effects along.
    if (inState(State::MAIN_MENU) || inState(State::SELECT_LEVEL)) {
        m_Particles.clear();
        m_Confetti.clear();
        m_LostMarkEnds.fill(0.0f);
    }
    m_Figures.onFrame(inState(State::PLAY_____PLAYING));
    watchState();
    updateItemHalos();
    updateRacket(seconds);
    updateShake();
    updateGhostBall();
    updateField();
    refillBudgets();
}

// Full budgets whatever the switches: the first event that finds the effects off (or motion
// reduced) empties its budget for the rest of the frame, so a switch takes effect at once and
// an event the effects won't answer costs one call a frame.
void Effects::refillBudgets() {
    g_BurstsLeft = BURSTS_PER_FRAME;
    g_FlashesLeft = FLASHES_PER_FRAME;
    g_MarksLeft = LOST_MARKS_PER_FRAME;
}

bool Effects::moving() { return g_Enabled && !motionReduced(); }
