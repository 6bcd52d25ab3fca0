#include "game/KeyControl.h"

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/RacketClass.h"
#include "game/Scenes/PanelOperations.h"
#include "game/Scenes/PausePanelScript.h"
#include "game/Scenes/PlayPanelScript.h"

using State = GC::GameState;
using engine::Input;
using engine::Key;

namespace {

// What Escape or B does on each panel, and which button the focus starts on (the first of
// them that is shown). A state without a row has neither.
struct MenuKeys {
    State state;
    const char* backPanel;
    const char* backOperation;
    const char* firstFocus[2];
};

const MenuKeys MENU_KEYS[] = {
    {State::MAIN_MENU, nullptr, nullptr,
     {"MainMenuPanelScript/m_ContinueButton", "MainMenuPanelScript/m_QuickPlayButton"}},
    {State::SETTINGS, "SettingsPanelScript", "pushBackButton", {"SettingsPanelScript/pushControl0Button", nullptr}},
    {State::SELECT_DIFFICULTY, "SelectDifficultyPanelScript", "pushBackButton",
     {"SelectDifficultyPanelScript/pushNormalButton", nullptr}},
    {State::SELECT_LAYOUT, "SelectLayoutPanelScript", "pushBackButton",
     {"SelectLayoutPanelScript/pushNormalButton", nullptr}},
    {State::SELECT_LEVEL, "SelectLevelPanelScript", "pushBackButton",
     {"SelectLevelPanelScript/pushStartButton", nullptr}},
    {State::PAUSE, "PausePanelScript", "pushResumeButton", {"PausePanelScript/pushResumeButton", nullptr}},
    {State::GET_ITEM_____ITEM_SELECT, "GetItemPanelScript", "pushBackButton",
     {"GetItemPanelScript/m_Item2Button", nullptr}},
    {State::CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON, "ClearPanelScript", "pushCloseButton",
     {"ClearPanelScript/m_CloseButton", nullptr}},
    {State::CLEAR_____SHOW_MENU, "ClearPanelScript", "pushMainMenuButton",
     {"ClearPanelScript/m_NextLevelButton", "ClearPanelScript/m_SelectLevelButton"}},
    {State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON, "GameOverPanelScript", "pushCloseButton",
     {"GameOverPanelScript/m_CloseButton", nullptr}},
    {State::GAME_OVER_____SHOW_MENU, "GameOverPanelScript", "pushMainMenuButton",
     {"GameOverPanelScript/m_RestartButton", nullptr}},
    {State::MY_STAGES, "MyStagesPanelScript", "pushBackButton",
     {"MyStagesPanelScript/m_Row0Button", "MyStagesPanelScript/pushNewButton"}},
    {State::STAGE_EDITOR, "StageEditorPanelScript", "pushBackButton",
     {"StageEditorPanelScript/pushTestButton", nullptr}},
};

constexpr int MENU_COUNT = static_cast<int>(sizeof(MENU_KEYS) / sizeof(MENU_KEYS[0]));

// The row of the state, or -1.
int menuOf(State state) {
    for (int i = 0; i < MENU_COUNT; ++i) {
        if (MENU_KEYS[i].state == state) return i;
    }
    return -1;
}

constexpr uint32_t bit(Key key) { return Input::bit(key); }

// The direction of a menu step: the arrows and the pad (A and D steer, they don't walk menus).
bool menuStep(const Input& input, engine::Vec2& direction) {
    if (input.anyPressed(bit(Key::LEFT) | bit(Key::PAD_LEFT))) direction = {-1.0f, 0.0f};
    else if (input.anyPressed(bit(Key::RIGHT) | bit(Key::PAD_RIGHT))) direction = {1.0f, 0.0f};
    else if (input.anyPressed(bit(Key::UP) | bit(Key::PAD_UP))) direction = {0.0f, 1.0f};
    else if (input.anyPressed(bit(Key::DOWN) | bit(Key::PAD_DOWN))) direction = {0.0f, -1.0f};
    else return false;
    return true;
}

}  // namespace

