// The user interface as both backends draw it, through a painter that writes down its calls.

#include "engine/UiDrawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Painter.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Ui.h"
#include "engine/UiSystem.h"
#include "engine/paint/AtlasBuilder.h"

namespace {

using engine::Color;
using engine::Rect;

// One recorded painter call. For a sprite the size is 0; for styled text it is the pixel size
// already multiplied by the scale.
struct Call {
    std::string kind;  // sprite, frame or text
    std::string what;
    Rect rect;
    float size;  // border or pixel size
    Color color;
};

// Takes the place of a backend and appends each call in order, so an index in calls is also the
// drawing order, later entries lying on top. Names are copied into strings because a string_view
// doesn't own its text.
class RecordingPainter : public engine::Painter {
public:
    // The pictures paint nothing, since just their sizes and fits matter here: a frame, a 3:1
    // picture of the default fit and a flat one.
    RecordingPainter() {
        engine::AtlasBuilder builder;
        auto nothing = [](engine::SpritePainter&) {};
        builder.add({"button", 96, 96, nothing, engine::SpriteFit::FRAME, 0.3f});
        builder.add({"plaque", 300, 100, nothing});
        builder.add({"flat", 8, 8, nothing, engine::SpriteFit::FLAT});
        m_Atlas = builder.build();
    }
    const engine::SpriteAtlas& atlas() const override { return m_Atlas; }
    void drawSprite(std::string_view sprite, Rect rect, Color color) override {
        calls.push_back({"sprite", std::string(sprite), rect, 0.0f, color});
    }
    void drawFrame(std::string_view sprite, Rect rect, float border, Color color) override {
        calls.push_back({"frame", std::string(sprite), rect, border, color});
    }
    void drawText(std::string_view text, Rect rect, float pixelSize, Color color) override {
        calls.push_back({"text", std::string(text), rect, pixelSize, color});
    }
    void drawStyledText(std::string_view text, Rect rect, float pixelSize, Color color, Color outline,
                        float scale) override {
        calls.push_back({"styled text", std::string(text), rect, pixelSize * scale, color});
        // Outlines have a list of their own, indexed by styled text and not by position in calls.
        outlines.push_back(outline);
    }
    std::vector<Color> outlines;
    std::vector<Call> calls;

private:
    engine::SpriteAtlas m_Atlas;
};

class UiDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Screen.resize(540, 960);  // half the canvas's 1080 reference pixels across
        m_Canvas = &m_Scene.createObject("Canvas");
        m_Canvas->addComponent<engine::Canvas>();
    }

    // An element centred at (x, y) reference pixels from the canvas's bottom-left.
    engine::GameObject& element(const char* name, float x, float y, float w, float h, engine::GameObject* parent = nullptr) {
        // With a parent given, x and y count from that parent's bottom-left corner instead of the
        // canvas's.
        engine::GameObject& o = m_Scene.createObject(name, parent != nullptr ? parent : m_Canvas);
        auto* rt = o.addComponent<engine::RectTransform>();
        // With both anchors in one corner the offsets are plain distances from it: x 500 and w 800
        // span 100 to 900.
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->offsetMin = {x - 0.5f * w, y - 0.5f * h};
        rt->offsetMax = {x + 0.5f * w, y + 0.5f * h};
        return o;
    }
    engine::Image& image(engine::GameObject& o, const char* sprite) {
        auto* i = o.addComponent<engine::Image>();
        i->sprite = sprite;
        return *i;
    }
    // Uses a new painter each time, so two drawings can be compared without one adding to the
    // other's list.
    std::vector<Call> draw(std::vector<Color>* outlines = nullptr) {
        RecordingPainter painter;
        engine::UiDrawer::draw(m_Scene, m_Ui, painter);
        if (outlines != nullptr) *outlines = painter.outlines;
        return painter.calls;
    }

    engine::Scene m_Scene;
    engine::Screen m_Screen;
    // Must stay declared after the scene and the screen: members are initialised in this order,
    // and this one is built from them.
    engine::UiSystem m_Ui{m_Scene, m_Screen};
    engine::GameObject* m_Canvas = nullptr;
};

