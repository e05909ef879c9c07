#include "progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

// A shorter line is blanked over to the end of the longer one before it, which is as many
// columns as characters, whatever the bytes of their UTF-8.
TEST(ProgressLine, BlanksOverALongerTranslatedLineByItsCharacters) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  int drawn = 0;
  ProgressLine line(out, true, 2, [&](const std::string&) {
    return ++drawn == 1 ? std::string("ťažšie") : std::string("ahoj");  // 9 bytes, then 4
  });
  line.PictureMade(0, 0);
  line.PictureMade(1, 0);
  line.Finish();
  std::rewind(out);
  char written[128] = {};
  written[std::fread(written, 1, sizeof written - 1, out)] = '\0';
  std::fclose(out);
  EXPECT_EQ(std::string(written), "\rťažšie\rahoj  \n");  // 6 characters, then 4 and 2 blanks
}

}  // namespace
}  // namespace lumora
