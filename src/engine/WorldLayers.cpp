/*
 * Keeps the vertices of the world's sprites between frames, in one array ordered by layer, and
 * rewrites only what changed. update puts the scene's draw changes through place, which writes an
 * object's quad into a slot held for it; a new view, added objects or a missing slot lead to
 * layOut, which rebuilds everything. Pools named to drawAsInstances go another way: their quads
 * hold just an instance number, while centre and look live in m_Instances and m_Looks. Each update
 * leaves behind the ranges to upload and to draw, which the next one replaces.
 */
#include "engine/WorldLayers.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounded to nearest, as the window's colours are; a library call for each would cost more
// than the rest of a ball's quad.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// The clamp keeps the cast within 16 bits, as values outside 0 to 1 would not fit; 0.5 becomes
// 32768 and 1 becomes 65535.
std::uint16_t texel(float v) { return static_cast<std::uint16_t>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); }
}  // namespace

void WorldLayers::setQuad(Vertex* quad, float left, float top, float right, float bottom, float u0, float v0, float u1,
                          float v1, Color color) {
    const std::uint16_t tu0 = texel(u0), tv0 = texel(v0), tu1 = texel(u1), tv1 = texel(v1);
    const std::uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
    quad[0] = {left, top, tu0, tv0, r, g, b, a};
    quad[1] = {right, top, tu1, tv0, r, g, b, a};
    quad[2] = {left, bottom, tu0, tv1, r, g, b, a};
    quad[3] = {right, bottom, tu1, tv1, r, g, b, a};
}

void WorldLayers::instanceQuad(Vertex* quad, const Instance& instance, const Look& look, float screenHeight) {
    // The same sums as writeQuad's, so that both give the same vertices.
    const float left = instance.x - 0.5f * look.width;
    // Turns y up into y down: at a screen height of 1000, a centre at y = 300 and a look 100 high
    // give top 650 and bottom 750. Shortening the sum could round differently from writeQuad.
    const float top = screenHeight - (instance.y - 0.5f * look.height + look.height);
    const float right = left + look.width, bottom = top + look.height;
    quad[0] = {left, top, look.u0, look.v0, look.r, look.g, look.b, look.a};
    quad[1] = {right, top, look.u1, look.v0, look.r, look.g, look.b, look.a};
    quad[2] = {left, bottom, look.u0, look.v1, look.r, look.g, look.b, look.a};
    quad[3] = {right, bottom, look.u1, look.v1, look.r, look.g, look.b, look.a};
}

int WorldLayers::layerNow(const GameObject& object) {
    if (object.sprite().empty() || !object.activeInHierarchy() || WorldSprites::isUnderCanvas(object)) return -1;
    return WorldSprites::layerOf(object.position().z);
}

void WorldLayers::drawAsInstances(const std::string& poolName) {
    if (std::find(m_InstancedNames.begin(), m_InstancedNames.end(), poolName) != m_InstancedNames.end()) return;
    m_InstancedNames.push_back(poolName);
    const auto found = m_PoolByName.find(poolName);
    if (found != m_PoolByName.end()) m_PoolInstanced[static_cast<size_t>(found->second)] = 1;
    m_View = View{};  // laid out anew at the next update
}

void WorldLayers::update(Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas) {
    const View view{screen.width, screen.height, camera.orthographicSize, camera.position, &atlas};
    const float pixelsPerUnit =
        camera.orthographicSize > 0.0f ? static_cast<float>(screen.height) / (2.0f * camera.orthographicSize) : 0.0f;
    // drawOffset is not part of the view, so it can change from frame to frame without a layout; y
    // is negated as the vertices' y runs downwards.
    m_DrawOffset = {camera.drawOffset.x * pixelsPerUnit, -camera.drawOffset.y * pixelsPerUnit};
    // Camera::worldToScreen's terms, worked out once for every instance's centre.
    m_ToScreen = {camera.position, pixelsPerUnit, static_cast<float>(screen.width) * 0.5f,
                  static_cast<float>(screen.height) * 0.5f};
    m_Uploads.clear();
    m_InstanceUpload = {0, 0};
    m_LaidOut = false;
    m_LastChanges = static_cast<int>(scene.drawChanges().size());
    // Vertices are in screen pixels, so a change of the screen, of the camera's size or position,
    // or of the atlas object makes them all stale.
    bool whole = !(view == m_View) || m_Entries.size() < scene.objectCount();
    for (size_t i = 0; i < scene.drawChanges().size() && !whole; ++i) {
        whole = !place(*scene.drawChanges()[i], camera, screen, atlas);
    }
    if (whole) {
        m_View = view;
        layOut(scene, camera, screen, atlas);
    } else {
        collectUploads();
    }
    collectDraws();
    scene.clearDrawChanges();
}

