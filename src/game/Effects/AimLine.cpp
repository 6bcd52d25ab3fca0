#include "game/Effects/AimLine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/Global.h"
#include "game/Object/BlockClass.h"

namespace {

const std::string DOT = "aim_dot";
const std::string LIT = "aim_lit";
const std::string CROSS = "aim_cross";

// The dots lie among the play objects, under the blocks, so a dot never covers the block the
// line ends at; the mark is in front of them.
constexpr float DOT_Z = 0.0f;
constexpr float MARK_Z = 0.02f;
// World units in the normal field, times the screen scale.
constexpr float DOT_SPACING = 0.75f;
constexpr float DOT_SIZE = 0.4f;
constexpr float DOT_SPEED = 0.9f;  // units a second the dots move up the line
// The lit frame is drawn a little larger than the block's 0.5 cell, so that its glow shows
// round it; the cross larger still, over the edges of the cell, to be seen at a glance on a
// phone where a cell is 9 pixels wide. Both times the screen scale.
constexpr float LIT_SIZE = 0.62f;
constexpr float CROSS_SIZE = 0.85f;

constexpr float HALF_CELL = 0.25f;

}  // namespace

AimLine::Target AimLine::find(float x, float y, float radius) {
    Target target;
    target.endY = Global::m_LimitY;
    const int columns = BlockClass::g_BLOCK_NUM_X;
    const int rows = BlockClass::g_BLOCK_NUM_Y;
    if (columns <= 0 || rows <= 0 || !std::isfinite(x) || !std::isfinite(y)) return target;
    // The grid's left edge; the stage layout puts the cells on half units from it.
    const float left = -static_cast<float>(columns) * 0.5f * 0.5f;
    const int first = std::max(0, static_cast<int>(std::floor((x - radius - left) / BlockClass::BLOCK_WIDTH)) - 1);
    const int last =
        std::min(columns - 1, static_cast<int>(std::floor((x + radius - left) / BlockClass::BLOCK_WIDTH)) + 1);
    float nearest = 0.0f;
    for (int i = first; i <= last; ++i) {
        // Rows count down from the top: the lowest live cell above the ball is the one met.
        for (int j = rows - 1; j >= 0; --j) {
            if (!BlockClass::isLive(i, j)) continue;
            const BlockClass::Place& cell = BlockClass::place(i, j);
            const float off = std::fabs(cell.x - x);
            if (off >= HALF_CELL + radius) break;  // a column the ball only grazes
            if (cell.y <= y) continue;
            const bool lower = j > target.row;
            if (lower || (j == target.row && off < nearest)) {
                target.column = i;
                target.row = j;
                target.endY = cell.y - HALF_CELL;
                nearest = off;
                const bool breakable = (BlockClass::cellStatus(i, j) & BlockClass::CELL_BREAKABLE) != 0;
                target.stop = breakable ? Stop::BREAKABLE : Stop::UNBREAKABLE;
            }
            break;
        }
    }
    return target;
}

void AimLine::create(engine::Scene& scene) {
    for (engine::GameObject*& dot : m_Dots) {
        dot = &scene.createObject("AimDot");
        dot->setSprite(DOT);
        dot->setActive(false);
    }
    m_Mark = &scene.createObject("AimMark");
    m_Mark->setSprite(LIT);
    m_Mark->setActive(false);
}

void AimLine::show(float x, float y, float radius, float scale, float seconds, bool still) {
    if (m_Mark == nullptr) return;
    m_Target = find(x, y, radius);
    m_Shown = true;
    const float spacing = DOT_SPACING * scale;
    const float size = DOT_SIZE * scale;
    const float from = y + radius + 0.5f * spacing;
    const float to = m_Target.endY - 0.5f * size;
    const float crawl = still ? 0.0f : std::fmod(seconds * DOT_SPEED * scale, spacing);
    int shown = 0;
    for (engine::GameObject* dot : m_Dots) {
        const float dotY = from + crawl + static_cast<float>(shown) * spacing;
        if (dotY > to) break;
        // Brighter near the ball, fading on the way up, so the line leads the eye upwards.
        const float along = std::clamp((dotY - from) / std::max(spacing, to - from), 0.0f, 1.0f);
        dot->setPosition({x, dotY, DOT_Z});
        dot->setLocalScale({size, size, 1.0f});
        dot->setColor({1.0f, 1.0f, 1.0f, 0.9f - 0.4f * along});
        dot->setActive(true);
        ++shown;
    }
    for (int k = shown; k < m_DotsShown; ++k) m_Dots[static_cast<size_t>(k)]->setActive(false);
    m_DotsShown = shown;

    if (m_Target.stop == Stop::TOP_WALL) {
        m_Mark->setActive(false);
        return;
    }
    const BlockClass::Place& cell = BlockClass::place(m_Target.column, m_Target.row);
    const bool lit = m_Target.stop == Stop::BREAKABLE;
    if (m_Mark->sprite() != (lit ? LIT : CROSS)) m_Mark->setSprite(lit ? LIT : CROSS);
    const float pulse = still ? 0.5f : 0.5f + 0.5f * std::sin(seconds * 6.0f);
    m_Mark->setPosition({cell.x, cell.y, MARK_Z});
    const float markSize = (lit ? LIT_SIZE : CROSS_SIZE) * scale;
    m_Mark->setLocalScale({markSize, markSize, 1.0f});
    m_Mark->setColor(lit ? engine::Color{1.0f, 0.97f, 0.75f, 0.65f + 0.35f * pulse} : engine::Color{1, 1, 1, 1});
    m_Mark->setActive(true);
}

void AimLine::hide() {
    if (!m_Shown) return;
    for (int k = 0; k < m_DotsShown; ++k) m_Dots[static_cast<size_t>(k)]->setActive(false);
    m_DotsShown = 0;
    if (m_Mark != nullptr) m_Mark->setActive(false);
    m_Shown = false;
}
