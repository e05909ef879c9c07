// Failing disks and files that change under a running gallery: a destination that fills up
// in the middle of a picture, a read-only destination, a destination that is a file, sources
// that disappear or are replaced mid-run, and page files saved to a full or read-only disk.
// In every case: an error naming the file, everything written before it intact, no temporary
// file left behind, and a following run to a good destination succeeds.
//
// Full and read-only disks are small tmpfs mounts (small_disk.h): those tests need root, and
// are skipped elsewhere but not in CI.

#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "errors.h"
#include "gallery_run.h"
#include "page_document.h"
#include "run_record.h"
#include "small_disk.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::FolderNames;
using test::ReadBytes;
using test::TempDir;

constexpr std::size_t kPage = test::kDiskPage;

std::size_t Pages(std::size_t bytes) { return test::DiskPages(bytes); }

// Names of temporary files (hidden names) in the folders given, to be none.
std::vector<std::string> TemporaryFiles(const std::vector<fs::path>& folders) {
  std::vector<std::string> found;
  for (const auto& folder : folders)
    for (const auto& name : FolderNames(folder))
      if (name.front() == '.') found.push_back((folder / name).string());
  return found;
}

class FaultInjectionTest : public testing::Test {
 protected:
  // A picture of noise: it compresses badly, so its outputs have a predictable, large size.
  std::string NoisePicture(const std::string& name, unsigned seed) {
    test::JpegFixture fixture;
    fixture.width = 256;
    fixture.height = 192;
    std::minstd_rand random(seed);
    fixture.pixel = [&random](int, int, std::uint8_t rgb[3]) {
      for (int i = 0; i < 3; ++i) rgb[i] = static_cast<std::uint8_t>(random());
    };
    const std::string path = dir / name;
    test::WriteJpeg(path, fixture);
    return path;
  }
  GalleryList NoisePictures(int count) {
    GalleryList list;
    for (int i = 0; i < count; ++i)
      list.Append(NoisePicture("source" + std::to_string(i) + ".jpg", 1000u + i));
    return list;
  }

  GalleryRunSummary Run(const GalleryList& list, const std::string& destination, int jobs = 1) {
    settings.destination = destination;
    return CreateGallery(list, settings, hooks, running, jobs);
  }
  // Runs and expects a LumoraError, which it gives back.
  LumoraError RunExpectingError(const GalleryList& list, const std::string& destination,
                                int jobs = 1) {
    try {
      Run(list, destination, jobs);
    } catch (const LumoraError& error) {
      return error;
    }
    ADD_FAILURE() << "the run to " << destination << " ended without an error";
    return LumoraError("");
  }

  // After a failure, the core still works: a run to a good destination writes its pictures.
  void ExpectAGoodRunStillWorks() {
    GalleryList list;
    list.Append(NoisePicture("afterwards.jpg", 7));
    const std::string good = dir / "good";
    fs::create_directories(good);
    GalleryRunHooks noHooks;
    std::swap(hooks, noHooks);
    EXPECT_EQ(Run(list, good).pictures, 1u);
    std::swap(hooks, noHooks);
    EXPECT_EQ(test::ReadJpeg(good + "/orig/orig0.jpg").width, 256);
  }

  TempDir dir;
  GallerySettings settings;
  GalleryRunHooks hooks;
  std::atomic<bool> running{false};
};

std::vector<std::string> Numbered(const std::string& base, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(base + std::to_string(i) + ".jpg");
  return names;
}

TEST_F(FaultInjectionTest, DestinationFillsUpInTheMiddleOfAPicture) {
  constexpr int kPictures = 5;
  constexpr int kFull = 3;  // pictures 0..2 fit, picture 3 does not
  const GalleryList list = NoisePictures(kPictures);
  const std::string pageText = "<html>\n<body>\n</body>\n</html>\n";

  // The sizes of the outputs, from the same run to a roomy destination.
  Run(list, dir / "roomy");
  std::size_t capacity = Pages(EncodePageFile(pageText).size());
  for (int i = 0; i < kFull; ++i)
    capacity += Pages(fs::file_size(dir / ("roomy/orig/orig" + std::to_string(i) + ".jpg"))) +
                Pages(fs::file_size(dir / ("roomy/thumb/thumb" + std::to_string(i) + ".jpg")));
  const std::size_t pictureK =
      fs::file_size(dir / ("roomy/orig/orig" + std::to_string(kFull) + ".jpg"));
  ASSERT_GT(pictureK, 4 * kPage);
  capacity += pictureK / 2 / kPage * kPage;

  MOUNT_SMALL_DISK(disk, dir / "disk", capacity);
  const std::string destination = *disk / "gallery";
  hooks.savePage = [&] { SavePageFile(*disk / "page.html", pageText); };
  const LumoraError error = RunExpectingError(list, destination);

  const std::string orig = destination + "/orig/orig" + std::to_string(kFull) + ".jpg";
  const std::string thumb = destination + "/thumb/thumb" + std::to_string(kFull) + ".jpg";
  EXPECT_TRUE(error.path() == orig || error.path() == thumb) << error.path();
  EXPECT_NE(std::string(error.what()).find(error.path()), std::string::npos) << error.what();
  EXPECT_NE(std::string(error.what()).find(std::strerror(ENOSPC)), std::string::npos)
      << error.what();
  EXPECT_EQ(FolderNames(destination + "/orig"), Numbered("orig", kFull));
  EXPECT_EQ(FolderNames(destination + "/thumb"), Numbered("thumb", kFull));
  for (int i = 0; i < kFull; ++i) {
    const std::string name = "/orig/orig" + std::to_string(i) + ".jpg";
    EXPECT_EQ(ReadBytes(destination + name), ReadBytes(dir / "roomy" + name)) << name;
  }
  EXPECT_EQ(ReadBytes(*disk / "page.html"), EncodePageFile(pageText));
  EXPECT_EQ(TemporaryFiles({destination + "/orig", destination + "/thumb", *disk / ""}),
            std::vector<std::string>{});
  ExpectAGoodRunStillWorks();
}

