#include "game/Scenes/SafeAreaAdjuster.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Ui.h"

void SafeAreaAdjuster::onFirstFrame() {
    engine::RectTransform* rect = gameObject()->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    engine::Engine& engine = engine::Engine::get();
    const engine::Screen& screen = engine.screen();
    const engine::Rect& safe = screen.safeArea;
    // Fractions of the rectangle the anchors are of: the screen, or the interface's column on
    // a wide screen, whose edges the safe area may lie beyond.
    const engine::Rect parent = gameObject()->parent() != nullptr
                                    ? engine.ui().rectOf(*gameObject()->parent())
                                    : engine::Rect{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const float w = parent.width;
    const float h = parent.height;
    const float safeLeft = std::max(safe.x, parent.x) - parent.x;
    const float safeBottom = std::max(safe.y, parent.y) - parent.y;
    const float safeRight = std::min(safe.x + safe.width, parent.x + w) - parent.x;
    const float safeTop = std::min(safe.y + safe.height, parent.y + h) - parent.y;
    rect->anchorMin = {left ? safeLeft / w : 0.0f, bottom ? safeBottom / h : 0.0f};
    rect->anchorMax = {right ? safeRight / w : 1.0f, top ? safeTop / h : 1.0f};
}
