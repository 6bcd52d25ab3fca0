/*
 * Draws the feedback laid over play: the dimmed field, the red answer to a lost life, the launch
 * hint, the clear and game-over banner, and the labels of caught items. Nothing is pushed to it
 * during play; onFrame() polls the controller's state and the Effects counters and hands them to
 * one update method per element. Dimming and labels advance by a capped real-time step, while the
 * banner and the lost life follow the time since their own event. With motion reduced, movement is
 * dropped but the information still shows.
 */
#include "game/Scenes/FeedbackPanelScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "game/Effects/Effects.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/RacketClass.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/Scenes/UiLayout.h"

namespace {

using State = GC::GameState;

constexpr float PI = 3.14159265f;
// A frame after a stall counts as 0.05 seconds at most, so labels and dimming carry on from where
// they were instead of jumping to their end.
constexpr float LONGEST_STEP = 0.05f;
constexpr engine::Color VIGNETTE_RED{0.9f, 0.05f, 0.05f, 1.0f};
constexpr engine::Color LIFE_LOST_RED{1.0f, 0.35f, 0.3f, 1.0f};

engine::Engine& game() { return engine::Engine::get(); }

// Calls setActive() only on a real change, which lets the update methods ask for the same
// visibility every frame.
void setVisible(engine::GameObject* object, bool visible) {
    if (object != nullptr && object->activeSelf() != visible) object->setActive(visible);
}

engine::GameObject* objectOf(engine::Component* component) {
    return component != nullptr ? component->gameObject() : nullptr;
}

// Gives a at t = 0 and b at t = 1; t is not clamped, so callers keep it in that range.
engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The texts are written in frames of play; room for the longest of them now keeps those
// writes from allocating.
void FeedbackPanelScript::onFirstFrame() {
    if (m_LaunchHintText != nullptr) m_LaunchHintText->text.reserve(64);
    if (m_BannerText != nullptr) m_BannerText->text.reserve(32);
    for (engine::Text* label : m_ItemLabels) {
        if (label != nullptr) label->text.reserve(32);
    }
    // Starts from the present count, so catches made before this panel's first frame get no label.
    m_SeenCatches = Effects::g_CatchCount;
}

// The numbers are the item types stored with each catch. An unknown type gets an empty label,
// which still takes up a slot.
const char* FeedbackPanelScript::itemLabel(int type) {
    switch (type) {
        case 0: return "SLOW BALLS";
        case 1: return "+3 BALLS";
        case 2: return "WIDE RACKET";
        case 3: return "MAGNET";
        case 4: return "MISSILES";
        case 5: return "+1 LIFE";
        case 6: return "SPLIT";
        case 7: return "GO-THROUGH";
        default: return "";
    }
}

void FeedbackPanelScript::onAppPause(bool isPause) {
    const GC* gc = GC::instance();
    // Puts the dim at full strength at once instead of leaving updateDim() to ease it in over
    // later frames. It works from the state at this moment, so the game must already be in a
    // dimming state when this is called.
    if (!isPause || gc == nullptr || !dimsField(static_cast<int>(gc->m_CurrentGameState))) return;
    m_DimAlpha = DIM_ALPHA;
    if (m_Dim == nullptr) return;
    m_Dim->color = {0.0f, 0.0f, 0.0f, m_DimAlpha};
    setVisible(objectOf(m_Dim), true);
}

// New catches since the last frame start labels (a frame with more than the pool holds shows
// the last ones); each rises and fades over its life.
void FeedbackPanelScript::updateItemLabels(float seconds) {
    const long long catches = Effects::g_CatchCount;
    // Skips to the last CATCHES_KEPT catches, so catchNumber() is never asked for an older one.
    if (catches - m_SeenCatches > Effects::CATCHES_KEPT) m_SeenCatches = catches - Effects::CATCHES_KEPT;
    for (; m_SeenCatches < catches; ++m_SeenCatches) {
        const Effects::Catch& c = Effects::catchNumber(m_SeenCatches);
        startItemLabel(itemLabel(c.type), c.x, c.y);
    }
    for (int i = 0; i < ITEM_LABELS; ++i) {
        LabelPlace& place = m_LabelPlaces[static_cast<size_t>(i)];
        engine::Text* label = m_ItemLabels[static_cast<size_t>(i)];
        // Tested before the age advances: a label that passes its limit in this frame is still
        // placed once, at zero alpha, and hidden in the next.
        const bool alive = place.age < ITEM_LABEL_SECONDS;
        if (label == nullptr) continue;
        setVisible(label->gameObject(), alive);
        if (!alive) continue;
        place.age += seconds;
        placeItemLabel(i);
    }
}

void FeedbackPanelScript::startItemLabel(const char* words, float x, float y) {
    engine::Text* label = m_ItemLabels[static_cast<size_t>(m_NextLabel)];
    LabelPlace& place = m_LabelPlaces[static_cast<size_t>(m_NextLabel)];
    // Slots are used in turn, so a new catch takes over the one started longest ago even if it
    // still shows. The turn passes before the checks below, so a missing label can't block the
    // slots after it.
    m_NextLabel = (m_NextLabel + 1) % ITEM_LABELS;
    if (label == nullptr || Global::m_Camera == nullptr) return;
    engine::Engine& e = game();
    // Panel units are those of a screen 1080 wide. At 540 pixels the scale is 0.5, and 100 pixels
    // make 200 units.
    const float scale = static_cast<float>(e.screen().width) / 1080.0f;
    if (scale <= 0.0f) return;
    const engine::Rect panel = e.ui().rectOf(*gameObject());
    const engine::Vec2 screen = Global::m_Camera->worldToScreen({x, y});
    // Kept inside the panel's column, so that a catch at the wall still reads whole.
    const auto* rect = label->gameObject()->getComponent<engine::RectTransform>();
    const float halfWidth = 0.5f * panel.width / scale;
    const float labelHalf = rect != nullptr ? 0.5f * (rect->offsetMax.x - rect->offsetMin.x) : 0.0f;
    // With a panel 1080 units wide and a label of 400, x stays within -340 and 340. The label must
    // be no wider than the panel, as std::clamp needs its lower bound not to exceed the upper.
    place.x = std::clamp((screen.x - panel.center().x) / scale, -halfWidth + labelHalf, halfWidth - labelHalf);
    place.y = (screen.y - panel.center().y) / scale + 90.0f;
    place.age = 0.0f;
    label->text = words;
    // m_NextLabel has already moved on, so the slot is worked out from the position of place in
    // the array.
    placeItemLabel(static_cast<int>(&place - m_LabelPlaces.data()));
    setVisible(label->gameObject(), true);
}

// The slot's label must not be null; both callers check that first. The offsets are rebuilt around
// the new centre from the present half sizes, so the label keeps its size.
void FeedbackPanelScript::placeItemLabel(int slot) {
    engine::Text* label = m_ItemLabels[static_cast<size_t>(slot)];
    const LabelPlace& place = m_LabelPlaces[static_cast<size_t>(slot)];
    auto* rect = label->gameObject()->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const float t = std::clamp(place.age / ITEM_LABEL_SECONDS, 0.0f, 1.0f);
    const float rise = Effects::motionReduced() ? 0.0f : ITEM_LABEL_RISE * t;
    const float halfW = 0.5f * (rect->offsetMax.x - rect->offsetMin.x);
    const float halfH = 0.5f * (rect->offsetMax.y - rect->offsetMin.y);
    rect->offsetMin = {place.x - halfW, place.y + rise - halfH};
    rect->offsetMax = {place.x + halfW, place.y + rise + halfH};
    // Opaque for the first 0.6 of its life, then fading evenly: at t = 0.8 the alpha is 0.2 / 0.4
    // = 0.5.
    label->color.a = std::clamp((1.0f - t) / 0.4f, 0.0f, 1.0f);
}

const char* FeedbackPanelScript::launchHint() {
    if (game().platform().isEditor()) return MOUSE_HINT;
    return SettingsPanelScript::m_ControlTypeIndex == 1 ? DRAG_HINT : TAP_HINT;
}

// The clear's first two seconds are the celebration: its confetti falls over the field as it
// was, and the dimming comes with the clear picture.
bool FeedbackPanelScript::dimsField(int gameState) {
    const State s = static_cast<State>(gameState);
    if (s == State::PAUSE || s == State::GET_ITEM_____ITEM_SELECT) return true;
    // Relies on the order of the enum: a state added between these two dims the field as well.
    return gameState >= static_cast<int>(State::CLEAR_____SHOW_CLEAR_TEXT) &&
           gameState <= static_cast<int>(State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON);
}

void FeedbackPanelScript::updateDim(float seconds, int state) {
    const float target = dimsField(state) ? DIM_ALPHA : 0.0f;
    // With motion reduced one step covers the whole range, so the dim switches at once. Otherwise
    // going from clear to full takes DIM_SECONDS.
    const float step = Effects::motionReduced() ? DIM_ALPHA : DIM_ALPHA * seconds / DIM_SECONDS;
    m_DimAlpha = m_DimAlpha < target ? std::min(target, m_DimAlpha + step) : std::max(target, m_DimAlpha - step);
    if (m_Dim == nullptr) return;
    m_Dim->color = {0.0f, 0.0f, 0.0f, m_DimAlpha};
    setVisible(objectOf(m_Dim), m_DimAlpha > 0.0f);
}

// The edge glows red and the life count swells and fades back from red; with motion reduced
// only the count's colour answers.
void FeedbackPanelScript::updateLifeLost() {
    const Effects* effects = Effects::instance();
    const GC* gc = GC::instance();
    engine::Text* lifeText = gc != nullptr && gc->m_PlayPanel != nullptr ? gc->m_PlayPanel->m_LifeNumText : nullptr;
    // With effects off the loss counts as long past. The code below still runs and puts the count
    // back to its normal size and colour.
    const double t = effects != nullptr && Effects::g_Enabled ? effects->secondsSinceLifeLost() : 1.0e9;
    const bool reduced = Effects::motionReduced();

    const bool glowing = t < VIGNETTE_SECONDS && !reduced;
    if (m_Vignette != nullptr) {
        const float left = glowing ? 1.0f - static_cast<float>(t) / VIGNETTE_SECONDS : 0.0f;
        m_Vignette->color = {VIGNETTE_RED.r, VIGNETTE_RED.g, VIGNETTE_RED.b, VIGNETTE_ALPHA * left};
        setVisible(objectOf(m_Vignette), glowing);
    }
    if (lifeText == nullptr) return;
    // The normal colour is taken once, before the first tint. Read later, it could already hold
    // some red. From here on the text's colour is rewritten every frame, so a change made
    // elsewhere won't last.
    if (!m_LifeColourKnown) {
        m_LifeTextColour = lifeText->color;
        m_LifeColourKnown = true;
    }
    // p falls from 1 to 0 over the pulse. The swell uses its square and so settles sooner than the
    // colour: at p = 0.5 the count is 1.15 times its size and halfway to red.
    const float p = t < PULSE_SECONDS ? 1.0f - static_cast<float>(t) / PULSE_SECONDS : 0.0f;
    const float swell = reduced ? 0.0f : 0.6f * p * p;
    lifeText->gameObject()->setDrawScale({1.0f + swell, 1.0f + swell});
    lifeText->color = mix(m_LifeTextColour, LIFE_LOST_RED, p);
}

void FeedbackPanelScript::updateHint(int state) {
    engine::GameObject* hint = objectOf(m_LaunchHintText);
    const bool waiting = static_cast<State>(state) == State::PLAY_____TOUCH_WAIT;
    setVisible(hint, waiting);
    if (!waiting || m_LaunchHintText == nullptr) return;
    const char* wanted = launchHint();
    // Rewritten only when the wording changes, for instance when the control type is switched.
    if (wanted != m_ShownHint) {
        m_LaunchHintText->text = wanted;
        m_ShownHint = wanted;
    }
    placeHint();
    // A slow breath draws the eye without moving anything.
    const float wave = Effects::motionReduced()
                           ? 1.0f
                           : 0.8f + 0.2f * std::sin(static_cast<float>(game().time().realtimeSinceStartup()) * 4.0f);
    // Swings between 0.6 and 1.0, about once every 1.6 seconds.
    m_LaunchHintText->color.a = wave;
}

// Halfway between the racket and the bottom of the safe area, where the thumb goes, clear of
// the racket on any screen, and across the safe part of the column. Both are taken from the
// screen as it is now: the page learns new insets after load (a rotation, a toolbar), long
// after the panel was fitted to the first ones.
void FeedbackPanelScript::placeHint() {
    const RacketClass* racket = RacketClass::m_RacketClass.get();
    engine::GameObject* hint = objectOf(m_LaunchHintText);
    auto* rect = hint != nullptr ? hint->getComponent<engine::RectTransform>() : nullptr;
    if (racket == nullptr || rect == nullptr || Global::m_Camera == nullptr || gameObject()->parent() == nullptr) return;
    engine::Engine& e = game();
    const float scale = e.ui().scaleOf(*hint);
    if (scale <= 0.0f) return;
    // The designed width is measured once, a negative value meaning not yet. The rect is narrowed
    // below, so measuring it again would keep the hint narrow after the screen widens.
    if (m_HintWidth < 0.0f) m_HintWidth = rect->offsetMax.x - rect->offsetMin.x;
    const engine::Rect panel = e.ui().rectOf(*gameObject());
    const engine::Rect column = e.ui().rectOf(*gameObject()->parent());
    const engine::Rect& safe = e.screen().safeArea;
    const float left = std::max(safe.x, column.x);
    const float right = std::min(safe.x + safe.width, column.x + column.width);
    const float bottom = std::max(safe.y, column.y);

    // An overlap of 700 pixels at scale 0.5 leaves 1400 units less the two margins. The inner max
    // keeps the width from going negative when there is hardly any overlap.
    const float width = std::min(m_HintWidth, std::max(0.0f, (right - left) / scale - 2.0f * HINT_MARGIN));
    // Horizontal offsets count from the panel's centre and the vertical ones below from its bottom
    // edge, so the hint's anchors have to match.
    const float centreX = (0.5f * (left + right) - (panel.x + 0.5f * panel.width)) / scale;
    rect->offsetMin.x = centreX - 0.5f * width;
    rect->offsetMax.x = centreX + 0.5f * width;

    const float racketBottom = Global::m_Camera->worldToScreen({0.0f, racket->posY - 0.5f * racket->height}).y;
    const float half = 0.5f * (rect->offsetMax.y - rect->offsetMin.y);
    const float lowest = (bottom - panel.y) / scale + half + HINT_MARGIN;
    // With the racket's underside at 400 pixels, the bottom at 100, the panel at 0 and scale 0.5,
    // the centre is 250 / 0.5 = 500 units up. A low racket would push the hint over the edge, so
    // lowest wins then.
    const float centreY = std::max((0.5f * (racketBottom + bottom) - panel.y) / scale, lowest);
    rect->offsetMin.y = centreY - half;
    rect->offsetMax.y = centreY + half;
}

void FeedbackPanelScript::writeBanner(int state) {
    if (m_BannerText == nullptr) return;
    const GC& gc = *GC::instance();
    if (static_cast<State>(state) == State::CLEAR_____START) {
        // Enough for the largest int stage: 2147483648 with the words around it is 22 characters
        // and the terminator.
        char line[32];
        // In 64 bits: the stage counter may be the largest int, read from a save file.
        std::snprintf(line, sizeof(line), "LEVEL %lld CLEAR",
                      static_cast<long long>(gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus)) + 1);
        m_BannerText->text = line;
        m_BannerText->color = {UI_CLEAR_COLOUR.r, UI_CLEAR_COLOUR.g, UI_CLEAR_COLOUR.b, 1.0f};
    } else {
        m_BannerText->text = "OUT OF LIVES";
        m_BannerText->color = {UI_GAME_OVER_COLOUR.r, UI_GAME_OVER_COLOUR.g, UI_GAME_OVER_COLOUR.b, 1.0f};
    }
}

