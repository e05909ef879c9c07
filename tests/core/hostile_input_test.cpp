// Hostile inputs to a gallery run: files that claim huge sizes with little data, empty files,
// folders, pipes and link loops with a picture's name, non-JPEG data with a ".jpg" name, and
// names full of characters a shell or a careless program would trip over. Each gives a clear
// error naming the file, or is handled, in time and memory bounded by what it declares
// (the size guard, the decoder's memory limit), and the core goes on working afterwards.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include <jpeglib.h>
#include <jerror.h>

#include "errors.h"
#include "gallery_run.h"
#include "jpeg_codec.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::FolderNames;
using test::TempDir;

// A small JPEG whose frame header is then made to declare width x height pixels: a few
// hundred bytes whatever size it claims. libjpeg fills the missing data with gray.
std::string WriteSizeBomb(const std::string& path, int width, int height, bool progressive) {
  test::JpegFixture fixture;
  fixture.progressive = progressive;
  test::WriteJpeg(path, fixture);
  std::string bytes = test::ReadBytes(path);
  for (std::size_t i = 2; i + 9 < bytes.size();) {
    const auto marker = static_cast<unsigned char>(bytes[i + 1]);
    if (marker == 0xC0 || marker == 0xC2) {  // baseline or progressive frame
      bytes[i + 5] = static_cast<char>(height >> 8);
      bytes[i + 6] = static_cast<char>(height & 0xFF);
      bytes[i + 7] = static_cast<char>(width >> 8);
      bytes[i + 8] = static_cast<char>(width & 0xFF);
      test::WriteBytes(path, bytes);
      return path;
    }
    i += 2 + (static_cast<unsigned char>(bytes[i + 2]) << 8) + static_cast<unsigned char>(bytes[i + 3]);
  }
  throw std::runtime_error("no frame header in " + path);
}

long PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

class HostileInputTest : public testing::Test {
 protected:
  HostileInputTest() { settings.destination = dir / "gallery"; }

  GalleryRunSummary Run(const std::string& source) {
    GalleryList list;
    list.Append(source);
    return CreateGallery(list, settings, {}, running, 1);
  }
  std::vector<std::string> Outputs(const std::string& folder) {
    return FolderNames(fs::path(settings.destination) / folder);
  }
  // After a refused input the core still works: a good picture goes through.
  void ExpectAGoodPictureStillWorks() {
    test::JpegFixture fixture;
    fixture.width = 24;
    test::WriteJpeg(dir / "good.jpg", fixture);
    EXPECT_EQ(Run(dir / "good.jpg").pictures, 1u);
    EXPECT_EQ(test::ReadJpeg(settings.destination + "/orig/orig0.jpg").width, 24);
  }

  TempDir dir;
  GallerySettings settings;
  std::atomic<bool> running{false};
};

// A source that must be refused: the error names it, and nothing is written.
struct RefusedSource {
  std::string name;
  std::function<std::string(const TempDir& dir)> make;  // makes the source, gives its path
  std::function<std::string(const std::string& source)> error;  // the expected text
  std::string reason = {};  // the reason that goes with it (the system's, libjpeg's), if any
};

void PrintTo(const RefusedSource& source, std::ostream* out) { *out << source.name; }

class RefusedSourceTest : public HostileInputTest,
                          public testing::WithParamInterface<RefusedSource> {};

TEST_P(RefusedSourceTest, ClearErrorNamingTheFileAndNothingWritten) {
  const std::string source = GetParam().make(dir);
  try {
    Run(source);
    FAIL() << "no error for " << source;
  } catch (const LumoraError& error) {
    EXPECT_EQ(error.path(), source);
    EXPECT_EQ(std::string(error.what()), GetParam().error(source));
    EXPECT_EQ(error.reason(), GetParam().reason);
  }
  EXPECT_EQ(Outputs("orig"), std::vector<std::string>{});
  EXPECT_EQ(Outputs("thumb"), std::vector<std::string>{});
  ExpectAGoodPictureStillWorks();
}

std::string JpegErrorText(int code) { return "JPEG error #" + std::to_string(code); }

