// The modes of what a gallery run makes. Workers create their files at the same time, so
// nothing may read the umask by setting it: two threads doing so at once leave it 0 for the
// rest of the process, and every later file and folder writable by everyone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "gallery_run.h"
#include "page_document.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

constexpr int kUniquePictures = 300;
constexpr int kPictures = 3000;  // enough for workers to create files at the same moment

std::string Octal(mode_t mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", unsigned{mode});
  return text;
}

// Sets the process's umask for the life of the object.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : before_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(before_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t before_;
};

class OutputPermissionsTest : public testing::TestWithParam<mode_t> {};

TEST_P(OutputPermissionsTest, EveryFileAndFolderOfARunOnFourWorkersHasTheModeTheUmaskLeaves) {
  const mode_t mask = GetParam();
  const ScopedUmask umask(mask);
  test::TempDir dir;
  const fs::path sources = dir.path() / "sources";
  fs::create_directory(sources);
  GalleryList list;
  for (int i = 0; i < kPictures; ++i) {
    const std::string source = sources / (std::to_string(i % kUniquePictures) + ".jpg");
    if (i < kUniquePictures) {
      test::JpegFixture tiny;
      tiny.width = 2;
      tiny.height = 2;
      test::WriteJpeg(source, tiny);
    }
    list.Append(source);
  }
  const fs::path web = dir.path() / "web";
  fs::create_directory(web);
  GallerySettings settings;
  settings.destination = (web / "2004/trip").string();  // ForceFolders makes three folders
  GalleryRunHooks hooks;
  hooks.savePage = [&] { SavePageFile((web / "index.html").string(), "<html>\n"); };
  std::atomic<bool> running{false};

  ASSERT_EQ(CreateGallery(list, settings, hooks, running, 4).pictures, std::size_t{kPictures});

  std::size_t files = 0;
  std::size_t folders = 0;
  for (const auto& entry : fs::recursive_directory_iterator(web)) {
    struct stat st {};
    ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0) << entry.path();
    const mode_t expected = S_ISDIR(st.st_mode) ? 0777 & ~mask : 0666 & ~mask;
    ASSERT_EQ(Octal(st.st_mode & 07777), Octal(expected)) << entry.path();
    ++(S_ISDIR(st.st_mode) ? folders : files);
  }
  EXPECT_EQ(files, 2u * kPictures + 2);  // the page and the run's record too
  EXPECT_EQ(folders, 4u);                // 2004, trip, orig, thumb
}

INSTANTIATE_TEST_SUITE_P(Umasks, OutputPermissionsTest, testing::Values(mode_t{022}, mode_t{077}),
                         [](const auto& info) { return "Umask" + Octal(info.param); });

}  // namespace
}  // namespace lumora
