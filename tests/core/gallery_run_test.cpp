/*
 * Runs whole galleries through CreateGallery and checks the files they leave, the hooks they call
 * and the errors they throw. Each gallery test starts from one fixture, which holds the list, the
 * settings, the cancel flag and hooks that write down what the run asks for. A test fills the
 * list, adjusts the settings, runs, then compares the recorded calls and the two output folders
 * with exact expectations. These tests are repeated for several numbers of jobs with the same
 * expected results, so the order of calls and outputs must not depend on how the workers are
 * scheduled. ForceFolders is tested on its own at the end.
 */
#include "gallery_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "errors.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::JpegFixture;
using test::ReadJpeg;
using test::TempDir;

// Hooks that record what the run asks for, in order; a progress text by its file's name,
// and the page's saving with whether the destination's folders were made for it.
struct RecordedRun {
  // Must be set before the run starts, because the savePage hook looks below it for the folders.
  std::string destination;
  std::vector<std::string> calls;
  std::vector<int> gauge;
  // Kept apart from the calls, so the exact call lists in the tests hold no entry for it.
  std::vector<std::pair<std::size_t, std::uint64_t>> made;  // pictures and pixels so far
  std::string progressText;
  GalleryRunHooks hooks;
  std::function<void(int)> onGauge;  // lets a test act after a picture is committed

  // The hooks capture this object's address, so a RecordedRun must stay where it was built: hooks
  // in a copy would still write to the first one.
  RecordedRun() {
    hooks.inform = [this](const std::string& text) { calls.push_back("inform " + text); };
    hooks.savePage = [this] {
      // Looked up at the moment of the call, since checking after the run could not tell whether
      // the folders came before or after the page.
      const bool made =
          fs::is_directory(destination + "/orig") && fs::is_directory(destination + "/thumb");
      calls.push_back(made ? "save page into the destination" : "save page");
    };
    hooks.showProgress = [this] { calls.push_back("show"); };
    hooks.hideProgress = [this] { calls.push_back("hide"); };
    hooks.setProgressText = [this](const std::string& text) {
      progressText = text;
      calls.push_back("text " + fs::path(text).filename().string());
    };
    hooks.pictureMade = [this](std::size_t pictures, std::uint64_t pixels) {
      made.emplace_back(pictures, pixels);
    };
    hooks.setGauge = [this](int percent) {
      calls.push_back("gauge " + std::to_string(percent));
      gauge.push_back(percent);
      // Called after the percentage is recorded, so a test that cancels from here still finds that
      // percentage in the lists.
      if (onGauge) onGauge(percent);
    };
  }
};

// Four quadrants of different colours: a copy that is upside down, mirrored or has its
// colours in another order does not have them where they belong.
constexpr std::array<std::array<int, 3>, 4> kQuadrantColours = {
    {{220, 30, 30}, {30, 190, 40}, {40, 40, 220}, {230, 220, 40}}};

