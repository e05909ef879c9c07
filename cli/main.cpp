// lumora-make: the gallery run without windows. Exit status 0 when every picture is made,
// 1 when the run stopped at an error (another run into DEST, with --no-wait, included), 2
// when the command line is wrong (nothing written), 3 when the run completed with pictures
// that could not be read skipped, 130 or 143 when SIGINT or SIGTERM stopped it.

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "album_assets.h"
#include "core_messages.h"
#include "destination_lock.h"
#include "errors.h"
#include "file_system.h"
#include "gallery_list.h"
#include "gallery_page.h"
#include "gallery_run.h"
#include "language.h"
#include "make_messages.h"
#include "make_options.h"
#include "name_order.h"
#include "page_document.h"
#include "picture_names.h"
#include "picture_order.h"
#include "progress_line.h"
#include "qt_picture_reader.h"
#include "run_summary.h"
#include "stop_signals.h"

namespace {

using namespace lumora;

constexpr int kMade = 0;
constexpr int kStopped = 1;
constexpr int kUsage = 2;
constexpr int kSkipped = 3;

void PrintError(const std::string& text) {
  std::fprintf(stderr, "lumora-make: %s\n", text.c_str());
}

// One line a skipped picture: its file, then why it could not be read ("File: <it>" left
// out, as the line starts with it).
void PrintSkipped(const std::vector<SkippedPicture>& skipped, std::size_t pictures) {
  for (const SkippedPicture& picture : skipped) {
    const ErrorDescription description = DescribeTranslated(picture.reason);
    std::string line = description.text;
    std::size_t start = 0;
    while (start < description.details.size()) {
      const auto end = std::min(description.details.find('\n', start), description.details.size());
      const std::string detail = description.details.substr(start, end - start);
      if (detail != TranslateMakeMessage("File: " + picture.source)) line += " " + detail;
      start = end + 1;
    }
    PrintError(TranslateMakeMessage("skipped " + picture.source + ": " + line));
  }
  PrintError(
      TranslateMakeMessage(std::to_string(skipped.size()) + " of " + std::to_string(pictures) +
                           " pictures could not be read; a gray picture stands in for each"));
}

// The files that are not pictures, which the run passes over: counted on standard error,
// and named with --verbose; nothing with --quiet.
void TellPassedOver(const std::vector<std::string>& files, const MakeOptions& options) {
  if (files.empty() || options.quiet) return;
  PrintError(TranslateMakeMessage(files.size() == 1
                                      ? std::string("passed over 1 file that is not a picture")
                                      : "passed over " + std::to_string(files.size()) +
                                            " files that are not pictures"));
  if (options.verbose)
    for (const std::string& file : files) std::fprintf(stderr, "  %s\n", file.c_str());
}

// The gallery list of the PATH operands, as "Add to gallery" builds it; a folder's
// collection (every picture, or its *.JPG files with --from-folders jpg) passes over DEST.
// A PATH that does not exist is a usage error, found before anything is written.
GalleryList ListOf(const MakeOptions& options) {
  GalleryList list;
  std::vector<std::string> passedOver;
  for (const std::string& path : options.paths) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw UsageError("no such file or folder: " + path);
    if (S_ISDIR(st.st_mode)) {
      const auto notPictures =
          AddFolderToGallery(list, options.fromFolders, path, options.destination);
      passedOver.insert(passedOver.end(), notPictures.begin(), notPictures.end());
    } else {
      // A file named on its own is passed over too when it is no picture, but kept in the
      // list as "Add to gallery" keeps it.
      if (!IsPictureName(path)) passedOver.push_back(path);
      list.Append(path);
    }
  }
  TellPassedOver(passedOver, options);
  if (CountGalleryImages(list) == 0) throw UsageError(std::string(kNoImagesMessage));
  return list;
}

// The lock of DEST, waited for unless --no-wait (which throws DestinationBusy); none when
// a signal ended the wait.
std::optional<DestinationLock> LockDestination(const MakeOptions& options) {
  std::optional<DestinationLock> lock;
  if (!options.waitForLock)
    lock = DestinationLock::TakeNow(options.destination);
  else
    lock = DestinationLock::TakeWhenFree(
        options.destination,
        [&] {
          PrintError(TranslateMakeMessage("waiting for another run into " + options.destination));
        },
        [] { return CaughtStopSignal() == 0; });
  if (lock && !lock->withoutLock().empty())
    PrintError(TranslateMakeMessage(WithoutLockMessage(options.destination, lock->withoutLock())));
  return lock;
}

// Writes the page as DEST/index.html unless that file holds it already: a re-run that changed
// nothing writes nothing, and so works on a read-only disk too.
void SaveGalleryPage(const std::string& destination, const std::string& page) {
  const std::string path = destination + "/index.html";
  const std::string bytes = EncodePageFile(page);
  if (ReadOwnFile(path, bytes.size()) != bytes) SavePageFile(path, page);
}

int StoppedBySignal(int signal, std::size_t inPlace, std::size_t pictures) {
  PrintError(TranslateMakeMessage(
      std::string("stopped by ") + StopSignalName(signal) + " with " + std::to_string(inPlace) +
      " of " + std::to_string(pictures) +
      " pictures in place and no page written; the same command finishes the gallery"));
  return StatusAfterSignal(signal);
}

