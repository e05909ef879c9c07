/*
 * Turns the command line into a MakeOptions and writes the --help text, both from one table of
 * options, so that an option is parsed and documented by the same row. ParseMakeArguments finds
 * each option's row, fetches its value and lets the row's function check and store it. What
 * depends on several options together is settled only after the last argument, so their order does
 * not matter there. Wrong input leaves as a UsageError. MakeHelpText walks the same table between
 * fixed paragraphs, passing each piece through the caller's translator.
 */
#include "make_options.h"

#include <functional>
#include <set>
#include <string_view>

#include "album_captions.h"
#include "errors.h"
#include "folder_pictures.h"
#include "gallery_run.h"
#include "integer_text.h"
#include "picture_order.h"
#include "thumbnail_shape_words.h"
#include "thumbnail_table.h"
#include "translatable.h"

namespace lumora {
namespace {

// One option: its name, the name of its value (empty for a switch), its help line, what
// it does to the options, and the one-letter name it also answers to, if any. A new option
// is one more row.
struct OptionRow {
  // The long name with its dashes, compared whole. The parser keeps views of it, which stay valid
  // because the table lives as long as the program.
  std::string_view name;
  // Also decides the parsing: when it is not empty the option takes a value, from after "=" or
  // from the next argument.
  std::string_view valueName;
  // The English source text, translated only when the help is printed.
  std::string_view help;
  // Gets an empty string for a switch. It throws to refuse a value.
  std::function<void(MakeOptions&, const std::string& value)> apply;
  // Has a default so that a row without a short name can leave it out.
  std::string_view shortName = {};
};

void SetSize(MakeOptions& options, const std::string& value) {
  // Splits at the first x of either case: "80x60" gives "80" and "60", while "80x60x2" gives "80"
  // and "60x2", which is left to the size check to judge.
  const auto x = value.find_first_of("xX");
  if (x == std::string::npos) throw UsageError("--size wants WIDTHxHEIGHT, not '" + value + "'");
  // A scratch object, because the shared check takes whole GallerySettings. The options are
  // changed only once the check has passed.
  GallerySettings settings;
  settings.thumbnailWidth = value.substr(0, x);
  settings.thumbnailHeight = value.substr(x + 1);
  CheckedThumbnailSize(settings);  // the windows' run's rule: 1 to 65500 each side
  options.thumbnailWidth = settings.thumbnailWidth;
  options.thumbnailHeight = settings.thumbnailHeight;
}

void SetNames(MakeOptions& options, const std::string& value) {
  // Exactly one comma is wanted: "a,b,c" is refused here, while "a," gets through with an empty
  // second name and is left to CheckBaseName.
  const auto comma = value.find(',');
  if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos)
    throw UsageError("--names wants FULL,THUMB, not '" + value + "'");
  // Stored before they are checked, which does no harm: a refusal throws out of
  // ParseMakeArguments, and its half-filled options are never returned.
  options.fullSizeName = value.substr(0, comma);
  options.thumbnailName = value.substr(comma + 1);
  CheckBaseName("full-size files", options.fullSizeName);  // the windows' run's rule
  CheckBaseName("thumbnails", options.thumbnailName);
}

void SetJobs(MakeOptions& options, const std::string& value) {
  const int jobs = ParseInteger(value, "--jobs");
  // Both ends are allowed. The help row writes the upper limit out as a number, so a change of
  // kMaxJobs needs that row changed too.
  if (jobs < 1 || jobs > kMaxJobs)
    throw UsageError("--jobs must be from 1 to " + std::to_string(kMaxJobs) + ", not " + value);
  options.jobs = jobs;
}

void SetOnError(MakeOptions& options, const std::string& value) {
  if (value == "stop")
    options.unreadable = UnreadablePictures::StopTheRun;
  else if (value == "skip")
    options.unreadable = UnreadablePictures::SkipThem;
  else
    throw UsageError("--on-error wants stop or skip, not '" + value + "'");
}

void SetOrder(MakeOptions& options, const std::string& value) {
  // The accepted words live in PictureOrderOfWord, which gives nothing for an unknown one. The
  // message lists them again by hand, and so does its row in make_messages.cpp, so a new word has
  // to be added in each place.
  const auto order = PictureOrderOfWord(value);
  if (!order) throw UsageError("--sort wants given, name or date, not '" + value + "'");
  options.order = *order;
}

void SetShape(MakeOptions& options, const std::string& value) {
  const auto shape = ShapeOfWord(value);
  if (!shape) throw UsageError("--shape wants stretch, crop or fit, not '" + value + "'");
  // Sets the shape alone and leaves the smoothing in the same struct as it is, so --smooth and
  // --shape work in either order.
  options.thumbnailStyle.shape = *shape;
}

// Only records the style. The density and shape that go with an album are filled in after the last
// argument, when it is known which options were given.
void SetPageStyle(MakeOptions& options, const std::string& value) {
  if (value == "table")
    options.pageStyle = PageStyle::Table;
  else if (value == "album")
    options.pageStyle = PageStyle::Album;
  else
    throw UsageError("--page-style wants table or album, not '" + value + "'");
}

void SetPerPage(MakeOptions& options, const std::string& value) {
  const int perPage = ParseInteger(value, "--per-page");
  // Has to come before the cast: -1 turned into a std::size_t would be an enormous page size
  // instead of an error. Zero is let through and means all pictures on one page.
  if (perPage < 0) throw UsageError("--per-page must be 0 or more, not " + value);
  options.perPage = static_cast<std::size_t>(perPage);
}

void SetCaptions(MakeOptions& options, const std::string& value) {
  const auto captions = CaptionSourceOfWord(value);
  if (!captions)
    throw UsageError("--captions wants metadata, filename or none, not '" + value + "'");
  options.captions = *captions;
}

void SetDensity(MakeOptions& options, const std::string& value) {
  // Compared as text, not as a number, so "02" or "+1" is refused as well.
  if (value != "1" && value != "2")
    throw UsageError("--thumb-density wants 1 or 2, not '" + value + "'");
  options.thumbnailDensity = value == "2" ? 2 : 1;
}

void SetViewSize(MakeOptions& options, const std::string& value) {
  GallerySettings settings;
  // The view size is a field of the optional album settings, so those must exist before it can be
  // set and checked.
  settings.album.emplace();
  settings.album->viewSize = ParseInteger(value, "--view-size");
  // What is stored is the value the check returns. The scratch settings are dropped, so
  // --view-size does not by itself ask for album pages.
  options.viewSize = ViewCopyLongestSide(settings);  // the windows' run's rule: 0 to 65500
}

void SetFromFolders(MakeOptions& options, const std::string& value) {
  const auto which = FolderPicturesOfWord(value);
  if (!which) throw UsageError("--from-folders wants all or jpg, not '" + value + "'");
  options.fromFolders = *which;
}

// Built at the first call and not changed afterwards, since FindOption hands out pointers into it.
// The order of the rows is the order of the help's lines. Defaults named in the help lines are
// plain text, so a changed default needs its line changed too.
const std::vector<OptionRow>& OptionTable() {
  static const std::vector<OptionRow> table = {
      {"--size", "WxH",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "thumbnail size, 1 to 65500 pixels a side (default 100x100)"),
       SetSize},
      {"--names", "FULL,THUMB",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "base names of the copies and thumbnails (default orig,thumb)"),
       SetNames},
      {"--shape", "SHAPE",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "stretch to WxH (default), crop to fill it, or fit inside it"),
       SetShape},
      {"--smooth", "",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "each thumbnail pixel the average of the area it covers"),
       [](MakeOptions& o, const std::string&) { o.thumbnailStyle.smooth = true; }},
      {"--page", "FILE",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "save this page file as DEST/index.html instead of a new page"),
       [](MakeOptions& o, const std::string& v) { o.pageFile = v; }},
      {"--title", "TEXT",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "the new page's title (album pages: DEST's folder name by default)"),
       [](MakeOptions& o, const std::string& v) { o.title = v; }},
      {"--columns", "N",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "columns of the new page's thumbnail table (default 6)"),
       [](MakeOptions& o, const std::string& v) { o.columns = ParseColumnCount(v); }},
      {"--page-style", "STYLE",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "DEST/index.html: a table page (table, default) or album pages (album)"),
       SetPageStyle},
      {"--per-page", "N",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "pictures an album page at most (default 500; 0: all on one page)"),
       SetPerPage},
      {"--captions", "FROM",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "album captions from: the photos (metadata, default), filename, none"),
       SetCaptions},
      {"--thumb-density", "N",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "thumbnails made at 1 or 2 times their size on the page (album: 2)"),
       SetDensity},
      {"--view-size", "N",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "album view copies' longest side, 0 to 65500 (default 2048; 0: none)"),
       SetViewSize},
      {"--no-page", "", QT_TRANSLATE_NOOP("lumora::MakeHelp", "write no DEST/index.html"),
       [](MakeOptions& o, const std::string&) { o.writePage = false; }},
      {"--jobs", "N",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "pictures made at the same time, 1 to 64 (default: one per core)"),
       SetJobs},
      {"--all", "",
       QT_TRANSLATE_NOOP("lumora::MakeHelp", "make every picture again, not only what changed"),
       [](MakeOptions& o, const std::string&) { o.remakeEvery = true; }},
      {"--on-error", "ACTION",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "at a picture that cannot be read: stop (default) or skip"),
       SetOnError},
      {"--no-wait", "",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "stop with status 1 if another run is writing into DEST, not wait"),
       [](MakeOptions& o, const std::string&) { o.waitForLock = false; }},
      {"--no-metadata", "",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "copy no orientation or colour profile from the photos"),
       [](MakeOptions& o, const std::string&) { o.keepMetadata = false; }},
      {"--sort", "ORDER",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "number the pictures as given (default), by name or by date taken"),
       SetOrder},
      {"--from-folders", "WHICH",
       QT_TRANSLATE_NOOP("lumora::MakeHelp",
                         "from a folder, add every picture (all, default) or only *.JPG (jpg)"),
       SetFromFolders},
      {"--quiet", "", QT_TRANSLATE_NOOP("lumora::MakeHelp", "show no progress line and no summary"),
       [](MakeOptions& o, const std::string&) { o.quiet = true; }},
      {"--verbose", "",
       QT_TRANSLATE_NOOP("lumora::MakeHelp", "name each file passed over as not a picture"),
       [](MakeOptions& o, const std::string&) { o.verbose = true; }},
      // -h too: the option users try first.
      {"--help", "", QT_TRANSLATE_NOOP("lumora::MakeHelp", "show this help and exit"),
       [](MakeOptions& o, const std::string&) { o.showHelp = true; }, "-h"},
      {"--version", "", QT_TRANSLATE_NOOP("lumora::MakeHelp", "show the version and exit"),
       [](MakeOptions& o, const std::string&) { o.showVersion = true; }},
  };
  return table;
}

