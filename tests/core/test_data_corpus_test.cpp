// Every JPEG of the test corpus through a gallery run: a complete picture, or a clear error
// and nothing written. Pictures that djpeg decodes must come out byte for byte as
// `djpeg -rgb -dct float | cjpeg -quality 90 -dct float` makes them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "errors.h"
#include "gallery_run.h"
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
    const std::string local = folder == "good"  ? "jpeg-good"
                              : folder == "bad" ? "jpeg-bad"
                                                : folder;
    byName[local + "/" + file.substr(slash + 1)] = {local + "/" + file.substr(slash + 1), cells[2],
                                                    cells[5]};
  }
  std::vector<CorpusFile> files;
  for (const char* folder : {"jpeg-good", "jpeg-bad", "photos"})
    for (const auto& name : test::FolderNames(test::TestData(folder))) {
      const auto found = byName.find(std::string(folder) + "/" + name);
      files.push_back(found != byName.end() ? found->second
                                            : CorpusFile{std::string(folder) + "/" + name, "?", "-"});
    }
  return files;
}

void PrintTo(const CorpusFile& file, std::ostream* out) { *out << file.path << " (" << file.outcome << ")"; }

class CorpusTest : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusTest, CompletePictureOrClearErrorAndNothingHalfWritten) {
  const CorpusFile& file = GetParam();
  const std::string source = test::TestData(file.path).string();
  TempDir dir;
  GalleryList list;
  list.Append(source);
  GallerySettings settings;
  settings.destination = dir.path().string();
  std::atomic<bool> running{false};

  std::string error;
  try {
    CreateGallery(list, settings, {}, running, 1);
  } catch (const LumoraError& e) {
    error = e.what();
  }
  const auto origs = test::FolderNames(dir.path() / "orig");
  const auto thumbs = test::FolderNames(dir.path() / "thumb");

  if (file.outcome == "ok" || file.outcome == "warn") {
    ASSERT_EQ(error, "");
    ASSERT_EQ(origs, std::vector<std::string>{"orig0.jpg"});
    ASSERT_EQ(thumbs, std::vector<std::string>{"thumb0.jpg"});
    const auto copy = test::ReadJpeg(dir / "orig/orig0.jpg");
    EXPECT_EQ(std::to_string(copy.width) + "x" + std::to_string(copy.height), file.dims);
    EXPECT_EQ(test::ReadJpeg(dir / "thumb/thumb0.jpg").width, 100);

    // The same bytes as the reference tools give. djpeg cannot give RGB for CMYK pictures,
    // which are converted by the program itself.
    const std::string ppm = dir / "ref.ppm", reference = dir / "ref.jpg";
    const int djpeg = RunQuietly({"djpeg", "-rgb", "-dct", "float", "-outfile", ppm, source});
    ASSERT_NE(djpeg, -1) << "djpeg is missing (Debian package libjpeg-turbo-progs)";
    if (djpeg == 1) return;
    ASSERT_EQ(RunQuietly({"cjpeg", "-quality", "90", "-dct", "float", "-outfile", reference, ppm}), 0);
    EXPECT_TRUE(test::ReadBytes(reference) == test::ReadBytes(dir / "orig/orig0.jpg"))
        << "the copy differs from cjpeg's";
  } else {
    if (file.outcome == "filesize-limit")
      EXPECT_NE(error.find(source), std::string::npos) << error;  // the size guard names it
    else
      EXPECT_EQ(error.rfind("JPEG error #", 0), 0u) << error;
    EXPECT_TRUE(origs.empty());
    EXPECT_TRUE(thumbs.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusTest, testing::ValuesIn(LoadCorpus()), [](const auto& info) {
  std::string name = info.param.path;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
}  // namespace lumora
