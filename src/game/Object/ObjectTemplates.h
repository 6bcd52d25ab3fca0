#pragma once

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

// The registry of the six play-object templates, published when it is created so that the
// records made at start-up can copy them.
class ObjectTemplates : public engine::Component {
public:
    static ObjectTemplates* m_Instance;
    static ObjectTemplates* instance() { return m_Instance; }

    ObjectTemplates();
    ~ObjectTemplates() override;
    void onCreated() override { m_Instance = this; }

    // The name every ball's display object has: a renderer may draw that pool as instances.
    static constexpr const char* BALL_NAME = "Ball";

    engine::ObjectTemplate m_BlockTemplate;
    engine::ObjectTemplate m_BackPlateTemplate;
    engine::ObjectTemplate m_BallTemplate;
    engine::ObjectTemplate m_ItemTemplate;
    engine::ObjectTemplate m_RacketTemplate;
    engine::ObjectTemplate m_MissileTemplate;
};
