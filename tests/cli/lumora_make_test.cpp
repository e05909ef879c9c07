// lumora-make run as a program, on real pictures: its outputs against the core's run for
// the same list, its page, and its exit statuses.

#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>  // before jpeglib.h, which needs FILE
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "gallery_list.h"
#include "gallery_run.h"
#include "heif_fixture.h"
#include "make_test_support.h"
#include "qt_picture_reader.h"
#include "run_record.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::FilesBelow;
using test::Outcome;
using test::ReadBytes;
using test::RunMake;
using test::StampsBelow;
using test::TempDir;
using test::TestData;

// `text` with the time of each run's summary line as "T", which no test can know.
std::string WithTimeT(const std::string& text) {
  static const std::regex time(R"(\b(in|za) [0-9]+\.[0-9] s\b)");
  return std::regex_replace(text, time, "$1 T s");
}

class LumoraMake : public ::testing::Test {
 protected:
  TempDir temp;
  TempDir scratch;
  const std::string photos = TestData("photos").string();
  const std::string extra = TestData("jpeg-good/gen-testorig-422.jpg").string();
  const std::string broken = TestData("jpeg-bad/gen-truncated-in-headers.jpg").string();
};

TEST_F(LumoraMake, WritesWhatTheCoreRunWritesForTheSameListAndSettings) {
  GalleryList list;
  list.Append(extra);
  AddFolderToGallery(list, FolderPictures::Every, photos);
  GallerySettings settings;
  settings.destination = temp / "core";
  settings.fullSizeName = "full";
  settings.thumbnailName = "small";
  settings.thumbnailWidth = "80";
  settings.thumbnailHeight = "60";
  std::atomic<bool> running{false};
  CreateGallery(list, settings, {}, running);

  const Outcome outcome = RunMake({"--size", "80x60", "--names", "full,small", "--no-page",
                                   "--jobs", "2", temp / "cli", extra, photos},
                                  scratch);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // Not a terminal: no progress line, only the summary; no page with --no-page.
  EXPECT_EQ(WithTimeT(outcome.err),
            "4 pictures: 4 made, 0 unchanged, 0 skipped, 0 removed, in T s\n");
  const auto expected = FilesBelow(temp / "core");
  ASSERT_EQ(expected.size(), 8u);  // four pictures, two files each
  EXPECT_EQ(FilesBelow(temp / "cli"), expected);
}

// A photo's orientation and profile are kept as the windows' run keeps them by default, and
// left out with --no-metadata as with the option off.
TEST_F(LumoraMake, KeepsThePhotosMetadataAsTheCoreRunAndNoMetadataLeavesItOut) {
  const std::string turned = TestData("jpeg-exif/exs-landscape_6.jpg").string();
  for (const bool keep : {true, false}) {
    GalleryList list;
    list.Append(turned);
    GallerySettings settings;
    settings.destination = temp / (keep ? "core-kept" : "core-plain");
    settings.keepMetadata = keep;
    std::atomic<bool> running{false};
    CreateGallery(list, settings, {}, running);
  }

  ASSERT_EQ(RunMake({"--no-page", temp / "cli-kept", turned}, scratch).status, 0);
  ASSERT_EQ(RunMake({"--no-page", "--no-metadata", temp / "cli-plain", turned}, scratch).status, 0);
  EXPECT_EQ(FilesBelow(temp / "cli-kept"), FilesBelow(temp / "core-kept"));
  EXPECT_EQ(FilesBelow(temp / "cli-plain"), FilesBelow(temp / "core-plain"));
  EXPECT_NE(FilesBelow(temp / "core-kept"), FilesBelow(temp / "core-plain"));
}

