#include "picture_format.h"

namespace lumora {
namespace {

// Only the letters A to Z change; bytes of UTF-8 names are left as they are.
bool SameIgnoringCase(std::string_view text, std::string_view lowerCase) {
  if (text.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a')
                                                    : text[i];
    if (c != lowerCase[i]) return false;
  }
  return true;
}

}  // namespace

PictureFormat PictureFormatOf(std::string_view path) {
  const std::string_view extension = path.size() <= 3 ? path : path.substr(path.size() - 3);
  if (SameIgnoringCase(extension, "jpg")) return PictureFormat::Jpeg;
  if (SameIgnoringCase(extension, "bmp")) return PictureFormat::Bmp;
  return PictureFormat::Other;
}

}  // namespace lumora
