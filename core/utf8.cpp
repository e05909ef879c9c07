/*
 * Converts between UTF-8 bytes and code points. Both lookups go through one decoder, which takes
 * the length and the second byte's allowed range from the first byte, then gathers six bits from
 * each byte that follows; they differ only in giving nothing or U+FFFD for an ill-formed sequence.
 * Appending goes the other way and picks the length from the size of the code.
 */
#include "utf8.h"

#include <cstdint>

namespace lumora {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at `at`, or U+FFFD as long as the longest well-formed beginning of the
// sequence there; `wellFormed` says which.
Utf8Character Decode(std::string_view text, std::size_t at, bool& wellFormed) {
  wellFormed = false;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t first = byte(at);
  if (first < 0x80) {
    wellFormed = true;
    return Utf8Character{first, 1};
  }
  std::size_t length = 0;
  char32_t value = 0;
  // The second byte's range is what rules out overlong forms, surrogates and values past
  // U+10FFFF; later bytes are any continuation byte.
  std::uint8_t low = 0x80, high = 0xBF;
  // C0 and C1 are left out, as they could only start overlong forms of codes below 0x80.
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    value = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    value = first & 0x0F;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    value = first & 0x07;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return Utf8Character{kReplacementCharacter, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return Utf8Character{kReplacementCharacter, i};
    const std::uint8_t next = byte(at + i);
    // Only the bytes before the bad one are counted: E2 82 41 gives length 2, so the 41 is read
    // next as a character of its own.
    if (next < low || next > high) return Utf8Character{kReplacementCharacter, i};
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    value = (value << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  wellFormed = true;
  return Utf8Character{value, length};
}

}  // namespace

std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at) {
  bool wellFormed = false;
  const Utf8Character character = Decode(text, at, wellFormed);
  if (!wellFormed) return std::nullopt;
  return character;
}

Utf8Character Utf8CharacterOrReplacementAt(std::string_view text, std::size_t at) {
  bool wellFormed = false;
  return Decode(text, at, wellFormed);
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // 0x20AC becomes E2 (top four bits), 82 (middle six) and AC (last six).
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace lumora
