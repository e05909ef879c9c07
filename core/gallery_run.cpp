#include "gallery_run.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "album_files.h"
#include "destination_lock.h"
#include "errors.h"
#include "integer_text.h"
#include "jpeg_codec.h"
#include "photo_description.h"
#include "pictures_in_place.h"
#include "placeholder_picture.h"
#include "transcode_pipeline.h"

namespace lumora {
namespace {

int CheckedSide(const std::string& field, const std::string& text) {
  const int value = ParseInteger(text, "thumbnail " + field);
  if (!IsJpegSide(value))
    throw LumoraError("The thumbnail " + field + " must be a whole number from 1 to " +
                      std::to_string(kMaxJpegSide) + ", not " + text);
  return value;
}

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

std::string ProgressText(const std::string& source) { return "Processig file :" + source; }

std::int64_t SystemClockNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Lets the caller's events be handled: at once while the run waits, and every
// kInterval while it goes through pictures that need no waiting (those left as they are).
class EventPump {
 public:
  explicit EventPump(const GalleryRunHooks& hooks) : hooks_(hooks) {}
  void Now() {
    Call(hooks_.processEvents);
    last_ = std::chrono::steady_clock::now();
  }
  void WhenDue() {
    if (std::chrono::steady_clock::now() - last_ >= kInterval) Now();
  }

 private:
  static constexpr auto kInterval = std::chrono::milliseconds(10);
  const GalleryRunHooks& hooks_;
  std::chrono::steady_clock::time_point last_{};
};

// Rethrows `error`, a source that could not be read as what reading it threw: the error a
// person is shown.
[[noreturn]] void RethrowAsShown(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const UnreadableSource& unreadable) {
    std::rethrow_exception(unreadable.cause);
  }
}

}  // namespace

std::string DefaultDestination() {
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && *home != '\0' ? home : "/tmp") + "/gallery";
}

GallerySettings DefaultGallerySettings() {
  GallerySettings settings;
  settings.destination = DefaultDestination();
  return settings;
}

std::size_t MadePictures(const GalleryRunSummary& summary) {
  const std::size_t leftOrSkipped = summary.unchanged + summary.skipped.size();
  return summary.pictures > leftOrSkipped ? summary.pictures - leftOrSkipped : 0;
}

ThumbnailSize CheckedThumbnailSize(const GallerySettings& settings) {
  // Converted height first, then width, as the fields have always been read.
  ParseInteger(settings.thumbnailHeight, "thumbnail height");
  ParseInteger(settings.thumbnailWidth, "thumbnail width");
  ThumbnailSize size;
  size.width = CheckedSide("width", settings.thumbnailWidth);
  size.height = CheckedSide("height", settings.thumbnailHeight);
  return size;
}

ThumbnailSize ThumbnailFileSize(const GallerySettings& settings) {
  const ThumbnailSize box = CheckedThumbnailSize(settings);
  const int density = settings.thumbnailDensity;
  if (density != 1 && density != 2)
    throw LumoraError("The thumbnail density must be 1 or 2, not " + std::to_string(density));
  const ThumbnailSize file{box.width * density, box.height * density};
  if (!IsJpegSide(file.width) || !IsJpegSide(file.height))
    throw LumoraError("Thumbnails of " + std::to_string(box.width) + " x " +
                      std::to_string(box.height) + " at density " + std::to_string(density) +
                      " would be larger than " + std::to_string(kMaxJpegSide) + " pixels a side");
  return file;
}

std::string FullSizePath(const GallerySettings& settings, std::size_t index) {
  return settings.destination + "/orig/" + settings.fullSizeName + std::to_string(index) + ".jpg";
}

std::string ThumbnailPath(const GallerySettings& settings, std::size_t index) {
  return settings.destination + "/thumb/" + settings.thumbnailName + std::to_string(index) + ".jpg";
}

std::string ViewPath(const GallerySettings& settings, std::size_t index) {
  const std::string name(kViewCopyName);
  return settings.destination + "/" + name + "/" + name + std::to_string(index) + ".jpg";
}