// The density and shape an album page wants, unless the options `given` set their own.
void ApplyPageStyleDefaults(MakeOptions& options, const std::set<std::string_view>& given) {
  // Goes by the style alone, so the album defaults are set even when --no-page keeps the pages
  // from being written.
  if (options.pageStyle != PageStyle::Album) return;
  // Asks whether the option was given, not what it holds: "--thumb-density 1" with an album stays
  // 1, though 1 is also what a table page might use.
  if (!given.contains("--thumb-density")) options.thumbnailDensity = 2;
  if (!given.contains("--shape")) options.thumbnailStyle.shape = ThumbnailShape::Fit;
}

// Names must match in full, so "--siz" finds nothing. Null means there is no such option, and the
// caller makes the error of it.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : OptionTable())
    if (row.name == name || (!row.shortName.empty() && row.shortName == name)) return &row;
  return nullptr;
}

}  // namespace

// Expects the arguments without the program's name. Options and operands may be mixed, and an
// option given twice keeps the later value. The first thing wrong is thrown, so a bad option is
// reported before a missing DEST.
MakeOptions ParseMakeArguments(const std::vector<std::string>& arguments) {
  MakeOptions options;
  // Holds views, so only names from the option table may go in, not strings of the loop below.
  std::set<std::string_view> given;  // the options' names, for the page style's defaults
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument count as operands, being too short for an option, as does
    // everything after "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    // Only the first "--" is dropped; a second one is by then an operand.
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // "--size 80x60" and "--size=80x60" alike.
    const auto equals = argument.find('=');
    // Cuts at the first "=", so "--title=a=b" gives the value "a=b". Without one, equals is npos
    // and substr returns the whole argument.
    const std::string name = argument.substr(0, equals);
    const OptionRow* row = FindOption(name);
    // Quotes the argument as typed, with any "=value" part.
    if (row == nullptr) throw UsageError("unknown option '" + argument + "'");
    std::string value;
    if (!row->valueName.empty()) {
      if (equals != std::string::npos) {
        // May be empty, as in "--title=": the row's function decides whether that will do.
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // Takes the next argument whatever it looks like, so "--per-page -1" reaches SetPerPage
        // and "--title --quiet" makes the title "--quiet". Moving i on keeps the loop from reading
        // the value as an argument of its own.
        value = arguments[++i];
      } else {
        throw UsageError(name + " wants a value: " + name + " " + std::string(row->valueName));
      }
    } else if (equals != std::string::npos) {
      // A switch with a value, such as "--quiet=1", is refused rather than having its value
      // ignored.
      throw UsageError(name + " takes no value");
    }
    try {
      row->apply(options, value);
    } catch (const LumoraError& error) {  // a number the core's rules refuse
      // Puts the option's name in front, as the core's text does not say which option was meant.
      // TranslateOptionRefusal in make_messages.cpp relies on this form, name, colon, space and
      // text, to translate the two parts.
      throw UsageError(name + ": " + DescribeError(std::current_exception()).text);
    }
    // The row's name and not the typed one: name is a string of this pass of the loop, and a view
    // of it would dangle. It also files a short name under its long one.
    given.insert(row->name);
    // Returns at once, so "--help" works without DEST and PATH and whatever follows it is not
    // looked at. A mistake before it is still reported. The destination and paths are left unset
    // here, so the caller must test these two flags first.
    if (options.showHelp || options.showVersion) return options;
  }
  // Checked after the loop, so that the two are refused in either order.
  if (options.pageFile && !options.writePage)
    throw UsageError("--page and --no-page cannot go together");
  if (options.pageFile && options.pageStyle == PageStyle::Album)
    throw UsageError("--page and --page-style album cannot go together");
  // Needs the complete set of given options: run inside the loop, it would miss a --shape that
  // comes after --page-style.
  ApplyPageStyleDefaults(options, given);
  if (operands.empty()) throw UsageError("missing DEST, the gallery folder");
  // One operand is taken as DEST, so what is missing is the PATH.
  if (operands.size() < 2) throw UsageError("missing PATH, the pictures or folders to put in");
  // An unset shell variable gives "", which would make the gallery in the current folder.
  if (operands.front().empty()) throw UsageError("DEST is empty: name the gallery folder");
  options.destination = operands.front();
  // Keeps the order of the command line, which numbers the pictures unless --sort asks for another
  // order.
  options.paths.assign(operands.begin() + 1, operands.end());
  return options;
}

