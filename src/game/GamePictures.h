#pragma once

namespace engine {
class AtlasBuilder;
struct PixelImage;
class TextRasteriser;
}  // namespace engine

// The game's pictures, painted by code into the backend's atlas at start-up: the play
// objects, the items, the marks, plates and frames of the user interface, the title and the
// effects. The same pixels in the window and in the page. Words are texts drawn over plates,
// so none of the pictures needs the backend's text.
//
// Pictures are one world unit across at scale 1, except the block, drawn 4/3 larger so that
// it fills its 0.5 cell at the block scale of 0.375. Blocks, balls and buttons have white
// faces so that their tint shows its true colour.
class GamePictures {
public:
    static void add(engine::AtlasBuilder& atlas, engine::TextRasteriser& text);
    // The program's icon, filling a square image of any size: bands of blocks, the ball and
    // the racket on the field's dark ground.
    static void paintIcon(engine::PixelImage& image);
};