TEST_F(UiDrawerTest, FramesKeepTheirCornersAndPicturesTheirShape) {
    image(element("Frame", 500, 500, 800, 200), "button");
    image(element("Plaque", 500, 1000, 900, 400), "plaque");
    image(element("Flat", 500, 1500, 200, 600), "flat");
    const std::vector<Call> calls = draw();
    ASSERT_EQ(calls.size(), 3u);

    // Corners of 36 reference pixels, at half scale, however large the frame.
    EXPECT_EQ(calls[0].kind, "frame");
    EXPECT_FLOAT_EQ(calls[0].size, engine::UiDrawer::FRAME_BORDER * 0.5f);
    EXPECT_FLOAT_EQ(calls[0].rect.width, 400.0f);

    // A 3:1 picture in a 9:4 rectangle: full width, a third of it high, centred.
    EXPECT_EQ(calls[1].kind, "sprite");
    // On screen the rectangle is 450 by 200. At 3:1 the full width gives a height of 150; the
    // centre is at 250, 500, so the left edge is 250 - 225 = 25.
    EXPECT_FLOAT_EQ(calls[1].rect.width, 450.0f);
    EXPECT_FLOAT_EQ(calls[1].rect.height, 150.0f);
    EXPECT_FLOAT_EQ(calls[1].rect.x, 25.0f);
    EXPECT_FLOAT_EQ(calls[1].rect.y + 0.5f * calls[1].rect.height, 500.0f);

    // A flat picture fills its rectangle.
    EXPECT_FLOAT_EQ(calls[2].rect.width, 100.0f);
    // The picture is a square of 8 by 8, yet it is stretched to 100 by 300 because its fit is
    // flat.
    EXPECT_FLOAT_EQ(calls[2].rect.height, 300.0f);
}

TEST_F(UiDrawerTest, ButtonsTextsAndWhatIsHidden) {
    engine::GameObject& plain = element("Plain", 300, 300, 400, 150);
    plain.addComponent<engine::Button>();
    auto* label = plain.addComponent<engine::Text>();
    label->text = "GO";
    label->fontSize = 60.0f;
    engine::GameObject& off = element("Off", 300, 600, 400, 150);
    off.addComponent<engine::Button>()->interactable = false;
    image(off, "button").color = {1.0f, 0.5f, 0.0f, 1.0f};
    engine::GameObject& hidden = element("Hidden", 300, 900, 400, 150);
    image(hidden, "button");
    image(element("Child", 50, 50, 40, 40, &hidden), "plaque");
    // Switched off on the parent alone; the child must vanish with it.
    hidden.setActive(false);

    const std::vector<Call> calls = draw();
    // Plain gives two calls, its background and its label, and Off gives one. Hidden and its child
    // give none.
    ASSERT_EQ(calls.size(), 3u);
    // A button without a picture is a rounded rectangle in the button colour, its label over it.
    EXPECT_EQ(calls[0].kind, "frame");
    EXPECT_EQ(calls[0].what, engine::SpriteAtlas::ROUND_FILL);
    EXPECT_FLOAT_EQ(calls[0].color.b, engine::UiDrawer::BUTTON_COLOR.b);
    EXPECT_EQ(calls[1].kind, "text");
    EXPECT_EQ(calls[1].what, "GO");
    // Font size 60 at the canvas's half scale.
    EXPECT_FLOAT_EQ(calls[1].size, 30.0f);
    // A button that can't be pressed is dimmed, its own colour kept in proportion.
    EXPECT_FLOAT_EQ(calls[2].color.r, engine::UiDrawer::DISABLED_SHADE);
    EXPECT_FLOAT_EQ(calls[2].color.g, 0.5f * engine::UiDrawer::DISABLED_SHADE);
    EXPECT_FLOAT_EQ(calls[2].color.a, 1.0f);
}

TEST_F(UiDrawerTest, APressedButtonSinksAndDarkensWithWhatItHolds) {
    engine::GameObject& button = element("Button", 300, 300, 400, 200);
    button.addComponent<engine::Button>();
    image(button, "button").color = {0.2f, 0.4f, 0.8f, 1.0f};
    image(element("Icon", 200, 100, 80, 80, &button), "plaque");
    // Drawn before the press, as the baseline for the position and size of both pictures.
    const std::vector<Call> up = draw();
    engine::Input press;
    press.pointerDown = true;
    press.pointerHeld = true;
    press.pointerPosition = {150.0f, 150.0f};  // the button's centre, in screen pixels
    // The press is remembered in m_Ui, which the next draw() reads, so dispatch has to come first.
    m_Ui.dispatch(press);
    const std::vector<Call> down = draw();
    ASSERT_EQ(up.size(), 2u);
    ASSERT_EQ(down.size(), 2u);
    // The 100 is the button's height on screen, 200 at half scale. The icon, 40 high there, must
    // sink by this same distance and not by a share of its own height. Sinking lowers y, as y
    // grows upwards.
    const float drop = engine::UiDrawer::PRESSED_DROP * 100.0f;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(down[i].rect.y, up[i].rect.y - drop) << up[i].what;
        EXPECT_FLOAT_EQ(down[i].rect.width, up[i].rect.width) << up[i].what;
    }
    EXPECT_FLOAT_EQ(down[0].color.b, 0.8f * engine::UiDrawer::PRESSED_SHADE);
    // The icon is no button itself and was given no colour, so its red is the shade alone, taken
    // over from the button that holds it.
    EXPECT_FLOAT_EQ(down[1].color.r, engine::UiDrawer::PRESSED_SHADE);
    // Released, it is drawn as before.
    engine::Input release;
    release.pointerUp = true;
    release.pointerPosition = press.pointerPosition;
    // The pointer lifts where it went down; the pressed look has to end with this dispatch.
    m_Ui.dispatch(release);
    EXPECT_FLOAT_EQ(draw()[0].rect.y, up[0].rect.y);
}

