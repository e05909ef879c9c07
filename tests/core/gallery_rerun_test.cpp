// Runs into a destination an earlier run made: what changed is made again, the rest is left
// as it is, and the result is always what a fresh run into an empty folder gives. And what
// the run leaves, however it ends, in the record the next run reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "errors.h"
#include "gallery_run.h"
#include "run_record.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::HoursAgo;
using test::ReadBytes;
using test::TempDir;

// Every numbered output below `destination` (the record left out) by its path relative to
// it: its bytes, or its stamp (inode, size and modification time: a file renamed keeps it).
std::map<std::string, std::string> OutputBytes(const std::string& destination) {
  std::map<std::string, std::string> files;
  for (const char* folder : {"orig", "thumb", "view"})
    for (const auto& name : test::FolderNames(fs::path(destination) / folder))
      files[std::string(folder) + "/" + name] = ReadBytes(destination + "/" + folder + "/" + name);
  return files;
}
std::map<std::string, FileStamp> OutputStamps(const std::string& destination) {
  std::map<std::string, FileStamp> stamps;
  for (const auto& [name, bytes] : OutputBytes(destination))
    stamps[name] = *OutputStampOf(destination + "/" + name);
  return stamps;
}

// A JPEG of `width` x `height` whose colours depend on `shade`.
std::string PictureBytes(const TempDir& dir, int width, int height, int shade) {
  test::JpegFixture fixture;
  fixture.width = width;
  fixture.height = height;
  fixture.pixel = [shade](int x, int y, std::uint8_t rgb[3]) {
    rgb[0] = static_cast<std::uint8_t>(x * 9 + shade * 40);
    rgb[1] = static_cast<std::uint8_t>(y * 13 + shade * 70);
    rgb[2] = static_cast<std::uint8_t>((x + y) * 5 + shade * 20);
  };
  const std::string scratch = dir / "scratch.jpg";
  test::WriteJpeg(scratch, fixture);
  const std::string bytes = ReadBytes(scratch);
  fs::remove(scratch);
  return bytes;
}

// A gallery list of small pictures, each of its own size and colours, all unchanged for an
// hour, and the settings of its runs.
struct Gallery {
  explicit Gallery(int pictures) {
    settings.destination = dir / "gallery";
    hooks.clock = test::ClockHoursAhead(1);
    for (int i = 0; i < pictures; ++i) sources.push_back(NewSource(i));
  }
  std::string NewSource(int shade) {
    const std::string path = dir / ("p" + std::to_string(shade) + ".jpg");
    test::WriteBytes(path, PictureBytes(dir, 24 + 4 * shade, 18 + 2 * shade, shade));
    test::SetModifiedTime(path, HoursAgo(1));
    return path;
  }
  // Another picture, padded after its end with bytes a decoder never reads up to `size`.
  std::string OtherPicture(std::size_t size) const {
    std::string bytes = PictureBytes(dir, 8, 8, 99);
    if (bytes.size() < size) bytes.resize(size, '\0');
    return bytes;
  }

  GalleryRunSummary Run(const std::string& destination) {
    GalleryList list;
    for (const auto& source : sources) list.Append(source);
    GallerySettings run = settings;
    run.destination = destination;
    return CreateGallery(list, run, hooks, running, 2);
  }
  GalleryRunSummary Run() { return Run(settings.destination); }
  // Album pages with view copies of at most `viewSize` pixels: of four pictures (24 x 18 to
  // 36 x 24), those wider than that.
  void WithViewCopies(int viewSize) {
    settings.album = test::StandInAlbum(dir / "assets", viewSize);
  }
  std::string Output(const std::string& name) const { return settings.destination + "/" + name; }

  TempDir dir;
  GallerySettings settings;
  std::vector<std::string> sources;
  GalleryRunHooks hooks;
  std::atomic<bool> running{false};
};

// After a first run, a change; the second run must give what a fresh run gives.
struct RerunCase {
  std::string name;
  std::function<void(Gallery&)> change;
  std::size_t unchanged;    // pictures of four the second run leaves as they are
  std::size_t removed = 0;  // pictures of the first run the second removes
  // Output files the second run keeps, under their names or renamed: by default both of
  // each picture left as it is.
  std::optional<std::size_t> keptOutputs = std::nullopt;
  // The settings of both runs, before the first.
  std::function<void(Gallery&)> before = [](Gallery&) {};
};
void PrintTo(const RerunCase& rerun, std::ostream* out) { *out << rerun.name; }

