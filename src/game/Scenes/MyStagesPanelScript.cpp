/*
 * Drives the list of the player's own stages. A press changes the chosen slot, the page or one of
 * the two waiting flags; refresh() then redraws rows, paging and buttons from the store, and say()
 * writes the two lines under the list. choose() redraws but says nothing, so its callers write
 * their message after it. A paste takes two steps: the press asks the platform for the clipboard,
 * and onFrame() polls for the answer and hands it to addPasted(). Playing and editing leave
 * through the game controller, and a played stage reports back through playEnded().
 */
#include "game/Scenes/MyStagesPanelScript.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/MyStages/StageCode.h"
#include "game/Scenes/PanelCommon.h"
#include "game/Scenes/StageCheckWords.h"
#include "game/Scenes/StageEditorPanelScript.h"
#include "game/Scenes/UiLayout.h"

namespace {

MyStageStore& store() { return GC::m_GameController->m_MyStages.store(); }

void setText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text != value) text->text = value;
}

// Why a code was refused, in a line that reads across a phone; the reader's own words go to
// the log in full.
const char* refusal(const std::string& reason) {
    // rfind with position 0 is a prefix test, while "version" may stand anywhere in the reason.
    // The prefixes go first, so a reason that begins with "damaged" and also mentions a version
    // reads as damaged.
    if (reason.rfind("not a stage code", 0) == 0) return "THAT IS NOT A STAGE CODE";
    if (reason.rfind("truncated", 0) == 0) return "THE CODE IS CUT SHORT";
    if (reason.rfind("damaged", 0) == 0) return "THE CODE IS DAMAGED";
    if (reason.find("version") != std::string::npos) return "A CODE OF ANOTHER VERSION";
    return "THE CODE WAS REFUSED";
}

}  // namespace

void MyStagesPanelScript::setInitialSettings() {
    // The list clears the field: nothing of the menu's grid or the editor's stays behind it.
    GC::m_GameController->clearObjs();
    m_ConfirmingDelete = 0;
    m_WaitingForPaste = 0;
    // A choice that still exists is kept across visits; otherwise the first stage is taken, or -1
    // when there are none.
    if (chosen() == nullptr) m_ChosenSlot = store().stages().empty() ? -1 : store().stages().front().slot;
    // No height equals -1, so followScreen() is made to count the rows again.
    m_RowsCountedFor = -1.0f;
    followScreen();
    // followScreen() redraws only when the number of rows changed, so the choice is made here in
    // any case to fill the list.
    choose(m_ChosenSlot);
    sayChosen();
}

// A slot that is not in the store leaves nothing chosen (-1). Otherwise the page follows from the
// position in the list, not from the slot number: the stage at index 12 with 5 rows a page is on
// page 12 / 5 = 2.
void MyStagesPanelScript::choose(int slot) {
    const std::vector<MyStage>& stages = store().stages();
    m_ChosenSlot = -1;
    for (size_t i = 0; i < stages.size(); ++i) {
        if (stages[i].slot != slot) continue;
        m_ChosenSlot = slot;
        m_Page = static_cast<int>(i) / m_RowsAPage;
    }
    // With no match the old page may lie past the end after a delete. An empty list has 0 pages,
    // and the inner max keeps the upper bound at 0 rather than -1.
    m_Page = std::clamp(m_Page, 0, std::max(0, pageCount() - 1));
    refresh();
}

const MyStage* MyStagesPanelScript::chosen() const { return m_ChosenSlot >= 0 ? store().find(m_ChosenSlot) : nullptr; }

int MyStagesPanelScript::pageCount() const {
    // Rounds up: 11 stages at 5 a page give (11 + 4) / 5 = 3 pages, and no stages give 4 / 5 = 0.
    return (static_cast<int>(store().stages().size()) + m_RowsAPage - 1) / m_RowsAPage;
}

