#pragma once
// What is in place in a run's destination, kept true while the run puts pictures in place.
// The record an earlier run left says which pictures are current: made with the same
// settings from the same source, unchanged since, with both outputs as they were left. The
// record this run leaves says what is in place, as the run goes and when it ends, however
// it ends.

#include <chrono>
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
  // The destination and settings of a run starting at `startNs` (since the epoch); `size`
  // is their checked thumbnail size.
  PicturesInPlace(const GallerySettings& settings, ThumbnailSize size, std::int64_t startNs);

  struct Plan {
    std::vector<bool> current;        // picture i is in place as this run would make it
    std::vector<std::size_t> toMake;  // the others, in order
  };
  // Reads the earlier record and the stamps of the sources and outputs, calling `pump`
  // between pictures. With remakeEvery set, no picture is current.
  Plan PlanRun(const std::vector<std::string>& sources, const std::function<void()>& pump);

  // Removes what no longer belongs in the gallery, before anything is made: the temporary
  // files of a run that was killed before it could remove them, and the outputs of the
  // earlier record's pictures that this run will not have (numbered past its pictures, or
  // under other names). Only files the earlier record describes as they are now are
  // removed: never a file the record does not know. Gives the number of such pictures.
  std::size_t RemoveLeftovers();

  // Picture i was made from its source and put in place. A placeholder is not: the next run
  // tries its source again.
  void Made(std::size_t i);

  // Puts the record in place when it says something new and the last was put in place
  // kKeepInterval ago or more, so that a run killed in its middle leaves a record of nearly
  // all it made. A failure is left for Write() to report.
  void KeepWhenDue();
  static constexpr auto kKeepInterval = std::chrono::seconds(2);

  // Puts the record of the pictures in place in the destination, when it differs from the
  // one there: those current at the start and those made since. Throws LumoraError when it
  // cannot be written.
  void Write();

 private:
  const GallerySettings& settings_;
  const std::int64_t startNs_;  // when the run started
  std::vector<std::string> canonicalSources_;
  std::vector<std::optional<FileStamp>> sourceStamps_;  // as they were before any was read
  RunRecord earlier_;                                   // as the run found it
  std::optional<RunRecord> onDisk_;                     // what the record's file holds, when known
  RunRecord record_;
  std::chrono::steady_clock::time_point lastKept_;
};

}  // namespace lumora