void WorldLayers::addEntries(const Scene& scene) {
    const auto& objects = scene.objects();
    for (size_t i = m_Entries.size(); i < objects.size(); ++i) {
        // Objects of one name share a pool, numbered in the order the names turn up. m_PoolLayers
        // and m_PoolInstanced are indexed by that number, so both must grow together with the map.
        const auto found = m_PoolByName.try_emplace(objects[i]->name(), static_cast<int>(m_PoolLayers.size()));
        if (found.second) {
            m_PoolLayers.push_back(0);
            const bool instanced = std::find(m_InstancedNames.begin(), m_InstancedNames.end(), objects[i]->name()) !=
                                   m_InstancedNames.end();
            m_PoolInstanced.push_back(instanced ? 1 : 0);
        }
        m_Entries.emplace_back();
        m_Entries.back().pool = found.first->second;
    }
}

bool WorldLayers::place(const GameObject& object, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas) {
    Entry& entry = m_Entries[object.index()];
    const int layer = layerNow(object);
    // Checked before anything is changed: a slot can't be added in the middle of the array without
    // moving the layers after it, so the caller lays out anew.
    if (layer >= 0 && entry.slot[static_cast<size_t>(layer)] < 0) return false;
    if (m_PoolInstanced[static_cast<size_t>(entry.pool)] != 0) return placeInstance(object, entry, layer, camera, screen, atlas);
    // An object that changed layer leaves its old quad behind, which must be emptied or it would
    // show twice. m_Drawn falls by one here and rises again below if the object has a new layer.
    if (entry.drawnIn >= 0 && entry.drawnIn != layer) {
        clearQuad(m_LayerFirst[static_cast<size_t>(entry.drawnIn)] + entry.slot[static_cast<size_t>(entry.drawnIn)]);
        --m_Drawn;
    }
    if (layer >= 0) {
        if (entry.drawnIn != layer) ++m_Drawn;
        writeQuad(m_LayerFirst[static_cast<size_t>(layer)] + entry.slot[static_cast<size_t>(layer)], object, entry, camera,
                  screen, atlas);
    }
    entry.drawnIn = layer;
    return true;
}

bool WorldLayers::placeInstance(const GameObject& object, Entry& entry, int layer, const Camera& camera,
                                const Screen& screen, const SpriteAtlas& atlas) {
    if (entry.drawnIn >= 0 && entry.drawnIn != layer) {
        setInstance(entry.instance[static_cast<size_t>(entry.drawnIn)], Instance{0.0f, 0.0f, 0, 0});
        --m_Drawn;
    }
    if (layer >= 0) {
        if (entry.drawnIn != layer) ++m_Drawn;
        // A full table is emptied by laying out anew.
        if (!writeInstance(entry.instance[static_cast<size_t>(layer)], object, entry, camera, screen, atlas)) return false;
    }
    entry.drawnIn = layer;
    return true;
}

void WorldLayers::layOut(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas) {
    // Each failed try turns one instanced pool into a pool of quads, so the loop ends at the
    // latest when none is instanced.
    while (!tryLayOut(scene, camera, screen, atlas)) {
    }
    m_LaidOut = true;
    ++m_Layouts;
}

