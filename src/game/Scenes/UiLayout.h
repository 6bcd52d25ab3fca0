#pragma once

#include <vector>

// The look of the user interface in one place: which elements each panel has, where they sit,
// their pictures and their texts. Panel logic never depends on a position, so a designer can
// move, resize or relabel anything here; the names are what the panels and the scripts hold
// on to and must stay.
//
// Units are reference pixels of a canvas 1080 wide: a phone of any width shows the same
// proportions across, and the height in reference pixels grows from 1920 (9:16) to 2520
// (9:21). Groups that must fit every phone are hung from the middle or an edge of their
// panel, whose rectangle is the safe area of the screen.

enum class UiKind { BUTTON, TEXT, PICTURE };

struct UiColour {
    float r, g, b, a;
};

// Button pictures are drawn in white and tinted: labels are white, so the tint must be dark
// enough to read them on.
inline constexpr float UI_BUTTON_COLOUR[4] = {0.2f, 0.42f, 0.82f, 1.0f};
// The rank of a button on its panel. The one that moves play on (play, resume, next level,
// start, restart) is the largest and wears the most saturated face; the links out of the game
// (more games, review, videos, follow) are smaller, muted and rimmed, and kept together.
enum class UiButtonRank { PLAIN, PRIMARY, LINK };
inline constexpr UiColour UI_PRIMARY_COLOUR{0.02f, 0.5f, 0.2f, 1.0f};
inline constexpr UiColour UI_LINK_COLOUR{0.12f, 0.15f, 0.26f, 1.0f};
inline constexpr UiColour UI_LINK_RIM_COLOUR{0.45f, 0.55f, 0.8f, 1.0f};
// A button that would not move anything (a level arrow at its end) is drawn dimmed, and so
// is its label; it works as ever.
inline constexpr UiColour UI_DIMMED_BUTTON_COLOUR{0.2f, 0.24f, 0.34f, 1.0f};
inline constexpr UiColour UI_DIMMED_LABEL_COLOUR{0.7f, 0.72f, 0.78f, 1.0f};
inline constexpr UiColour UI_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The words of the clear and of the last life, on their dark plates.
inline constexpr UiColour UI_CLEAR_COLOUR{1.0f, 0.84f, 0.2f, 1.0f};
inline constexpr UiColour UI_GAME_OVER_COLOUR{1.0f, 0.45f, 0.4f, 1.0f};
// The rim of outlined texts.
inline constexpr UiColour UI_OUTLINE_COLOUR{0.04f, 0.04f, 0.08f, 1.0f};
// A row without a tint of its own: white for pictures, UI_BUTTON_COLOUR for buttons.
inline constexpr UiColour UI_DEFAULT_TINT{-1.0f, -1.0f, -1.0f, -1.0f};
// The pictures that texts sit on ("plate", "panel", "button") have white faces, so the colour
// behind such a text is exactly its picture's tint.

// What is behind the texts of a panel that sit on no picture of their own.
enum class UiBackdrop {
    CLEARED,       // the window's dark background: the panel clears the field
    FIELD,         // the field, with blocks of any colour: such texts need an outline
    DIMMED_FIELD,  // the field under the dimming layer of the pause and result panels
};

struct UiElementLayout {
    UiKind kind;
    // Script-facing and unique: "PanelClass/m_Field" for an element a panel holds,
    // "PanelClass/pushXButton" for a button known by its operation, a lower-case word after
    // the panel (or after the parent) for decoration. A button runs the panel operation its
    // name gives: "m_NextLevelButton" and "pushNextLevelButton" both run pushNextLevelButton.
    const char* name;
    // The element it is placed in, or null for the panel of the name's first part.
    const char* parent;
    // The point of the parent's rectangle it hangs from: (0, 0) bottom-left, (1, 1) top-right.
    float anchorX, anchorY;
    // Its centre from that point, and its size.
    float x, y, width, height;
    const char* sprite;  // engine picture name, or null for none
    const char* text;    // label or first text, or null for none
    float fontSize;
    bool startsHidden;
    UiColour tint = UI_DEFAULT_TINT;
    UiColour textColour = UI_WHITE;
    bool outline = false;  // a rim of UI_OUTLINE_COLOUR around the glyphs
    UiButtonRank rank = UiButtonRank::PLAIN;
};

// The colour of an element's picture: its own tint, else by its rank for a button, else white.
inline UiColour uiFaceOf(const UiElementLayout& e) {
    if (e.tint.a >= 0.0f) return e.tint;
    if (e.kind != UiKind::BUTTON) return UI_WHITE;
    switch (e.rank) {
        case UiButtonRank::PRIMARY: return UI_PRIMARY_COLOUR;
        case UiButtonRank::LINK: return UI_LINK_COLOUR;
        case UiButtonRank::PLAIN: break;
    }
    return {UI_BUTTON_COLOUR[0], UI_BUTTON_COLOUR[1], UI_BUTTON_COLOUR[2], UI_BUTTON_COLOUR[3]};
}

// A panel covers the canvas; the flagged edges are pulled in to the screen's safe area.
struct UiPanelLayout {
    const char* panelClass;
    const char* objectName;
    bool safeLeft, safeRight, safeTop, safeBottom;
    UiBackdrop backdrop = UiBackdrop::CLEARED;
    // On the canvas drawn under the panels, and never hidden by a change of state: the
    // feedback over the field.
    bool feedback = false;
};

const std::vector<UiPanelLayout>& uiPanelLayouts();
// Parents come before their children.
const std::vector<UiElementLayout>& uiElementLayouts();
