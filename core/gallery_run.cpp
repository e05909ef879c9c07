#include "gallery_run.h"

#include <sys/stat.h>

#include <cstdlib>
#include <thread>

#include "errors.h"
#include "integer_text.h"
#include "jpeg_codec.h"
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

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void MakeFolder(const std::string& path) {
  if (!FolderExists(path)) ::mkdir(path.c_str(), 0777);  // failures show up at the first write
}

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

std::string ProgressText(const std::string& source) { return "Processig file :" + source; }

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

ThumbnailSize CheckedThumbnailSize(const GallerySettings& settings) {
  // Converted height first, then width, as the fields have always been read.
  ParseInteger(settings.thumbnailHeight, "thumbnail height");
  ParseInteger(settings.thumbnailWidth, "thumbnail width");
  ThumbnailSize size;
  size.width = CheckedSide("width", settings.thumbnailWidth);
  size.height = CheckedSide("height", settings.thumbnailHeight);
  return size;
}

std::string FullSizePath(const GallerySettings& settings, std::size_t index) {
  return settings.destination + "/orig/" + settings.fullSizeName + std::to_string(index) + ".jpg";
}

std::string ThumbnailPath(const GallerySettings& settings, std::size_t index) {
  return settings.destination + "/thumb/" + settings.thumbnailName + std::to_string(index) +
         ".jpg";
}

void ForceFolders(const std::string& path) {
  // The first separator (the root of an absolute path, or the end of a relative path's
  // first component) is passed over; every later one ends a folder to make.
  const auto first = path.find('/');
  if (first != std::string::npos)
    for (auto sep = path.find('/', first + 1); sep != std::string::npos;
         sep = path.find('/', sep + 1))
      MakeFolder(path.substr(0, sep + 1));
  if (!path.empty()) MakeFolder(path);
}

GalleryRunSummary CreateGallery(const GalleryList& list, const GallerySettings& settings,
                                const GalleryRunHooks& hooks, std::atomic<bool>& galleryRunning,
                                int jobs) {
  GalleryRunSummary summary;
  if (CountGalleryImages(list) == 0) {
    Call(hooks.inform, std::string(kNoImagesMessage));
    return summary;
  }
  const ThumbnailSize size = CheckedThumbnailSize(settings);
  // The run works on the list as it is now; edits made while it runs count next time.
  const std::vector<std::string> sources = list.ImageEntries();
  const std::size_t count = sources.size();

  Call(hooks.savePage);
  ForceFolders(settings.destination + "/orig/");
  ForceFolders(settings.destination + "/thumb/");
  // The text names the picture being made, from before the progress is shown.
  Call(hooks.setProgressText, ProgressText(sources.front()));
  Call(hooks.showProgress);
  galleryRunning = true;
  Call(hooks.setGauge, 0);

  if (jobs < 1) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  TranscodePipeline pipeline(
      sources,
      [&settings, size](std::size_t i) {
        return TranscodeTarget{FullSizePath(settings, i), ThumbnailPath(settings, i), size.width,
                               size.height};
      },
      hooks.readBmp, jobs, 2 * static_cast<std::size_t>(jobs));
  const auto pump = [&] { Call(hooks.processEvents); };
  const auto stillRunning = [&] {
    pump();
    return galleryRunning.load();
  };

  try {
    for (std::size_t i = 0; i < count; ++i) {
      if (!stillRunning()) break;
      std::optional<TranscodedPicture> picture = pipeline.TakeNext(stillRunning);
      if (!picture || !galleryRunning) break;
      picture->Commit();
      summary.pictures = i + 1;
      summary.sourcePixels +=
          static_cast<std::uint64_t>(picture->width) * static_cast<std::uint64_t>(picture->height);
      Call(hooks.setGauge, static_cast<int>((i + 1) * 100 / count));
      Call(hooks.pictureMade, summary.pictures, summary.sourcePixels);
      if (i + 1 < count) Call(hooks.setProgressText, ProgressText(sources[i + 1]));
    }
  } catch (...) {
    pipeline.Stop(pump);
    // The run has ended: no Cancel is left showing, and the error names the file.
    Call(hooks.hideProgress);
    throw;
  }
  pipeline.Stop(pump);
  summary.cancelled = summary.pictures < count;
  Call(hooks.hideProgress);
  return summary;
}

}  // namespace lumora