// A BMP operand is made as the windows' run makes it, and so is a BMP in a folder.
TEST_F(LumoraMake, BmpOperandsAreMadeAsTheRunWithTheBmpReaderMakesThem) {
  const std::string bmp = TestData("bmp-good/g-pal8.bmp").string();
  const std::string folder = temp / "folder";
  fs::create_directory(folder);
  fs::copy_file(extra, folder + "/a.JPG");
  fs::copy_file(bmp, folder + "/b.bmp");
  GalleryList list;
  list.Append(bmp);
  list.Append(extra);
  list.Append(folder + "/a.JPG");
  list.Append(folder + "/b.bmp");
  GallerySettings settings;
  settings.destination = temp / "core";
  GalleryRunHooks hooks;
  hooks.readWithQt = OpenWithQt;
  std::atomic<bool> running{false};
  CreateGallery(list, settings, hooks, running);

  const Outcome outcome = RunMake({"--no-page", temp / "cli", bmp, extra, folder}, scratch);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto expected = FilesBelow(temp / "core");
  ASSERT_EQ(expected.size(), 8u);
  EXPECT_EQ(FilesBelow(temp / "cli"), expected);
  EXPECT_EQ(test::ReadJpeg(temp / "cli/orig/orig0.jpg").width, 127);  // the BMP's
}

// Pictures named as JPEGs but of other formats (a HEIC turned by its irot box, a PNG, a TIFF,
// a WebP) are made as what they are, byte for byte as the windows' run, which shares the
// core and the reader of the formats Qt reads, makes them.
TEST_F(LumoraMake, PicturesAreMadeAsWhatTheirBytesAreAsTheWindowsMakeThem) {
  test::HeifFixture turned;
  turned.orientation = 6;
  const std::string heic = temp / "IMG_0001.jpg";
  test::WriteHeif(heic, turned);
  std::vector<std::string> sources = {heic};
  for (const char* name : {"alpha.png", "rgb16.tif", "alpha.webp"}) {
    const std::string source = temp / (std::string(name) + ".jpg");
    fs::copy_file(TestData(std::string("qt-formats/") + name), source);
    sources.push_back(source);
  }
  GalleryList list;
  for (const std::string& source : sources) list.Append(source);
  GallerySettings settings;
  settings.destination = temp / "core";
  GalleryRunHooks hooks;
  hooks.readWithQt = OpenWithQt;
  std::atomic<bool> running{false};
  CreateGallery(list, settings, hooks, running);

  std::vector<std::string> arguments = {"--no-page", temp / "cli"};
  arguments.insert(arguments.end(), sources.begin(), sources.end());
  const Outcome outcome = RunMake(arguments, scratch);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto expected = FilesBelow(temp / "core");
  ASSERT_EQ(expected.size(), 8u);
  EXPECT_EQ(FilesBelow(temp / "cli"), expected);
  const auto upright = test::ReadJpeg(temp / "cli/orig/orig0.jpg");
  EXPECT_EQ(upright.width, turned.height);
  EXPECT_EQ(upright.height, turned.width);
  EXPECT_EQ(test::ReadJpeg(temp / "cli/orig/orig1.jpg").width, 12);
}

// A JPEG under any of its extensions, in any case, is a picture, named on its own or among
// other files, as in a folder.
TEST_F(LumoraMake, JpegsNamedDotJpegAndTheOtherWaysAreMade) {
  const std::string sunset = temp / "sunset.jpeg";
  fs::copy_file(extra, sunset);
  const Outcome alone = RunMake({"--no-page", temp / "alone", sunset}, scratch);
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(WithTimeT(alone.err), "1 picture: 1 made, 0 unchanged, 0 skipped, 0 removed, in T s\n");

  std::vector<std::string> arguments = {"--quiet", "--no-page", temp / "among"};
  for (const char* name : {"a.JPEG", "b.jpe", "c.JFIF", "d.Jpg"}) {
    fs::copy_file(extra, temp / name);
    arguments.push_back(temp / name);
  }
  arguments.push_back(sunset);
  const Outcome among = RunMake(arguments, scratch);
  ASSERT_EQ(among.status, 0) << among.err;
  EXPECT_EQ(among.err, "");
  EXPECT_EQ(
      test::FolderNames(temp / "among/orig"),
      (std::vector<std::string>{"orig0.jpg", "orig1.jpg", "orig2.jpg", "orig3.jpg", "orig4.jpg"}));
}

