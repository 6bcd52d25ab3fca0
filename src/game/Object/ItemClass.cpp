/*
 * Carries items from their appearance to their catch or loss. A broken block's cell draws against
 * the difficulty's drop chance, then draws a type from the normalised weights and takes a free
 * slot; given items skip both draws and use a pool of their own. Each step then steers, moves and
 * redraws an item, and a catch applies the effect of its type. calcItemKakuritu has to run before
 * drops are drawn, because the table starts at zero and would yield type 0 each time.
 */
#include "game/Object/ItemClass.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/Calc.h"
#include "game/Constants.h"
#include "game/Effects/Effects.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/Item.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RacketClass.h"
#include "game/SoundController/SoundController.h"

std::unique_ptr<ItemClass> ItemClass::m_ItemClass[ITEM_NUM_MAX];
std::unique_ptr<ItemClass> ItemClass::m_ItemClassByRewardAd[ITEM_NUM_MAX];
// Relative weights by item type, not percentages; calcItemKakuritu divides them by their sum. This
// row sums to 2.1, so types 1 and 6 each get about 47.6% of the drops and type 5 about 4.8%.
const float ItemClass::g_ItemKakurituMoto[ITEM_TYPE_NUM_MAX] = {0, 1, 0, 0, 0, 0.1f, 1, 0};
const float ItemClass::g_ItemKakurituMoto_Easy[ITEM_TYPE_NUM_MAX] = {0, 1, 0, 0, 0, 0.1f, 1, 0};
// Sums to 3.5: types 1, 4 and 6 get about 28.6% each, types 3 and 7 about 5.7%, type 5 about 2.9%.
const float ItemClass::g_ItemKakurituMoto_ExtremelyEasy[ITEM_TYPE_NUM_MAX] = {0, 1, 0, 0.2f, 1, 0.1f, 1, 0.2f};
float ItemClass::g_ItemKakurituKikakuka[ITEM_TYPE_NUM_MAX] = {};
// Size and falling speed are copied into an item when it is added, so a change reaches later items
// only; the magnet alone reads the speed anew at each step.
float ItemClass::g_ITEM_WIDTH = 0.0f;
float ItemClass::g_ITEM_HEIGHT = 0.0f;
float ItemClass::g_ItemVelocityY = 0.0f;

namespace {
constexpr float FIXED_STEP = 1.0f / 60.0f;  // the game's step per frame, whatever the real frame time
// Items that fall this far below the racket's centre are gone, in every layout (balls get a
// larger margin in the big field; items do not).
constexpr float ITEM_LOSS_DEPTH = 2.5f;
// Given items are meant to be noticed: bigger and quicker than dropped ones.
constexpr float GIVEN_ITEM_FACTOR = 3.0f;
// The magnet pulls at five times the falling speed, so nothing outruns it.
constexpr float MAGNET_SPEED_FACTOR = 5.0f;
// Given items appear at this row of the centre column, whether or not a block is there.
constexpr int GIVEN_ITEM_ROW = 10;

int dropChancePercent() {
    switch (GC::m_GameController->m_DifficultyStatus) {
        case GC::Difficulty::NORMAL: return ItemClass::ITEM_APPEAR_PERCENT_DIFFICULTY0;
        case GC::Difficulty::EASY: return ItemClass::ITEM_APPEAR_PERCENT_DIFFICULTY1;
        case GC::Difficulty::EXTREMELY_EASY: return ItemClass::ITEM_APPEAR_PERCENT_DIFFICULTY2;
    }
    return ItemClass::ITEM_APPEAR_PERCENT_DIFFICULTY0;
}

// Takes the lowest free slot, or null when the pool is full. The slot is not reserved until the
// caller sets its status to 1, and the pool's pointers must already be filled.
ItemClass* firstFreeSlot(std::unique_ptr<ItemClass> (&pool)[ItemClass::ITEM_NUM_MAX]) {
    for (auto& item : pool) {
        if (item->status == 0) return item.get();
    }
    return nullptr;
}
}  // namespace

ItemClass::ItemClass() {
    m_Item = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_ItemTemplate);
    width = height = 0.9f;
    m_Item->setLocalScale({0.9f, 0.9f, 1.0f});
}

void ItemClass::setStatusAndVisible(int _status) {
    status = _status;
    m_Item->setActive(_status == 1);
}

