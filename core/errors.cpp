/*
 * Turns an exception into words for a person: it is rethrown to learn its type, and what it
 * carried is then translated and punctuated.
 */
#include "errors.h"

#include <new>

namespace lumora {
namespace {

// Text ending in ")" (41, below the 46 of ".") gets no stop; one ending in a digit does.
std::string WithFullStop(std::string text) {
  // Unsigned: the last byte of a UTF-8 letter such as "č" sorts after "." too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace

ErrorDescription DescribeError(std::exception_ptr error, const TextTranslator& translate) {
  const auto say = [&](const std::string& words) { return translate ? translate(words) : words; };
  std::string text;
  std::string file;
  std::string reason;
  try {
    // `error` must not be null: rethrowing a null pointer is undefined.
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
  ErrorDescription description{WithFullStop(say(text)), {}};
  // Looks in the untranslated text, so the language never decides whether the file is listed.
  if (!file.empty() && text.find(file) == std::string::npos)
    description.details = say("File: " + file);
  if (!reason.empty()) {
    if (!description.details.empty()) description.details += '\n';
    description.details += say("Reason: " + say(reason));
  }
  return description;
}

}  // namespace lumora
