#pragma once
// Work done off the window's thread, one piece at a time on a thread of its own, its result
// handed back through a QFutureWatcher: its finished signal says the result is ready, and
// takeResult() joins the thread before reading it.
//
// Not Qt's shared pool (QThreadPool, QtConcurrent): Qt is not instrumented, so the hand-over
// of a task to a pooled thread, and of its result back through the event loop, is hidden
// from ThreadSanitizer, which then reports each value handed over as a race. The start of a
// new thread and its join are hand-overs it sees. The work also never waits there behind
// other work.

#include <QFutureWatcher>
#include <QPromise>
#include <exception>
#include <thread>
#include <utility>

namespace lumora {

template <typename Result>
class ThreadJob {
 public:
  ThreadJob() = default;
  // Waits for the work under way, which holds only copies of its own.
  ~ThreadJob() {
    if (thread_.joinable()) thread_.join();
  }
  ThreadJob(const ThreadJob&) = delete;
  ThreadJob& operator=(const ThreadJob&) = delete;

  // Its finished signal comes on the window's thread once the result is ready.
  const QFutureWatcher<Result>& watcher() const { return watcher_; }
  // Started, and its result not taken yet.
  bool isRunning() const { return thread_.joinable(); }

  // Runs `work()`, which returns the Result and holds copies of everything it reads, on a
  // new thread. None may be running.
  template <typename Work>
  void start(Work work) {
    QPromise<Result> promise;
    watcher_.setFuture(promise.future());
    thread_ = std::thread([promise = std::move(promise), work = std::move(work)]() mutable {
      promise.start();
      try {
        promise.addResult(work());
      } catch (...) {
        promise.setException(std::current_exception());
      }
      promise.finish();
    });
  }

  // Once the watcher has said it is ready: the result, the thread joined; what the work
  // threw is thrown here.
  Result takeResult() {
    thread_.join();
    return watcher_.result();
  }

 private:
  QFutureWatcher<Result> watcher_;
  std::thread thread_;
};

}  // namespace lumora
