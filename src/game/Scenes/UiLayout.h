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

// Button pictures are drawn in white and tinted: labels are white, so the tint must be dark
// enough to read them on.
inline constexpr float UI_BUTTON_COLOUR[4] = {0.2f, 0.42f, 0.82f, 1.0f};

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
};

// A panel covers the canvas; the flagged edges are pulled in to the screen's safe area.
struct UiPanelLayout {
    const char* panelClass;
    const char* objectName;
    bool safeLeft, safeRight, safeTop, safeBottom;
};

const std::vector<UiPanelLayout>& uiPanelLayouts();
// Parents come before their children.
const std::vector<UiElementLayout>& uiElementLayouts();
