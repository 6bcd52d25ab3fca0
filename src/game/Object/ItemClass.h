/*
 * Declares the item record, its two fixed pools and the settings they share. Slots are reused
 * rather than freed: status decides whether one is in play, and a launch overwrites its type,
 * place, speed and size. Size and falling speed are copied at launch, so changing the shared
 * values affects later items only.
 */
#pragma once

#include <memory>

namespace engine {
class GameObject;
}

// A falling power-up. Dropped items come from broken blocks; given items from the item panel.
class ItemClass {
public:
    static constexpr int ITEM_NUM_MAX = 10;
    static constexpr int ITEM_TYPE_NUM_MAX = 8;
    static constexpr int ITEM_APPEAR_PERCENT_DIFFICULTY0 = 5;
    static constexpr int ITEM_APPEAR_PERCENT_DIFFICULTY1 = 20;
    static constexpr int ITEM_APPEAR_PERCENT_DIFFICULTY2 = 20;
    static constexpr float ITEM_WIDTH_NORMAL = 0.9f;
    static constexpr float ITEM_HEIGHT_NORMAL = 0.9f;
    static constexpr float ITEM_WIDTH_MORE_BRICKS = 1.5f;
    static constexpr float ITEM_HEIGHT_MORE_BRICKS = 1.5f;

    static std::unique_ptr<ItemClass> m_ItemClass[ITEM_NUM_MAX];
    static std::unique_ptr<ItemClass> m_ItemClassByRewardAd[ITEM_NUM_MAX];
    static const float g_ItemKakurituMoto[ITEM_TYPE_NUM_MAX];
    static const float g_ItemKakurituMoto_Easy[ITEM_TYPE_NUM_MAX];
    static const float g_ItemKakurituMoto_ExtremelyEasy[ITEM_TYPE_NUM_MAX];
    // The shares worked out by calcItemKakuritu(); while they are all 0, every draw ends as type
    // 0.
    static float g_ItemKakurituKikakuka[ITEM_TYPE_NUM_MAX];
    // Starts at 0 and must be set before the first launch, or items have no extent.
    static float g_ITEM_WIDTH;
    static float g_ITEM_HEIGHT;
    static float g_ItemVelocityY;

    ItemClass();

    int type = 0;
    float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
    int color = 0;
    int status = 0;
    float vX = 0.0f, vY = 0.0f, vZ = 0.0f;
    float aX = 0.0f, aY = 0.0f, aZ = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scale = 0.0f;
    engine::GameObject* m_Item = nullptr;

    void setStatusAndVisible(int _status);
    void setSprite(int _type);
    void timerUpdate();
    void changeVelocity();
    void move();
    // Returns 1 on overlap, comparing the two boxes by centre and full size.
    int checkCollideWithRacket() const;
    void effectWithItemType(int _type);
    void updateObjPos();
    void updateObjSize();

    static void calcItemKakuritu();
    static int getItemTypeRandom();
    // Takes column, then row, the reverse of the grid's own index order.
    static void addItemWithIndexXIndexY(int _indexX, int _indexY);
    static void addItemByRewardAdWithItemType(int _itemType);
    static int convertItemTypeToTexNum(int _type);
    static int countActiveItems();
    static int countActiveGivenItems();
};
