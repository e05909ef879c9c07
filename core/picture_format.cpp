#include "picture_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace lumora {
namespace {

// Only the letters A to Z change; bytes of UTF-8 names are left as they are.
bool SameIgnoringCase(std::string_view text, std::string_view lowerCase) {
  if (text.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerCase[i]) return false;
  }
  return true;
}

bool StartsWith(const std::uint8_t* bytes, std::size_t size, std::size_t offset,
                std::string_view signature) {
  return size >= offset + signature.size() &&
         std::memcmp(bytes + offset, signature.data(), signature.size()) == 0;
}

// The brands of still pictures coded as HEVC (HEIC) or AV1 (AVIF), and the general ones of
// HEIF's image files: "mif1" is a single image, "msf1" a sequence, whose first picture is
// read.
bool IsHeifBrand(const std::uint8_t* brand) {
  static constexpr std::array<std::string_view, 12> kBrands = {"heic", "heix", "heim", "heis",
                                                               "hevc", "hevx", "hevm", "hevs",
                                                               "mif1", "msf1", "avif", "avis"};
  for (const std::string_view known : kBrands)
    if (std::memcmp(brand, known.data(), 4) == 0) return true;
  return false;
}

// An ISO base media file starts with its file-type box: size, "ftyp", the major brand, a
// version, then compatible brands up to the box's end. A video (brands "isom", "mp42")
// names none of HEIF's.
bool IsHeif(const std::uint8_t* bytes, std::size_t size) {
  if (!StartsWith(bytes, size, 4, "ftyp") || size < 12) return false;
  const std::size_t boxSize = std::size_t{bytes[0]} << 24 | std::size_t{bytes[1]} << 16 |
                              std::size_t{bytes[2]} << 8 | bytes[3];
  if (IsHeifBrand(bytes + 8)) return true;
  const std::size_t end = boxSize < size ? boxSize : size;
  for (std::size_t brand = 16; brand + 4 <= end; brand += 4)
    if (IsHeifBrand(bytes + brand)) return true;
  return false;
}

// "BM" alone starts many a text: a BMP also has, after its 14-byte file header, an
// information header of one of the sizes its versions define.
bool IsBmp(const std::uint8_t* bytes, std::size_t size) {
  if (!StartsWith(bytes, size, 0, "BM") || size < 18) return false;
  const std::uint32_t infoSize = std::uint32_t{bytes[14]} | std::uint32_t{bytes[15]} << 8 |
                                 std::uint32_t{bytes[16]} << 16 | std::uint32_t{bytes[17]} << 24;
  for (const std::uint32_t known : {12U, 16U, 40U, 52U, 56U, 64U, 108U, 124U})
    if (infoSize == known) return true;
  return false;
}

// A BMP's name, for a file whose bytes are no picture's: its last three characters.
bool HasBmpName(std::string_view path) {
  return SameIgnoringCase(path.size() <= 3 ? path : path.substr(path.size() - 3), "bmp");
}

}  // namespace

PictureFormat SniffPictureFormat(const std::uint8_t* bytes, std::size_t size) {
  if (StartsWith(bytes, size, 0, "\xFF\xD8\xFF")) return PictureFormat::Jpeg;
  if (StartsWith(bytes, size, 0, "\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
  if (StartsWith(bytes, size, 0, std::string_view("II*\0", 4)) ||
      StartsWith(bytes, size, 0, std::string_view("MM\0*", 4)))
    return PictureFormat::Tiff;
  if (StartsWith(bytes, size, 0, "RIFF") && StartsWith(bytes, size, 8, "WEBP"))
    return PictureFormat::Webp;
  if (IsHeif(bytes, size)) return PictureFormat::Heif;
  if (IsBmp(bytes, size)) return PictureFormat::Bmp;
  return PictureFormat::Other;
}

PictureFormat DecoderFormatOf(const std::string& path) {
  std::array<std::uint8_t, kSniffedBytes> bytes{};
  std::size_t size = 0;
  // Without O_NONBLOCK, opening a pipe would wait for a writer; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
      while (size < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (got <= 0) break;  // the end, or an error the decoder will meet and name
        size += static_cast<std::size_t>(got);
      }
    }
    ::close(fd);
  }
  const PictureFormat sniffed = SniffPictureFormat(bytes.data(), size);
  if (sniffed != PictureFormat::Other) return sniffed;
  return HasBmpName(path) ? PictureFormat::Bmp : PictureFormat::Jpeg;
}

}  // namespace lumora
