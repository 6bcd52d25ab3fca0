// Every text of the layout against what is behind it: at least 4.5 to 1, the contrast asked of
// body text, whatever block colour the field puts behind a panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Painter.h"
#include "engine/UiDrawer.h"
#include "game/Global.h"
#include "game/Object/ColorTable.h"
#include "game/Scenes/FeedbackPanelScript.h"
#include "game/Scenes/UiLayout.h"

namespace {

constexpr double MINIMUM = 4.5;

// The sRGB curve for a channel from 0 to 1, straight near black and a power above: 0.5 becomes
// about 0.21. Contrast has to be taken on these linear values, not on the stored ones.
double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Green weighs most and blue least; the weights add up to 1, so white gives 1 and black 0. Alpha
// plays no part.
double luminance(UiColour c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

// The order of the two colours doesn't matter, as the lighter one always goes on top. Equal
// colours give 1, and black against white gives 1.05 / 0.05 = 21. The 0.05 also keeps the divisor
// above zero.
double contrast(UiColour a, UiColour b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

UiColour of(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
// Shades the three channels and leaves alpha as it was.
UiColour times(UiColour c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Compares the characters through std::string, since == on two char pointers would compare
// addresses. A name without a row gives null.
const UiElementLayout* rowNamed(const char* name) {
    for (const UiElementLayout& e : uiElementLayouts()) {
        if (std::string(e.name) == name) return &e;
    }
    return nullptr;
}

// An element belongs to the panel whose class stands before the slash in its name. The slash is
// part of the match, so a class whose name merely begins another's is not taken for it.
const UiPanelLayout& panelOf(const UiElementLayout& e) {
    const std::string name = e.name;
    for (const UiPanelLayout& p : uiPanelLayouts()) {
        if (name.rfind(std::string(p.panelClass) + "/", 0) == 0) return p;
    }
    // Thrown so that a row without a panel fails the test instead of being measured against some
    // other backdrop.
    throw std::logic_error("no panel for " + name);
}

class UiContrast : public GameFixture {
protected:
    // Every colour the field can put behind a panel: the blocks' colour table (codes without
    // an entry are white), the back plate, the window's background, a ball.
    std::vector<UiColour> field() {
        std::vector<UiColour> colours;
        // 22 codes, with the plate and the background added below: 24 colours for each text that
        // lies on the field.
        for (int code = 0; code <= 21; ++code) colours.push_back(of(colorForCode(code)));
        colours.push_back(of(Global::m_BackPlate->color()));
        colours.push_back(of(engine::Painter::BACKGROUND));
        return colours;
    }

    std::vector<UiColour> behindPanel(UiBackdrop backdrop) {
        switch (backdrop) {
            case UiBackdrop::CLEARED: return {of(engine::Painter::BACKGROUND)};
            case UiBackdrop::FIELD: return field();
            case UiBackdrop::DIMMED_FIELD: {
                std::vector<UiColour> dimmed;
                // Dimming is taken as black laid over the field at DIM_ALPHA, which leaves 1 -
                // DIM_ALPHA of each channel. An alpha of 0.75, say, would leave a quarter.
                for (UiColour c : field()) dimmed.push_back(times(c, 1.0f - FeedbackPanelScript::DIM_ALPHA));
                return dimmed;
            }
        }
        return {};
    }

    // The face of a button or of a plate: its tint, and a button's when pressed.
    static std::vector<UiColour> faceOf(const UiElementLayout& e) {
        const UiColour tint = uiFaceOf(e);
        if (e.kind == UiKind::BUTTON) return {tint, times(tint, engine::UiDrawer::PRESSED_SHADE)};
        return {tint};
    }

    // True for an element that brings a face of its own, a button or anything with a sprite. Its
    // words are then judged against that face and not against the panel.
    static bool carriesText(const UiElementLayout& e) { return e.kind == UiKind::BUTTON || e.sprite != nullptr; }

    // The nearest thing behind the letters wins, so the order of the checks matters. A rim touches
    // the letters whatever lies further back; then comes the element's own face, then that of its
    // direct parent, and only then the panel's backdrop. A label on a button is thus measured
    // against the button's tint, plain and pressed.
    std::vector<UiColour> behind(const UiElementLayout& e) {
        if (e.outline) return {UI_OUTLINE_COLOUR};
        if (carriesText(e)) return faceOf(e);
        if (e.parent != nullptr) {
            const UiElementLayout* parent = rowNamed(e.parent);
            if (parent != nullptr && carriesText(*parent)) return faceOf(*parent);
        }
        return behindPanel(panelOf(e).backdrop);
    }
};

TEST_F(UiContrast, EveryTextReadsOverWhatIsBehindIt) {
    // Above 21, the highest contrast there is, so the first pair measured replaces it.
    double lowest = 100.0;
    std::string lowestName;
    int checked = 0;
    for (const UiElementLayout& e : uiElementLayouts()) {
        // A row of kind TEXT is checked even when the layout gives it no words, as it has a text
        // colour all the same. Other kinds count only if they carry words.
        if (e.kind != UiKind::TEXT && e.text == nullptr) continue;
        // Words on pictures sit on plain faces, whose colour is their tint.
        if (e.kind == UiKind::PICTURE) {
            EXPECT_TRUE(std::string(e.sprite) == "plate") << e.name << " puts its words on " << e.sprite;
        }
        ++checked;
        for (UiColour back : behind(e)) {
            const double c = contrast(e.textColour, back);
            EXPECT_GE(c, MINIMUM) << e.name << " over (" << back.r << ", " << back.g << ", " << back.b << ")";
            if (c < lowest) {
                lowest = c;
                lowestName = e.name;
            }
        }
    }
    // Guards against a pass by default: with an empty table, or a filter that skips too much, the
    // loop would have nothing to fail on.
    EXPECT_GT(checked, 60);
    std::printf("lowest contrast %.2f to 1: %s\n", lowest, lowestName.c_str());
}

TEST_F(UiContrast, TextsOverTheFieldHaveARimOrAPlate) {
    for (const UiElementLayout& e : uiElementLayouts()) {
        // Texts with a parent are left to the contrast test above, which looks at the parent's
        // face. Here only those placed straight on the panel count, and of these only the ones
        // over the undimmed field.
        if (e.kind != UiKind::TEXT || e.parent != nullptr) continue;
        if (panelOf(e).backdrop != UiBackdrop::FIELD) continue;
        EXPECT_TRUE(e.outline) << e.name << " sits on the field with nothing of its own behind it";
    }
}

TEST_F(UiContrast, TheLooksOfTheMomentKeepTheirContrast) {
    struct Case {
        const char* what;
        UiColour text, behind;
    };
    // Read from the layout, so a new tint of the card is checked without a change here. The name
    // must match a row, because the result is used without a null check.
    const UiColour card = rowNamed("GameOverPanelScript/m_GameOverPicture")->tint;
    // The test over the rows knows one text colour for each, so these pairs of text and background
    // are listed by hand.
    const Case cases[] = {
        {"a dimmed level step", UI_DIMMED_LABEL_COLOUR, UI_DIMMED_BUTTON_COLOUR},
        {"the banner of the last life", UI_GAME_OVER_COLOUR, card},
        {"the banner of a clear", UI_CLEAR_COLOUR, card},
    };
    for (const Case& c : cases) EXPECT_GE(contrast(c.text, c.behind), MINIMUM) << c.what;
}

}  // namespace
