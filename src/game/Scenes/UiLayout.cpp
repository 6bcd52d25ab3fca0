#include "game/Scenes/UiLayout.h"

namespace {

// Anchor points.
struct At {
    // Fractions of the rectangle an element hangs on, x from the left side and y from the bottom.
    // The offsets in a row lead from this point to the centre of the element, with y upwards, so
    // elements hung on the top have a negative y. For example, the life icon at TOP_LEFT with 300,
    // -75 and a size of 90 by 90 covers 255 to 345 from the left and 30 to 120 below the top.
    float x, y;
};
constexpr At MIDDLE{0.5f, 0.5f};
constexpr At TOP{0.5f, 1.0f};
constexpr At TOP_LEFT{0.0f, 1.0f};
constexpr At TOP_RIGHT{1.0f, 1.0f};
constexpr At BOTTOM{0.5f, 0.0f};
constexpr At RIGHT_EDGE{1.0f, 0.5f};
constexpr At BOTTOM_LEFT{0.0f, 0.0f};

// Font sizes.
constexpr float TITLE = 100.0f;
// These are the usual sizes, not a closed set: rows also give plain numbers, such as 42 for WRITE
// A REVIEW next to MORE GAMES at SMALL in a box of the same size. Changing a constant here
// therefore leaves those rows as they are.
constexpr float LARGE = 72.0f;
constexpr float MEDIUM = 58.0f;
constexpr float SMALL = 46.0f;
constexpr float TINY = 40.0f;

// The element kinds as a designer writes them.
UiElementLayout button(const char* name, At at, float x, float y, float w, float h, const char* label, float font,
                       bool hidden = false) {
    // The values are positional and must stay in the order UiElementLayout takes them; most are
    // floats, so two swapped ones would still compile. A button has no parent. A null label leaves
    // the face to child rows, as on the difficulty buttons with their name and percentage or the
    // sound button with its two pictures. The panel code that rewrites or dims a label looks for a
    // Text on the button itself, so such buttons need the label given here.
    return {UiKind::BUTTON, name, nullptr, at.x, at.y, x, y, w, h, "button", label, font, hidden};
}
UiElementLayout text(const char* name, const char* parent, At at, float x, float y, float w, float h,
                     const char* value, float font) {
    // Text has no sprite and is always made visible, since there is no parameter for it; a text
    // that starts out of sight is wrapped in hidden.
    return {UiKind::TEXT, name, parent, at.x, at.y, x, y, w, h, nullptr, value, font, false};
}
// The flag stands before the caption, so a row with a caption has to spell the flag out, as the
// heading of the item card does with false. Leaving it out would still compile: the caption's
// pointer would turn into true, and the row would start hidden with no caption. The font counts
// only together with a caption.
UiElementLayout picture(const char* name, const char* parent, At at, float x, float y, float w, float h,
                        const char* sprite, bool hidden = false, const char* caption = nullptr,
                        float font = MEDIUM) {
    return {UiKind::PICTURE, name, parent, at.x, at.y, x, y, w, h, sprite, caption, font, hidden};
}

// The play band's texts: the least size that reads (letters 12 dp high on a phone 412 dp wide),
// between the pause button and the three at the right.
constexpr float BAND = 44.0f;
constexpr float BAND_TEXT_X = 416.0f;
constexpr float BAND_TEXT_WIDTH = 564.0f;

// The "-" and "+" of a stepper in a button 130 high.
constexpr float SIGN = 60.0f;

// The word of a result ("CLEAR!", "GAME OVER") on its plate 900 by 260.
constexpr float RESULT = 108.0f;

// Variations of a row.
UiElementLayout tinted(UiElementLayout e, UiColour tint) {
    e.tint = tint;
    return e;
}
UiElementLayout inColour(UiElementLayout e, UiColour colour) {
    e.textColour = colour;
    return e;
}
UiElementLayout outlined(UiElementLayout e) {
    e.outline = true;
    return e;
}
UiElementLayout hidden(UiElementLayout e) {
    e.startsHidden = true;
    return e;
}
// A button that shows a picture (a child row) in place of its word, where the word at a
// readable size would not fit: the word stays its label for scripts, drawn in no colour.
UiElementLayout pictured(UiElementLayout e) {
    e.textColour = {1.0f, 1.0f, 1.0f, 0.0f};
    return e;
}
UiElementLayout primary(UiElementLayout e) {
    e.rank = UiButtonRank::PRIMARY;
    return e;
}

// The dark face of cards and plaques over the field.
constexpr UiColour CARD{0.13f, 0.16f, 0.32f, 1.0f};
constexpr UiColour TITLE_PLATE{0.16f, 0.2f, 0.38f, 1.0f};
// Tints the ring around the control type in use. A ring of 880 by 186 reaches 20 past its button
// at the sides and 18 above and below. The two rings, centred at 380 and 210, would overlap by 16,
// which does not show because the settings panel makes only one visible at a time.
constexpr UiColour CHOSEN{1.0f, 0.84f, 0.2f, 1.0f};
// Taken from the shared constant, so a change there reaches both the clear plate and the feedback
// banner.
constexpr UiColour CLEAR_GOLD = UI_CLEAR_COLOUR;
constexpr UiColour GAME_OVER_RED = UI_GAME_OVER_COLOUR;
// Track and bar have the same centre and size in the table, 1000 by 12 at -206, so a full bar
// covers its track exactly. Move or resize both rows together.
constexpr UiColour TRACK{0.22f, 0.24f, 0.32f, 1.0f};
constexpr UiColour BAR{0.35f, 0.85f, 1.0f, 1.0f};

// Shared pieces. Every button is at least 120 reference pixels high, over 7 mm on a phone.
UiElementLayout backButton(const char* name) { return button(name, TOP_LEFT, 150, -100, 240, 130, "BACK", SMALL); }
UiElementLayout title(const char* name, const char* value) {
    return outlined(text(name, nullptr, TOP, 0, -300, 960, 130, value, TITLE));
}
// The links out of the game: muted, rimmed and smaller than the buttons of play, two by two
// under the panel's own buttons. Their labels are the smallest text of the game, still over
// 12 dp high on a phone 412 dp wide.
constexpr float LINK = 44.0f;
constexpr float LINK_WIDTH = 490.0f;
constexpr float LINK_HEIGHT = 120.0f;
constexpr float LINK_COLUMN = 255.0f;
UiElementLayout link(const char* name, float column, float y, const char* label, At at = MIDDLE) {
    UiElementLayout e = button(name, at, column * LINK_COLUMN, y, LINK_WIDTH, LINK_HEIGHT, label, LINK);
    e.rank = UiButtonRank::LINK;
    return e;
}

// A button of the free-item panel: the item's picture over its name. Column -1, 0 or 1.
constexpr float ITEM_COLUMN = 250.0f;
constexpr float ITEM_WIDTH = 480.0f;
constexpr float ITEM_HEIGHT = 240.0f;
constexpr float ITEM_LABEL = 44.0f;  // 12 dp on a phone 412 dp wide

UiElementLayout freeItem(const char* name, float column, float y) {
    return button(name, MIDDLE, column * ITEM_COLUMN, y, ITEM_WIDTH, ITEM_HEIGHT, nullptr, ITEM_LABEL);
}
UiElementLayout freeItemPicture(const char* name, const char* parent, const char* sprite) {
    return picture(name, parent, TOP, 0, -80, 120, 120, sprite);
}
UiElementLayout freeItemLabel(const char* name, const char* parent, const char* value) {
    return text(name, parent, BOTTOM, 0, 52, ITEM_WIDTH - 40, 60, value, ITEM_LABEL);
}

// A choice of the difficulty and stage-set panels: its name, a line on what it means, and the
// progress made in it. The arrow of the one played last stands to its left.
constexpr float CHOICE_X = 60.0f;
constexpr float CHOICE_WIDTH = 900.0f;
constexpr float CHOICE_HEIGHT = 250.0f;
constexpr float CHOICE_TEXT_WIDTH = 828.0f;
constexpr float NOTE = 44.0f;
constexpr float ARROW_X = -455.0f;
UiElementLayout choice(const char* name, float y) {
    return button(name, MIDDLE, CHOICE_X, y, CHOICE_WIDTH, CHOICE_HEIGHT, nullptr, LARGE);
}
UiElementLayout choiceName(const char* name, const char* parent, const char* value) {
    return text(name, parent, MIDDLE, 0, 55, CHOICE_TEXT_WIDTH, 80, value, 60);
}
UiElementLayout choiceNote(const char* name, const char* parent, const char* value) {
    return text(name, parent, MIDDLE, 0, -5, CHOICE_TEXT_WIDTH, 60, value, NOTE);
}
UiElementLayout choiceProgress(const char* name, const char* parent, const char* value) {
    return text(name, parent, MIDDLE, 0, -70, CHOICE_TEXT_WIDTH, 60, value, SMALL);
}
UiElementLayout choiceArrow(const char* name, float y, bool hidden) {
    return picture(name, nullptr, MIDDLE, ARROW_X, y, 90, 90, "arrow", hidden);
}

// A row of the player's stage list, and the ring on the chosen one.
constexpr float MY_STAGE_ROW_TOP = -410.0f;
constexpr float MY_STAGE_ROW_STEP = 140.0f;
UiElementLayout myStageRow(const char* name, int row) {
    return button(name, TOP, 0, MY_STAGE_ROW_TOP - MY_STAGE_ROW_STEP * static_cast<float>(row), 960, 120, "", 48,
                  true);
}
UiElementLayout myStageRowCursor(const char* name, const char* row) {
    return hidden(tinted(picture(name, row, MIDDLE, 0, 0, 1000, 140, "highlight"), CHOSEN));
}

// The editor's controls: buttons in rows 130 apart from the bottom, a ring on the chosen tool,
// and the palette's swatches, five to a row above them.
UiElementLayout editorButton(const char* name, float x, float y, float width, const char* label) {
    return button(name, BOTTOM, x, y, width, 116, label, NOTE);
}
UiElementLayout toolRing(const char* name, const char* tool, float width) {
    return hidden(tinted(picture(name, tool, MIDDLE, 0, 0, width + 12, 136, "highlight"), CHOSEN));
}
// The palette: ten swatches in a row, the ring of the chosen one on its edge.
constexpr float SWATCH_STEP = 104.0f;
UiElementLayout swatch(const char* name, int index, const char* colour) {
    const float x = SWATCH_STEP * (static_cast<float>(index) - 4.5f);
    return pictured(button(name, BOTTOM, x, 454, 96, 116, colour, NOTE));
}
UiElementLayout swatchRing(const char* name, const char* swatchButton) {
    return hidden(tinted(picture(name, swatchButton, MIDDLE, 0, 0, 96, 116, "highlight"), CHOSEN));
}
// The swatch's face: the block of its colour as play draws it, or the eraser's cross (the
// panel's script sets the picture and its colour).
UiElementLayout swatchBlock(const char* name, const char* swatchButton) {
    return picture(name, swatchButton, MIDDLE, 0, 0, 64, 64, "block");
}

}  // namespace

