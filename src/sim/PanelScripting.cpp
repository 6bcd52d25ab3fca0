/*
 * Opens the user interface to scripts: keys for the elements on screen and the panels' fields,
 * operations that run panel functions, and a tap command that works through the pointer.
 * Registering the keys stores pointers to live elements and fields, so it needs a built scene, and
 * those keys hold only as long as the objects do. Operations look up the controller or the
 * platform when they are called. The tap command is registered apart from the rest and needs only
 * the runner and the host, so it can be added before a game starts; it refuses to run until then.
 */
#include "sim/PanelScripting.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Scenes/ClearPanelScript.h"
#include "game/Scenes/GameOverPanelScript.h"
#include "game/Scenes/GetItemPanelScript.h"
#include "game/Scenes/MainMenuPanelScript.h"
#include "game/Scenes/MyStagesPanelScript.h"
#include "game/Scenes/PanelOperations.h"
#include "game/Scenes/PausePanelScript.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/Scenes/StageEditorPanelScript.h"
#include "sim/GameNames.h"
#include "sim/KeyRegistry.h"
#include "sim/OperationRegistry.h"
#include "sim/ScenarioHost.h"
#include "sim/ScenarioRunner.h"
#include "game/SoundController/SoundController.h"

namespace {

using Kind = KeyRegistry::Kind;

// Pairs a panel with the class name that scripts see for it.
struct NamedPanel {
    const char* panelClass;
    engine::Component* panel;
};

// Built anew at each call, so the pointers are the controller's current ones. It needs a game
// controller, and the order of the list matters to ui.activePanel.
std::vector<NamedPanel> namedPanels() {
    GC& gc = *GC::m_GameController;
    return {
        {"MainMenuPanelScript", gc.m_MainMenuPanel},
        {"SettingsPanelScript", gc.m_SettingsPanel},
        {"SelectDifficultyPanelScript", gc.m_SelectDifficultyPanel},
        {"SelectLayoutPanelScript", gc.m_SelectLayoutPanel},
        {"SelectLevelPanelScript", gc.m_SelectLevelPanel},
        {"PlayPanelScript", gc.m_PlayPanel},
        {"PausePanelScript", gc.m_PausePanel},
        {"GetItemPanelScript", gc.m_GetItemPanel},
        {"ClearPanelScript", gc.m_ClearPanel},
        {"GameOverPanelScript", gc.m_GameOverPanel},
        {"MyStagesPanelScript", gc.m_MyStagesPanel},
        {"StageEditorPanelScript", gc.m_StageEditorPanel},
    };
}

// Script-facing elements are the objects under the canvas whose names carry their panel.
void collectElements(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    // Depth first, a parent before its children. An object without a slash in its name is left
    // out, but its children are still visited; the object the walk starts from is not tested
    // itself.
    for (engine::GameObject* child : object.children()) {
        if (child->name().find('/') != std::string::npos) out.push_back(child);
        collectElements(*child, out);
    }
}

void registerElements(KeyRegistry& keys) {
    engine::GameObject* canvas = engine::Engine::get().scene().find("Canvas");
    // Without a canvas the function ends here, so ui.focus and ui.activePanel are not registered
    // either.
    if (canvas == nullptr) return;
    std::vector<engine::GameObject*> elements;
    collectElements(*canvas, elements);
    // The feedback over the field (the banner, the hint, the item labels) is on a canvas of
    // its own, under the panels.
    if (engine::GameObject* feedback = engine::Engine::get().scene().find("FeedbackCanvas")) {
        collectElements(*feedback, elements);
    }
    // The keys are fixed now: an element made later gets none, and one renamed later keeps its old
    // key. An element named "A/B" gives "ui.A/B.visible", and "ui.A/B.text" too if it has a Text
    // component. The values are read through the captured pointers, so they follow the screen.
    for (engine::GameObject* element : elements) {
        const std::string key = "ui." + element->name();
        keys.addReadOnly(key + ".visible", Kind::INT,
                         [element] { return element->activeInHierarchy() ? 1.0 : 0.0; });
        if (const engine::Text* text = element->getComponent<engine::Text>()) {
            keys.addText(key + ".text", [text] { return text->text; });
        }
    }
    // The button the keys' focus ring marks, by name; empty when the ring is not shown.
    keys.addText("ui.focus", [] {
        const engine::GameObject* focused = engine::Engine::get().ui().focused();
        return focused != nullptr ? focused->name() : std::string();
    });
    keys.addText("ui.activePanel", [] {
        // The first active panel in the list's order wins: with PlayPanelScript and
        // PausePanelScript both active the answer is PlayPanelScript, which is listed earlier.
        // Empty text means that no listed panel is active.
        for (const NamedPanel& p : namedPanels()) {
            if (p.panel != nullptr && p.panel->gameObject()->activeInHierarchy()) return std::string(p.panelClass);
        }
        return std::string();
    });
}

// The player's own stages on screen: the list's page and choice, the editor's tool, colour,
// zoom and cursor (and the cell under it), and the clipboard the headless game keeps.
void registerMyStagesFields(KeyRegistry& keys, GC& gc) {
    // This is a reference to the panel, so the lambdas that capture it with & refer to the panel
    // itself and stay usable after this function returns. The same goes for the editor below.
    MyStagesPanelScript& list = *gc.m_MyStagesPanel;
    keys.addInt("MyStagesPanelScript.m_Page", &list.m_Page, 0, MyStageStore::MAX_STAGES);
    // Slots count from 0, so the last is MAX_STAGES - 1; -1 is let through as well, one below the
    // first slot.
    keys.addInt("MyStagesPanelScript.m_ChosenSlot", &list.m_ChosenSlot, -1, MyStageStore::MAX_STAGES - 1);
    keys.addReadOnly("MyStagesPanelScript.m_ConfirmingDelete", Kind::INT,
                     [&list] { return static_cast<double>(list.m_ConfirmingDelete); });
    keys.addReadOnly("MyStagesPanelScript.m_WaitingForPaste", Kind::INT,
                     [&list] { return static_cast<double>(list.m_WaitingForPaste); });

    StageEditorPanelScript& editor = *gc.m_StageEditorPanel;
    // Names are matched by value, so they must follow the order of the enumerators: writing BRUSH
    // stores 0 and writing HAND stores 4.
    keys.addEnum("StageEditorPanelScript.m_Tool", &editor.m_Tool, {"BRUSH", "LINE", "BOX", "FILL", "HAND"});
    keys.addInt("StageEditorPanelScript.m_PaletteIndex", &editor.m_PaletteIndex, 0, StageGrid::PALETTE_SIZE - 1);
    keys.addFloat("StageEditorPanelScript.m_Zoom", &editor.m_Zoom, 1.0f, StageEditorPanelScript::MAX_ZOOM);
    // The limits here and on the column are the last valid indexes, so a cursor written by a
    // script stays on the grid.
    keys.addInt("StageEditorPanelScript.m_CursorRow", &editor.m_CursorRow, 0, StageGrid::ROWS - 1);
    keys.addInt("StageEditorPanelScript.m_CursorColumn", &editor.m_CursorColumn, 0, StageGrid::COLUMNS - 1);
    keys.addReadOnly("StageEditorPanelScript.m_Slot", Kind::INT, [&editor] { return static_cast<double>(editor.m_Slot); });
    keys.addReadOnly("StageEditorPanelScript.cursorCell", Kind::INT,
                     [&editor] { return static_cast<double>(editor.cursorCell()); });

    keys.addText("platform.clipboard", [] {
        // The cast gives null on any platform but the headless one, and the key then reads as
        // empty text instead of failing.
        const auto* headless = dynamic_cast<const engine::HeadlessPlatform*>(&engine::Engine::get().platform());
        return headless != nullptr ? headless->clipboard() : std::string();
    });
}

// Needs a finished game: the panel pointers are followed at once, and the addresses of the panels'
// fields go into the registry.
void registerFields(KeyRegistry& keys) {
    GC& gc = *GC::m_GameController;
    SettingsPanelScript& settings = *gc.m_SettingsPanel;
    // With no range given, addInt() allows the whole int range. The same holds for the other int
    // keys below that name no limits, while a float without limits is held to plus or minus
    // KeyRegistry::MAX_FLOAT.
    keys.addInt("SettingsPanelScript.m_CursorIndex", &settings.m_CursorIndex);
    keys.addInt("SettingsPanelScript.m_LastControlTypeIndex", &settings.m_LastControlTypeIndex);

    SelectDifficultyPanelScript& difficulty = *gc.m_SelectDifficultyPanel;
    keys.addEnum("SelectDifficultyPanelScript.m_LastPlayedArrowPos", &difficulty.m_LastPlayedArrowPos,
                 {"CLASSIC", "VERY_EASY", "EXTREMELY_EASY"});
    keys.addInt("SelectDifficultyPanelScript.m_ClearedPercentage_ExtremelyEasy",
                &difficulty.m_ClearedPercentage_ExtremelyEasy);
    keys.addInt("SelectDifficultyPanelScript.m_ClearedPercentage_VeryEasy", &difficulty.m_ClearedPercentage_VeryEasy);
    keys.addInt("SelectDifficultyPanelScript.m_ClearedPercentage_Classic", &difficulty.m_ClearedPercentage_Classic);

    SelectLayoutPanelScript& layout = *gc.m_SelectLayoutPanel;
    // The arrow has an order of names of its own, listed by value from MORE_BRICKS as 0 to EASY as
    // 3. The difficulty below takes the shared list from GameNames instead.
    keys.addEnum("SelectLayoutPanelScript.m_LastPlayedArrowPos", &layout.m_LastPlayedArrowPos,
                 {"MORE_BRICKS", "HARD", "NORMAL", "EASY"});
    keys.addEnum("SelectLayoutPanelScript.m_Difficulty", &layout.m_Difficulty, GameNames::difficulties());
    // Worked out on every entry of the panel from the counters, so only read.
    for (const auto& [name, value] : {std::pair{"MoreBricks", &layout.m_ClearedNum_MoreBricks},
                                      std::pair{"Hard", &layout.m_ClearedNum_Hard},
                                      std::pair{"Normal", &layout.m_ClearedNum_Normal},
                                      std::pair{"Easy", &layout.m_ClearedNum_Easy}}) {
        // The loop's name for the pointer is a structured binding, which C++17 does not let a
        // lambda capture directly, so the capture makes a copy. The copied pointer leads to the
        // panel's field, so the key outlives the loop's temporary list. "Hard" gives the key
        // SelectLayoutPanelScript.m_ClearedNum_Hard.
        keys.addReadOnly(std::string("SelectLayoutPanelScript.m_ClearedNum_") + name, Kind::INT,
                         [value = value] { return static_cast<double>(*value); });
    }

    SelectLevelPanelScript& level = *gc.m_SelectLevelPanel;
    keys.addInt("SelectLevelPanelScript.m_StageNum", &level.m_StageNum);
    keys.addInt("SelectLevelPanelScript.m_CouldPlayStageNum", &level.m_CouldPlayStageNum);
    keys.addInt("SelectLevelPanelScript.m_Page", &level.m_Page);
    keys.addInt("SelectLevelPanelScript.m_MaxPage", &level.m_MaxPage);

    PlayPanelScript& play = *gc.m_PlayPanel;
    keys.addInt("PlayPanelScript.m_GetItemShowFlag", &play.m_GetItemShowFlag);
    keys.addFloat("PlayPanelScript.m_CountForGetItemButtonShow", &play.m_CountForGetItemButtonShow);

    // The sound controller may be absent; the key then does not exist at all, rather than reading
    // 0.
    if (SoundController* sound = SoundController::instance()) keys.addInt("SoundController.m_SoundFlag", &sound->m_SoundFlag);

    registerMyStagesFields(keys, gc);
}

void registerOperations(OperationRegistry& ops) {
    for (const PanelOperation& op : panelOperations()) {
        // Copied out of the entry so that the lambda holds the function pointer alone and does not
        // depend on how long the list of operations lives.
        void (*run)(GC&) = op.run;
        ops.add(op.panelClass, op.name, [run](const std::vector<std::string>& args) -> std::string {
            if (!args.empty()) return "takes no arguments";
            run(*GC::m_GameController);
            return "";
        });
    }
    ops.add("SettingsPanelScript", "setControlTypeIndexAndCursorPos",
            [](const std::vector<std::string>& args) -> std::string {
                int type = 0;
                if (args.size() != 1 || !OperationRegistry::parseInt(args[0], type)) return "expects one control type";
                GC::m_GameController->m_SettingsPanel->setControlTypeIndexAndCursorPos(type);
                return "";
            });

    // What a player would have copied elsewhere, put on the clipboard for PASTE CODE.
    ops.add("Platform", "copyText", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "expects one text";
        return engine::Engine::get().platform().copyText(args[0]) ? "" : "the clipboard took no text";
    });

