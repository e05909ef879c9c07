#pragma once
// The one kind of failure the user sees. what() is the exact text of the error box;
// path() names the file concerned, so the box can show it beside a text that does not, and
// reason() is the system's explanation where the text gives none ("Permission denied").

#include <stdexcept>
#include <string>

namespace lumora {

class LumoraError : public std::runtime_error {
 public:
  explicit LumoraError(const std::string& text, std::string path = {}, std::string reason = {})
      : std::runtime_error(text), path_(std::move(path)), reason_(std::move(reason)) {}
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// libjpeg refused the data: "JPEG error #N", N being libjpeg's message number.
class JpegError : public LumoraError {
 public:
  JpegError(int code, std::string path)
      : LumoraError("JPEG error #" + std::to_string(code), std::move(path)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Thrown when work was called off from outside (a cancelled run); not a failure.
struct WorkAborted {};

// Decimal whole-number conversion of a text typed by the user. A text that is not a whole
// number raises "'<text>' is not a valid integer value".
int ParseInteger(const std::string& text);
// The same for the text of the field `field` ("thumbnail width"): the error's reason names
// the field, which the text alone does not ("'' is not a valid integer value").
int ParseInteger(const std::string& text, const std::string& field);

}  // namespace lumora