const std::vector<UiPanelLayout>& uiPanelLayouts() {
    static const std::vector<UiPanelLayout> panels = {
        {"MainMenuPanelScript", "MainMenuPanel", true, true, true, true, UiBackdrop::FIELD},
        {"SettingsPanelScript", "SettingsPanel", true, true, true, true, UiBackdrop::CLEARED},
        {"SelectDifficultyPanelScript", "SelectDifficultyPanel", true, true, true, true, UiBackdrop::CLEARED},
        {"SelectLayoutPanelScript", "SelectLayoutPanel", true, true, true, true, UiBackdrop::CLEARED},
        // The preview is above the controls, which keep to the band below it.
        {"SelectLevelPanelScript", "SelectLevelPanel", true, true, true, true, UiBackdrop::CLEARED},
        {"PlayPanelScript", "PlayPanel", true, true, true, true, UiBackdrop::FIELD},
        {"PausePanelScript", "PausePanel", true, true, true, true, UiBackdrop::DIMMED_FIELD},
        {"GetItemPanelScript", "GetItemPanel", true, true, true, true, UiBackdrop::DIMMED_FIELD},
        {"ClearPanelScript", "ClearPanel", true, true, true, true, UiBackdrop::DIMMED_FIELD},
        {"GameOverPanelScript", "GameOverPanel", true, true, true, true, UiBackdrop::DIMMED_FIELD},
        {"MyStagesPanelScript", "MyStagesPanel", true, true, true, true, UiBackdrop::CLEARED},
        // The player's grid is drawn behind the editor's controls, as the field in play.
        {"StageEditorPanelScript", "StageEditorPanel", true, true, true, true, UiBackdrop::FIELD},
        {"FeedbackPanelScript", "FeedbackPanel", true, true, true, true, UiBackdrop::FIELD, true},
    };
    return panels;
}

