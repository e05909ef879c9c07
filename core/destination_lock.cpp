#include "destination_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "gallery_run.h"

namespace lumora {
namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(50);

// The lock file, opened without following a link or waiting on a pipe put at its name: read
// and write where it can be made; only read where it exists but cannot be written (another
// user's, or on a disk since made read-only): flock needs no more. A descriptor that is not
// a regular file's is refused. No descriptor, with errno, where it can be neither made nor
// opened.
FileDescriptor OpenLockFile(const std::string& destination) {
  const std::string path = destination + "/" + std::string(kDestinationLockName);
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666));
  if (!file && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    const int cannotMake = errno;
    file.reset(::open(path.c_str(), O_RDONLY | kFlags));
    if (!file && errno == ENOENT) errno = cannotMake;  // the reason that counts
  }
  // A link (ELOOP), a folder (EISDIR) or a socket (ENXIO) at the name, or a pipe opened.
  struct stat st {};
  const bool notAFile = file ? ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)
                             : errno == ELOOP || errno == EISDIR || errno == ENXIO;
  if (notAFile)
    throw LumoraError("Cannot lock the gallery with " + path, path, "Not a regular file");
  return file;
}

// Whether another open file holds the lock; `failure` gets the reason of any other failure.
bool HeldElsewhere(const FileDescriptor& file, std::string& failure) {
  int result;
  do result = ::flock(file.get(), LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result == 0) return false;
  if (errno == EWOULDBLOCK) return true;
  failure = std::strerror(errno);
  return false;
}

}  // namespace

DestinationBusy::DestinationBusy(const std::string& destination)
    : LumoraError("Another run is making a gallery in " + destination, destination) {}

std::optional<DestinationLock> DestinationLock::TryTaking(const std::string& destination,
                                                          FileDescriptor& file) {
  file = OpenLockFile(destination);
  std::string failure;
  if (!file)
    failure = std::strerror(errno);
  else if (HeldElsewhere(file, failure))
    return std::nullopt;
  return DestinationLock(destination, std::move(file), failure);
}

DestinationLock DestinationLock::TakeNow(const std::string& destination) {
  ForceFolders(destination);
  FileDescriptor file;
  auto lock = TryTaking(destination, file);
  if (!lock) throw DestinationBusy(destination);
  return std::move(*lock);
}

std::optional<DestinationLock> DestinationLock::TakeWhenFree(
    const std::string& destination, const std::function<void()>& waiting,
    const std::function<bool()>& keepWaiting) {
  ForceFolders(destination);
  FileDescriptor file;
  if (auto lock = TryTaking(destination, file)) return lock;
  // A blocking flock would not return at a signal that lumora-make's handler catches (the
  // handler asks for calls to be restarted), so the wait asks again at intervals.
  if (waiting) waiting();
  for (;;) {
    if (keepWaiting && !keepWaiting()) return std::nullopt;
    std::this_thread::sleep_for(kRetryInterval);
    std::string failure;
    if (!HeldElsewhere(file, failure))
      return DestinationLock(destination, std::move(file), failure);
  }
}

std::string WithoutLockMessage(const std::string& destination, const std::string& reason) {
  return "running without a lock on " + destination + ": " + reason;
}

}  // namespace lumora
