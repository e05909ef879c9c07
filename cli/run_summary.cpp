/*
 * Turns the counts of a finished run, its duration and, when there is one, the page's path into a
 * single line of text.
 */
#include "run_summary.h"

#include <charconv>

namespace lumora {

std::string RunSummaryText(const GalleryRunSummary& summary, double seconds,
                           const std::optional<std::string>& page) {
  const std::size_t skipped = summary.skipped.size();
  const std::size_t made = MadePictures(summary);
  // "1.2" whatever the locale: the number is the program's, as in the progress line.
  char time[32];
  const auto end = std::to_chars(time, time + sizeof time, seconds, std::chars_format::fixed, 1);
  std::string text = summary.pictures == 1 ? std::string("1 picture")
                                           : std::to_string(summary.pictures) + " pictures";
  // to_chars puts no terminating zero after the digits, so the string is built from the range that
  // ends at end.ptr, not from `time` alone.
  text += ": " + std::to_string(made) + " made, " + std::to_string(summary.unchanged) +
          " unchanged, " + std::to_string(skipped) + " skipped, " +
          std::to_string(summary.removed) + " removed, in " + std::string(time, end.ptr) + " s";
  if (page) text += "; page " + *page;
  return text;
}

}  // namespace lumora
