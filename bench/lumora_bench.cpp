// lumora-bench: the gallery run without windows, with figures.
//   lumora-bench [--size WxH] [--jobs N] [--cold-memory] [--all] [--no-metadata]
//                [--shape stretch|crop|fit] [--smooth] [--view-size N] --out DIR PATH...
// Folders are collected as the Browse page's "Add to gallery" does by default (every
// picture, recursively). An error is printed as the error box shows it: its text, then the
// file and the reason on lines of their own.
// --cold-memory leaves the memory allocator as it is, to measure what keeping freed memory
// in the process buys. Before the figures it prints the longest time the run's own thread
// went without letting events be handled (a window's responsiveness during a run), and how
// many pictures an earlier run into DIR had made as this one would, and were left as they
// were; --all makes every picture again, as a first run into an empty DIR does.
// The settings are the windows' defaults: the photos' orientation and colour profile are kept
// in the outputs; --no-metadata leaves them out, as lumora-make --no-metadata does. The
// thumbnails are stretched and sampled unless --shape and --smooth say otherwise.
// --view-size N makes album pages too (the viewer's files from the build tree), with view
// copies at most N pixels on their longest side; 0: album pages without view copies, the
// run to set a run with view copies against.
// The last line printed is always
//   pictures=N megapixels=M seconds=S pictures_per_s=P megapixels_per_s=Q peak_rss_mb=R

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "errors.h"
#include "gallery_list.h"
#include "gallery_run.h"
#include "memory_tuning.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: lumora-bench [--size WxH] [--jobs N] [--cold-memory] [--all] "
               "[--no-metadata] [--shape stretch|crop|fit] [--smooth] [--view-size N] "
               "--out DIR PATH...\n");
  return 2;
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The shape named `name`; false when there is none of that name.
bool ParseShape(const std::string& name, lumora::ThumbnailShape& shape) {
  if (name == "stretch") shape = lumora::ThumbnailShape::Stretch;
  else if (name == "crop") shape = lumora::ThumbnailShape::Crop;
  else if (name == "fit") shape = lumora::ThumbnailShape::Fit;
  else return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool warmMemory = true;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--cold-memory") warmMemory = false;
  if (warmMemory) lumora::KeepFreedMemoryInProcess();  // before any thread starts
  lumora::GallerySettings settings = lumora::DefaultGallerySettings();
  settings.destination.clear();
  int jobs = 0;
  lumora::GalleryList list;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      settings.destination = argv[++i];
    } else if (arg == "--jobs" && hasValue) {
      jobs = std::atoi(argv[++i]);
    } else if (arg == "--size" && hasValue) {
      const std::string size = argv[++i];
      const auto x = size.find('x');
      if (x == std::string::npos) return Usage();
      settings.thumbnailWidth = size.substr(0, x);
      settings.thumbnailHeight = size.substr(x + 1);
    } else if (arg == "--cold-memory") {
      continue;
    } else if (arg == "--all") {
      settings.remakeEvery = true;
    } else if (arg == "--no-metadata") {
      settings.keepMetadata = false;
    } else if (arg == "--shape" && hasValue) {
      if (!ParseShape(argv[++i], settings.thumbnailStyle.shape)) return Usage();
    } else if (arg == "--smooth") {
      settings.thumbnailStyle.smooth = true;
    } else if (arg == "--view-size" && hasValue) {
      settings.album.emplace();
      settings.album->assetsFolder = LUMORA_BUILD_ALBUM_ASSETS;
      settings.album->viewSize = std::atoi(argv[++i]);
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else if (IsFolder(arg)) {
      lumora::AddFolderToGallery(list, lumora::FolderPictures::Every, arg + "/");
    } else {
      list.Append(arg);
    }
  }
  if (settings.destination.empty() || list.Count() == 0) return Usage();

  std::atomic<bool> running{false};
  lumora::GalleryRunSummary summary;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  auto lastPump = start;
  double longestGapMs = 0;
  lumora::GalleryRunHooks hooks;
  hooks.processEvents = [&] {
    const auto now = std::chrono::steady_clock::now();
    longestGapMs = std::max(longestGapMs,
                            std::chrono::duration<double, std::milli>(now - lastPump).count());
    lastPump = now;
  };
  try {
    summary = lumora::CreateGallery(list, settings, hooks, running, jobs);
  } catch (const lumora::LumoraError&) {
    std::printf("%s\n", lumora::DescribeError(std::current_exception()).Lines().c_str());
    status = 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double megapixels = static_cast<double>(summary.sourcePixels) / 1e6;
  std::printf("longest_time_without_event_handling_ms=%.1f\n", longestGapMs);
  std::printf("pictures_unchanged=%zu\n", summary.unchanged);
  std::printf(
      "pictures=%zu megapixels=%.1f seconds=%.3f pictures_per_s=%.2f megapixels_per_s=%.1f "
      "peak_rss_mb=%.1f\n",
      summary.pictures, megapixels, seconds, static_cast<double>(summary.pictures) / seconds,
      megapixels / seconds, PeakRssMb());
  return status;
}
