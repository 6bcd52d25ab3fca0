/*
 * Sets up the six templates play objects are made from: a name, a picture, a colour, a scale and,
 * for all but the back plate, a function that adds the object's component. The constructor only
 * fills the fields; the shared pointer is set later by onCreated, so a record that copies a
 * template must be made after that call.
 */
#include "game/Object/ObjectTemplates.h"

#include "engine/GameObject.h"
#include "game/Object/Ball.h"
#include "game/Object/Block.h"
#include "game/Object/Item.h"
#include "game/Object/Missile.h"
#include "game/Object/Racket.h"

ObjectTemplates* ObjectTemplates::m_Instance = nullptr;

// Pictures are one world unit across at scale 1, except the block, which fills its 0.5 cell
// at the records' scale of 0.375.
ObjectTemplates::ObjectTemplates() {
    m_BlockTemplate = {"Block", "block", {1, 1, 1, 1}, {1, 1, 1},
                       [](engine::GameObject& o) { o.addComponent<Block>(); }};
    m_BackPlateTemplate = {"BackPlate", "field", {0.1f, 0.12f, 0.22f, 1.0f}, {1, 1, 1}, nullptr};
    m_BallTemplate = {BALL_NAME, "ball", {1, 1, 1, 1}, {1, 1, 1},
                      [](engine::GameObject& o) { o.addComponent<Ball>(); }};
    m_ItemTemplate = {"Item", "item_multiball", {1, 1, 1, 1}, {1, 1, 1},
                      [](engine::GameObject& o) { o.addComponent<Item>(); }};
    m_RacketTemplate = {"Racket", "racket", {1, 1, 1, 1}, {1, 1, 1},
                        [](engine::GameObject& o) { o.addComponent<Racket>(); }};
    m_MissileTemplate = {"Missile", "missile", {1, 1, 1, 1}, {1, 1, 1},
                         [](engine::GameObject& o) { o.addComponent<Missile>(); }};
}

// Clears the pointer only while it still names this registry: if a newer one has been created
// meanwhile, that one stays published.
ObjectTemplates::~ObjectTemplates() {
    if (m_Instance == this) m_Instance = nullptr;
}
