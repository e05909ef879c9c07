#pragma once
// The rules that make a caption of the texts a photo's metadata holds: their character sets
// turned into UTF-8, a camera's boilerplate told apart from what a person wrote, and the
// length a page shows. Plain text in, plain text out: escaping is the page's.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

// The longest caption, in characters (code points), the ellipsis that ends a cut one
// included.
inline constexpr std::size_t kMaxCaptionCharacters = 500;

// `text` with every byte that does not begin a well-formed UTF-8 sequence (overlong forms
// and surrogates included) replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

// Text that says no character set of its own (EXIF's "ASCII" fields, IPTC without a
// CodedCharacterSet): UTF-8 when it is valid UTF-8, else Latin-1, as older software wrote.
std::string TextOfUnstatedCharset(std::string_view bytes);

// The text of an EXIF UserComment (its 8-byte character code, then the comment): "ASCII"
// as TextOfUnstatedCharset, "UNICODE" as UTF-16 (a byte-order mark decides, else the
// block's byte order). JIS, undefined and unknown codes are no text: empty.
std::string UserCommentText(std::string_view comment, bool bigEndian);

// Whether `text` is a camera's or program's default (OLYMPUS DIGITAL CAMERA, SONY DSC, a
// DCIM folder's name, ...) and not a caption anyone wrote; compared trimmed, case ignored.
bool IsBoilerplateCaption(std::string_view text);

// `text` (UTF-8, perhaps broken) as a caption: up to its first NUL, invalid bytes replaced,
// trimmed of white space, and when longer than kMaxCaptionCharacters, cut at the last word
// boundary that leaves room for a "…". Empty for blanks and boilerplate.
std::string CaptionFrom(std::string_view text);

}  // namespace lumora