class RerunTest : public testing::TestWithParam<RerunCase> {};

TEST_P(RerunTest, GivesWhatAFreshRunGivesAndMakesOnlyWhatChanged) {
  Gallery gallery(4);
  GetParam().before(gallery);
  gallery.Run();
  const auto before = OutputStamps(gallery.settings.destination);
  GetParam().change(gallery);

  const GalleryRunSummary summary = gallery.Run();
  EXPECT_EQ(summary.pictures, gallery.sources.size());
  EXPECT_EQ(summary.unchanged, GetParam().unchanged);
  EXPECT_FALSE(summary.cancelled);

  const auto after = OutputBytes(gallery.settings.destination);
  gallery.Run(gallery.dir / "fresh");
  const auto fresh = OutputBytes(gallery.dir / "fresh");
  for (const auto& [name, bytes] : fresh) {
    const auto found = after.find(name);
    ASSERT_NE(found, after.end()) << name;
    EXPECT_TRUE(found->second == bytes) << name << " differs from a fresh run's";
  }
  // The outputs kept are untouched (a picture that moved has its files renamed), and those
  // of the first run's pictures that this gallery no longer has are gone.
  const auto stamps = OutputStamps(gallery.settings.destination);
  for (const auto& [name, stamp] : before) EXPECT_EQ(stamps.count(name), fresh.count(name)) << name;
  std::size_t untouched = 0;
  for (const auto& [name, stamp] : stamps)
    for (const auto& [earlierName, earlierStamp] : before) untouched += stamp == earlierStamp;
  EXPECT_EQ(untouched, GetParam().keptOutputs.value_or(2 * GetParam().unchanged));
  EXPECT_EQ(summary.removed, GetParam().removed);
  // ...and the record it left says so: a third run has nothing to make.
  gallery.settings.remakeEvery = false;
  EXPECT_EQ(gallery.Run().unchanged, gallery.sources.size());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RerunTest,
    testing::Values(
        RerunCase{"SourceWrittenInPlaceKeepingItsSize",  // only its time tells
                  [](Gallery& g) {
                    const auto size = fs::file_size(g.sources[1]);
                    test::WriteBytes(g.sources[1], g.OtherPicture(size));
                    test::SetModifiedTime(g.sources[1], HoursAgo(2));
                  },
                  3},
        RerunCase{"SourceReplacedKeepingItsSizeAndTime",  // only its inode tells
                  [](Gallery& g) {
                    const auto old = *StampOf(g.sources[1]);
                    const std::string replacement = g.dir / "replacement.jpg";
                    test::WriteBytes(replacement, g.OtherPicture(old.size));
                    test::SetModifiedTime(replacement, old.modifiedNs);
                    fs::rename(replacement, g.sources[1]);
                  },
                  3},
        RerunCase{"SourceWrittenInPlaceKeepingItsTime",  // only its size tells
                  [](Gallery& g) {
                    const auto old = *StampOf(g.sources[2]);
                    test::WriteBytes(g.sources[2], g.OtherPicture(0));
                    test::SetModifiedTime(g.sources[2], old.modifiedNs);
                  },
                  3},
        // A new thumbnail keeps the full-size copies.
        RerunCase{"NewThumbnailSize", [](Gallery& g) { g.settings.thumbnailHeight = "64"; }, 0, 0,
                  4},
        RerunCase{"NewBaseNames",
                  [](Gallery& g) {
                    g.settings.fullSizeName = "big";
                    g.settings.thumbnailName = "small";
                  },
                  0, 4},
        RerunCase{"MetadataLeftOut", [](Gallery& g) { g.settings.keepMetadata = false; }, 0},
        RerunCase{"ThumbnailsCropped",
                  [](Gallery& g) { g.settings.thumbnailStyle.shape = ThumbnailShape::Crop; }, 0, 0,
                  4},
        RerunCase{"ThumbnailsFitted",
                  [](Gallery& g) { g.settings.thumbnailStyle.shape = ThumbnailShape::Fit; }, 0, 0,
                  4},
        RerunCase{"ThumbnailsSmooth", [](Gallery& g) { g.settings.thumbnailStyle.smooth = true; },
                  0, 0, 4},
        // Pictures that only moved are renamed, a swap included.
        RerunCase{"ReorderedList", [](Gallery& g) { std::swap(g.sources[0], g.sources[2]); }, 4},
        RerunCase{"ListTurnedRound",
                  [](Gallery& g) { std::reverse(g.sources.begin(), g.sources.end()); }, 4},
        RerunCase{"PictureAddedAtTheFront",
                  [](Gallery& g) { g.sources.insert(g.sources.begin(), g.NewSource(7)); }, 4},
        RerunCase{"PictureAdded", [](Gallery& g) { g.sources.push_back(g.NewSource(7)); }, 4},
        RerunCase{"PictureRemoved", [](Gallery& g) { g.sources.erase(g.sources.begin() + 1); }, 3,
                  1},
        RerunCase{"PictureRemovedAndAnotherAdded",
                  [](Gallery& g) {
                    g.sources.erase(g.sources.begin());
                    g.sources.insert(g.sources.begin() + 1, g.NewSource(7));
                  },
                  3, 1},
        RerunCase{"SourceListedTwice",  // its outputs are kept once, and made again once
                  [](Gallery& g) { g.sources.insert(g.sources.begin(), g.sources[2]); }, 4},
        RerunCase{"DeletedOutput", [](Gallery& g) { fs::remove(g.Output("thumb/thumb2.jpg")); }, 3,
                  0, 7},
        RerunCase{"OutputWrittenInPlace",
                  [](Gallery& g) { test::WriteBytes(g.Output("orig/orig3.jpg"), "changed"); }, 3, 0,
                  7},
        RerunCase{"OutputReplacedByACopyWithItsTime",
                  [](Gallery& g) {
                    const std::string output = g.Output("orig/orig0.jpg");
                    const std::string copy = g.dir / "copy.jpg";
                    test::WriteBytes(copy, ReadBytes(output));
                    test::SetModifiedTime(copy, StampOf(output)->modifiedNs);
                    fs::rename(copy, output);
                  },
                  3, 0, 7},
        RerunCase{"RecordCutShort",
                  [](Gallery& g) {
                    const std::string record = RunRecordPath(g.settings.destination);
                    const std::string text = ReadBytes(record);
                    test::WriteBytes(record, text.substr(0, text.size() / 2));
                  },
                  0},
        RerunCase{"RecordOfAnotherVersion",
                  [](Gallery& g) {
                    const std::string record = RunRecordPath(g.settings.destination);
                    std::string text = ReadBytes(record);
                    text.replace(text.find("Lumora "), 7, "Lumora 0.0.0-");
                    test::WriteBytes(record, text);
                  },
                  0},
        RerunCase{"RecordOfTheFormerFormat",  // which did not say how thumbnails were made
                  [](Gallery& g) {
                    const std::string record = RunRecordPath(g.settings.destination);
                    std::string text = ReadBytes(record);
                    text.replace(0, text.find('\n'), "lumora-record 2");
                    const auto style = text.find("thumbnail-style\t");
                    text.erase(style, text.find('\n', style) + 1 - style);
                    test::WriteBytes(record, text);
                  },
                  0},
        RerunCase{"EveryPictureAsked", [](Gallery& g) { g.settings.remakeEvery = true; }, 0},
        // View copies (of pictures 2 and 3, at 30): a new size remakes only them, and where
        // there are none any more they go, without a picture made again.
        RerunCase{"NewViewSize", [](Gallery& g) { g.settings.album->viewSize = 26; }, 0, 0, 8,
                  [](Gallery& g) { g.WithViewCopies(30); }},
        RerunCase{"ViewCopiesTurnedOn", [](Gallery& g) { g.WithViewCopies(30); }, 0, 0, 8},
        RerunCase{"NoViewCopies", [](Gallery& g) { g.settings.album->viewSize = 0; }, 4, 0, 8,
                  [](Gallery& g) { g.WithViewCopies(30); }},
        RerunCase{"AlbumPagesTurnedOff", [](Gallery& g) { g.settings.album.reset(); }, 4, 0, 8,
                  [](Gallery& g) { g.WithViewCopies(30); }},
        RerunCase{"ViewCopiesOfPicturesAddedAtTheFront",
                  [](Gallery& g) { g.sources.insert(g.sources.begin(), g.NewSource(7)); }, 4, 0, 10,
                  [](Gallery& g) { g.WithViewCopies(30); }},
        RerunCase{"ViewCopiesOfAListTurnedRound",
                  [](Gallery& g) { std::reverse(g.sources.begin(), g.sources.end()); }, 4, 0, 10,
                  [](Gallery& g) { g.WithViewCopies(30); }},
        RerunCase{"ViewCopyOfAPictureRemoved",
                  [](Gallery& g) { g.sources.erase(g.sources.begin() + 2); }, 3, 1, 7,
                  [](Gallery& g) { g.WithViewCopies(30); }},
        RerunCase{"DeletedViewCopy", [](Gallery& g) { fs::remove(g.Output("view/view3.jpg")); }, 3,
                  0, 9, [](Gallery& g) { g.WithViewCopies(30); }}),
    [](const auto& info) { return info.param.name; });

