#pragma once

#include "ads/AdError.h"

#include <functional>
#include <string>

namespace ads {

// What interstitials and rewarded ads have in common: they cover the screen, can be shown once,
// and report opening, closing and a failure to open. Handlers run only from
// AdNetwork::deliverNotifications(). After destroy() nothing of the advertisement runs any more.
class FullScreenAd {
public:
    using OpenedHandler = std::function<void()>;
    using ClosedHandler = std::function<void()>;
    using FailedToOpenHandler = std::function<void(const AdError&)>;

    virtual ~FullScreenAd() = default;

    virtual const std::string& unitId() const = 0;

    virtual void setOpenedHandler(OpenedHandler handler) = 0;
    virtual void setClosedHandler(ClosedHandler handler) = 0;
    virtual void setFailedToOpenHandler(FailedToOpenHandler handler) = 0;

    // False once shown (or failed to open), and after destroy().
    virtual bool canShowAd() const = 0;
    virtual void destroy() = 0;
};

} // namespace ads
