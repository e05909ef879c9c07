// lumora-make: the gallery run without windows. Exit status 0 when every picture is made,
// 1 when the run stopped at an error, 2 when the command line is wrong (nothing written).

#include <sys/stat.h>
#include <unistd.h>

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

void PrintError(const std::string& text) {
  std::fprintf(stderr, "lumora-make: %s\n", text.c_str());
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

  ProgressLine progress(stderr, !options.quiet && ::isatty(STDERR_FILENO) == 1,
                        list.ImageCount());
  GalleryRunHooks hooks;
  hooks.pictureMade = [&](std::size_t made, std::uint64_t pixels) {
    progress.PictureMade(made, pixels);
  };
  hooks.processEvents = [&] { progress.Tick(); };
  hooks.readBmp = OpenBmpRows;
  std::atomic<bool> running{false};
  try {
    CreateGallery(list, settings, hooks, running, options.jobs);
  } catch (...) {
    progress.Finish();
    PrintError(DescribeError(std::current_exception()).Lines());
    return kStopped;
  }
  progress.Finish();

  if (page) {
    try {
      SavePageFile(options.destination + "/index.html", *page);
    } catch (...) {
      PrintError(DescribeError(std::current_exception()).Lines());
      return kStopped;
    }
  }
  return kMade;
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
