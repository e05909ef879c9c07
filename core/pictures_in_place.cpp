#include "pictures_in_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string_view>

#include "album_page.h"
#include "errors.h"
#include "file_system.h"
#include "output_moves.h"

namespace lumora {
namespace {

// A file system's clock ticks in steps: a few milliseconds, a second on some, or two
// seconds for FAT's modification times. A source changed again within the step in which
// the run read it would keep its stamp, so a source whose change time or modification time
// is this close to the run's start is made but not recorded as current: the next run makes
// it again. Any change moves the change time to the present, whatever modification time a
// tool then sets; FAT has no change time (its ctime is the creation time), and there the
// modification time tells. Times far from the start, a modification time in the future
// (an archive from another time zone, a camera's clock set ahead) among them, are settled.
constexpr std::int64_t kUnsettledNs = 3'000'000'000;

bool Unsettled(const FileStamp& source, std::int64_t startNs) {
  const auto near = [startNs](std::int64_t time) {
    return time > startNs - kUnsettledNs && time < startNs + kUnsettledNs;
  };
  return near(source.changedNs) || near(source.modifiedNs);
}

GallerySettings WithNames(GallerySettings settings, const RecordedSettings& recorded) {
  settings.fullSizeName = recorded.fullSizeName;
  settings.thumbnailName = recorded.thumbnailName;
  return settings;
}

// Whether `name` is that of a run's output: `base`, a number, ".jpg".
bool IsOutputName(std::string_view name, std::string_view base) {
  if (base.empty() || !name.starts_with(base) || !name.ends_with(".jpg")) return false;
  const std::string_view number = name.substr(base.size(), name.size() - base.size() - 4);
  return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Removes the temporary files in `folder` of the files `wasWriting` names; a link is never
// followed, and anything but a regular file is left.
void RemoveTemporaryFiles(const std::string& folder,
                          const std::function<bool(std::string_view)>& wasWriting) {
  for (const std::string& name : ListHiddenNames(folder)) {
    const auto target = TemporaryFileTarget(name);
    if (!target || !wasWriting(*target)) continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

// Removes `path` when it is still the file `stamp` describes; true when it was.
// kNoViewCopy and kNoOutput are no file's stamp.
bool RemoveIfUnchanged(const std::string& path, const FileStamp& stamp) {
  return OutputStampOf(path) == stamp && ::unlink(path.c_str()) == 0;
}

}  // namespace

PicturesInPlace::PicturesInPlace(const GallerySettings& settings, ThumbnailSize size,
                                 std::int64_t startNs)
    : settings_(settings), startNs_(startNs), viewSide_(ViewCopyLongestSide(settings)) {
  record_.settings.madeBy = RecordMaker();
  record_.settings.thumbnailWidth = size.width;
  record_.settings.thumbnailHeight = size.height;
  record_.settings.fullSizeName = settings.fullSizeName;
  record_.settings.thumbnailName = settings.thumbnailName;
  record_.settings.keepMetadata = settings.keepMetadata;
  record_.settings.thumbnailStyle = settings.thumbnailStyle;
  record_.settings.viewSize = viewSide_;
}

std::string PicturesInPlace::PathOf(Output output, const GallerySettings& settings,
                                    std::size_t number) {
  switch (output) {
    case kFullSize:
      return FullSizePath(settings, number);
    case kThumbnail:
      return ThumbnailPath(settings, number);
    default:
      return ViewPath(settings, number);
  }
}

FileStamp& PicturesInPlace::OutputStamp(RecordedPicture& picture, Output output) {
  return output == kFullSize    ? picture.fullSize
         : output == kThumbnail ? picture.thumbnail
                                : picture.view;
}

const FileStamp& PicturesInPlace::OutputStamp(const RecordedPicture& picture, Output output) {
  return OutputStamp(const_cast<RecordedPicture&>(picture), output);
}

bool& PicturesInPlace::ToMake(Outputs& outputs, Output output) {
  return output == kFullSize    ? outputs.fullSize
         : output == kThumbnail ? outputs.thumbnail
                                : outputs.view;
}

PicturesInPlace::Plan PicturesInPlace::PlanRun(const std::vector<std::string>& sources,
                                               const std::function<void()>& pump) {
  record_.pictures.clear();
  earlier_ = ReadRunRecord(settings_.destination);
  if (!earlier_.salt.empty()) onDisk_ = earlier_;
  record_.salt = earlier_.salt.empty() ? NewRecordSalt() : earlier_.salt;
  // A source is the same one however it is named: from another working folder, through a
  // link, with "./" or an absolute path.
  sourceKeys_.clear();
  sourceStamps_.clear();
  for (const std::string& source : sources) {
    sourceKeys_.push_back(SourceKey(record_.salt, CanonicalPath(source)));
    sourceStamps_.push_back(StampOf(source));
    pump();
  }
  moves_.clear();
  for (std::set<std::size_t>& kept : keptPlaces_) kept.clear();

  Plan plan;
  plan.outputs.assign(sources.size(), Outputs{true, true, viewSide_ > 0});
  const auto madeFrom = [&](std::size_t i, const RecordedPicture& earlier) {
    return sourceStamps_[i] && earlier.sourceKey == sourceKeys_[i] &&
           earlier.sourceStamp == *sourceStamps_[i];
  };
  // Each of the earlier record's pictures goes to one picture of this run: the one of its
  // number first, then the first other one made from its source (a picture that moved).
  claimed_.clear();
  std::vector<bool> atItsNumber(sources.size(), false);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const auto found = earlier_.pictures.find(i);
    if (found != earlier_.pictures.end() && madeFrom(i, found->second)) {
      Keep(i, i, plan.outputs[i]);
      claimed_.insert(i);
      atItsNumber[i] = true;
    }
    pump();
  }
  std::multimap<std::string_view, std::size_t> unclaimed;  // by source key
  for (const auto& [number, picture] : earlier_.pictures)
    if (!claimed_.contains(number)) unclaimed.emplace(picture.sourceKey, number);
  for (std::size_t i = 0; i < sources.size() && !unclaimed.empty(); ++i) {
    if (atItsNumber[i]) continue;
    const auto [first, last] = unclaimed.equal_range(sourceKeys_[i]);
    for (auto it = first; it != last; ++it) {
      if (!madeFrom(i, earlier_.pictures.at(it->second))) continue;
      Keep(it->second, i, plan.outputs[i]);
      claimed_.insert(it->second);
      unclaimed.erase(it);
      break;
    }
  }
  for (std::size_t i = 0; i < sources.size(); ++i)
    if (plan.outputs[i].Any()) plan.toMake.push_back(i);
  lastKept_ = std::chrono::steady_clock::now();
  return plan;
}

void PicturesInPlace::Keep(std::size_t number, std::size_t picture, Outputs& toMake) {
  const RecordedPicture& earlier = earlier_.pictures.at(number);
  RecordedPicture kept{sourceKeys_[picture],
                       *sourceStamps_[picture],
                       kNoOutput,
                       kNoOutput,
                       viewSide_ > 0 ? kNoOutput : kNoViewCopy,
                       std::nullopt};
  bool keptAny = false;
  // An output with the settings it depends on unchanged is kept where it is found: under
  // its number or, when a run was stopped while it renamed the outputs, under the number
  // they were moving from. Each place is kept once, and a picture's outputs move from one
  // number: one found elsewhere is made again.
  const auto keepOutput = [&](Output output, bool sameSettings) {
    if (settings_.remakeEvery || !sameSettings) return;
    const FileStamp& stamp = OutputStamp(earlier, output);
    if (output == kView && stamp == kNoViewCopy) {
      // Its full-size copy is still what the viewer shows; whatever stands at its view copy's
      // name is an earlier picture's, which RemoveLeftovers or a rename clears.
      kept.view = kNoViewCopy;
      toMake.view = false;
      keptAny = true;
      return;
    }
    std::set<std::size_t>& keptPlaces = keptPlaces_[output];
    for (const std::optional<std::size_t> at : {std::optional(number), earlier.movedFrom}) {
      if (!at || keptPlaces.contains(*at) || OutputStampOf(PathOf(output, settings_, *at)) != stamp)
        continue;
      if (*at != picture) {
        if (kept.movedFrom && *kept.movedFrom != *at) return;
        kept.movedFrom = *at;
        moves_.push_back({picture, output, *at});
      }
      keptPlaces.insert(*at);
      OutputStamp(kept, output) = stamp;
      ToMake(toMake, output) = false;
      keptAny = true;
      return;
    }
  };
  keepOutput(kFullSize, SameFullSizeCopies(earlier_.settings, record_.settings));
  keepOutput(kThumbnail, SameThumbnails(earlier_.settings, record_.settings));
  if (viewSide_ > 0) keepOutput(kView, SameViewCopies(earlier_.settings, record_.settings));
  // What the pages show depends on the source alone; a run without an album keeps none.
  if (settings_.album) kept.shown = ShownFrom(earlier.shown, settings_.album->captions);
  if (keptAny) record_.pictures[picture] = std::move(kept);
}

std::size_t PicturesInPlace::RemoveLeftovers() {
  // The run holds the destination's lock: no other run is writing these.
  const GallerySettings earlierNames = WithNames(settings_, earlier_.settings);
  const auto outputOf = [](const std::string& base, const std::string& earlierBase) {
    return [&base, &earlierBase](std::string_view target) {
      // A temporary file of a name near the system's limit is called "lumora".
      return target == "lumora" || IsOutputName(target, base) || IsOutputName(target, earlierBase);
    };
  };
  const std::string viewBase(kViewCopyName);
  RemoveTemporaryFiles(settings_.destination + "/orig",
                       outputOf(settings_.fullSizeName, earlierNames.fullSizeName));
  RemoveTemporaryFiles(settings_.destination + "/thumb",
                       outputOf(settings_.thumbnailName, earlierNames.thumbnailName));
  RemoveTemporaryFiles(settings_.destination + "/" + viewBase, outputOf(viewBase, viewBase));
  RemoveTemporaryFiles(settings_.destination, [](std::string_view target) {
    return target == kRunRecordName || AlbumPageOf(target);
  });

  const bool sameNames = earlierNames.fullSizeName == settings_.fullSizeName &&
                         earlierNames.thumbnailName == settings_.thumbnailName;
  // An output under one of the run's numbers is replaced by the run, unless it is kept.
  const auto replaced = [&](std::size_t number) {
    return sameNames && number < sourceKeys_.size();
  };
  // Removes an output of an earlier picture, where it is and where it was moving from,
  // unless `spared` says the run has it there.
  const auto removeOutput = [&](std::size_t number, const RecordedPicture& picture, Output output,
                                const auto& spared) {
    bool removed = false;
    for (const std::optional<std::size_t> at : {std::optional(number), picture.movedFrom})
      if (at && !keptPlaces_[output].contains(*at) && !spared(*at))
        removed =
            RemoveIfUnchanged(PathOf(output, earlierNames, *at), OutputStamp(picture, output)) ||
            removed;
    return removed;
  };
  const std::set<std::string_view> sourcesKept(sourceKeys_.begin(), sourceKeys_.end());
  std::size_t removed = 0;
  for (const auto& [number, picture] : earlier_.pictures) {
    // A view copy not kept goes under any number: the picture the run has there makes its
    // own, or has none, and then nothing may stand at its name.
    const bool view = removeOutput(number, picture, kView, [](std::size_t) { return false; });
    if (replaced(number)) {
      // The run puts another picture under this number; it was removed from the gallery
      // when no picture of this run has its source.
      if (!claimed_.contains(number) && !sourcesKept.contains(picture.sourceKey) &&
          (OutputStampOf(FullSizePath(settings_, number)) == picture.fullSize ||
           OutputStampOf(ThumbnailPath(settings_, number)) == picture.thumbnail))
        ++removed;
      continue;
    }
    const bool fullSize = removeOutput(number, picture, kFullSize, replaced);
    const bool thumbnail = removeOutput(number, picture, kThumbnail, replaced);
    if (fullSize || thumbnail || view) ++removed;
  }
  // Left by album pages with view copies, now switched off; anything still in it stays.
  if (viewSide_ == 0) ::rmdir((settings_.destination + "/" + viewBase).c_str());
  return removed;
}

void PicturesInPlace::MoveInPlace(Plan& plan, FileCalls& calls) {
  if (moves_.empty()) return;
  std::vector<OutputMove> moves;
  for (const Move& move : moves_) {
    const RecordedPicture& kept = record_.pictures.at(move.picture);
    moves.push_back({PathOf(move.output, settings_, move.from),
                     PathOf(move.output, settings_, move.picture), OutputStamp(kept, move.output)});
    // What stands at the new name and is kept by no picture is replaced by the rename; it
    // goes first, so that no name holds a picture the record no longer describes.
    if (!keptPlaces_[move.output].contains(move.picture)) ::unlink(moves.back().to.c_str());
  }
  Write();
  const std::vector<bool> moved = MoveOutputs(moves, calls);
  for (std::size_t m = 0; m < moves_.size(); ++m) {
    const Move& move = moves_[m];
    RecordedPicture& kept = record_.pictures.at(move.picture);
    kept.movedFrom.reset();
    if (moved[m]) continue;
    OutputStamp(kept, move.output) = kNoOutput;
    ToMake(plan.outputs[move.picture], move.output) = true;
  }
  moves_.clear();
  plan.toMake.clear();
  for (std::size_t i = 0; i < plan.outputs.size(); ++i)
    if (plan.outputs[i].Any()) plan.toMake.push_back(i);
}

void PicturesInPlace::Made(std::size_t i, std::optional<bool> viewMade,
                           std::optional<ShownDescription> shown) {
  if (!viewMade) {
    // Kept: a view copy, or none (as in every picture of a run without view copies).
    const auto kept = record_.pictures.find(i);
    viewMade = kept != record_.pictures.end() && kept->second.view != kNoViewCopy;
  }
  record_.pictures.erase(i);
  const std::optional<FileStamp>& source = sourceStamps_.at(i);
  if (!source || Unsettled(*source, startNs_)) return;
  const auto fullSize = OutputStampOf(FullSizePath(settings_, i));
  const auto thumbnail = OutputStampOf(ThumbnailPath(settings_, i));
  const auto view =
      *viewMade ? OutputStampOf(ViewPath(settings_, i)) : std::optional<FileStamp>(kNoViewCopy);
  if (fullSize && thumbnail && view)
    record_.pictures[i] = RecordedPicture{sourceKeys_[i], *source,      *fullSize,       *thumbnail,
                                          *view,          std::nullopt, std::move(shown)};
}

std::optional<ShownDescription> PicturesInPlace::Shown(std::size_t i) const {
  const auto found = record_.pictures.find(i);
  if (found == record_.pictures.end()) return std::nullopt;
  return found->second.shown;
}

void PicturesInPlace::Described(std::size_t i, const ShownDescription& shown) {
  const auto found = record_.pictures.find(i);
  if (found != record_.pictures.end()) found->second.shown = shown;
}

void PicturesInPlace::Skipped(std::size_t i) { record_.pictures.erase(i); }

void PicturesInPlace::KeepWhenDue() {
  if (std::chrono::steady_clock::now() - lastKept_ < kKeepInterval) return;
  try {
    Write();
  } catch (const LumoraError&) {
    // Write() at the run's end says why.
  }
  lastKept_ = std::chrono::steady_clock::now();
}

void PicturesInPlace::Write() {
  // An unchanged re-run writes nothing at all, so it works on a read-only disk too.
  if (onDisk_ == record_) return;
  WriteRunRecord(settings_.destination, record_);
  onDisk_ = record_;
}

}  // namespace lumora