bool WorldLayers::tryLayOut(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas) {
    const auto& objects = scene.objects();
    addEntries(scene);
    // Room for every object in every layer: later layouts, as the effects' pictures first
    // show in a layer, allocate nothing.
    const size_t slotRoom = objects.size() * LAYER_COUNT;
    for (auto& slots : m_SlotObjects) slots.reserve(objects.size());
    m_Vertices.reserve(slotRoom * 4);
    m_ChunkDirty.reserve(slotRoom / CHUNK_QUADS + 1);
    m_Uploads.reserve(slotRoom / CHUNK_QUADS + 1);
    m_Draws.reserve(slotRoom / CHUNK_QUADS + 1);
    m_QuadShown.reserve(slotRoom);
    m_ChunkShown.reserve(slotRoom / CHUNK_QUADS + 1);
    m_Instances.reserve(slotRoom + INSTANCE_ROW);
    m_InstanceQuad.reserve(slotRoom);
    // Every slot a layer had stays, and every object drawn in a layer without one gets one.
    for (size_t i = 0; i < objects.size(); ++i) {
        Entry& entry = m_Entries[i];
        entry.drawnIn = layerNow(*objects[i]);
        entry.sprite = nullptr;  // the atlas may be another
        entry.look = -1;         // and the look table starts empty
        // One bit for each layer a pool was seen in at a layout: layer 2 adds the value 4. Bits
        // are only added here, so the pool keeps its slots in layers it has left.
        if (entry.drawnIn >= 0) m_PoolLayers[static_cast<size_t>(entry.pool)] |= static_cast<std::uint8_t>(1 << entry.drawnIn);
    }
    for (auto& slots : m_SlotObjects) slots.clear();
    for (size_t i = 0; i < objects.size(); ++i) {
        Entry& entry = m_Entries[i];
        const unsigned poolLayers = m_PoolLayers[static_cast<size_t>(entry.pool)];
        for (int layer = 0; layer < LAYER_COUNT; ++layer) {
            int& slot = entry.slot[static_cast<size_t>(layer)];
            // One object showing in a layer gives its whole pool slots there, so the others can
            // appear later without another layout. Slots are handed out in object order, which
            // becomes the drawing order within the layer.
            if (slot < 0 && (poolLayers & (1u << layer)) == 0) continue;
            auto& slots = m_SlotObjects[static_cast<size_t>(layer)];
            slot = static_cast<int>(slots.size());
            slots.push_back(static_cast<int>(i));
        }
    }
    int first = 0;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        // Layers lie one after the other: with 3 slots in layer 0 and 5 in layer 1, these start at
        // 0 and 3, and layer 2 at 8.
        m_LayerFirst[static_cast<size_t>(layer)] = first;
        first += layerCount(layer);
    }
    m_Vertices.resize(static_cast<size_t>(first) * 4);
    m_ChunkDirty.assign(static_cast<size_t>(first / CHUNK_QUADS + 1), 0);
    // The chunks' counts and the shown marks start at zero together, because setShown adjusts a
    // count only when a mark flips.
    m_ChunkShown.assign(m_ChunkDirty.size(), 0);
    m_QuadShown.assign(static_cast<size_t>(first), 0);
    assignInstances();
    m_Drawn = 0;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const auto& slots = m_SlotObjects[static_cast<size_t>(layer)];
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            const int quad = m_LayerFirst[static_cast<size_t>(layer)] + static_cast<int>(slot);
            Entry& entry = m_Entries[static_cast<size_t>(slots[slot])];
            const GameObject& object = *objects[static_cast<size_t>(slots[slot])];
            const int instance = entry.instance[static_cast<size_t>(layer)];
            if (instance >= 0) {
                // The mark comes first as it sets the slot to not shown, which writeInstance then
                // turns around for an object that shows something. An undrawn one keeps the empty
                // instance from assignInstances.
                writeInstanceMark(quad, instance);
                if (entry.drawnIn != layer) continue;
                ++m_Drawn;
                if (writeInstance(instance, object, entry, camera, screen, atlas)) continue;
                // More looks at once than the table holds: this pool is drawn as quads.
                m_PoolInstanced[static_cast<size_t>(entry.pool)] = 0;
                // The numbering gave this pool instances, so the try starts over. The pool stays
                // with quads later too, as drawAsInstances returns early for a name it knows.
                return false;
            }
            if (entry.drawnIn == layer) {
                writeQuad(quad, object, entry, camera, screen, atlas);
                ++m_Drawn;
            } else {
                clearQuad(quad);
            }
        }
    }
    // The writes above marked chunks dirty; left set, they would be uploaded a second time at the
    // next update.
    std::fill(m_ChunkDirty.begin(), m_ChunkDirty.end(), 0);
    m_InstanceUpload = {0, static_cast<int>(m_Instances.size())};
    return true;
}