void ItemClass::setSprite(int _type) {
    const Item* pictures = m_Item->getComponent<Item>();
    if (pictures == nullptr) return;
    const std::string* sprite = nullptr;
    // These numbers must mean the same types as in effectWithItemType; they do not follow the
    // order of Item's members, as 3 is the magnet.
    switch (_type) {
        case 0: sprite = &pictures->m_Sprite_SpeedUp; break;
        case 1: sprite = &pictures->m_Sprite_MultiBall; break;
        case 2: sprite = &pictures->m_Sprite_WideRacket; break;
        case 3: sprite = &pictures->m_Sprite_Magnet; break;
        case 4: sprite = &pictures->m_Sprite_Missile; break;
        case 5: sprite = &pictures->m_Sprite_Life; break;
        case 6: sprite = &pictures->m_Sprite_SplitBall; break;
        case 7: sprite = &pictures->m_Sprite_GoThroughBall; break;
        // An unknown type keeps the slot's earlier picture.
        default: return;
    }
    m_Item->setSprite(*sprite);
}

void ItemClass::timerUpdate() {
    // Steering comes before the move so that the magnet's pull counts in this same step, and the
    // display follows last. Status is not looked at, so the caller should step live items only.
    changeVelocity();
    move();
    updateObjPos();
}

void ItemClass::changeVelocity() {
    const RacketClass& racket = *RacketClass::m_RacketClass;
    // Without the magnet the velocity is left alone, so an item pulled earlier keeps its last
    // direction and speed.
    if (racket.magnetStatus != 1) return;
    const float dx = racket.posX - posX;
    const float dy = racket.posY - posY;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length < 0.001f) length = 0.001f;  // an item on the racket's centre must not divide by zero
    // The sign is dropped because dx and dy give the direction. With a falling speed of -2 and an
    // offset of (3, -4), speed is 10 and length 5, giving a velocity of (6, -8).
    const float speed = MAGNET_SPEED_FACTOR * std::fabs(g_ItemVelocityY);
    vX = dx * speed / length;
    vY = dy * speed / length;
}

void ItemClass::move() {
    posX += vX * FIXED_STEP;
    posY += vY * FIXED_STEP;
    posZ += vZ * FIXED_STEP;

    if (checkCollideWithRacket() == 1) {
        // Switched off before the effect runs, so one item is caught only once and its slot is
        // already free.
        setStatusAndVisible(0);
        effectWithItemType(type);
        if (SoundController* sound = SoundController::instance()) sound->playSound(SoundType::GET_ITEM);
        Effects::itemCaught(posX, posY, type);
    }
    // The line moves with the racket: with its centre at y = -4, an item is lost below -6.5.
    if (RacketClass::m_RacketClass->posY - ITEM_LOSS_DEPTH > posY) setStatusAndVisible(0);
}

int ItemClass::checkCollideWithRacket() const {
    const RacketClass& racket = *RacketClass::m_RacketClass;
    // Uses the item's own size, so a given item, three times as large, is caught from further
    // away.
    return Calc::checkCollideTwoObjectsWithObj1PosXObj1PosYObj1WidthObj1HeightObj2PosXObj2PosYObj2WidthObj2Height(
        posX, posY, width, height, racket.posX, racket.posY, racket.width, racket.height);
}

void ItemClass::effectWithItemType(int _type) {
    RacketClass& racket = *RacketClass::m_RacketClass;
    switch (_type) {
        case 0: BallClass::speedUp(); break;
        case 1: BallClass::launchMultiBall(); break;
        case 2: racket.setToLargeRacket(); break;
        case 3: racket.setMagnetStatus(); break;
        case 4: racket.setMissileStatus(); break;
        case 5:
            if (Global::lifeNum < Constants::LIFE_NUM_MAX) Global::lifeNum += 1;  // +1 <= max, without the overflow
            break;
        case 6:
            BallClass::splitBalls();
            BallClass::splitBallsByRewardAd();
            break;
        case 7: BallClass::launchGoThroughBallByRewardAd(); break;
        default: break;
    }
}

// Drawn at a fixed depth; posZ does not reach the display.
void ItemClass::updateObjPos() { m_Item->setPosition({posX, posY, 0.01f}); }
void ItemClass::updateObjSize() { m_Item->setLocalScale({width, height, 1.0f}); }

