#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ads {

// Settings that apply to every later request, such as the devices that must only get test ads.
class RequestConfiguration {
public:
    void setTestDeviceIds(std::vector<std::string> ids) { m_testDeviceIds = std::move(ids); }
    const std::vector<std::string>& testDeviceIds() const { return m_testDeviceIds; }

private:
    std::vector<std::string> m_testDeviceIds;
};

} // namespace ads
