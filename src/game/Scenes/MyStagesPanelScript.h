#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "game/MyStages/CustomStagePlay.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct MyStage;

// The player's own stages: a list of up to a hundred, as many a page as the screen has room
// for (five at least, ten at most), and for the one chosen
// PLAY, EDIT, COPY CODE and DELETE (which asks once); NEW opens the editor on an empty stage
// and PASTE CODE adds the stage a code on the clipboard holds. What a press did, or why it
// did nothing, is said on the two lines under the list.
class MyStagesPanelScript : public engine::Component {
public:
    // The rows the layout table has, and the fewest a page shows on any screen.
    static constexpr int ROWS = 10;
    static constexpr int LEAST_ROWS = 5;

    std::array<engine::GameObject*, ROWS> m_RowButtons{};
    std::array<engine::Text*, ROWS> m_RowTexts{};
    std::array<engine::GameObject*, ROWS> m_RowCursors{};
    engine::GameObject* m_PreviousPageButton = nullptr;
    engine::GameObject* m_NextPageButton = nullptr;
    engine::Text* m_PageText = nullptr;
    engine::GameObject* m_YesButton = nullptr;
    engine::GameObject* m_NoButton = nullptr;
    engine::Text* m_DetailText = nullptr;
    engine::Text* m_DetailNoteText = nullptr;
    engine::GameObject* m_PlayButton = nullptr;
    engine::GameObject* m_EditButton = nullptr;
    engine::GameObject* m_CopyCodeButton = nullptr;
    engine::Image* m_CopyCodeImage = nullptr;
    engine::GameObject* m_DeleteButton = nullptr;

    // The page on view (0 first) and the slot of the stage chosen (-1 none).
    int m_Page = 0;
    int m_ChosenSlot = -1;
    // 1 while DELETE waits for YES or NO, and while a paste waits for the clipboard.
    int m_ConfirmingDelete = 0;
    int m_WaitingForPaste = 0;
    // The rows a page, counted for a panel this many screen pixels high.
    int m_RowsAPage = LEAST_ROWS;
    float m_RowsCountedFor = -1.0f;

    void setInitialSettings();
    // A paste that the clipboard has answered.
    void onFrame() override;

    void pushRow0Button() { chooseRow(0); }
    void pushRow1Button() { chooseRow(1); }
    void pushRow2Button() { chooseRow(2); }
    void pushRow3Button() { chooseRow(3); }
    void pushRow4Button() { chooseRow(4); }
    void pushRow5Button() { chooseRow(5); }
    void pushRow6Button() { chooseRow(6); }
    void pushRow7Button() { chooseRow(7); }
    void pushRow8Button() { chooseRow(8); }
    void pushRow9Button() { chooseRow(9); }
    void pushPreviousPageButton();
    void pushNextPageButton();
    void pushPlayButton();
    void pushEditButton();
    void pushCopyCodeButton();
    void pushDeleteButton();
    void pushYesButton();
    void pushNoButton();
    void pushNewButton();
    void pushPasteCodeButton();
    void pushBackButton();

    // Chooses a kept stage and turns to its page; the list shows it when next entered.
    void choose(int slot);
    // The rows a page on this screen: those of the table that end above the paging row by the
    // rows' own spacing.
    int rowsAPage() const;

private:
    // The rows a page again, when the screen has changed since they were counted.
    void followScreen();
    void chooseRow(int row);
    const MyStage* chosen() const;
    int pageCount() const;
    // The rows, the page, the buttons and the lines, from the stages kept.
    void refresh();
    void say(const std::string& first, const std::string& second);
    void sayChosen();
    void addPasted(const std::string& text);
    void playEnded(CustomStagePlay::Outcome outcome);
};