// With two workers, pictures after the failing one may be written at the same time, so the
// disk may run out a picture earlier; what was committed is still whole and in order.
TEST_F(FaultInjectionTest, DestinationFillsUpWhileTwoWorkersWrite) {
  const GalleryList list = NoisePictures(6);
  Run(list, dir / "roomy");
  const std::size_t capacity = 3 * Pages(fs::file_size(dir / "roomy/orig/orig0.jpg")) +
                               3 * Pages(fs::file_size(dir / "roomy/thumb/thumb0.jpg"));

  MOUNT_SMALL_DISK(disk, dir / "disk", capacity);
  const std::string destination = *disk / "gallery";
  const LumoraError error = RunExpectingError(list, destination, 2);

  const auto origs = FolderNames(destination + "/orig");
  ASSERT_LE(origs.size(), 3u);
  EXPECT_EQ(origs, Numbered("orig", static_cast<int>(origs.size())));
  EXPECT_EQ(FolderNames(destination + "/thumb"), Numbered("thumb", static_cast<int>(origs.size())));
  const std::string failing = std::to_string(origs.size()) + ".jpg";
  EXPECT_EQ(error.path().substr(error.path().size() - failing.size()), failing) << error.path();
  EXPECT_EQ(TemporaryFiles({destination + "/orig", destination + "/thumb"}),
            std::vector<std::string>{});
  ExpectAGoodRunStillWorks();
}

TEST_F(FaultInjectionTest, ReadOnlyDestinationKeepsTheEarlierGallery) {
  MOUNT_SMALL_DISK(disk, dir / "disk", 4 << 20);
  const std::string destination = *disk / "gallery";
  Run(NoisePictures(2), destination);
  const std::string earlier = ReadBytes(destination + "/orig/orig1.jpg");
  const std::string earlierRecord = ReadBytes(RunRecordPath(destination));
  disk->MakeReadOnly();

  GalleryList list;
  for (int i = 0; i < 3; ++i)
    list.Append(NoisePicture("new" + std::to_string(i) + ".jpg", 50u + i));
  const LumoraError error = RunExpectingError(list, destination);

  EXPECT_EQ(error.path(), destination + "/orig/orig0.jpg");
  EXPECT_EQ(std::string(error.what()), "Cannot create file " + destination + "/orig/orig0.jpg");
  EXPECT_EQ(error.reason(), std::strerror(EROFS));
  EXPECT_EQ(FolderNames(destination + "/orig"), Numbered("orig", 2));
  EXPECT_EQ(FolderNames(destination + "/thumb"), Numbered("thumb", 2));
  EXPECT_EQ(ReadBytes(destination + "/orig/orig1.jpg"), earlier);
  EXPECT_EQ(ReadBytes(RunRecordPath(destination)), earlierRecord);
  ExpectAGoodRunStillWorks();
}

// Fills the disk `file` is on: writes until the disk has no room left.
void FillUp(const std::string& file) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr) << std::strerror(errno);
  const std::string block(64 * 1024, 'x');
  while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
  }
  std::fclose(out);
}

