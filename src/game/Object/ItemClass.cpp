#include "game/Object/ItemClass.h"

#include "engine/Engine.h"
#include "game/GameControllerScript.h"
#include "game/Object/ObjectTemplates.h"

std::unique_ptr<ItemClass> ItemClass::m_ItemClass[ITEM_NUM_MAX];
std::unique_ptr<ItemClass> ItemClass::m_ItemClassByRewardAd[ITEM_NUM_MAX];
const float ItemClass::g_ItemKakurituMoto[ITEM_TYPE_NUM_MAX] = {0, 1, 0, 0, 0, 0.1f, 1, 0};
const float ItemClass::g_ItemKakurituMoto_Easy[ITEM_TYPE_NUM_MAX] = {0, 1, 0, 0, 0, 0.1f, 1, 0};
const float ItemClass::g_ItemKakurituMoto_ExtremelyEasy[ITEM_TYPE_NUM_MAX] = {0, 1, 0, 0.2f, 1, 0.1f, 1, 0.2f};
float ItemClass::g_ItemKakurituKikakuka[ITEM_TYPE_NUM_MAX] = {};
float ItemClass::g_ITEM_WIDTH = 0.0f;
float ItemClass::g_ITEM_HEIGHT = 0.0f;
float ItemClass::g_ItemVelocityY = 0.0f;

ItemClass::ItemClass() {
    m_Item = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_ItemTemplate);
    width = height = 0.9f;
    m_Item->setLocalScale({0.9f, 0.9f, 1.0f});
}

void ItemClass::setStatusAndVisible(int _status) {
    status = _status;
    m_Item->setActive(_status == 1);
}

// Falling, catching and effects come with the items.
void ItemClass::timerUpdate() { updateObjPos(); }
void ItemClass::updateObjPos() { m_Item->setPosition({posX, posY, 0.01f}); }
void ItemClass::updateObjSize() { m_Item->setLocalScale({width, height, 1.0f}); }

void ItemClass::calcItemKakuritu() {
    const GC::Difficulty difficulty = GC::m_GameController->m_DifficultyStatus;
    const float* weights = difficulty == GC::Difficulty::EXTREMELY_EASY ? g_ItemKakurituMoto_ExtremelyEasy
                           : difficulty == GC::Difficulty::EASY         ? g_ItemKakurituMoto_Easy
                                                                        : g_ItemKakurituMoto;
    float sum = 0.0f;
    for (int t = 0; t < ITEM_TYPE_NUM_MAX; ++t) sum += weights[t];
    for (int t = 0; t < ITEM_TYPE_NUM_MAX; ++t) g_ItemKakurituKikakuka[t] = weights[t] / sum;
}

void ItemClass::addItemWithIndexXIndexY(int _indexX, int _indexY) {
    (void)_indexX;
    (void)_indexY;
}

void ItemClass::addItemByRewardAdWithItemType(int _itemType) { (void)_itemType; }

int ItemClass::countActiveItems() {
    int count = 0;
    for (const auto& item : m_ItemClass) count += item->status == 1 ? 1 : 0;
    return count;
}

int ItemClass::countActiveGivenItems() {
    int count = 0;
    for (const auto& item : m_ItemClassByRewardAd) count += item->status == 1 ? 1 : 0;
    return count;
}
