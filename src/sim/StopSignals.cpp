#include "sim/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

// The one value the handler writes. A handler is handed nothing but the signal's number, so
// what it notes has to be reachable without an object, and a sig_atomic_t is all it may
// safely write.
volatile std::sig_atomic_t g_Received = 0;

extern "C" void noteStopSignal(int signal) { g_Received = signal; }

}  // namespace

void StopSignals::install() {
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART a read waiting on standard input returns, so the loop gets to look.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM}) {
        // One the program was started to ignore (nohup, a background job's SIGINT) stays so.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int StopSignals::received() { return g_Received; }