// The disk fills up after the last picture is in place: the record is what cannot be
// written. The run says so, and the earlier record stays as it was, whole.
TEST_F(FaultInjectionTest, RecordThatCannotBeWrittenStopsTheRunAndKeepsTheEarlierOne) {
  MOUNT_SMALL_DISK(disk, dir / "disk", 4 << 20);
  const std::string destination = *disk / "gallery";
  GalleryList list = NoisePictures(2);
  for (const std::string& source : list.Entries()) test::SetModifiedTime(source, test::HoursAgo(1));
  hooks.clock = test::ClockHoursAhead(1);
  Run(list, destination);
  const std::string earlierRecord = ReadBytes(RunRecordPath(destination));
  ASSERT_EQ(ReadRunRecord(destination).pictures.size(), 2u);

  list.Append(NoisePicture("third.jpg", 3));
  hooks.pictureMade = [&](std::size_t made, std::uint64_t) {
    if (made == 3) FillUp(*disk / "filler");
  };
  const LumoraError error = RunExpectingError(list, destination);
  EXPECT_EQ(error.path(), RunRecordPath(destination));
  EXPECT_NE(std::string(error.what()).find(std::strerror(ENOSPC)), std::string::npos)
      << error.what();
  EXPECT_EQ(ReadBytes(RunRecordPath(destination)), earlierRecord);
  EXPECT_EQ(FolderNames(destination + "/orig"), Numbered("orig", 3));
  EXPECT_EQ(TemporaryFiles({destination + "/orig", destination + "/thumb"}),
            std::vector<std::string>{});
  EXPECT_EQ(FolderNames(destination),
            (std::vector<std::string>{".lumora-lock", ".lumora-record", "orig", "thumb"}));

  // With room again, the same run completes and records every picture.
  fs::remove(*disk / "filler");
  hooks.pictureMade = {};
  EXPECT_EQ(Run(list, destination).pictures, 3u);
  EXPECT_EQ(ReadRunRecord(destination).pictures.size(), 3u);
}

TEST_F(FaultInjectionTest, ReadOnlyDiskWithoutTheDestinationFolder) {
  MOUNT_SMALL_DISK(disk, dir / "disk", 1 << 20);
  disk->MakeReadOnly();
  const std::string destination = *disk / "gallery";
  const LumoraError error = RunExpectingError(NoisePictures(1), destination);
  // The reason is that of the step that failed, not that of a later one.
  EXPECT_EQ(std::string(error.what()), "Cannot create folder " + destination);
  EXPECT_EQ(error.reason(), std::strerror(EROFS));
  EXPECT_FALSE(fs::exists(destination));
  ExpectAGoodRunStillWorks();
}

// The destination, or one of its output folders, is a file: nothing is written, not even a
// copy without its thumbnail, the file is left as it was, and the error names it.
class DestinationIsAFileTest : public FaultInjectionTest,
                               public testing::WithParamInterface<std::string> {};

TEST_P(DestinationIsAFileTest, NamesTheFileAndWritesNothing) {
  const std::string destination = dir / "gallery";
  const std::string fileName = GetParam();  // below the destination; "" for itself
  const std::string file = fileName.empty() ? destination : destination + "/" + fileName;
  fs::create_directories(fs::path(file).parent_path());
  test::WriteBytes(file, "a file, not a folder");

  const LumoraError error = RunExpectingError(NoisePictures(2), destination);
  EXPECT_EQ(error.path(), file);
  EXPECT_EQ(std::string(error.what()), "Cannot create folder " + file);
  EXPECT_EQ(error.reason(), std::strerror(ENOTDIR));
  EXPECT_EQ(ReadBytes(file), "a file, not a folder");
  for (const char* folder : {"orig", "thumb"}) {
    if (fs::is_directory(destination + "/" + folder)) {
      EXPECT_EQ(FolderNames(destination + "/" + folder), std::vector<std::string>{}) << folder;
    }
  }
  ExpectAGoodRunStillWorks();
}

INSTANTIATE_TEST_SUITE_P(Files, DestinationIsAFileTest, testing::Values("", "orig", "thumb"),
                         [](const auto& info) {
                           return info.param.empty() ? std::string("Destination") : info.param;
                         });

// A later source is deleted or replaced while the run is going, after picture 0 is in place.
// With one worker the run has then started at most pictures 1 and 2, so picture 4 is read
// as it is after the change.
struct SourceChange {
  enum class Outcome { Completes, CannotOpen, NotAJpeg };
  std::string name;
  std::function<void(const std::string& source, const TempDir& dir)> change;
  Outcome outcome;
  std::string reason;  // the system's reason that goes with the error, if any
};
using Outcome = SourceChange::Outcome;
void PrintTo(const SourceChange& change, std::ostream* out) { *out << change.name; }

class SourceChangesTest : public FaultInjectionTest,
                          public testing::WithParamInterface<SourceChange> {};

