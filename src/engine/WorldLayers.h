#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/WorldSprites.h"

namespace engine {

// The world's quads kept from frame to frame, for a renderer that keeps them on the graphics
// card and redraws only what changed: a one-ball frame over a still field of thousands of
// blocks then hands over a few quads instead of the field. Every object drawn in a layer keeps
// a slot there from then on, the slots of a layer in creation order (the order WorldSprites
// draws them in), and a frame rewrites only the slots of the objects the scene lists as
// changed (Scene::drawChanges). The slot of an object not drawn there (hidden, or moved to
// another layer) is empty: four vertices on one point, which the card passes over. Objects of
// one name are taken for one pool (the blocks, the balls, the effects' pictures): once one of
// them is drawn in a layer, all of them get a slot there, so that the slots are laid out anew
// a few times as play starts and then no more, however the pool's objects come and go. The quads
// follow WorldSprites' rules but for two: they are not culled at the screen's edge (the card
// clips them), and the camera's draw offset (a shake) is left to the renderer, which moves the
// whole world by it.
//
// The objects of a pool named by drawAsInstances are not quads but instances: a centre and a
// look each (the look: size, atlas place and colour, one of a small table), twelve bytes
// instead of sixty-four. Their slots keep a quad that says which instance it stands for
// (instanceIn), written once when the slots are laid out, and a renderer draws the instance
// there, in its place among the quads and in the same draw. A moving ball then rewrites its
// centre alone, and no quad. A pool whose objects need more looks at once than the table
// holds goes back to quads.
class WorldLayers {
public:
    using Layer = WorldSprites::Layer;
    static constexpr int LAYER_COUNT = WorldSprites::LAYER_COUNT;

    // Sixteen bytes: a quad's four vertices are top-left, top-right, bottom-left, bottom-right.
    struct Vertex {
        float x, y;          // screen pixels, origin top-left
        std::uint16_t u, v;  // atlas coordinates, 0 to 65535 for 0 to 1
        std::uint8_t r, g, b, a;
    };
    // Vertices whose contents changed, to be uploaded.
    struct Run {
        int first;
        int count;
    };
    // A picture drawn at a centre (screen pixels, origin bottom-left) with one of the looks;
    // look 0 draws nothing.
    struct Instance {
        float x, y;
        std::uint16_t look;
        std::uint16_t unused;
    };
    // What an instance's quad takes from its look, as a quad's vertices would hold it.
    struct Look {
        float width, height;  // screen pixels
        std::uint16_t u0, v0, u1, v1;
        std::uint8_t r, g, b, a;
        bool operator==(const Look& o) const {
            return width == o.width && height == o.height && u0 == o.u0 && v0 == o.v0 && u1 == o.u1 && v1 == o.v1 &&
                   r == o.r && g == o.g && b == o.b && a == o.a;
        }
    };
    static constexpr int LOOK_CAPACITY = 64;
    // The instances are kept a whole number of rows of this many long, so that a renderer
    // may take them as the rows of a texture straight from this memory.
    static constexpr int INSTANCE_ROW = 64;
    // Quads of the same change go up together; a ball moving dirties the few slots near it.
    static constexpr int CHUNK_QUADS = 64;
    // Runs to draw closer than this are drawn as one, the empty slots between them with them.
    static constexpr int DRAW_GAP_QUADS = 4 * CHUNK_QUADS;
    // Changed runs closer than this go up as one, the clean quads between them with them.
    static constexpr int UPLOAD_GAP_QUADS = 2 * CHUNK_QUADS;

    // The objects named so are drawn as instances from the next update on.
    void drawAsInstances(const std::string& poolName);

    // Brings the slots up to date with the scene and clears the scene's list of changes.
    void update(Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas);

    // Every layer's slots, back to front, four vertices a slot.
    const std::vector<Vertex>& vertices() const { return m_Vertices; }
    int quadCount() const { return static_cast<int>(m_Vertices.size() / 4); }
    int layerFirst(int layer) const { return m_LayerFirst[static_cast<size_t>(layer)]; }
    int layerCount(int layer) const { return static_cast<int>(m_SlotObjects[static_cast<size_t>(layer)].size()); }
    // What the last update changed: every vertex when the slots were laid out anew (laidOut),
    // otherwise these runs.
    bool laidOut() const { return m_LaidOut; }
    const std::vector<Run>& uploads() const { return m_Uploads; }
    // Runs of quads to draw, back to front: the chunks of slots with something in them. A
    // software renderer pays for every quad it is given, drawn or empty, and the pools' slots
    // are mostly empty (a normal stage shows a quarter of the block grid's 9,100).
    const std::vector<Run>& draws() const { return m_Draws; }
    // Every instance, and the run of them the last update changed (every one when laidOut).
    const std::vector<Instance>& instances() const { return m_Instances; }
    Run instanceUpload() const { return m_InstanceUpload; }
    // The looks the instances name, and a count that changes whenever one of them does.
    const std::array<Look, LOOK_CAPACITY>& looks() const { return m_Looks; }
    int lookCount() const { return m_LookCount; }
    unsigned lookChanges() const { return m_LookChanges; }
    // The camera's draw offset in screen pixels, origin top-left.
    Vec2 drawOffset() const { return m_DrawOffset; }
    // Quads with something to draw.
    int drawnCount() const { return m_Drawn; }
    // How often the slots were laid out anew (the view changed, or an object was first drawn in a layer).
    long long layoutCount() const { return m_Layouts; }
    // Objects the scene listed as changed at the last update.
    int lastChangeCount() const { return m_LastChanges; }