void WorldLayers::assignInstances() {
    m_InstanceQuad.clear();
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const auto& slots = m_SlotObjects[static_cast<size_t>(layer)];
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            Entry& entry = m_Entries[static_cast<size_t>(slots[slot])];
            int& instance = entry.instance[static_cast<size_t>(layer)];
            instance = -1;
            if (m_PoolInstanced[static_cast<size_t>(entry.pool)] == 0) continue;
            instance = static_cast<int>(m_InstanceQuad.size());
            m_InstanceQuad.push_back(m_LayerFirst[static_cast<size_t>(layer)] + static_cast<int>(slot));
        }
    }
    // Rounds up to whole rows: with 100 instances to a row, 250 would need 3. The spare ones hold
    // look 0.
    const size_t rows = (m_InstanceQuad.size() + INSTANCE_ROW - 1) / INSTANCE_ROW;
    m_Instances.assign(rows * INSTANCE_ROW, Instance{0.0f, 0.0f, 0, 0});
    // Look 0 is kept for an instance that shows nothing, so the first real look is 1.
    m_LookCount = 1;
    ++m_LookChanges;
}

void WorldLayers::writeInstanceMark(int quad, int instance) {
    // The number is split over two 16-bit fields: 70000 gives u = 4464 and v = 1. It depends on
    // the slot alone, so moving the object leaves these vertices untouched. Red at 255 sets the
    // mark apart from clearQuad's zeros.
    const auto u = static_cast<std::uint16_t>(instance & 0xFFFF);
    const auto v = static_cast<std::uint16_t>(instance >> 16);
    Vertex* vertices = &m_Vertices[static_cast<size_t>(quad) * 4];
    std::fill(vertices, vertices + 4, Vertex{0.0f, 0.0f, u, v, 255, 0, 0, 0});
    markDirty(quad);
    setShown(quad, false);
}

bool WorldLayers::shapeOf(const GameObject& object, Entry& entry, const Camera& camera, const Screen& screen,
                          const SpriteAtlas& atlas, Shape& shape) {
    if (entry.sprite == nullptr || entry.spriteChanges != object.spriteChanges()) {
        entry.sprite = &atlas.find(object.sprite());
        entry.spriteChanges = object.spriteChanges();
    }
    const AtlasSprite& sprite = *entry.sprite;
    if (camera.orthographicSize <= 0.0f) return false;
    const float pixelsPerUnit = static_cast<float>(screen.height) / (2.0f * camera.orthographicSize);
    const Vec3 p = object.position();
    const Vec3 s = object.localScale();
    const Vec2 drawScale = object.drawScale();
    float width = std::fabs(s.x * drawScale.x) * sprite.pictureScale * pixelsPerUnit;
    float height = std::fabs(s.y * drawScale.y) * sprite.pictureScale * pixelsPerUnit;
    // Widens a thin picture to minPixels at the same proportions: 2 by 4 with a minimum of 3
    // becomes 3 by 6. A width of 0 is left out to avoid dividing by it.
    if (width < sprite.minPixels && width > 0.0f) {
        height *= sprite.minPixels / width;
        width = sprite.minPixels;
    }
    const Color color = object.color();
    // Written as a negated test so that a NaN also counts as nothing to draw.
    if (!(color.a > 0.0f && width > 0.0f && height > 0.0f)) return false;
    // The painting WorldSprites::paintedNear picks, without copying the picture's record.
    float u0 = sprite.u0, v0 = sprite.v0, u1 = sprite.u1, v1 = sprite.v1;
    for (int i = 0; i < sprite.smallerCount; ++i) {
        const AtlasSprite::Variant& smaller = sprite.smaller[static_cast<size_t>(i)];
        // Takes the last variant still at least as wide as needed, which relies on their being
        // sorted from large to small: of 128, 64 and 32 pixels, a width of 50 gets 64.
        if (static_cast<float>(smaller.pixels) < width) break;
        u0 = smaller.u0;
        v0 = smaller.v0;
        u1 = smaller.u1;
        v1 = smaller.v1;
    }
    shape = {camera.worldToScreen({p.x, p.y}), width, height, u0, v0, u1, v1, color};
    return true;
}

