/*
 * Runs one transcoding loop per worker thread and hands the results over in source order. Workers
 * claim indexes under the mutex, transcode without it and file the outcome, a picture or an
 * exception, in a map by index; the taker removes the entry at its own position, which moves the
 * window on. Stopping raises a flag that idle and busy workers both see, waits for the count of
 * running workers to reach zero, then joins.
 */
#include "transcode_pipeline.h"

#include <chrono>
#include <system_error>

#include "errors.h"

namespace lumora {
namespace {
constexpr auto kPumpInterval = std::chrono::milliseconds(10);
}

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

TranscodePipeline::TranscodePipeline(std::vector<std::string> sources,
                                     std::function<TranscodeTarget(std::size_t)> targets,
                                     PictureReader readWithQt, PhotoDescriber describe, int workers,
                                     std::size_t window, const ThreadStarter& startThread)
    : sources_(std::move(sources)),
      targets_(std::move(targets)),
      readWithQt_(std::move(readWithQt)),
      describe_(std::move(describe)),
      window_(window < 1 ? 1 : window) {
  const std::size_t count = workers < 1 ? 1 : static_cast<std::size_t>(workers);
  // Reserved first so that push_back never reallocates: a throw there would destroy a std::thread
  // that is still joinable, which ends the program.
  threads_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    try {
      {
        const std::lock_guard lock(mutex_);
        ++running_;  // before the thread exists, as the thread counts itself out
      }
      threads_.push_back(startThread([this] { Work(); }));
    } catch (const std::system_error& error) {
      StopAfterFailedStart();
      throw LumoraError("Cannot start a worker thread", {}, error.code().message());
    } catch (...) {
      StopAfterFailedStart();
      throw;
    }
  }
}

void TranscodePipeline::StopAfterFailedStart() {
  {
    const std::lock_guard lock(mutex_);
    // Stop() waits for the count to reach zero, and no thread exists to take this one off.
    --running_;  // the thread that was not started
  }
  // No destructor runs for an object whose constructor throws: the threads started must be
  // joined here, or std::thread's destructor ends the program.
  Stop();
}

TranscodePipeline::~TranscodePipeline() { Stop(); }

void TranscodePipeline::Work() {
  std::optional<Transcoder> transcoder;  // made on first use, inside the error handling
  std::unique_lock lock(mutex_);
  for (;;) {
    workAvailable_.wait(lock, [this] {
      // With a window of 2 and picture 0 not yet taken, pictures 0 and 1 may start; 2 waits until
      // TakeNext moves nextToTake_ to 1.
      return stop_ || nextToStart_ >= sources_.size() || nextToStart_ < nextToTake_ + window_;
    });
    if (stop_ || nextToStart_ >= sources_.size()) break;
    const std::size_t index = nextToStart_++;
    lock.unlock();
    Outcome outcome;
    try {
      if (!transcoder) transcoder.emplace(readWithQt_);
      outcome.picture = transcoder->Run(sources_[index], targets_(index), &stop_);
      // If this throws, the outcome holds both a picture and a failure; TakeNext looks at the
      // failure first, so the picture is dropped uncommitted.
      if (describe_) outcome.picture->description = describe_(sources_[index]);
    } catch (const WorkAborted&) {
      // running_ is changed under the mutex after the loop, so an aborted worker takes it back
      // before leaving.
      lock.lock();
      break;
    } catch (...) {
      outcome.failure = std::current_exception();
    }
    lock.lock();
    outcomes_.emplace(index, std::move(outcome));
    outcomeReady_.notify_all();
  }
  --running_;
  outcomeReady_.notify_all();
}

std::optional<TranscodedPicture> TranscodePipeline::TakeNext(
    const std::function<bool()>& keepWaiting) {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto found = outcomes_.find(nextToTake_);
    if (found != outcomes_.end()) {
      Outcome outcome = std::move(found->second);
      outcomes_.erase(found);
      ++nextToTake_;
      workAvailable_.notify_all();
      lock.unlock();
      if (outcome.failure) std::rethrow_exception(outcome.failure);
      return std::move(outcome.picture);
    }
    if (!outcomeReady_.wait_for(lock, kPumpInterval,
                                [&] { return outcomes_.count(nextToTake_) != 0; })) {
      // keepWaiting runs without the mutex, so that workers can file outcomes meanwhile.
      lock.unlock();
      if (keepWaiting && !keepWaiting()) return std::nullopt;
      lock.lock();
    }
  }
}

void TranscodePipeline::Stop(const std::function<void()>& pump) {
  {
    std::unique_lock lock(mutex_);
    stop_ = true;
    workAvailable_.notify_all();
    while (running_ > 0) {
      outcomeReady_.wait_for(lock, kPumpInterval, [this] { return running_ == 0; });
      if (running_ > 0 && pump) {
        lock.unlock();
        pump();
        lock.lock();
      }
    }
    outcomes_.clear();  // removes the temporary files of pictures never taken
  }
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
  // The emptied list leaves a later Stop(), such as the destructor's, nothing to join.
  threads_.clear();
}

}  // namespace lumora
