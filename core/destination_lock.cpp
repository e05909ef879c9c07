#include "destination_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "gallery_run.h"

namespace lumora {
namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(50);

// Read and write where it can be made; only read where it exists but cannot be written
// (another user's, or on a disk since made read-only): flock needs no more.
FileDescriptor OpenLockFile(const std::string& destination) {
  const std::string path = destination + "/" + std::string(kDestinationLockName);
  FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (!file) file.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return file;
}

// False only when another open file holds the lock; see TakeNow for the other failures.
bool TryLock(const FileDescriptor& file) {
  if (!file) return true;
  int result;
  do result = ::flock(file.get(), LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  return result == 0 || errno != EWOULDBLOCK;
}

}  // namespace

DestinationBusy::DestinationBusy(const std::string& destination)
    : LumoraError("Another run is making a gallery in " + destination, destination) {}

DestinationLock DestinationLock::TakeNow(const std::string& destination) {
  ForceFolders(destination);
  FileDescriptor file = OpenLockFile(destination);
  if (!TryLock(file)) throw DestinationBusy(destination);
  return DestinationLock(destination, std::move(file));
}

std::optional<DestinationLock> DestinationLock::TakeWhenFree(
    const std::string& destination, const std::function<void()>& waiting,
    const std::function<bool()>& keepWaiting) {
  ForceFolders(destination);
  FileDescriptor file = OpenLockFile(destination);
  if (TryLock(file)) return DestinationLock(destination, std::move(file));
  // A blocking flock would not return at a signal that lumora-make's handler catches (the
  // handler asks for calls to be restarted), so the wait asks again at intervals.
  if (waiting) waiting();
  for (;;) {
    if (keepWaiting && !keepWaiting()) return std::nullopt;
    std::this_thread::sleep_for(kRetryInterval);
    if (TryLock(file)) return DestinationLock(destination, std::move(file));
  }
}

}  // namespace lumora
