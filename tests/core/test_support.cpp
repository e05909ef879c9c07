#include "test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <jpeglib.h>

namespace lumora::test {

std::filesystem::path TestData(const std::string& relative) {
  return std::filesystem::path(LUMORA_TEST_DATA) / relative;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; make them writable so they can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteJpeg(const std::string& path, const JpegFixture& fixture) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write fixture " + path);
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, file);
  c.image_width = fixture.width;
  c.image_height = fixture.height;
  c.input_components = fixture.grayscale ? 1 : 3;
  c.in_color_space = fixture.grayscale ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, fixture.quality, TRUE);
  if (fixture.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(std::size_t(fixture.width) * c.input_components);
  for (int y = 0; y < fixture.height; ++y) {
    for (int x = 0; x < fixture.width; ++x) {
      std::uint8_t rgb[3] = {std::uint8_t(x * 37 + y * 11), std::uint8_t(y * 53 + x * 7),
                             std::uint8_t((x ^ y) * 29)};
      if (fixture.pixel) fixture.pixel(x, y, rgb);
      if (fixture.grayscale)
        row[x] = rgb[0];
      else
        std::copy(rgb, rgb + 3, &row[std::size_t(x) * 3]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(file);
}

namespace {

// Reads the header of a JPEG file with libjpeg; the caller decodes the rest or not.
struct JpegReader {
  explicit JpegReader(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {
    if (file == nullptr) throw std::runtime_error("cannot read " + path);
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, file);
    jpeg_read_header(&d, TRUE);
  }
  ~JpegReader() {
    jpeg_destroy_decompress(&d);
    std::fclose(file);
  }
  FILE* file;
  jpeg_decompress_struct d{};
  jpeg_error_mgr err{};
};

}  // namespace

DecodedJpeg ReadJpeg(const std::string& path) {
  JpegReader reader(path);
  jpeg_decompress_struct& d = reader.d;
  DecodedJpeg out;
  out.components = d.num_components;
  out.progressive = d.progressive_mode;
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  out.width = d.output_width;
  out.height = d.output_height;
  out.rgb.resize(std::size_t(out.width) * out.height * 3);
  while (d.output_scanline < d.output_height) {
    JSAMPROW rows[1] = {&out.rgb[std::size_t(d.output_scanline) * out.width * 3]};
    jpeg_read_scanlines(&d, rows, 1);
  }
  jpeg_finish_decompress(&d);
  return out;
}

std::pair<int, int> DeclaredJpegSize(const std::string& path) {
  JpegReader reader(path);
  return {static_cast<int>(reader.d.image_width), static_cast<int>(reader.d.image_height)};
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace lumora::test