int MyStagesPanelScript::rowsAPage() const {
    const engine::UiSystem& ui = engine::Engine::get().ui();
    if (m_PreviousPageButton == nullptr || m_RowButtons[0] == nullptr || m_RowButtons[1] == nullptr) return LEAST_ROWS;
    const engine::Rect first = ui.rectOf(*m_RowButtons[0]);
    const engine::Rect second = ui.rectOf(*m_RowButtons[1]);
    // A rectangle's y is its lower edge, with y growing upwards. Row 0 at y 500 over row 1 at y
    // 440, 50 high, gives a gap of 500 - 490 = 10.
    const float spacing = first.y - (second.y + second.height);
    const engine::Rect paging = ui.rectOf(*m_PreviousPageButton);
    const float lowest = paging.y + paging.height + spacing;
    int rows = LEAST_ROWS;
    // The first LEAST_ROWS rows are taken without measuring. With the paging row at y 100, 40
    // high, and a gap of 10, a further row counts while its lower edge is at 150 or above.
    while (rows < ROWS && m_RowButtons[static_cast<size_t>(rows)] != nullptr &&
           ui.rectOf(*m_RowButtons[static_cast<size_t>(rows)]).y >= lowest) {
        ++rows;
    }
    return rows;
}

// A window can be resized with the list open: the page is turned to keep the chosen stage.
void MyStagesPanelScript::followScreen() {
    const float height = engine::Engine::get().ui().rectOf(*gameObject()).height;
    if (height == m_RowsCountedFor) return;
    // Noted before the count, so a new height that gives the same number of rows is not measured
    // again on each frame.
    m_RowsCountedFor = height;
    const int rows = rowsAPage();
    if (rows == m_RowsAPage) return;
    m_RowsAPage = rows;
    choose(m_ChosenSlot);
}

void MyStagesPanelScript::refresh() {
    const std::vector<MyStage>& stages = store().stages();
    for (int row = 0; row < ROWS; ++row) {
        // Rows past m_RowsAPage would point at stages of the next page, so they are hidden even
        // when the index exists.
        const size_t index = static_cast<size_t>(m_Page * m_RowsAPage + row);
        const bool shown = row < m_RowsAPage && index < stages.size();
        panel::setVisible(m_RowButtons[static_cast<size_t>(row)], shown);
        // `shown` comes first because stages[index] may be read only when the index is inside the
        // list.
        panel::setVisible(m_RowCursors[static_cast<size_t>(row)], shown && stages[index].slot == m_ChosenSlot);
        // A stage with a code to give says so beside its name.
        if (shown) {
            setText(m_RowTexts[static_cast<size_t>(row)],
                    stages[index].canGiveCode() ? stages[index].name + " \xC2\xB7 CHECKED" : stages[index].name);
        }
    }
    // While DELETE waits for its answer, YES and NO replace the paging and the four stage buttons.
    const bool confirming = m_ConfirmingDelete != 0;
    const int pages = pageCount();
    panel::setVisible(m_PreviousPageButton, !confirming && pages > 1);
    panel::setVisible(m_NextPageButton, !confirming && pages > 1);
    char line[48];
    if (stages.empty() || confirming) {
        line[0] = '\0';
    } else {
        // Counted from 1 for the player: page 2 at 5 rows of 12 stages starts at 11 and is cut at
        // 12, "11-12 OF 12".
        const int first = m_Page * m_RowsAPage + 1;
        const int last = std::min(static_cast<int>(stages.size()), first + m_RowsAPage - 1);
        std::snprintf(line, sizeof line, "%d-%d OF %d", first, last, static_cast<int>(stages.size()));
    }
    setText(m_PageText, line);
    panel::setVisible(m_YesButton, confirming);
    panel::setVisible(m_NoButton, confirming);
    const bool any = chosen() != nullptr && !confirming;
    for (engine::GameObject* b : {m_PlayButton, m_EditButton, m_CopyCodeButton, m_DeleteButton}) {
        panel::setVisible(b, any);
    }
    // A stage with no code to give (not checked, or edited since) has COPY CODE dimmed; pressed,
    // it says why.
    if (m_CopyCodeImage != nullptr) {
        const UiColour face = any && chosen()->canGiveCode()
                                  ? UiColour{UI_BUTTON_COLOUR[0], UI_BUTTON_COLOUR[1], UI_BUTTON_COLOUR[2], 1.0f}
                                  : UI_DIMMED_BUTTON_COLOUR;
        m_CopyCodeImage->color = {face.r, face.g, face.b, face.a};
    }
}

