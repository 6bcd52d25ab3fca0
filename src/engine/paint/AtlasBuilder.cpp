/*
 * Keeps a list of named pictures and turns it into one finished atlas. Placement runs over the
 * whole list before any painting, because the image's height is known only once the last shelf is
 * filled. Painting then records each picture's texture coordinates, and a last pass links smaller
 * sizes to their base picture.
 */
#include "engine/paint/AtlasBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
const Color WHITE_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

// A distance of -1 everywhere gives full coverage, so the whole white cell is filled. The round
// picture's radius and border are both half its width, so its four corners meet in the middle.
AtlasBuilder::AtlasBuilder() {
    add({SpriteAtlas::WHITE, 8, 8, [](SpritePainter& p) { p.fill([](float, float) { return -1.0f; }, WHITE_COLOUR); },
         SpriteFit::FLAT});
    add({SpriteAtlas::ROUND_FILL, 96, 96, [](SpritePainter& p) { p.roundRect(0, 0, 1, 1, 0.5f, WHITE_COLOUR); },
         SpriteFit::FRAME, 0.5f});
}

// A picture whose name is already there replaces the old one in its place in the order, so a
// program can override a built-in one. With 2 pixels of gap on both sides, the widest that fits is
// 1020.
void AtlasBuilder::add(Picture picture) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width + 2 * PADDING > ATLAS_WIDTH) {
        throw std::invalid_argument("picture '" + picture.name + "' does not fit the atlas");
    }
    for (Picture& p : m_Pictures) {
        if (p.name == picture.name) {
            p = std::move(picture);
            return;
        }
    }
    m_Pictures.push_back(std::move(picture));
}

bool AtlasBuilder::has(const std::string& name) const {
    return std::any_of(m_Pictures.begin(), m_Pictures.end(), [&](const Picture& p) { return p.name == name; });
}

SpriteAtlas AtlasBuilder::build() const {
    // Shelves, in the order added.
    std::vector<PixelRect> cells;
    int x = PADDING;
    int y = PADDING;
    int shelf = 0;
    for (const Picture& picture : m_Pictures) {
        if (x + picture.width + PADDING > ATLAS_WIDTH) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        cells.push_back({x, y, picture.width, picture.height});
        x += picture.width + PADDING;
        shelf = std::max(shelf, picture.height);
    }
    // The height is the smallest power of two that holds the last shelf. The two built-in pictures
    // alone need 2 + 96 + 2 = 100 rows, which gives 128.
    int height = 1;
    while (height < y + shelf + PADDING) height *= 2;

    SpriteAtlas atlas;
    atlas.m_Image = PixelImage(ATLAS_WIDTH, height);
    // Transparent white: filtering at picture edges then blends towards white, not black.
    for (size_t i = 0; i < atlas.m_Image.pixels.size(); i += 4) {
        atlas.m_Image.pixels[i] = atlas.m_Image.pixels[i + 1] = atlas.m_Image.pixels[i + 2] = 255;
    }
    const float w = static_cast<float>(ATLAS_WIDTH);
    const float h = static_cast<float>(height);
    for (size_t i = 0; i < m_Pictures.size(); ++i) {
        const Picture& picture = m_Pictures[i];
        const PixelRect& cell = cells[i];
        SpritePainter painter(atlas.m_Image, cell);
        if (picture.paint) picture.paint(painter);
        AtlasSprite sprite;
        sprite.u0 = static_cast<float>(cell.x) / w;
        sprite.v0 = static_cast<float>(cell.y) / h;
        sprite.u1 = static_cast<float>(cell.x + cell.width) / w;
        sprite.v1 = static_cast<float>(cell.y + cell.height) / h;
        sprite.pictureScale = picture.pictureScale;
        sprite.aspect = static_cast<float>(cell.width) / static_cast<float>(cell.height);
        sprite.fit = picture.fit;
        sprite.minPixels = picture.minPixels;
        sprite.pixels = cell.width;
        if (picture.fit == SpriteFit::FRAME) {
            sprite.borderU = picture.border * static_cast<float>(cell.width) / w;
            // The border is a fraction of the width on both axes, which keeps corners square in
            // pixels: 0.5 of a 96 wide cell is 48 pixels each way.
            sprite.borderV = picture.border * static_cast<float>(cell.width) / h;
        } else if (picture.fit == SpriteFit::FLAT) {
            const float du = (sprite.u1 - sprite.u0) * 0.25f;
            const float dv = (sprite.v1 - sprite.v0) * 0.25f;
            sprite.u0 += du;
            sprite.u1 -= du;
            sprite.v0 += dv;
            sprite.v1 -= dv;
        }
        atlas.m_Sprites[picture.name] = sprite;
    }
    // Runs once every sprite is stored, so a smaller size may be added before or after its base.
    // Only repeated halvings are looked up: for a width of 96 these are 48, 24, 12 and so on. A
    // missing size is skipped, and the search ends when the array is full.
    for (auto& [name, sprite] : atlas.m_Sprites) {
        if (name.find('@') != std::string::npos) continue;
        for (int size = sprite.pixels / 2; size >= 2 && sprite.smallerCount < static_cast<int>(sprite.smaller.size());
             size /= 2) {
            const auto variant = atlas.m_Sprites.find(name + "@" + std::to_string(size));
            if (variant == atlas.m_Sprites.end()) continue;
            const AtlasSprite& v = variant->second;
            sprite.smaller[static_cast<size_t>(sprite.smallerCount++)] = {v.u0, v.v0, v.u1, v.v1, v.pixels};
        }
    }
    atlas.m_White = atlas.m_Sprites[SpriteAtlas::WHITE];
    return atlas;
}

}  // namespace engine
