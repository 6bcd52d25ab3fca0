/*
 * Makes the panels' methods callable by name. Each row of the table pairs a class name and a
 * method name, as text, with a small function that takes the game controller and calls that method
 * on the panel held in one of its fields. panelOperations() gives the whole table for walking
 * through, and findPanelOperation() looks up one row by its two names; the caller then runs the
 * row's function with a controller. The table holds no panel and no state of the game, so what a
 * row does depends wholly on the controller passed in.
 */
#include "game/Scenes/PanelOperations.h"

#include <cstring>

#include "game/GameControllerScript.h"
#include "game/Scenes/ClearPanelScript.h"
#include "game/Scenes/GameOverPanelScript.h"
#include "game/Scenes/GetItemPanelScript.h"
#include "game/Scenes/MainMenuPanelScript.h"
#include "game/Scenes/MyStagesPanelScript.h"
#include "game/Scenes/PausePanelScript.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/Scenes/StageEditorPanelScript.h"

// One entry per operation: the panel is reached through the game controller, as the
// buttons reach it in the scene.
#define PANEL_OPERATION(Class, field, op) \
    PanelOperation { #Class, #op, [](GC& gc) { gc.field->op(); } }

// The table is kept by hand, panel by panel from the main menu to the stage editor, and a caller
// walking it meets the rows in that order. A new panel method cannot be reached by name until it
// gets a row here. Renaming a method without its row stops the build, since the row calls it;
// renaming both changes the text as well, and a lookup by the old name then finds nothing. Beside
// the button presses there are rows for setting up and refreshing, such as setInitialSettings,
// updateOptionTexts and timerUpdate_GetItemButton.
const std::vector<PanelOperation>& panelOperations() {
    // Built once, on the first call. The row for pushSettingsButton becomes "MainMenuPanelScript",
    // "pushSettingsButton" and a function calling gc.m_MainMenuPanel->pushSettingsButton(). The
    // class is used only as text, while the field picks the object, so the compiler does not
    // notice a class name that does not match its field. The functions capture nothing and read
    // the field when run: the table can be built before the panels exist, but the field must be
    // set by the time a row is run. A method needs to be public and callable without arguments to
    // have a row, which is why the list's rows go through pushRow0Button to pushRow9Button and not
    // chooseRow(int).
    static const std::vector<PanelOperation> operations = {
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, setInitialSettings),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushContinueButton),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushQuickPlayButton),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushSelectDifficultyButton),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushSettingsButton),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushMoreGamesButton),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushWriteAReviewButton),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushYoutubeButton),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushTwitterButton),
        PANEL_OPERATION(MainMenuPanelScript, m_MainMenuPanel, pushMyStagesButton),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, setInitialSettings),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushControl0Button),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushControl1Button),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, updateOptionTexts),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushDragSensitivityDownButton),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushDragSensitivityUpButton),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushBlockPatternsButton),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushBackButton),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushReduceMotionButton),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushVibrationButton),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushMusicButton),
        PANEL_OPERATION(SettingsPanelScript, m_SettingsPanel, pushAimLineButton),
        PANEL_OPERATION(SelectDifficultyPanelScript, m_SelectDifficultyPanel, setInitialSettings),
        PANEL_OPERATION(SelectDifficultyPanelScript, m_SelectDifficultyPanel, updateTexts),
        PANEL_OPERATION(SelectDifficultyPanelScript, m_SelectDifficultyPanel, pushNormalButton),
        PANEL_OPERATION(SelectDifficultyPanelScript, m_SelectDifficultyPanel, pushVeryEasyButton),
        PANEL_OPERATION(SelectDifficultyPanelScript, m_SelectDifficultyPanel, pushExtremelyEasyButton),
        PANEL_OPERATION(SelectDifficultyPanelScript, m_SelectDifficultyPanel, pushBackButton),
        PANEL_OPERATION(SelectLayoutPanelScript, m_SelectLayoutPanel, setInitialSettings),
        PANEL_OPERATION(SelectLayoutPanelScript, m_SelectLayoutPanel, pushMoreBricksButton),
        PANEL_OPERATION(SelectLayoutPanelScript, m_SelectLayoutPanel, pushHardButton),
        PANEL_OPERATION(SelectLayoutPanelScript, m_SelectLayoutPanel, pushNormalButton),
        PANEL_OPERATION(SelectLayoutPanelScript, m_SelectLayoutPanel, pushEasyButton),
        PANEL_OPERATION(SelectLayoutPanelScript, m_SelectLayoutPanel, pushBackButton),
        PANEL_OPERATION(SelectLevelPanelScript, m_SelectLevelPanel, setInitialSettings),
        PANEL_OPERATION(SelectLevelPanelScript, m_SelectLevelPanel, updateText),
        PANEL_OPERATION(SelectLevelPanelScript, m_SelectLevelPanel, pushPreviousButton),
        PANEL_OPERATION(SelectLevelPanelScript, m_SelectLevelPanel, pushNextButton),
        PANEL_OPERATION(SelectLevelPanelScript, m_SelectLevelPanel, pushPrevious2Button),
        PANEL_OPERATION(SelectLevelPanelScript, m_SelectLevelPanel, pushNext2Button),
        PANEL_OPERATION(SelectLevelPanelScript, m_SelectLevelPanel, pushStartButton),
        PANEL_OPERATION(SelectLevelPanelScript, m_SelectLevelPanel, pushBackButton),
        PANEL_OPERATION(PlayPanelScript, m_PlayPanel, setInitialSettings),
        PANEL_OPERATION(PlayPanelScript, m_PlayPanel, setSoundButtonImage),
        PANEL_OPERATION(PlayPanelScript, m_PlayPanel, resetGetItemButton),
        PANEL_OPERATION(PlayPanelScript, m_PlayPanel, timerUpdate_GetItemButton),
        PANEL_OPERATION(PlayPanelScript, m_PlayPanel, pushPauseButton),
        PANEL_OPERATION(PlayPanelScript, m_PlayPanel, pushGetItemButton),
        PANEL_OPERATION(PlayPanelScript, m_PlayPanel, pushReplayButton),
        PANEL_OPERATION(PlayPanelScript, m_PlayPanel, pushSoundButton),
        PANEL_OPERATION(PausePanelScript, m_PausePanel, pushResumeButton),
        PANEL_OPERATION(PausePanelScript, m_PausePanel, pushMainMenuButton),
        PANEL_OPERATION(PausePanelScript, m_PausePanel, pushSelectLevelButton),
        PANEL_OPERATION(PausePanelScript, m_PausePanel, pushAdFree1HourButton),
        PANEL_OPERATION(PausePanelScript, m_PausePanel, pushMoreGamesButton),
        PANEL_OPERATION(PausePanelScript, m_PausePanel, pushWriteAReviewButton),
        PANEL_OPERATION(PausePanelScript, m_PausePanel, pushYoutubeButton),
        PANEL_OPERATION(PausePanelScript, m_PausePanel, pushTwitterButton),
        PANEL_OPERATION(GetItemPanelScript, m_GetItemPanel, clearAllButtons),
        PANEL_OPERATION(GetItemPanelScript, m_GetItemPanel, pushItem2Button),
        PANEL_OPERATION(GetItemPanelScript, m_GetItemPanel, pushItem3Button),
        PANEL_OPERATION(GetItemPanelScript, m_GetItemPanel, pushItem4Button),
        PANEL_OPERATION(GetItemPanelScript, m_GetItemPanel, pushItem5Button),
        PANEL_OPERATION(GetItemPanelScript, m_GetItemPanel, pushItem7Button),
        PANEL_OPERATION(GetItemPanelScript, m_GetItemPanel, pushBackButton),
        PANEL_OPERATION(GetItemPanelScript, m_GetItemPanel, pushNoButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, setInitialSettings),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, clearAllButtons),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushCloseButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushNextLevelButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushMainMenuButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushSelectLevelButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushAdFree1HourButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushMoreGamesButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushWriteAReviewButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushYoutubeButton),
        PANEL_OPERATION(ClearPanelScript, m_ClearPanel, pushTwitterButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, setInitialSettings),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, clearAllButtons),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushCloseButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushRestartButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushMainMenuButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushSelectLevelButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushAdFree1HourButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushMoreGamesButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushWriteAReviewButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushYoutubeButton),
        PANEL_OPERATION(GameOverPanelScript, m_GameOverPanel, pushTwitterButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, setInitialSettings),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow0Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow1Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow2Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow3Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow4Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow5Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow6Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow7Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow8Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushRow9Button),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushPreviousPageButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushNextPageButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushPlayButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushEditButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushCopyCodeButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushDeleteButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushYesButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushNoButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushNewButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushPasteCodeButton),
        PANEL_OPERATION(MyStagesPanelScript, m_MyStagesPanel, pushBackButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, setInitialSettings),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushBackButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushZoomInButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushZoomOutButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushUndoButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushRedoButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushClearButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushMirrorButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushBrushButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushLineButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushBoxButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushFillButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushHandButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushTestButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushCheckButton),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour0Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour1Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour2Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour3Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour4Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour5Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour6Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour7Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour8Button),
        PANEL_OPERATION(StageEditorPanelScript, m_StageEditorPanel, pushColour9Button),
    };
    // The reference stays good until the program ends, because the vector is static, and being
    // const it is never resized, so pointers to its rows stay good too. Running a row calls the
    // method straight away, without asking whether the panel is on view or its button visible;
    // only the method's own tests apply. MyStagesPanelScript's pushYesButton, for one, does
    // nothing unless a delete is waiting. A row also does no more than the one call:
    // pushPasteCodeButton merely asks for the clipboard, and the stage is added by a later
    // onFrame() of that panel.
    return operations;
}