void MyStagesPanelScript::say(const std::string& first, const std::string& second) {
    setText(m_DetailText, first);
    setText(m_DetailNoteText, second);
}

void MyStagesPanelScript::sayChosen() {
    const MyStage* stage = chosen();
    if (stage == nullptr) {
        say("NO STAGES OF YOUR OWN YET", "TAP NEW TO DRAW ONE");
        return;
    }
    std::string first;
    std::string second;
    // The hash kept with the check is compared with that of the grid as it is now, which tells
    // whether the check still belongs to this drawing.
    StageCheckWords::stage(stage->check, stage->check.gridHash == StageCheck::gridHash(stage->grid), first, second);
    say(first, second);
}

void MyStagesPanelScript::chooseRow(int row) {
    const std::vector<MyStage>& stages = store().stages();
    const size_t index = static_cast<size_t>(m_Page * m_RowsAPage + row);
    // A negative row makes a huge index above, but it is refused here before anything is read.
    if (row < 0 || row >= m_RowsAPage || index >= stages.size()) return;
    m_ConfirmingDelete = 0;
    choose(stages[index].slot);
    sayChosen();
}

void MyStagesPanelScript::pushPreviousPageButton() {
    const int pages = pageCount();
    if (pages < 1) return;
    // Adding pages - 1 steps back without going negative, so page 0 of 3 wraps to 2. The chosen
    // stage stays chosen while pages turn.
    m_Page = (m_Page + pages - 1) % pages;
    refresh();
}

void MyStagesPanelScript::pushNextPageButton() {
    const int pages = pageCount();
    if (pages < 1) return;
    m_Page = (m_Page + 1) % pages;
    refresh();
}

void MyStagesPanelScript::pushPlayButton() {
    const MyStage* stage = chosen();
    if (stage == nullptr) return;
    GC& gc = *GC::m_GameController;
    // The hook is set before the play starts, so its end finds it in place.
    gc.m_MyStages.play().setEndHook([this](CustomStagePlay::Outcome outcome) { playEnded(outcome); });
    gc.testCustomStage(stage->grid, stage->name);
}

// A stage played from the list comes back to the list, which says how it went.
void MyStagesPanelScript::playEnded(CustomStagePlay::Outcome outcome) {
    if (outcome == CustomStagePlay::Outcome::LEFT) return;
    GC::m_GameController->setCurrentGameState(GC::GameState::MY_STAGES);
    // Said after the change of state, so that the result is the last thing written on the two
    // lines.
    say(outcome == CustomStagePlay::Outcome::CLEARED ? "CLEARED!" : "OUT OF LIVES", "PLAY TRIES IT AGAIN");
}

void MyStagesPanelScript::pushEditButton() {
    if (chosen() == nullptr) return;
    GC::m_GameController->m_StageEditorPanel->open(m_ChosenSlot);
}

void MyStagesPanelScript::pushCopyCodeButton() {
    const MyStage* stage = chosen();
    if (stage == nullptr) return;
    if (!stage->canGiveCode()) {
        say("CHECK IT FIRST FOR A CODE", "EDIT, THEN CHECK");
        return;
    }
    const std::string code = StageCode::encode(stage->grid);
    if (!engine::Engine::get().platform().copyText(code)) {
        say("THE CLIPBOARD TOOK NO CODE", "TRY COPY CODE AGAIN");
        return;
    }
    char line[48];
    std::snprintf(line, sizeof line, "CODE COPIED: %d CHARACTERS", static_cast<int>(code.size()));
    say(line, "PASTE CODE ADDS IT ELSEWHERE");
}