TEST_F(UiDrawerTest, ARimmedButtonHasItsFaceInsideTheRimAndBothSinkWhenPressed) {
    engine::GameObject& link = element("Link", 300, 300, 400, 200);
    link.addComponent<engine::Button>()->rim = {0.5f, 0.6f, 0.8f, 1.0f};
    image(link, "button").color = {0.1f, 0.2f, 0.3f, 1.0f};
    std::vector<Call> calls = draw();
    ASSERT_EQ(calls.size(), 2u);
    // The rim is the whole button, the face drawn over it inset by the rim's width.
    const float rim = engine::UiDrawer::RIM_WIDTH * 0.5f;
    EXPECT_EQ(calls[0].what, engine::SpriteAtlas::ROUND_FILL);
    EXPECT_FLOAT_EQ(calls[0].rect.width, 200.0f);
    EXPECT_FLOAT_EQ(calls[0].color.b, 0.8f);
    EXPECT_EQ(calls[1].what, "button");
    EXPECT_FLOAT_EQ(calls[1].rect.x, calls[0].rect.x + rim);
    EXPECT_FLOAT_EQ(calls[1].rect.y, calls[0].rect.y + rim);
    // The inset applies on both sides, hence twice the rim off the width and off the height.
    EXPECT_FLOAT_EQ(calls[1].rect.width, 200.0f - 2.0f * rim);
    EXPECT_FLOAT_EQ(calls[1].rect.height, 100.0f - 2.0f * rim);

    // Pressed, the rim sinks and darkens with the face.
    engine::Input press;
    press.pointerDown = true;
    press.pointerHeld = true;
    press.pointerPosition = {150.0f, 150.0f};
    m_Ui.dispatch(press);
    const std::vector<Call> down = draw();
    ASSERT_EQ(down.size(), 2u);
    // Rim and face both sink by a share of the whole button's height, 100, although the face is
    // less high. Separate distances would make the rim look uneven while pressed.
    EXPECT_FLOAT_EQ(down[0].rect.y, calls[0].rect.y - engine::UiDrawer::PRESSED_DROP * 100.0f);
    EXPECT_FLOAT_EQ(down[0].color.b, 0.8f * engine::UiDrawer::PRESSED_SHADE);
    EXPECT_FLOAT_EQ(down[1].rect.y, calls[1].rect.y - engine::UiDrawer::PRESSED_DROP * 100.0f);
}

TEST_F(UiDrawerTest, DrawScaleAndOutlineAreLooksOnly) {
    engine::GameObject& o = element("Count", 500, 500, 200, 100);
    auto* text = o.addComponent<engine::Text>();
    text->text = "3";
    text->fontSize = 80.0f;
    text->outline = {0.0f, 0.0f, 0.1f, 1.0f};
    // Affects the drawing alone; the layout rectangle checked at the end must not grow with it.
    o.setDrawScale({1.5f, 1.5f});
    std::vector<Color> outlines;
    const std::vector<Call> calls = draw(&outlines);
    ASSERT_EQ(calls.size(), 1u);
    // With an outline and a draw scale set, the text arrives through drawStyledText, unlike the
    // plain label of the button test.
    EXPECT_EQ(calls[0].kind, "styled text");
    // Scaled about its centre: half-scale canvas, 200 by 100 reference pixels, times 1.5.
    EXPECT_FLOAT_EQ(calls[0].rect.width, 150.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.height, 75.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.x + 0.5f * calls[0].rect.width, 250.0f);
    // Font size 80, halved by the canvas and multiplied by the draw scale: 80 * 0.5 * 1.5 = 60.
    EXPECT_FLOAT_EQ(calls[0].size, 60.0f);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_FLOAT_EQ(outlines[0].b, 0.1f);
    // The element's own rectangle is untouched: what a finger reaches stays where it was.
    EXPECT_FLOAT_EQ(m_Ui.rectOf(o).width, 100.0f);
}

}  // namespace