// The index adds 2 for the lower half and 1 for the right half. In a 48 x 36 picture, pixel (30,
// 10) is in the right and upper half, so it gets colour 1. Width and height are captured by value
// because the fixture outlives this call.
test::RowsFixture Quadrants(int width, int height) {
  test::RowsFixture fixture;
  fixture.width = width;
  fixture.height = height;
  fixture.pixel = [width, height](int x, int y, std::uint8_t rgb[3]) {
    const auto& colour = kQuadrantColours[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
    for (int c = 0; c < 3; ++c) rgb[c] = static_cast<std::uint8_t>(colour[c]);
  };
  return fixture;
}

// The middle of each quadrant has its colour, within what JPEG compression changes.
void ExpectQuadrants(const test::DecodedJpeg& picture) {
  for (int quadrant = 0; quadrant < 4; ++quadrant) {
    // Samples at a quarter and three quarters of each side, far from the edges where neighbouring
    // colours blend: for 48 x 36, x is 12 or 36 and y is 9 or 27.
    const int x = picture.width * (quadrant % 2 == 0 ? 1 : 3) / 4;
    const int y = picture.height * (quadrant < 2 ? 1 : 3) / 4;
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(picture.At(x, y)[c], kQuadrantColours[quadrant][c], 12)
          << "quadrant " << quadrant << ", channel " << c;
  }
}

// The parameter is the number of jobs handed to CreateGallery.
class GalleryRunTest : public testing::TestWithParam<int> {
 protected:
  GalleryRunTest() {
    settings.destination = (dir.path() / "web/2004/trip").string();
    run.destination = settings.destination;
    // Makes only the first folder, which leaves 2004, trip and the output folders for the run to
    // make.
    fs::create_directories(dir.path() / "web");
  }
  std::string Picture(const std::string& name, int width, int height) {
    JpegFixture fixture;
    fixture.width = width;
    fixture.height = height;
    const std::string path = dir / name;
    test::WriteJpeg(path, fixture);
    return path;
  }
  // Reads the list, settings and hooks as they stand at each call, so a test may change them and
  // run again.
  GalleryRunSummary Run() { return CreateGallery(list, settings, run.hooks, running, GetParam()); }
  std::vector<std::string> Outputs(const std::string& folder) {
    return test::FolderNames(fs::path(settings.destination) / folder);
  }

  TempDir dir;
  GalleryList list;
  GallerySettings settings;
  RecordedRun run;
  // Starts false and is set by the run itself; a test cancels by setting it back to false during
  // the run.
  std::atomic<bool> running{false};
};

TEST_P(GalleryRunTest, WithoutImageEntriesItAsksForFilesAndWritesNothing) {
  list.Append(dir / "notes.txt");
  Run();
  EXPECT_EQ(run.calls, std::vector<std::string>{"inform add some files first"});
  EXPECT_FALSE(fs::exists(settings.destination));
}

TEST_P(GalleryRunTest, WritesNumberedCopiesAndThumbnailsOfTheImageEntriesOnly) {
  // Comes first to show that an entry which is no image uses up no number: b.jpg becomes picture 0
  // and c.jpg picture 1.
  list.Append(dir / "a.txt");
  list.Append(Picture("b.jpg", 40, 30));
  list.Append(Picture("c.jpg", 20, 50));
  list.Append(Picture("d.jpg", 64, 64));
  settings.fullSizeName = "big";
  settings.thumbnailWidth = "32";
  settings.thumbnailHeight = "24";
  // The gauge is the share of pictures done, rounded down: with three pictures, 100 / 3 gives 33
  // and 200 / 3 gives 66.
  const auto summary = Run();

  // The page is saved once the folders are made, so that it can go into the destination. The
  // text names each picture while it is made, the first before the progress shows.
  EXPECT_EQ(run.calls, (std::vector<std::string>{"save page into the destination", "text b.jpg",
                                                 "show", "gauge 0", "gauge 33", "text c.jpg",
                                                 "gauge 66", "text d.jpg", "gauge 100", "hide"}));
  // Compared letter for letter, so a change to the run's wording must be made here too. The text
  // holds the full path, while the recorded calls hold only the file name.
  EXPECT_EQ(run.progressText, "Processig file :" + dir / "d.jpg");
  EXPECT_EQ(summary.pictures, 3u);
  EXPECT_EQ(summary.sourcePixels, 40u * 30 + 20 * 50 + 64 * 64);
  // Both numbers are running totals: 1200 pixels after b.jpg, 2200 after c.jpg and 6296 after
  // d.jpg.
  EXPECT_EQ(run.made, (std::vector<std::pair<std::size_t, std::uint64_t>>{
                          {1, 40 * 30}, {2, 40 * 30 + 20 * 50}, {3, summary.sourcePixels}}));
  EXPECT_FALSE(summary.cancelled);
  EXPECT_EQ(Outputs("orig"), (std::vector<std::string>{"big0.jpg", "big1.jpg", "big2.jpg"}));
  EXPECT_EQ(Outputs("thumb"), (std::vector<std::string>{"thumb0.jpg", "thumb1.jpg", "thumb2.jpg"}));
  EXPECT_EQ(ReadJpeg(settings.destination + "/orig/big1.jpg").height, 50);  // c.jpg
  // The source is 64 x 64, so with the default style a thumbnail takes exactly the size asked for,
  // even when that changes the picture's proportions.
  const auto thumb = ReadJpeg(settings.destination + "/thumb/thumb2.jpg");
  EXPECT_EQ(thumb.width, 32);
  EXPECT_EQ(thumb.height, 24);
}

// The caller's reader is called on the workers, for the BMP entries only; their copies and
// thumbnails are encoded as those of the JPEGs are.
TEST_P(GalleryRunTest, BmpEntriesAreReadByTheCallersReaderAndEncodedAsJpegsAre) {
  // Atomic because several workers may call the reader at the same time.
  std::atomic<int> reads{0};
  run.hooks.readWithQt = [&reads](const std::string& path) {
    ++reads;
    return test::OpenRowsFixture(path, Quadrants(48, 36));
  };
  list.Append(Picture("a.jpg", 40, 30));
  // Neither BMP exists on disk, so their pixels can come only from the reader. The capitals check
  // that the extension's case does not matter.
  list.Append(dir / "b.BMP");
  list.Append(Picture("c.jpg", 20, 50));
  list.Append(dir / "d.bmp");
  settings.thumbnailWidth = "24";
  settings.thumbnailHeight = "18";
  const auto summary = Run();

  // One read for each BMP: the copy and the thumbnail come from the same reading.
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(summary.pictures, 4u);
  EXPECT_EQ(summary.sourcePixels, 40u * 30 + 48 * 36 + 20 * 50 + 48 * 36);
  const std::string jpegCopy = settings.destination + "/orig/orig0.jpg";
  for (const std::string number : {"1", "3"}) {
    SCOPED_TRACE("picture " + number);
    const std::string copyPath = settings.destination + "/orig/orig" + number + ".jpg";
    const auto copy = ReadJpeg(copyPath);
    EXPECT_EQ(copy.width, 48);
    EXPECT_EQ(copy.height, 36);
    EXPECT_EQ(copy.components, 3);
    EXPECT_FALSE(copy.progressive);
    ExpectQuadrants(copy);
    // Equal quantization tables show that both copies were encoded at the same quality.
    EXPECT_EQ(test::QuantizationTables(copyPath), test::QuantizationTables(jpegCopy));
    const auto thumb = ReadJpeg(settings.destination + "/thumb/thumb" + number + ".jpg");
    EXPECT_EQ(thumb.width, 24);
    EXPECT_EQ(thumb.height, 18);
    ExpectQuadrants(thumb);
  }
}

TEST_P(GalleryRunTest, AnUnreadableBmpStopsTheRunNamingIt) {
  const std::string bmp = dir / "broken.bmp";
  struct Case {
    std::string name;
    PictureReader reader;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"the reader refuses it",
       [](const std::string& path) -> std::unique_ptr<PictureRows> {
         throw LumoraError("Cannot read BMP file " + path + ": Unable to read image data", path);
       },
       "Cannot read BMP file " + bmp + ": Unable to read image data"},
      {"a row cannot be read",
       [](const std::string& path) {
         test::RowsFixture fixture{32, 32, {}, -1};
         // The picture opens and gives its first rows, so this failure comes once the work on it
         // has begun.
         fixture.failingRow = 20;
         return test::OpenRowsFixture(path, fixture);
       },
       "Cannot read row 20 of " + bmp},
      {"no reader",
       {},
       "Cannot read the picture " + bmp + ": this program reads only JPEG and HEIF pictures"},
  };
  list.Append(Picture("a.jpg", 30, 30));
  list.Append(bmp);
  // A good picture after the BMP: a worker may take it up before the error is known, yet no output
  // of it may remain.
  list.Append(Picture("z.jpg", 30, 30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, so the outputs found below are this run's own.
    fs::remove_all(settings.destination);
    run.hooks.readWithQt = c.reader;
    try {
      Run();
      ADD_FAILURE() << "the run went past the BMP";
    } catch (const LumoraError& error) {
      EXPECT_EQ(std::string(error.what()), c.text);
      EXPECT_EQ(error.path(), bmp);
    }
    // No temporary file either.
    EXPECT_EQ(Outputs("orig"), std::vector<std::string>{"orig0.jpg"});
    EXPECT_EQ(Outputs("thumb"), std::vector<std::string>{"thumb0.jpg"});
  }
}

TEST_P(GalleryRunTest, ThumbnailSizeIsCheckedBeforeAnythingIsWritten) {
  list.Append(Picture("a.jpg", 8, 8));
  // width, height, the error's text and its reason, which names the field the text does not
  const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
      {"0", "100", "The thumbnail width must be a whole number from 1 to 65500, not 0", ""},
      {"100", "65501", "The thumbnail height must be a whole number from 1 to 65500, not 65501",
       ""},
      {"", "100", "'' is not a valid integer value", "the thumbnail width is empty"},
      {"100", "1x", "'1x' is not a valid integer value",
       "the thumbnail height is not a whole number"},
      {"", "", "'' is not a valid integer value", "the thumbnail height is empty"},
  };
  // The conversion error's text is the same for either field, so only the reason tells them apart.
  // When both are empty the height is reported, which fixes the order in which the fields are
  // read.
  for (const auto& [width, height, text, reason] : cases) {
    settings.thumbnailWidth = width;
    settings.thumbnailHeight = height;
    try {
      Run();
      ADD_FAILURE() << "no error for " << width << " x " << height;
    } catch (const LumoraError& error) {
      EXPECT_EQ(std::string(error.what()), text);
      EXPECT_EQ(error.reason(), reason) << width << " x " << height;
    }
  }
  // Checked once after the loop, as the calls add up over all the cases.
  EXPECT_TRUE(run.calls.empty());  // not even the page was saved
  EXPECT_FALSE(fs::exists(settings.destination));
}