int ViewCopyLongestSide(const GallerySettings& settings) {
  if (!settings.album) return 0;
  const int side = settings.album->viewSize;
  if (side < 0 || side > kMaxJpegSide)
    throw LumoraError("The view copies' longest side must be from 0 to " +
                      std::to_string(kMaxJpegSide) + ", not " + std::to_string(side));
  return side;
}

void CheckBaseName(const std::string& field, const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    throw LumoraError("The name of the " + field + " cannot be '" + name +
                      "': it must not be empty, \".\" or \"..\", nor hold a slash");
}

void CheckOutputNames(const GallerySettings& settings) {
  if (settings.destination.empty()) throw LumoraError("The destination folder is empty");
  CheckBaseName("full-size files", settings.fullSizeName);
  CheckBaseName("thumbnails", settings.thumbnailName);
}

GalleryRunSummary CreateGallery(const GalleryList& list, const GallerySettings& settings,
                                const GalleryRunHooks& hooks, std::atomic<bool>& galleryRunning,
                                int jobs, const DestinationLock* held) {
  GalleryRunSummary summary;
  if (CountGalleryImages(list) == 0) {
    Call(hooks.inform, std::string(kNoImagesMessage));
    return summary;
  }
  const ThumbnailSize size = ThumbnailFileSize(settings);
  const int viewSide = ViewCopyLongestSide(settings);
  CheckOutputNames(settings);
  if (settings.album) CheckAlbumAssets(settings.album->assetsFolder);
  // The run works on the list as it is now; edits made while it runs count next time.
  const std::vector<std::string> sources = list.ImageEntries();
  const std::size_t count = sources.size();

  std::optional<DestinationLock> ownLock;
  if (held == nullptr) ownLock = DestinationLock::TakeNow(settings.destination);
  summary.withoutLock = (held != nullptr ? *held : *ownLock).withoutLock();
  // The folders first, so that the page can be saved into the destination.
  ForceFolders(settings.destination + "/orig/");
  ForceFolders(settings.destination + "/thumb/");
  if (viewSide > 0) ForceFolders(settings.destination + "/" + std::string(kViewCopyName) + "/");
  Call(hooks.savePage);
  // The text names the picture being made, from before the progress is shown.
  Call(hooks.setProgressText, ProgressText(sources.front()));
  Call(hooks.showProgress);
  galleryRunning = true;
  Call(hooks.setGauge, 0);

  const auto target = [&settings, size, viewSide](std::size_t i) {
    TranscodeTarget made{
        FullSizePath(settings, i), ThumbnailPath(settings, i), size.width, size.height,
        settings.keepMetadata,     settings.thumbnailStyle};
    if (viewSide > 0) {
      made.viewPath = ViewPath(settings, i);
      made.viewLongestSide = viewSide;
    }
    return made;
  };
  EventPump pump(hooks);
  const auto stillRunning = [&] {
    pump.Now();
    return galleryRunning.load();
  };
  if (jobs < 1) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = std::min(jobs, kMaxJobs);
  PicturesInPlace inPlace(settings, size, hooks.clock ? hooks.clock() : SystemClockNs());
  PicturesInPlace::Plan plan;  // outlives the pipeline, whose workers read it
  // Only the outputs the plan makes; a placeholder replaces them all.
  const auto targetToMake = [&](std::size_t i) {
    TranscodeTarget made = target(i);
    if (!plan.outputs[i].fullSize) made.fullSizePath.clear();
    if (!plan.outputs[i].thumbnail) made.thumbnailPath.clear();
    if (!plan.outputs[i].view) made.viewPath.clear();
    return made;
  };
  // What the album's pages show of each photo: kept in the record for the pictures left as
  // they are, read on the workers for those made. A run without an album reads none.
  const PhotoDescriber describe = !settings.album       ? PhotoDescriber{}
                                  : hooks.describePhoto ? hooks.describePhoto
                                                        : PhotoDescriber(ReadPhotoDescription);
  ShownDescriptions shown(count);
  std::optional<TranscodePipeline> pipeline;
  try {
    plan = inPlace.PlanRun(sources, [&] { pump.WhenDue(); });
    summary.removed = inPlace.RemoveLeftovers();
    inPlace.MoveInPlace(plan);
    if (!plan.toMake.empty()) {
      std::vector<std::string> toMake;
      for (const std::size_t i : plan.toMake) toMake.push_back(sources[i]);
      // No more workers than pictures to make.
      const int workers = static_cast<int>(std::min<std::size_t>(jobs, toMake.size()));
      pipeline.emplace(
          std::move(toMake), [&](std::size_t j) { return targetToMake(plan.toMake[j]); },
          hooks.readWithQt, describe, workers, 2 * static_cast<std::size_t>(workers));
    }
    for (std::size_t i = 0; i < count; ++i) shown[i] = inPlace.Shown(i);
    for (std::size_t i = 0; i < count; ++i) {
      // A Cancel queued while the last picture was committed stops the run before the next
      // one is made; among pictures left as they are, events go through every few ms.
      const bool inPlaceAlready = !plan.outputs[i].Any();
      if (inPlaceAlready)
        pump.WhenDue();
      else
        pump.Now();
      if (!galleryRunning) break;
      if (inPlaceAlready) {
        ++summary.unchanged;
      } else {
        std::optional<TranscodedPicture> picture;
        std::exception_ptr unreadable;
        try {
          picture = pipeline->TakeNext(stillRunning);
        } catch (const UnreadableSource& failure) {
          if (settings.unreadable != UnreadablePictures::SkipThem) throw;
          unreadable = failure.cause;
        }
        if (!galleryRunning || (!picture && !unreadable)) break;
        if (unreadable) picture = MakePlaceholder(target(i));
        picture->Commit();
        if (unreadable) {
          inPlace.Skipped(i);
          summary.skipped.push_back({sources[i], unreadable});
        } else {
          // Whether it has a view copy, when this run made what it has.
          const bool viewMade = !picture->view.destination().empty();
          if (picture->description)
            shown[i] = ShownOf(*picture->description, settings.album->captions);
          inPlace.Made(i, plan.outputs[i].view ? std::optional(viewMade) : std::nullopt,
                       shown[i]);
          inPlace.KeepWhenDue();
          summary.sourcePixels += static_cast<std::uint64_t>(picture->width) *
                                  static_cast<std::uint64_t>(picture->height);
        }
      }
      summary.pictures = i + 1;
      Call(hooks.setGauge, static_cast<int>((i + 1) * 100 / count));
      Call(hooks.pictureMade, summary.pictures, summary.sourcePixels);
      if (i + 1 < count) Call(hooks.setProgressText, ProgressText(sources[i + 1]));
    }
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (pipeline) pipeline->Stop([&] { pump.Now(); });
    // The run has ended: no Cancel is left showing, and the error names the file.
    Call(hooks.hideProgress);
    // The run's own error is the one to report. A record left as it was is still safe: its
    // claims about outputs made since no longer hold, so those pictures are made again.
    try {
      inPlace.Write();
    } catch (...) {
    }
    RethrowAsShown(error);
  }
  if (pipeline) pipeline->Stop([&] { pump.Now(); });
  summary.cancelled = summary.pictures < count;
  // A picture left in place whose record lacks what the pages show (kept by a run without
  // an album, or one that showed no captions from the photos) is read here, once.
  if (describe && !summary.cancelled) {
    for (std::size_t i = 0; i < count; ++i) {
      if (shown[i]) continue;
      shown[i] = ShownOf(describe(sources[i]), settings.album->captions);
      inPlace.Described(i, *shown[i]);
      pump.WhenDue();
    }
  }
  Call(hooks.hideProgress);
  inPlace.Write();
  // The album's pages show every picture, so only a run that completed writes them.
  if (settings.album && !summary.cancelled) WriteAlbum(settings, sources, shown);
  return summary;
}

}  // namespace lumora