// A folder gives every picture below it, or with --from-folders jpg its *.JPG files only;
// the files in it that are not pictures are passed over, counted on standard error, and named
// with --verbose. A hidden file that is not a picture is some program's, and not counted.
TEST_F(LumoraMake, FromFoldersAndTheFilesPassedOver) {
  const std::string folder = temp / "photos";
  fs::create_directories(folder + "/sub");
  for (const char* name : {"a.jpg", "b.JPEG", "c.jpe", "d.jfif", "sub/e.JPG"})
    fs::copy_file(extra, folder + "/" + name);
  test::WriteBytes(folder + "/notes.txt", "not a picture");
  test::WriteBytes(folder + "/sub/README", "not a picture");
  test::WriteBytes(folder + "/.directory", "a program's");
  const std::string passedOver = "lumora-make: passed over 2 files that are not pictures\n";
  const std::string names = "  " + folder + "/notes.txt\n  " + folder + "/sub/README\n";

  const Outcome every = RunMake({"--no-page", temp / "every", folder}, scratch);
  ASSERT_EQ(every.status, 0) << every.err;
  EXPECT_EQ(WithTimeT(every.err),
            passedOver + "5 pictures: 5 made, 0 unchanged, 0 skipped, 0 removed, in T s\n");

  const Outcome jpg =
      RunMake({"--no-page", "--verbose", "--from-folders", "jpg", temp / "jpg", folder}, scratch);
  ASSERT_EQ(jpg.status, 0) << jpg.err;
  EXPECT_EQ(WithTimeT(jpg.err),
            passedOver + names + "2 pictures: 2 made, 0 unchanged, 0 skipped, 0 removed, in T s\n");
  // a.jpg and sub/e.JPG, as the core's run makes them from the same list.
  GalleryList list;
  list.Append(folder + "/a.jpg");
  list.Append(folder + "/sub/e.JPG");
  GallerySettings settings;
  settings.destination = temp / "core";
  std::atomic<bool> running{false};
  CreateGallery(list, settings, {}, running);
  EXPECT_EQ(FilesBelow(temp / "jpg"), FilesBelow(temp / "core"));

  // One file, named on its own, said in the singular; nothing said with --quiet.
  const std::string notes = folder + "/notes.txt";
  const Outcome one = RunMake({"--no-page", "--verbose", temp / "one", notes, extra}, scratch);
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(WithTimeT(one.err),
            "lumora-make: passed over 1 file that is not a picture\n  " + notes +
                "\n1 picture: 1 made, 0 unchanged, 0 skipped, 0 removed, in T s\n");
  const Outcome quiet = RunMake({"--quiet", "--verbose", temp / "quiet", folder}, scratch);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");

  // In Slovak, and before the error of a list with no picture at all.
  const Outcome none =
      RunMake({temp / "none", notes, folder + "/sub/README"}, scratch, "LANG=sk_SK.UTF-8");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err.rfind("lumora-make: vynechané súbory, ktoré nie sú obrázky: 2\n", 0), 0u)
      << none.err;
  EXPECT_FALSE(fs::exists(temp / "none"));
}

TEST_F(LumoraMake, BrokenBmpStopsTheRunNamingIt) {
  const std::string dest = temp / "g";
  const std::string bmp = TestData("bmp-bad/b-badbitcount.bmp").string();
  const Outcome outcome = RunMake({dest, extra, bmp, photos}, scratch);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "lumora-make: Cannot read BMP file " + bmp + ": Unable to read image data.\n");
  EXPECT_EQ(test::FolderNames(dest + "/orig"), std::vector<std::string>{"orig0.jpg"});
  EXPECT_EQ(test::FolderNames(dest + "/thumb"), std::vector<std::string>{"thumb0.jpg"});
}

