// lumora-make: the gallery run without windows. Exit status 0 when every picture is made,
// 1 when the run stopped at an error, 2 when the command line is wrong (nothing written), 3
// when the run completed with pictures that could not be read skipped.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "errors.h"
#include "gallery_list.h"
#include "gallery_page.h"
#include "gallery_run.h"
#include "make_options.h"
#include "page_document.h"
#include "progress_line.h"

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
    const ErrorDescription description = DescribeError(picture.reason);
    std::string line = "skipped " + picture.source + ": " + description.text;
    std::size_t start = 0;
    while (start < description.details.size()) {
      const auto end = std::min(description.details.find('\n', start), description.details.size());
      const std::string detail = description.details.substr(start, end - start);
      if (detail != "File: " + picture.source) line += " " + detail;
      start = end + 1;
    }
    PrintError(line);
  }
  PrintError(std::to_string(skipped.size()) + " of " + std::to_string(pictures) +
             " pictures could not be read; a gray picture stands in for each");
}

// The gallery list of the PATH operands, as "Add to gallery" builds it. A PATH that does
// not exist is a usage error, found before anything is written.
GalleryList ListOf(const std::vector<std::string>& paths) {
  GalleryList list;
  for (const std::string& path : paths) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw UsageError("no such file or folder: " + path);
    if (S_ISDIR(st.st_mode))
      AddFolderToGallery(list, kGalleryFolderMask, path);
    else
      list.Append(path);
  }
  if (CountGalleryImages(list) == 0) throw UsageError(std::string(kNoImagesMessage));
  return list;
}

int Run(const MakeOptions& options) {
  const GalleryList list = ListOf(options.paths);
  // The page is ready before the run, so that a page file that cannot be read stops it
  // before anything is written.
  std::optional<std::string> page;
  if (options.pageFile) {
    try {
      page = LoadPageFile(*options.pageFile);
    } catch (...) {
      throw UsageError(DescribeError(std::current_exception()).Lines());
    }
  } else if (options.writePage) {
    page = NewGalleryPage(options.title, list.ImageCount(), options.columns,
                          options.fullSizeName, options.thumbnailName);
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

  ProgressLine progress(stderr, !options.quiet && ::isatty(STDERR_FILENO) == 1,
                        list.ImageCount());
  GalleryRunHooks hooks;
  hooks.pictureMade = [&](std::size_t made, std::uint64_t pixels) {
    progress.PictureMade(made, pixels);
  };
  hooks.processEvents = [&] { progress.Tick(); };
  hooks.readBmp = OpenBmpRows;
  std::atomic<bool> running{false};
  GalleryRunSummary summary;
  try {
    summary = CreateGallery(list, settings, hooks, running, options.jobs);
  } catch (...) {
    progress.Finish();
    PrintError(DescribeError(std::current_exception()).Lines());
    return kStopped;
  }
  progress.Finish();
  if (!summary.skipped.empty()) PrintSkipped(summary.skipped, summary.pictures);

  // The placeholders keep the page's links working, so a run with skipped pictures has one.
  if (page) {
    try {
      SavePageFile(options.destination + "/index.html", *page);
    } catch (...) {
      PrintError(DescribeError(std::current_exception()).Lines());
      return kStopped;
    }
  }
  return summary.skipped.empty() ? kMade : kSkipped;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const MakeOptions options = ParseMakeArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (options.showHelp) {
      std::fputs(MakeHelpText().c_str(), stdout);
      return kMade;
    }
    if (options.showVersion) {
      std::printf("lumora-make %s\n", LUMORA_VERSION);
      return kMade;
    }
    return Run(options);
  } catch (const UsageError& error) {
    PrintError(error.what());
    std::fputs("Try 'lumora-make --help' for more information.\n", stderr);
    return kUsage;
  } catch (...) {  // a folder that cannot be listed, say
    PrintError(DescribeError(std::current_exception()).Lines());
    return kStopped;
  }
}