#undef PANEL_OPERATION

// Both names are needed, as many methods share theirs: pushMainMenuButton is found under
// PausePanelScript, ClearPanelScript and GameOverPanelScript, and setInitialSettings under most
// panels. The result points into the static table, so the caller neither frees it nor has to copy
// it. Both arguments must be real C strings, since strcmp does not accept null.
const PanelOperation* findPanelOperation(const char* panelClass, const char* name) {
    // Goes through the rows by reference on purpose: the address returned below has to be that of
    // the row in the table. With a copy as the loop variable it would point at an object that is
    // gone once the function returns. The first lookup also builds the table if nothing has asked
    // for it before.
    for (const PanelOperation& op : panelOperations()) {
        // strcmp compares the characters; == on the pointers would compare addresses and could
        // miss equal names stored in different places. The match is exact, with case and the whole
        // name counting, so "pushRow1" does not find pushRow1Button. The method name is compared
        // only when the class fits. Should a pair ever be listed twice, the upper row is the one
        // found.
        if (std::strcmp(op.panelClass, panelClass) == 0 && std::strcmp(op.name, name) == 0) return &op;
    }
    // Null is the answer for a pair without a row, and the caller has to test for it before
    // running anything. That covers misspelt names, a real method asked for under the wrong class,
    // such as pushCloseButton under PausePanelScript, and methods that exist but have no row, such
    // as MainMenuPanelScript's private updateQuickPlayTexts.
    return nullptr;
}
