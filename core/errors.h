#pragma once
// The one kind of failure the user sees, and how any failure is put to a person. what() is
// the error's own text; path() names the file concerned, so that it can be shown beside a
// text that does not, and reason() is the system's explanation where the text gives none
// ("Permission denied").

#include <exception>
#include <functional>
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

// libjpeg refused the data: "JPEG error #N", N being libjpeg's message number, with
// libjpeg's own message as the reason ("Unsupported JPEG data precision 12").
class JpegError : public LumoraError {
 public:
  JpegError(int code, std::string path, std::string reason = {})
      : LumoraError("JPEG error #" + std::to_string(code), std::move(path), std::move(reason)),
        code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Thrown when work was called off from outside (a cancelled run); not a failure.
struct WorkAborted {};

// What a person is shown of a failure: the error box's text and its informative text, or
// the lines a command-line program prints.
struct ErrorDescription {
  // The error's text with a full stop added when its last character sorts after "."
  // ("Cannot be done" becomes "Cannot be done."; "Done." and "Stop!" stay).
  std::string text;
  // "File: <path>" when the error names a file its text does not ("JPEG error #55"), then
  // "Reason: <reason>" when it has one ("Cannot create file ..." does not say why), one a
  // line with "\n" between; empty when there is neither.
  std::string details;

  // The text with the details below it: what a command-line program prints.
  std::string Lines() const { return details.empty() ? text : text + '\n' + details; }
};
// Puts one of the program's texts into the reader's language; a text it does not know comes
// back as it is. The core writes its texts in the program's own words: the windows translate
// them as they show them.
using TextTranslator = std::function<std::string(const std::string&)>;

// Any exception: a LumoraError with its file and reason, std::bad_alloc as "Out of memory",
// any other std::exception by its what(), anything else as "Unknown error". Given a
// translator, every text shown goes through it before the full stop is added: the error's
// text, its reason, and the lines "File: <path>" and "Reason: <translated reason>".
ErrorDescription DescribeError(std::exception_ptr error, const TextTranslator& translate = {});

}  // namespace lumora
