#pragma once
// SIGINT (Ctrl+C) and SIGTERM stop a lumora-make run as Cancel stops the windows' run:
// before the next picture is committed, with the pictures in place whole and the run's
// record true to them. The handler only notes the signal, clears the run's flag and hands
// both signals back to their default action, the little a signal handler may safely do;
// the run sees the flag and ends on its own thread. A second signal, for someone who will
// not wait for that, ends the program at once, as if none had been caught: the pictures in
// place are whole all the same (each is renamed into place only when complete), though the
// hidden temporary files of those being made may be left.

#include <atomic>

namespace lumora {

// From now on the first SIGINT or SIGTERM clears the returned flag and is noted instead of
// ending the program; the next one ends it. Called once. The flag is the run's: it lives as
// long as the program, as the handler may come at any time until the program ends.
std::atomic<bool>& CatchStopSignals();
// The signal caught, 0 when none.
int CaughtStopSignal();
// "SIGINT" or "SIGTERM".
const char* StopSignalName(int signal);
// The exit status of a program stopped by `signal`, as a shell gives one killed by it: 128 +
// its number, 130 for SIGINT and 143 for SIGTERM.
int StatusAfterSignal(int signal);

}  // namespace lumora
