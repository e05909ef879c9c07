#include "file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "errors.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(TempFile, NothingIsVisibleUntilCommitAndAnAbandonedFileLeavesNoTrace) {
  TempDir dir;
  const std::string target = dir / "page.html";
  {
    TempFile file(target);
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_EQ(test::FolderNames(dir.path()).size(), 1u);  // only the hidden temporary file
    EXPECT_FALSE(fs::exists(target));
  }
  EXPECT_TRUE(test::FolderNames(dir.path()).empty());
  WriteFileAtomically(target, "complete");
  EXPECT_EQ(test::ReadBytes(target), "complete");
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"page.html"});
}

TEST(TempFile, ReplacingKeepsThePermissionsAndFollowsASymbolicLinkWhenTold) {
  TempDir dir;
  const std::string real = dir / "real.html", link = dir / "link.html";
  test::WriteBytes(real, "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, link);
  WriteFileAtomically(link, "new", LinkAtName::Follow);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadBytes(real), "new");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link at the name goes, whatever it points at (a file, nothing, a folder, a link), and
// what it points at is not touched, its permissions not taken over either.
TEST(TempFile, ByDefaultALinkAtTheNameIsReplacedAndItsTargetLeftAlone) {
  TempDir dir;
  const std::string owners = dir / "photo.jpg";
  test::WriteBytes(owners, "the owner's photo");
  fs::permissions(owners, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directory(dir / "folder");
  fs::create_symlink(owners, dir / "to-file");
  const std::pair<std::string, std::string> links[] = {
      {"to-file", owners},
      {"to-nothing", dir / "new-file"},
      {"to-folder", dir / "folder"},
      {"to-link", dir / "to-file"},
  };
  for (const auto& [name, target] : links) {
    SCOPED_TRACE(name);
    const std::string path = dir / ("gallery-" + name);
    fs::create_symlink(target, path);
    WriteFileAtomically(path, "new");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(test::ReadBytes(path), "new");
    EXPECT_NE(fs::status(path).permissions() & fs::perms::group_read, fs::perms::none);
  }
  EXPECT_EQ(test::ReadBytes(owners), "the owner's photo");
  EXPECT_FALSE(fs::exists(dir / "new-file"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

TEST(TemporaryFileTarget, NamesTheFileATemporaryOneWasFor) {
  const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
      {".orig17.jpg.a1B2c3", "orig17.jpg"}, {"..lumora-record.zzzzzz", ".lumora-record"},
      {".lumora.ABCDEF", "lumora"},         {".x.abcdef", "x"},
      {"orig17.jpg.a1B2c3", std::nullopt},   // not hidden
      {".orig17.jpg.a1B2c", std::nullopt},   // suffix too short
      {".orig17.jpg_a1B2c3", std::nullopt},  // no dot before it
      {".orig17.jpg.a1B-c3", std::nullopt},  // not letters and digits
      {"..abcdef", std::nullopt},            // no name
      {".orig17.jpg", std::nullopt},
  };
  for (const auto& [name, target] : cases) EXPECT_EQ(TemporaryFileTarget(name), target) << name;
  // What a TempFile really makes.
  TempDir dir;
  const TempFile file(dir / "orig3.jpg");
  EXPECT_EQ(TemporaryFileTarget(fs::path(file.temporaryPath()).filename().string()), "orig3.jpg");
}

// Files read back from a folder others can write into: a link, a pipe (which would block
// the reader for ever), a folder or a file over the cap are no file at all.
TEST(ReadOwnFile, ReadsOnlyARegularFileUpToTheCap) {
  TempDir dir;
  test::WriteBytes(dir / "file", "12345");
  fs::create_symlink(dir / "file", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  EXPECT_EQ(ReadOwnFile(dir / "file", 5), "12345");
  EXPECT_EQ(ReadOwnFile(dir / "file", 4), std::nullopt);
  for (const char* name : {"link", "pipe", "folder", "missing"})
    EXPECT_EQ(ReadOwnFile(dir / name, 100), std::nullopt) << name;
}

// Whether the temporary file cannot be made or cannot be renamed into place, the error
// has one shape: the text names the file, the system's reason is apart.
TEST(TempFile, CreateErrorsCarryTheReasonApartFromTheText) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder.html");
  const std::pair<std::string, int> cases[] = {
      {dir / "missing/page.html", ENOENT},  // no folder for the temporary file
      {dir / "folder.html", EISDIR},        // a folder in the way of the rename
  };
  for (const auto& [target, reason] : cases) {
    SCOPED_TRACE(target);
    try {
      WriteFileAtomically(target, "x");
      ADD_FAILURE() << "no error";
    } catch (const LumoraError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot create file " + target);
      EXPECT_EQ(error.path(), target);
      EXPECT_EQ(error.reason(), std::strerror(reason));
    }
  }
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"folder.html"});
}

// The system applies the umask to a new file; nobody reads it by setting it, which would
// race with other threads creating files.
TEST(TempFile, ANewFileGetsTheModeTheUmaskLeaves) {
  TempDir dir;
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    SCOPED_TRACE(mask);
    const mode_t before = ::umask(mask);
    const std::string target = dir / ("new" + std::to_string(mask));
    WriteFileAtomically(target, "x");
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
  }
}

// Page saves: the data is on the disk before the rename makes it the page, and the rename
// is on the disk before the save is over.
TEST(TempFile, ADurableCommitSyncsTheFileThenRenamesThenSyncsTheFolder) {
  TempDir dir;
  const std::string target = dir / "page.html";
  test::RecordingFileCalls calls;
  WriteFileDurably(target, "typed", LinkAtName::Replace, calls);
  EXPECT_EQ(test::ReadBytes(target), "typed");
  ASSERT_EQ(calls.log.size(), 4u);
  const std::string temporary = calls.log[0].substr(std::string("write ").size());
  EXPECT_EQ(fs::path(temporary).parent_path(), dir.path());
  EXPECT_TRUE(IsHiddenName(fs::path(temporary).filename().string())) << temporary;
  EXPECT_EQ(calls.log, (std::vector<std::string>{"write " + temporary, "fsync " + temporary,
                                                 "rename " + temporary + " " + target,
                                                 "fsync folder " + dir.path().string()}));
}

TEST(TempFile, AFailedSyncIsAWriteErrorAndKeepsTheOldFile) {
  TempDir dir;
  const std::string target = dir / "page.html";
  test::WriteBytes(target, "old");
  test::RecordingFileCalls calls;
  calls.syncFailure = EIO;
  try {
    WriteFileDurably(target, "new", LinkAtName::Replace, calls);
    FAIL() << "no error";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot write file " + target + ": " + std::strerror(EIO));
    EXPECT_EQ(error.path(), target);
  }
  EXPECT_EQ(test::ReadBytes(target), "old");
  EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"page.html"});
  for (const std::string& call : calls.log) EXPECT_NE(call.rfind("rename", 0), 0u) << call;
}

