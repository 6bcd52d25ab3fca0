#include "game/Scenes/SafeAreaAdjuster.h"

#include "engine/Engine.h"
#include "engine/Ui.h"

void SafeAreaAdjuster::onFirstFrame() {
    engine::RectTransform* rect = gameObject()->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const engine::Screen& screen = engine::Engine::get().screen();
    const engine::Rect& safe = screen.safeArea;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    rect->anchorMin = {left ? safe.x / w : 0.0f, bottom ? safe.y / h : 0.0f};
    rect->anchorMax = {right ? (safe.x + safe.width) / w : 1.0f, top ? (safe.y + safe.height) / h : 1.0f};
}
