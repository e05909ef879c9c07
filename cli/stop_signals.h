#pragma once
// SIGINT (Ctrl+C) and SIGTERM stop a lumora-make run as Cancel stops the windows' run:
// before the next picture is committed, with the pictures in place whole and the run's
// record true to them. The handler only notes the signal and clears the run's flag, the
// little a signal handler may safely do; the run sees the flag and ends on its own thread.

#include <atomic>

namespace lumora {

// From now on SIGINT and SIGTERM clear `running` and are noted instead of ending the
// program. Called once; `running` must outlive the program's use of it. A second signal
// changes nothing: the first one is the one noted.
void CatchStopSignals(std::atomic<bool>& running);
// The signal caught, 0 when none.
int CaughtStopSignal();
// "SIGINT" or "SIGTERM".
const char* StopSignalName(int signal);
// The exit status of a program stopped by `signal`, as a shell gives one killed by it: 128 +
// its number, 130 for SIGINT and 143 for SIGTERM.
int StatusAfterSignal(int signal);

}  // namespace lumora
