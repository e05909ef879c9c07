/*
 * Runs lumora-make as a separate process and gathers what it leaves behind for tests to compare.
 * RunMake goes through the shell and returns when the program has ended; MakeProcess starts it
 * directly, so that a test can wait for a text on its standard error, signal it, and then call
 * Finish for the outcome. RenamesInto waits for files to be renamed into a folder, and the
 * remaining functions read a destination's files, stamps and run record. Polling is limited to a
 * minute for each wait.
 */
#include "make_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "destination_lock.h"

extern char** environ;

namespace lumora::test {
namespace {

namespace fs = std::filesystem;

constexpr int kMinuteMs = 60'000;

// The shell takes everything between single quotes literally, except a single quote, which ends
// them. Each one therefore closes the quotes, adds an escaped quote and opens them again: it's
// becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Exit codes are never negative, so -1 marks a process that did not exit by itself, such as one
// ended by a signal.
int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

// Milliseconds left of a minute that started at `start`.
int MsLeft(std::chrono::steady_clock::time_point start) {
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  // Not below zero, because poll takes a negative timeout as no limit: after 61,000 ms this gives
  // 0, not -1,000.
  return std::max(0, kMinuteMs - static_cast<int>(spent.count()));
}

// The environment of this process without the variables that choose a language, and
// `locale` in their place, so that a developer's own locale changes no test.
std::vector<std::string> EnvironmentWith(const std::string& locale) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    const std::string name = text.substr(0, text.find('='));
    // A start of 0 makes rfind a test for the prefix alone.
    if (name == "LANGUAGE" || name == "LANG" || name.rfind("LC_", 0) == 0) continue;
    variables.push_back(text);
  }
  variables.push_back(locale);
  return variables;
}

}  // namespace

// The locale is a NAME=value word for env and goes in unquoted, unlike the arguments. Each run
// overwrites out and err in the scratch folder.
Outcome RunMake(const std::vector<std::string>& arguments, const TempDir& scratch,
                const std::string& locale) {
  std::string command =
      "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + locale + " " + Quoted(LUMORA_MAKE);
  // Appended piece by piece: gcc 12 falsely reports " " + std::string(...) under -Wrestrict.
  for (const auto& argument : arguments) command.append(" ").append(Quoted(argument));
  command += " >" + Quoted(scratch / "out") + " 2>" + Quoted(scratch / "err") + " </dev/null";
  Outcome outcome;
  outcome.status = StatusOf(std::system(command.c_str()));
  outcome.out = ReadBytes(scratch / "out");
  outcome.err = ReadBytes(scratch / "err");
  return outcome;
}

