#pragma once
// The one line on a terminal that follows a run: picture i of N, megapixels per second,
// time so far and time left, rewritten in place.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "errors.h"

namespace lumora {

// The line's text after `made` of `total` pictures, `pixels` decoded, `elapsed` seconds.
std::string ProgressLineText(std::size_t made, std::size_t total, std::uint64_t pixels,
                             double elapsed);

class ProgressLine {
 public:
  // Writes to `out` only when `enabled`; the line's text through `translate` when one is
  // given.
  ProgressLine(std::FILE* out, bool enabled, std::size_t total, TextTranslator translate = {});
  void PictureMade(std::size_t made, std::uint64_t pixels);
  // Called often while the run waits: keeps the elapsed time current, a few times a second.
  void Tick();
  // Ends the line so that what follows starts on a line of its own.
  void Finish();

 private:
  void Draw();

  std::FILE* out_;
  bool enabled_;
  std::size_t total_;
  TextTranslator translate_;
  std::size_t made_ = 0;
  std::uint64_t pixels_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDraw_{};
  std::size_t lastLength_ = 0;  // in characters: a translation may have accents
  bool drawn_ = false;
};

}  // namespace lumora
