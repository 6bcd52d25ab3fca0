#include "engine/web/WebPlatform.h"

#include <emscripten.h>

#include <cmath>

namespace {

EM_JS(int, brickstorm_js_open_link, (const char* url), {
    var w = window.open(UTF8ToString(url), '_blank', 'noopener');
    return w === null ? 0 : 1;
});

EM_JS(void, brickstorm_js_keep_screen_awake, (int awake), { Module['brickstormScreen'].keepAwake(awake !== 0); });

EM_JS(double, brickstorm_js_date_now, (), { return Date.now(); });

engine::WallTime browserTime() {
    // Date.now() counts whole milliseconds.
    return engine::WallTime::of(0, static_cast<int64_t>(std::floor(brickstorm_js_date_now())) * 1000);
}

}  // namespace

namespace engine {

bool WebPlatform::openLink(const std::string& url) {
    // Anything but a web address (javascript:, data:, intent:) must never reach window.open.
    if (!isWebLink(url)) return false;
    // A blocked pop-up still counts as handed on: the browser, not the game, said no.
    brickstorm_js_open_link(url.c_str());
    return true;
}

void WebPlatform::keepScreenAwake(bool awake) {
    if (awake == m_ScreenAwake) return;
    m_ScreenAwake = awake;
    brickstorm_js_keep_screen_awake(awake ? 1 : 0);
}

WallTime WebPlatform::wallTime() const { return browserTime().plus(m_ClockOffset); }

void WebPlatform::setWallTime(WallTime time) {
    const WallTime browser = browserTime();
    m_ClockOffset = time.plus(WallTime::of(-browser.seconds, -int64_t{browser.micros}));
}

}  // namespace engine
