#include "engine/sdl/WorldBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Ui.h"
#include "engine/sdl/SpriteAtlas.h"

namespace engine {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

WorldBatch::Layer WorldBatch::layerOf(float z) {
    if (z >= 1.0f) return BACK;
    if (z <= 0.0f) return MIDDLE;
    return FRONT;
}

bool WorldBatch::isUnderCanvas(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent() != nullptr) root = root->parent();
    return root->getComponent<Canvas>() != nullptr;
}

void WorldBatch::build(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas) {
    for (auto& layer : m_Vertices) layer.clear();
    m_SpriteCount = 0;
    const float pixelsPerUnit = static_cast<float>(screen.height) / (2.0f * camera.orthographicSize);
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // Thousands of blocks share one sprite name in a row; remember the last look-up.
    const std::string* lastName = nullptr;
    const AtlasSprite* sprite = nullptr;

    for (const auto& owned : scene.objects()) {
        const GameObject& object = *owned;
        if (object.sprite().empty() || !object.activeInHierarchy() || isUnderCanvas(object)) continue;
        ++m_SpriteCount;
        if (lastName == nullptr || *lastName != object.sprite()) {
            sprite = &atlas.find(object.sprite());
            lastName = &object.sprite();
        }
        const Vec3 p = object.position();
        const Vec3 s = object.localScale();
        const Vec2 drawScale = object.drawScale();
        const Vec2 centre = camera.worldToDrawn({p.x, p.y});
        float hw = std::fabs(s.x * drawScale.x) * sprite->pictureScale * pixelsPerUnit * 0.5f;
        float hh = std::fabs(s.y * drawScale.y) * sprite->pictureScale * pixelsPerUnit * 0.5f;
        // A picture that must stay visible keeps its smallest size, in proportion.
        if (2.0f * hw < sprite->minPixels && hw > 0.0f) {
            hh *= 0.5f * sprite->minPixels / hw;
            hw = 0.5f * sprite->minPixels;
        }
        // The painted size nearest above the drawn one: a small ball from a large picture
        // would shimmer, as linear filtering reads only four of its texels.
        const AtlasSprite* painted = sprite;
        while (painted->smaller != nullptr && static_cast<float>(painted->smaller->pixels) >= 2.0f * hw) {
            painted = painted->smaller;
        }
        const float left = centre.x - hw;
        const float right = centre.x + hw;
        // SDL counts rows from the top.
        const float top = h - (centre.y + hh);
        const float bottom = h - (centre.y - hh);
        if (right < 0.0f || left > w || bottom < 0.0f || top > h) continue;

        const Color c = object.color();
        const SDL_Color color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
        std::vector<SDL_Vertex>& out = m_Vertices[layerOf(p.z)];
        out.push_back({{left, top}, color, {painted->u0, painted->v0}});
        out.push_back({{right, top}, color, {painted->u1, painted->v0}});
        out.push_back({{right, bottom}, color, {painted->u1, painted->v1}});
        out.push_back({{left, bottom}, color, {painted->u0, painted->v1}});
    }

    size_t quads = 0;
    for (const auto& layer : m_Vertices) quads = std::max(quads, layer.size() / 4);
    for (size_t q = m_Indices.size() / 6; q < quads; ++q) {
        const int b = static_cast<int>(q * 4);
        m_Indices.insert(m_Indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
}

}  // namespace engine