// Has to run again whenever the difficulty changes, or drops keep the earlier weights.
void ItemClass::calcItemKakuritu() {
    const GC::Difficulty difficulty = GC::m_GameController->m_DifficultyStatus;
    const float* weights = difficulty == GC::Difficulty::EXTREMELY_EASY ? g_ItemKakurituMoto_ExtremelyEasy
                           : difficulty == GC::Difficulty::EASY         ? g_ItemKakurituMoto_Easy
                                                                        : g_ItemKakurituMoto;
    float sum = 0.0f;
    for (int t = 0; t < ITEM_TYPE_NUM_MAX; ++t) sum += weights[t];
    for (int t = 0; t < ITEM_TYPE_NUM_MAX; ++t) g_ItemKakurituKikakuka[t] = weights[t] / sum;
}

int ItemClass::getItemTypeRandom() {
    const float u = engine::Engine::get().random().value();
    float runningSum = 0.0f;
    for (int t = 0; t < ITEM_TYPE_NUM_MAX; ++t) {
        runningSum += g_ItemKakurituKikakuka[t];
        // Normal difficulty's running sums are 0, 0.476 up to type 4, 0.524 at type 5 and about 1
        // from type 6, so a draw of 0.5 gives type 5. The strict comparison keeps a draw of 0 from
        // picking type 0 while its weight is 0.
        if (u < runningSum) return t;
    }
    // Only a draw of exactly 1 (or a rounding gap at the top of the table) gets here.
    return 0;
}

void ItemClass::addItemWithIndexXIndexY(int _indexX, int _indexY) {
    // A refused drop uses one random draw and an accepted one two, so the order in which blocks
    // break decides what later ones drop.
    if (engine::Engine::get().random().range(0, 100) >= dropChancePercent()) return;
    // The type is drawn before a slot is looked for, so a full pool still uses up the draw.
    const int itemType = getItemTypeRandom();
    ItemClass* item = firstFreeSlot(m_ItemClass);
    if (item == nullptr) return;

    const BlockClass& block = *BlockClass::m_BlockClass[_indexY][_indexX];
    item->type = itemType;
    item->setSprite(itemType);
    item->posX = block.posX;
    item->posY = block.posY;
    item->posZ = block.posZ - 0.01f;
    // A re-used slot may still hold the sideways speed of a magnet's pull, so the velocity is set
    // in full.
    item->vX = 0.0f;
    item->vY = g_ItemVelocityY;
    item->vZ = 0.0f;
    item->width = g_ITEM_WIDTH;
    item->height = g_ITEM_HEIGHT;
    item->setStatusAndVisible(1);
    item->updateObjPos();
    item->updateObjSize();
}

void ItemClass::addItemByRewardAdWithItemType(int _itemType) {
    ItemClass* item = firstFreeSlot(m_ItemClassByRewardAd);
    if (item == nullptr) return;

    // Rounds down: 45 columns give column 22, 91 give column 45.
    const int column = static_cast<int>(static_cast<float>(BlockClass::g_BLOCK_NUM_X) * 0.5f);
    const BlockClass& cell = *BlockClass::m_BlockClass[GIVEN_ITEM_ROW][column];
    item->type = _itemType;
    item->setSprite(_itemType);
    item->posX = cell.posX;
    item->posY = cell.posY;
    item->posZ = cell.posZ - 0.01f;
    item->vX = 0.0f;
    item->vY = GIVEN_ITEM_FACTOR * g_ItemVelocityY;
    item->vZ = 0.0f;
    item->width = GIVEN_ITEM_FACTOR * g_ITEM_WIDTH;
    item->height = GIVEN_ITEM_FACTOR * g_ITEM_HEIGHT;
    item->setStatusAndVisible(1);
    item->updateObjPos();
    item->updateObjSize();
}

int ItemClass::convertItemTypeToTexNum(int _type) {
    // Types 0 to 7 map to 21 to 28, anything else to 0.
    return _type >= 0 && _type < ITEM_TYPE_NUM_MAX ? _type + 21 : 0;
}

int ItemClass::countActiveItems() {
    int count = 0;
    // Dropped items only; given ones are counted apart, in their own pool.
    for (const auto& item : m_ItemClass) count += item->status == 1 ? 1 : 0;
    return count;
}

int ItemClass::countActiveGivenItems() {
    int count = 0;
    for (const auto& item : m_ItemClassByRewardAd) count += item->status == 1 ? 1 : 0;
    return count;
}
