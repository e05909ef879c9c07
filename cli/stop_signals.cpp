#include "stop_signals.h"

#include <signal.h>

namespace lumora {
namespace {

// What a handler touches must be lock-free atomics: it may interrupt any code, a thread
// holding a lock included.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

std::atomic<bool> runFlag{false};  // the run's, cleared by the handler
std::atomic<int> caughtSignal{0};

void SetAction(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

extern "C" void NoteStopSignal(int signal) {
  int none = 0;
  const bool first = caughtSignal.compare_exchange_strong(none, signal);
  runFlag.store(false);
  // The next signal ends the program. Both are blocked on this thread while the handler
  // runs: one that comes now ends it as soon as the handler returns.
  SetAction(SIG_DFL, 0);
  // Another thread took a signal before this one could hand them back: this is the second.
  if (!first) ::raise(signal);
}

}  // namespace

std::atomic<bool>& CatchStopSignals() {
  // Calls under way when a signal comes go on (reads, writes, waits): the run stops at its
  // next look at the flag, not in the middle of a file.
  SetAction(NoteStopSignal, SA_RESTART);
  return runFlag;
}

int CaughtStopSignal() { return caughtSignal.load(); }

const char* StopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

int StatusAfterSignal(int signal) { return 128 + signal; }

}  // namespace lumora
