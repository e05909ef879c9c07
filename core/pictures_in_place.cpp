#include "pictures_in_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "errors.h"
#include "file_system.h"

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
bool RemoveIfUnchanged(const std::string& path, const FileStamp& stamp) {
  return OutputStampOf(path) == stamp && ::unlink(path.c_str()) == 0;
}

}  // namespace

PicturesInPlace::PicturesInPlace(const GallerySettings& settings, ThumbnailSize size,
                                 std::int64_t startNs)
    : settings_(settings), startNs_(startNs) {
  record_.settings.madeBy = RecordMaker();
  record_.settings.thumbnailWidth = size.width;
  record_.settings.thumbnailHeight = size.height;
  record_.settings.fullSizeName = settings.fullSizeName;
  record_.settings.thumbnailName = settings.thumbnailName;
  record_.settings.keepMetadata = settings.keepMetadata;
  record_.settings.thumbnailStyle = settings.thumbnailStyle;
}

PicturesInPlace::Plan PicturesInPlace::PlanRun(const std::vector<std::string>& sources,
                                               const std::function<void()>& pump) {
  // A source is the same one however it is named: from another working folder, through a
  // link, with "./" or an absolute path.
  canonicalSources_.clear();
  sourceStamps_.clear();
  for (const std::string& source : sources) {
    canonicalSources_.push_back(CanonicalPath(source));
    sourceStamps_.push_back(StampOf(source));
    pump();
  }
  record_.pictures.clear();
  earlier_ = ReadRunRecord(settings_.destination);
  if (!earlier_.salt.empty()) onDisk_ = earlier_;
  record_.salt = earlier_.salt.empty() ? NewRecordSalt() : earlier_.salt;
  const bool usable = !settings_.remakeEvery && earlier_.settings == record_.settings;

  Plan plan;
  plan.current.assign(sources.size(), false);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const auto found = usable ? earlier_.pictures.find(i) : earlier_.pictures.end();
    if (found != earlier_.pictures.end()) {
      const RecordedPicture& picture = found->second;
      plan.current[i] = picture.sourceKey == SourceKey(record_.salt, canonicalSources_[i]) &&
                        sourceStamps_[i] == picture.sourceStamp &&
                        OutputStampOf(FullSizePath(settings_, i)) == picture.fullSize &&
                        OutputStampOf(ThumbnailPath(settings_, i)) == picture.thumbnail;
    }
    if (plan.current[i])
      record_.pictures.insert(*found);
    else
      plan.toMake.push_back(i);
    pump();
  }
  lastKept_ = std::chrono::steady_clock::now();
  return plan;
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
  RemoveTemporaryFiles(settings_.destination + "/orig",
                       outputOf(settings_.fullSizeName, earlierNames.fullSizeName));
  RemoveTemporaryFiles(settings_.destination + "/thumb",
                       outputOf(settings_.thumbnailName, earlierNames.thumbnailName));
  RemoveTemporaryFiles(settings_.destination, [](std::string_view target) {
    return target == kRunRecordName || target == "index.html";
  });

  const bool sameNames = earlierNames.fullSizeName == settings_.fullSizeName &&
                         earlierNames.thumbnailName == settings_.thumbnailName;
  std::size_t removed = 0;
  for (const auto& [number, picture] : earlier_.pictures) {
    if (sameNames && number < canonicalSources_.size()) continue;
    const bool fullSize = RemoveIfUnchanged(FullSizePath(earlierNames, number), picture.fullSize);
    const bool thumbnail =
        RemoveIfUnchanged(ThumbnailPath(earlierNames, number), picture.thumbnail);
    if (fullSize || thumbnail) ++removed;
  }
  return removed;
}

void PicturesInPlace::Made(std::size_t i) {
  record_.pictures.erase(i);
  const std::optional<FileStamp>& source = sourceStamps_.at(i);
  if (!source || Unsettled(*source, startNs_)) return;
  const auto fullSize = OutputStampOf(FullSizePath(settings_, i));
  const auto thumbnail = OutputStampOf(ThumbnailPath(settings_, i));
  if (fullSize && thumbnail)
    record_.pictures[i] = RecordedPicture{SourceKey(record_.salt, canonicalSources_[i]), *source,
                                          *fullSize, *thumbnail};
}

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
