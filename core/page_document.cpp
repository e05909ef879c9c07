/*
 * Turns page files into UTF-8 text and back, and works out edits to that text as changes handed to
 * the caller. Loading reads the whole file and then decodes it; saving encodes the whole text
 * before the file is written. In memory a CRLF pair is a single LF, and the edit functions count
 * on that when they look for a line break. They only read the page they are given and return the
 * text to add or put in place.
 */
#include "page_document.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "errors.h"
#include "file_system.h"
#include "utf8.h"

namespace lumora {
namespace {

// An empty page counts as ending with a break, so its first added line doesn't start with a blank
// one.
bool EndsWithLineBreak(std::string_view page) { return page.empty() || page.back() == '\n'; }

[[noreturn]] void ThrowReadError(const std::string& path, int reason) {
  throw LumoraError("Cannot read file " + path + ": " + std::strerror(reason), path);
}

}  // namespace

// The charset declared here matches the single bytes EncodePageFile writes, so the two must change
// together.
std::vector<std::string> PageSkeleton() {
  return {
      R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" )"
      R"("http://www.w3.org/TR/html4/loose.dtd">)",
      "<html>",
      "<head>",
      "<title>Untitled Document</title>",
      R"(<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">)",
      "</head>",
      "<body>",
      "</body>",
      "</html>",
  };
}

// Adding "b" and "c" to "a\n" gives "b\nc\n"; adding them to "a" gives "\nb\nc".
PageChange AppendLines(std::string_view page, const std::vector<std::string>& lines) {
  PageChange change;
  // A line added after a final line break brings its own break, so the page keeps ending
  // with one; a line added after an unbroken last line starts with the break and leaves the
  // page without a final one. Either way the page's ending stays as it was.
  const bool endsWithBreak = EndsWithLineBreak(page);
  for (const std::string& line : lines) {
    if (endsWithBreak) {
      change.text += line;
      change.text += '\n';
    } else {
      change.text += '\n';
      change.text += line;
    }
  }
  return change;
}

PageChange AppendLine(std::string_view page, std::string_view line) {
  return AppendLines(page, {std::string(line)});
}

PageChange WrapOrAppend(std::string_view page, std::string_view selected, const TagPair& tags) {
  if (selected.empty()) return AppendLine(page, std::string(tags.open) + std::string(tags.close));
  PageChange change;
  change.where = PageChange::Where::ReplaceSelection;
  change.text.reserve(tags.open.size() + selected.size() + tags.close.size());
  change.text.append(tags.open).append(selected).append(tags.close);
  return change;
}

std::string DecodePageFile(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Only a CR directly before an LF is dropped.
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      text += '\n';
      ++i;
    } else {
      // Bytes from 0x80 up take two bytes in UTF-8: 0xE9 becomes 0xC3 0xA9.
      AppendUtf8(text, byte);  // a Latin-1 character, a lone CR included
    }
  }
  return text;
}

std::string EncodePageFile(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const Utf8Character character = Utf8CharacterOrReplacementAt(text, pos);
    pos += character.length;
    const char32_t codePoint = character.value;
    if (codePoint == '\n') {
      // A lone LF in a loaded file therefore comes back as CRLF.
      bytes += "\r\n";
    } else if (codePoint <= 0xFF) {
      bytes += static_cast<char>(codePoint);
    } else {
      // U+20AC is written as "&#8364;"; DecodePageFile doesn't turn such references back into
      // characters.
      bytes += "&#" + std::to_string(static_cast<unsigned long>(codePoint)) + ";";
    }
  }
  return bytes;
}

std::string LoadPageFile(const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) {
    // Saved first, as building the message's strings may change errno.
    const int reason = errno;
    throw LumoraError("Cannot open file " + path, path, std::strerror(reason));
  }
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowReadError(path, errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  // Decoding waits for all the bytes, since a CRLF pair may be split between two reads.
  return DecodePageFile(bytes);
}

void SavePageFile(const std::string& path, std::string_view text, LinkAtName links,
                  FileCalls& calls) {
  WriteFileDurably(path, EncodePageFile(text), links, calls);
}

}  // namespace lumora