void WorldLayers::writeQuad(int quad, const GameObject& object, Entry& entry, const Camera& camera,
                            const Screen& screen, const SpriteAtlas& atlas) {
    Shape shape;
    if (!shapeOf(object, entry, camera, screen, atlas, shape)) {
        clearQuad(quad);
        return;
    }
    const float left = shape.centre.x - 0.5f * shape.width;
    const float top = static_cast<float>(screen.height) - (shape.centre.y - 0.5f * shape.height + shape.height);
    setQuad(&m_Vertices[static_cast<size_t>(quad) * 4], left, top, left + shape.width, top + shape.height, shape.u0,
            shape.v0, shape.u1, shape.v1, shape.color);
    markDirty(quad);
    setShown(quad, true);
}

bool WorldLayers::writeInstance(int instance, const GameObject& object, Entry& entry, const Camera& camera,
                                const Screen& screen, const SpriteAtlas& atlas) {
    // A moving ball keeps its look: only its centre is worked out again.
    const Vec3 s = object.localScale();
    const Vec2 drawScale = object.drawScale();
    const Color color = object.color();
    // Zoom, screen and atlas also shape a look but need no test: a change of theirs leads to a
    // layout, which sets entry.look to -1.
    const bool sameLook = entry.look >= 0 && entry.lookSpriteChanges == object.spriteChanges() &&
                          s.x == entry.lookScale.x && s.y == entry.lookScale.y && drawScale.x == entry.lookDrawScale.x &&
                          drawScale.y == entry.lookDrawScale.y && color.r == entry.lookColor.r &&
                          color.g == entry.lookColor.g && color.b == entry.lookColor.b && color.a == entry.lookColor.a;
    if (!sameLook) {
        Shape shape;
        int look = 0;
        // Nothing to draw gives look 0, which is remembered like any other; only a full table is a
        // failure, and it leaves the entry's look as it was.
        if (shapeOf(object, entry, camera, screen, atlas, shape)) look = lookFor(shape);
        if (look < 0) return false;
        entry.look = look;
        entry.lookSpriteChanges = object.spriteChanges();
        entry.lookScale = s;
        entry.lookDrawScale = drawScale;
        entry.lookColor = color;
    }
    Instance value{0.0f, 0.0f, 0, 0};
    if (entry.look > 0) {
        const Vec3 p = object.position();
        // With the object at x = 3, the camera at 1, 50 pixels to a unit and a half width of 400,
        // the centre is at 500.
        value = {(p.x - m_ToScreen.camera.x) * m_ToScreen.pixelsPerUnit + m_ToScreen.halfWidth,
                 (p.y - m_ToScreen.camera.y) * m_ToScreen.pixelsPerUnit + m_ToScreen.halfHeight,
                 static_cast<std::uint16_t>(entry.look), 0};
    }
    setInstance(instance, value);
    return true;
}

