#pragma once
// What is in place in a run's destination, kept true while the run puts pictures in place.
// The record an earlier run left says which pictures are current: made with the same
// settings from the same source, unchanged since, with its outputs as they were left. The
// record this run leaves says what is in place, as the run goes and when it ends, however
// it ends.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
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

  // The outputs of one picture that the run makes. A view copy is made only by a run with
  // view copies, and then only for a picture beyond their size.
  struct Outputs {
    bool fullSize = true;
    bool thumbnail = true;
    bool view = true;
    bool Any() const { return fullSize || thumbnail || view; }
  };
  struct Plan {
    // For each picture, what must be made of it; nothing when it is in place as this run
    // would make it, or will be once its files are renamed (MoveInPlace).
    std::vector<Outputs> outputs;
    std::vector<std::size_t> toMake;  // the pictures with anything to make, in order
  };
  // Reads the earlier record and the stamps of the sources and outputs, calling `pump`
  // between pictures. An output is kept when the earlier record has one made from the same
  // source, unchanged since, with the settings it depends on (SameFullSizeCopies,
  // SameThumbnails, SameViewCopies), under this picture's number or another's. A picture
  // recorded with no view copy keeps having none. With remakeEvery set,
  // nothing is kept.
  Plan PlanRun(const std::vector<std::string>& sources, const std::function<void()>& pump);

  // Removes what no longer belongs in the gallery, before anything is made: the temporary
  // files of a run that was killed before it could remove them, and the outputs of the
  // earlier record's pictures that this run will not have (numbered past its pictures, or
  // under other names) and does not keep, and the view copies it does not keep under any
  // number (those of a run without view copies, or of another view size, included). Only
  // files the earlier record describes as they are now are removed: never a file the record
  // does not know. Gives the number of pictures the gallery no longer has. Without view
  // copies, an empty "view" folder is removed too.
  std::size_t RemoveLeftovers();

  // Renames the kept outputs of pictures that only changed numbers to their new names
  // (MoveOutputs), after putting in place a record that says where each of them is and
  // whence it moves, so that a run stopped among the renames leaves nothing the next run
  // cannot find. An output that could not be renamed is added to the plan's outputs to make.
  void MoveInPlace(Plan& plan, FileCalls& calls = FileCalls::System());

  // Picture i was made from its source and put in place; `viewMade` says whether it got a
  // view copy, when the run made one for it (none: its view copy, or its having none, was
  // kept), and `shown` what the album's pages show of its photo (none without an album). A
  // placeholder is not made: the next run tries its source again.
  void Made(std::size_t i, std::optional<bool> viewMade,
            std::optional<ShownDescription> shown = std::nullopt);
  // What the album's pages show of picture i's photo, as the earlier record kept it for a
  // picture left in place (ShownFrom: none when it lacks what this run's pages show) or as
  // Made or Described gave it since.
  std::optional<ShownDescription> Shown(std::size_t i) const;
  // What the album's pages show of picture i's photo, read after it was left in place.
  void Described(std::size_t i, const ShownDescription& shown);
  // Picture i got a placeholder in place of both its outputs: nothing of it is kept.
  void Skipped(std::size_t i);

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
  const int viewSide_;          // ViewCopyLongestSide; 0: no view copies
  enum Output { kFullSize, kThumbnail, kView, kOutputKinds };
  // An output kept under another number, renamed by MoveInPlace.
  struct Move {
    std::size_t picture;
    Output output;
    std::size_t from;
  };

  static std::string PathOf(Output output, const GallerySettings& settings, std::size_t number);
  static FileStamp& OutputStamp(RecordedPicture& picture, Output output);
  static const FileStamp& OutputStamp(const RecordedPicture& picture, Output output);
  static bool& ToMake(Outputs& outputs, Output output);

  // Keeps what picture `picture` can have of the earlier record's picture `number`, made
  // from the same source, and takes it off `toMake`.
  void Keep(std::size_t number, std::size_t picture, Outputs& toMake);

  std::vector<std::string> sourceKeys_;
  std::vector<std::optional<FileStamp>> sourceStamps_;  // as they were before any was read
  std::vector<Move> moves_;
  std::set<std::size_t> claimed_;  // the earlier record's pictures this run has again
  // The places of the earlier record's outputs that this run keeps, by Output: not leftovers.
  std::set<std::size_t> keptPlaces_[kOutputKinds];
  RunRecord earlier_;                // as the run found it
  std::optional<RunRecord> onDisk_;  // what the record's file holds, when known
  RunRecord record_;
  std::chrono::steady_clock::time_point lastKept_;
};

}  // namespace lumora