TEST_P(GalleryRunTest, CancelStopsBeforeTheNextPictureAndLeavesNoTemporaryFile) {
  for (int i = 0; i < 6; ++i) list.Append(Picture("p" + std::to_string(i) + ".jpg", 300, 200));
  run.onGauge = [&](int percent) {
    // With six pictures, 33 is 200 / 6 rounded down, the gauge after the second picture, so
    // exactly two pictures are expected.
    if (percent == 33) running = false;  // Cancel pressed while picture 1 was committed
  };
  const auto summary = Run();
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.pictures, 2u);
  // The exact lists also rule out outputs of later pictures that other workers had already
  // started.
  EXPECT_EQ(Outputs("orig"), (std::vector<std::string>{"orig0.jpg", "orig1.jpg"}));
  EXPECT_EQ(Outputs("thumb"), (std::vector<std::string>{"thumb0.jpg", "thumb1.jpg"}));
  EXPECT_EQ(run.calls.back(), "hide");
}

TEST_P(GalleryRunTest, AnErrorLeavesTheEarlierPicturesAndNoLaterOutput) {
  list.Append(Picture("a.jpg", 30, 30));
  const std::string broken = dir / "broken.jpg";
  test::WriteBytes(broken, "not a picture");
  list.Append(broken);
  // These give the other workers something to do ahead of the broken picture; none of it may reach
  // the folders.
  for (int i = 0; i < 4; ++i) list.Append(Picture("z" + std::to_string(i) + ".jpg", 30, 30));
  EXPECT_THROW(Run(), JpegError);
  EXPECT_EQ(Outputs("orig"), std::vector<std::string>{"orig0.jpg"});
  EXPECT_EQ(Outputs("thumb"), std::vector<std::string>{"thumb0.jpg"});
  // The progress is hidden, having named the failing picture.
  EXPECT_EQ(run.calls,
            (std::vector<std::string>{"save page into the destination", "text a.jpg", "show",
                                      "gauge 0", "gauge 16", "text broken.jpg", "hide"}));
  // Still set, so the run was ended by the error and not by a cancel.
  EXPECT_TRUE(running);
}

