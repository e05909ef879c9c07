// lumora-make as scripts and habits use it: a gallery made inside the folder of its own
// photos, Ctrl+C and SIGTERM sent to the running program, two programs into one folder at
// once, and folders that cannot take the gallery (a full or read-only disk, a record that
// cannot be written). Each ends with a correct gallery or a clear message, and the same
// command run again finishes the gallery.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "destination_lock.h"
#include "make_test_support.h"
#include "run_record.h"
#include "small_disk.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::CheckedRecord;
using test::FilesBelow;
using test::FolderNames;
using test::MakeProcess;
using test::NumberedFiles;
using test::Outcome;
using test::ReadBytes;
using test::RunMake;
using test::StampsBelow;
using test::TempDir;

std::vector<std::size_t> UpTo(std::size_t count) {
  std::vector<std::size_t> numbers(count);
  std::iota(numbers.begin(), numbers.end(), std::size_t{0});
  return numbers;
}

class MakeInUse : public testing::Test {
 protected:
  // The three test photos in `folder`, unchanged for a while, as photos on a disk are: a
  // re-run may leave their pictures as they are. Links to the test data, whose change time
  // is that of the checkout: a copy's would be now, and no test can set it back.
  std::vector<std::string> OldPhotos(const fs::path& folder) {
    return test::SettledLinks(test::TestData("photos"), folder);
  }

  // lumora-make's arguments for `count` pictures into `destination`, the photos in turn.
  static std::vector<std::string> Command(const std::string& destination,
                                          const std::vector<std::string>& photos, std::size_t count,
                                          std::vector<std::string> options = {"--quiet"}) {
    options.push_back(destination);
    for (std::size_t i = 0; i < count; ++i) options.push_back(photos[i % photos.size()]);
    return options;
  }

  // The gallery a run into an empty folder gives for `arguments`, whose destination is
  // replaced.
  std::map<std::string, std::string> FreshGallery(std::vector<std::string> arguments,
                                                  const std::string& destination) {
    for (std::string& argument : arguments)
      if (argument == destination) argument = temp / "fresh";
    const Outcome fresh = RunMake(arguments, scratch);
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    return FilesBelow(temp / "fresh");
  }

  TempDir temp;
  TempDir scratch;
};

// 1. `lumora-make ~/Pictures/gallery ~/Pictures`, twice: the gallery is not its own source.

TEST_F(MakeInUse, AGalleryInsideItsOwnPhotosIsNotItsOwnSource) {
  const fs::path pictures = temp.path() / "Pictures";
  OldPhotos(pictures);
  OldPhotos(pictures / "trip");
  const std::string gallery = (pictures / "gallery").string();
  const std::vector<std::string> command = {"--quiet", gallery, pictures.string()};
  ASSERT_EQ(RunMake(command, scratch).status, 0);
  EXPECT_EQ(FolderNames(gallery + "/orig"), NumberedFiles("orig", 6));
  const auto first = FilesBelow(gallery);
  auto firstStamps = StampsBelow(gallery);
  firstStamps.erase("index.html");  // written again by every run that completes

  const Outcome again = RunMake(command, scratch);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(FilesBelow(gallery), first);
  auto stamps = StampsBelow(gallery);
  stamps.erase("index.html");
  EXPECT_EQ(stamps, firstStamps) << "pictures were made again";

  // Without its record the gallery is still passed over, as the run's destination; its
  // pictures are then all made again, the same.
  fs::remove(RunRecordPath(gallery));
  ASSERT_EQ(RunMake(command, scratch).status, 0);
  EXPECT_EQ(FilesBelow(gallery), first);

  // A second gallery of the same photos passes over the first one, known by its record.
  const std::string web = (pictures / "web").string();
  ASSERT_EQ(RunMake({"--quiet", web, pictures.string()}, scratch).status, 0);
  EXPECT_EQ(FilesBelow(web), first);
}

// 2. Ctrl+C and SIGTERM in the middle of a run.

struct StopCase {
  std::string name;
  std::vector<int> signals;  // sent one right after the other
  int status;
};
void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