// Pops in over the still field, holds, and fades as the result picture comes.
void FeedbackPanelScript::updateBanner(int state, double sinceEntered) {
    const State s = static_cast<State>(state);
    const bool shown = s == State::CLEAR_____START || s == State::GAME_OVER_____START;
    setVisible(m_BannerPicture, shown);
    if (!shown || m_BannerPicture == nullptr) {
        // Forgotten while hidden, so a second clear in a later stage writes its own number instead
        // of keeping the old text.
        m_BannerState = -1;
        return;
    }
    if (m_BannerState != state) {
        writeBanner(state);
        m_BannerState = state;
    }
    const float t = static_cast<float>(sinceEntered);
    float scale = 1.0f;
    float alpha = 1.0f;
    if (!Effects::motionReduced()) {
        const float in = std::clamp(t / BANNER_IN_SECONDS, 0.0f, 1.0f);
        // Past full size and back: an overshoot of a tenth.
        scale = 0.6f + 0.4f * in + 0.1f * std::sin(PI * in);
        // Fades in over 0.15 seconds, stays full until 1.7 and is gone at 2.0; at 1.85 the alpha
        // is 0.5.
        alpha = std::clamp(t / 0.15f, 0.0f, 1.0f) * std::clamp((2.0f - t) / 0.3f, 0.0f, 1.0f);
    }
    m_BannerPicture->setDrawScale({scale, scale});
    if (auto* image = m_BannerPicture->getComponent<engine::Image>()) image->color.a = alpha;
    // Comes after writeBanner(), which sets the text's alpha to 1, so that words and picture fade
    // together.
    if (m_BannerText != nullptr) m_BannerText->color.a = alpha;
}

void FeedbackPanelScript::onFrame() {
    const GC* gc = GC::instance();
    if (gc == nullptr) return;
    const double now = game().time().realtimeSinceStartup();
    // A negative m_LastFrameTime marks the first frame, which has nothing to measure from and
    // counts as no time.
    const float seconds =
        m_LastFrameTime < 0.0 ? 0.0f : std::min(LONGEST_STEP, static_cast<float>(now - m_LastFrameTime));
    m_LastFrameTime = now;
    const int state = static_cast<int>(gc->m_CurrentGameState);
    updateDim(seconds, state);
    updateLifeLost();
    updateHint(state);
    updateBanner(state, gc->getElapsedTimeFromStateChanged());
    updateItemLabels(seconds);
}
