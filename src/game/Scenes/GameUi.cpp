/*
 * Builds the game's panels from the layout tables and hands their parts to the scripts that use
 * them. Builder creates one object per panel, then the elements under them, connects buttons to
 * their operations and remembers everything by name. The bind functions then look elements up by
 * name and store pointers in the panel scripts' fields. The order is fixed: elements need their
 * panels, and binding needs the elements. A field whose element is missing ends in a
 * std::logic_error, which nothing here catches.
 */
#include "game/Scenes/GameUi.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/Scene.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/Scenes/ClearPanelScript.h"
#include "game/Scenes/GameOverPanelScript.h"
#include "game/Scenes/GetItemPanelScript.h"
#include "game/Scenes/MainMenuPanelScript.h"
#include "game/Scenes/MyStagesPanelScript.h"
#include "game/Scenes/FeedbackPanelScript.h"
#include "game/Scenes/PanelOperations.h"
#include "game/Scenes/PausePanelScript.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/Scenes/SafeAreaAdjuster.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/Scenes/StageEditorPanelScript.h"
#include "game/Scenes/UiLayout.h"
#include "game/SoundController/FeedbackSound.h"

namespace {

// A missing or doubled name in the layout is a fault of the scene, found at start-up.
engine::Color colourOf(UiColour c) { return {c.r, c.g, c.b, c.a}; }

// Keeps two indexes while it creates objects: panels by class name, and elements by full layout
// name, such as "ClearPanelScript/m_ClearPicture". The maps hold plain pointers and own nothing,
// so the builder can go once the fields are bound.
class Builder {
public:
    Builder(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& feedbackCanvas, GC& gc)
        : m_Scene(scene), m_Canvas(canvas), m_FeedbackCanvas(feedbackCanvas), m_Gc(gc) {}

    // Creates the panel's object with its safe-area margins and puts the script on it. The string
    // finds the layout entry and is the key by which elements find their panel. It has to match
    // the template argument by hand, as the compiler does not compare them.
    template <typename Panel>
    Panel* panel(const char* panelClass) {
        const UiPanelLayout& layout = panelLayout(panelClass);
        // The feedback flag picks the canvas here and the starting state below: a feedback panel
        // starts active, the others inactive.
        engine::GameObject& o = m_Scene.createObject(layout.objectName, layout.feedback ? &m_FeedbackCanvas : &m_Canvas);
        o.addComponent<engine::RectTransform>();
        SafeAreaAdjuster* safe = o.addComponent<SafeAreaAdjuster>();
        safe->left = layout.safeLeft;
        safe->right = layout.safeRight;
        safe->top = layout.safeTop;
        safe->bottom = layout.safeBottom;
        o.setActive(layout.feedback);
        m_Panels[panelClass] = &o;
        return o.addComponent<Panel>();
    }

    // Elements are made in table order, so a parent has to be listed before its children;
    // otherwise object() does not find it and throws.
    void elements() {
        for (const UiElementLayout& e : uiElementLayouts()) element(e);
    }

    engine::GameObject* object(const std::string& name) const {
        const auto found = m_Elements.find(name);
        if (found == m_Elements.end()) throw std::logic_error("the layout has no element '" + name + "'");
        return found->second;
    }

    // The field's type picks the overload: the object itself, its text or its picture. One element
    // can therefore fill several fields, as the feedback banner does. The text and picture
    // versions throw when the element lacks that component, so a bound field does not end up null.
    void bind(engine::GameObject*& field, const std::string& name) const { field = object(name); }
    void bind(engine::Text*& field, const std::string& name) const {
        field = object(name)->getComponent<engine::Text>();
        if (field == nullptr) throw std::logic_error("layout element '" + name + "' has no text");
    }
    void bind(engine::Image*& field, const std::string& name) const {
        field = object(name)->getComponent<engine::Image>();
        if (field == nullptr) throw std::logic_error("layout element '" + name + "' has no picture");
    }

private:
    static const UiPanelLayout& panelLayout(const std::string& panelClass) {
        for (const UiPanelLayout& p : uiPanelLayouts()) {
            if (panelClass == p.panelClass) return p;
        }
        throw std::logic_error("the layout has no panel '" + panelClass + "'");
    }

