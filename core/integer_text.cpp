/*
 * Accumulates the digits in a type wider than int, so the range can be checked before narrowing.
 * The overload with a field name calls the plain one and rethrows its message with a reason added.
 */
#include "integer_text.h"

#include <climits>

#include "errors.h"

namespace lumora {

int ParseInteger(const std::string& text) {
  const auto fail = [&]() -> int {
    throw LumoraError("'" + text + "' is not a valid integer value");
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;  // leading blanks are allowed, trailing not
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Catches empty text, blanks alone and a lone sign.
  if (i == text.size()) return fail();
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return fail();
    value = value * 10 + (c - '0');
    // Checked per digit so value never overflows; the extra 1 lets "-2147483648" through.
    if (value > static_cast<long long>(INT_MAX) + 1) return fail();
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return fail();
  return static_cast<int>(value);
}

int ParseInteger(const std::string& text, const std::string& field) {
  try {
    return ParseInteger(text);
  } catch (const LumoraError& error) {
    throw LumoraError(error.what(), {},
                      "the " + field + (text.empty() ? " is empty" : " is not a whole number"));
  }
}

}  // namespace lumora
