#pragma once

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Ui.h"
#include "engine/paint/SpriteAtlas.h"

namespace engine {

// The world's sprites as the main camera shows them, for both backends to draw alike: every
// active object with a sprite that is not under the user interface's canvas is a quad of its
// local scale (times its picture's scale and its draw scale) in world units, centred on its
// position moved by the camera's draw offset.
class WorldSprites {
public:
    // Back to front. The game puts the back plate at z 1, play objects at 0 and falling items
    // at 0.01, and wants the items over the blocks; so the layers go by z band rather than by
    // depth: z >= 1 at the back, z <= 0 in the middle, 0 < z < 1 in front. Within a layer
    // objects keep their creation order, later ones on top.
    enum Layer { BACK, MIDDLE, FRONT, LAYER_COUNT };

    static Layer layerOf(float z) { return z >= 1.0f ? BACK : z <= 0.0f ? MIDDLE : FRONT; }

    // The picture as painted at the smallest of its sizes that is still as wide as `width`.
    static AtlasSprite paintedNear(const AtlasSprite& sprite, float width) {
        AtlasSprite painted = sprite;
        for (int i = 0; i < sprite.smallerCount; ++i) {
            const AtlasSprite::Variant& v = sprite.smaller[static_cast<size_t>(i)];
            if (static_cast<float>(v.pixels) < width) break;
            painted.u0 = v.u0;
            painted.v0 = v.v0;
            painted.u1 = v.u1;
            painted.v1 = v.v1;
            painted.pixels = v.pixels;
        }
        return painted;
    }

    static bool isUnderCanvas(const GameObject& object) {
        const GameObject* root = &object;
        while (root->parent() != nullptr) root = root->parent();
        return root->hasCanvas();
    }

    // Calls visit(layer, sprite, pixels, color) for each sprite that reaches the screen, in
    // creation order, with `pixels` in screen pixels from the bottom-left. Returns how many
    // sprites there are, those off the screen included.
    template <typename Visit>
    static int forEach(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas,
                       Visit&& visit) {
        if (camera.orthographicSize <= 0.0f) return 0;
        const float pixelsPerUnit = static_cast<float>(screen.height) / (2.0f * camera.orthographicSize);
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        // Thousands of blocks share one sprite name in a row; remember the last look-up.
        const std::string* lastName = nullptr;
        const AtlasSprite* sprite = nullptr;
        int count = 0;
        for (const auto& owned : scene.objects()) {
            const GameObject& object = *owned;
            if (object.sprite().empty() || !object.activeInHierarchy() || isUnderCanvas(object)) continue;
            ++count;
            if (lastName == nullptr || *lastName != object.sprite()) {
                sprite = &atlas.find(object.sprite());
                lastName = &object.sprite();
            }
            const Vec3 p = object.position();
            const Vec3 s = object.localScale();
            const Vec2 drawScale = object.drawScale();
            const Vec2 centre = camera.worldToDrawn({p.x, p.y});
            float width = std::fabs(s.x * drawScale.x) * sprite->pictureScale * pixelsPerUnit;
            float height = std::fabs(s.y * drawScale.y) * sprite->pictureScale * pixelsPerUnit;
            // A picture that must stay visible keeps its smallest size, in proportion.
            if (width < sprite->minPixels && width > 0.0f) {
                height *= sprite->minPixels / width;
                width = sprite->minPixels;
            }
            const Rect pixels{centre.x - 0.5f * width, centre.y - 0.5f * height, width, height};
            if (pixels.x + width < 0.0f || pixels.x > w || pixels.y + height < 0.0f || pixels.y > h) continue;
            if (sprite->smallerCount > 0 && static_cast<float>(sprite->smaller[0].pixels) >= width) {
                visit(layerOf(p.z), paintedNear(*sprite, width), pixels, object.color());
            } else {
                visit(layerOf(p.z), *sprite, pixels, object.color());
            }
        }
        return count;
    }
};

}  // namespace engine
