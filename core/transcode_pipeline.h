#pragma once
// Worker threads that transcode a list of pictures ahead of the one the caller is waiting
// for, at most a fixed number ahead, into temporary files. The caller takes the pictures
// in order and commits them itself; whatever it did not take is removed.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "transcode.h"

namespace lumora {

// Starts a thread that runs `work`. Like std::thread, throws std::system_error when the
// system has no thread to give.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;
std::thread StartThread(std::function<void()> work);

// Reads a picture file's description; called on several threads at once.
using PhotoDescriber = std::function<PhotoDescription(const std::string& path)>;

class TranscodePipeline {
 public:
  // Picture i is `sources[i]` transcoded to `targets(i)`, the formats Qt reads read by
  // `readWithQt` (see Transcoder), and, given `describe`, its description read by it on the
  // same worker (TranscodedPicture::description). `workers` threads (at least one) work at most
  // `window` pictures ahead of the next one to be taken. When a thread cannot be started, those
  // already started are stopped and LumoraError "Cannot start a worker thread" is thrown with the
  // system's reason. Tests pass their own `startThread`.
  TranscodePipeline(std::vector<std::string> sources,
                    std::function<TranscodeTarget(std::size_t)> targets, PictureReader readWithQt,
                    PhotoDescriber describe, int workers, std::size_t window,
                    const ThreadStarter& startThread = StartThread);
  ~TranscodePipeline();
  TranscodePipeline(const TranscodePipeline&) = delete;
  TranscodePipeline& operator=(const TranscodePipeline&) = delete;

  // Waits for the next picture (0, 1, 2, ... in turn), calling `keepWaiting` at least every
  // 10 ms meanwhile. Returns nothing when `keepWaiting` says false; rethrows the picture's
  // failure.
  std::optional<TranscodedPicture> TakeNext(const std::function<bool()>& keepWaiting);

  // Stops the workers, calling `pump` every 10 ms until they have all ended.
  void Stop(const std::function<void()>& pump = {});

 private:
  struct Outcome {
    std::optional<TranscodedPicture> picture;
    std::exception_ptr failure;
  };
  void Work();
  void StopAfterFailedStart();

  const std::vector<std::string> sources_;
  const std::function<TranscodeTarget(std::size_t)> targets_;
  const PictureReader readWithQt_;
  const PhotoDescriber describe_;
  const std::size_t window_;

  std::mutex mutex_;
  std::condition_variable workAvailable_;  // workers wait here for room in the window
  std::condition_variable outcomeReady_;   // the taker waits here
  std::size_t nextToStart_ = 0;
  std::size_t nextToTake_ = 0;
  std::size_t running_ = 0;  // workers not yet ended
  std::map<std::size_t, Outcome> outcomes_;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace lumora