TEST(GalleryRerun, AnUnchangedRerunRewritesNothingAndStillReportsEveryPicture) {
  Gallery gallery(4);
  gallery.Run();
  const auto before = OutputStamps(gallery.settings.destination);
  std::vector<std::size_t> made;
  std::vector<int> gauge;
  gallery.hooks.pictureMade = [&](std::size_t pictures, std::uint64_t) {
    made.push_back(pictures);
  };
  gallery.hooks.setGauge = [&](int percent) { gauge.push_back(percent); };

  const GalleryRunSummary summary = gallery.Run();
  EXPECT_EQ(summary.pictures, 4u);
  EXPECT_EQ(summary.unchanged, 4u);
  EXPECT_EQ(summary.sourcePixels, 0u);  // nothing decoded
  EXPECT_EQ(made, (std::vector<std::size_t>{1, 2, 3, 4}));
  EXPECT_EQ(gauge, (std::vector<int>{0, 25, 50, 75, 100}));
  EXPECT_EQ(OutputStamps(gallery.settings.destination), before);  // times and inodes kept
}

// The numbers of the pictures a destination's record holds, each checked against the
// outputs in place.
std::vector<std::size_t> RecordedPictures(const Gallery& gallery);

// A file system's clock moves in steps: a source changed again within the step in which a
// run read it could keep its whole stamp. So a source whose change time or modification
// time is near the run's start is made but not recorded, and the next run makes it again;
// a time far from it, even in the future, is settled.
TEST(GalleryRerun, ASourceChangedAroundTheRunsStartIsMadeAgainByTheNext) {
  constexpr std::int64_t kSecond = 1'000'000'000;
  constexpr std::int64_t kHour = 3600 * kSecond;
  struct Case {
    const char* name;
    std::int64_t clockAhead;  // of the system's, which stamped the source's change time
    std::int64_t modifiedAhead;
    bool recorded;
  };
  const Case cases[] = {
      {"changed now, its time set back an hour", 0, -kHour, false},
      {"modified at the run's start", kHour, kHour, false},
      {"modified two seconds after the start", kHour, kHour + 2 * kSecond, false},
      {"modified two seconds before the start", kHour, kHour - 2 * kSecond, false},
      {"modified an hour before the start", kHour, 0, true},
      {"modified hours after the start", kHour, 5 * kHour, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gallery gallery(3);
    // Pictures 0 and 2 settled whatever the clock: links to the test data, changed when it
    // was checked out.
    const auto settled = test::SettledLinks(test::TestData("photos"), gallery.dir / "settled");
    gallery.sources[0] = settled[0];
    gallery.sources[2] = settled[1];
    const std::int64_t now = HoursAgo(0);
    test::SetModifiedTime(gallery.sources[1], now + c.modifiedAhead);
    gallery.hooks.clock = [&] { return now + c.clockAhead; };
    gallery.Run();
    const std::vector<std::size_t> expected =
        c.recorded ? std::vector<std::size_t>{0, 1, 2} : std::vector<std::size_t>{0, 2};
    EXPECT_EQ(RecordedPictures(gallery), expected);
    EXPECT_EQ(gallery.Run().unchanged, c.recorded ? 3u : 2u);
  }
}

std::vector<std::size_t> RecordedPictures(const Gallery& gallery) {
  const RunRecord record = ReadRunRecord(gallery.settings.destination);
  std::vector<std::size_t> numbers;
  for (const auto& [i, picture] : record.pictures) {
    EXPECT_EQ(picture.sourceKey, SourceKey(record.salt, CanonicalPath(gallery.sources.at(i))));
    EXPECT_EQ(OutputStampOf(FullSizePath(gallery.settings, i)), picture.fullSize) << i;
    EXPECT_EQ(OutputStampOf(ThumbnailPath(gallery.settings, i)), picture.thumbnail) << i;
    numbers.push_back(i);
  }
  return numbers;
}

// A source is the same one however it is named: relative from another working folder,
// with "./", "..", doubled slashes, or through a link to it.
TEST(GalleryRerun, ASourceIsTheSameWhereverItIsNamedFrom) {
  Gallery gallery(3);
  gallery.Run();
  fs::create_symlink(gallery.sources[2], gallery.dir / "link-to-p2.jpg");
  fs::create_directory(gallery.dir / "sub");
  const auto cwd = fs::current_path();
  fs::current_path(gallery.dir / "sub");
  const std::string folder = fs::path(gallery.dir.path()).filename().string();
  gallery.sources = {"../p0.jpg", "./../../" + folder + "/p1.jpg", "../link-to-p2.jpg"};
  const std::size_t relative = gallery.Run().unchanged;
  fs::current_path(cwd);
  EXPECT_EQ(relative, 3u);
  gallery.sources = {gallery.dir / "sub/../p0.jpg", gallery.dir / ".//p1.jpg",
                     gallery.dir / "link-to-p2.jpg"};
  EXPECT_EQ(gallery.Run().unchanged, 3u);
}

TEST(GalleryRerun, ACancelledRunRecordsThePicturesInPlaceSoTheNextMakesOnlyTheRest) {
  Gallery gallery(6);
  gallery.Run();
  for (const std::size_t changed : {1, 4}) {
    test::WriteBytes(gallery.sources[changed], gallery.OtherPicture(0));
    test::SetModifiedTime(gallery.sources[changed], HoursAgo(2));
  }
  gallery.hooks.setGauge = [&](int percent) {
    if (percent == 50) gallery.running = false;  // Cancel, with picture 2 in place
  };
  const GalleryRunSummary cancelled = gallery.Run();
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(cancelled.pictures, 3u);
  // Picture 1 is made again; 3 and 5 were in place all along; 4 is not yet made again.
  EXPECT_EQ(RecordedPictures(gallery), (std::vector<std::size_t>{0, 1, 2, 3, 5}));

  gallery.hooks.setGauge = {};
  EXPECT_EQ(gallery.Run().unchanged, 5u);
  gallery.Run(gallery.dir / "fresh");
  EXPECT_EQ(OutputBytes(gallery.settings.destination), OutputBytes(gallery.dir / "fresh"));
}

TEST(GalleryRerun, ARunStoppedByABrokenPictureRecordsThePicturesBeforeIt) {
  Gallery gallery(4);
  test::WriteBytes(gallery.sources[2], "not a picture");
  EXPECT_THROW(gallery.Run(), JpegError);
  EXPECT_EQ(RecordedPictures(gallery), (std::vector<std::size_t>{0, 1}));

  gallery.sources[2] = gallery.NewSource(2);  // put right
  EXPECT_EQ(gallery.Run().unchanged, 2u);
  EXPECT_EQ(RecordedPictures(gallery), (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(GalleryRerun, ARecordThatCannotBeWrittenStopsTheRunWithThePicturesInPlace) {
  Gallery gallery(2);
  fs::create_directories(RunRecordPath(gallery.settings.destination));  // a folder in its way
  bool hidden = false;
  gallery.hooks.hideProgress = [&] { hidden = true; };
  try {
    gallery.Run();
    ADD_FAILURE() << "no error";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file " + RunRecordPath(gallery.settings.destination));
  }
  EXPECT_TRUE(hidden);
  EXPECT_EQ(OutputBytes(gallery.settings.destination).size(), 4u);
}

// Skipping pictures that cannot be read.

// The error a run that stops gives for `source` alone, as a person is shown it.
std::string StopError(const std::string& source, const TempDir& dir) {
  GalleryList list;
  list.Append(source);
  GallerySettings settings;
  settings.destination = dir / "stopped";
  std::atomic<bool> running{false};
  try {
    CreateGallery(list, settings, {}, running, 1);
  } catch (...) {
    return DescribeError(std::current_exception()).Lines();
  }
  return "no error";
}

TEST(GallerySkip, UnreadablePicturesGetGrayPlaceholdersAndAreTriedAgainNextTime) {
  Gallery gallery(0);
  // A plain gray picture of the thumbnail's size, which a run makes into exactly the bytes
  // of a placeholder.
  test::JpegFixture gray;
  gray.width = 40;
  gray.height = 30;
  gray.quality = 100;
  gray.pixel = [](int, int, std::uint8_t rgb[3]) { rgb[0] = rgb[1] = rgb[2] = 128; };
  const std::string graySource = gallery.dir / "gray.jpg";
  test::WriteJpeg(graySource, gray);
  test::SetModifiedTime(graySource, HoursAgo(1));
  const std::vector<std::string> unreadable = {
      test::TestData("jpeg-bad/gen-truncated-in-headers.jpg").string(),  // broken
      gallery.dir / "missing.jpg",
      test::TestData("jpeg-bad/gen-mislabelled-bmp.jpg").string(),   // not a JPEG
      test::TestData("jpeg-bad/gen-bomb-65500x65500.jpg").string(),  // too large
  };
  gallery.sources = {gallery.NewSource(0), unreadable[0], unreadable[1],
                     graySource,           unreadable[2], unreadable[3]};
  gallery.settings.thumbnailWidth = "40";
  gallery.settings.thumbnailHeight = "30";
  gallery.settings.unreadable = UnreadablePictures::SkipThem;

  const GalleryRunSummary summary = gallery.Run();
  EXPECT_EQ(summary.pictures, 6u);
  EXPECT_FALSE(summary.cancelled);
  ASSERT_EQ(summary.skipped.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(summary.skipped[k].source, unreadable[k]);
    EXPECT_EQ(DescribeError(summary.skipped[k].reason).Lines(),
              StopError(unreadable[k], gallery.dir));
  }
  const std::string placeholder = ReadBytes(gallery.Output("thumb/thumb3.jpg"));
  for (const std::size_t i : {1, 2, 4, 5}) {
    for (const auto& output :
         {FullSizePath(gallery.settings, i), ThumbnailPath(gallery.settings, i)}) {
      const auto decoded = test::ReadJpeg(output);
      EXPECT_EQ(decoded.width, 40) << output;
      EXPECT_EQ(decoded.height, 30) << output;
      EXPECT_TRUE(ReadBytes(output) == placeholder) << output << " is not a plain gray picture";
    }
  }
  EXPECT_EQ(test::ReadJpeg(gallery.Output("orig/orig0.jpg")).width, 24);
  EXPECT_EQ(RecordedPictures(gallery), (std::vector<std::size_t>{0, 3}));

  const GalleryRunSummary again = gallery.Run();
  EXPECT_EQ(again.unchanged, 2u);
  EXPECT_EQ(again.skipped.size(), 4u);
}

// A destination whose folder cannot be made stops the run before anything is made, even
// when unreadable pictures are skipped, and whether the first picture can be read or not.
class SkipDestinationTest : public testing::TestWithParam<bool> {};

TEST_P(SkipDestinationTest, AFileWhereAFolderShouldBeStopsTheRun) {
  Gallery gallery(2);
  if (GetParam()) gallery.sources[0] = test::TestData("jpeg-bad/gen-truncated-in-headers.jpg");
  gallery.settings.unreadable = UnreadablePictures::SkipThem;
  fs::create_directories(gallery.settings.destination);
  test::WriteBytes(gallery.Output("thumb"), "a file, not a folder");
  try {
    gallery.Run();
    ADD_FAILURE() << "no error";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create folder " + gallery.Output("thumb"));
    EXPECT_EQ(error.reason(), "Not a directory");
  }
  EXPECT_EQ(test::FolderNames(gallery.Output("orig")), std::vector<std::string>{});
  EXPECT_EQ(RecordedPictures(gallery), std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(FirstPicture, SkipDestinationTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Unreadable" : "Good"; });

}  // namespace
}  // namespace lumora