TEST_F(LumoraMake, PageLinksEveryPictureMadeAndIsSavedAsAPageFile) {
  const std::string dest = temp / "new/gallery";  // two folders to make
  const Outcome outcome =
      RunMake({"--columns", "2", "--title", "Caf\xc3\xa9 & co", dest, photos}, scratch);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string page = ReadBytes(dest + "/index.html");
  EXPECT_NE(page.find("Caf\xe9 &amp; co</font>\r\n"), std::string::npos);  // ISO-8859-1
  EXPECT_EQ(page.find("\n\n"), std::string::npos);
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] == '\n') {
      ASSERT_TRUE(i > 0 && page[i - 1] == '\r') << "bare LF at " << i;
    }
  }
  // Three pictures in two columns: two rows, and every link names a file the run made.
  std::size_t rows = 0, links = 0;
  for (auto at = page.find("<tr>"); at != std::string::npos; at = page.find("<tr>", at + 1)) ++rows;
  EXPECT_EQ(rows, 2u);
  for (const std::string attribute : {"href=\"", "src=\""}) {
    for (auto at = page.find(attribute); at != std::string::npos;
         at = page.find(attribute, at + 1)) {
      const auto start = at + attribute.size();
      const std::string target = page.substr(start, page.find('"', start) - start);
      EXPECT_TRUE(fs::is_regular_file(dest + "/" + target)) << target;
      ++links;
    }
  }
  EXPECT_EQ(links, 6u);
}

// Every link of every album page names a file the run made.
void ExpectLinksMade(const std::string& dest, const std::string& page) {
  static const std::regex link(R"re((?:href|src)="([^"#]+)")re");
  std::size_t links = 0;
  for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it, ++links)
    EXPECT_TRUE(fs::is_regular_file(dest + "/" + (*it)[1].str())) << (*it)[1];
  EXPECT_GT(links, 0u);
}

TEST_F(LumoraMake, AlbumPagesAreWrittenWithTheFilesTheyUse) {
  const std::string dest = temp / "Leto";
  const Outcome outcome =
      RunMake({"--page-style", "album", "--per-page", "2", "--title", "Dovolenka", dest, photos},
              scratch, "LANG=sk_SK.UTF-8");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("Leto/index.html"), std::string::npos) << outcome.err;
  const std::string first = ReadBytes(dest + "/index.html");
  const std::string second = ReadBytes(dest + "/index-2.html");
  EXPECT_NE(first.find("<title>Dovolenka</title>"), std::string::npos);
  EXPECT_NE(first.find("<html lang=\"sk\">"), std::string::npos);
  // "Zavrieť obrázok": the viewer speaks the user's language.
  EXPECT_NE(first.find("data-text-close=\"Zavrie\xc5\xa5 obr\xc3\xa1zok\""), std::string::npos);
  ExpectLinksMade(dest, first);
  ExpectLinksMade(dest, second);
  // The album's own defaults: fitted thumbnails twice the size of the 100 x 100 box.
  const std::string thumbnail = ReadBytes(dest + "/thumb/thumb0.jpg");
  int width = 0, height = 0;
  for (std::size_t i = 0; i + 8 < thumbnail.size(); ++i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(thumbnail[at]); };
    if (byte(i) == 0xFF && (byte(i + 1) == 0xC0 || byte(i + 1) == 0xC1)) {
      height = byte(i + 5) << 8 | byte(i + 6);
      width = byte(i + 7) << 8 | byte(i + 8);
      break;
    }
  }
  EXPECT_EQ(std::max(width, height), 200);
  EXPECT_LT(std::min(width, height), 200);
}

// --captions filename shows each file's name as its thumbnail's title; a new choice of
// captions rewrites the pages and makes no picture again.
TEST_F(LumoraMake, AlbumCaptionsAsChosen) {
  const std::string dest = temp / "album";
  // A link: its source's stamp is the test data's, settled, so the re-run can keep it.
  const std::string picture = temp / "Na pláži <1>.jpg";
  fs::create_symlink(extra, picture);
  Outcome outcome =
      RunMake({"--page-style", "album", "--captions", "filename", dest, picture}, scratch);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(ReadBytes(dest + "/index.html")
                .find(R"(alt="Na pláži &lt;1&gt;.jpg" title="Na pláži &lt;1&gt;.jpg")"),
            std::string::npos)
      << ReadBytes(dest + "/index.html");
  outcome = RunMake({"--page-style", "album", "--captions=none", dest, picture}, scratch);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("0 made, 1 unchanged"), std::string::npos) << outcome.err;
  EXPECT_EQ(ReadBytes(dest + "/index.html").find("title="), std::string::npos);
  EXPECT_NE(ReadBytes(dest + "/index.html").find(R"(alt="Na pláži &lt;1&gt;.jpg")"),
            std::string::npos);
}

