#pragma once
// What a picture file is. Its bytes decide which decoder reads it (DecoderFormatOf): a HEIC
// photo named ".jpg" is read as HEIF. Whether a file is a picture at all is its name's to
// say (IsPictureName, picture_names.h), before anything is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

enum class PictureFormat { Jpeg, Bmp, Heif, Png, Tiff, Webp, Other };

// How many of a file's first bytes SniffPictureFormat looks at, at most.
inline constexpr std::size_t kSniffedBytes = 64;

// The format whose signature `bytes` (the first bytes of a file) start with: JPEG (FF D8 FF),
// PNG, TIFF ("II*\0" or "MM\0*"), WebP ("RIFF", 4 bytes, "WEBP"), BMP ("BM" and a known header
// size), and HEIF for an ISO file-type box whose major or compatible brands name a HEIF or AVIF
// image (HEIC and AVIF photos included); Other for anything else.
PictureFormat SniffPictureFormat(const std::uint8_t* bytes, std::size_t size);

// The decoder that reads the file `path`: the format its first bytes are, or, when they are
// none of those (or cannot be read), what its name says, a JPEG for any name but a BMP's (the
// last three characters "bmp", case ignored, no dot looked for), so that the error a person
// reads is that decoder's ("JPEG error #53", with libjpeg's reason "Not a JPEG file: starts
// with 0x.. 0x.."). Opens the file without waiting on a pipe and reads only from a regular
// file.
PictureFormat DecoderFormatOf(const std::string& path);

}  // namespace lumora