    // Turns one layout entry into an object with a rectangle and, as the entry asks, a picture, a
    // button and a text. The name checks and the parent lookup come before anything is created, so
    // a rejected entry leaves no object behind.
    void element(const UiElementLayout& e) {
        const std::string name = e.name;
        const size_t slash = name.find('/');
        if (slash == std::string::npos) throw std::logic_error("layout element '" + name + "' names no panel");
        if (m_Elements.count(name) != 0) throw std::logic_error("layout element '" + name + "' appears twice");
        // Only the first slash splits the name: "PlayPanelScript/m_LevelText/goThroughCount"
        // belongs to PlayPanelScript. The second slash does not set the parent; the entry's own
        // parent field does, and without one the element hangs straight on the panel.
        const std::string panelClass = name.substr(0, slash);
        const auto panel = m_Panels.find(panelClass);
        if (panel == m_Panels.end()) throw std::logic_error("layout element '" + name + "' names no known panel");
        engine::GameObject* parent = e.parent != nullptr ? object(e.parent) : panel->second;

        engine::GameObject& o = m_Scene.createObject(name, parent);
        engine::RectTransform* rect = o.addComponent<engine::RectTransform>();
        // Both anchors sit on one point, so the size comes from the offsets alone and does not
        // stretch with the parent. x and y give the centre: x 10 and width 40 make offsets from
        // -10 to 30.
        rect->anchorMin = rect->anchorMax = {e.anchorX, e.anchorY};
        rect->offsetMin = {e.x - 0.5f * e.width, e.y - 0.5f * e.height};
        rect->offsetMax = {e.x + 0.5f * e.width, e.y + 0.5f * e.height};
        if (e.sprite != nullptr) {
            engine::Image* image = o.addComponent<engine::Image>();
            image->sprite = e.sprite;
            image->color = colourOf(uiFaceOf(e));
        }
        if (e.kind == UiKind::BUTTON) {
            engine::Button& button = *o.addComponent<engine::Button>();
            if (e.rank == UiButtonRank::LINK) button.rim = colourOf(UI_LINK_RIM_COLOUR);
            wire(button, panelClass, name.substr(slash + 1));
        }
        // A text entry gets the component even without words, so a script can write them later. A
        // button or picture with a caption gets one too.
        if (e.kind == UiKind::TEXT || e.text != nullptr) {
            engine::Text* text = o.addComponent<engine::Text>();
            if (e.text != nullptr) text->text = e.text;
            text->fontSize = e.fontSize;
            text->color = colourOf(e.textColour);
            if (e.outline) text->outline = colourOf(UI_OUTLINE_COLOUR);
        }
        if (e.startsHidden) o.setActive(false);
        // Entered once the element is complete, hidden or not, so that later entries can name it
        // as their parent and the bind calls can find it.
        m_Elements[name] = &o;
    }

    // "m_NextLevelButton" and "pushNextLevelButton" both run pushNextLevelButton. A button
    // whose panel has no such operation (the get-item panel's yes button) does nothing.
    void wire(engine::Button& button, const std::string& panelClass, const std::string& field) {
        // rfind with position 0 can match only at the start, so this tests a prefix. A name with
        // neither prefix is looked up as it stands.
        const std::string operation = field.rfind("push", 0) == 0 ? field
                                      : field.rfind("m_", 0) == 0 ? "push" + field.substr(2)
                                                                  : field;
        const PanelOperation* op = findPanelOperation(panelClass.c_str(), operation.c_str());
        if (op == nullptr) return;
        // The handler outlives the builder, which is local to build, so it copies the controller's
        // address and the function pointer instead of capturing this. The controller has to live
        // as long as the button can be pressed.
        GC* gc = &m_Gc;
        void (*run)(GC&) = op->run;
        // The tick comes after the press has done its work, so switching the sound on is heard.
        button.onClick = [gc, run] {
            run(*gc);
            FeedbackSound::buttonPressed();
        };
    }

