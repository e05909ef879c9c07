#include "progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace lumora {
namespace {

using namespace std::chrono_literals;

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

// What the line wrote into a file, and a terminal whose width and time the test sets.
class ProgressLineOnATerminal : public ::testing::Test {
 protected:
  ProgressLineOnATerminal() { EXPECT_NE(out, nullptr); }
  ~ProgressLineOnATerminal() override { std::fclose(out); }

  ProgressTerminal Terminal() {
    return {[this] {
              ++widthReads;
              return columns;
            },
            [this] { return now; }};
  }
  // Everything written so far.
  std::string Written() const {
    std::fflush(out);
    std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    text.resize(std::fread(text.data(), 1, text.size(), out));
    return text;
  }
  // The drawings written so far, each without its "\r".
  std::vector<std::string> Drawings() const {
    std::vector<std::string> drawings;
    const std::string text = Written();
    for (std::size_t at = text.find('\r'); at != std::string::npos;) {
      const std::size_t next = text.find('\r', at + 1);
      drawings.push_back(text.substr(at + 1, next == std::string::npos ? next : next - at - 1));
      at = next;
    }
    return drawings;
  }

  std::FILE* out = std::tmpfile();
  std::size_t columns = 80;
  int widthReads = 0;
  std::chrono::steady_clock::time_point now{1h};
};

// A shorter line is blanked over to the end of the longer one before it, which is as many
// columns as characters, whatever the bytes of their UTF-8.
TEST_F(ProgressLineOnATerminal, BlanksOverALongerTranslatedLineByItsCharacters) {
  int drawn = 0;
  ProgressLine line(
      out, true, 2,
      [&](const std::string&) {
        return ++drawn == 1 ? std::string("ťažšie") : std::string("ahoj");  // 9 bytes, then 4
      },
      Terminal());
  line.PictureMade(0, 0);
  now += 1s;
  line.PictureMade(1, 0);
  line.Finish();
  EXPECT_EQ(Written(), "\rťažšie\rahoj  \n");  // 6 characters, then 4 and 2 blanks
}

// The line never reaches the terminal's last column, which would wrap it on some terminals,
// and is cut between characters, never inside one.
TEST_F(ProgressLineOnATerminal, IsCutToTheTerminalsWidthByCharacters) {
  const std::string slovak = "obrázok 10/27, uplynulo 0:10, zostáva 0:20";  // 2 bytes for á
  struct Case {
    std::size_t columns;
    const char* drawn;
  };
  const Case cases[] = {
      {80, "obrázok 10/27, uplynulo 0:10, zostáva 0:20"},
      {43, "obrázok 10/27, uplynulo 0:10, zostáva 0:20"},  // 42 characters, 44 bytes
      {42, "obrázok 10/27, uplynulo 0:10, zostáva 0:2"},
      {40, "obrázok 10/27, uplynulo 0:10, zostáva 0"},
      {6, "obráz"},
      {5, "obrá"},
      {4, "obr"},
      {1, ""},
  };
  for (const Case& c : cases) {
    columns = c.columns;
    std::FILE* fresh = std::tmpfile();
    std::swap(out, fresh);
    {
      ProgressLine line(
          out, true, 27, [&](const std::string&) { return slovak; }, Terminal());
      line.PictureMade(9, 0);
      EXPECT_EQ(Drawings(), std::vector<std::string>{c.drawn}) << c.columns;
    }
    std::swap(out, fresh);
    std::fclose(fresh);
  }
}

// However fast pictures are made, the line is drawn at most ten times a second; the last
// state is drawn when the line ends, and the clock is kept current while nothing is made.
TEST_F(ProgressLineOnATerminal, IsDrawnAtMostTenTimesASecond) {
  ProgressLine line(out, true, 50, {}, Terminal());
  for (std::size_t made = 1; made <= 50; ++made) {  // one picture every 10 ms
    line.PictureMade(made, 0);
    now += 10ms;
  }
  // At 0, 100, 200, 300 and 400 ms; the picture at 490 ms waits.
  const std::vector<std::string> drawings = Drawings();
  ASSERT_EQ(drawings.size(), 5u) << Written();
  EXPECT_EQ(drawings.back().rfind("picture 42 of 50, ", 0), 0u) << drawings.back();

  // 500 ms: nothing new shown for 100 ms, so the tick shows picture 50.
  line.Tick();
  ASSERT_EQ(Drawings().size(), 6u);
  EXPECT_EQ(Drawings().back().rfind("picture 50 of 50, ", 0), 0u) << Drawings().back();
  // Nothing made: the clock alone is drawn again after a quarter of a second.
  now += 240ms;
  line.Tick();
  EXPECT_EQ(Drawings().size(), 6u);
  now += 10ms;
  line.Tick();
  EXPECT_EQ(Drawings().size(), 7u);

  // A picture made just after a drawing is shown when the line ends.
  line.PictureMade(50, 0);
  line.Finish();
  EXPECT_EQ(Drawings().size(), 8u);
  EXPECT_EQ(Written().back(), '\n');
}

// The width is read again only after SIGWINCH, at the next tick, which draws the line to it.
TEST_F(ProgressLineOnATerminal, TakesTheNewWidthAtTheTickAfterAResize) {
  ProgressLine line(out, true, 27, {}, Terminal());
  line.PictureMade(0, 0);
  ASSERT_EQ(Drawings().size(), 1u);
  EXPECT_EQ(widthReads, 1);

  columns = 20;
  now += 1s;
  line.Tick();  // the clock drawn again at the width known
  EXPECT_EQ(widthReads, 1);
  EXPECT_EQ(Drawings().back(), "picture 1 of 27, 0.0 MP/s, 0:01 elapsed");

  ::raise(SIGWINCH);
  EXPECT_EQ(Drawings().size(), 2u) << "the handler draws nothing";
  now += 100ms;
  line.Tick();
  EXPECT_EQ(widthReads, 2);
  // Cut to 19 columns, the blanks over the longer line before cut as well.
  EXPECT_EQ(Drawings().back(), "picture 1 of 27, 0.");
}

TEST_F(ProgressLineOnATerminal, ARunThatMadeNothingSaysAllIsUpToDate) {
  {
    ProgressLine line(out, true, 27, {}, Terminal());
    line.PictureMade(27, 0);
    line.Finish(true);
  }
  // Blanked over the line before: "picture 27 of 27, 0.0 MP/s, 0:00 elapsed, 0:00 left".
  EXPECT_EQ(Drawings().back(), "picture 27 of 27, all up to date" + std::string(19, ' ') + "\n");
  EXPECT_EQ(UpToDateLineText(1), "picture 1 of 1, all up to date");
}

TEST_F(ProgressLineOnATerminal, WritesNothingWhenNotEnabled) {
  ProgressLine line(out, false, 3, {}, Terminal());
  line.PictureMade(1, 1000);
  line.Tick();
  line.Finish(true);
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(widthReads, 0);
}

TEST(TerminalColumns, ThoseTheTerminalSaysOrEighty) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(TerminalColumns(::fileno(file)), 80u);  // not a terminal
  std::fclose(file);

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 40;
  ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(TerminalColumns(terminal), 40u);
  size.ws_col = 0;  // a terminal that does not say
  ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(TerminalColumns(terminal), 80u);
  ::close(terminal);
  ::close(master);
}

}  // namespace
}  // namespace lumora