std::string MakeHelpText(const TextTranslator& translate) {
  // Each paragraph and each option's line is translated on its own, so that the table's
  // layout stays the program's.
  const auto translated = [&](std::string_view source) {
    // The translator takes a std::string, so the view is copied first. An empty translator is
    // allowed and leaves the help in English.
    const std::string text(source);
    return translate ? translate(text) : text;
  };
  // Each marked paragraph is one key for the translations: a change of a single letter or line
  // break here leaves it in English until the translation is updated to match.
  std::string text = translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "Usage: lumora-make [OPTIONS] DEST PATH...\n"
      "Make a web gallery in the folder DEST from the pictures PATH, without windows.\n"));
  // The blank lines between paragraphs are added outside the translated texts, so a translation
  // cannot lose them.
  text += "\n";
  // The file endings and file names in this paragraph are written by hand. Nothing ties them to
  // the code that decides what a picture is, so the two have to be changed together.
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "Each PATH is a picture, or a folder giving every picture in it and its sub-folders, as\n"
      "\"Add to gallery\" does (--from-folders jpg: only its *.JPG files, case ignored). A\n"
      "picture is a file named .jpg, .jpeg, .jpe, .jfif, .heic, .heif, .avif, .png, .tif,\n"
      ".tiff, .webp or .bmp, in any case. Other files are passed over and counted on standard\n"
      "error (\"passed over 3 files that are not pictures\"; --verbose names them). A gallery\n"
      "in such a folder (DEST, or any folder an earlier run made, which holds a .lumora-record)\n"
      "is passed over with everything below it, so DEST may be inside a PATH. DEST is made\n"
      "when missing. Picture n (from 0, in the order given) becomes DEST/orig/orig<n>.jpg, a\n"
      "full-size copy, and DEST/thumb/thumb<n>.jpg, its thumbnail: the files the windows' run\n"
      "makes. DEST/index.html, written when the run completes, is a new page with a table of\n"
      "the thumbnails linking to the full-size pictures.\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "With --page-style album the run writes DEST/index.html itself when it completes (and\n"
      "index-2.html ... past --per-page pictures), with the files it uses in DEST/assets:\n"
      "rows of thumbnails that keep each picture's proportions (--shape is then fit unless\n"
      "given), made at twice their size for sharp screens (--thumb-density 2), and a viewer\n"
      "that shows each picture large over the page, Left and Right moving between them, and\n"
      "offers its full-size copy as a download. The viewer shows DEST/view/view<n>.jpg, a\n"
      "copy at most --view-size pixels on its longest side made from the same decode, for\n"
      "each picture larger than that; a smaller one it shows as its full-size copy.\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "An album picture's caption (--captions metadata) is its photo's own description, as\n"
      "a photo manager writes it (XMP, IPTC or EXIF; a camera's boilerplate is none): the\n"
      "thumbnail's alt text and title, and the viewer's line under the picture, with the\n"
      "date taken. A photo without one shows none, its file name then the alt text. Nothing\n"
      "else of a photo's metadata reaches the pages. --captions filename shows the file\n"
      "names instead, --captions none no captions.\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "--sort name numbers the pictures in the natural order of their file names, folders\n"
      "left out: IMG_2 before img_3 before IMG_10 (numbers by their value, case ignored,\n"
      "accents as the locale sorts them). --sort date numbers them in the order they were\n"
      "taken: a JPEG or HEIF photo's EXIF date (DateTimeOriginal, with its fractions of a\n"
      "second and its offset from UTC), else the file's modification time; equal times by\n"
      "name. Of a JPEG only the start is read.\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "A run into a DEST made before makes only the pictures whose source, thumbnail size,\n"
      "shape or smoothing, or names changed, or whose files in DEST did, and leaves the\n"
      "others as they are; a new --view-size makes only the view copies again. What it\n"
      "needs for that is kept in DEST/.lumora-record, which names no source file, only a\n"
      "hash of its path. --all makes every picture again.\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "With --on-error skip, a picture that cannot be read (missing, not a JPEG, damaged or\n"
      "too large) gets a plain gray picture of the thumbnail's size as both its files, and\n"
      "the run goes on; the next run tries it again. A DEST that cannot be written to stops\n"
      "the run either way.\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "One run at a time writes into a DEST. A run that finds another one there waits for it\n"
      "and says so on standard error (\"waiting for another run into DEST\"); with --no-wait\n"
      "it stops instead, writing nothing. The lock is taken on DEST/.lumora-lock, an empty\n"
      "file, and ends with the program that holds it, however that program ends.\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "Ctrl+C (SIGINT) or SIGTERM stops the run before its next picture: the pictures in\n"
      "place are whole, the page is not written, and the same command run again finishes\n"
      "the gallery, making only what is missing. Waiting for another run stops the same way.\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP("lumora::MakeHelp", "Options:\n"));
  for (const OptionRow& row : OptionTable()) {
    // Appended piece by piece: gcc 12 falsely reports "  " + std::string(...) under -Wrestrict.
    std::string left = "  ";
    // Gives "  -h, --help" for a row with a short name.
    if (!row.shortName.empty()) left.append(row.shortName).append(", ");
    left += row.name;
    if (!row.valueName.empty()) left.append(" ").append(row.valueName);
    // Pads the left column to 22 characters but leaves at least one space before the help. "
    // --size WxH" has 12 characters and gets 10 spaces; "  --from-folders WHICH" already has 22
    // and grows to 23, so its help starts one column further right.
    left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
    // Only the help line is translated. The option's name and its value's name stay as they are in
    // each language, as the error messages show them too.
    text += left + translated(row.help) + "\n";
  }
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "A progress line is shown when standard error is a terminal, cut to its width. A run\n"
      "that completes ends with one line on standard error, terminal or not, such as\n"
      "  27 pictures: 3 made, 24 unchanged, 0 skipped, 2 removed, in 1.2 s; page DEST/index.html\n"
      "(no \"; page ...\" with --no-page). --quiet shows neither. Errors go to standard error.\n"));
  text += "\n";
  // The numbers repeat the status constants in main.cpp, and 130 and 143 are 128 plus the numbers
  // of SIGINT and SIGTERM, 2 and 15.
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "Exit status:\n"
      "  0  every picture was made (or was in place already)\n"
      "  1  the run stopped at an error (the pictures before the failing one are in place),\n"
      "     or with --no-wait another run was writing into DEST (nothing was written)\n"
      "  2  the command line is wrong; nothing was written\n"
      "  3  the run completed, but pictures that could not be read were skipped: each is\n"
      "     listed on standard error with its reason, even with --quiet\n"
      "  130  Ctrl+C (SIGINT) stopped the run; 143: SIGTERM did. The pictures made are in\n"
      "     place, the page is not written\n"));
  text += "\n";
  text += translated(QT_TRANSLATE_NOOP(
      "lumora::MakeHelp",
      "Example:\n"
      "  lumora-make --size 160x120 --title \"Holiday 2026\" ~/www/holiday ~/Pictures/holiday\n"));
  return text;
}

}  // namespace lumora
