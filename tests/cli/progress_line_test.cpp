#include "progress_line.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(ProgressLineText, CountsThePictureBeingMadeAndTheTimeLeftAtThePaceSoFar) {
  struct Case {
    std::size_t made, total;
    std::uint64_t pixels;
    double elapsed;
    const char* text;
  };
  const Case cases[] = {
      // Before the first picture the time left is unknown.
      {0, 27, 0, 0.0, "picture 1 of 27, 0.0 MP/s, 0:00 elapsed"},
      {9, 27, 45'000'000, 10.0, "picture 10 of 27, 4.5 MP/s, 0:10 elapsed, 0:20 left"},
      {2, 3, 4'000'000, 130.0, "picture 3 of 3, 0.0 MP/s, 2:10 elapsed, 1:05 left"},
      // The last picture made: no picture past the total.
      {3, 3, 6'000'000, 2.0, "picture 3 of 3, 3.0 MP/s, 0:02 elapsed, 0:00 left"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressLineText(c.made, c.total, c.pixels, c.elapsed), c.text) << c.text;
}

}  // namespace
}  // namespace lumora
