// Every JPEG of the test corpus through a gallery run: a complete picture, or a clear error
// and nothing written. Pictures that djpeg decodes must come out as
// `djpeg -rgb -dct float | cjpeg -quality 90 -dct float` makes them: byte for byte when the
// run keeps no metadata, and with the same pixel data (what `jpegtran -copy none` keeps)
// when it keeps the source's orientation and colour profile, as it does by default.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "errors.h"
#include "gallery_run.h"
#include "picture_format.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::RunQuietly;
using test::TempDir;

struct CorpusFile {
  std::string path;     // below tests/data
  std::string outcome;  // of djpeg: ok, warn, fail, filesize-limit
  std::string dims;     // "WxH" or "-"
};

std::vector<CorpusFile> LoadCorpus() {
  std::map<std::string, CorpusFile> byName;
  std::ifstream tsv(test::TestData("djpeg-results.tsv"));
  std::string line;
  std::getline(tsv, line);  // header
  while (std::getline(tsv, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 6) continue;
    const std::string file = cells[0];
    const auto slash = file.find('/');
    const std::string folder = file.substr(0, slash);
    const std::string local = folder == "good"   ? "jpeg-good"
                              : folder == "bad"  ? "jpeg-bad"
                              : folder == "exif" ? "jpeg-exif"
                                                 : folder;
    byName[local + "/" + file.substr(slash + 1)] = {local + "/" + file.substr(slash + 1), cells[2],
                                                    cells[5]};
  }
  std::vector<CorpusFile> files;
  for (const char* folder : {"jpeg-good", "jpeg-bad", "jpeg-exif", "photos"})
    for (const auto& name : test::FolderNames(test::TestData(folder))) {
      const auto found = byName.find(std::string(folder) + "/" + name);
      files.push_back(found != byName.end() ? found->second
                                            : CorpusFile{std::string(folder) + "/" + name, "?", "-"});
    }
  return files;
}

void PrintTo(const CorpusFile& file, std::ostream* out) { *out << file.path << " (" << file.outcome << ")"; }

// Runs a gallery of `source` alone into `destination`: the error's text, "" when none.
std::string RunGallery(const std::string& source, const std::string& destination,
                       bool keepMetadata) {
  GalleryList list;
  list.Append(source);
  GallerySettings settings;
  settings.destination = destination;
  settings.keepMetadata = keepMetadata;
  std::atomic<bool> running{false};
  try {
    CreateGallery(list, settings, {}, running, 1);
  } catch (const LumoraError& e) {
    return e.what();
  }
  return "";
}

class CorpusTest : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusTest, CompletePictureOrClearErrorAndNothingHalfWritten) {
  const CorpusFile& file = GetParam();
  const std::string source = test::TestData(file.path).string();
  TempDir dir;
  const std::string kept = dir / "kept", plain = dir / "plain";
  const std::string error = RunGallery(source, kept, true);
  EXPECT_EQ(RunGallery(source, plain, false), error);

  for (const std::string& destination : {kept, plain}) {
    SCOPED_TRACE(destination);
    const auto origs = test::FolderNames(destination + "/orig");
    const auto thumbs = test::FolderNames(destination + "/thumb");
    if (file.outcome == "ok" || file.outcome == "warn") {
      ASSERT_EQ(error, "");
      ASSERT_EQ(origs, std::vector<std::string>{"orig0.jpg"});
      ASSERT_EQ(thumbs, std::vector<std::string>{"thumb0.jpg"});
      const auto copy = test::ReadJpeg(destination + "/orig/orig0.jpg");
      EXPECT_EQ(std::to_string(copy.width) + "x" + std::to_string(copy.height), file.dims);
      EXPECT_EQ(test::ReadJpeg(destination + "/thumb/thumb0.jpg").width, 100);
    } else {
      if (file.outcome == "filesize-limit")
        EXPECT_NE(error.find(source), std::string::npos) << error;  // the size guard names it
      else if (DecoderFormatOf(source) != PictureFormat::Jpeg)
        // Another format with a JPEG's name is read as what it is: here, with no reader for
        // what Qt reads, it is refused by name.
        EXPECT_EQ(error, "Cannot read the picture " + source +
                             ": this program reads only JPEG and HEIF pictures");
      else
        EXPECT_EQ(error.rfind("JPEG error #", 0), 0u) << error;
      EXPECT_TRUE(origs.empty());
      EXPECT_TRUE(thumbs.empty());
    }
  }
  if (!error.empty()) return;

  // The same pixels as the reference tools give. djpeg cannot give RGB for CMYK pictures,
  // which are converted by the program itself.
  const std::string reference = dir / "reference.jpg";
  if (!test::WriteReferenceCopy(source, reference)) return;
  EXPECT_TRUE(test::ReadBytes(reference) == test::ReadBytes(plain + "/orig/orig0.jpg"))
      << "the plain copy differs from cjpeg's";
  EXPECT_TRUE(test::PixelDataOf(reference) == test::PixelDataOf(kept + "/orig/orig0.jpg"))
      << "the copy's pixel data differs from cjpeg's";
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusTest, testing::ValuesIn(LoadCorpus()), [](const auto& info) {
  std::string name = info.param.path;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
}  // namespace lumora
