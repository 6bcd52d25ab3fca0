#pragma once

// SIGINT and SIGTERM as a request to end the run. The handler only notes the signal; the
// program's own loop sees it and ends the run as it ends at a quit, so the files it writes are
// whole and its temporary folders are removed. The exit code is then 128 plus the signal's
// number (130, 143), as a shell reports a program the signal ended. A second signal of the
// same kind ends the program at once, for a loop that does not look.
class StopSignals {
public:
    // From now on, in this process and the ones it forks; a signal ignored when the program
    // started stays ignored.
    static void install();
    // The signal that asked for the end, or 0.
    static int received();
    static int exitCode() { return 128 + received(); }
};
