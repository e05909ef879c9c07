#include "name_order.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "utf8.h"

namespace lumora {
namespace {

// The tags that start each run in a key: numbers before text, as digits sort before
// letters in every locale.
constexpr char kNumberRun = 1;
constexpr char kTextRun = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

locale_t NewCollationLocale(const char* name) {
  for (const char* each : {name, "C.UTF-8", "C"})
    if (locale_t locale = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, each, locale_t{}))
      return locale;
  return locale_t{};  // not reached: "C" always exists
}

// One character of UTF-8 from `text` at `at`, which it moves past. A byte that starts no
// valid sequence is a character of its own, in the range of the lone surrogates (as
// Python's "surrogateescape" keeps them), which no valid UTF-8 gives.
wchar_t NextCharacter(std::string_view text, std::size_t& at) {
  const std::optional<Utf8Character> character = Utf8CharacterAt(text, at);
  if (!character) return static_cast<wchar_t>(0xDC00 + static_cast<unsigned char>(text[at++]));
  at += character->length;
  return static_cast<wchar_t>(character->value);
}

// Each wide character of a collation weight as 4 big-endian bytes: the key then compares
// as bytes as the weights compare as wide characters (none is negative or zero).
void AppendWide(std::string& key, const std::wstring& weights) {
  for (const wchar_t w : weights) {
    const auto value = static_cast<std::uint32_t>(w);
    for (int shift = 24; shift >= 0; shift -= 8) key += static_cast<char>(value >> shift);
  }
}

}  // namespace

NameCollation::NameCollation() : locale_(NewCollationLocale("")) {}

NameCollation::NameCollation(const std::string& localeName)
    : locale_(NewCollationLocale(localeName.c_str())) {}

NameCollation::~NameCollation() {
  if (locale_ != locale_t{}) freelocale(locale_);
}

std::string NameCollation::KeyOf(std::string_view name) const {
  // The stem first, then the extension: "x.jpg" before "x1.jpg" and "x_2.jpg", as a person
  // reads them, whatever a locale makes of the dot. A key's end and this mark sort before
  // any run, so a shorter stem comes first.
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0)
    return RunsKey(name.substr(0, dot)) + '\0' + RunsKey(name.substr(dot + 1));
  return RunsKey(name);
}

std::string NameCollation::RunsKey(std::string_view name) const {
  std::string key;
  std::size_t at = 0;
  while (at < name.size()) {
    std::size_t end = at;
    if (IsDigit(name[at])) {
      while (end < name.size() && IsDigit(name[end])) ++end;
      std::size_t first = at;
      while (first + 1 < end && name[first] == '0') ++first;  // "007" is 7, "0" stays 0
      const std::size_t digits = end - first;
      // The count of digits first: a longer number is a larger one.
      key += kNumberRun;
      for (int shift = 24; shift >= 0; shift -= 8) key += static_cast<char>(digits >> shift);
      key.append(name.substr(first, digits));
    } else {
      std::wstring lower;
      while (end < name.size() && !IsDigit(name[end]))
        lower += static_cast<wchar_t>(
            towlower_l(static_cast<wint_t>(NextCharacter(name, end)), locale_));
      // wcsxfrm_l's weights compare with wcscmp as the texts do with wcscoll_l.
      std::wstring weights(lower.size() * 4 + 16, L'\0');
      std::size_t size = wcsxfrm_l(weights.data(), lower.c_str(), weights.size(), locale_);
      if (size >= weights.size()) {
        weights.assign(size + 1, L'\0');
        size = wcsxfrm_l(weights.data(), lower.c_str(), weights.size(), locale_);
      }
      weights.resize(size);
      key += kTextRun;
      AppendWide(key, weights);
      key.append(4, '\0');  // ends the run: a text before one it begins
    }
    at = end;
  }
  return key;
}

}  // namespace lumora
