// The world kept between frames draws what the world drawn anew draws, and tells every
// vertex it changed: a renderer that uploads only those shows the same picture.

#include "engine/WorldLayers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/Ui.h"
#include "engine/paint/AtlasBuilder.h"

namespace {

using Vertex = engine::WorldLayers::Vertex;

bool sameVertex(const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; }

class WorldLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Screen.resize(400, 800);
        m_Camera.orthographicSize = 10.0f;  // 40 pixels a world unit
        engine::AtlasBuilder builder;
        auto nothing = [](engine::SpritePainter&) {};
        builder.add({"ball", 64, 64, nothing});
        builder.add({"ball@16", 16, 16, nothing});
        builder.add({"block", 32, 32, nothing});
        builder.add({"glow", 32, 32, nothing});
        m_Atlas = builder.build();
    }

    engine::GameObject& object(const char* sprite, float x, float y, float z) {
        engine::GameObject& o = m_Scene.createObject(sprite);
        o.setSprite(sprite);
        o.setPosition({x, y, z});
        o.setLocalScale({0.5f, 0.5f, 1.0f});
        return o;
    }

    // The world as WorldSprites draws it, back to front, as the kept quads hold it (every
    // object stays on the screen, which WorldSprites would cull at).
    std::vector<Vertex> drawnAnew() const {
        std::array<std::vector<Vertex>, engine::WorldSprites::LAYER_COUNT> layers;
        const float h = static_cast<float>(m_Screen.height);
        engine::WorldSprites::forEach(m_Scene, m_Camera, m_Screen, m_Atlas,
                                      [&](engine::WorldSprites::Layer layer, const engine::AtlasSprite& s, engine::Rect r,
                                          engine::Color c) {
                                          // What the page never drew: nothing to see.
                                          if (c.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
                                          Vertex quad[4];
                                          engine::WorldLayers::setQuad(quad, r.x, h - (r.y + r.height), r.x + r.width,
                                                                       h - (r.y + r.height) + r.height, s.u0, s.v0, s.u1,
                                                                       s.v1, c);
                                          layers[layer].insert(layers[layer].end(), quad, quad + 4);
                                      });
        std::vector<Vertex> all;
        for (const auto& layer : layers) all.insert(all.end(), layer.begin(), layer.end());
        return all;
    }

    // The kept quads that draw something, in slot order, of the runs the renderer is told to
    // draw, a slot that stands for an instance as the quad the instance makes.
    std::vector<Vertex> drawnKept() const {
        const std::vector<Vertex>& vertices = m_Layers.vertices();
        std::vector<Vertex> drawn;
        for (const engine::WorldLayers::Run& run : m_Layers.draws()) {
            for (int q = run.first; q < run.first + run.count; ++q) {
                const auto v = vertices.begin() + 4 * static_cast<long>(q);
                const int instanceAt = engine::WorldLayers::instanceIn(&*v);
                if (instanceAt < 0) {
                    if (v->a != 0) drawn.insert(drawn.end(), v, v + 4);
                    continue;
                }
                const engine::WorldLayers::Instance& instance = m_Layers.instances()[static_cast<size_t>(instanceAt)];
                if (instance.look == 0) continue;
                EXPECT_LT(instance.look, m_Layers.lookCount());
                Vertex quad[4];
                engine::WorldLayers::instanceQuad(quad, instance, m_Layers.looks()[instance.look],
                                                  static_cast<float>(m_Screen.height));
                drawn.insert(drawn.end(), quad, quad + 4);
            }
        }
        return drawn;
    }

    // What a graphics card holds that got only what the updates said changed.
    void upload(std::vector<Vertex>& card) const {
        const std::vector<Vertex>& kept = m_Layers.vertices();
        if (m_Layers.laidOut()) {
            card = kept;
            return;
        }
        ASSERT_EQ(card.size(), kept.size());
        for (const engine::WorldLayers::Run& run : m_Layers.uploads()) {
            for (int v = run.first; v < run.first + run.count; ++v) card[static_cast<size_t>(v)] = kept[static_cast<size_t>(v)];
        }
    }
    // The same for the instances, which go up as one run.
    void uploadInstances(std::vector<engine::WorldLayers::Instance>& card) const {
        const auto& kept = m_Layers.instances();
        if (m_Layers.laidOut()) {
            card = kept;
            return;
        }
        ASSERT_EQ(card.size(), kept.size());
        const engine::WorldLayers::Run run = m_Layers.instanceUpload();
        for (int i = run.first; i < run.first + run.count; ++i) card[static_cast<size_t>(i)] = kept[static_cast<size_t>(i)];
    }
    static bool sameInstance(const engine::WorldLayers::Instance& a, const engine::WorldLayers::Instance& b) {
        return a.x == b.x && a.y == b.y && a.look == b.look;
    }

    void update() { m_Layers.update(m_Scene, m_Camera, m_Screen, m_Atlas); }

    engine::Scene m_Scene;
    engine::Screen m_Screen;
    engine::Camera m_Camera{m_Screen};
    engine::SpriteAtlas m_Atlas;
    engine::WorldLayers m_Layers;
};

