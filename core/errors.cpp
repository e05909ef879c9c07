#include "errors.h"

#include <new>

namespace lumora {
namespace {

std::string WithFullStop(std::string text) {
  // Unsigned: the last byte of a UTF-8 letter such as "č" sorts after "." too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace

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
