#pragma once

#include <string>
#include <utility>

namespace ads {

// What a rewarded advertisement reports when the player has earned its reward.
class AdReward {
public:
    AdReward(std::string type, int amount) : m_type(std::move(type)), m_amount(amount) {}

    const std::string& type() const { return m_type; }
    int amount() const { return m_amount; }

private:
    std::string m_type;
    int m_amount;
};

} // namespace ads
