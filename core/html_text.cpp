/*
 * Escapes text and relative paths for HTML byte by byte, both functions sharing EntityOf. UTF-8
 * passes unchanged, as no byte of a multibyte character equals an ASCII one.
 */
#include "html_text.h"

namespace lumora {
namespace {

// The entity of a character that would be read as markup, or none.
std::string_view EntityOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return {};
  }
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (const std::string_view entity = EntityOf(c); !entity.empty())
      escaped += entity;
    else
      escaped += c;
  }
  return escaped;
}

std::string HtmlLinkPath(std::string_view path) {
  constexpr std::string_view kPercentEncoded = " \"#%?";
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string link;
  link.reserve(path.size());
  for (const char c : path) {
    // Tested before EntityOf, so a double quote in a path is percent-encoded and does not become
    // an entity.
    if (kPercentEncoded.find(c) != std::string_view::npos) {
      link += '%';
      // High four bits first, then the low: '#' is 0x23 and becomes %23.
      link += kHexDigits[(c >> 4) & 0xF];
      link += kHexDigits[c & 0xF];
    } else if (const std::string_view entity = EntityOf(c); !entity.empty()) {
      link += entity;
    } else {
      link += c;
    }
  }
  return link;
}

}  // namespace lumora
