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
  // Takes the lock of `destination`, making the folder first when it is missing. Throws
  // DestinationBusy when another run holds it.
  //
  // Where the lock file cannot be opened (a read-only disk, a file in the folder's place, no
  // permission) no run can write either: the lock is then taken without a file, and the run
  // stops at its first output with the reason. So is it where the file system has no locks.
  static DestinationLock TakeNow(const std::string& destination);
  // As TakeNow, but while another run holds the lock it waits: `waiting` is called once
  // when the wait starts, then `keepWaiting` every 50 ms. None when keepWaiting says false.
  static std::optional<DestinationLock> TakeWhenFree(const std::string& destination,
                                                     const std::function<void()>& waiting,
                                                     const std::function<bool()>& keepWaiting);

  const std::string& destination() const { return destination_; }

 private:
  DestinationLock(std::string destination, FileDescriptor file)
      : destination_(std::move(destination)), file_(std::move(file)) {}

  std::string destination_;
  FileDescriptor file_;  // closing it releases the lock
};

}  // namespace lumora
