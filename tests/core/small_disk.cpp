/*
 * Puts a tmpfs of a page-rounded size on a folder and unmounts it when its owner is destroyed. The
 * first mount takes the process into a private mount namespace, which has to exist before the
 * tmpfs is mounted; later mounts reuse it. A refused mount comes back as null with a reason, while
 * a refused remount fails the running test.
 */
#include "small_disk.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace lumora::test {
namespace {

// Mounts made after this are seen by this process, its threads and the programs it starts
// alone.
bool EnterPrivateMountNamespace(std::string& whyNot) {
  static bool entered = false;
  if (entered) return true;
  // The new namespace starts with the old mounts and their sharing, so without MS_PRIVATE on the
  // whole tree new mounts could still spread outside.
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    whyNot = std::string("cannot make a private mount namespace: ") + std::strerror(errno);
    return false;
  }
  entered = true;
  return true;
}

std::string SizeOption(std::size_t bytes) { return "size=" + std::to_string(DiskPages(bytes)); }

}  // namespace

// 1 byte gives 4096, 4096 stays 4096, 4097 gives 8192.
std::size_t DiskPages(std::size_t bytes) { return (bytes + kDiskPage - 1) / kDiskPage * kDiskPage; }

std::unique_ptr<SmallDisk> SmallDisk::Mount(const std::string& folder, std::size_t bytes,
                                            std::string& whyNot) {
  if (::geteuid() != 0) {
    whyNot = "a small disk needs a tmpfs mount, which needs root (CI runs as root)";
    return nullptr;
  }
  if (!EnterPrivateMountNamespace(whyNot)) return nullptr;
  std::filesystem::create_directories(folder);
  const std::string options = SizeOption(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    whyNot = "cannot mount a tmpfs on " + folder + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<SmallDisk>(new SmallDisk(folder));
}

// MNT_DETACH takes the mount away even while files on it are open.
SmallDisk::~SmallDisk() { ::umount2(folder_.c_str(), MNT_DETACH); }

void SmallDisk::MakeReadOnly() {
  ASSERT_EQ(::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);
}

void SmallDisk::MakeWritable(std::size_t bytes) {
  // Leaving out MS_RDONLY is what lifts read-only.
  ASSERT_EQ(::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT, SizeOption(bytes).c_str()), 0)
      << std::strerror(errno);
}

}  // namespace lumora::test
