#include "picture_names.h"

#include <algorithm>

namespace lumora {
namespace {

// Only the letters A to Z change; the bytes of a UTF-8 name are left as they are, so "JPĚG"
// is no "jpeg".
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return AsciiLower(a) == b; });
}

}  // namespace

bool IsPictureName(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);  // npos + 1 is 0
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  return std::any_of(kPictureExtensions.begin(), kPictureExtensions.end(),
                     [&](std::string_view known) { return SameIgnoringCase(extension, known); });
}

}  // namespace lumora
