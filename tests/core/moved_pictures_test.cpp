// Pictures that only changed numbers are renamed rather than made again, and the renames are
// safe wherever a run stops among them: every output name holds a whole picture that the
// record describes, or nothing, and the next run finishes the job.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "gallery_run.h"
#include "output_moves.h"
#include "pictures_in_place.h"
#include "run_record.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;

// Four small pictures of their own colours, settled an hour ago, made into a gallery.
struct Gallery {
  Gallery() {
    settings.destination = dir / "gallery";
    hooks.clock = test::ClockHoursAhead(1);
    for (int shade = 0; shade < 4; ++shade) sources.push_back(NewSource(shade));
  }
  std::string NewSource(int shade) {
    test::JpegFixture fixture;
    fixture.width = 20 + 4 * shade;
    fixture.height = 16;
    fixture.pixel = [shade](int x, int y, std::uint8_t rgb[3]) {
      rgb[0] = static_cast<std::uint8_t>(x * 9 + shade * 40);
      rgb[1] = static_cast<std::uint8_t>(y * 13 + shade * 70);
      rgb[2] = static_cast<std::uint8_t>(shade * 60);
    };
    std::string path = dir / "p";
    path += std::to_string(shade) + ".jpg";
    test::WriteJpeg(path, fixture);
    test::SetModifiedTime(path, test::HoursAgo(1));
    return path;
  }
  GalleryRunSummary Run(const std::string& destination) {
    GalleryList list;
    for (const auto& source : sources) list.Append(source);
    GallerySettings run = settings;
    run.destination = destination;
    std::atomic<bool> running{false};
    return CreateGallery(list, run, hooks, running, 2);
  }
  GalleryRunSummary Run() { return Run(settings.destination); }

  TempDir dir;
  GallerySettings settings;
  std::vector<std::string> sources;
  GalleryRunHooks hooks;
};

// The system's calls, but the process ends at once, as if killed, when it would make rename
// number `stopAt` (from 0).
class StoppingCalls : public FileCalls {
 public:
  explicit StoppingCalls(int stopAt) : stopAt_(stopAt) {}
  int Rename(const std::string& from, const std::string& to) override {
    if (renames_++ == stopAt_) ::_exit(kStopped);
    return FileCalls::System().Rename(from, to);
  }
  static constexpr int kStopped = 3;

 private:
  const int stopAt_;
  int renames_ = 0;
};