int WorldLayers::lookFor(const Shape& shape) {
    const Look look{shape.width,          shape.height,         texel(shape.u0),      texel(shape.v0),
                    texel(shape.u1),      texel(shape.v1),      channel(shape.color.r), channel(shape.color.g),
                    channel(shape.color.b), channel(shape.color.a)};
    for (int i = 1; i < m_LookCount; ++i) {
        if (m_Looks[static_cast<size_t>(i)] == look) return i;
    }
    // Looks no longer in use keep their place until the next layout empties the table, so a colour
    // that fades step by step uses up one after another.
    if (m_LookCount == LOOK_CAPACITY) return -1;
    m_Looks[static_cast<size_t>(m_LookCount)] = look;
    ++m_LookChanges;
    return m_LookCount++;
}

void WorldLayers::setInstance(int instance, Instance value) {
    m_Instances[static_cast<size_t>(instance)] = value;
    if (m_InstanceUpload.count == 0) {
        m_InstanceUpload = {instance, 1};
    } else {
        // One range covers all the changes and whatever lies between them: after instance 10, a
        // change of instance 4 makes it first = 4, count = 7.
        const int end = std::max(m_InstanceUpload.first + m_InstanceUpload.count, instance + 1);
        m_InstanceUpload.first = std::min(m_InstanceUpload.first, instance);
        m_InstanceUpload.count = end - m_InstanceUpload.first;
    }
    // Its slot is drawn while it shows something.
    setShown(m_InstanceQuad[static_cast<size_t>(instance)], value.look != 0);
}

void WorldLayers::clearQuad(int quad) {
    Vertex* v = &m_Vertices[static_cast<size_t>(quad) * 4];
    std::fill(v, v + 4, Vertex{0.0f, 0.0f, 0, 0, 0, 0, 0, 0});
    markDirty(quad);
    setShown(quad, false);
}

void WorldLayers::setShown(int quad, bool shown) {
    std::uint8_t& was = m_QuadShown[static_cast<size_t>(quad)];
    // A repeated call must not count twice, or the chunk's count would not come back to 0 when its
    // last quad is hidden.
    if ((was != 0) == shown) return;
    was = shown ? 1 : 0;
    m_ChunkShown[static_cast<size_t>(quad / CHUNK_QUADS)] += shown ? 1 : -1;
}

void WorldLayers::collectDraws() {
    m_Draws.clear();
    const int quads = quadCount();
    for (size_t chunk = 0; chunk < m_ChunkShown.size(); ++chunk) {
        if (m_ChunkShown[chunk] == 0) continue;
        const int first = static_cast<int>(chunk) * CHUNK_QUADS;
        const int count = std::min(CHUNK_QUADS, quads - first);
        // Across a gap of a few empty chunks one call is cheaper than two.
        if (!m_Draws.empty() && first - (m_Draws.back().first + m_Draws.back().count) <= DRAW_GAP_QUADS) {
            // The chunks in the gap hold only slots that show nothing. With 100 quads to a chunk,
            // chunks 0 and 2 join into first = 0, count = 300.
            m_Draws.back().count = first + count - m_Draws.back().first;
        } else {
            m_Draws.push_back({first, count});
        }
    }
}

void WorldLayers::collectUploads() {
    const int quads = quadCount();
    for (size_t chunk = 0; chunk < m_ChunkDirty.size(); ++chunk) {
        if (m_ChunkDirty[chunk] == 0) continue;
        // Cleared as it is collected, so a chunk is sent again only after another write. The
        // ranges below count vertices, four to a quad, where those of collectDraws count quads.
        m_ChunkDirty[chunk] = 0;
        const int first = static_cast<int>(chunk) * CHUNK_QUADS;
        const int count = std::min(CHUNK_QUADS, quads - first);
        // A call costs the page more than a few clean chunks' bytes: runs that close are one.
        if (!m_Uploads.empty() && first * 4 - (m_Uploads.back().first + m_Uploads.back().count) <= UPLOAD_GAP_QUADS * 4) {
            m_Uploads.back().count = (first + count) * 4 - m_Uploads.back().first;
        } else {
            m_Uploads.push_back({first * 4, count * 4});
        }
    }
}

}  // namespace engine
