/*
 * Rebuilds the headless game on a chosen screen and turns scene lookups and script lines into
 * short test helpers, with the lookups by name going through element().
 */
#include "PanelFixture.h"

#include "engine/Ui.h"

void PanelFixture::startOnScreen(int width, int height, engine::Rect safeArea, float dpi,
                                 const std::string& beforeStart) {
    // The runner is built on the host, so it goes first. Both are gone before the new host's
    // constructor runs, which assignment alone would not give.
    m_Runner.reset();
    m_Host.reset();
    m_Host = std::make_unique<HeadlessScenarioHost>();
    m_Host->engine().screen().resize(width, height);
    m_Host->engine().screen().safeArea = safeArea;
    m_Host->engine().screen().dpi = dpi;
    m_Runner = std::make_unique<ScenarioRunner>(*m_Host, m_Out, m_Err);
    script(beforeStart);
    ASSERT_TRUE(m_Runner->runLine("start", 0)) << m_Err.str();
}

engine::GameObject& PanelFixture::element(const std::string& name) {
    engine::GameObject* o = engine().scene().find(name);
    // Thrown because gtest's ASSERT macros can't be used in a function that returns a value.
    if (o == nullptr) throw std::runtime_error("no element " + name);
    return *o;
}

bool PanelFixture::visible(const std::string& name) { return element(name).activeInHierarchy(); }

std::string PanelFixture::text(const std::string& name) {
    const engine::Text* t = element(name).getComponent<engine::Text>();
    if (t == nullptr) throw std::runtime_error(name + " has no text");
    return t->text;
}

void PanelFixture::tap(const std::string& name) { script("tap " + name); }

void PanelFixture::holdStageInPlay() { script("push Test liveBlock\npush Test restingBall"); }