// A commit that is not durable syncs nothing: gallery pictures can be made again, and
// syncing thousands of them would slow every run.
TEST(TempFile, AnOrdinaryCommitSyncsNothing) {
  TempDir dir;
  test::RecordingFileCalls calls;
  TempFile file(dir / "picture.jpg", LinkAtName::Replace, calls);
  ASSERT_TRUE(file.Write("jpeg", 4));
  file.Commit();
  ASSERT_EQ(calls.log.size(), 2u);
  EXPECT_EQ(calls.log[1].rfind("rename ", 0), 0u) << calls.log[1];
}

TEST(TempFile, ANameNearTheSystemsLimitCanStillBeWritten) {
  TempDir dir;
  const std::string target = dir / std::string(250, 'n').append(".html");
  WriteFileAtomically(target, "long");
  EXPECT_EQ(test::ReadBytes(target), "long");
  EXPECT_EQ(test::FolderNames(dir.path()).size(), 1u);
}

TEST(ListFolder, ComesInNameOrderIgnoringCaseAndTellsFoldersFromLinks) {
  TempDir dir;
  for (const char* name : {"b.jpg", "B.JPG", "a.txt", "C"}) test::WriteBytes(dir / name, "1234");
  fs::create_directory(dir.path() / "d");
  fs::create_directory_symlink(dir.path() / "d", dir.path() / "e");
  std::vector<std::string> names;
  for (const auto& entry : ListFolder(dir.path().string())) {
    names.push_back(entry.name);
    if (entry.name == "d") {
      EXPECT_TRUE(entry.isFolder);
    } else if (entry.name == "e") {
      EXPECT_FALSE(entry.isFolder);
    } else if (entry.name == "a.txt") {
      EXPECT_EQ(entry.size, 4u);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "B.JPG", "b.jpg", "C", "d", "e"}));
  EXPECT_TRUE(ListFolder(dir / "a.txt").empty());
}

TEST(UniqueHandle, ClosesWhatItHoldsWhenItGoesAndNotWhatItGaveAway) {
  const auto isOpen = [](int fd) { return ::fcntl(fd, F_GETFD) != -1; };
  int kept = -1;
  int closed = -1;
  {
    FileDescriptor first(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    FileDescriptor second(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(first && second);
    kept = first.release();
    closed = second.get();
    FileDescriptor moved = std::move(second);
    EXPECT_FALSE(second);
    EXPECT_TRUE(isOpen(closed));
  }
  EXPECT_TRUE(isOpen(kept));
  EXPECT_FALSE(isOpen(closed));
  ::close(kept);

  FileStream stream(std::fopen("/dev/null", "rb"));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream.close(), 0);
  EXPECT_FALSE(stream);
  EXPECT_EQ(stream.close(), 0);  // nothing left to close
}

// Every way out of the functions that open files, failures included, closes what they opened.
TEST(UniqueHandle, NoDescriptorIsLeftOpenOnAnyPath) {
  TempDir dir;
  test::WriteBytes(dir / "file.txt", "x");
  fs::create_directory(dir.path() / "folder.html");
  const std::pair<const char*, std::function<void()>> paths[] = {
      {"listing a folder", [&] { ListFolder(dir.path().string()); }},
      {"listing a file", [&] { ListFolder(dir / "file.txt"); }},
      {"writing a file", [&] { WriteFileAtomically(dir / "new.txt", "x"); }},
      {"writing durably", [&] { WriteFileDurably(dir / "page.html", "x"); }},
      {"a file that cannot be made", [&] { WriteFileAtomically(dir / "missing/x", "x"); }},
      {"a rename that fails", [&] { WriteFileAtomically(dir / "folder.html", "x"); }},
      {"a temporary file abandoned", [&] { TempFile(dir / "abandoned.txt").Write("x", 1); }},
  };
  for (const auto& [name, path] : paths) {
    SCOPED_TRACE(name);
    const std::size_t before = test::OpenDescriptorCount();
    try {
      path();
    } catch (const LumoraError&) {
    }
    EXPECT_EQ(test::OpenDescriptorCount(), before);
  }
}

}  // namespace
}  // namespace lumora
