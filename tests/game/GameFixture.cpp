/*
 * Starts the game on a fresh host and runner, and feeds scripts to that runner line by line,
 * stopping at the first line it rejects.
 */
#include "GameFixture.h"

void GameFixture::startGame(int width, int height) {
    m_Runner.reset();
    // Without this, the new host would be constructed while the old one still lived.
    m_Host.reset();
    m_Host = std::make_unique<HeadlessScenarioHost>();
    m_Host->engine().screen().resize(width, height);
    m_Runner = std::make_unique<ScenarioRunner>(*m_Host, m_Out, m_Err);
    ASSERT_TRUE(m_Runner->runLine("start", 0));
}

void GameFixture::script(const std::string& lines) {
    std::istringstream in(lines);
    const int failedBefore = m_Runner->failedExpectations();
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        ASSERT_TRUE(m_Runner->runLine(line, lineNumber)) << m_Err.str();
    }
    EXPECT_EQ(m_Runner->failedExpectations(), failedBefore) << m_Err.str();
}
