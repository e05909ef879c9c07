/*
 * Turns the date text of a photo's EXIF into a moment that can be compared, and falls back on the
 * file's modification time. DateTaken opens the file, has its EXIF block read, and passes the
 * fields through DateTakenOf to ParseExifDateTime, which checks the text strictly. MomentOf then
 * takes the clock's reading to UTC. Malformed text travels as an empty optional, or as -1 from
 * DigitsAt, so a bad date ends in the fallback and not in an error.
 */
#include "date_taken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <vector>

#include "exif_orientation.h"
#include "file_system.h"
#include "metadata_blocks.h"
#include "metadata_reader.h"

namespace lumora {
namespace {

// Without its NULs and spaces at the end: cameras pad their fixed-size fields.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

// The number of the `count` digits at `at`, or -1 when they are not all digits.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // The year is counted from March, so that a leap day falls at its end: January and February
  // belong to the year before.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // March is month 0 here, and (153 * m + 2) / 5 gives the days before month m: 31 for April, 61
  // for May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468,
  // so the result is 0.
  return era * 146097 + dayOfEra - 719468;
}

// The month must already be known to be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<std::int32_t> SubSecondNanoseconds(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  std::int32_t nanoseconds = 0;
  // Missing digits count as zeros, so "5" gives 500000000 and "05" gives 50000000. Nine digits at
  // most still fit 32 bits.
  for (std::size_t i = 0; i < 9; ++i) {
    if (i < text.size() && (text[i] < '0' || text[i] > '9')) return std::nullopt;
    nanoseconds = nanoseconds * 10 + (i < text.size() ? text[i] - '0' : 0);
  }
  for (std::size_t i = 9; i < text.size(); ++i)  // finer than nanoseconds: dropped
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return nanoseconds;
}

std::optional<int> OffsetSeconds(std::string_view text) {
  text = Trimmed(text);
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  const int hours = DigitsAt(text, 1, 2);
  const int minutes = DigitsAt(text, 4, 2);
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return std::nullopt;
  // "-05:30" gives 5 * 3600 + 30 * 60 = 19800, returned as -19800.
  const int seconds = hours * 3600 + minutes * 60;
  return text[0] == '-' ? -seconds : seconds;
}

}  // namespace

std::optional<ExifDateTime> ParseExifDateTime(std::string_view dateTime,
                                              std::string_view subSeconds,
                                              std::string_view offset) {
  dateTime = Trimmed(dateTime);
  // The length is tested first, which keeps the fixed positions below in range.
  if (dateTime.size() != 19 || dateTime[10] != ' ' || dateTime[13] != ':' || dateTime[16] != ':')
    return std::nullopt;
  for (const std::size_t at : {std::size_t{4}, std::size_t{7}})
    if (dateTime[at] != ':' && dateTime[at] != '-') return std::nullopt;
  // A part that is not all digits becomes -1 and fails the range checks below. Those test the
  // month before DaysInMonth uses it.
  const int year = DigitsAt(dateTime, 0, 4);
  const int month = DigitsAt(dateTime, 5, 2);
  const int day = DigitsAt(dateTime, 8, 2);
  const int hour = DigitsAt(dateTime, 11, 2);
  const int minute = DigitsAt(dateTime, 14, 2);
  const int second = DigitsAt(dateTime, 17, 2);
  // Year 0 is a camera's "no date" ("0000:00:00 00:00:00"); second 60 a leap second.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
    return std::nullopt;
  ExifDateTime taken;
  taken.clockSeconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  taken.nanoseconds = SubSecondNanoseconds(subSeconds).value_or(0);
  taken.offsetSeconds = OffsetSeconds(offset);
  return taken;
}

PictureTime MomentOf(const ExifDateTime& taken) {
  // A clock ahead of UTC is taken back: 12:00 at "+02:00" is 10:00 UTC.
  if (taken.offsetSeconds) return {taken.clockSeconds - *taken.offsetSeconds, taken.nanoseconds};
  const auto clock = static_cast<std::time_t>(taken.clockSeconds);
  // gmtime_r only splits the reading into its fields again; mktime then reads them as local time.
  std::tm fields{};
  if (gmtime_r(&clock, &fields) == nullptr) return {taken.clockSeconds, taken.nanoseconds};
  fields.tm_isdst = -1;  // the zone's rule for that day
  const std::time_t local = std::mktime(&fields);
  return {local == static_cast<std::time_t>(-1) ? taken.clockSeconds : std::int64_t{local},
          taken.nanoseconds};
}

std::optional<ExifDateTime> DateTakenOf(const ExifFields& exif) {
  return ParseExifDateTime(exif.dateTimeOriginal, exif.subSecTimeOriginal,
                           exif.offsetTimeOriginal);
}

std::optional<ExifDateTime> ExifDateTaken(const std::uint8_t* data, std::size_t size) {
  // This also guarantees that the size subtracted from below is at least the signature's.
  if (!StartsWithExifSignature(data, size)) return std::nullopt;
  return DateTakenOf(
      ReadExifFields(data + sizeof kExifSignature, size - sizeof kExifSignature));
}

std::optional<PictureTime> DateTaken(const std::string& path) {
  // Not blocking: a pipe in the list is no photo, and must not stop the sort.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (!fd) {
    // stat needs no permission to read the file itself, so a photo that cannot be opened still
    // gets its file time.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return PictureTime{st.st_mtim.tv_sec, static_cast<std::int32_t>(st.st_mtim.tv_nsec)};
  }
  if (::fstat(fd.get(), &st) != 0) return std::nullopt;
  if (S_ISREG(st.st_mode)) {
    const MetadataBlocks blocks = ReadMetadataBlocks(fd.get(), BlocksWanted::Exif);
    if (const auto taken = DateTakenOf(ReadExifFields(blocks.exif.data(), blocks.exif.size())))
      return MomentOf(*taken);
  }
  return PictureTime{st.st_mtim.tv_sec, static_cast<std::int32_t>(st.st_mtim.tv_nsec)};
}

}  // namespace lumora