TEST_F(LumoraMake, GivenPageFileIsSavedAsTheGallerysPage) {
  const std::string pageFile = TestData("page-files/gallery-latin1.html").string();
  const Outcome outcome = RunMake({"--page", pageFile, temp / "g", extra}, scratch);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(ReadBytes(temp / "g/index.html"), ReadBytes(pageFile));
}

TEST_F(LumoraMake, NoPageWritesOnlyThePictures) {
  const Outcome outcome = RunMake({"--no-page", temp / "g", extra}, scratch);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(test::FolderNames(temp.path() / "g"),
            (std::vector<std::string>{".lumora-lock", ".lumora-record", "orig", "thumb"}));
}

TEST_F(LumoraMake, BrokenPictureStopsTheRunWithThePicturesBeforeItInPlace) {
  const std::string dest = temp / "g";
  const Outcome outcome = RunMake({dest, extra, broken, photos}, scratch);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find(broken), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("JPEG error"), std::string::npos) << outcome.err;
  EXPECT_TRUE(fs::is_regular_file(dest + "/orig/orig0.jpg"));
  EXPECT_TRUE(fs::is_regular_file(dest + "/thumb/thumb0.jpg"));
  EXPECT_EQ(test::FolderNames(dest + "/orig"), std::vector<std::string>{"orig0.jpg"});
  EXPECT_EQ(test::FolderNames(dest + "/thumb"), std::vector<std::string>{"thumb0.jpg"});
  EXPECT_FALSE(fs::exists(dest + "/index.html"));  // the run did not complete
}

// The pictures in `from`, in the new folder `to`, unchanged for a while as photos on a disk
// are: a run records them as current.
fs::path OldCopies(const fs::path& from, const fs::path& to) {
  test::SettledLinks(from, to);
  return to;
}

TEST_F(LumoraMake, ARerunMakesOnlyWhatChangedAndAllMakesEverything) {
  const fs::path sources = OldCopies(photos, temp.path() / "sources");
  const std::string dest = temp / "g";
  ASSERT_EQ(RunMake({"--quiet", dest, sources}, scratch).status, 0);
  const auto first = StampsBelow(dest);
  ASSERT_EQ(first.size(), 7u);  // three pictures, two files each, and the page

  // An unchanged re-run writes nothing, the page included.
  const Outcome unchanged = RunMake({"--quiet", dest, sources}, scratch);
  EXPECT_EQ(unchanged.status, 0) << unchanged.err;
  EXPECT_EQ(StampsBelow(dest), first);
  auto expected = first;
  expected.erase("index.html");

  // Picture 1 is replaced by picture 0: only its files are made again.
  fs::remove(sources / "exs-nikon-e950.jpg");
  fs::create_symlink(fs::path(photos) / "exs-DSCN0010.jpg", sources / "exs-nikon-e950.jpg");
  ASSERT_EQ(RunMake({"--quiet", dest, sources}, scratch).status, 0);
  const auto second = StampsBelow(dest);
  for (const auto& [name, stamp] : expected)
    EXPECT_EQ(second.at(name) == stamp, name.find('1') == std::string::npos) << name;
  ASSERT_EQ(RunMake({"--quiet", temp / "fresh", sources}, scratch).status, 0);
  EXPECT_EQ(FilesBelow(dest), FilesBelow(temp / "fresh"));

  ASSERT_EQ(RunMake({"--quiet", "--all", dest, sources}, scratch).status, 0);
  for (const auto& [name, stamp] : StampsBelow(dest)) {
    if (name == "index.html") continue;  // the same page: not written again
    EXPECT_NE(stamp, second.at(name)) << name << " was not made again";
  }
  EXPECT_EQ(FilesBelow(dest), FilesBelow(temp / "fresh"));
}

