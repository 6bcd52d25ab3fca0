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

// The phone's own vibration where the browser offers it (it needs the page to have been
// touched once), and the rumble of any game controller that has one.
EM_JS(void, brickstorm_js_vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        for (var i = 0; i < pads.length; i++) {
            var actuator = pads[i] && pads[i].vibrationActuator;
            if (actuator && actuator.playEffect) {
                actuator.playEffect('dual-rumble', {duration: milliseconds, strongMagnitude: 0.4, weakMagnitude: 0.8})
                    .catch(function() {});
            }
        }
    } catch (e) {
    }
});

engine::WallTime browserTime() {
    // Date.now() counts whole milliseconds.
    return engine::WallTime::of(0, static_cast<int64_t>(std::floor(brickstorm_js_date_now())) * 1000);
}

}  // namespace

namespace engine {

// Where the browser has no Clipboard API, or will not let the page use it, the browser's own
// text box stands in: it shows the code to copy by hand, or takes one pasted by hand.
EM_JS(int, brickstorm_js_copy_text, (const char* text), {
    var value = UTF8ToString(text);
    var byHand = function() { window.prompt('Copy this stage code:', value); };
    if (!navigator.clipboard || !navigator.clipboard.writeText) { byHand(); return 1; }
    navigator.clipboard.writeText(value).catch(byHand);
    return 1;
});

// The text a read brought back waits in the module until the game takes it.
EM_JS(void, brickstorm_js_ask_for_pasted_text, (), {
    Module['brickstormPasted'] = null;
    var done = function(text) { Module['brickstormPasted'] = typeof text === 'string' ? text : String(); };
    var byHand = function() { done(window.prompt('Paste a stage code:')); };
    if (!navigator.clipboard || !navigator.clipboard.readText) { byHand(); return; }
    navigator.clipboard.readText().then(done, byHand);
});

// -1 while the read is under way; else the bytes of the text copied, up to the capacity.
EM_JS(int, brickstorm_js_take_pasted_text, (char* buffer, int capacity), {
    var text = Module['brickstormPasted'];
    if (text === null || text === undefined) return -1;
    Module['brickstormPasted'] = undefined;
    var bytes = new TextEncoder().encode(text);
    var n = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, n), buffer);
    return n;
});

bool WebPlatform::copyText(const std::string& text) { return brickstorm_js_copy_text(text.c_str()) != 0; }

void WebPlatform::askForPastedText() { brickstorm_js_ask_for_pasted_text(); }

bool WebPlatform::takePastedText(std::string& text) {
    // A stage's code is far shorter; anything longer is refused by its reader as it stands.
    char buffer[16384];
    const int length = brickstorm_js_take_pasted_text(buffer, static_cast<int>(sizeof buffer));
    if (length < 0) return false;
    text.assign(buffer, static_cast<size_t>(length));
    return true;
}

void WebPlatform::vibrate(int milliseconds) {
    if (milliseconds > 0) brickstorm_js_vibrate(milliseconds);
}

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
