// Gallery folders others can write into (a web server's folder, a synced or unpacked one):
// whatever they put at the names a run writes, the run never writes through it, never
// waits on it, and leaves the gallery holding only its own pictures.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "destination_lock.h"
#include "errors.h"
#include "gallery_run.h"
#include "pictures_in_place.h"
#include "run_record.h"
#include "small_disk.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::FolderNames;
using test::ReadBytes;
using test::TempDir;

// Two small pictures, settled, made into `dest`; the owner's files are in `owner`.
struct SharedGallery {
  SharedGallery() {
    fs::create_directories(owner);
    test::WriteBytes(ownersPhoto, "the owner's photo");
    for (int i = 0; i < 3; ++i) {
      test::JpegFixture fixture;
      fixture.width = 20 + 4 * i;
      fixture.height = 14 + 2 * i;
      sources.push_back(dir / ("p" + std::to_string(i) + ".jpg"));
      test::WriteJpeg(sources.back(), fixture);
    }
    settings.destination = dest;
    hooks.clock = test::ClockHoursAhead(1);
  }
  GalleryRunSummary Run(std::size_t pictures = 3) {
    GalleryList list;
    for (std::size_t i = 0; i < pictures; ++i) list.Append(sources[i]);
    return CreateGallery(list, settings, hooks, running, 2);
  }
  // The owner's folder as it is: every name and its bytes.
  std::map<std::string, std::string> OwnersFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& name : FolderNames(owner)) files[name] = ReadBytes(owner + "/" + name);
    return files;
  }

  TempDir dir;
  const std::string dest = dir / "gallery";
  const std::string owner = dir / "owner";
  const std::string ownersPhoto = owner + "/photo.jpg";
  std::vector<std::string> sources;
  GallerySettings settings;
  GalleryRunHooks hooks;
  std::atomic<bool> running{false};
};

struct Layout {
  std::string name;
  std::function<void(SharedGallery&)> put;  // into the gallery before a run
  std::string error = {};                   // the run's error, empty when it completes
  // Album pages with view copies (of pictures 1 and 2) in both runs.
  bool viewCopies = false;
};
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

void Link(const std::string& target, const std::string& at) {
  fs::create_directories(fs::path(at).parent_path());
  fs::create_symlink(target, at);
}

class HostileDestinationTest : public testing::TestWithParam<Layout> {};

// Both into a new folder that already holds the layout, and into a gallery made before.
TEST_P(HostileDestinationTest, NothingIsWrittenThroughWhatOthersPutThere) {
  for (const bool madeBefore : {false, true}) {
    SCOPED_TRACE(madeBefore ? "into a gallery made before" : "into a new folder");
    SharedGallery gallery;
    if (GetParam().viewCopies)
      gallery.settings.album = test::StandInAlbum(gallery.dir / "assets", 22);
    if (madeBefore) {
      gallery.Run();
      fs::remove(gallery.dest + "/.lumora-lock");
    }
    const auto owners = gallery.OwnersFiles();
    fs::create_directories(gallery.dest);
    GetParam().put(gallery);

    std::string error;
    try {
      gallery.Run();
    } catch (const LumoraError& failure) {
      error = failure.what();
      if (const auto at = error.find(gallery.dest); at != std::string::npos)
        error.erase(at, gallery.dest.size());  // the expected texts name files below it
    }
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(gallery.OwnersFiles(), owners);
    if (!error.empty()) continue;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_FALSE(fs::is_symlink(FullSizePath(gallery.settings, i)));
      EXPECT_EQ(test::ReadJpeg(FullSizePath(gallery.settings, i)).width, 20 + 4 * i);
      EXPECT_FALSE(fs::is_symlink(ThumbnailPath(gallery.settings, i)));
      if (GetParam().viewCopies && i > 0) {
        EXPECT_FALSE(fs::is_symlink(ViewPath(gallery.settings, i)));
        EXPECT_EQ(test::ReadJpeg(ViewPath(gallery.settings, i)).width, 22);
      }
    }
    // The record is the gallery's own again, and a re-run finds everything in place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(RunRecordPath(gallery.dest))));
    EXPECT_EQ(gallery.Run().unchanged, 3u);
  }
}

const std::string kLockRefused = "Cannot lock the gallery with ";

