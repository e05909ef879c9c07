#pragma once
// Small disks for tests of full and read-only destinations: a tmpfs mount of a given size,
// in a mount namespace of the test process's own, so that nothing stays mounted when it
// ends. The programs the test starts are in the same namespace and see the same disk.
// Mounting needs root: elsewhere such tests are skipped, but not in CI (the CI variable
// set), which runs as root and must run them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

namespace lumora::test {

inline constexpr std::size_t kDiskPage = 4096;  // tmpfs counts whole pages
// `bytes` rounded up to whole pages.
std::size_t DiskPages(std::size_t bytes);

// An empty tmpfs of a given size on a folder, unmounted when destroyed.
class SmallDisk {
 public:
  // Null, with the reason in `whyNot`, when this process may not mount.
  static std::unique_ptr<SmallDisk> Mount(const std::string& folder, std::size_t bytes,
                                          std::string& whyNot);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Root ignores permission bits, so read-only has to come from the mount.
  void MakeReadOnly();
  // Writable again, with room for `bytes` in all; what the disk holds stays.
  void MakeWritable(std::size_t bytes);
  std::string operator/(const std::string& name) const { return folder_ + "/" + name; }

 private:
  explicit SmallDisk(std::string folder) : folder_(std::move(folder)) {}
  std::string folder_;
};

}  // namespace lumora::test

// Declares `disk`, a SmallDisk of `bytes` on `folder`; skips the test where mounting is not
// possible, and fails it in CI.
#define MOUNT_SMALL_DISK(disk, folder, bytes)                                      \
  std::string disk##WhyNot;                                                        \
  const auto disk = ::lumora::test::SmallDisk::Mount(folder, bytes, disk##WhyNot); \
  if (!disk) {                                                                     \
    if (std::getenv("CI") != nullptr) FAIL() << disk##WhyNot;                      \
    GTEST_SKIP() << disk##WhyNot;                                                  \
  }
