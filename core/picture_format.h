#pragma once
// What a file's name says its picture is: the one rule behind the gallery list's image
// entries, the Browse page's preview and the benchmarks.

#include <string_view>

namespace lumora {

enum class PictureFormat { Jpeg, Bmp, Other };

// The format named by the last three characters of `path`, case ignored: "jpg" a JPEG,
// "bmp" a BMP, anything else Other. No dot is looked for: "photojpg" is a JPEG and
// "photo.jpeg" is Other.
PictureFormat PictureFormatOf(std::string_view path);

}  // namespace lumora
