#include "progress_line.h"

#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace lumora {
namespace {

// Set by SIGWINCH, taken by the next tick. A handler may interrupt any code: a lock-free
// atomic is all it touches.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> terminalResized{false};

extern "C" void NoteTerminalResized(int) { terminalResized.store(true); }

void WatchTerminalResizes() {
  struct sigaction action {};
  action.sa_handler = NoteTerminalResized;
  // Reads and writes under way when the terminal is resized go on as if nothing happened.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
}

std::string Clock(double seconds) {
  const long total = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The characters of a UTF-8 text, each one column on a terminal: its bytes but those that
// continue a character.
std::size_t CharacterCount(const std::string& text) {
  return std::count_if(text.begin(), text.end(), StartsCharacter);
}

// The first `count` characters of a UTF-8 text: never half of one.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (StartsCharacter(text[i]) && seen++ == count) return text.substr(0, i);
  return text;
}

}  // namespace

std::string ProgressLineText(std::size_t made, std::size_t total, std::uint64_t pixels,
                             double elapsed) {
  const std::size_t current = made < total ? made + 1 : total;
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.1f", elapsed > 0 ? pixels / 1e6 / elapsed : 0.0);
  std::string text = "picture " + std::to_string(current) + " of " + std::to_string(total) + ", " +
                     speed + " MP/s, " + Clock(elapsed) + " elapsed";
  // The time left from the pace so far; unknown before the first picture.
  if (made > 0) text += ", " + Clock(elapsed / made * (total - made)) + " left";
  return text;
}

std::string UpToDateLineText(std::size_t total) {
  return "picture " + std::to_string(total) + " of " + std::to_string(total) + ", all up to date";
}

std::size_t TerminalColumns(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

ProgressLine::ProgressLine(std::FILE* out, bool enabled, std::size_t total,
                           TextTranslator translate, ProgressTerminal terminal)
    : out_(out),
      enabled_(enabled),
      total_(total),
      translate_(std::move(translate)),
      terminal_(std::move(terminal)) {
  if (!terminal_.columns) terminal_.columns = [out] { return TerminalColumns(::fileno(out)); };
  if (!terminal_.now) terminal_.now = [] { return std::chrono::steady_clock::now(); };
  start_ = terminal_.now();
  if (!enabled_) return;
  columns_ = terminal_.columns();
  WatchTerminalResizes();
}

void ProgressLine::PictureMade(std::size_t made, std::uint64_t pixels) {
  made_ = made;
  pixels_ = pixels;
  stale_ = true;
  DrawWhenDue();
}

void ProgressLine::Tick() {
  if (enabled_ && terminalResized.exchange(false)) {
    columns_ = terminal_.columns();
    stale_ = true;
  }
  DrawWhenDue();
}

void ProgressLine::DrawWhenDue() {
  if (!enabled_) return;
  const auto sinceLast = terminal_.now() - lastDraw_;
  if (drawn_ && (sinceLast < kMinInterval || (!stale_ && sinceLast < kClockInterval))) return;
  Draw();
}

void ProgressLine::Draw() {
  lastDraw_ = terminal_.now();
  const double elapsed = std::chrono::duration<double>(lastDraw_ - start_).count();
  std::string text =
      upToDate_ ? UpToDateLineText(total_) : ProgressLineText(made_, total_, pixels_, elapsed);
  if (translate_) text = translate_(text);
  // One column short of the width: a character in the last column would leave some
  // terminals waiting to wrap at the next one.
  const std::size_t room = columns_ > 0 ? columns_ - 1 : 0;
  text = FirstCharacters(text, room);
  const std::size_t length = CharacterCount(text);
  // Blanks over what is left of a longer line before, as far as the terminal is wide.
  const std::size_t blankTo = std::min(lastLength_, room);
  if (length < blankTo) text.append(blankTo - length, ' ');
  lastLength_ = length;
  std::fprintf(out_, "\r%s", text.c_str());
  std::fflush(out_);
  drawn_ = true;
  stale_ = false;
}

void ProgressLine::Finish(bool nothingMade) {
  if (!enabled_) return;
  if (nothingMade) {
    upToDate_ = true;
    stale_ = true;
  }
  if (!drawn_ && !stale_) return;
  if (stale_) Draw();
  std::fputc('\n', out_);
  std::fflush(out_);
  drawn_ = false;
}

}  // namespace lumora