    // Sets the four vertices of a quad from its edges (screen pixels, top-left origin).
    static void setQuad(Vertex* quad, float left, float top, float right, float bottom, float u0, float v0, float u1,
                        float v1, Color color);
    // The four vertices an instance draws: what setQuad gives for the same object.
    static void instanceQuad(Vertex* quad, const Instance& instance, const Look& look, float screenHeight);
    // The instance a slot's quad stands for, or -1 for a quad of its own: its vertices are
    // colour (255, 0, 0, 0), which no drawn quad has (a quad that draws nothing is all zero),
    // and the instance's number in u (the low 16 bits) and v.
    static int instanceIn(const Vertex* quad) {
        return quad->a == 0 && quad->r == 255 ? static_cast<int>(quad->u) | (static_cast<int>(quad->v) << 16) : -1;
    }

private:
    struct Entry {
        std::array<int, LAYER_COUNT> slot{-1, -1, -1};
        int drawnIn = -1;  // the layer whose slot holds the object's quad, or -1
        int pool = 0;      // objects of the same name
        unsigned spriteChanges = 0;  // the object's count when `sprite` was looked up
        const AtlasSprite* sprite = nullptr;
        // Of an instanced pool: each layer's instance, and what its look was made from.
        std::array<int, LAYER_COUNT> instance{-1, -1, -1};
        int look = -1;  // into m_Looks, -1 to be made again
        unsigned lookSpriteChanges = 0;
        Vec3 lookScale;
        Vec2 lookDrawScale;
        Color lookColor;
    };
    // What a quad of the object is: its centre and look (before the tables' rounding).
    struct Shape {
        Vec2 centre;
        float width, height;
        float u0, v0, u1, v1;
        Color color;
    };
    struct View {
        int width = 0;
        int height = 0;
        float size = 0.0f;
        Vec2 position;
        const SpriteAtlas* atlas = nullptr;
        bool operator==(const View& o) const {
            return width == o.width && height == o.height && size == o.size && position.x == o.position.x &&
                   position.y == o.position.y && atlas == o.atlas;
        }
    };

    // The layer the object is drawn in now, or -1.
    static int layerNow(const GameObject& object);
    // Writes the object's quad into its slot; false when it needs a slot it has not got.
    bool place(const GameObject& object, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas);
    void layOut(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas);
    // Lays the slots out; false when a pool had to go back to quads, to be laid out again.
    bool tryLayOut(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas);
    void assignInstances();
    // False when the object draws nothing.
    bool shapeOf(const GameObject& object, Entry& entry, const Camera& camera, const Screen& screen,
                 const SpriteAtlas& atlas, Shape& shape);
    void writeQuad(int quad, const GameObject& object, Entry& entry, const Camera& camera, const Screen& screen,
                   const SpriteAtlas& atlas);
    bool placeInstance(const GameObject& object, Entry& entry, int layer, const Camera& camera, const Screen& screen,
                       const SpriteAtlas& atlas);
    // False when the look table is full.
    bool writeInstance(int instance, const GameObject& object, Entry& entry, const Camera& camera, const Screen& screen,
                       const SpriteAtlas& atlas);
    // The table's look for the shape, added when new; -1 when the table is full.
    int lookFor(const Shape& shape);
    void setInstance(int instance, Instance value);
    void writeInstanceMark(int quad, int instance);
    void clearQuad(int quad);
    void markDirty(int quad) { m_ChunkDirty[static_cast<size_t>(quad / CHUNK_QUADS)] = 1; }
    void setShown(int quad, bool shown);
    void collectUploads();
    void collectDraws();
    // Entries for objects made since, each in the pool of its name.
    void addEntries(const Scene& scene);

    std::vector<Entry> m_Entries;  // by object index
    std::unordered_map<std::string, int> m_PoolByName;
    std::vector<std::uint8_t> m_PoolLayers;  // of each pool, a bit for each layer its objects have slots in
    std::array<std::vector<int>, LAYER_COUNT> m_SlotObjects;  // object index of each slot
    std::array<int, LAYER_COUNT> m_LayerFirst{};
    std::vector<Vertex> m_Vertices;
    std::vector<std::uint8_t> m_ChunkDirty;
    std::vector<std::uint8_t> m_QuadShown;
    std::vector<int> m_ChunkShown;  // quads with something in them, of each chunk
    std::vector<Run> m_Uploads;
    std::vector<Run> m_Draws;
    std::vector<std::string> m_InstancedNames;
    std::vector<std::uint8_t> m_PoolInstanced;  // of each pool
    std::vector<Instance> m_Instances;
    std::vector<int> m_InstanceQuad;  // the slot of each instance
    Run m_InstanceUpload{0, 0};
    std::array<Look, LOOK_CAPACITY> m_Looks{};
    int m_LookCount = 1;  // look 0 is nothing
    unsigned m_LookChanges = 0;
    bool m_LaidOut = false;
    View m_View;
    struct ToScreen {
        Vec2 camera;
        float pixelsPerUnit = 0.0f;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
    } m_ToScreen;
    Vec2 m_DrawOffset;
    int m_Drawn = 0;
    long long m_Layouts = 0;
    int m_LastChanges = 0;
};

}  // namespace engine