    // Hold a stage in play while the field has nothing to play with: a breakable block keeps
    // it from clearing, a ball at rest keeps it from losing a life.
    ops.add("Test", "liveBlock", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "takes no arguments";
        // Takes the first block of the pool and overwrites what it held, so a stage's own block in
        // that place is changed too.
        BlockClass& block = *BlockClass::m_BlockClass[0][0];
        block.setStatusAndVisible(1);
        block.setCouldBreakFlag(1);
        block.color = 1;
        return "";
    });
    ops.add("Test", "restingBall", [](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "takes no arguments";
        // Takes slot 0 of the pool, even if that ball is in flight. Both speeds must be cleared,
        // or a ball already moving would carry on from the new position.
        BallClass& ball = *BallClass::m_BallClass[0];
        ball.setStatusAndVisible(1);
        ball.posX = 0.0f;
        ball.posY = 0.0f;
        ball.vX = 0.0f;
        ball.vY = 0.0f;
        return "";
    });
}

// Bounds the wait in tap(), so input that is never taken can't hang the script.
constexpr int MAX_TAP_FRAMES = 10;

// The words include the command itself, so "tap NAME" has two. Returns an empty string or the
// reason for refusing; a successful tap moves the game on by at least two frames, one for the
// press and one for the release.
std::string tap(ScenarioRunner& runner, ScenarioHost& host, const std::vector<std::string>& words) {
    if (words.size() != 2) return "usage: tap NAME";
    if (!runner.started()) return "the game has not been started (use 'start' first)";
    const std::string& name = words[1];
    engine::Engine& engine = host.engine();
    // The game takes one press or release a frame: any still waiting (the bot's lifted
    // finger, a script's touch-up) goes first, then the tap's press and its release, so both
    // have been taken when the command returns.
    for (int frame = 0; host.pointerWaiting(); ++frame) {
        // Reached only while input is still waiting. Frames 0 to 9 each step the game once; if
        // something still waits at frame 10, after ten steps, the command gives up.
        if (frame == MAX_TAP_FRAMES) return "tap " + name + ": earlier presses are still waiting";
        runner.stepFrames(1);
    }
    // Looked up only after the waiting input has run, since those frames can change which elements
    // exist or are shown. The tests then go from existence to state, so the message names the
    // first thing that stands in the way.
    engine::GameObject* element = engine.scene().find(name);
    if (element == nullptr) return "tap " + name + ": no user-interface element of that name";
    engine::Button* button = element->getComponent<engine::Button>();
    if (button == nullptr) return "tap " + name + ": not a button";
    if (!element->activeInHierarchy()) return "tap " + name + ": hidden";
    if (!button->interactable) return "tap " + name + ": not interactable";
    // The pointer is sent to a place, not to a button, so whatever lies on top there would take
    // the press. Asking which button is at the centre first turns that into an error naming the
    // one in the way, or "nothing" when no button is hit.
    const engine::Vec2 centre = engine.ui().rectOf(*element).center();
    const engine::Button* hit = engine.ui().buttonAt(centre);
    if (hit != button) {
        const std::string over = hit != nullptr ? hit->gameObject()->name() : std::string("nothing");
        return "tap " + name + ": covered at its centre (the pointer would hit " + over + ")";
    }
    host.pointerDown(centre);
    runner.stepFrames(1);
    host.pointerUp();
    runner.stepFrames(1);
    // Success means that the press and the release were delivered, not that the button did
    // anything. The element is not looked at again, as the press may have changed the screen.
    return "";
}

}  // namespace

void registerPanelScripting(KeyRegistry& keys, OperationRegistry& operations) {
    registerElements(keys);
    registerFields(keys);
    registerOperations(operations);
}

void registerPanelCommands(ScenarioRunner& runner, ScenarioHost& host) {
    // The command keeps references to the runner and the host, so both must live as long as it can
    // be called.
    runner.addCommand("tap", [&runner, &host](const std::vector<std::string>& words) {
        return tap(runner, host, words);
    });
}