TEST_P(GalleryRunTest, WorksOnTheListAsItWasWhenItStarted) {
  for (int i = 0; i < 4; ++i) list.Append(Picture("p" + std::to_string(i) + ".jpg", 16, 16));
  run.hooks.processEvents = [&] {
    // The check on the count matters because this hook can be called again after the list is
    // empty, when those indices no longer exist.
    if (list.Count() > 0) list.Delete({0, 1, 2, 3});  // the user empties the list mid-run
  };
  EXPECT_EQ(Run().pictures, 4u);
  EXPECT_EQ(Outputs("orig").size(), 4u);
}

TEST_P(GalleryRunTest, EverySecondRunStartsTheGaugeAtZeroAndOverwritesItsOutputs) {
  list.Append(Picture("a.jpg", 16, 16));
  const std::string stranger = settings.destination + "/orig/keep.txt";
  Run();
  test::WriteBytes(stranger, "mine");
  // Different bytes in place of the output, so a run that merely left the file alone would fail
  // the width check below.
  test::WriteBytes(settings.destination + "/orig/orig0.jpg", "stale");
  // Drops the first run's percentages, leaving only those of the second to compare.
  run.gauge.clear();
  Run();
  EXPECT_EQ(run.gauge, (std::vector<int>{0, 100}));
  EXPECT_EQ(ReadJpeg(settings.destination + "/orig/orig0.jpg").width, 16);
  EXPECT_EQ(test::ReadBytes(stranger), "mine");
}

