// The destination's lock: one run at a time, waiting that can be called off, and a run
// into a destination another run holds that writes nothing. Two locks taken in one process
// are two open files, which flock keeps apart as it keeps two processes apart; lumora-make's
// tests take it from two processes.

#include "destination_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "gallery_run.h"
#include "test_support.h"

namespace lumora {
namespace {

using test::TempDir;

class DestinationLockTest : public testing::Test {
 protected:
  TempDir dir;
  const std::string destination = dir / "new/gallery";  // two folders to make
};

TEST_F(DestinationLockTest, OneHolderAtATimeAndTheNextAfterItIsReleased) {
  std::optional<DestinationLock> first = DestinationLock::TakeNow(destination);
  EXPECT_EQ(test::FolderNames(destination), std::vector<std::string>{".lumora-lock"});
  try {
    DestinationLock::TakeNow(destination + "/");  // the same folder under another path
    FAIL() << "a second holder was let in";
  } catch (const DestinationBusy& busy) {
    EXPECT_EQ(std::string(busy.what()), "Another run is making a gallery in " + destination + "/");
  }
  first.reset();
  EXPECT_NO_THROW(DestinationLock::TakeNow(destination));
  EXPECT_NO_THROW(DestinationLock::TakeNow(dir / "elsewhere"));
}

TEST_F(DestinationLockTest, WaitingEndsWhenTheLockIsFreeOrWhenCalledOff) {
  std::optional<DestinationLock> holder = DestinationLock::TakeNow(destination);
  int waits = 0;
  int checks = 0;
  // The holder gives the lock up at the third check.
  const auto taken = DestinationLock::TakeWhenFree(
      destination, [&] { ++waits; },
      [&] {
        if (++checks == 3) holder.reset();
        return true;
      });
  EXPECT_TRUE(taken.has_value());
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(checks, 3);

  checks = 0;
  const auto calledOff =
      DestinationLock::TakeWhenFree(destination, {}, [&] { return ++checks < 2; });
  EXPECT_FALSE(calledOff.has_value());
  EXPECT_EQ(checks, 2);

  waits = 0;  // a free lock is taken without waiting
  EXPECT_TRUE(DestinationLock::TakeWhenFree(dir / "free", [&] { ++waits; }, {}).has_value());
  EXPECT_EQ(waits, 0);
}

class LockedRunTest : public DestinationLockTest {
 protected:
  GalleryList OnePicture() {
    test::WriteJpeg(dir / "a.jpg", {});
    GalleryList list;
    list.Append(dir / "a.jpg");
    return list;
  }
  GallerySettings Settings() const {
    GallerySettings settings;
    settings.destination = destination;
    return settings;
  }
  std::atomic<bool> running{false};
};

TEST_F(LockedRunTest, RunIntoADestinationAnotherRunHoldsWritesNothing) {
  const GalleryList list = OnePicture();
  const DestinationLock other = DestinationLock::TakeNow(destination);
  GalleryRunHooks hooks;
  bool pageAsked = false;
  hooks.savePage = [&] { pageAsked = true; };
  EXPECT_THROW(CreateGallery(list, Settings(), hooks, running), DestinationBusy);
  EXPECT_FALSE(pageAsked);
  EXPECT_EQ(test::FolderNames(destination), std::vector<std::string>{".lumora-lock"});
}

// lumora-make takes the lock before the run, to hold it while the page is written after.
TEST_F(LockedRunTest, RunHoldsTheLockItsCallerTook) {
  const GalleryList list = OnePicture();
  const DestinationLock held = DestinationLock::TakeNow(destination);
  GalleryRunHooks hooks;
  hooks.savePage = [&] { EXPECT_THROW(DestinationLock::TakeNow(destination), DestinationBusy); };
  EXPECT_EQ(CreateGallery(list, Settings(), hooks, running, 1, &held).pictures, 1u);
  EXPECT_THROW(DestinationLock::TakeNow(destination), DestinationBusy);  // still the caller's
}

TEST_F(LockedRunTest, ARunReleasesTheLockItTookAtEveryEnd) {
  const GalleryList list = OnePicture();
  GalleryRunHooks hooks;
  EXPECT_EQ(CreateGallery(list, Settings(), hooks, running).pictures, 1u);
  EXPECT_NO_THROW(DestinationLock::TakeNow(destination));

  hooks.savePage = [] { throw LumoraError("the page cannot be saved"); };
  EXPECT_THROW(CreateGallery(list, Settings(), hooks, running), LumoraError);
  EXPECT_NO_THROW(DestinationLock::TakeNow(destination));
}

}  // namespace
}  // namespace lumora