void MyStagesPanelScript::pushDeleteButton() {
    const MyStage* stage = chosen();
    if (stage == nullptr) return;
    m_ConfirmingDelete = 1;
    refresh();
    say("DELETE " + stage->name + "?", "IT CANNOT BE BROUGHT BACK");
}

void MyStagesPanelScript::pushYesButton() {
    if (m_ConfirmingDelete == 0) return;
    // The question is closed first, so the refresh on a failed delete brings the usual buttons
    // back.
    m_ConfirmingDelete = 0;
    const MyStage* stage = chosen();
    if (stage == nullptr) {
        refresh();
        return;
    }
    // The name is copied because `stage` points at the stage about to be removed, and the message
    // still needs it.
    const std::string name = stage->name;
    if (!store().remove(m_ChosenSlot)) {
        refresh();
        say("COULD NOT DELETE " + name, "THE LOG SAYS WHY");
        return;
    }
    // The stage that took its place in the list is chosen next.
    const std::vector<MyStage>& stages = store().stages();
    // Relies on the list being in rising slot order. Of slots 2, 5 and 9, deleting 5 chooses 9,
    // deleting 9 falls back to the last one, 5, and deleting the only stage leaves -1.
    int next = -1;
    for (const MyStage& s : stages) {
        if (s.slot > m_ChosenSlot) {
            next = s.slot;
            break;
        }
    }
    if (next < 0 && !stages.empty()) next = stages.back().slot;
    choose(next);
    say(name + " DELETED", "");
}

void MyStagesPanelScript::pushNoButton() {
    m_ConfirmingDelete = 0;
    refresh();
    sayChosen();
}

void MyStagesPanelScript::pushNewButton() {
    if (store().full()) {
        say("100 STAGES KEPT ALREADY", "DELETE ONE TO MAKE ANOTHER");
        return;
    }
    const int slot = store().add(store().nextName(), StageGrid());
    if (slot < 0) {
        say("COULD NOT KEEP A NEW STAGE", "THE LOG SAYS WHY");
        return;
    }
    // Set directly, without turning the page: setInitialSettings() finds the page from this slot.
    m_ChosenSlot = slot;
    GC::m_GameController->m_StageEditorPanel->open(slot);
}

void MyStagesPanelScript::pushPasteCodeButton() {
    if (store().full()) {
        say("100 STAGES KEPT ALREADY", "DELETE ONE TO ADD ANOTHER");
        return;
    }
    m_WaitingForPaste = 1;
    say("READING THE CLIPBOARD", "");
    engine::Engine::get().platform().askForPastedText();
}

void MyStagesPanelScript::onFrame() {
    followScreen();
    if (m_WaitingForPaste == 0) return;
    std::string text;
    // No answer yet leaves the flag set, so the next frame asks again.
    if (!engine::Engine::get().platform().takePastedText(text)) return;
    m_WaitingForPaste = 0;
    addPasted(text);
}

void MyStagesPanelScript::addPasted(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        say("THE CLIPBOARD IS EMPTY", "COPY A STAGE CODE FIRST");
        return;
    }
    // The code is read into a local grid, so a refused one never reaches the store.
    StageGrid grid;
    std::string reason;
    if (!StageCode::decode(text, grid, reason)) {
        engine::Engine::get().log().debug("stage code refused: " + reason);
        say(refusal(reason), "NOTHING WAS ADDED OR CHANGED");
        return;
    }
    // Taken before the add and kept, so the message names the stage just stored and not the one
    // after it.
    const std::string name = store().nextName();
    const int slot = store().add(name, grid);
    if (slot < 0) {
        say("COULD NOT KEEP THE STAGE", "THE LOG SAYS WHY");
        return;
    }
    choose(slot);
    say(name + " ADDED FROM ITS CODE", "CHECK IT TO SHARE IT ON");
}

void MyStagesPanelScript::pushBackButton() { GC::m_GameController->setCurrentGameState(GC::GameState::MAIN_MENU); }
