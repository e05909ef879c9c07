#pragma once
// When a photo was taken, for sorting by date: the EXIF DateTimeOriginal of a JPEG or HEIF
// photo (with SubSecTimeOriginal and OffsetTimeOriginal when present), read from the EXIF
// block at the start of the file (metadata_blocks.h, metadata_reader.h), else the file's
// modification time. Only the metadata is read, never the picture. PNG, TIFF and WebP
// files, and anything broken, give the file's time: reading a date never fails.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "metadata_reader.h"

namespace lumora {

// A moment as seconds and nanoseconds since the epoch, UTC.
struct PictureTime {
  std::int64_t seconds = 0;
  std::int32_t nanoseconds = 0;
  auto operator<=>(const PictureTime&) const = default;
};

// An EXIF date and time as written: the clock's reading, and its offset from UTC when the
// photo says it.
struct ExifDateTime {
  std::int64_t clockSeconds = 0;  // the reading as if it were UTC
  std::int32_t nanoseconds = 0;   // from the sub-seconds
  std::optional<int> offsetSeconds;
  auto operator<=>(const ExifDateTime&) const = default;
};

// "YYYY:MM:DD HH:MM:SS" ('-' also taken between the date's parts; trailing NULs and spaces
// ignored), with `subSeconds` the digits of a fraction of a second ("5" is half a second)
// and `offset` "+HH:MM" or "-HH:MM". None when the date is not a real one (blanks, zeros,
// a 31st of February); sub-seconds or an offset that are malformed are left out.
std::optional<ExifDateTime> ParseExifDateTime(std::string_view dateTime,
                                              std::string_view subSeconds = {},
                                              std::string_view offset = {});

// The moment an EXIF date stands for: with its offset, exact; without, the clock is taken
// to be in the computer's time zone (as the file times it is sorted among are shown).
PictureTime MomentOf(const ExifDateTime& taken);

// The date the EXIF fields say the photo was taken, from its EXIF IFD; none when they say
// none. The one rule for every photo's date.
std::optional<ExifDateTime> DateTakenOf(const ExifFields& exif);

// The same from an APP1 marker's data ("Exif\0\0" and the TIFF structure); none when it
// says none or is broken.
std::optional<ExifDateTime> ExifDateTaken(const std::uint8_t* data, std::size_t size);

// The EXIF date of the JPEG file `path` when it has one, else its modification time;
// a file that cannot be read at all (missing, no permission) has none.
std::optional<PictureTime> DateTaken(const std::string& path);

}  // namespace lumora
