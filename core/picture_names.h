#pragma once
// Which files are pictures, told by their names: the one rule that the gallery list, its
// totals, the Browse page's file list, "Add to gallery" and lumora-make ask, before anything
// is read. What a picture's bytes are is found out when it is read (picture_format).

#include <array>
#include <string_view>

namespace lumora {

// The extensions of the pictures the program makes galleries of, in lower case: JPEG under
// every name cameras and tools give it, HEIF and AVIF, PNG, TIFF, WebP and BMP.
inline constexpr std::array<std::string_view, 12> kPictureExtensions = {
    "jpg", "jpeg", "jpe", "jfif", "heic", "heif", "avif", "png", "tif", "tiff", "webp", "bmp"};

// True when the last part of `path` (after its last "/") ends with "." and one of
// kPictureExtensions, ASCII letters in any case: "IMG_01.JPEG", "a.b.png" and the hidden
// ".jpg" are pictures' names; "photojpg", "a.jpeg.txt", "a.jpg/" and "a." are not.
bool IsPictureName(std::string_view path);

}  // namespace lumora