MakeProcess::MakeProcess(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  // Close-on-exec keeps these ends out of other children, which could hold the pipe open after the
  // program has ended. The copy made by dup2 on standard error stays open.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe: " << std::strerror(errno);
    return;
  }
  error_.reset(pipeEnds[0]);
  // Must not outlive the constructor: with a write end open here, the pipe would never report its
  // end to Finish.
  const FileDescriptor writeEnd(pipeEnds[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDERR_FILENO);
  std::vector<std::string> words{LUMORA_MAKE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings, so words, and variables below, must not change before
  // posix_spawn returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = EnvironmentWith("LANG=C");
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const int failure =
      ::posix_spawn(&pid_, LUMORA_MAKE, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (failure != 0) {
    pid_ = -1;
    ADD_FAILURE() << "cannot start " << LUMORA_MAKE << ": " << std::strerror(failure);
  }
}

// Kills and reaps a program that a test left running. After Finish pid_ is -1 and nothing is left
// to do.
MakeProcess::~MakeProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

void MakeProcess::Signal(int signal) const {
  // kill takes 0 and -1 as whole sets of processes, so a pid that is not positive must not reach
  // it.
  ASSERT_GT(pid_, 0);
  ASSERT_EQ(::kill(pid_, signal), 0) << std::strerror(errno);
}

// A signal sent with kill may be handled by any thread that does not block it; tgkill picks the
// thread.
void MakeProcess::SignalMainThread(int signal) const {
  ASSERT_GT(pid_, 0);
  ASSERT_EQ(::tgkill(pid_, pid_, signal), 0) << std::strerror(errno);  // its id is the pid
}

// Reads one chunk at most. A timeout changes nothing; the end of the stream resets error_, which
// the callers' loops take as their sign to stop.
void MakeProcess::ReadError(int timeoutMs) {
  pollfd ready{error_.get(), POLLIN, 0};
  if (::poll(&ready, 1, timeoutMs) <= 0) return;
  char buffer[4096];
  const ssize_t got = ::read(error_.get(), buffer, sizeof buffer);
  if (got <= 0)
    error_.reset();  // the program has ended, or closed its standard error
  else
    errorText_.append(buffer, static_cast<std::size_t>(got));
}

// Searches everything read so far, so a text split over two chunks is found, and one that came
// earlier succeeds at once.
bool MakeProcess::WaitForError(const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  while (errorText_.find(text) == std::string::npos) {
    if (!error_ || MsLeft(start) == 0) return false;
    ReadError(MsLeft(start));
  }
  return true;
}

// Reads standard error to its end before waiting, since a program blocked on a full pipe could not
// end. A second call returns an empty Outcome; out stays unfilled, as standard output goes to
// /dev/null.
Outcome MakeProcess::Finish() {
  Outcome outcome;
  if (pid_ <= 0) return outcome;
  const auto start = std::chrono::steady_clock::now();
  while (error_ && MsLeft(start) > 0) ReadError(MsLeft(start));
  if (error_) {
    ADD_FAILURE() << "lumora-make did not end within a minute";
    ::kill(pid_, SIGKILL);
  }
  int raw = 0;
  ::waitpid(pid_, &raw, 0);
  pid_ = -1;
  outcome.status = StatusOf(raw);
  outcome.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  outcome.err = errorText_;
  return outcome;
}

// Sees only renames made after construction, and only directly in this folder, so create it before
// the program starts.
RenamesInto::RenamesInto(const fs::path& folder) : watch_(::inotify_init1(IN_CLOEXEC)) {
  if (!watch_ || ::inotify_add_watch(watch_.get(), folder.c_str(), IN_MOVED_TO) < 0)
    ADD_FAILURE() << "cannot watch " << folder << ": " << std::strerror(errno);
}

// The count is a total since construction: WaitFor(2) and then WaitFor(5) waits for three more.
bool RenamesInto::WaitFor(std::size_t count) {
  const auto start = std::chrono::steady_clock::now();
  alignas(inotify_event) char buffer[16 * 1024];
  while (seen_ < count) {
    pollfd ready{watch_.get(), POLLIN, 0};
    if (::poll(&ready, 1, MsLeft(start)) <= 0) return false;
    const ssize_t got = ::read(watch_.get(), buffer, sizeof buffer);
    if (got <= 0) return false;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & IN_MOVED_TO) ++seen_;
      // Events vary in length: a header, then len bytes of name with its padding.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return true;
}

// Keys are paths relative to the folder. The run record and the lock are left out, so comparing
// two maps compares the other files alone.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != kRunRecordName &&
        entry.path().filename() != kDestinationLockName)
      files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path().string());
  return files;
}

std::map<std::string, FileStamp> StampsBelow(const fs::path& folder) {
  std::map<std::string, FileStamp> stamps;
  for (const auto& [name, bytes] : FilesBelow(folder))
    stamps[name] = *StampOf((folder / name).string());
  return stamps;
}

// Sorted as text, the order of FilesBelow's keys: a10.jpg comes before a2.jpg.
std::vector<std::string> NumberedFiles(const std::string& base, std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back(base + std::to_string(i) + ".jpg");
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::size_t> CheckedRecord(const std::string& destination) {
  const RunRecord record = ReadRunRecord(destination);
  std::vector<std::size_t> numbers;
  for (const auto& [number, picture] : record.pictures) {
    const std::string n = std::to_string(number) + ".jpg";
    EXPECT_EQ(OutputStampOf(destination + "/orig/" + record.settings.fullSizeName + n),
              picture.fullSize)
        << "picture " << number;
    EXPECT_EQ(OutputStampOf(destination + "/thumb/" + record.settings.thumbnailName + n),
              picture.thumbnail)
        << "picture " << number;
    numbers.push_back(number);
  }
  return numbers;
}

}  // namespace lumora::test
