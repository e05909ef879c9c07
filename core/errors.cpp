#include "errors.h"

#include <climits>
#include <new>

namespace lumora {
namespace {

std::string WithFullStop(std::string text) {
  // Unsigned: the last byte of a UTF-8 letter such as "č" sorts after "." too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace

int ParseInteger(const std::string& text) {
  const auto fail = [&]() -> int {
    throw LumoraError("'" + text + "' is not a valid integer value");
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;  // leading blanks are allowed, trailing not
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return fail();
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return fail();
    value = value * 10 + (c - '0');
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

ErrorDescription DescribeError(std::exception_ptr error) {
  std::string text;
  std::string file;
  std::string reason;
  try {
    std::rethrow_exception(error);
  } catch (const LumoraError& e) {
    text = e.what();
    file = e.path();
    reason = e.reason();
  } catch (const std::bad_alloc&) {
    text = "Out of memory";
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "Unknown error";
  }
  ErrorDescription description{WithFullStop(text), {}};
  if (!file.empty() && text.find(file) == std::string::npos) description.details = "File: " + file;
  if (!reason.empty()) {
    if (!description.details.empty()) description.details += '\n';
    description.details += "Reason: " + reason;
  }
  return description;
}

}  // namespace lumora