// --shape and --smooth reach the run: the outputs are the core run's with the same style, the
// record says which style made them, and a run with another style makes every picture again.
TEST_F(LumoraMake, ShapeAndSmoothReachTheRunAndAnotherStyleMakesEveryThumbnailAgain) {
  const fs::path sources = OldCopies(photos, temp.path() / "sources");
  const ThumbnailStyle croppedSmooth{ThumbnailShape::Crop, true};
  GalleryList list;
  AddFolderToGallery(list, FolderPictures::Every, sources);
  GallerySettings settings;
  settings.destination = temp / "core";
  settings.thumbnailStyle = croppedSmooth;
  std::atomic<bool> running{false};
  CreateGallery(list, settings, {}, running);

  const std::string dest = temp / "g";
  const std::vector<std::string> cropSmooth = {"--no-page", "--shape", "crop",
                                               "--smooth",  dest,      sources};
  ASSERT_EQ(RunMake(cropSmooth, scratch).status, 0);
  EXPECT_EQ(FilesBelow(dest), FilesBelow(temp / "core"));
  EXPECT_TRUE(ReadRunRecord(dest).settings.thumbnailStyle == croppedSmooth);
  const auto first = StampsBelow(dest);
  ASSERT_EQ(first.size(), 6u);  // three pictures, two files each

  ASSERT_EQ(RunMake(cropSmooth, scratch).status, 0);
  EXPECT_EQ(StampsBelow(dest), first);

  ASSERT_EQ(RunMake({"--no-page", "--shape=fit", dest, sources}, scratch).status, 0);
  const ThumbnailStyle fitted{ThumbnailShape::Fit, false};
  EXPECT_TRUE(ReadRunRecord(dest).settings.thumbnailStyle == fitted);
  // The full-size copies do not depend on the thumbnails' style: they stay as they were.
  for (const auto& [name, stamp] : StampsBelow(dest)) {
    if (name.rfind("orig/", 0) == 0)
      EXPECT_EQ(stamp, first.at(name)) << name << " was made again";
    else
      EXPECT_NE(stamp, first.at(name)) << name << " was not made again";
  }
}

TEST_F(LumoraMake, SkippedPicturesAreListedWithTheirReasonsAndExitWithThree) {
  const std::string dest = temp / "g";
  // A JPEG 2000 picture, which no reader of the program reads: refused by libjpeg.
  const std::string notJpeg = TestData("jpeg-bad/gen-mislabelled-jp2.jpg").string();
  const Outcome outcome = RunMake(
      {"--quiet", "--on-error", "skip", "--size", "40x30", dest, extra, broken, notJpeg, photos},
      scratch);
  EXPECT_EQ(outcome.status, 3) << outcome.err;
  // Each file and the reason it could not be read, then how many; nothing else.
  const std::string brokenLine = "lumora-make: skipped " + broken + ": JPEG error #";
  const std::string rest = "lumora-make: skipped " + notJpeg + ": JPEG error #" +
                           std::to_string(JERR_NO_SOI) +
                           ". Reason: Not a JPEG file: starts with 0x00 0x00\n" +
                           "lumora-make: 2 of 6 pictures could not be read; a gray picture "
                           "stands in for each\n";
  EXPECT_EQ(outcome.err.rfind(brokenLine, 0), 0u) << outcome.err;
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 3) << outcome.err;
  EXPECT_EQ(outcome.err.substr(outcome.err.find('\n') + 1), rest);
  // The page links every picture; the skipped ones' files are gray 40 x 30 pictures.
  EXPECT_TRUE(fs::is_regular_file(dest + "/index.html"));
  for (const char* file : {"/orig/orig1.jpg", "/thumb/thumb1.jpg", "/orig/orig2.jpg"}) {
    const auto picture = test::ReadJpeg(dest + file);
    EXPECT_EQ(picture.width, 40) << file;
    EXPECT_EQ(picture.height, 30) << file;
    EXPECT_EQ(picture.At(20, 15)[1], 128) << file;
  }
  EXPECT_EQ(test::ReadJpeg(dest + "/orig/orig3.jpg").width, 640);
}

