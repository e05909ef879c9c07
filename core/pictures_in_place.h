#pragma once
// What is in place in a run's destination, kept true while the run puts pictures in place.
// The record an earlier run left says which pictures are current: made with the same
// settings from the same source, unchanged since, with both outputs as they were left. The
// record this run leaves says what is in place when it ends, however it ends.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gallery_run.h"
#include "run_record.h"

namespace lumora {

class PicturesInPlace {
 public:
  // The destination and settings of a run starting now; `size` is their checked thumbnail
  // size.
  PicturesInPlace(const GallerySettings& settings, ThumbnailSize size);

  struct Plan {
    std::vector<bool> current;        // picture i is in place as this run would make it
    std::vector<std::size_t> toMake;  // the others, in order
  };
  // Reads the earlier record and the stamps of the sources and outputs, calling `pump`
  // between pictures. With remakeEvery set, no picture is current.
  Plan PlanRun(const std::vector<std::string>& sources, const std::function<void()>& pump);

  // Picture i was made from its source and put in place. A placeholder is not: the next run
  // tries its source again.
  void Made(std::size_t i);

  // Puts the record of the pictures in place in the destination: those current at the
  // start and those made since. Throws LumoraError when it cannot be written.
  void Write() const;

 private:
  const GallerySettings& settings_;
  const std::int64_t startNs_;  // when the run started, on the system's clock
  std::vector<std::string> sources_;
  std::vector<std::optional<FileStamp>> sourceStamps_;  // as they were before any was read
  RunRecord record_;
};

}  // namespace lumora