// Every object a quad; the balls as instances; the balls and the glows as instances (two pools
// of instances among the quads, and at times more looks than the table holds as scales change).
class WorldLayersPoolsTest : public WorldLayersTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

INSTANTIATE_TEST_SUITE_P(InstancedPools, WorldLayersPoolsTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"ball"},
                                           std::vector<std::string>{"ball", "glow"}));

TEST_P(WorldLayersPoolsTest, KeptQuadsFollowEveryChangeAsTheWorldDrawnAnew) {
    for (const std::string& pool : GetParam()) m_Layers.drawAsInstances(pool);
    std::vector<engine::GameObject*> objects;
    const char* sprites[] = {"ball", "block", "glow"};
    const float depths[] = {1.0f, 0.0f, 0.01f};  // back, middle, front
    for (int i = 0; i < 300; ++i) {
        objects.push_back(&object(sprites[i % 3], -4.0f + 0.03f * static_cast<float>(i), -8.0f + 0.05f * static_cast<float>(i),
                                  depths[(i / 7) % 3]));
    }
    // A parent hides its child; a canvas keeps its objects out of the world.
    objects[10]->setParent(objects[11]);
    engine::GameObject& canvas = m_Scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    object("ball", 0.0f, 0.0f, 0.0f).setParent(&canvas);

    std::mt19937 random(7);
    auto pick = [&]() { return objects[random() % objects.size()]; };
    std::vector<Vertex> card;
    std::vector<engine::WorldLayers::Instance> instanceCard;
    for (int frame = 0; frame < 120; ++frame) {
        const int changes = frame % 10 == 0 ? 40 : 3;
        for (int c = 0; c < changes; ++c) {
            engine::GameObject& o = *pick();
            const engine::Vec3 p = o.position();
            switch (random() % 7) {
                case 0: o.setPosition({p.x + 0.1f, p.y - 0.05f, p.z}); break;
                case 1: o.setActive(!o.activeSelf()); break;
                case 2: o.setColor({0.5f, 0.25f, 1.0f, (random() % 4) * 0.25f}); break;
                case 3: o.setPosition({p.x, p.y, depths[random() % 3]}); break;  // into another layer
                case 4: o.setSprite(sprites[random() % 3]); break;
                case 5: o.setLocalScale({0.05f * static_cast<float>(random() % 20), 0.5f, 1.0f}); break;
                default: o.setDrawScale({1.2f, 0.8f}); break;
            }
        }
        if (frame == 60) objects[11]->setActive(false);
        if (frame == 90) m_Camera.orthographicSize = 12.0f;  // a new view lays every slot out again
        update();
        const std::vector<Vertex> kept = drawnKept();
        const std::vector<Vertex> anew = drawnAnew();
        ASSERT_EQ(kept.size(), anew.size()) << "frame " << frame;
        for (size_t v = 0; v < anew.size(); ++v) ASSERT_TRUE(sameVertex(kept[v], anew[v])) << "frame " << frame << " vertex " << v;
        upload(card);
        ASSERT_EQ(card.size(), m_Layers.vertices().size());
        for (size_t v = 0; v < card.size(); ++v) {
            ASSERT_TRUE(sameVertex(card[v], m_Layers.vertices()[v])) << "frame " << frame << ": vertex " << v << " not uploaded";
        }
        uploadInstances(instanceCard);
        for (size_t i = 0; i < instanceCard.size(); ++i) {
            ASSERT_TRUE(sameInstance(instanceCard[i], m_Layers.instances()[i])) << "frame " << frame << ": instance " << i;
        }
        EXPECT_TRUE(m_Scene.drawChanges().empty());
    }
}