    engine::Scene& m_Scene;
    engine::GameObject& m_Canvas;
    engine::GameObject& m_FeedbackCanvas;
    GC& m_Gc;
    std::map<std::string, engine::GameObject*> m_Panels;
    std::map<std::string, engine::GameObject*> m_Elements;
};

// Binds a panel field to the element named after it: "ClearPanelScript/m_ClearPicture".
#define BIND(panel, Class, field) b.bind((panel).field, #Class "/" #field)

// The controller's panel pointers are dereferenced here, so build has to set them first. BIND
// makes the element name from the class and field names, so renaming a field means renaming its
// layout entry too.
void bindMenus(const Builder& b, GC& gc) {
    MainMenuPanelScript& mainMenu = *gc.m_MainMenuPanel;
    BIND(mainMenu, MainMenuPanelScript, m_ContinueButton);
    BIND(mainMenu, MainMenuPanelScript, m_QuickPlayText);
    BIND(mainMenu, MainMenuPanelScript, m_QuickPlayNoteText);

    SettingsPanelScript& settings = *gc.m_SettingsPanel;
    BIND(settings, SettingsPanelScript, m_Control0ButtonCursor);
    BIND(settings, SettingsPanelScript, m_Control1ButtonCursor);
    BIND(settings, SettingsPanelScript, m_ReduceMotionButton);
    BIND(settings, SettingsPanelScript, m_VibrationButton);
    BIND(settings, SettingsPanelScript, m_MusicButton);
    BIND(settings, SettingsPanelScript, m_AimLineButton);
    BIND(settings, SettingsPanelScript, m_DragSensitivityText);
    BIND(settings, SettingsPanelScript, m_DragSensitivityDownButton);
    BIND(settings, SettingsPanelScript, m_DragSensitivityUpButton);
    b.bind(settings.m_BlockPatternsButtonText, "SettingsPanelScript/pushBlockPatternsButton");

    SelectDifficultyPanelScript& difficulty = *gc.m_SelectDifficultyPanel;
    BIND(difficulty, SelectDifficultyPanelScript, m_NormalButtonArrow);
    BIND(difficulty, SelectDifficultyPanelScript, m_VeryEasyButtonArrow);
    BIND(difficulty, SelectDifficultyPanelScript, m_ExtremelyEasyButtonArrow);
    BIND(difficulty, SelectDifficultyPanelScript, m_NormalButtonPercentageText);
    BIND(difficulty, SelectDifficultyPanelScript, m_VeryEasyButtonPercentageText);
    BIND(difficulty, SelectDifficultyPanelScript, m_ExtremelyEasyButtonPercentageText);

    SelectLayoutPanelScript& layout = *gc.m_SelectLayoutPanel;
    BIND(layout, SelectLayoutPanelScript, m_MoreBricksButtonArrow);
    BIND(layout, SelectLayoutPanelScript, m_HardButtonArrow);
    BIND(layout, SelectLayoutPanelScript, m_NormalButtonArrow);
    BIND(layout, SelectLayoutPanelScript, m_EasyButtonArrow);
    BIND(layout, SelectLayoutPanelScript, m_MoreBricksButtonClearedNumText);
    BIND(layout, SelectLayoutPanelScript, m_HardButtonClearedNumText);
    BIND(layout, SelectLayoutPanelScript, m_NormalButtonClearedNumText);
    BIND(layout, SelectLayoutPanelScript, m_EasyButtonClearedNumText);
    BIND(layout, SelectLayoutPanelScript, m_MoreBricksButtonNameText);
    BIND(layout, SelectLayoutPanelScript, m_HardButtonNameText);
    BIND(layout, SelectLayoutPanelScript, m_NormalButtonNameText);
    BIND(layout, SelectLayoutPanelScript, m_EasyButtonNameText);
    BIND(layout, SelectLayoutPanelScript, m_MoreBricksButtonLockPicture);
    BIND(layout, SelectLayoutPanelScript, m_HardButtonLockPicture);
    BIND(layout, SelectLayoutPanelScript, m_NormalButtonLockPicture);
    BIND(layout, SelectLayoutPanelScript, m_EasyButtonLockPicture);

    SelectLevelPanelScript& level = *gc.m_SelectLevelPanel;
    BIND(level, SelectLevelPanelScript, m_LevelNumText);
    // These elements are named after their operations and not after the fields, so BIND cannot
    // form their paths and they are written out.
    b.bind(level.m_PreviousButton, "SelectLevelPanelScript/pushPreviousButton");
    b.bind(level.m_NextButton, "SelectLevelPanelScript/pushNextButton");
    b.bind(level.m_Previous2Button, "SelectLevelPanelScript/pushPrevious2Button");
    b.bind(level.m_Next2Button, "SelectLevelPanelScript/pushNext2Button");
}

void bindInPlay(const Builder& b, GC& gc) {
    PlayPanelScript& play = *gc.m_PlayPanel;
    BIND(play, PlayPanelScript, m_LifeNumText);
    BIND(play, PlayPanelScript, m_GetItemButton);
    BIND(play, PlayPanelScript, m_SoundOnImage);
    BIND(play, PlayPanelScript, m_SoundffImage);
    BIND(play, PlayPanelScript, m_LevelText);
    BIND(play, PlayPanelScript, m_BallCountText);
    BIND(play, PlayPanelScript, m_BlocksLeftBar);
    BIND(play, PlayPanelScript, m_ReplayButton);
    // Icon i takes the name at index i of EFFECT_ICON_NAMES, so the order of that list decides
    // which slot holds which icon.
    for (int i = 0; i < PlayPanelScript::EFFECT_ICONS; ++i) {
        b.bind(play.m_EffectIcons[static_cast<size_t>(i)],
               std::string("PlayPanelScript/m_LevelText/") + PlayPanelScript::EFFECT_ICON_NAMES[i]);
    }
    b.bind(play.m_GoThroughCountText, "PlayPanelScript/m_LevelText/goThroughCount");

    GetItemPanelScript& getItem = *gc.m_GetItemPanel;
    BIND(getItem, GetItemPanelScript, m_ConfirmGetItemPicture);
    BIND(getItem, GetItemPanelScript, m_Item2Button);
    BIND(getItem, GetItemPanelScript, m_Item3Button);
    BIND(getItem, GetItemPanelScript, m_Item4Button);
    BIND(getItem, GetItemPanelScript, m_Item5Button);
    BIND(getItem, GetItemPanelScript, m_Item7Button);
    BIND(getItem, GetItemPanelScript, m_YesButton);
    BIND(getItem, GetItemPanelScript, m_NoButton);
    BIND(getItem, GetItemPanelScript, m_BackButton);
}

// Binds the eight fields the clear and game-over panels have in common. As a template it needs no
// shared base class, only fields with these names. The class name comes as a string because BIND
// would turn the word Panel itself into text and look for "Panel/m_CloseButton".
template <typename Panel>
void bindResultCommon(const Builder& b, Panel& p, const std::string& panelClass) {
    b.bind(p.m_CloseButton, panelClass + "/m_CloseButton");
    b.bind(p.m_MoreGamesButton, panelClass + "/m_MoreGamesButton");
    b.bind(p.m_AdFree1HourButton, panelClass + "/m_AdFree1HourButton");
    b.bind(p.m_WriteAReviewButton, panelClass + "/m_WriteAReviewButton");
    b.bind(p.m_MainMenuButton, panelClass + "/m_MainMenuButton");
    b.bind(p.m_SelectLevelButton, panelClass + "/m_SelectLevelButton");
    b.bind(p.m_TwitterButton, panelClass + "/m_TwitterButton");
    b.bind(p.m_YoutubeButton, panelClass + "/m_YoutubeButton");
}

// Binds the common fields of each result panel, then those of its own. The figures are named below
// the result picture, so their paths have a second slash and are written out.
void bindResults(const Builder& b, GC& gc) {
    ClearPanelScript& clear = *gc.m_ClearPanel;
    bindResultCommon(b, clear, "ClearPanelScript");
    BIND(clear, ClearPanelScript, m_ClearPicture);
    BIND(clear, ClearPanelScript, m_NextLevelButton);
    b.bind(clear.m_TimeText, "ClearPanelScript/m_ClearPicture/time");
    b.bind(clear.m_BlocksText, "ClearPanelScript/m_ClearPicture/blocks");
    b.bind(clear.m_MostBallsText, "ClearPanelScript/m_ClearPicture/mostBalls");
    b.bind(clear.m_BestText, "ClearPanelScript/m_ClearPicture/best");

    GameOverPanelScript& gameOver = *gc.m_GameOverPanel;
    bindResultCommon(b, gameOver, "GameOverPanelScript");
    BIND(gameOver, GameOverPanelScript, m_GameOverPicture);
    BIND(gameOver, GameOverPanelScript, m_RestartButton);
    b.bind(gameOver.m_ClearedText, "GameOverPanelScript/m_GameOverPicture/cleared");
    b.bind(gameOver.m_BestShareText, "GameOverPanelScript/m_GameOverPicture/best");
}

// The dimming layer and the edge glow cover the whole screen, under the feedback panel.
engine::Image* fullScreenPicture(engine::Scene& scene, engine::GameObject& canvas, const char* name,
                                 const char* sprite) {
    engine::GameObject& o = scene.createObject(name, &canvas);
    o.addComponent<engine::RectTransform>();
    engine::Image* image = o.addComponent<engine::Image>();
    image->sprite = sprite;
    // Fully transparent and inactive at first: to be seen, the picture needs both an alpha above
    // zero and to be set active.
    image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    o.setActive(false);
    return image;
}

void bindFeedback(const Builder& b, FeedbackPanelScript& feedback) {
    BIND(feedback, FeedbackPanelScript, m_LaunchHintText);
    // One element fills two fields, as the object and as its text. The second call throws if the
    // layout entry carries no text.
    b.bind(feedback.m_BannerPicture, "FeedbackPanelScript/m_BannerPicture");
    b.bind(feedback.m_BannerText, "FeedbackPanelScript/m_BannerPicture");
    // With ITEM_LABELS at 4 this asks for m_ItemLabel0 to m_ItemLabel3; a larger count needs more
    // layout entries, or the build throws.
    for (int i = 0; i < FeedbackPanelScript::ITEM_LABELS; ++i) {
        b.bind(feedback.m_ItemLabels[static_cast<size_t>(i)], "FeedbackPanelScript/m_ItemLabel" + std::to_string(i));
    }
}

void bindMyStages(const Builder& b, GC& gc) {
    MyStagesPanelScript& list = *gc.m_MyStagesPanel;
    for (int i = 0; i < MyStagesPanelScript::ROWS; ++i) {
        // Row 0 is "MyStagesPanelScript/m_Row0Button" and fills both a button and a text slot; its
        // cursor is the same path with "/chosen" added.
        const std::string row = "MyStagesPanelScript/m_Row" + std::to_string(i) + "Button";
        b.bind(list.m_RowButtons[static_cast<size_t>(i)], row);
        b.bind(list.m_RowTexts[static_cast<size_t>(i)], row);
        b.bind(list.m_RowCursors[static_cast<size_t>(i)], row + "/chosen");
    }
    BIND(list, MyStagesPanelScript, m_PreviousPageButton);
    BIND(list, MyStagesPanelScript, m_NextPageButton);
    BIND(list, MyStagesPanelScript, m_PageText);
    BIND(list, MyStagesPanelScript, m_YesButton);
    BIND(list, MyStagesPanelScript, m_NoButton);
    BIND(list, MyStagesPanelScript, m_DetailText);
    BIND(list, MyStagesPanelScript, m_DetailNoteText);
    BIND(list, MyStagesPanelScript, m_PlayButton);
    BIND(list, MyStagesPanelScript, m_EditButton);
    BIND(list, MyStagesPanelScript, m_CopyCodeButton);
    b.bind(list.m_CopyCodeImage, "MyStagesPanelScript/m_CopyCodeButton");
    BIND(list, MyStagesPanelScript, m_DeleteButton);

    StageEditorPanelScript& editor = *gc.m_StageEditorPanel;
    BIND(editor, StageEditorPanelScript, m_TitleText);
    BIND(editor, StageEditorPanelScript, m_ToolText);
    BIND(editor, StageEditorPanelScript, m_Cursor);
    BIND(editor, StageEditorPanelScript, m_CheckCard);
    b.bind(editor.m_CheckResultText, "StageEditorPanelScript/m_CheckCard/result");
    b.bind(editor.m_CheckTimesText, "StageEditorPanelScript/m_CheckCard/times");
    b.bind(editor.m_UndoImage, "StageEditorPanelScript/pushUndoButton");
    b.bind(editor.m_RedoImage, "StageEditorPanelScript/pushRedoButton");
    // The order gives each tool its index in m_ToolRings, and the word completes the element name:
    // "Box" puts "StageEditorPanelScript/pushBoxButton/chosen" in slot 2. Raising TOOLS needs a
    // further word here, as an entry without one would be a null pointer.
    const char* tools[StageEditorPanelScript::TOOLS] = {"Brush", "Line", "Box", "Fill", "Hand"};
    for (int i = 0; i < StageEditorPanelScript::TOOLS; ++i) {
        b.bind(editor.m_ToolRings[static_cast<size_t>(i)],
               std::string("StageEditorPanelScript/push") + tools[i] + "Button/chosen");
    }
    // The layout has to hold PALETTE_SIZE swatches numbered from 0, each with a ring and a block
    // named below it.
    for (int i = 0; i < StageGrid::PALETTE_SIZE; ++i) {
        const std::string swatch = "StageEditorPanelScript/m_Colour" + std::to_string(i) + "Button";
        b.bind(editor.m_SwatchRings[static_cast<size_t>(i)], swatch + "/chosen");
        b.bind(editor.m_SwatchBlocks[static_cast<size_t>(i)], swatch + "/block");
    }
}

#undef BIND

}  // namespace

