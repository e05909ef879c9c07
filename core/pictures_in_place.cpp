#include "pictures_in_place.h"

#include <time.h>

namespace lumora {
namespace {

// A file system's clock ticks in steps: a few milliseconds, or up to two seconds on FAT. A
// source changed again within the step in which the run read it would keep its stamp, so a
// source whose stamp is this close to the run's start, or later, is made but not recorded
// as current: the next run makes it again.
constexpr std::int64_t kUnsettledNs = 3'000'000'000;

std::int64_t NowNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

PicturesInPlace::PicturesInPlace(const GallerySettings& settings, ThumbnailSize size)
    : settings_(settings), startNs_(NowNs()) {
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
  sources_ = sources;
  sourceStamps_.clear();
  for (const std::string& source : sources) {
    sourceStamps_.push_back(StampOf(source));
    pump();
  }
  record_.pictures.clear();
  const RunRecord earlier = ReadRunRecord(settings_.destination);
  const bool usable = !settings_.remakeEvery && earlier.settings == record_.settings;

  Plan plan;
  plan.current.assign(sources.size(), false);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const auto found = usable ? earlier.pictures.find(i) : earlier.pictures.end();
    if (found != earlier.pictures.end()) {
      const RecordedPicture& picture = found->second;
      plan.current[i] = picture.source == sources[i] && sourceStamps_[i] == picture.sourceStamp &&
                        StampOf(FullSizePath(settings_, i)) == picture.fullSize &&
                        StampOf(ThumbnailPath(settings_, i)) == picture.thumbnail;
    }
    if (plan.current[i])
      record_.pictures.insert(*found);
    else
      plan.toMake.push_back(i);
    pump();
  }
  return plan;
}

void PicturesInPlace::Made(std::size_t i) {
  record_.pictures.erase(i);
  const std::optional<FileStamp>& source = sourceStamps_.at(i);
  if (!source || source->modifiedNs >= startNs_ - kUnsettledNs) return;
  const auto fullSize = StampOf(FullSizePath(settings_, i));
  const auto thumbnail = StampOf(ThumbnailPath(settings_, i));
  if (fullSize && thumbnail)
    record_.pictures[i] = RecordedPicture{sources_[i], *source, *fullSize, *thumbnail};
}

void PicturesInPlace::Write() const { WriteRunRecord(settings_.destination, record_); }

}  // namespace lumora
