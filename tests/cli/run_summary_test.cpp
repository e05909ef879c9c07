/*
 * Checks the one-line text that sums up a finished run, from summaries filled in by hand, so that
 * no gallery has to be made.
 */
#include "run_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

// The summary holds the skipped pictures as a list, so the count becomes that many default
// entries. The number made is not set: it has to follow from the rest, as 27 - 24 - 0 = 3.
GalleryRunSummary Summary(std::size_t pictures, std::size_t unchanged, std::size_t skipped,
                          std::size_t removed) {
  GalleryRunSummary summary;
  summary.pictures = pictures;
  summary.unchanged = unchanged;
  summary.skipped.resize(skipped);
  summary.removed = removed;
  return summary;
}

TEST(RunSummaryText, MadeAreThePicturesNeitherUnchangedNorSkipped) {
  struct Case {
    GalleryRunSummary summary;
    double seconds;
    std::optional<std::string> page;
    const char* text;
  };
  // The time has one decimal and stays in seconds past a minute: the tie 1.25 gives 1.2, and 61.06
  // gives 61.1. Removed pictures are outside the total, so 1 picture can go with 5 removed.
  const Case cases[] = {
      {Summary(27, 24, 0, 2), 1.23, "g/index.html",
       "27 pictures: 3 made, 24 unchanged, 0 skipped, 2 removed, in 1.2 s; page g/index.html"},
      // --no-page: no page to name.
      {Summary(27, 24, 0, 2), 1.25, std::nullopt,
       "27 pictures: 3 made, 24 unchanged, 0 skipped, 2 removed, in 1.2 s"},
      // Skipped pictures are in place, as placeholders, but not made.
      {Summary(6, 1, 2, 0), 61.06, "g/index.html",
       "6 pictures: 3 made, 1 unchanged, 2 skipped, 0 removed, in 61.1 s; page g/index.html"},
      {Summary(1, 1, 0, 5), 0.04, std::nullopt,
       "1 picture: 0 made, 1 unchanged, 0 skipped, 5 removed, in 0.0 s"},
      {Summary(1, 0, 0, 0), 0.5, "a b/index.html",
       "1 picture: 1 made, 0 unchanged, 0 skipped, 0 removed, in 0.5 s; page a b/index.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunSummaryText(c.summary, c.seconds, c.page), c.text);
}

}  // namespace
}  // namespace lumora