uint32_t KeyControl::pauseKeys() const {
    // In the editor Escape already pauses and resumes through the editor's own path.
    const bool editor = engine::Engine::get().platform().isEditor();
    return bit(Key::P) | bit(Key::PAD_START) | (editor ? 0u : bit(Key::ESCAPE));
}

bool KeyControl::racketFollowsPointer(const Input& input) {
    const bool moved = input.pointerPosition.x != m_LastPointer.x || input.pointerPosition.y != m_LastPointer.y;
    if (m_Steering && (moved || input.pointerDown)) m_Steering = false;
    m_LastPointer = input.pointerPosition;
    return !m_Steering;
}

KeyControl::Carried KeyControl::carried() const {
    Carried s;
    s.steerDirection = m_SteerDirection;
    s.steerFrames = m_SteerFrames;
    s.steering = m_Steering ? 1 : 0;
    s.lastPointerX = m_LastPointer.x;
    s.lastPointerY = m_LastPointer.y;
    s.menuFocus = m_MenuFocus ? 1 : 0;
    s.focusState = m_FocusState;
    return s;
}

void KeyControl::setCarried(const Carried& s) {
    m_SteerDirection = s.steerDirection;
    m_SteerFrames = s.steerFrames;
    m_Steering = s.steering != 0;
    m_LastPointer = {s.lastPointerX, s.lastPointerY};
    m_MenuFocus = s.menuFocus != 0;
    m_FocusState = s.focusState;
}

void KeyControl::update(GC& gc) {
    engine::Engine& engine = engine::Engine::get();
    const Input& input = engine.input();
    // The pointer takes over from the keys: the ring goes until a key is used again.
    if (input.pointerDown && m_MenuFocus) {
        m_MenuFocus = false;
        engine.ui().setFocus(nullptr);
    }
    const State state = gc.m_CurrentGameState;
    if (state == State::PLAY_____TOUCH_WAIT || state == State::PLAY_____PLAYING) {
        m_FocusState = static_cast<int>(state);
        engine.ui().setFocus(nullptr);
    }
    switch (state) {
        case State::PLAY_____TOUCH_WAIT:
            if (input.anyPressed(pauseKeys())) gc.m_PlayPanel->pushPauseButton();
            else if (input.anyPressed(LAUNCH)) gc.launchFirstBall();
            break;
        case State::PLAY_____PLAYING:
            if (input.anyPressed(pauseKeys())) {
                gc.m_PlayPanel->pushPauseButton();
                break;
            }
            steer(input);
            break;
        case State::PAUSE:
            // In the editor Escape is the editor's: it may have paused this very frame.
            if (engine.platform().isEditor() && input.pressed(Key::ESCAPE)) break;
            if (input.anyPressed(pauseKeys() & ~bit(Key::ESCAPE))) {
                gc.m_PausePanel->pushResumeButton();
                break;
            }
            menus(gc, input);
            break;
        case State::STAGE_EDITOR: editorKeys(gc, input); break;
        default:
            menus(gc, input);
            break;
    }
    // Nothing but play is steered; a new stage starts from a standing racket.
    if (gc.m_CurrentGameState != State::PLAY_____PLAYING) m_SteerDirection = m_SteerFrames = 0;
}

void KeyControl::steer(const Input& input) {
    const bool left = input.anyHeld(STEER_LEFT);
    const bool right = input.anyHeld(STEER_RIGHT);
    const int direction = left == right ? 0 : right ? 1 : -1;
    if (direction != m_SteerDirection) {
        m_SteerDirection = direction;
        m_SteerFrames = 0;
    }
    if (direction == 0) return;
    m_SteerFrames = std::min(m_SteerFrames + 1, RAMP_FRAMES);
    const float ramp = static_cast<float>(m_SteerFrames) / static_cast<float>(RAMP_FRAMES);
    const float speed = RACKET_SPEED_SCREENS_PER_SECOND * Global::m_ScreenWidth * ramp;
    const float step = engine::Engine::get().time().fixedDeltaTime();
    RacketClass& racket = *RacketClass::m_RacketClass;
    racket.posX = GC::clampRacketX(racket.posX + static_cast<float>(direction) * speed * step);
    m_Steering = true;
}

