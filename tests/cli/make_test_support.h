#pragma once
// Helpers for tests that run lumora-make as a program: to its end, or started and then
// watched, signalled and waited for; and the files a gallery holds, to compare two.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "file_system.h"
#include "run_record.h"
#include "test_support.h"

namespace lumora::test {

struct Outcome {
  int status = -1;  // the exit status; -1 when a signal ended the program
  int signal = 0;   // MakeProcess::Finish: the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

// Runs lumora-make with `arguments` to its end; standard output and error are kept in
// `scratch`. The variables that choose its language are those of `locale` alone ("LANG=C":
// English), as for MakeProcess.
Outcome RunMake(const std::vector<std::string>& arguments, const TempDir& scratch,
                const std::string& locale = "LANG=C");

// lumora-make started with `arguments`, running beside the test. Its standard error is read
// through a pipe, its standard output goes nowhere.
class MakeProcess {
 public:
  explicit MakeProcess(const std::vector<std::string>& arguments);
  // A program still running (a test that failed half-way) is killed and waited for.
  ~MakeProcess();
  MakeProcess(const MakeProcess&) = delete;
  MakeProcess& operator=(const MakeProcess&) = delete;

  void Signal(int signal) const;
  // Sends `signal` to the program's main thread alone. Pending there, it is not merged with
  // the same signal sent to the program, as two signals sent while it is stopped would be.
  void SignalMainThread(int signal) const;
  // Reads standard error until it holds `text`; false when the program ends, or a minute
  // goes by, first.
  bool WaitForError(const std::string& text);
  // Waits for the program to end: its status and everything it wrote on standard error.
  // Outcome::out stays empty.
  Outcome Finish();

 private:
  // Reads what standard error has, waiting up to `timeoutMs`; closes it at its end.
  void ReadError(int timeoutMs);

  pid_t pid_ = -1;
  FileDescriptor error_;
  std::string errorText_;
};

// Counts the files renamed into a folder, as a run puts its outputs in place. Made before
// the program starts, so that it misses none.
class RenamesInto {
 public:
  explicit RenamesInto(const std::filesystem::path& folder);
  // Waits until `count` files in all have been renamed into the folder; false when a minute
  // goes by first.
  bool WaitFor(std::size_t count);

 private:
  FileDescriptor watch_;
  std::size_t seen_ = 0;
};

// Every file below `folder` but the run's record (whose stamps differ from folder to
// folder) and its lock, by its path relative to it, with its bytes: the gallery.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder);
// The stamps of the same files.
std::map<std::string, FileStamp> StampsBelow(const std::filesystem::path& folder);

// "<base>0.jpg" to "<base><count - 1>.jpg", in the order a folder listing sorts them.
std::vector<std::string> NumberedFiles(const std::string& base, std::size_t count);

// The numbers of the pictures `destination`'s record names; a test failure for each claim
// of it that its outputs do not bear out (the record names no source).
std::vector<std::size_t> CheckedRecord(const std::string& destination);

}  // namespace lumora::test