INSTANTIATE_TEST_SUITE_P(
    Layouts, HostileDestinationTest,
    testing::Values(Layout{"LinkAtAFullSizeCopy",
                           [](SharedGallery& g) {
                             fs::remove(g.dest + "/orig/orig0.jpg");
                             Link(g.ownersPhoto, g.dest + "/orig/orig0.jpg");
                           }},
                    Layout{"LinkAtAThumbnail",
                           [](SharedGallery& g) {
                             fs::remove(g.dest + "/thumb/thumb2.jpg");
                             Link(g.ownersPhoto, g.dest + "/thumb/thumb2.jpg");
                           }},
                    Layout{"LinkToAFileNotThereYet",  // would be made where the link points
                           [](SharedGallery& g) {
                             fs::remove(g.dest + "/orig/orig1.jpg");
                             Link(g.owner + "/made-by-the-run.jpg", g.dest + "/orig/orig1.jpg");
                           }},
                    Layout{"LinkAtAViewCopy",
                           [](SharedGallery& g) {
                             fs::remove(g.dest + "/view/view1.jpg");
                             Link(g.ownersPhoto, g.dest + "/view/view1.jpg");
                           },
                           "", true},
                    Layout{"LinkToAViewCopyNotThereYet",
                           [](SharedGallery& g) {
                             fs::remove(g.dest + "/view/view2.jpg");
                             Link(g.owner + "/made-by-the-run.jpg", g.dest + "/view/view2.jpg");
                           },
                           "", true},
                    Layout{"LinkAtTheRecord",
                           [](SharedGallery& g) {
                             fs::remove(RunRecordPath(g.dest));
                             Link(g.ownersPhoto, RunRecordPath(g.dest));
                           }},
                    Layout{"PipeAtTheRecord",  // would block the run for ever, holding the lock
                           [](SharedGallery& g) {
                             fs::remove(RunRecordPath(g.dest));
                             ASSERT_EQ(::mkfifo(RunRecordPath(g.dest).c_str(), 0600), 0);
                           }},
                    Layout{"RecordOverTheCap",
                           [](SharedGallery& g) {
                             test::WriteBytes(RunRecordPath(g.dest), "lumora-record 4\n");
                             fs::resize_file(RunRecordPath(g.dest), kMaxRunRecordBytes + 1);
                           }},
                    Layout{"LinkAtTheLock",
                           [](SharedGallery& g) { Link(g.ownersPhoto, g.dest + "/.lumora-lock"); },
                           kLockRefused + "/.lumora-lock"},
                    Layout{
                        "LinkAtTheLockToAFileNotThereYet",  // would be made where the link points
                        [](SharedGallery& g) {
                          Link(g.owner + "/made-by-the-lock", g.dest + "/.lumora-lock");
                        },
                        kLockRefused + "/.lumora-lock"},
                    Layout{"PipeAtTheLock",
                           [](SharedGallery& g) {
                             ASSERT_EQ(::mkfifo((g.dest + "/.lumora-lock").c_str(), 0600), 0);
                           },
                           kLockRefused + "/.lumora-lock"},
                    Layout{"FolderAtTheLock",
                           [](SharedGallery& g) { fs::create_directory(g.dest + "/.lumora-lock"); },
                           kLockRefused + "/.lumora-lock"},
                    Layout{"FolderAtAFullSizeCopy",
                           [](SharedGallery& g) {
                             fs::remove(g.dest + "/orig/orig0.jpg");
                             fs::create_directories(g.dest + "/orig/orig0.jpg/inside");
                           },
                           "Cannot create file /orig/orig0.jpg"}),
    [](const auto& info) { return info.param.name; });

// A run killed hard (SIGKILL, a power cut) leaves its temporary files; the next removes
// them, and only them: the files of the run's own naming in its own folders.
TEST(GalleryLeftovers, TemporaryFilesOfAKilledRunAreRemoved) {
  SharedGallery gallery;
  gallery.Run();
  const std::vector<std::string> leftovers = {"orig/.orig1.jpg.a1B2c3", "thumb/.thumb17.jpg.ZZZZZZ",
                                              "orig/.lumora.abcdef",    "..lumora-record.Qw3rty",
                                              ".index.html.000000",     "view/.view4.jpg.Qw3rty",
                                              "view/.lumora.abcdef"};
  const std::vector<std::string> others = {"orig/.keep",
                                           "orig/.photo.jpg.a1B2c3",
                                           "orig/notes.txt",
                                           "thumb/.thumb1.jpg.a1B2",
                                           "thumb/.thumbX.jpg.a1B2c3",
                                           "view/.orig1.jpg.a1B2c3",
                                           ".hidden.abcdef"};
  fs::create_directories(gallery.dest + "/view");  // of album pages before
  for (const auto& name : leftovers) test::WriteBytes(gallery.dest + "/" + name, "part");
  for (const auto& name : others) test::WriteBytes(gallery.dest + "/" + name, "someone's");
  // A link named as a temporary file is no file of the run's.
  Link(gallery.ownersPhoto, gallery.dest + "/orig/.orig2.jpg.linked");

  EXPECT_EQ(gallery.Run().unchanged, 3u);
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(gallery.dest + "/" + name)) << name;
  for (const auto& name : others) EXPECT_EQ(ReadBytes(gallery.dest + "/" + name), "someone's");
  EXPECT_TRUE(fs::is_symlink(gallery.dest + "/orig/.orig2.jpg.linked"));
}

