#include "progress_line.h"

#include <cmath>
#include <utility>

namespace lumora {
namespace {

std::string Clock(double seconds) {
  const long total = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

// The characters of a UTF-8 text, each one column on a terminal: its bytes but those that
// continue a character.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::string ProgressLineText(std::size_t made, std::size_t total, std::uint64_t pixels,
                             double elapsed) {
  const std::size_t current = made < total ? made + 1 : total;
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.1f", elapsed > 0 ? pixels / 1e6 / elapsed : 0.0);
  std::string text = "picture " + std::to_string(current) + " of " + std::to_string(total) +
                     ", " + speed + " MP/s, " + Clock(elapsed) + " elapsed";
  // The time left from the pace so far; unknown before the first picture.
  if (made > 0) text += ", " + Clock(elapsed / made * (total - made)) + " left";
  return text;
}

ProgressLine::ProgressLine(std::FILE* out, bool enabled, std::size_t total,
                           TextTranslator translate)
    : out_(out), enabled_(enabled), total_(total), translate_(std::move(translate)) {}

void ProgressLine::PictureMade(std::size_t made, std::uint64_t pixels) {
  made_ = made;
  pixels_ = pixels;
  Draw();
}

void ProgressLine::Tick() {
  if (std::chrono::steady_clock::now() - lastDraw_ >= std::chrono::milliseconds(250)) Draw();
}

void ProgressLine::Draw() {
  if (!enabled_) return;
  lastDraw_ = std::chrono::steady_clock::now();
  const double elapsed = std::chrono::duration<double>(lastDraw_ - start_).count();
  std::string text = ProgressLineText(made_, total_, pixels_, elapsed);
  if (translate_) text = translate_(text);
  const std::size_t length = CharacterCount(text);
  // Blanks over what is left of a longer line before.
  if (length < lastLength_) text.append(lastLength_ - length, ' ');
  lastLength_ = length;
  std::fprintf(out_, "\r%s", text.c_str());
  std::fflush(out_);
  drawn_ = true;
}

void ProgressLine::Finish() {
  if (!drawn_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  drawn_ = false;
}

}  // namespace lumora