TEST_F(WorldLayersTest, AStillWorldHandsOverNothingAndAMovedObjectItsOwnSlots) {
    for (int i = 0; i < 1000; ++i) object("block", -4.0f + 0.008f * static_cast<float>(i), 0.0f, 0.0f);
    engine::GameObject& ball = object("ball", 0.0f, -5.0f, 0.0f);
    update();
    EXPECT_TRUE(m_Layers.laidOut());
    update();
    EXPECT_FALSE(m_Layers.laidOut());
    EXPECT_TRUE(m_Layers.uploads().empty());
    // Values set again as they were are no change.
    ball.setPosition(ball.position());
    ball.setColor(ball.color());
    update();
    EXPECT_TRUE(m_Layers.uploads().empty());
    ball.setPosition({1.0f, -5.0f, 0.0f});
    update();
    ASSERT_EQ(m_Layers.uploads().size(), 1u);
    EXPECT_LE(m_Layers.uploads()[0].count, 4 * engine::WorldLayers::CHUNK_QUADS);
    const int ballVertex = 4 * (m_Layers.layerFirst(engine::WorldSprites::MIDDLE) + 1000);
    EXPECT_LE(m_Layers.uploads()[0].first, ballVertex);
    EXPECT_GT(m_Layers.uploads()[0].first + m_Layers.uploads()[0].count, ballVertex);
}

// The balls drawn as instances: a moving ball hands over its centre alone, no quad, and its
// slot stands for it, in its place over the blocks made before it and under what came after.
TEST_F(WorldLayersTest, InstancesAreDrawnInTheirPlaceAndAMovedBallHandsOverOnlyItself) {
    m_Layers.drawAsInstances("ball");
    for (int i = 0; i < 300; ++i) object("block", -4.0f + 0.02f * static_cast<float>(i), 0.0f, 0.0f);
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < 100; ++i) balls.push_back(&object("ball", -4.0f + 0.05f * static_cast<float>(i), -5.0f, 0.0f));
    object("glow", -4.0f, -5.0f, 0.0f);  // over the first ball
    update();
    update();
    balls[40]->setPosition({1.0f, -4.0f, 0.0f});
    update();
    EXPECT_TRUE(m_Layers.uploads().empty());
    EXPECT_EQ(m_Layers.instanceUpload().first, 40);
    EXPECT_EQ(m_Layers.instanceUpload().count, 1);
    EXPECT_EQ(m_Layers.lookCount(), 2);  // nothing, and the one ball's look
    const int slot = m_Layers.layerFirst(engine::WorldSprites::MIDDLE) + 300 + 40;
    EXPECT_EQ(engine::WorldLayers::instanceIn(&m_Layers.vertices()[4 * static_cast<size_t>(slot)]), 40);
    std::vector<Vertex> kept = drawnKept();
    std::vector<Vertex> anew = drawnAnew();
    ASSERT_EQ(kept.size(), anew.size());
    for (size_t v = 0; v < anew.size(); ++v) ASSERT_TRUE(sameVertex(kept[v], anew[v])) << "vertex " << v;

    // Every ball in a colour of its own: more looks than the table holds, so the balls go
    // back to quads, and the world draws as before.
    for (size_t i = 0; i < balls.size(); ++i) balls[i]->setColor({static_cast<float>(i) / 100.0f, 1.0f, 1.0f, 1.0f});
    update();
    EXPECT_TRUE(m_Layers.laidOut());
    EXPECT_EQ(engine::WorldLayers::instanceIn(&m_Layers.vertices()[4 * static_cast<size_t>(slot)]), -1);
    kept = drawnKept();
    anew = drawnAnew();
    ASSERT_EQ(kept.size(), anew.size());
    for (size_t v = 0; v < anew.size(); ++v) ASSERT_TRUE(sameVertex(kept[v], anew[v])) << "vertex " << v;
}

}  // namespace
