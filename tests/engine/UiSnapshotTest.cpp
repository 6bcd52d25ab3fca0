// The user interface's last look: a renderer keeps its quads only while nothing drawn changed.

#include "engine/UiSnapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Ui.h"
#include "engine/UiSystem.h"

namespace {

// Checks which changes to an interface make UiSnapshot::update() report a new picture. Interface
// builds a small canvas with a panel, a button and a hidden text, and each Case names one change
// to it and the answer expected. The test looks twice, applies the change, then looks again, so a
// reported change can come only from that step.
struct Interface {
    Interface() {
        screen.resize(540, 960);
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        panel = &element("Panel", canvas);
        image = panel->addComponent<engine::Image>();
        image->sprite = "plaque";
        button = &element("Button", panel);
        // The button gets a text but no Image, so that a later case can give it its first picture.
        buttonPart = button->addComponent<engine::Button>();
        label = button->addComponent<engine::Text>();
        label->text = "GO";
        hidden = &element("Hidden", panel);
        hidden->addComponent<engine::Text>()->text = "LATER";
        // Hidden only after its text is set: one case rewrites that text unseen, another shows the
        // element and must be noticed.
        hidden->setActive(false);
    }
    // The order of calls fixes the places in rects: Panel is 0, Button 1, Hidden 2. The cases
    // index by these numbers, so a new element belongs after them.
    engine::GameObject& element(const char* name, engine::GameObject* parent) {
        engine::GameObject& o = scene.createObject(name, parent);
        rects.push_back(o.addComponent<engine::RectTransform>());
        return o;
    }

    engine::Scene scene;
    engine::Screen screen;
    // Built from scene and screen, so it must stay declared below both: members are initialised in
    // order of declaration.
    engine::UiSystem ui{scene, screen};
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::Image* image = nullptr;
    engine::Button* buttonPart = nullptr;
    engine::Text* label = nullptr;
    std::vector<engine::RectTransform*> rects;
};

struct Case {
    const char* what;
    // Takes the interface as an argument, as the table is built before any Interface exists.
    std::function<void(Interface&)> change;
    // What update() must return right after the change.
    bool seen;
};

TEST(UiSnapshot, SeesEveryChangeTheDrawingWouldShowAndNothingElse) {
    const std::vector<Case> cases = {
        {"the same text written again", [](Interface& i) { i.label->text = "GO"; }, false},
        {"a hidden element's text", [](Interface& i) { i.hidden->getComponent<engine::Text>()->text = "NOW"; }, false},
        {"the game's own position of an element", [](Interface& i) { i.button->setPosition({5, 5, 0}); }, false},
        {"a text", [](Interface& i) { i.label->text = "GO!"; }, true},
        {"a text's size", [](Interface& i) { i.label->fontSize = 50.0f; }, true},
        {"a text's colour", [](Interface& i) { i.label->color.g = 0.5f; }, true},
        {"a text's rim", [](Interface& i) { i.label->outline.a = 1.0f; }, true},
        {"a picture", [](Interface& i) { i.image->sprite = "button"; }, true},
        {"a picture's colour", [](Interface& i) { i.image->color.a = 0.5f; }, true},
        {"an element shown", [](Interface& i) { i.hidden->setActive(true); }, true},
        {"an element hidden", [](Interface& i) { i.button->setActive(false); }, true},
        {"an element moved", [](Interface& i) { i.rects[1]->offsetMin.x = 10.0f; }, true},
        {"a parent moved", [](Interface& i) { i.rects[0]->anchorMax.y = 0.5f; }, true},
        {"a draw scale", [](Interface& i) { i.button->setDrawScale({1.1f, 1.1f}); }, true},
        {"a button held down", [](Interface& i) { i.ui.setPressed(i.buttonPart); }, true},
        {"a button that can't be pressed", [](Interface& i) { i.buttonPart->interactable = false; }, true},
        {"a button's rim", [](Interface& i) { i.buttonPart->rim.a = 1.0f; }, true},
        {"the screen", [](Interface& i) { i.screen.resize(600, 960); }, true},
        {"the canvas's width", [](Interface& i) { i.canvas->getComponent<engine::Canvas>()->referenceWidth = 900.0f; }, true},
        {"a new element", [](Interface& i) { i.element("New", i.panel); }, true},
        {"a picture given to an element", [](Interface& i) { i.button->addComponent<engine::Image>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so no change carries over into the next.
        Interface i;
        engine::UiSnapshot seen;
        EXPECT_TRUE(seen.update(i.scene, i.ui)) << "the first look";
        EXPECT_FALSE(seen.update(i.scene, i.ui)) << "nothing changed";
        c.change(i);
        EXPECT_EQ(seen.update(i.scene, i.ui), c.seen);
        // For "a text" the answers run true, false, true, false: a change is reported once, then
        // becomes the state compared against.
        EXPECT_FALSE(seen.update(i.scene, i.ui)) << "the change is kept";
        // Follows a look that found nothing new, so the next true is due to forgetting alone.
        seen.forget();
        EXPECT_TRUE(seen.update(i.scene, i.ui)) << "a forgotten look";
    }
}

}  // namespace
