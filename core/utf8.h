#pragma once
// UTF-8 as the program reads it: well-formed sequences only, as Unicode defines them (no
// overlong forms, no surrogates, nothing past U+10FFFF). What to do with bytes that start
// none is the caller's rule: a caption replaces them, the name order keeps them apart.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

struct Utf8Character {
  char32_t value = 0;
  std::size_t length = 0;  // its bytes, 1 to 4
};

// The character whose bytes start at `at` (below text.size()); none when they are no
// well-formed sequence, cut short by the end of `text` included.
std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at);

// The same, with an ill-formed sequence read as one U+FFFD as long as its longest
// well-formed beginning (at least one byte), as Unicode recommends: a stray byte never
// swallows the characters after it.
Utf8Character Utf8CharacterOrReplacementAt(std::string_view text, std::size_t at);

// `code`, a Unicode scalar value, appended as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace lumora
