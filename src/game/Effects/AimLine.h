#pragma once

#include <array>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The aim line in the wait before a launch: dots from the waiting ball straight up to the
// first block or the top wall it would meet, and a mark on that block (a lit frame on a
// breakable one, a grey cross on one that never breaks). The first ball leaves within half a
// degree of the vertical, so the line shows the vertical.
//
// Worked out from the packed field (BlockClass::g_CellStatus and g_CellPlace), read only; no
// random number is drawn and no record written. Its display objects are made once, at
// start-up.
class AimLine {
public:
    static constexpr int DOT_COUNT = 80;

    enum class Stop { TOP_WALL, BREAKABLE, UNBREAKABLE };
    struct Target {
        Stop stop = Stop::TOP_WALL;
        int column = -1;  // the cell met, when it is a block
        int row = -1;
        float endY = 0.0f;  // where the ball's top meets it: the block's lower edge, or the top wall
    };

    // What a ball of `radius` at (x, y), going straight up, meets first: of the live cells in
    // the columns its width overlaps and above its centre, the lowest, and of two at the same
    // height the one nearer its centre.
    static Target find(float x, float y, float radius);

    void create(engine::Scene& scene);
    // Shows the line for a ball of `radius` at (x, y). `scale` is the effects' screen scale
    // (dots keep their size on screen in the larger field), `seconds` the real time, which
    // moves the dots up the line unless `still`.
    void show(float x, float y, float radius, float scale, float seconds, bool still);
    void hide();

    bool shown() const { return m_Shown; }
    const Target& target() const { return m_Target; }
    // Dots shown now.
    int dots() const { return m_DotsShown; }

private:
    std::array<engine::GameObject*, DOT_COUNT> m_Dots{};
    engine::GameObject* m_Mark = nullptr;
    Target m_Target;
    int m_DotsShown = 0;
    bool m_Shown = false;
};