TEST_F(LumoraMake, ADestinationThatFailsStopsTheRunAlsoWhenSkipping) {
  const std::string dest = temp / "g";
  fs::create_directory(dest);
  test::WriteBytes(dest + "/thumb", "a file, not a folder");
  const Outcome outcome = RunMake({"--on-error", "skip", dest, broken, extra}, scratch);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("Cannot create folder " + dest + "/thumb.\nReason: Not a directory"),
            std::string::npos)
      << outcome.err;
  EXPECT_FALSE(fs::exists(dest + "/index.html"));
}

// Pictures taken out of the gallery are removed with their files, and the run's summary
// says so; a link at the page's name is replaced, its target left as it was.
TEST_F(LumoraMake, SaysWhatItRemovedAndNeverWritesThroughALink) {
  const fs::path sources = OldCopies(photos, temp.path() / "sources");
  const std::string dest = temp / "g";
  ASSERT_EQ(RunMake({"--quiet", dest, sources}, scratch).status, 0);
  test::WriteBytes(temp / "owners-page.html", "the owner's page");
  fs::remove(dest + "/index.html");
  fs::create_symlink(temp / "owners-page.html", dest + "/index.html");

  const Outcome fewer = RunMake({dest, sources / "exs-DSCN0010.jpg"}, scratch);
  EXPECT_EQ(fewer.status, 0) << fewer.err;
  EXPECT_EQ(WithTimeT(fewer.err),
            "1 picture: 0 made, 1 unchanged, 0 skipped, 2 removed, in T s; "
            "page " +
                dest + "/index.html\n");
  EXPECT_EQ(test::FolderNames(dest + "/orig"), std::vector<std::string>{"orig0.jpg"});
  EXPECT_EQ(ReadBytes(temp / "owners-page.html"), "the owner's page");
  EXPECT_FALSE(fs::is_symlink(dest + "/index.html"));
}

TEST_F(LumoraMake, UsageErrorsWriteNothingAndExitWithTwo) {
  const std::string dest = temp / "g";
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus", dest, extra},
      {"--size", "0x5", dest, extra},
      {"--size", "70000x10", dest, extra},
      {"--shape", "round", dest, extra},
      {dest},
      {},
      {dest, temp / "missing.jpg"},
      {"--page", temp / "missing.html", dest, extra},
      {dest, TestData("page-files").string()},  // a folder with no picture
      {"--from-folders", "some", dest, extra},
      {"", extra},  // an unset shell variable: would write into the current folder
      {"--names", "../../escaped,thumb", dest, extra},
      {"--names", "a/b,c", dest, extra},
      {"--names", ",thumb", dest, extra},
      {"--names", "orig,.", dest, extra},
      {"--jobs", "2147483647", dest, extra},
  };
  for (const auto& arguments : cases) {
    std::string line;
    for (const auto& argument : arguments) line += argument + " ";
    const Outcome outcome = RunMake(arguments, scratch);
    EXPECT_EQ(outcome.status, 2) << line;
    EXPECT_NE(outcome.err.find("lumora-make: "), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(dest)) << line;
    EXPECT_FALSE(fs::exists("orig")) << line;
  }
  EXPECT_FALSE(fs::exists(temp / "escaped"));
}

// DEST is made when missing, all of it, a relative one from its first folder on; a folder
// that cannot be made is named with the reason of the step that failed.
TEST_F(LumoraMake, MakesAMissingDestinationOrSaysWhyItCannot) {
  const auto cwd = fs::current_path();
  fs::current_path(temp.path());
  const Outcome relative = RunMake({"--quiet", "new/g", extra}, scratch);
  fs::current_path(cwd);
  EXPECT_EQ(relative.status, 0) << relative.err;
  EXPECT_TRUE(fs::is_regular_file(temp / "new/g/orig/orig0.jpg"));

  test::WriteBytes(temp / "file", "not a folder");
  const Outcome blocked = RunMake({"--quiet", temp / "file/g", extra}, scratch);
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.err,
            "lumora-make: Cannot create folder " + temp / "file" + ".\nReason: Not a directory\n");
}

TEST_F(LumoraMake, HelpAndVersionGoToStandardOutput) {
  const Outcome help = RunMake({"--help"}, scratch);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: lumora-make [OPTIONS] DEST PATH...", 0), 0u);
  const Outcome shortHelp = RunMake({"-h"}, scratch);
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.out, help.out);
  const Outcome version = RunMake({"--version"}, scratch);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("lumora-make ", 0), 0u);
}