class StoppedBySignal : public MakeInUse, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppedBySignal, KeepsWhatIsInPlaceAndTheSameCommandFinishesTheGallery) {
  // Enough pictures, made one at a time, that the run is in the middle when it is stopped.
  constexpr std::size_t kPictures = 300;
  const std::string dest = temp / "g";
  const auto command =
      Command(dest, OldPhotos(temp / "photos"), kPictures, {"--quiet", "--jobs", "1"});
  fs::create_directories(dest + "/thumb");  // watched from before the program starts
  test::RenamesInto thumbnails(dest + "/thumb");
  MakeProcess make(command);
  ASSERT_TRUE(thumbnails.WaitFor(3));
  for (const int signal : GetParam().signals) make.Signal(signal);
  const Outcome stopped = make.Finish();

  EXPECT_EQ(stopped.status, GetParam().status) << stopped.err;
  const std::string name = GetParam().signals.front() == SIGINT ? "SIGINT" : "SIGTERM";
  EXPECT_EQ(stopped.err.rfind("lumora-make: stopped by " + name + " with ", 0), 0u) << stopped.err;
  const std::size_t made = FolderNames(dest + "/orig").size();
  ASSERT_GE(made, 3u);
  ASSERT_LT(made, kPictures) << "the run ended before the signal came";
  // Whole pictures in order, both files of each, and no temporary file.
  EXPECT_EQ(FolderNames(dest + "/orig"), NumberedFiles("orig", made));
  EXPECT_EQ(FolderNames(dest + "/thumb"), NumberedFiles("thumb", made));
  EXPECT_NO_THROW(test::ReadJpeg(dest + "/orig/orig" + std::to_string(made - 1) + ".jpg"));
  EXPECT_EQ(CheckedRecord(dest), UpTo(made));
  EXPECT_FALSE(fs::exists(dest + "/index.html"));

  // The same command makes only what is missing, and gives what a fresh run gives.
  const auto before = StampsBelow(dest);
  const Outcome finished = RunMake(command, scratch);
  ASSERT_EQ(finished.status, 0) << finished.err;
  const auto after = StampsBelow(dest);
  for (const auto& [file, stamp] : before) EXPECT_EQ(after.at(file), stamp) << file;
  EXPECT_EQ(after.size(), before.size() + 2 * (kPictures - made) + 1);  // and the page
  EXPECT_EQ(FilesBelow(dest), FreshGallery(command, dest));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal,
                         testing::Values(StopCase{"CtrlC", {SIGINT}, 130},
                                         StopCase{"Terminated", {SIGTERM}, 143}),
                         [](const auto& info) { return info.param.name; });

// A second signal, sent while the run stops after a Ctrl+C, ends the program at once by the
// signal's own action: each picture in place is whole all the same, and the same command
// finishes the gallery, removing the temporary files the program left.
struct SecondSignalCase {
  std::string name;
  int second;  // sent with a SIGINT
};
void PrintTo(const SecondSignalCase& stop, std::ostream* out) { *out << stop.name; }

class EndedBySecondSignal : public MakeInUse,
                            public testing::WithParamInterface<SecondSignalCase> {};

TEST_P(EndedBySecondSignal, LeavesOnlyWholePicturesInPlace) {
  constexpr std::size_t kPictures = 300;
  const std::string dest = temp / "g";
  const auto command =
      Command(dest, OldPhotos(temp / "photos"), kPictures, {"--quiet", "--jobs", "1"});
  fs::create_directories(dest + "/thumb");  // watched from before the program starts
  test::RenamesInto thumbnails(dest + "/thumb");
  MakeProcess make(command);
  ASSERT_TRUE(thumbnails.WaitFor(3));
  // Both are sent while the program is stopped, so that neither comes too late, after the
  // run has stopped; it then takes them one after the other (one on its main thread, so
  // that two SIGINTs are not merged into one), as a person's second Ctrl+C.
  make.Signal(SIGSTOP);
  make.SignalMainThread(SIGINT);
  make.Signal(GetParam().second);
  make.Signal(SIGCONT);
  const Outcome ended = make.Finish();

  // Either may be the one taken first.
  EXPECT_TRUE(ended.signal == SIGINT || ended.signal == GetParam().second)
      << "status " << ended.status << ": " << ended.err;
  // The temporary files of the pictures being made may be left: hidden, and no picture.
  const auto isTemporary = [](const std::string& name) { return name.front() == '.'; };
  std::size_t whole = 0;
  for (const std::string folder : {"orig", "thumb"})
    for (const std::string& name : FolderNames(dest + "/" + folder)) {
      if (isTemporary(name)) continue;
      const std::string bytes = ReadBytes(dest + "/" + folder + "/" + name);
      EXPECT_EQ(bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 2)), "\xFF\xD9")
          << name << " is not a whole JPEG";
      ++whole;
    }
  EXPECT_GE(whole, 6u);
  CheckedRecord(dest);  // whatever it names is as it says
  EXPECT_FALSE(fs::exists(dest + "/index.html"));

  // The same command finishes the gallery and removes the temporary files left.
  const Outcome finished = RunMake(command, scratch);
  ASSERT_EQ(finished.status, 0) << finished.err;
  EXPECT_EQ(FilesBelow(dest), FreshGallery(command, dest));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySecondSignal,
                         testing::Values(SecondSignalCase{"CtrlCTwice", SIGINT},
                                         SecondSignalCase{"CtrlCThenTerminated", SIGTERM}),
                         [](const auto& info) { return info.param.name; });