// To add a panel, give it a layout entry, a panel call here and, if its script has fields to fill,
// a bind call. The pause panel is created but gets no bind call.
void GameUi::build(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& screenCanvas,
                   engine::GameObject& feedbackCanvas, GC& controller) {
    engine::Image* dim = fullScreenPicture(scene, screenCanvas, "FeedbackDim", "white");
    engine::Image* vignette = fullScreenPicture(scene, screenCanvas, "FeedbackVignette", "vignette");
    Builder b(scene, canvas, feedbackCanvas, controller);
    GC& gc = controller;
    gc.m_MainMenuPanel = b.panel<MainMenuPanelScript>("MainMenuPanelScript");
    gc.m_SettingsPanel = b.panel<SettingsPanelScript>("SettingsPanelScript");
    gc.m_SelectDifficultyPanel = b.panel<SelectDifficultyPanelScript>("SelectDifficultyPanelScript");
    gc.m_SelectLayoutPanel = b.panel<SelectLayoutPanelScript>("SelectLayoutPanelScript");
    gc.m_SelectLevelPanel = b.panel<SelectLevelPanelScript>("SelectLevelPanelScript");
    gc.m_PlayPanel = b.panel<PlayPanelScript>("PlayPanelScript");
    gc.m_PausePanel = b.panel<PausePanelScript>("PausePanelScript");
    gc.m_GetItemPanel = b.panel<GetItemPanelScript>("GetItemPanelScript");
    gc.m_ClearPanel = b.panel<ClearPanelScript>("ClearPanelScript");
    gc.m_GameOverPanel = b.panel<GameOverPanelScript>("GameOverPanelScript");
    gc.m_MyStagesPanel = b.panel<MyStagesPanelScript>("MyStagesPanelScript");
    gc.m_StageEditorPanel = b.panel<StageEditorPanelScript>("StageEditorPanelScript");
    FeedbackPanelScript* feedback = b.panel<FeedbackPanelScript>("FeedbackPanelScript");
    // These two pictures are made outside the layout, so they are handed over directly and not
    // through bind.
    feedback->m_Dim = dim;
    feedback->m_Vignette = vignette;
    // The panels exist by now, which element() relies on when it looks up the first part of a
    // name. No bind call may come before this line, as the element map is empty until then.
    b.elements();
    bindFeedback(b, *feedback);
    bindMenus(b, gc);
    bindInPlay(b, gc);
    bindResults(b, gc);
    bindMyStages(b, gc);
}
