#include "stop_signals.h"

#include <signal.h>

namespace lumora {
namespace {

// What a handler touches must be lock-free atomics: it may interrupt any code, a thread
// holding a lock included.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

std::atomic<bool>* runningFlag = nullptr;  // set before the handler is installed
std::atomic<int> caughtSignal{0};

extern "C" void NoteStopSignal(int signal) {
  int none = 0;
  caughtSignal.compare_exchange_strong(none, signal);
  runningFlag->store(false);
}

}  // namespace

void CatchStopSignals(std::atomic<bool>& running) {
  runningFlag = &running;
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  // Calls under way when a signal comes go on (reads, writes, waits): the run stops at its
  // next look at the flag, not in the middle of a file.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int CaughtStopSignal() { return caughtSignal.load(); }

const char* StopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

int StatusAfterSignal(int signal) { return 128 + signal; }

}  // namespace lumora