// 3. Two runs into one folder.

TEST_F(MakeInUse, TwoRunsStartedAtOnceGiveOneWholeGallery) {
  constexpr std::size_t kPictures = 60;
  const std::string dest = temp / "g";
  const auto command =
      Command(dest, OldPhotos(temp / "photos"), kPictures, {"--quiet", "--jobs", "1"});
  MakeProcess first(command);
  MakeProcess second(command);
  const Outcome outcomes[] = {first.Finish(), second.Finish()};
  for (const Outcome& outcome : outcomes) {
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The later one waited, unless the other had ended before it began.
    EXPECT_TRUE(outcome.err.empty() ||
                outcome.err == "lumora-make: waiting for another run into " + dest + "\n")
        << outcome.err;
  }
  EXPECT_EQ(CheckedRecord(dest), UpTo(kPictures));
  EXPECT_EQ(FilesBelow(dest), FreshGallery(command, dest));
}

TEST_F(MakeInUse, ARunWaitsForTheRunBeforeItAndSaysSo) {
  const std::string dest = temp / "g";
  const auto command = Command(dest, OldPhotos(temp / "photos"), 3);
  std::optional<DestinationLock> other = DestinationLock::TakeNow(dest);
  const std::string waiting = "lumora-make: waiting for another run into " + dest + "\n";
  MakeProcess make(command);
  ASSERT_TRUE(make.WaitForError(waiting));
  EXPECT_EQ(FolderNames(dest), std::vector<std::string>{".lumora-lock"});
  other.reset();
  const Outcome outcome = make.Finish();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, waiting);
  EXPECT_EQ(FilesBelow(dest), FreshGallery(command, dest));
}