// What a run does before it makes anything, in a process of its own that ends at rename
// `stopAt`: gives whether it was stopped.
bool RenameInAChildStoppedAt(const Gallery& gallery, int stopAt) {
  const pid_t child = ::fork();
  if (child == 0) {
    StoppingCalls calls(stopAt);
    PicturesInPlace inPlace(gallery.settings, CheckedThumbnailSize(gallery.settings),
                            gallery.hooks.clock());
    PicturesInPlace::Plan plan = inPlace.PlanRun(gallery.sources, [] {});
    inPlace.RemoveLeftovers();
    inPlace.MoveInPlace(plan, calls);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return WEXITSTATUS(status) == StoppingCalls::kStopped;
}

// The numbered outputs in `folder` ("orig" or "thumb") that the record describes nowhere:
// not under their number, nor under a number a picture was moving from.
std::vector<std::string> Undescribed(const GallerySettings& settings, const RunRecord& record,
                                     const std::string& folder) {
  const bool fullSize = folder == "orig";
  const auto pathOf = [&](std::size_t number) {
    return fullSize ? FullSizePath(settings, number) : ThumbnailPath(settings, number);
  };
  std::set<std::string> described;
  for (const auto& [number, picture] : record.pictures) {
    const FileStamp& stamp = fullSize ? picture.fullSize : picture.thumbnail;
    for (const std::optional<std::size_t> at : {std::optional(number), picture.movedFrom})
      if (at && OutputStampOf(pathOf(*at)) == stamp) described.insert(pathOf(*at));
  }
  std::vector<std::string> undescribed;
  for (const auto& name : test::FolderNames(fs::path(settings.destination) / folder)) {
    const std::string path = settings.destination + "/" + folder + "/" + name;
    // A file parked under a temporary name is no output; the next run removes it.
    if (name.front() != '.' && !described.contains(path)) undescribed.push_back(path);
  }
  return undescribed;
}

std::map<std::string, std::string> Outputs(const std::string& destination) {
  std::map<std::string, std::string> files;
  for (const char* folder : {"orig", "thumb"})
    for (const auto& name : test::FolderNames(fs::path(destination) / folder))
      files[std::string(folder) + "/" + name] = ReadBytes(destination + "/" + folder + "/" + name);
  return files;
}

TEST(MovedPictures, RenamesStoppedAnywhereAreFinishedByTheNextRun) {
  struct Case {
    const char* name;
    std::function<void(Gallery&)> change;
    std::size_t added;  // new pictures, which the run after the stop makes
  };
  const Case cases[] = {
      {"OneAddedAtTheFront",
       [](Gallery& g) { g.sources.insert(g.sources.begin(), g.NewSource(7)); }, 1},
      {"FirstRemoved", [](Gallery& g) { g.sources.erase(g.sources.begin()); }, 0},
      // A cycle: one file waits under a temporary name while the other takes its place.
      {"TwoSwapped", [](Gallery& g) { std::swap(g.sources[0], g.sources[3]); }, 0},
  };
  for (const Case& c : cases) {
    bool stopped = true;
    for (int stopAt = 0; stopped; ++stopAt) {
      SCOPED_TRACE(std::string(c.name) + ", stopped at rename " + std::to_string(stopAt));
      Gallery gallery;
      gallery.Run();
      c.change(gallery);
      stopped = RenameInAChildStoppedAt(gallery, stopAt);

      const RunRecord record = ReadRunRecord(gallery.settings.destination);
      EXPECT_EQ(Undescribed(gallery.settings, record, "orig"), std::vector<std::string>{});
      EXPECT_EQ(Undescribed(gallery.settings, record, "thumb"), std::vector<std::string>{});

      const GalleryRunSummary summary = gallery.Run();
      // A file parked when the run stopped is lost, and that one picture is made again.
      EXPECT_LE(MadePictures(summary), c.added + (stopped ? 1 : 0));
      if (!stopped) {
        EXPECT_EQ(MadePictures(summary), c.added);
      }
      EXPECT_EQ(summary.skipped.size(), 0u);
      gallery.Run(gallery.dir / "fresh");
      EXPECT_EQ(Outputs(gallery.settings.destination), Outputs(gallery.dir / "fresh"));
      for (const char* folder : {"orig", "thumb"})
        for (const auto& name : test::FolderNames(fs::path(gallery.settings.destination) / folder))
          EXPECT_NE(name.front(), '.') << folder << "/" << name << " left behind";
    }
  }
}

// The renames themselves: chains in the order that frees each name before it is taken, a
// cycle through a temporary name, and files not as expected left alone.
TEST(MoveOutputs, RenamesChainsAndCyclesAndLeavesFilesNotAsExpected) {
  TempDir dir;
  const auto file = [&](const std::string& name, const std::string& bytes) {
    const std::string path = dir / name;
    test::WriteBytes(path, bytes);
    return path;
  };
  const auto move = [](const std::string& from, const std::string& to) {
    return OutputMove{from, to, *OutputStampOf(from)};
  };
  // a -> b -> c -> (free d); x <-> y; a link where z was expected; w replaced since.
  const std::string a = file("a", "A"), b = file("b", "B"), c = file("c", "C");
  const std::string x = file("x", "X"), y = file("y", "Y");
  const std::string w = file("w", "W");
  const OutputMove wMove = move(w, dir / "v");
  test::WriteBytes(w, "W, written since");
  fs::create_symlink(x, dir / "z");
  const std::vector<OutputMove> moves = {
      move(a, b), move(b, c), move(c, dir / "d"),
      move(x, y), move(y, x), OutputMove{dir / "z", dir / "u", *OutputStampOf(x)},
      wMove};

  EXPECT_EQ(MoveOutputs(moves), (std::vector<bool>{true, true, true, true, true, false, false}));
  EXPECT_EQ(ReadBytes(dir / "b"), "A");
  EXPECT_EQ(ReadBytes(dir / "c"), "B");
  EXPECT_EQ(ReadBytes(dir / "d"), "C");
  EXPECT_EQ(ReadBytes(x), "Y");
  EXPECT_EQ(ReadBytes(y), "X");
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_FALSE(fs::exists(dir / "u"));
  EXPECT_TRUE(fs::is_symlink(dir / "z"));
  EXPECT_EQ(ReadBytes(w), "W, written since");
  EXPECT_FALSE(fs::exists(dir / "v"));
  EXPECT_EQ(test::FolderNames(dir.path()),
            (std::vector<std::string>{"b", "c", "d", "w", "x", "y", "z"}));
}

}  // namespace
}  // namespace lumora