std::string TooLargeText(const std::string& source, const std::string& size) {
  return "The picture " + source + " declares " + size + " pixels, more than the " +
         std::to_string(kMaxSourcePixels) + " that can be read";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RefusedSourceTest,
    testing::Values(
        RefusedSource{"DeclaresMoreThanTheSizeGuard",
                      [](const TempDir&) {
                        return test::TestData("jpeg-bad/gen-bomb-65500x65500.jpg").string();
                      },
                      [](const std::string& source) { return TooLargeText(source, "65500 x 65500"); }},
        // Progressive pictures need all their coefficients in memory: 1.5 GB for this one.
        RefusedSource{"ProgressiveNeedingMoreThanTheMemoryLimit",
                      [](const TempDir& dir) {
                        return WriteSizeBomb(dir / "bomb.jpg", 23000, 23000, true);
                      },
                      [](const std::string& source) {
                        return "The picture " + source +
                               " declares 23000 x 23000 pixels stored in a way that needs more "
                               "than 1024 MB to decode";
                      }},
        RefusedSource{"EmptyFile",
                      [](const TempDir& dir) {
                        test::WriteBytes(dir / "empty.jpg", "");
                        return dir / "empty.jpg";
                      },
                      [](const std::string&) { return JpegErrorText(JERR_INPUT_EMPTY); },
                      "Empty input file"},
        // Read as what its bytes are, a PNG, which the core alone does not read: the windows
        // and lumora-make give it Qt's reader.
        RefusedSource{"PngWithAJpgName",
                      [](const TempDir& dir) {
                        test::WriteBytes(dir / "photo.jpg",
                                         std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
                        return dir / "photo.jpg";
                      },
                      [](const std::string& source) {
                        return "Cannot read the picture " + source +
                               ": this program reads only JPEG and HEIF pictures";
                      }},
        // Neither a JPEG nor any other format read: libjpeg says what it starts with.
        RefusedSource{"TextWithAJpgName",
                      [](const TempDir& dir) {
                        test::WriteBytes(dir / "notes.jpg", "Hello");
                        return dir / "notes.jpg";
                      },
                      [](const std::string&) { return JpegErrorText(JERR_NO_SOI); },
                      "Not a JPEG file: starts with 0x48 0x65"},
        RefusedSource{"FolderWithAJpgName",
                      [](const TempDir& dir) {
                        fs::create_directory(dir / "x.jpg");
                        return dir / "x.jpg";
                      },
                      [](const std::string& source) { return "Cannot open file " + source; },
                      std::strerror(EISDIR)},
        // Opening a pipe for reading would wait for a writer for ever.
        RefusedSource{"PipeWithAJpgName",
                      [](const TempDir& dir) {
                        if (::mkfifo((dir / "pipe.jpg").c_str(), 0600) != 0)
                          throw std::runtime_error("mkfifo failed");
                        return dir / "pipe.jpg";
                      },
                      [](const std::string& source) { return "Cannot open file " + source; },
                      "Not a regular file"},
        RefusedSource{"SymbolicLinkToItself",
                      [](const TempDir& dir) {
                        fs::create_symlink("loop.jpg", dir / "loop.jpg");
                        return dir / "loop.jpg";
                      },
                      [](const std::string& source) { return "Cannot open file " + source; },
                      std::strerror(ELOOP)}),
    [](const auto& info) { return info.param.name; });

// Below the size guard, a baseline picture is streamed row by row: a 23000 x 23000 picture of
// a few hundred bytes becomes a gray copy, in time proportional to its pixels (at most the
// guard's 2^29) and in a few megabytes, never a raster of the whole picture (1.5 GB here).
TEST_F(HostileInputTest, BaselinePictureBelowTheGuardIsStreamedInLittleMemory) {
  const std::string source = WriteSizeBomb(dir / "bomb.jpg", 23000, 23000, false);
  EXPECT_EQ(Run(source).pictures, 1u);
  EXPECT_EQ(test::DeclaredJpegSize(settings.destination + "/orig/orig0.jpg"), (std::pair{23000, 23000}));
  EXPECT_EQ(test::DeclaredJpegSize(settings.destination + "/thumb/thumb0.jpg"), (std::pair{100, 100}));
  EXPECT_LT(PeakMemoryMegabytes(), 512);
}

// The memory limit leaves progressive pictures of ordinary sizes alone.
TEST_F(HostileInputTest, ProgressivePictureWithinTheMemoryLimitIsRead) {
  const std::string source = WriteSizeBomb(dir / "big.jpg", 4000, 3000, true);
  EXPECT_EQ(Run(source).pictures, 1u);
  EXPECT_EQ(test::DeclaredJpegSize(settings.destination + "/orig/orig0.jpg"), (std::pair{4000, 3000}));
}

// Blanks, quotes, a leading "-" and letters beyond ASCII in the source's name, the
// destination's and the output base names are used as they are.
TEST_F(HostileInputTest, NamesWithBlanksQuotesDashesAndAccentsWork) {
  const std::string awkward = "-n \"Výlet\" na 'Štrbské' pleso, 2004 ";
  fs::create_directories(dir / awkward);
  const std::string source = dir / (awkward + "/-f  \"č\" 'ä' ©.jpg");
  test::WriteJpeg(source, test::JpegFixture{});
  settings.destination = dir / ("-gal \"é\" 'ô' " + awkward);
  settings.fullSizeName = "-veľké \"o\" ";
  settings.thumbnailName = "'náhľad' -";

  EXPECT_EQ(Run(source).pictures, 1u);
  EXPECT_EQ(Outputs("orig"), std::vector<std::string>{"-veľké \"o\" 0.jpg"});
  EXPECT_EQ(Outputs("thumb"), std::vector<std::string>{"'náhľad' -0.jpg"});
  EXPECT_EQ(test::ReadJpeg(settings.destination + "/orig/-veľké \"o\" 0.jpg").width, 16);
}

// Links are listed but never followed into, so loops end, and every file is found once.
TEST_F(HostileInputTest, AddingAFolderWithLinkLoopsEnds) {
  const fs::path pictures = dir.path() / "pictures";
  fs::create_directories(pictures / "sub");
  test::WriteBytes((pictures / "a.jpg").string(), "a");
  test::WriteBytes((pictures / "sub/b.JPG").string(), "b");
  fs::create_directory_symlink("..", pictures / "sub/up");           // back to the parent
  fs::create_directory_symlink(pictures / "sub", pictures / "sub/again");  // to itself
  fs::create_symlink("loop.jpg", pictures / "loop.jpg");                // a link loop
  GalleryList list;
  AddFolderToGallery(list, FolderPictures::Every, pictures.string());
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{(pictures / "a.jpg").string(),
                                                      (pictures / "loop.jpg").string(),
                                                      (pictures / "sub/b.JPG").string()}));
}

}  // namespace
}  // namespace lumora