// While another run holds the folder: --no-wait stops at once, a signal ends the wait; both
// write nothing.
TEST_F(MakeInUse, WhileAnotherRunHoldsTheFolderNothingIsWritten) {
  const std::string dest = temp / "g";
  const auto photos = OldPhotos(temp / "photos");
  const DestinationLock other = DestinationLock::TakeNow(dest);
  const std::vector<std::string> justTheLock = {".lumora-lock"};

  const Outcome noWait = RunMake(Command(dest, photos, 3, {"--no-wait"}), scratch);
  EXPECT_EQ(noWait.status, 1);
  EXPECT_EQ(noWait.err, "lumora-make: Another run is making a gallery in " + dest +
                            "; create the gallery again when it has ended.\n");
  EXPECT_EQ(FolderNames(dest), justTheLock);

  for (const auto& [signal, status, name] :
       {std::tuple{SIGINT, 130, "SIGINT"}, std::tuple{SIGTERM, 143, "SIGTERM"}}) {
    MakeProcess make(Command(dest, photos, 3));
    ASSERT_TRUE(make.WaitForError("waiting for another run into " + dest + "\n"));
    make.Signal(signal);
    const Outcome outcome = make.Finish();
    EXPECT_EQ(outcome.status, status) << outcome.err;
    EXPECT_NE(outcome.err.find(std::string("stopped by ") + name +
                               " while waiting for another run into " + dest + "; nothing written"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(FolderNames(dest), justTheLock) << name;
  }
}

// 4. Folders that cannot take the gallery: the run stops with the reason, what was there
// stays whole, and a run once the folder can take it completes.

TEST_F(MakeInUse, RecordThatCannotBeWrittenStopsTheRun) {
  const std::string dest = temp / "g";
  fs::create_directories(RunRecordPath(dest));  // a folder where the record goes
  const auto command = Command(dest, OldPhotos(temp / "photos"), 3);
  const Outcome outcome = RunMake(command, scratch);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "lumora-make: Cannot create file " + RunRecordPath(dest) +
                             ".\nReason: " + std::strerror(EISDIR) + "\n");
  EXPECT_EQ(FolderNames(dest + "/orig"), NumberedFiles("orig", 3));
  EXPECT_FALSE(fs::exists(dest + "/index.html"));

  fs::remove(RunRecordPath(dest));
  ASSERT_EQ(RunMake(command, scratch).status, 0);
  EXPECT_EQ(CheckedRecord(dest), UpTo(3));
  EXPECT_EQ(FilesBelow(dest), FreshGallery(command, dest));
}

TEST_F(MakeInUse, FullDiskStopsTheRunAndKeepsTheEarlierGallery) {
  MOUNT_SMALL_DISK(disk, temp / "disk", 1 << 20);  // room for five pictures or so
  const std::string dest = *disk / "g";
  const auto photos = OldPhotos(temp / "photos");
  ASSERT_EQ(RunMake(Command(dest, photos, 2), scratch).status, 0);
  const auto earlier = StampsBelow(dest);
  const std::string earlierPage = ReadBytes(dest + "/index.html");

  const auto command = Command(dest, photos, 30);
  const Outcome full = RunMake(command, scratch);
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find(dest + "/"), std::string::npos) << full.err;
  EXPECT_NE(full.err.find(std::strerror(ENOSPC)), std::string::npos) << full.err;
  const std::size_t made = FolderNames(dest + "/orig").size();
  EXPECT_EQ(FolderNames(dest + "/orig"), NumberedFiles("orig", made));
  EXPECT_EQ(FolderNames(dest + "/thumb"), NumberedFiles("thumb", made));
  const auto stamps = StampsBelow(dest);
  for (const char* file : {"orig/orig0.jpg", "orig/orig1.jpg", "thumb/thumb1.jpg"})
    EXPECT_EQ(stamps.at(file), earlier.at(file)) << file;
  EXPECT_EQ(ReadBytes(dest + "/index.html"), earlierPage);
  const auto recorded = CheckedRecord(dest);  // the earlier record, or a new one: true
  EXPECT_GE(recorded.size(), 2u);

  disk->MakeWritable(64 << 20);
  const Outcome roomy = RunMake(command, scratch);
  ASSERT_EQ(roomy.status, 0) << roomy.err;
  EXPECT_EQ(FilesBelow(dest), FreshGallery(command, dest));
}

TEST_F(MakeInUse, ReadOnlyDiskStopsTheRunAndKeepsTheEarlierGallery) {
  MOUNT_SMALL_DISK(disk, temp / "disk", 4 << 20);
  const std::string dest = *disk / "g";
  const auto photos = OldPhotos(temp / "photos");
  ASSERT_EQ(RunMake(Command(dest, photos, 2), scratch).status, 0);
  const auto earlier = FilesBelow(dest);
  const std::string earlierRecord = ReadBytes(RunRecordPath(dest));
  disk->MakeReadOnly();

  const auto command = Command(dest, photos, 3);
  const Outcome readOnly = RunMake(command, scratch);
  EXPECT_EQ(readOnly.status, 1);
  // Pictures 0 and 1 are in place already: picture 2 is the first file to write.
  EXPECT_EQ(readOnly.err, "lumora-make: Cannot create file " + dest + "/orig/orig2.jpg.\n" +
                              "Reason: " + std::strerror(EROFS) + "\n");
  EXPECT_EQ(FilesBelow(dest), earlier);
  EXPECT_EQ(ReadBytes(RunRecordPath(dest)), earlierRecord);

  disk->MakeWritable(4 << 20);
  ASSERT_EQ(RunMake(command, scratch).status, 0);
  EXPECT_EQ(FilesBelow(dest), FreshGallery(command, dest));
}

}  // namespace
}  // namespace lumora