TEST_P(SourceChangesTest, LaterPictureIsReadAsItIsWhenItsTurnComes) {
  constexpr int kChanged = 4;
  const GalleryList list = NoisePictures(6);
  const std::string source = list.At(kChanged);
  bool changed = false;
  hooks.setGauge = [&](int percent) {
    if (percent > 0 && !changed) {
      GetParam().change(source, dir);
      changed = true;
    }
  };
  const std::string destination = dir / "gallery";
  if (GetParam().outcome == Outcome::Completes) {
    EXPECT_EQ(Run(list, destination).pictures, 6u);
    EXPECT_EQ(test::ReadJpeg(destination + "/orig/orig4.jpg").width, 40);
  } else {
    const LumoraError error = RunExpectingError(list, destination);
    EXPECT_EQ(error.path(), source);
    EXPECT_EQ(error.reason(), GetParam().reason);
    EXPECT_EQ(std::string(error.what()), GetParam().outcome == Outcome::CannotOpen
                                             ? "Cannot open file " + source
                                             : "JPEG error #" + std::to_string(JERR_NO_SOI));
    EXPECT_EQ(FolderNames(destination + "/orig"), Numbered("orig", kChanged));
    EXPECT_EQ(FolderNames(destination + "/thumb"), Numbered("thumb", kChanged));
  }
  EXPECT_TRUE(changed);
  ExpectAGoodRunStillWorks();
}

// A file replaced the way programs save: written beside it and renamed over it.
void ReplaceWith(const std::string& source, const std::string& newFile) {
  fs::rename(newFile, source);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SourceChangesTest,
    testing::Values(SourceChange{"Deleted",
                                 [](const std::string& source, const TempDir&) {
                                   fs::remove(source);
                                 },
                                 Outcome::CannotOpen, std::strerror(ENOENT)},
                    SourceChange{"ReplacedByAFolder",
                                 [](const std::string& source, const TempDir&) {
                                   fs::remove(source);
                                   fs::create_directory(source);
                                 },
                                 Outcome::CannotOpen, std::strerror(EISDIR)},
                    SourceChange{"ReplacedByText",
                                 [](const std::string& source, const TempDir& dir) {
                                   test::WriteBytes(dir / "new.txt", "not a picture\n");
                                   ReplaceWith(source, dir / "new.txt");
                                 },
                                 Outcome::NotAJpeg, "Not a JPEG file: starts with 0x6e 0x6f"},
                    SourceChange{"ReplacedByAnotherPicture",
                                 [](const std::string& source, const TempDir& dir) {
                                   test::JpegFixture fixture;
                                   fixture.width = 40;
                                   fixture.height = 30;
                                   test::WriteJpeg(dir / "new.jpg", fixture);
                                   ReplaceWith(source, dir / "new.jpg");
                                 },
                                 Outcome::Completes, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(FaultInjectionTest, PageSavedToAFullDiskKeepsTheEarlierPage) {
  MOUNT_SMALL_DISK(disk, dir / "disk", 64 * 1024);
  const std::string page = *disk / "gallery.html";
  SavePageFile(page, "<html>\n</html>\n");
  test::WriteBytes(*disk / "filler", std::string(56 * 1024, 'x'));  // a page or so stays free

  try {
    SavePageFile(page, std::string(20 * 1024, 'p'));
    FAIL() << "saving to a full disk gave no error";
  } catch (const LumoraError& error) {
    EXPECT_EQ(error.path(), page);
    EXPECT_EQ(std::string(error.what()),
              "Cannot write file " + page + ": " + std::strerror(ENOSPC));
  }
  EXPECT_EQ(ReadBytes(page), "<html>\r\n</html>\r\n");
  EXPECT_EQ(TemporaryFiles({*disk / ""}), std::vector<std::string>{});

  fs::remove(*disk / "filler");  // with room again, the same save works
  SavePageFile(page, std::string(20 * 1024, 'p'));
  EXPECT_EQ(fs::file_size(page), 20u * 1024);
}

TEST_F(FaultInjectionTest, PageSavedToAReadOnlyFolderKeepsTheEarlierPage) {
  MOUNT_SMALL_DISK(disk, dir / "disk", 64 * 1024);
  const std::string page = *disk / "gallery.html";
  SavePageFile(page, "<html>\n</html>\n");
  disk->MakeReadOnly();

  for (const std::string& path : {page, *disk / "new.html"}) {
    try {
      SavePageFile(path, "<p>changed</p>\n");
      ADD_FAILURE() << "saving to a read-only folder gave no error";
    } catch (const LumoraError& error) {
      EXPECT_EQ(error.path(), path);
      EXPECT_EQ(std::string(error.what()), "Cannot create file " + path);
      EXPECT_EQ(error.reason(), std::strerror(EROFS));
    }
  }
  EXPECT_EQ(FolderNames(*disk / ""), std::vector<std::string>{"gallery.html"});
  EXPECT_EQ(ReadBytes(page), "<html>\r\n</html>\r\n");
  SavePageFile(dir / "elsewhere.html", "<p>changed</p>\n");  // the core still saves
  EXPECT_EQ(ReadBytes(dir / "elsewhere.html"), "<p>changed</p>\r\n");
}

}  // namespace
}  // namespace lumora
