#include "engine/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

engine::WebApp* g_App = nullptr;

// The data folder and its flushes live in js/storage.js; the folder in memory is used when
// the browser cannot keep it.
EM_JS(void, brickstorm_js_start_storage, (const char* folder, const char* memoryFolder), {
    Module['brickstormStorage'].start(UTF8ToString(folder), UTF8ToString(memoryFolder), function(persistent) {
        Module['_brickstorm_web_storage_ready'](persistent ? 1 : 0);
    });
});

EM_JS(void, brickstorm_js_make_folder, (const char* folder), {
    try { FS.mkdir(UTF8ToString(folder)); } catch (e) { /* already there */ }
});

EM_JS(void, brickstorm_js_flush_storage, (), { Module['brickstormStorage'].flush(); });

// The files the game wrote since the last write-back reached IndexedDB, kept at once where a
// page going away still writes (see storage.js), since the write-back may not finish.
EM_JS(void, brickstorm_js_journal_storage, (), { Module['brickstormStorage'].journal(); });

EM_JS(int, brickstorm_js_storage_busy, (), { return Module['brickstormStorage'].busy ? 1 : 0; });

EM_JS(int, brickstorm_js_storage_saving, (), {
    var storage = Module['brickstormStorage'];
    return storage.persistent && storage.error === null ? 1 : 0;
});

int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self) {
    (void)type;
    static_cast<engine::WebApp*>(self)->setHidden(event->hidden != 0);
    return 0;
}

}  // namespace

namespace engine {

void webAppStorageReady(bool persistent) {
    if (g_App != nullptr) g_App->storageReady(persistent);
}

WebApp::WebApp() : m_Engine(m_Backend, m_Platform) {
    g_App = this;
    m_Engine.setAudioOutput(&m_Audio);
}

bool WebApp::start(std::function<void()> ready) {
    if (!m_Backend.init()) return false;
    m_Ready = std::move(ready);
    emscripten_set_visibilitychange_callback(this, false, &onVisibility);
    brickstorm_js_start_storage(m_Platform.dataFolder().c_str(), MEMORY_FOLDER);
    return true;
}

bool WebApp::startInMemory(std::function<void()> ready) {
    if (!m_Backend.init()) return false;
    m_Ready = std::move(ready);
    emscripten_set_visibilitychange_callback(this, false, &onVisibility);
    brickstorm_js_make_folder(MEMORY_FOLDER);
    storageReady(false);
    return true;
}

void WebApp::storageReady(bool persistent) {
    if (!persistent) m_Platform.setDataFolder(MEMORY_FOLDER);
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
    if (app.m_Frame) app.m_Frame();
    else app.m_Engine.step();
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
        if (m_HidingPauses) m_Engine.pauseApp(true);
        m_Platform.keepScreenAwake(false);
        brickstorm_js_journal_storage();
        flushStorage();
        emscripten_pause_main_loop();
    } else {
        m_Backend.resetClock();
        emscripten_resume_main_loop();
        if (m_HidingPauses) m_Engine.pauseApp(false);
    }
}

void WebApp::flushStorage() { brickstorm_js_flush_storage(); }
bool WebApp::storageBusy() { return brickstorm_js_storage_busy() != 0; }
bool WebApp::storageSaving() { return brickstorm_js_storage_saving() != 0; }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void brickstorm_web_storage_ready(int persistent) {
    engine::webAppStorageReady(persistent != 0);
}

// The page calls this on pagehide, the last moment it is sure to run.
extern "C" EMSCRIPTEN_KEEPALIVE void brickstorm_web_page_hidden() {
    if (g_App != nullptr) g_App->setHidden(true);
}
