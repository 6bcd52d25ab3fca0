#include "engine/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

engine::WebApp* g_App = nullptr;

// The folder is an IndexedDB mount: files written with the ordinary C++ streams live in
// memory until FS.syncfs(false) copies them out.
EM_JS(void, brickstorm_js_mount_storage, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = Module['brickstormStorage'] = { busy: false, again: false, flushes: 0, error: null };
    try { FS.mkdir(path); } catch (e) { /* already there */ }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) {
        // A browser without IndexedDB (private mode in some) still plays, without saving.
        if (err) state.error = String(err);
        Module['_brickstorm_web_storage_ready']();
    });
});

EM_JS(void, brickstorm_js_flush_storage, (), {
    var state = Module['brickstormStorage'];
    if (!state) return;
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    FS.syncfs(false, function done(err) {
        if (err) state.error = String(err);
        state.flushes++;
        if (state.again) {
            state.again = false;
            FS.syncfs(false, done);
            return;
        }
        state.busy = false;
    });
});

EM_JS(int, brickstorm_js_storage_busy, (), {
    var state = Module['brickstormStorage'];
    return state && state.busy ? 1 : 0;
});

int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self) {
    (void)type;
    static_cast<engine::WebApp*>(self)->setHidden(event->hidden != 0);
    return 0;
}

}  // namespace

namespace engine {

void webAppStorageReady() {
    if (g_App != nullptr) g_App->storageReady();
}

WebApp::WebApp() : m_Engine(m_Backend, m_Platform) {
    g_App = this;
    m_Engine.setAudioOutput(&m_Audio);
}

bool WebApp::start(std::function<void()> ready) {
    if (!m_Backend.init()) return false;
    m_Ready = std::move(ready);
    emscripten_set_visibilitychange_callback(this, false, &onVisibility);
    brickstorm_js_mount_storage(m_Platform.dataFolder().c_str());
    return true;
}

void WebApp::storageReady() {
    m_Backend.updateScreen(m_Engine);
    if (m_Ready) m_Ready();
    m_Running = true;
    m_Backend.resetClock();
    // 0 frames per second: the browser's animation frames, which stop in a hidden tab.
    emscripten_set_main_loop_arg(&WebApp::loop, this, 0, 0);
    if (m_Hidden) emscripten_pause_main_loop();
}

void WebApp::loop(void* self) {
    auto& app = *static_cast<WebApp*>(self);
    const double started = emscripten_get_now();
    if (app.m_BeforeFrame) app.m_BeforeFrame();
    app.m_Engine.step();
    app.m_FrameWorkMsTotal += emscripten_get_now() - started;
    ++app.m_LoopFrames;
    const double now = app.m_Engine.time().realtimeSinceStartup();
    if (now - app.m_LastFlush >= FLUSH_INTERVAL_SECONDS) {
        app.m_LastFlush = now;
        flushStorage();
    }
}

void WebApp::setHidden(bool hidden) {
    if (hidden == m_Hidden) return;
    m_Hidden = hidden;
    if (!m_Running) return;
    if (hidden) {
        // A key held as the page goes away is let go where the page can't hear it.
        m_Backend.releaseKeys();
        // The game saves its progress in its pause hook; the flush has to come after it.
        m_Engine.pauseApp(true);
        flushStorage();
        emscripten_pause_main_loop();
    } else {
        m_Backend.resetClock();
        emscripten_resume_main_loop();
        m_Engine.pauseApp(false);
    }
}

void WebApp::flushStorage() { brickstorm_js_flush_storage(); }
bool WebApp::storageBusy() { return brickstorm_js_storage_busy() != 0; }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void brickstorm_web_storage_ready() { engine::webAppStorageReady(); }

// The page calls this on pagehide, the last moment it is sure to run.
extern "C" EMSCRIPTEN_KEEPALIVE void brickstorm_web_page_hidden() {
    if (g_App != nullptr) g_App->setHidden(true);
}