// The editor's arrows and Space work its grid; Enter or A bring the ring onto its buttons,
// where the arrows then walk and press as on any panel. Escape or B take the ring away, and
// without it go back.
void KeyControl::editorKeys(GC& gc, const Input& input) {
    if (m_MenuFocus && input.anyPressed(BACK)) {
        m_MenuFocus = false;
        engine::Engine::get().ui().setFocus(nullptr);
        return;
    }
    if (!m_MenuFocus && input.anyPressed(bit(Key::ENTER) | bit(Key::PAD_A))) {
        // Here the first Enter only shows the ring: Space paints, so nothing is pressed unseen.
        m_MenuFocus = true;
        m_FocusState = static_cast<int>(gc.m_CurrentGameState);
        focusDefault(gc);
        return;
    }
    if (m_MenuFocus || input.anyPressed(BACK)) menus(gc, input);
}

void KeyControl::focusDefault(GC& gc) {
    static_assert(MENU_COUNT <= MAX_MENUS);
    engine::Engine& engine = engine::Engine::get();
    if (!m_FirstFocusFound) {
        for (int i = 0; i < MENU_COUNT; ++i) {
            for (int j = 0; j < 2; ++j) {
                const char* name = MENU_KEYS[i].firstFocus[j];
                m_FirstFocus[i][j] = name != nullptr ? engine.scene().find(name) : nullptr;
            }
        }
        m_FirstFocusFound = true;
    }
    engine::UiSystem& ui = engine.ui();
    const int menu = menuOf(gc.m_CurrentGameState);
    if (menu < 0) {
        // Play and the timed result pictures have no menu to walk.
        ui.setFocus(nullptr);
        return;
    }
    for (engine::GameObject* o : m_FirstFocus[menu]) {
        if (o != nullptr && o->activeInHierarchy()) {
            ui.setFocus(o);
            return;
        }
    }
    ui.setFocus(ui.firstButton());
}

void KeyControl::menus(GC& gc, const Input& input) {
    engine::UiSystem& ui = engine::Engine::get().ui();
    const int state = static_cast<int>(gc.m_CurrentGameState);
    if (state != m_FocusState) {
        // A new panel: the ring, if keys are in use, starts on its first choice.
        m_FocusState = state;
        if (m_MenuFocus) focusDefault(gc);
    }
    if (input.anyPressed(BACK)) {
        const int menu = menuOf(gc.m_CurrentGameState);
        if (menu < 0 || MENU_KEYS[menu].backOperation == nullptr) return;
        const PanelOperation* op = findPanelOperation(MENU_KEYS[menu].backPanel, MENU_KEYS[menu].backOperation);
        if (op != nullptr) op->run(gc);
        return;
    }
    engine::Vec2 direction;
    const bool step = menuStep(input, direction);
    const bool press = input.anyPressed(PRESS);
    if (!step && !press) return;
    if (!m_MenuFocus || ui.focused() == nullptr) {
        // The first key shows the ring on the panel's first choice; Enter presses it at once.
        m_MenuFocus = true;
        focusDefault(gc);
        if (!press) return;
    }
    if (step) {
        ui.moveFocus(direction);
        return;
    }
    ui.pressFocused();
    if (static_cast<int>(gc.m_CurrentGameState) != m_FocusState) {
        // The press led to another panel: the ring goes straight to its first choice.
        m_FocusState = static_cast<int>(gc.m_CurrentGameState);
        focusDefault(gc);
    }
}
