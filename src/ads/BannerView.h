#pragma once

#include "ads/AdError.h"
#include "ads/AdRequest.h"

#include <functional>

namespace ads {

// A banner of one ad unit, size and position, made by AdNetwork::createBanner. Its owner destroys
// it, by destroy() or by letting it go; after destroy() every operation does nothing and no
// handler of it runs any more. Handlers run only from AdNetwork::deliverNotifications().
class BannerView {
public:
    using LoadedHandler = std::function<void()>;
    using FailedToLoadHandler = std::function<void(const AdError&)>;

    virtual ~BannerView() = default;

    virtual void setLoadedHandler(LoadedHandler handler) = 0;
    virtual void setFailedToLoadHandler(FailedToLoadHandler handler) = 0;

    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

} // namespace ads
