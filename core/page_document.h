#pragma once
// The gallery's HTML page as text: the empty page a new document starts with, the fragments
// the Edit page's buttons add, and the page files it is loaded from and saved to.
//
// In memory the page is UTF-8 with "\n" line breaks. Nothing here parses the HTML.
// Taking the text from a QPlainTextEdit, prefer document()->toRawText() with U+2029 (and
// U+2028) replaced by "\n" over toPlainText(), which also turns a no-break space (byte 0xA0
// of a page file) into a plain blank.
//
// Page files are 8-bit ISO-8859-1 text with CR LF between lines, as the page's own
// <meta ... charset=iso-8859-1> line declares:
// - reading, every byte is one character (byte 0xE9 is U+00E9 "é"); CR LF and a bare LF
//   both become "\n"; a CR not followed by LF stays in the text as the character U+000D,
//   so that saving an unchanged page writes that byte back as it was (QPlainTextEdit's
//   setPlainText() takes such a CR as a line break, so through the editor it becomes CR LF);
// - writing, "\n" becomes CR LF; every character up to U+00FF is its one byte; any other
//   character (Slovak "č", "€") is written as an HTML numeric character reference ("&#269;",
//   "&#8364;"), so the browser still shows what was typed. Reading does not turn references
//   back into characters: the editor then shows "&#269;", as the page file holds it.
// Loading a page file with CR LF breaks and saving it unchanged writes the same bytes, a final
// line break or its absence included. A page file with bare LF breaks is saved with CR LF.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"

namespace lumora {

// The fragments that the Edit page's buttons add as a new last line.
inline constexpr std::string_view kPageTitleLine =
    R"(<font size="+1" face="tahoma">      Nazov stranky        </font>)";
inline constexpr std::string_view kLineBreakLine = "<br>";

// A pair of tags that wraps the selection, or is added as a new last line without one.
struct TagPair {
  std::string_view open;
  std::string_view close;
};
inline constexpr TagPair kBoldTags{"<b>", "</b>"};
inline constexpr TagPair kCenterTags{"<center>", "</center>"};
inline constexpr TagPair kFontTags{R"(<font color="#" size="" face="">)", "</font>"};

// The nine lines of a new, empty page, from the HTML 4.01 Transitional document type to
// "</html>". A new page is these lines appended one by one (AppendLines) to an empty text.
std::vector<std::string> PageSkeleton();

// One change of the page text that a button makes. The editor applies it through its text
// cursor: AtEnd inserts `text` after the last character, wherever the cursor is;
// ReplaceSelection replaces the current selection by `text`, which then stands where the
// selection was.
struct PageChange {
  enum class Where { AtEnd, ReplaceSelection };
  Where where = Where::AtEnd;
  std::string text;  // UTF-8, "\n" line breaks
};

// Appending a line after the last line of `page`: when the page is empty or ends with a line
// break, the change adds line + "\n"; when its last line has no line break, "\n" + line.
PageChange AppendLine(std::string_view page, std::string_view line);
// The lines appended one after the other, as a single change (one undo step in the editor).
PageChange AppendLines(std::string_view page, const std::vector<std::string>& lines);

// A tag button: with a selection, it is replaced by open + selected + close; with none, the
// line open + close is appended. `selected` is the selected text with "\n" line breaks; note
// that QTextCursor::selectedText() puts U+2029 between paragraphs instead, so take the
// selection from the plain text by the cursor's selectionStart() and selectionEnd().
PageChange WrapOrAppend(std::string_view page, std::string_view selected, const TagPair& tags);

// The page text of page-file bytes: ISO-8859-1 and CR LF as described above.
std::string DecodePageFile(std::string_view bytes);
// The page-file bytes of a page text. Bytes of `text` that are not valid UTF-8 are taken as
// U+FFFD, one for each maximal ill-formed run, and written as "&#65533;".
std::string EncodePageFile(std::string_view text);

// Reads the page file at `path`. A file that cannot be opened raises LumoraError
// "Cannot open file <path>" with the system's reason in reason(); one that cannot be read
// "Cannot read file <path>: <reason>".
std::string LoadPageFile(const std::string& path);
// Writes `text` as the page file `path`, under exactly that name (no extension is added),
// through a temporary file in the same folder that replaces the file only when complete: on
// failure the old file is untouched and LumoraError names the file and the reason. The page
// is what a person typed, so it is committed durably: synced before and after the rename.
// A symbolic link at `path` is replaced, or followed for a file the person picked (`links`).
// `calls` are the system's but in tests.
void SavePageFile(const std::string& path, std::string_view text,
                  LinkAtName links = LinkAtName::Replace, FileCalls& calls = FileCalls::System());

}  // namespace lumora