INSTANTIATE_TEST_SUITE_P(Jobs, GalleryRunTest, testing::Values(1, 2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "jobs"; });

TEST(ForceFolders, MakesEveryMissingFolderRelativeOnesFromTheFirst) {
  TempDir dir;
  ForceFolders(dir / "web/2004/trip/orig/");
  EXPECT_TRUE(fs::is_directory(dir / "web/2004/trip/orig"));

  const auto cwd = fs::current_path();
  fs::current_path(dir.path());
  ForceFolders("missing/a/b/");  // a relative path whose first component is missing
  ForceFolders("web/x");         // ...and one whose first component exists
  ForceFolders("./here");
  // The working folder belongs to the whole process, so it is put back before the checks and
  // before other tests run.
  fs::current_path(cwd);
  EXPECT_TRUE(fs::is_directory(dir / "missing/a/b"));
  EXPECT_TRUE(fs::is_directory(dir / "web/x"));
  EXPECT_TRUE(fs::is_directory(dir / "here"));

  fs::create_directory_symlink(dir / "web", dir / "link");  // a link to a folder will do
  ForceFolders(dir / "link/y");
  EXPECT_TRUE(fs::is_directory(dir / "web/y"));

  // Neither path has a folder to make; the calls must simply return, as an exception would fail
  // the test.
  ForceFolders("");
  ForceFolders("/");
}

// The reason is that of the step that failed, not of a later one.
TEST(ForceFolders, SaysWhyAFolderCannotBeMade) {
  TempDir dir;
  test::WriteBytes(dir / "file", "x");
  const auto reasonOf = [](const std::string& path) {
    try {
      ForceFolders(path);
    } catch (const LumoraError& error) {
      return std::string(error.what()) + " | " + error.reason();
    }
    // Returned when nothing was thrown, so a missing error shows up as a plain mismatch in the
    // comparison.
    return std::string("made");
  };
  // The error names the component that stopped the work, here the file itself, rather than the
  // whole path asked for.
  EXPECT_EQ(reasonOf(dir / "file/sub"),
            "Cannot create folder " + dir / "file" + " | Not a directory");
  // Linux's /proc accepts no new folders, even from root, so this fails whoever runs the test. The
  // first missing folder is named, not the gallery below it.
  EXPECT_EQ(reasonOf("/proc/lumora-test/gallery"),
            "Cannot create folder /proc/lumora-test | No such file or directory");
}

}  // namespace
}  // namespace lumora