// The list in the order --sort asks for, which the run numbers the pictures by; names
// collated as the user's locale (LC_ALL, LC_COLLATE, LANG) says.
GalleryList InOrder(GalleryList list, PictureOrder order) {
  list.Reorder(SortedOrder(list.Entries(), order, NameCollation()));
  return list;
}

int Run(const MakeOptions& options) {
  const GalleryList list = InOrder(ListOf(options), options.order);
  // The page is ready before the run, so that a page file that cannot be read stops it
  // before anything is written.
  std::optional<std::string> page;
  if (options.pageFile) {
    try {
      page = LoadPageFile(*options.pageFile);
    } catch (...) {
      throw UsageError(DescribeTranslated(std::current_exception()).Lines());
    }
  } else if (options.writePage && options.pageStyle == PageStyle::Table) {
    page = NewGalleryPage(options.title, list.ImageCount(), options.columns, options.fullSizeName,
                          options.thumbnailName);
  }

  GallerySettings settings;
  settings.destination = options.destination;
  settings.fullSizeName = options.fullSizeName;
  settings.thumbnailName = options.thumbnailName;
  settings.thumbnailWidth = options.thumbnailWidth;
  settings.thumbnailHeight = options.thumbnailHeight;
  settings.remakeEvery = options.remakeEvery;
  settings.unreadable = options.unreadable;
  settings.keepMetadata = options.keepMetadata;
  settings.thumbnailStyle = options.thumbnailStyle;
  settings.thumbnailDensity = options.thumbnailDensity;
  // Album pages are the run's own, written as it completes.
  if (options.writePage && options.pageStyle == PageStyle::Album) {
    settings.album = AlbumSettingsFor(options.title.value_or(""), options.perPage);
    settings.album->viewSize = options.viewSize;
    settings.album->captions = options.captions;
  }

  // Until here a signal ends the program as usual: nothing has been written.
  std::atomic<bool>& running = CatchStopSignals();
  const std::optional<DestinationLock> lock = LockDestination(options);
  if (!lock) {
    PrintError(TranslateMakeMessage(
        std::string("stopped by ") + StopSignalName(CaughtStopSignal()) +
        " while waiting for another run into " + options.destination + "; nothing written"));
    return StatusAfterSignal(CaughtStopSignal());
  }

  const auto start = std::chrono::steady_clock::now();
  ProgressLine progress(stderr, !options.quiet && ::isatty(STDERR_FILENO) == 1, list.ImageCount(),
                        TranslateMakeMessage);
  GalleryRunHooks hooks;
  hooks.pictureMade = [&](std::size_t made, std::uint64_t pixels) {
    progress.PictureMade(made, pixels);
  };
  hooks.processEvents = [&] {
    progress.Tick();
    // The run raises its flag as it starts: a signal caught before that still stops it.
    if (CaughtStopSignal() != 0) running = false;
  };
  hooks.readWithQt = OpenWithQt;
  GalleryRunSummary summary;
  try {
    summary = CreateGallery(list, settings, hooks, running, options.jobs, &*lock);
  } catch (...) {
    progress.Finish();
    PrintError(DescribeTranslated(std::current_exception()).Lines());
    return kStopped;
  }
  progress.Finish(summary.pictures == summary.unchanged);
  if (!summary.skipped.empty()) PrintSkipped(summary.skipped, summary.pictures);
  // A signal after the last picture still keeps the page back: the run did not complete.
  // One that comes while the page is written changes nothing: the run completes.
  if (const int signal = CaughtStopSignal(); signal != 0)
    return StoppedBySignal(signal, summary.pictures, list.ImageCount());

  // The placeholders keep the page's links working, so a run with skipped pictures has one.
  if (page) {
    try {
      SaveGalleryPage(options.destination, *page);
    } catch (...) {
      PrintError(DescribeTranslated(std::current_exception()).Lines());
      return kStopped;
    }
  }
  // The last line of a run that completed, with or without a terminal.
  if (!options.quiet) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::optional<std::string> pageName =
        page || settings.album ? std::optional(options.destination + "/index.html") : std::nullopt;
    std::fprintf(stderr, "%s\n",
                 TranslateMakeMessage(RunSummaryText(summary, seconds, pageName)).c_str());
  }
  return summary.skipped.empty() ? kMade : kSkipped;
}

}  // namespace

int main(int argc, char** argv) {
  // The user's language, as the windows take it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG):
  // Slovak, or English. The application object holds the translations; it needs no display.
  const QCoreApplication application(argc, argv);
  const Translations translations(QLocale::system());
  try {
    const MakeOptions options = ParseMakeArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (options.showHelp) {
      std::fputs(MakeHelpText(TranslateMakeHelp).c_str(), stdout);
      return kMade;
    }
    if (options.showVersion) {
      std::printf("lumora-make %s\n", LUMORA_VERSION);
      return kMade;
    }
    return Run(options);
  } catch (const UsageError& error) {
    PrintError(TranslateMakeMessage(error.what()));
    std::fprintf(stderr, "%s\n",
                 TranslateMakeMessage("Try 'lumora-make --help' for more information.").c_str());
    return kUsage;
  } catch (...) {  // a folder that cannot be listed, say
    PrintError(DescribeTranslated(std::current_exception()).Lines());
    return kStopped;
  }
}
