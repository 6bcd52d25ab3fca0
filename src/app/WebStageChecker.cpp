/*
 * Checks a stage by letting a web worker play its seeds and gathering the frame counts it sends
 * back. The check's state is in Module['brickstormCheck'], not in this object, which holds just
 * the number of seeds asked for; a new start() therefore replaces whatever check was running. The
 * caller polls finished() and seedsDone(), then reads result(). playSeed() is the worker's side,
 * and its negative returns count as seeds not cleared.
 */
#include "WebStageChecker.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/MyStages/StageCode.h"
#include "sim/BotRun.h"

namespace {

// The worker's state lives in the page's Module: its seeds as they end (frames of the clear,
// or -1), and whether it failed (it could not be started or stopped on an error).
EM_JS(void, brickstorm_js_check_start, (const char* code, int seeds), {
    var check = Module['brickstormCheck'];
    if (check && check.worker) check.worker.terminate();
    check = Module['brickstormCheck'] = { worker: null, seeds: [], failed: false };
    var program = null;
    var scripts = document.getElementsByTagName('script');
    for (var i = 0; i < scripts.length; ++i) {
        if (scripts[i].src.indexOf('/brickstorm.js') >= 0) program = scripts[i].src;
    }
    var wasm = typeof BRICKSTORM_BUILD !== 'undefined' ? BRICKSTORM_BUILD.wasm : 'brickstorm.wasm';
    try {
        check.worker = new Worker('check-worker.js');
    } catch (e) {
        console.warn('brickstorm: the check cannot start its worker: ' + e);
        // Marked as failed so that finished() turns true and the caller doesn't wait for a worker
        // that never ran.
        check.failed = true;
        return;
    }
    check.worker.onmessage = function(e) {
        // A late message from a replaced or cancelled check is dropped: its own `check` is no
        // longer the one in Module.
        if (Module['brickstormCheck'] !== check) return;
        if (typeof e.data.frames === 'number') check.seeds.push(e.data.frames);
        if (e.data.error) {
            console.warn('brickstorm: the check stopped: ' + e.data.error);
            check.failed = true;
        }
        // The worker is ended as soon as the last seed is in or an error came.
        if (check.failed || check.seeds.length >= seeds) { check.worker.terminate(); check.worker = null; }
    };
    check.worker.onerror = function(e) {
        console.warn('brickstorm: the check stopped: ' + (e.message || e));
        check.failed = true;
        check.worker.terminate();
        check.worker = null;
    };
    check.worker.postMessage({ program: program, wasm: new URL(wasm, location.href).href, code: UTF8ToString(code),
                               seeds: seeds });
});

EM_JS(int, brickstorm_js_check_done, (), {
    var check = Module['brickstormCheck'];
    return check ? check.seeds.length : 0;
});

EM_JS(int, brickstorm_js_check_failed, (), {
    var check = Module['brickstormCheck'];
    return check && check.failed ? 1 : 0;
});

EM_JS(int, brickstorm_js_check_seed_frames, (int k), {
    var check = Module['brickstormCheck'];
    return check && k < check.seeds.length ? check.seeds[k] : -1;
});

EM_JS(void, brickstorm_js_check_cancel, (), {
    var check = Module['brickstormCheck'];
    if (check && check.worker) check.worker.terminate();
    Module['brickstormCheck'] = null;
});

}  // namespace

// Ends a worker still running, so it doesn't play on after its checker is gone.
WebStageChecker::~WebStageChecker() { cancel(); }

void WebStageChecker::start(const StageGrid& grid, int seeds) {
    m_Seeds = seeds;
    brickstorm_js_check_start(StageCode::encode(grid).c_str(), seeds);
}

bool WebStageChecker::finished() const {
    // A failure counts as finished; result() then returns its untouched default.
    return brickstorm_js_check_failed() != 0 || brickstorm_js_check_done() >= m_Seeds;
}

int WebStageChecker::seedsDone() const { return std::min(brickstorm_js_check_done(), m_Seeds); }

StageCheckResult WebStageChecker::result() const {
    StageCheckResult result;
    if (brickstorm_js_check_failed() != 0 || brickstorm_js_check_done() < m_Seeds) return result;
    std::vector<int32_t> clears;
    for (int k = 0; k < m_Seeds; ++k) {
        const int frames = brickstorm_js_check_seed_frames(k);
        // Negative counts are seeds without a clear; they are missing from the median but still
        // count in result.seeds.
        if (frames >= 0) clears.push_back(frames);
    }
    std::sort(clears.begin(), clears.end());
    result.seeds = m_Seeds;
    result.cleared = static_cast<int32_t>(clears.size());
    if (!clears.empty()) {
        const size_t n = clears.size();
        // Needs the sorted list. Three clears give the middle one; 600, 700, 801 and 900 give (700
        // + 801) / 2.0 = 750.5, rounded to 751.
        result.medianFrames = n % 2 == 1 ? clears[n / 2]
                                         : static_cast<int32_t>(std::lround((clears[n / 2 - 1] + clears[n / 2]) / 2.0));
        result.slowestFrames = clears.back();
    }
    // A single seed not cleared is enough for NOT_CLEARED, and so are fewer seeds than MIN_SEEDS,
    // even if all were cleared.
    result.verdict = result.cleared == result.seeds && result.seeds >= StageCheckResult::MIN_SEEDS
                         ? StageCheckResult::Verdict::CLEARABLE
                         : StageCheckResult::Verdict::NOT_CLEARED;
    return result;
}

void WebStageChecker::cancel() { brickstorm_js_check_cancel(); }

int WebStageChecker::playSeed(const char* code, int seed) {
    StageGrid grid;
    std::string reason;
    if (!StageCode::decode(code, grid, reason)) return -2;
    const StageResult played = playGrid(grid, static_cast<unsigned>(seed), StageCheckResult::GIVE_UP_FRAMES);
    // Seconds become frames at 60 a second, so 12.5 gives 750. Rounding matters because a product
    // just under a whole number would lose a frame in a plain cast.
    return played.cleared ? static_cast<int>(std::lround(played.seconds * 60.0)) : -1;
}
