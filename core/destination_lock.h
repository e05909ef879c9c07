#pragma once
// The lock that keeps two gallery runs from writing into one destination at once, be they
// two lumora-make commands, or lumora-make and the windows: flock(2) on the hidden, empty
// file ".lumora-lock" in the destination. A run takes it before it writes anything there
// and holds it until its last file, the page included, is in place. The lock belongs to the
// open file, so it ends with the process however the process ends, a crash included; the
// file itself stays, empty, for the next run.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "file_system.h"

namespace lumora {

inline constexpr std::string_view kDestinationLockName = ".lumora-lock";

// Another run holds the lock of the destination that what() names.
class DestinationBusy : public LumoraError {
 public:
  explicit DestinationBusy(const std::string& destination);
};

class DestinationLock {
 public:
  // Takes the lock of `destination`, making the folder first when it is missing (a folder
  // that cannot be made throws, with the reason). Throws DestinationBusy when another run
  // holds it, and LumoraError when anything but a regular file stands at the lock's name
  // (a symbolic link, a pipe, a folder): the lock file is never followed, waited on or made
  // anywhere else.
  //
  // Where the lock file cannot be made (a read-only disk, no permission) no run can write
  // either, or the file system has no locks: the run then goes on without the lock, and
  // withoutLock() says why.
  static DestinationLock TakeNow(const std::string& destination);
  // As TakeNow, but while another run holds the lock it waits: `waiting` is called once
  // when the wait starts, then `keepWaiting` every 50 ms. None when keepWaiting says false.
  static std::optional<DestinationLock> TakeWhenFree(const std::string& destination,
                                                     const std::function<void()>& waiting,
                                                     const std::function<bool()>& keepWaiting);

  const std::string& destination() const { return destination_; }
  // The system's reason the lock could not be taken, for a run that goes on without it;
  // empty when it is held.
  const std::string& withoutLock() const { return withoutLock_; }

 private:
  // Opens the lock file and tries the lock once: the lock, or none while another run holds
  // it, with `file` left open to wait on.
  static std::optional<DestinationLock> TryTaking(const std::string& destination,
                                                  FileDescriptor& file);
  DestinationLock(std::string destination, FileDescriptor file, std::string withoutLock)
      : destination_(std::move(destination)),
        file_(std::move(file)),
        withoutLock_(std::move(withoutLock)) {}

  std::string destination_;
  FileDescriptor file_;  // closing it releases the lock
  std::string withoutLock_;
};

// The words a run says once when it goes on without the lock of `destination`.
std::string WithoutLockMessage(const std::string& destination, const std::string& reason);

}  // namespace lumora