// The help and the messages in the language of the locale, as the windows choose it: Slovak
// for a Slovak locale, English for any other.
TEST_F(LumoraMake, SpeaksTheLanguageOfTheLocale) {
  struct Texts {
    std::string usage;       // the help's first line
    std::string quietLine;   // and the line of --quiet
    std::string usageError;  // a value the core's rules refuse, and the line after
    std::string runError;    // the run stopped at a picture
    std::string skipped;     // the picture skipped, and the count
    std::string summary;     // the run's last line, its time as T
  };
  // A JPEG 2000 picture, which no reader of the program reads: refused by libjpeg, whose
  // reason is its own, in English.
  const std::string notJpeg = TestData("jpeg-bad/gen-mislabelled-jp2.jpg").string();
  const std::string jpegError = std::to_string(JERR_NO_SOI);
  const std::string reason = "Not a JPEG file: starts with 0x00 0x00";
  const Texts english{
      "Usage: lumora-make [OPTIONS] DEST PATH...\n",
      "\n  --quiet             show no progress line and no summary\n",
      "lumora-make: --columns: The number of columns must be at least 1, not 0.\n"
      "Try 'lumora-make --help' for more information.\n",
      "lumora-make: JPEG error #" + jpegError + ".\nFile: " + notJpeg + "\nReason: " + reason +
          "\n",
      "lumora-make: skipped " + notJpeg + ": JPEG error #" + jpegError + ". Reason: " + reason +
          "\n" +
          "lumora-make: 1 of 2 pictures could not be read; a gray picture stands in for each\n",
      "1 picture: 1 made, 0 unchanged, 0 skipped, 0 removed, in T s\n"};
  const Texts slovak{
      "Použitie: lumora-make [VOĽBY] DEST PATH...\n",
      "\n  --quiet             nezobrazí riadok s priebehom ani súhrn\n",
      "lumora-make: --columns: Počet stĺpcov musí byť aspoň 1, nie 0.\n"
      "Viac informácií vypíše „lumora-make --help“.\n",
      "lumora-make: Chyba JPEG č. " + jpegError + ".\nSúbor: " + notJpeg + "\nDôvod: " + reason +
          "\n",
      "lumora-make: preskočený " + notJpeg + ": Chyba JPEG č. " + jpegError + ". Dôvod: " + reason +
          "\n" +
          "lumora-make: nečitateľné obrázky: 1 z celkového počtu 2; namiesto každého je sivý "
          "obrázok\n",
      "1 obrázok (vytvorený: 1, nezmenený: 0, preskočený: 0, odstránený: 0), za T s\n"};
  const std::pair<const char*, const Texts*> locales[] = {
      {"LANG=sk_SK.UTF-8", &slovak},
      {"LANG=C", &english},
      {"LANG=de_DE.UTF-8", &english},
      {"LANG=de_DE.UTF-8 LANGUAGE=de:sk", &slovak},  // the first language Lumora has
  };
  for (const auto& [locale, expected] : locales) {
    SCOPED_TRACE(locale);
    const Outcome help = RunMake({"--help"}, scratch, locale);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(expected->usage, 0), 0u) << help.out;
    EXPECT_NE(help.out.find(expected->quietLine), std::string::npos) << help.out;

    const std::string dest = temp / "g";
    const Outcome usage = RunMake({"--columns", "0", dest, extra}, scratch, locale);
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err, expected->usageError);

    const Outcome stopped = RunMake({"--quiet", dest, notJpeg}, scratch, locale);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.err, expected->runError);

    const Outcome skipped =
        RunMake({"--quiet", "--on-error", "skip", dest, extra, notJpeg}, scratch, locale);
    EXPECT_EQ(skipped.status, 3);
    EXPECT_EQ(skipped.err, expected->skipped);
    fs::remove_all(dest);

    const Outcome made = RunMake({"--no-page", dest, extra}, scratch, locale);
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(WithTimeT(made.err), expected->summary);
    fs::remove_all(dest);
  }
}

}  // namespace
}  // namespace lumora
