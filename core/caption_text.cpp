#include "caption_text.h"

#include <algorithm>
#include <cstdint>

#include "utf8.h"

namespace lumora {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimmedSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
  const std::optional<Utf8Character> character = Utf8CharacterAt(text, at);
  return character ? character->length : 0;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  const auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<std::uint8_t>(bytes[i]), b = static_cast<std::uint8_t>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  std::size_t at = 0;
  if (bytes.size() >= 2) {
    const std::uint32_t bom = unit(0);
    if (bom == 0xFFFE) bigEndian = !bigEndian;
    if (bom == 0xFEFF || bom == 0xFFFE) at = 2;
  }
  std::string out;
  for (; at + 1 < bytes.size(); at += 2) {
    const std::uint32_t code = unit(at);
    if (code == 0) break;
    if (code >= 0xD800 && code <= 0xDBFF && at + 3 < bytes.size()) {
      const std::uint32_t next = unit(at + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00));
        at += 2;
        continue;
      }
    }
    if (code >= 0xD800 && code <= 0xDFFF) {
      out += kReplacement;  // a surrogate without its other half
    } else {
      AppendUtf8(out, code);
    }
  }
  return out;
}

// Defaults that cameras and programs write into the description fields, compared trimmed
// and case ignored; a `prefix` entry matches every text that starts with it.
struct Boilerplate {
  std::string_view text;
  bool prefix = false;
};
constexpr Boilerplate kBoilerplate[] = {
    {"OLYMPUS DIGITAL CAMERA"},
    {"SONY DSC"},
    {"KONICA MINOLTA DIGITAL CAMERA"},
    {"MINOLTA DIGITAL CAMERA"},
    {"SAMSUNG"},
    {"SAMSUNG DIGITAL CAMERA"},
    {"DIGITAL CAMERA"},
    {"Default"},
    {"EXIF_JPEG_PICTURE"},  // phones' and Kodak's
    {"LEAD Technologies Inc. V1.01"},
    {"Created with GIMP"},
    {"DCIM\\", true},  // a camera's folder name: "DCIM\100MSDCF"
    {"DCIM/", true},
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceAt(text, at);
    if (length == 0) {
      out += kReplacement;
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string TextOfUnstatedCharset(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  for (const char c : bytes) AppendUtf8(out, static_cast<std::uint8_t>(c));
  return out;
}

std::string UserCommentText(std::string_view comment, bool bigEndian) {
  if (comment.size() < 8) return {};
  std::string_view code = comment.substr(0, 8);
  while (!code.empty() && (code.back() == '\0' || code.back() == ' ')) code.remove_suffix(1);
  const std::string_view text = comment.substr(8);
  if (code == "ASCII") return TextOfUnstatedCharset(text.substr(0, text.find('\0')));
  if (code == "UNICODE") return Utf16ToUtf8(text, bigEndian);
  return {};
}

bool IsBoilerplateCaption(std::string_view text) {
  text = TrimmedSpace(text);
  return std::any_of(std::begin(kBoilerplate), std::end(kBoilerplate), [&](const Boilerplate& b) {
    return EqualIgnoringCase(b.prefix ? text.substr(0, b.text.size()) : text, b.text);
  });
}

std::string CaptionFrom(std::string_view text) {
  const std::string valid = ValidUtf8(text.substr(0, text.find('\0')));
  const std::string_view caption = TrimmedSpace(valid);
  if (caption.empty() || IsBoilerplateCaption(caption)) return {};
  // `room`: where the kept text ends at the latest, one character short of the most, so
  // that the ellipsis fits.
  std::size_t characters = 0, room = std::string_view::npos;
  for (std::size_t at = 0; at < caption.size(); at += SequenceAt(caption, at)) {
    if (characters == kMaxCaptionCharacters - 1) room = at;
    if (++characters > kMaxCaptionCharacters) break;
  }
  if (characters <= kMaxCaptionCharacters) return std::string(caption);
  // At the last white space within the room, so that no word is cut; a single word longer
  // than the room is cut where the room ends.
  std::size_t cut = room;
  if (!IsSpace(caption[room])) {
    std::size_t space = room;
    while (space > 0 && !IsSpace(caption[space - 1])) --space;
    if (space > 0) cut = space - 1;
  }
  return std::string(TrimmedSpace(caption.substr(0, cut))) + std::string(kEllipsis);
}

}  // namespace lumora