const std::vector<UiElementLayout>& uiElementLayouts() {
    static const std::vector<UiElementLayout> elements = {
        // Main menu: the logo over the block band in the middle of the screen, the buttons under
        // it from the bottom up: the links together at the bottom, settings, the way through the
        // panels, and above them the one tap into play, the largest.
        picture("MainMenuPanelScript/title", nullptr, {0.5f, 0.8f}, 0, 0, 660, 330, "logo"),
        // Only when a stage was left paused in an earlier run: above the rest, the way back in,
        // in the one free place a 9:16 screen has between the stack and the logo.
        primary(button("MainMenuPanelScript/m_ContinueButton", BOTTOM, 0, 1170, 840, 150, "CONTINUE", 64, true)),
        // The player's own stages: on the stack of buttons, right over the one tap into play, so
        // that the stack has no hole whether CONTINUE shows or not.
        button("MainMenuPanelScript/pushMyStagesButton", BOTTOM, 0, 1005, 840, 140, "MY STAGES", MEDIUM),
        // The stage the player is at in the set and difficulty chosen last, started at once.
        primary(button("MainMenuPanelScript/m_QuickPlayButton", BOTTOM, 0, 800, 960, 230, nullptr, LARGE)),
        text("MainMenuPanelScript/m_QuickPlayText", "MainMenuPanelScript/m_QuickPlayButton", MIDDLE, 0, 35, 860, 90,
             "PLAY NORMAL \xC2\xB7 LEVEL 1", 64),
        text("MainMenuPanelScript/m_QuickPlayNoteText", "MainMenuPanelScript/m_QuickPlayButton", MIDDLE, 0, -58, 860,
             60, "DIFFICULTY: NORMAL", SMALL),
        button("MainMenuPanelScript/pushSelectDifficultyButton", BOTTOM, 0, 590, 840, 150, "PLAY", 64),
        button("MainMenuPanelScript/pushSettingsButton", BOTTOM, 0, 420, 840, 140, "SETTINGS", MEDIUM),
        link("MainMenuPanelScript/pushMoreGamesButton", -1, 245, "MORE GAMES", BOTTOM),
        link("MainMenuPanelScript/pushWriteAReviewButton", 1, 245, "WRITE A REVIEW", BOTTOM),
        link("MainMenuPanelScript/pushYoutubeButton", -1, 110, "VIDEOS", BOTTOM),
        link("MainMenuPanelScript/pushTwitterButton", 1, 110, "FOLLOW US", BOTTOM),

        // Settings: a ring (the panel's cursor) marks the control type in use; the options below
        // step or switch with a press, the switches saying their state on their face. The signs
        // of the drag sensitivity keep a letter's height of their button above and below.
        backButton("SettingsPanelScript/pushBackButton"),
        title("SettingsPanelScript/title", "SETTINGS"),
        text("SettingsPanelScript/controlsHeading", nullptr, MIDDLE, 0, 510, 900, 70, "CONTROLS", SMALL),
        button("SettingsPanelScript/pushControl0Button", MIDDLE, 0, 380, 840, 150, "RACKET UNDER FINGER", 52),
        tinted(picture("SettingsPanelScript/m_Control0ButtonCursor", nullptr, MIDDLE, 0, 380, 880, 186, "highlight"),
               CHOSEN),
        button("SettingsPanelScript/pushControl1Button", MIDDLE, 0, 210, 840, 150, "DRAG TO STEER", 52),
        tinted(picture("SettingsPanelScript/m_Control1ButtonCursor", nullptr, MIDDLE, 0, 210, 880, 186, "highlight",
                       true),
               CHOSEN),
        text("SettingsPanelScript/dragSensitivityLabel", nullptr, MIDDLE, 0, 85, 900, 70, "DRAG SENSITIVITY", SMALL),
        button("SettingsPanelScript/m_DragSensitivityDownButton", MIDDLE, -300, -20, 200, 130, "-", SIGN),
        text("SettingsPanelScript/m_DragSensitivityText", nullptr, MIDDLE, 0, -20, 360, 130, "2.00", LARGE),
        button("SettingsPanelScript/m_DragSensitivityUpButton", MIDDLE, 300, -20, 200, 130, "+", SIGN),
        button("SettingsPanelScript/pushBlockPatternsButton", MIDDLE, 0, -170, 840, 140, "BLOCK PATTERNS: OFF", 50),
        button("SettingsPanelScript/m_ReduceMotionButton", MIDDLE, 0, -330, 840, 140, "REDUCE MOTION: OFF", 50),
        button("SettingsPanelScript/m_VibrationButton", MIDDLE, 0, -490, 840, 140, "VIBRATION: ON", 50),
        button("SettingsPanelScript/m_AimLineButton", MIDDLE, 0, -650, 840, 140, "AIM LINE: ON", 50),
        button("SettingsPanelScript/m_MusicButton", MIDDLE, 0, -810, 840, 140, "MUSIC: ON", 50),

        // Difficulty: a name, what it changes and the share of stages opened on each button, the
        // arrow beside the one played last.
        backButton("SelectDifficultyPanelScript/pushBackButton"),
        title("SelectDifficultyPanelScript/title", "DIFFICULTY"),
        choice("SelectDifficultyPanelScript/pushNormalButton", 330),
        choiceName("SelectDifficultyPanelScript/pushNormalButton/label", "SelectDifficultyPanelScript/pushNormalButton",
                   "NORMAL"),
        choiceNote("SelectDifficultyPanelScript/pushNormalButton/note", "SelectDifficultyPanelScript/pushNormalButton",
                   "ITEMS FROM 1 BLOCK IN 20"),
        choiceProgress("SelectDifficultyPanelScript/m_NormalButtonPercentageText",
                       "SelectDifficultyPanelScript/pushNormalButton", "0%"),
        choiceArrow("SelectDifficultyPanelScript/m_NormalButtonArrow", 330, false),
        choice("SelectDifficultyPanelScript/pushVeryEasyButton", 50),
        choiceName("SelectDifficultyPanelScript/pushVeryEasyButton/label",
                   "SelectDifficultyPanelScript/pushVeryEasyButton", "VERY EASY"),
        choiceNote("SelectDifficultyPanelScript/pushVeryEasyButton/note",
                   "SelectDifficultyPanelScript/pushVeryEasyButton", "ITEMS FROM 1 BLOCK IN 5"),
        choiceProgress("SelectDifficultyPanelScript/m_VeryEasyButtonPercentageText",
                       "SelectDifficultyPanelScript/pushVeryEasyButton", "0%"),
        choiceArrow("SelectDifficultyPanelScript/m_VeryEasyButtonArrow", 50, true),
        choice("SelectDifficultyPanelScript/pushExtremelyEasyButton", -230),
        choiceName("SelectDifficultyPanelScript/pushExtremelyEasyButton/label",
                   "SelectDifficultyPanelScript/pushExtremelyEasyButton", "EXTREMELY EASY"),
        // Its first ball goes through blocks, and more kinds of items drop.
        choiceNote("SelectDifficultyPanelScript/pushExtremelyEasyButton/note",
                   "SelectDifficultyPanelScript/pushExtremelyEasyButton", "ITEMS 1 IN 5 \xC2\xB7 PIERCING BALL"),
        choiceProgress("SelectDifficultyPanelScript/m_ExtremelyEasyButtonPercentageText",
                       "SelectDifficultyPanelScript/pushExtremelyEasyButton", "0%"),
        choiceArrow("SelectDifficultyPanelScript/m_ExtremelyEasyButtonArrow", -230, true),

        // Stage set: in the order of the panel's arrow positions, top to bottom. Every set can be
        // chosen at all times, so the lock pictures stay hidden.
        backButton("SelectLayoutPanelScript/pushBackButton"),
        title("SelectLayoutPanelScript/title", "STAGE SET"),
        choice("SelectLayoutPanelScript/pushMoreBricksButton", 400),
        choiceName("SelectLayoutPanelScript/m_MoreBricksButtonNameText", "SelectLayoutPanelScript/pushMoreBricksButton",
                   "MORE BRICKS"),
        choiceNote("SelectLayoutPanelScript/pushMoreBricksButton/note", "SelectLayoutPanelScript/pushMoreBricksButton",
                   "91 X 100 FIELD \xC2\xB7 FAST BALL"),
        choiceProgress("SelectLayoutPanelScript/m_MoreBricksButtonClearedNumText",
                       "SelectLayoutPanelScript/pushMoreBricksButton", "1/108"),
        picture("SelectLayoutPanelScript/m_MoreBricksButtonLockPicture", "SelectLayoutPanelScript/pushMoreBricksButton",
                RIGHT_EDGE, -70, 0, 90, 90, "lock", true),
        choiceArrow("SelectLayoutPanelScript/m_MoreBricksButtonArrow", 400, true),
        choice("SelectLayoutPanelScript/pushHardButton", 130),
        choiceName("SelectLayoutPanelScript/m_HardButtonNameText", "SelectLayoutPanelScript/pushHardButton",
                   "HARD"),
        choiceNote("SelectLayoutPanelScript/pushHardButton/note", "SelectLayoutPanelScript/pushHardButton",
                   "45 X 50 FIELD \xC2\xB7 HARD STAGES"),
        choiceProgress("SelectLayoutPanelScript/m_HardButtonClearedNumText",
                       "SelectLayoutPanelScript/pushHardButton", "1/108"),
        picture("SelectLayoutPanelScript/m_HardButtonLockPicture", "SelectLayoutPanelScript/pushHardButton",
                RIGHT_EDGE, -70, 0, 90, 90, "lock", true),
        choiceArrow("SelectLayoutPanelScript/m_HardButtonArrow", 130, true),
        choice("SelectLayoutPanelScript/pushNormalButton", -140),
        choiceName("SelectLayoutPanelScript/m_NormalButtonNameText", "SelectLayoutPanelScript/pushNormalButton",
                   "NORMAL"),
        choiceNote("SelectLayoutPanelScript/pushNormalButton/note", "SelectLayoutPanelScript/pushNormalButton",
                   "45 X 50 FIELD \xC2\xB7 CLASSIC STAGES"),
        choiceProgress("SelectLayoutPanelScript/m_NormalButtonClearedNumText",
                       "SelectLayoutPanelScript/pushNormalButton", "1/108"),
        picture("SelectLayoutPanelScript/m_NormalButtonLockPicture", "SelectLayoutPanelScript/pushNormalButton",
                RIGHT_EDGE, -70, 0, 90, 90, "lock", true),
        choiceArrow("SelectLayoutPanelScript/m_NormalButtonArrow", -140, false),
        choice("SelectLayoutPanelScript/pushEasyButton", -410),
        choiceName("SelectLayoutPanelScript/m_EasyButtonNameText", "SelectLayoutPanelScript/pushEasyButton",
                   "EASY"),
        choiceNote("SelectLayoutPanelScript/pushEasyButton/note", "SelectLayoutPanelScript/pushEasyButton",
                   "45 X 50 FIELD \xC2\xB7 GENTLE STAGES"),
        choiceProgress("SelectLayoutPanelScript/m_EasyButtonClearedNumText",
                       "SelectLayoutPanelScript/pushEasyButton", "1/108"),
        picture("SelectLayoutPanelScript/m_EasyButtonLockPicture", "SelectLayoutPanelScript/pushEasyButton",
                RIGHT_EDGE, -70, 0, 90, 90, "lock", true),
        choiceArrow("SelectLayoutPanelScript/m_EasyButtonArrow", -410, true),

        // Level: the stage is laid out behind the panel as a preview, so every control sits in
        // the band below the block field.
        outlined(text("SelectLevelPanelScript/m_LevelNumText", nullptr, BOTTOM, 0, 500, 560, 130, "LEVEL 1", 84)),
        button("SelectLevelPanelScript/pushPreviousButton", BOTTOM, -400, 500, 200, 150, "<", 68),
        button("SelectLevelPanelScript/pushNextButton", BOTTOM, 400, 500, 200, 150, ">", 68),
        button("SelectLevelPanelScript/pushPrevious2Button", BOTTOM, -400, 310, 200, 150, "-10", 52),
        primary(button("SelectLevelPanelScript/pushStartButton", BOTTOM, 0, 310, 560, 190, "START", 76)),
        button("SelectLevelPanelScript/pushNext2Button", BOTTOM, 400, 310, 200, 150, "+10", 52),
        button("SelectLevelPanelScript/pushBackButton", BOTTOM, 0, 125, 420, 130, "BACK", SMALL),

        // Play: one band above the field, as deep as a thumb-sized button (7 mm at 420 dpi on a
        // 412-point phone: 116 reference pixels from 4 down) and no deeper, so the field's top
        // rows stay in sight on every screen: 9:16 leaves 165 reference pixels above the
        // field, 2:3 and wider 177. Four square buttons, pictures for their words (at 12 dp
        // "FREE ITEM" alone would take a third of the width): pause at the left, the later
        // ones and sound at the right. Between them two lines of texts at the least readable
        // size: the lives (and the balls in play when more than one), under them the set and
        // level, and under that a thin bar of the blocks left; they end 104 pixels down,
        // inside the 105 a 9:16 screen with a 60 px cut-out leaves. Where the room above the
        // field allows, the panel moves the level line and its bar to a row of their own under
        // the buttons at each stage start. Touches there are above the racket's touch area and
        // never launch or steer.
        pictured(button("PlayPanelScript/pushPauseButton", TOP_LEFT, 64, -62, 116, 116, "PAUSE", BAND)),
        picture("PlayPanelScript/pushPauseButton/picture", "PlayPanelScript/pushPauseButton", MIDDLE, 0, 0, 72, 72,
                "pause"),
        picture("PlayPanelScript/lifeIcon", nullptr, TOP_LEFT, 158, -30, 44, 44, "item_life"),
        outlined(text("PlayPanelScript/m_LifeNumText", nullptr, TOP_LEFT, 222, -30, 76, 48, "3", 48)),
        hidden(outlined(text("PlayPanelScript/m_BallCountText", nullptr, TOP_LEFT, 426, -30, 316, 48, "", BAND))),
        outlined(text("PlayPanelScript/m_LevelText", nullptr, TOP_LEFT, BAND_TEXT_X, -77, BAND_TEXT_WIDTH, 42,
                      "NORMAL", BAND)),
        tinted(picture("PlayPanelScript/m_BlocksLeftTrack", nullptr, TOP_LEFT, BAND_TEXT_X, -101, BAND_TEXT_WIDTH, 6,
                       "bar"),
               TRACK),
        tinted(picture("PlayPanelScript/m_BlocksLeftBar", nullptr, TOP_LEFT, BAND_TEXT_X, -101, BAND_TEXT_WIDTH, 6,
                       "bar"),
               BAR),
        // After a lost ball, in a host that keeps the last seconds: between where the player is
        // and the free item.
        pictured(button("PlayPanelScript/m_ReplayButton", TOP_RIGHT, -312, -62, 116, 116, "REPLAY", BAND, true)),
        picture("PlayPanelScript/m_ReplayButton/picture", "PlayPanelScript/m_ReplayButton", MIDDLE, 0, 0, 78, 78,
                "replay"),
        pictured(button("PlayPanelScript/m_GetItemButton", TOP_RIGHT, -188, -62, 116, 116, "FREE ITEM", BAND, true)),
        picture("PlayPanelScript/m_GetItemButton/picture", "PlayPanelScript/m_GetItemButton", MIDDLE, 0, 0, 78, 78,
                "gift"),
        button("PlayPanelScript/pushSoundButton", TOP_RIGHT, -64, -62, 116, 116, nullptr, SMALL),
        picture("PlayPanelScript/m_SoundOnImage", "PlayPanelScript/pushSoundButton", MIDDLE, 0, 0, 78, 78, "sound_on"),
        picture("PlayPanelScript/m_SoundffImage", "PlayPanelScript/pushSoundButton", MIDDLE, 0, 0, 78, 78, "sound_off",
                true),

        // Hung from the level line, so that they move with it: an icon for each effect still
        // running, which the panel packs from the left under the line, or down the margin
        // beside the field where there is no room above it.
        hidden(picture("PlayPanelScript/m_LevelText/slow", "PlayPanelScript/m_LevelText", BOTTOM_LEFT, 28, -44, 56, 56,
                       "item_speed")),
        hidden(picture("PlayPanelScript/m_LevelText/wide", "PlayPanelScript/m_LevelText", BOTTOM_LEFT, 92, -44, 56, 56,
                       "item_wide")),
        hidden(picture("PlayPanelScript/m_LevelText/magnet", "PlayPanelScript/m_LevelText", BOTTOM_LEFT, 156, -44, 56,
                       56, "item_magnet")),
        hidden(picture("PlayPanelScript/m_LevelText/missiles", "PlayPanelScript/m_LevelText", BOTTOM_LEFT, 220, -44, 56,
                       56, "item_missile")),
        hidden(picture("PlayPanelScript/m_LevelText/goThrough", "PlayPanelScript/m_LevelText", BOTTOM_LEFT, 284, -44, 56,
                       56, "item_gothrough")),
        hidden(outlined(text("PlayPanelScript/m_LevelText/goThroughCount", "PlayPanelScript/m_LevelText", BOTTOM_LEFT,
                             356, -44, 80, 56, "", TINY))),

        // Pause: the bottom banner is up, so the buttons keep clear of the lowest band.
        title("PausePanelScript/title", "PAUSED"),
        primary(button("PausePanelScript/pushResumeButton", MIDDLE, 0, 410, 840, 180, "RESUME", LARGE)),
        button("PausePanelScript/pushSelectLevelButton", MIDDLE, 0, 215, 840, 150, "SELECT LEVEL", MEDIUM),
        button("PausePanelScript/pushMainMenuButton", MIDDLE, 0, 35, 840, 150, "MAIN MENU", MEDIUM),
        button("PausePanelScript/pushAdFree1HourButton", MIDDLE, 0, -145, 840, 150, "NO ADS FOR 1 HOUR", 52),
        link("PausePanelScript/pushMoreGamesButton", -1, -320, "MORE GAMES"),
        link("PausePanelScript/pushWriteAReviewButton", 1, -320, "WRITE A REVIEW"),
        link("PausePanelScript/pushYoutubeButton", -1, -455, "VIDEOS"),
        link("PausePanelScript/pushTwitterButton", 1, -455, "FOLLOW US"),

        // Get item: a card over the field; each button shows the picture of its item over its
        // name, two to a row (the longest name, "GO-THROUGH", is as wide as a third of the card at
        // the least readable size), the fifth in the middle of the last.
        tinted(picture("GetItemPanelScript/card", nullptr, MIDDLE, 0, 0, 1020, 1400, "panel"), CARD),
        tinted(picture("GetItemPanelScript/m_ConfirmGetItemPicture", nullptr, MIDDLE, 0, 560, 900, 150, "plate", false,
                       "CHOOSE A FREE ITEM", MEDIUM),
               TITLE_PLATE),
        freeItem("GetItemPanelScript/m_Item2Button", -1, 330),
        freeItemPicture("GetItemPanelScript/m_Item2Button/picture", "GetItemPanelScript/m_Item2Button",
                        "item_multiball"),
        freeItemLabel("GetItemPanelScript/m_Item2Button/label", "GetItemPanelScript/m_Item2Button", "MULTI-BALL"),
        freeItem("GetItemPanelScript/m_Item3Button", 1, 330),
        freeItemPicture("GetItemPanelScript/m_Item3Button/picture", "GetItemPanelScript/m_Item3Button", "item_split"),
        freeItemLabel("GetItemPanelScript/m_Item3Button/label", "GetItemPanelScript/m_Item3Button", "SPLIT BALL"),
        freeItem("GetItemPanelScript/m_Item4Button", -1, 70),
        freeItemPicture("GetItemPanelScript/m_Item4Button/picture", "GetItemPanelScript/m_Item4Button", "item_missile"),
        freeItemLabel("GetItemPanelScript/m_Item4Button/label", "GetItemPanelScript/m_Item4Button", "MISSILE"),
        freeItem("GetItemPanelScript/m_Item5Button", 1, 70),
        freeItemPicture("GetItemPanelScript/m_Item5Button/picture", "GetItemPanelScript/m_Item5Button", "item_magnet"),
        freeItemLabel("GetItemPanelScript/m_Item5Button/label", "GetItemPanelScript/m_Item5Button", "MAGNET"),
        freeItem("GetItemPanelScript/m_Item7Button", 0, -190),
        freeItemPicture("GetItemPanelScript/m_Item7Button/picture", "GetItemPanelScript/m_Item7Button",
                        "item_gothrough"),
        freeItemLabel("GetItemPanelScript/m_Item7Button/label", "GetItemPanelScript/m_Item7Button", "GO-THROUGH"),
        button("GetItemPanelScript/m_YesButton", MIDDLE, -215, -425, 400, 140, "YES", MEDIUM, true),
        button("GetItemPanelScript/m_NoButton", MIDDLE, 215, -425, 400, 140, "NO", MEDIUM, true),
        button("GetItemPanelScript/m_BackButton", MIDDLE, 0, -595, 600, 140, "BACK", MEDIUM),

        // Clear: the close button sits above the central banner (300 by 250 dp in the middle of
        // the screen), the menu keeps clear of the bottom banner: next level, the largest, over
        // the way to the stages, the menu and the ad-free hour, and the links two by two under
        // them. The word of the result keeps a letter's height of its plate all round.
        inColour(tinted(picture("ClearPanelScript/m_ClearPicture", nullptr, MIDDLE, 0, 600, 900, 260, "plate", true,
                                "CLEAR!", RESULT),
                        CARD),
                 CLEAR_GOLD),
        // The stage's figures on a card over the plate, shown with it.
        tinted(picture("ClearPanelScript/m_ClearPicture/figures", "ClearPanelScript/m_ClearPicture", TOP, 0, 103, 900,
                       190, "plate"),
               CARD),
        text("ClearPanelScript/m_ClearPicture/time", "ClearPanelScript/m_ClearPicture/figures", MIDDLE, -225, 42, 440,
             60, "TIME 0:00.00", SMALL),
        inColour(text("ClearPanelScript/m_ClearPicture/best", "ClearPanelScript/m_ClearPicture/figures", MIDDLE, 225, 42,
                      440, 60, "BEST 0:00.00", SMALL),
                 CLEAR_GOLD),
        text("ClearPanelScript/m_ClearPicture/blocks", "ClearPanelScript/m_ClearPicture/figures", MIDDLE, -225, -42, 440,
             60, "BLOCKS 0", SMALL),
        text("ClearPanelScript/m_ClearPicture/mostBalls", "ClearPanelScript/m_ClearPicture/figures", MIDDLE, 225, -42,
             440, 60, "MOST BALLS 0", SMALL),
        button("ClearPanelScript/m_CloseButton", MIDDLE, 0, 490, 360, 130, "CLOSE", SMALL, true),
        primary(button("ClearPanelScript/m_NextLevelButton", MIDDLE, 0, 330, 840, 180, "NEXT LEVEL", LARGE, true)),
        button("ClearPanelScript/m_SelectLevelButton", MIDDLE, 0, 135, 840, 150, "SELECT LEVEL", MEDIUM, true),
        button("ClearPanelScript/m_MainMenuButton", MIDDLE, 0, -45, 840, 150, "MAIN MENU", MEDIUM, true),
        button("ClearPanelScript/m_AdFree1HourButton", MIDDLE, 0, -225, 840, 150, "NO ADS FOR 1 HOUR", 52, true),
        hidden(link("ClearPanelScript/m_MoreGamesButton", -1, -395, "MORE GAMES")),
        hidden(link("ClearPanelScript/m_WriteAReviewButton", 1, -395, "WRITE A REVIEW")),
        hidden(link("ClearPanelScript/m_YoutubeButton", -1, -530, "VIDEOS")),
        hidden(link("ClearPanelScript/m_TwitterButton", 1, -530, "FOLLOW US")),

        // Game over: the clear panel's places, the restart button where next level is.
        inColour(tinted(picture("GameOverPanelScript/m_GameOverPicture", nullptr, MIDDLE, 0, 600, 900, 260, "plate",
                                true, "GAME OVER", RESULT),
                        CARD),
                 GAME_OVER_RED),
        // How far the stage got, on a card over the plate and shown with it.
        tinted(picture("GameOverPanelScript/m_GameOverPicture/figures", "GameOverPanelScript/m_GameOverPicture", TOP, 0,
                       103, 900, 190, "plate"),
               CARD),
        text("GameOverPanelScript/m_GameOverPicture/cleared", "GameOverPanelScript/m_GameOverPicture/figures", MIDDLE, 0,
             42, 840, 60, "0% CLEARED", SMALL),
        inColour(text("GameOverPanelScript/m_GameOverPicture/best", "GameOverPanelScript/m_GameOverPicture/figures",
                      MIDDLE, 0, -42, 840, 60, "BEST 0%", SMALL),
                 CLEAR_GOLD),
        button("GameOverPanelScript/m_CloseButton", MIDDLE, 0, 490, 360, 130, "CLOSE", SMALL, true),
        primary(button("GameOverPanelScript/m_RestartButton", MIDDLE, 0, 330, 840, 180, "RESTART", LARGE, true)),
        button("GameOverPanelScript/m_SelectLevelButton", MIDDLE, 0, 135, 840, 150, "SELECT LEVEL", MEDIUM, true),
        button("GameOverPanelScript/m_MainMenuButton", MIDDLE, 0, -45, 840, 150, "MAIN MENU", MEDIUM, true),
        button("GameOverPanelScript/m_AdFree1HourButton", MIDDLE, 0, -225, 840, 150, "NO ADS FOR 1 HOUR", 52, true),
        hidden(link("GameOverPanelScript/m_MoreGamesButton", -1, -395, "MORE GAMES")),
        hidden(link("GameOverPanelScript/m_WriteAReviewButton", 1, -395, "WRITE A REVIEW")),
        hidden(link("GameOverPanelScript/m_YoutubeButton", -1, -530, "VIDEOS")),
        hidden(link("GameOverPanelScript/m_TwitterButton", 1, -530, "FOLLOW US")),

        // My stages: the list of the player's stages, a row a stage, as many rows a page as end
        // above the paging row by their own spacing (five on a 9:16 screen; the panel counts
        // them, ten at most); the chosen one is ringed, and the buttons under the list act on it. Under them the stage's check (or
        // the answer to the last press) on two lines, and the way to a new stage or a pasted one.
        // A delete asks once: YES and NO take the place of the page's arrows and its number.
        backButton("MyStagesPanelScript/pushBackButton"),
        outlined(text("MyStagesPanelScript/title", nullptr, TOP, 0, -250, 700, 130, "MY STAGES", TITLE)),
        myStageRow("MyStagesPanelScript/m_Row0Button", 0),
        myStageRowCursor("MyStagesPanelScript/m_Row0Button/chosen", "MyStagesPanelScript/m_Row0Button"),
        myStageRow("MyStagesPanelScript/m_Row1Button", 1),
        myStageRowCursor("MyStagesPanelScript/m_Row1Button/chosen", "MyStagesPanelScript/m_Row1Button"),
        myStageRow("MyStagesPanelScript/m_Row2Button", 2),
        myStageRowCursor("MyStagesPanelScript/m_Row2Button/chosen", "MyStagesPanelScript/m_Row2Button"),
        myStageRow("MyStagesPanelScript/m_Row3Button", 3),
        myStageRowCursor("MyStagesPanelScript/m_Row3Button/chosen", "MyStagesPanelScript/m_Row3Button"),
        myStageRow("MyStagesPanelScript/m_Row4Button", 4),
        myStageRowCursor("MyStagesPanelScript/m_Row4Button/chosen", "MyStagesPanelScript/m_Row4Button"),
        myStageRow("MyStagesPanelScript/m_Row5Button", 5),
        myStageRowCursor("MyStagesPanelScript/m_Row5Button/chosen", "MyStagesPanelScript/m_Row5Button"),
        myStageRow("MyStagesPanelScript/m_Row6Button", 6),
        myStageRowCursor("MyStagesPanelScript/m_Row6Button/chosen", "MyStagesPanelScript/m_Row6Button"),
        myStageRow("MyStagesPanelScript/m_Row7Button", 7),
        myStageRowCursor("MyStagesPanelScript/m_Row7Button/chosen", "MyStagesPanelScript/m_Row7Button"),
        myStageRow("MyStagesPanelScript/m_Row8Button", 8),
        myStageRowCursor("MyStagesPanelScript/m_Row8Button/chosen", "MyStagesPanelScript/m_Row8Button"),
        myStageRow("MyStagesPanelScript/m_Row9Button", 9),
        myStageRowCursor("MyStagesPanelScript/m_Row9Button/chosen", "MyStagesPanelScript/m_Row9Button"),
        button("MyStagesPanelScript/m_PreviousPageButton", BOTTOM, -380, 630, 200, 120, "<", 52, true),
        text("MyStagesPanelScript/m_PageText", nullptr, BOTTOM, 0, 630, 500, 70, "", SMALL),
        button("MyStagesPanelScript/m_NextPageButton", BOTTOM, 380, 630, 200, 120, ">", 52, true),
        button("MyStagesPanelScript/m_YesButton", BOTTOM, -110, 630, 200, 120, "YES", SMALL, true),
        button("MyStagesPanelScript/m_NoButton", BOTTOM, 110, 630, 200, 120, "NO", SMALL, true),
        text("MyStagesPanelScript/m_DetailText", nullptr, BOTTOM, 0, 522, 1000, 56, "", NOTE),
        text("MyStagesPanelScript/m_DetailNoteText", nullptr, BOTTOM, 0, 466, 1000, 56, "", NOTE),
        button("MyStagesPanelScript/m_PlayButton", BOTTOM, -265, 365, 500, 120, "PLAY", 48, true),
        button("MyStagesPanelScript/m_EditButton", BOTTOM, 265, 365, 500, 120, "EDIT", 48, true),
        button("MyStagesPanelScript/m_CopyCodeButton", BOTTOM, -265, 230, 500, 120, "COPY CODE", 48, true),
        button("MyStagesPanelScript/m_DeleteButton", BOTTOM, 265, 230, 500, 120, "DELETE", 48, true),
        button("MyStagesPanelScript/pushNewButton", BOTTOM, -265, 95, 500, 120, "NEW", 48),
        button("MyStagesPanelScript/pushPasteCodeButton", BOTTOM, 265, 95, 500, 120, "PASTE CODE", 48),

        // The editor: the grid is laid out and framed by the panel's script, as wide as the
        // panel where the room allows, between the band at the top (back, the stage's name and
        // the tool in hand) and the controls at the bottom, in rows from the bottom up: the steps
        // with CHECK and TEST; the tools, the chosen one ringed; clear, mirror and the zoom; and
        // the palette, each swatch a block as play draws it, in the order of the number keys
        // that choose them (1 to 9, then 0 for the eraser). Over the grid's foot, once a check
        // has run, its result on a card. Everything keeps within the grid's width.
        backButton("StageEditorPanelScript/pushBackButton"),
        outlined(text("StageEditorPanelScript/m_TitleText", nullptr, TOP, 130, -70, 760, 56, "STAGE 1", SMALL)),
        outlined(
            text("StageEditorPanelScript/m_ToolText", nullptr, TOP, 130, -128, 760, 50, "BRUSH \xC2\xB7 GREEN", NOTE)),
        editorButton("StageEditorPanelScript/pushUndoButton", -409, 70, 214, "UNDO"),
        editorButton("StageEditorPanelScript/pushRedoButton", -185, 70, 214, "REDO"),
        editorButton("StageEditorPanelScript/pushCheckButton", 64, 70, 264, "CHECK"),
        primary(button("StageEditorPanelScript/pushTestButton", BOTTOM, 361, 70, 310, 116, "TEST", 50)),
        editorButton("StageEditorPanelScript/pushBrushButton", -389.5f, 198, 240, "BRUSH"),
        toolRing("StageEditorPanelScript/pushBrushButton/chosen", "StageEditorPanelScript/pushBrushButton", 240),
        editorButton("StageEditorPanelScript/pushLineButton", -169.5f, 198, 180, "LINE"),
        toolRing("StageEditorPanelScript/pushLineButton/chosen", "StageEditorPanelScript/pushLineButton", 180),
        editorButton("StageEditorPanelScript/pushBoxButton", 18, 198, 175, "BOX"),
        toolRing("StageEditorPanelScript/pushBoxButton/chosen", "StageEditorPanelScript/pushBoxButton", 175),
        editorButton("StageEditorPanelScript/pushFillButton", 201.5f, 198, 172, "FILL"),
        toolRing("StageEditorPanelScript/pushFillButton/chosen", "StageEditorPanelScript/pushFillButton", 172),
        editorButton("StageEditorPanelScript/pushHandButton", 403.5f, 198, 212, "HAND"),
        toolRing("StageEditorPanelScript/pushHandButton/chosen", "StageEditorPanelScript/pushHandButton", 212),
        editorButton("StageEditorPanelScript/pushClearButton", -293, 326, 240, "CLEAR"),
        editorButton("StageEditorPanelScript/pushMirrorButton", -16, 326, 290, "MIRROR"),
        button("StageEditorPanelScript/pushZoomOutButton", BOTTOM, 206, 326, 130, 116, "-", 52),
        button("StageEditorPanelScript/pushZoomInButton", BOTTOM, 348, 326, 130, 116, "+", 52),
        swatch("StageEditorPanelScript/m_Colour0Button", 0, "GREEN"),
        swatchBlock("StageEditorPanelScript/m_Colour0Button/block", "StageEditorPanelScript/m_Colour0Button"),
        swatchRing("StageEditorPanelScript/m_Colour0Button/chosen", "StageEditorPanelScript/m_Colour0Button"),
        swatch("StageEditorPanelScript/m_Colour1Button", 1, "CYAN"),
        swatchBlock("StageEditorPanelScript/m_Colour1Button/block", "StageEditorPanelScript/m_Colour1Button"),
        swatchRing("StageEditorPanelScript/m_Colour1Button/chosen", "StageEditorPanelScript/m_Colour1Button"),
        swatch("StageEditorPanelScript/m_Colour2Button", 2, "YELLOW"),
        swatchBlock("StageEditorPanelScript/m_Colour2Button/block", "StageEditorPanelScript/m_Colour2Button"),
        swatchRing("StageEditorPanelScript/m_Colour2Button/chosen", "StageEditorPanelScript/m_Colour2Button"),
        swatch("StageEditorPanelScript/m_Colour3Button", 3, "ORANGE"),
        swatchBlock("StageEditorPanelScript/m_Colour3Button/block", "StageEditorPanelScript/m_Colour3Button"),
        swatchRing("StageEditorPanelScript/m_Colour3Button/chosen", "StageEditorPanelScript/m_Colour3Button"),
        swatch("StageEditorPanelScript/m_Colour4Button", 4, "VIOLET"),
        swatchBlock("StageEditorPanelScript/m_Colour4Button/block", "StageEditorPanelScript/m_Colour4Button"),
        swatchRing("StageEditorPanelScript/m_Colour4Button/chosen", "StageEditorPanelScript/m_Colour4Button"),
        swatch("StageEditorPanelScript/m_Colour5Button", 5, "WHITE"),
        swatchBlock("StageEditorPanelScript/m_Colour5Button/block", "StageEditorPanelScript/m_Colour5Button"),
        swatchRing("StageEditorPanelScript/m_Colour5Button/chosen", "StageEditorPanelScript/m_Colour5Button"),
        swatch("StageEditorPanelScript/m_Colour6Button", 6, "MAGENTA"),
        swatchBlock("StageEditorPanelScript/m_Colour6Button/block", "StageEditorPanelScript/m_Colour6Button"),
        swatchRing("StageEditorPanelScript/m_Colour6Button/chosen", "StageEditorPanelScript/m_Colour6Button"),
        swatch("StageEditorPanelScript/m_Colour7Button", 7, "RED"),
        swatchBlock("StageEditorPanelScript/m_Colour7Button/block", "StageEditorPanelScript/m_Colour7Button"),
        swatchRing("StageEditorPanelScript/m_Colour7Button/chosen", "StageEditorPanelScript/m_Colour7Button"),
        swatch("StageEditorPanelScript/m_Colour8Button", 8, "UNBREAKABLE"),
        swatchBlock("StageEditorPanelScript/m_Colour8Button/block", "StageEditorPanelScript/m_Colour8Button"),
        swatchRing("StageEditorPanelScript/m_Colour8Button/chosen", "StageEditorPanelScript/m_Colour8Button"),
        swatch("StageEditorPanelScript/m_Colour9Button", 9, "ERASER"),
        swatchBlock("StageEditorPanelScript/m_Colour9Button/block", "StageEditorPanelScript/m_Colour9Button"),
        swatchRing("StageEditorPanelScript/m_Colour9Button/chosen", "StageEditorPanelScript/m_Colour9Button"),
        // Where the keys paint: moved over a cell of the grid by the panel's script.
        hidden(tinted(picture("StageEditorPanelScript/m_Cursor", nullptr, BOTTOM_LEFT, 40, 40, 40, 40, "highlight"),
                      CHOSEN)),
        hidden(tinted(picture("StageEditorPanelScript/m_CheckCard", nullptr, BOTTOM, 0, 620, 1000, 170, "plate"),
                      CARD)),
        text("StageEditorPanelScript/m_CheckCard/result", "StageEditorPanelScript/m_CheckCard", MIDDLE, 0, 38, 920, 60,
             "", SMALL),
        text("StageEditorPanelScript/m_CheckCard/times", "StageEditorPanelScript/m_CheckCard", MIDDLE, 0, -38, 920,
             60, "", SMALL),

        // Over the field: the hint before the launch (placed by its script between the racket
        // and the bottom of the screen) and the banner of the two seconds after a clear or the
        // last life.
        hidden(outlined(
            text("FeedbackPanelScript/m_LaunchHintText", nullptr, BOTTOM, 0, 300, 1000, 90, "TAP TO LAUNCH", 58))),
        inColour(tinted(picture("FeedbackPanelScript/m_BannerPicture", nullptr, MIDDLE, 0, 150, 1040, 240, "plate", true,
                                "CLEAR", 96),
                        CARD),
                 CLEAR_GOLD),
        // What a caught item did, where it was caught: a few labels the panel moves and reuses.
        hidden(inColour(outlined(text("FeedbackPanelScript/m_ItemLabel0", nullptr, MIDDLE, 0, 0, 560, 80, "", 52)),
                        CLEAR_GOLD)),
        hidden(inColour(outlined(text("FeedbackPanelScript/m_ItemLabel1", nullptr, MIDDLE, 0, 0, 560, 80, "", 52)),
                        CLEAR_GOLD)),
        hidden(inColour(outlined(text("FeedbackPanelScript/m_ItemLabel2", nullptr, MIDDLE, 0, 0, 560, 80, "", 52)),
                        CLEAR_GOLD)),
        hidden(inColour(outlined(text("FeedbackPanelScript/m_ItemLabel3", nullptr, MIDDLE, 0, 0, 560, 80, "", 52)),
                        CLEAR_GOLD)),
    };
    return elements;
}
