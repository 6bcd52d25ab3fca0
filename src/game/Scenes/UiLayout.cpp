#include "game/Scenes/UiLayout.h"

namespace {

// Anchor points.
struct At {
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
constexpr float LARGE = 72.0f;
constexpr float MEDIUM = 58.0f;
constexpr float SMALL = 46.0f;
constexpr float TINY = 40.0f;

// The element kinds as a designer writes them.
UiElementLayout button(const char* name, At at, float x, float y, float w, float h, const char* label, float font,
                       bool hidden = false) {
    return {UiKind::BUTTON, name, nullptr, at.x, at.y, x, y, w, h, "button", label, font, hidden};
}
UiElementLayout text(const char* name, const char* parent, At at, float x, float y, float w, float h,
                     const char* value, float font) {
    return {UiKind::TEXT, name, parent, at.x, at.y, x, y, w, h, nullptr, value, font, false};
}
UiElementLayout picture(const char* name, const char* parent, At at, float x, float y, float w, float h,
                        const char* sprite, bool hidden = false, const char* caption = nullptr,
                        float font = MEDIUM) {
    return {UiKind::PICTURE, name, parent, at.x, at.y, x, y, w, h, sprite, caption, font, hidden};
}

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

// The dark face of cards and plaques over the field.
constexpr UiColour CARD{0.13f, 0.16f, 0.32f, 1.0f};
constexpr UiColour TITLE_PLATE{0.16f, 0.2f, 0.38f, 1.0f};
constexpr UiColour CHOSEN{1.0f, 0.84f, 0.2f, 1.0f};
constexpr UiColour CLEAR_GOLD = UI_CLEAR_COLOUR;
constexpr UiColour GAME_OVER_RED = UI_GAME_OVER_COLOUR;
constexpr UiColour TRACK{0.22f, 0.24f, 0.32f, 1.0f};
constexpr UiColour BAR{0.35f, 0.85f, 1.0f, 1.0f};

// Shared pieces. Every button is at least 120 reference pixels high, over 7 mm on a phone.
UiElementLayout backButton(const char* name) { return button(name, TOP_LEFT, 150, -100, 240, 130, "BACK", SMALL); }
UiElementLayout title(const char* name, const char* value) {
    return outlined(text(name, nullptr, TOP, 0, -300, 960, 130, value, TITLE));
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
        {"FeedbackPanelScript", "FeedbackPanel", true, true, true, true, UiBackdrop::FIELD, true},
    };
    return panels;
}

const std::vector<UiElementLayout>& uiElementLayouts() {
    static const std::vector<UiElementLayout> elements = {
        // Main menu: the play button first and largest, the links in a grid below.
        picture("MainMenuPanelScript/title", nullptr, TOP, 0, -190, 530, 290, "logo"),
        // Only when a stage was left paused in an earlier run: above play, the way back in.
        button("MainMenuPanelScript/m_ContinueButton", MIDDLE, 0, 470, 840, 170, "CONTINUE", LARGE, true),
        button("MainMenuPanelScript/pushSelectDifficultyButton", MIDDLE, 0, 260, 840, 200, "PLAY", 90),
        button("MainMenuPanelScript/pushSettingsButton", MIDDLE, 0, 40, 840, 160, "SETTINGS", LARGE),
        button("MainMenuPanelScript/pushMoreGamesButton", MIDDLE, -215, -160, 410, 140, "MORE GAMES", SMALL),
        button("MainMenuPanelScript/pushWriteAReviewButton", MIDDLE, 215, -160, 410, 140, "WRITE A REVIEW", 42),
        button("MainMenuPanelScript/pushYoutubeButton", MIDDLE, -215, -330, 410, 140, "VIDEOS", SMALL),
        button("MainMenuPanelScript/pushTwitterButton", MIDDLE, 215, -330, 410, 140, "FOLLOW US", SMALL),

        // Settings: a ring (the panel's cursor) marks the control type in use; the options below
        // step or switch with a press, the switches saying their state on their face.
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
        button("SettingsPanelScript/m_DragSensitivityDownButton", MIDDLE, -300, -20, 200, 130, "-", 80),
        text("SettingsPanelScript/m_DragSensitivityText", nullptr, MIDDLE, 0, -20, 360, 130, "2.00", LARGE),
        button("SettingsPanelScript/m_DragSensitivityUpButton", MIDDLE, 300, -20, 200, 130, "+", 80),
        button("SettingsPanelScript/pushBlockPatternsButton", MIDDLE, 0, -170, 840, 140, "BLOCK PATTERNS: OFF", 50),
        button("SettingsPanelScript/m_ReduceMotionButton", MIDDLE, 0, -330, 840, 140, "REDUCE MOTION: OFF", 50),
        button("SettingsPanelScript/m_VibrationButton", MIDDLE, 0, -490, 840, 140, "VIBRATION: ON", 50),

        // Difficulty: a name and the share of stages opened on each button, the arrow beside
        // the one played last.
        backButton("SelectDifficultyPanelScript/pushBackButton"),
        title("SelectDifficultyPanelScript/title", "DIFFICULTY"),
        button("SelectDifficultyPanelScript/pushNormalButton", MIDDLE, 70, 280, 740, 210, nullptr, LARGE),
        text("SelectDifficultyPanelScript/pushNormalButton/label", "SelectDifficultyPanelScript/pushNormalButton",
             MIDDLE, 0, 35, 680, 80, "NORMAL", 64),
        text("SelectDifficultyPanelScript/m_NormalButtonPercentageText", "SelectDifficultyPanelScript/pushNormalButton",
             MIDDLE, 0, -50, 680, 60, "0%", SMALL),
        picture("SelectDifficultyPanelScript/m_NormalButtonArrow", nullptr, MIDDLE, -390, 280, 110, 110, "arrow"),
        button("SelectDifficultyPanelScript/pushVeryEasyButton", MIDDLE, 70, 20, 740, 210, nullptr, LARGE),
        text("SelectDifficultyPanelScript/pushVeryEasyButton/label", "SelectDifficultyPanelScript/pushVeryEasyButton",
             MIDDLE, 0, 35, 680, 80, "VERY EASY", 64),
        text("SelectDifficultyPanelScript/m_VeryEasyButtonPercentageText",
             "SelectDifficultyPanelScript/pushVeryEasyButton", MIDDLE, 0, -50, 680, 60, "0%", SMALL),
        picture("SelectDifficultyPanelScript/m_VeryEasyButtonArrow", nullptr, MIDDLE, -390, 20, 110, 110, "arrow", true),
        button("SelectDifficultyPanelScript/pushExtremelyEasyButton", MIDDLE, 70, -240, 740, 210, nullptr, LARGE),
        text("SelectDifficultyPanelScript/pushExtremelyEasyButton/label",
             "SelectDifficultyPanelScript/pushExtremelyEasyButton", MIDDLE, 0, 35, 680, 80, "EXTREMELY EASY", 64),
        text("SelectDifficultyPanelScript/m_ExtremelyEasyButtonPercentageText",
             "SelectDifficultyPanelScript/pushExtremelyEasyButton", MIDDLE, 0, -50, 680, 60, "0%", SMALL),
        picture("SelectDifficultyPanelScript/m_ExtremelyEasyButtonArrow", nullptr, MIDDLE, -390, -240, 110, 110, "arrow",
                true),

        // Layout: in the order of the panel's arrow positions, top to bottom. Every set can be
        // chosen at all times, so the lock pictures stay hidden.
        backButton("SelectLayoutPanelScript/pushBackButton"),
        title("SelectLayoutPanelScript/title", "LAYOUT"),
        button("SelectLayoutPanelScript/pushMoreBricksButton", MIDDLE, 70, 375, 740, 200, nullptr, LARGE),
        text("SelectLayoutPanelScript/m_MoreBricksButtonNameText", "SelectLayoutPanelScript/pushMoreBricksButton",
             MIDDLE, -40, 35, 560, 80, "MORE BRICKS", 60),
        text("SelectLayoutPanelScript/m_MoreBricksButtonClearedNumText", "SelectLayoutPanelScript/pushMoreBricksButton",
             MIDDLE, -40, -50, 560, 60, "1/108", SMALL),
        picture("SelectLayoutPanelScript/m_MoreBricksButtonLockPicture", "SelectLayoutPanelScript/pushMoreBricksButton",
                RIGHT_EDGE, -80, 0, 90, 90, "lock", true),
        picture("SelectLayoutPanelScript/m_MoreBricksButtonArrow", nullptr, MIDDLE, -390, 375, 110, 110, "arrow", true),
        button("SelectLayoutPanelScript/pushHardButton", MIDDLE, 70, 125, 740, 200, nullptr, LARGE),
        text("SelectLayoutPanelScript/m_HardButtonNameText", "SelectLayoutPanelScript/pushHardButton", MIDDLE, -40, 35,
             560, 80, "HARD", 60),
        text("SelectLayoutPanelScript/m_HardButtonClearedNumText", "SelectLayoutPanelScript/pushHardButton", MIDDLE, -40,
             -50, 560, 60, "1/108", SMALL),
        picture("SelectLayoutPanelScript/m_HardButtonLockPicture", "SelectLayoutPanelScript/pushHardButton", RIGHT_EDGE,
                -80, 0, 90, 90, "lock", true),
        picture("SelectLayoutPanelScript/m_HardButtonArrow", nullptr, MIDDLE, -390, 125, 110, 110, "arrow", true),
        button("SelectLayoutPanelScript/pushNormalButton", MIDDLE, 70, -125, 740, 200, nullptr, LARGE),
        text("SelectLayoutPanelScript/m_NormalButtonNameText", "SelectLayoutPanelScript/pushNormalButton", MIDDLE, -40,
             35, 560, 80, "NORMAL", 60),
        text("SelectLayoutPanelScript/m_NormalButtonClearedNumText", "SelectLayoutPanelScript/pushNormalButton", MIDDLE,
             -40, -50, 560, 60, "1/108", SMALL),
        picture("SelectLayoutPanelScript/m_NormalButtonLockPicture", "SelectLayoutPanelScript/pushNormalButton",
                RIGHT_EDGE, -80, 0, 90, 90, "lock", true),
        picture("SelectLayoutPanelScript/m_NormalButtonArrow", nullptr, MIDDLE, -390, -125, 110, 110, "arrow"),
        button("SelectLayoutPanelScript/pushEasyButton", MIDDLE, 70, -375, 740, 200, nullptr, LARGE),
        text("SelectLayoutPanelScript/m_EasyButtonNameText", "SelectLayoutPanelScript/pushEasyButton", MIDDLE, -40, 35,
             560, 80, "EASY", 60),
        text("SelectLayoutPanelScript/m_EasyButtonClearedNumText", "SelectLayoutPanelScript/pushEasyButton", MIDDLE, -40,
             -50, 560, 60, "1/108", SMALL),
        picture("SelectLayoutPanelScript/m_EasyButtonLockPicture", "SelectLayoutPanelScript/pushEasyButton", RIGHT_EDGE,
                -80, 0, 90, 90, "lock", true),
        picture("SelectLayoutPanelScript/m_EasyButtonArrow", nullptr, MIDDLE, -390, -375, 110, 110, "arrow", true),

        // Level: the stage is laid out behind the panel as a preview, so every control sits in
        // the band below the block field.
        outlined(text("SelectLevelPanelScript/m_LevelNumText", nullptr, BOTTOM, 0, 500, 560, 130, "LEVEL 1", 84)),
        button("SelectLevelPanelScript/pushPreviousButton", BOTTOM, -400, 500, 200, 150, "<", 80),
        button("SelectLevelPanelScript/pushNextButton", BOTTOM, 400, 500, 200, 150, ">", 80),
        button("SelectLevelPanelScript/pushPrevious2Button", BOTTOM, -400, 310, 200, 150, "-10", MEDIUM),
        button("SelectLevelPanelScript/pushStartButton", BOTTOM, 0, 310, 520, 170, "START", 76),
        button("SelectLevelPanelScript/pushNext2Button", BOTTOM, 400, 310, 200, 150, "+10", MEDIUM),
        button("SelectLevelPanelScript/pushBackButton", BOTTOM, 0, 125, 420, 130, "BACK", SMALL),

        // Play: the field is drawn behind, so everything keeps to the band above it. Touches
        // there are above the racket's touch area and never launch or steer.
        button("PlayPanelScript/pushPauseButton", TOP_LEFT, 120, -75, 200, 120, "PAUSE", 44),
        picture("PlayPanelScript/lifeIcon", nullptr, TOP_LEFT, 300, -75, 90, 90, "item_life"),
        outlined(text("PlayPanelScript/m_LifeNumText", nullptr, TOP_LEFT, 420, -75, 130, 100, "3", LARGE)),
        // After a lost ball, in a host that keeps the last seconds: between the lives and the
        // free item.
        button("PlayPanelScript/m_ReplayButton", TOP_LEFT, 547, -75, 112, 120, "REPLAY", 28, true),
        // A second row: where the player is, how much is left, how many balls are out.
        outlined(text("PlayPanelScript/m_LevelText", nullptr, TOP_LEFT, 330, -172, 580, 56, "NORMAL", TINY)),
        hidden(outlined(text("PlayPanelScript/m_BallCountText", nullptr, TOP_RIGHT, -190, -172, 340, 56, "", TINY))),
        tinted(picture("PlayPanelScript/m_BlocksLeftTrack", nullptr, TOP, 0, -206, 1000, 12, "bar"), TRACK),
        tinted(picture("PlayPanelScript/m_BlocksLeftBar", nullptr, TOP, 0, -206, 1000, 12, "bar"), BAR),
        button("PlayPanelScript/m_GetItemButton", TOP_RIGHT, -340, -75, 260, 120, "FREE ITEM", TINY, true),
        button("PlayPanelScript/pushSoundButton", TOP_RIGHT, -100, -75, 160, 120, nullptr, SMALL),
        picture("PlayPanelScript/m_SoundOnImage", "PlayPanelScript/pushSoundButton", MIDDLE, 0, 0, 90, 90, "sound_on"),
        picture("PlayPanelScript/m_SoundffImage", "PlayPanelScript/pushSoundButton", MIDDLE, 0, 0, 90, 90, "sound_off",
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
        button("PausePanelScript/pushResumeButton", MIDDLE, 0, 410, 840, 180, "RESUME", LARGE),
        button("PausePanelScript/pushSelectLevelButton", MIDDLE, 0, 215, 840, 150, "SELECT LEVEL", MEDIUM),
        button("PausePanelScript/pushMainMenuButton", MIDDLE, 0, 35, 840, 150, "MAIN MENU", MEDIUM),
        button("PausePanelScript/pushAdFree1HourButton", MIDDLE, 0, -145, 840, 150, "NO ADS FOR 1 HOUR", 52),
        button("PausePanelScript/pushMoreGamesButton", MIDDLE, -215, -315, 410, 130, "MORE GAMES", SMALL),
        button("PausePanelScript/pushWriteAReviewButton", MIDDLE, 215, -315, 410, 130, "WRITE A REVIEW", 42),
        button("PausePanelScript/pushYoutubeButton", MIDDLE, -215, -475, 410, 130, "VIDEOS", SMALL),
        button("PausePanelScript/pushTwitterButton", MIDDLE, 215, -475, 410, 130, "FOLLOW US", SMALL),

        // Get item: a card over the field; each button shows the picture of its item.
        tinted(picture("GetItemPanelScript/card", nullptr, MIDDLE, 0, 0, 1020, 1400, "panel"), CARD),
        tinted(picture("GetItemPanelScript/m_ConfirmGetItemPicture", nullptr, MIDDLE, 0, 560, 900, 150, "plate", false,
                       "CHOOSE A FREE ITEM", MEDIUM),
               TITLE_PLATE),
        button("GetItemPanelScript/m_Item2Button", MIDDLE, -330, 290, 300, 280, nullptr, TINY),
        picture("GetItemPanelScript/m_Item2Button/picture", "GetItemPanelScript/m_Item2Button", TOP, 0, -95, 150, 150,
                "item_multiball"),
        text("GetItemPanelScript/m_Item2Button/label", "GetItemPanelScript/m_Item2Button", BOTTOM, 0, 50, 280, 60,
             "MULTI-BALL", TINY),
        button("GetItemPanelScript/m_Item3Button", MIDDLE, 0, 290, 300, 280, nullptr, TINY),
        picture("GetItemPanelScript/m_Item3Button/picture", "GetItemPanelScript/m_Item3Button", TOP, 0, -95, 150, 150,
                "item_split"),
        text("GetItemPanelScript/m_Item3Button/label", "GetItemPanelScript/m_Item3Button", BOTTOM, 0, 50, 280, 60,
             "SPLIT BALL", TINY),
        button("GetItemPanelScript/m_Item4Button", MIDDLE, 330, 290, 300, 280, nullptr, TINY),
        picture("GetItemPanelScript/m_Item4Button/picture", "GetItemPanelScript/m_Item4Button", TOP, 0, -95, 150, 150,
                "item_missile"),
        text("GetItemPanelScript/m_Item4Button/label", "GetItemPanelScript/m_Item4Button", BOTTOM, 0, 50, 280, 60,
             "MISSILE", TINY),
        button("GetItemPanelScript/m_Item5Button", MIDDLE, -165, -20, 300, 280, nullptr, TINY),
        picture("GetItemPanelScript/m_Item5Button/picture", "GetItemPanelScript/m_Item5Button", TOP, 0, -95, 150, 150,
                "item_magnet"),
        text("GetItemPanelScript/m_Item5Button/label", "GetItemPanelScript/m_Item5Button", BOTTOM, 0, 50, 280, 60,
             "MAGNET", TINY),
        button("GetItemPanelScript/m_Item7Button", MIDDLE, 165, -20, 300, 280, nullptr, TINY),
        picture("GetItemPanelScript/m_Item7Button/picture", "GetItemPanelScript/m_Item7Button", TOP, 0, -95, 150, 150,
                "item_gothrough"),
        text("GetItemPanelScript/m_Item7Button/label", "GetItemPanelScript/m_Item7Button", BOTTOM, 0, 50, 280, 60,
             "GO-THROUGH", TINY),
        button("GetItemPanelScript/m_YesButton", MIDDLE, -215, -270, 400, 150, "YES", MEDIUM, true),
        button("GetItemPanelScript/m_NoButton", MIDDLE, 215, -270, 400, 150, "NO", MEDIUM, true),
        button("GetItemPanelScript/m_BackButton", MIDDLE, 0, -500, 600, 150, "BACK", MEDIUM),

        // Clear: the close button sits above the central banner (300 by 250 dp in the middle of
        // the screen), the menu keeps clear of the bottom banner.
        inColour(tinted(picture("ClearPanelScript/m_ClearPicture", nullptr, MIDDLE, 0, 600, 900, 260, "plate", true,
                                "CLEAR!", 150),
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
        button("ClearPanelScript/m_NextLevelButton", MIDDLE, 0, 330, 840, 180, "NEXT LEVEL", LARGE, true),
        button("ClearPanelScript/m_SelectLevelButton", MIDDLE, 0, 135, 840, 150, "SELECT LEVEL", MEDIUM, true),
        button("ClearPanelScript/m_MainMenuButton", MIDDLE, 0, -45, 840, 150, "MAIN MENU", MEDIUM, true),
        button("ClearPanelScript/m_AdFree1HourButton", MIDDLE, 0, -225, 840, 150, "NO ADS FOR 1 HOUR", 52, true),
        button("ClearPanelScript/m_MoreGamesButton", MIDDLE, -215, -395, 410, 130, "MORE GAMES", SMALL, true),
        button("ClearPanelScript/m_WriteAReviewButton", MIDDLE, 215, -395, 410, 130, "WRITE A REVIEW", 42, true),
        button("ClearPanelScript/m_YoutubeButton", MIDDLE, -215, -555, 410, 130, "VIDEOS", SMALL, true),
        button("ClearPanelScript/m_TwitterButton", MIDDLE, 215, -555, 410, 130, "FOLLOW US", SMALL, true),

        // Game over: the clear panel's places, the restart button where next level is.
        inColour(tinted(picture("GameOverPanelScript/m_GameOverPicture", nullptr, MIDDLE, 0, 600, 900, 260, "plate",
                                true, "GAME OVER", 130),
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
        button("GameOverPanelScript/m_RestartButton", MIDDLE, 0, 330, 840, 180, "RESTART", LARGE, true),
        button("GameOverPanelScript/m_SelectLevelButton", MIDDLE, 0, 135, 840, 150, "SELECT LEVEL", MEDIUM, true),
        button("GameOverPanelScript/m_MainMenuButton", MIDDLE, 0, -45, 840, 150, "MAIN MENU", MEDIUM, true),
        button("GameOverPanelScript/m_AdFree1HourButton", MIDDLE, 0, -225, 840, 150, "NO ADS FOR 1 HOUR", 52, true),
        button("GameOverPanelScript/m_MoreGamesButton", MIDDLE, -215, -395, 410, 130, "MORE GAMES", SMALL, true),
        button("GameOverPanelScript/m_WriteAReviewButton", MIDDLE, 215, -395, 410, 130, "WRITE A REVIEW", 42, true),
        button("GameOverPanelScript/m_YoutubeButton", MIDDLE, -215, -555, 410, 130, "VIDEOS", SMALL, true),
        button("GameOverPanelScript/m_TwitterButton", MIDDLE, 215, -555, 410, 130, "FOLLOW US", SMALL, true),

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
