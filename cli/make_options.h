#pragma once
// lumora-make's command line: the options, one row each in a table that also gives the
// help text, and the parse of the arguments into what the run needs.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors.h"
#include "folder_pictures.h"
#include "gallery_run.h"
#include "picture_order.h"

namespace lumora {

// What the run leaves as DEST/index.html: the table page the Edit page makes, or album pages
// the run writes itself.
enum class PageStyle { Table, Album };

struct MakeOptions {
  std::string destination;
  std::vector<std::string> paths;  // files and folders, in the order given
  std::string thumbnailWidth = "100";
  std::string thumbnailHeight = "100";
  std::string fullSizeName = "orig";
  std::string thumbnailName = "thumb";
  std::optional<std::string> pageFile;  // --page: saved as the gallery's page
  std::optional<std::string> title;
  int columns = 6;
  PageStyle pageStyle = PageStyle::Table;  // --page-style
  std::size_t perPage = 500;               // --per-page: pictures an album page; 0: one page
  CaptionSource captions = AlbumSettings{}.captions;  // --captions: the album's
  // --thumb-density: the thumbnails' files at 1 or 2 times their size on the page. Unless
  // given, the page style's: 2 for album pages, else 1; so is the shape unless --shape gives
  // one: fit for album pages, whose rows keep each picture's proportions, else stretch.
  int thumbnailDensity = 1;
  int viewSize = AlbumSettings{}.viewSize;  // --view-size: album view copies' longest side
  bool writePage = true;
  int jobs = 0;  // 0: one worker per core
  bool waitForLock = true;  // for another run into DEST; --no-wait: stop instead
  bool remakeEvery = false;  // --all
  UnreadablePictures unreadable = UnreadablePictures::StopTheRun;
  bool keepMetadata = GallerySettings{}.keepMetadata;  // --no-metadata: off
  ThumbnailStyle thumbnailStyle = GallerySettings{}.thumbnailStyle;  // --shape, --smooth
  // --sort: the order the pictures are numbered in; given, by name or by date taken. Like
  // --from-folders, it only changes the list the run is given.
  PictureOrder order = PictureOrder::Given;
  // --from-folders: which files a folder operand gives. Not a setting of the gallery: the
  // run's record knows nothing of it, only of the pictures it was given.
  FolderPictures fromFolders = FolderPictures::Every;
  bool quiet = false;
  bool verbose = false;  // the files passed over named, one a line
  bool showHelp = false;
  bool showVersion = false;
};

// A command line that cannot be run; what() says why, for "lumora-make: <what>".
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options and operands after the program's name. --help and --version end the parse
// (nothing else is then checked); otherwise DEST and at least one PATH are required.
// Raises UsageError for an unknown option, a missing or bad value, or missing operands.
MakeOptions ParseMakeArguments(const std::vector<std::string>& arguments);

// The --help text: usage, every option of the table, the outputs and the exit statuses;
// each paragraph and option line through `translate` when one is given.
std::string MakeHelpText(const TextTranslator& translate = {});

}  // namespace lumora
