#include "file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

TEST(TempFile, ReplacingKeepsThePermissionsAndFollowsASymbolicLink) {
  TempDir dir;
  const std::string real = dir / "real.html", link = dir / "link.html";
  test::WriteBytes(real, "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, link);
  WriteFileAtomically(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadBytes(real), "new");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(TempFile, AFolderThatCannotTakeTheFileIsACreateError) {
  TempDir dir;
  const std::string target = dir / "missing/page.html";
  try {
    WriteFileAtomically(target, "x");
    FAIL();
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + target);
    EXPECT_EQ(error.path(), target);
    EXPECT_EQ(error.reason(), "No such file or directory");
  }
}

TEST(TempFile, ANameNearTheSystemsLimitCanStillBeWritten) {
  TempDir dir;
  const std::string target = dir / (std::string(250, 'n') + ".html");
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

}  // namespace
}  // namespace lumora
