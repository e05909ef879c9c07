#pragma once
// The one line on a terminal that follows a run: picture i of N, megapixels per second,
// time so far and time left, rewritten in place. It never wraps: it is cut to the
// terminal's width, read again when the terminal is resized (SIGWINCH).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "errors.h"

namespace lumora {

// The line's text after `made` of `total` pictures, `pixels` decoded, `elapsed` seconds.
std::string ProgressLineText(std::size_t made, std::size_t total, std::uint64_t pixels,
                             double elapsed);
// The line's last text when the run had nothing to make.
std::string UpToDateLineText(std::size_t total);

// The columns of the terminal `fd` is, 80 when it is none or does not say.
std::size_t TerminalColumns(int fd);

// Where the line learns the terminal's width and the time: the real ones unless a test
// gives its own.
struct ProgressTerminal {
  std::function<std::size_t()> columns;                        // default: TerminalColumns
  std::function<std::chrono::steady_clock::time_point()> now;  // default: steady_clock
};

class ProgressLine {
 public:
  // Writes to `out` only when `enabled`, and then watches for SIGWINCH; the line's text
  // through `translate` when one is given.
  ProgressLine(std::FILE* out, bool enabled, std::size_t total, TextTranslator translate = {},
               ProgressTerminal terminal = {});
  void PictureMade(std::size_t made, std::uint64_t pixels);
  // Called often while the run waits: shows what changed since the last drawing, the
  // elapsed time kept current, and the width after a resize.
  void Tick();
  // Shows the last state if it is not shown yet, "all up to date" in place of the rate when
  // `nothingMade`, and ends the line so that what follows starts on a line of its own.
  void Finish(bool nothingMade = false);

  // The line is drawn at most this often, however fast pictures are made.
  static constexpr std::chrono::milliseconds kMinInterval{100};
  // Drawn again this long after the last drawing, even with no picture made, for the clock.
  static constexpr std::chrono::milliseconds kClockInterval{250};

 private:
  void DrawWhenDue();
  void Draw();

  std::FILE* out_;
  bool enabled_;
  std::size_t total_;
  TextTranslator translate_;
  ProgressTerminal terminal_;
  std::size_t columns_ = 0;
  std::size_t made_ = 0;
  std::uint64_t pixels_ = 0;
  bool upToDate_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_{};
  std::size_t lastLength_ = 0;  // in characters: a translation may have accents
  bool drawn_ = false;
  bool stale_ = false;  // something changed since the last drawing
};

}  // namespace lumora