// A picture taken out of the gallery is not left published at a guessable address, but a
// run removes only what its earlier record says this gallery made, as it made it.
TEST(GalleryLeftovers, OnlyTheGallerysOwnPicturesStay) {
  SharedGallery gallery;
  gallery.Run();
  test::WriteBytes(gallery.dest + "/orig/orig9.jpg", "the record does not know it");
  test::WriteBytes(gallery.dest + "/thumb/thumb2.jpg", "replaced since by someone");

  const GalleryRunSummary summary = gallery.Run(1);
  EXPECT_EQ(summary.removed, 2u);
  EXPECT_EQ(FolderNames(gallery.dest + "/orig"),
            (std::vector<std::string>{"orig0.jpg", "orig9.jpg"}));
  EXPECT_EQ(FolderNames(gallery.dest + "/thumb"),
            (std::vector<std::string>{"thumb0.jpg", "thumb2.jpg"}));
  EXPECT_EQ(ReadRunRecord(gallery.dest).pictures.size(), 1u);
  EXPECT_EQ(gallery.Run(1).removed, 0u);

  // New names: the pictures under the old ones go.
  gallery.settings.fullSizeName = "big";
  gallery.settings.thumbnailName = "small";
  EXPECT_EQ(gallery.Run(1).removed, 1u);
  EXPECT_EQ(FolderNames(gallery.dest + "/orig"),
            (std::vector<std::string>{"big0.jpg", "orig9.jpg"}));
}

// A run killed near its end made most of its pictures: the record it keeps as it goes says
// so, and the next run makes again only what the killed one made in its last moments.
TEST(GalleryRecord, IsKeptAsTheRunGoes) {
  SharedGallery gallery;
  std::vector<std::size_t> recordedMidway;
  gallery.hooks.pictureMade = [&](std::size_t made, std::uint64_t) {
    if (made == 1)
      std::this_thread::sleep_for(PicturesInPlace::kKeepInterval + std::chrono::milliseconds(100));
    if (made == 3)
      for (const auto& [number, picture] : ReadRunRecord(gallery.dest).pictures)
        recordedMidway.push_back(number);
  };
  gallery.Run();
  EXPECT_EQ(recordedMidway, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(ReadRunRecord(gallery.dest).pictures.size(), 3u);
}

// A picture whose full-size copy was put in place but whose thumbnail could not be is not
// recorded as in place: the next run makes it again, whole.
TEST(GalleryRecord, AHalfReplacedPictureIsMadeAgain) {
  SharedGallery gallery;
  gallery.Run();
  test::WriteBytes(gallery.sources[1], ReadBytes(gallery.sources[2]));  // a new picture 1
  fs::remove(gallery.dest + "/thumb/thumb1.jpg");
  fs::create_directories(gallery.dest + "/thumb/thumb1.jpg/in-the-way");
  EXPECT_THROW(gallery.Run(), LumoraError);
  EXPECT_EQ(test::ReadJpeg(gallery.dest + "/orig/orig1.jpg").width, 28);  // the new copy
  const RunRecord record = ReadRunRecord(gallery.dest);
  EXPECT_EQ(record.pictures.count(1), 0u);

  fs::remove_all(gallery.dest + "/thumb/thumb1.jpg");
  EXPECT_EQ(gallery.Run().unchanged, 2u);
  EXPECT_EQ(test::ReadJpeg(gallery.dest + "/thumb/thumb1.jpg").width, 100);
}

// A re-run that changes nothing writes nothing, so it works where nothing can be written;
// without a lock file there, it says it ran without the lock.
TEST(GalleryRecord, AnUnchangedRerunWorksOnAReadOnlyDisk) {
  TempDir dir;
  MOUNT_SMALL_DISK(disk, dir / "disk", 4 << 20);
  SharedGallery gallery;
  gallery.settings.destination = *disk / "gallery";
  gallery.Run();
  EXPECT_EQ(gallery.Run().withoutLock, "");
  fs::remove(*disk / "gallery/.lumora-lock");
  disk->MakeReadOnly();
  const GalleryRunSummary summary = gallery.Run();
  EXPECT_EQ(summary.unchanged, 3u);
  EXPECT_EQ(summary.withoutLock, std::strerror(EROFS));
}

}  // namespace
}  // namespace lumora
