// The rules that make a caption of a metadata field's bytes: character sets, boilerplate,
// white space and the 500-character cut.

#include "caption_text.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string Words(const std::string& word, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i > 0 ? " " : "") + word;
  return text;
}

TEST(CaptionTextTest, TrimsAndDropsBlanksAndBoilerplate) {
  const struct {
    std::string text;
    std::string caption;
  } cases[] = {
      {"  Lake at dawn \n", "Lake at dawn"},
      {"Two\nlines", "Two\nlines"},
      {"", ""},
      {"   \t\r\n", ""},
      {std::string(8, '\0'), ""},
      {std::string("   \0\0\0", 6), ""},
      {std::string("Padded\0\0\0\0", 10), "Padded"},
      {std::string("Up to\0the first NUL", 19), "Up to"},
      {"OLYMPUS DIGITAL CAMERA", ""},
      {"  olympus digital camera\0", ""},
      {"SONY DSC", ""},
      {"KONICA MINOLTA DIGITAL CAMERA", ""},
      {"MINOLTA DIGITAL CAMERA", ""},
      {"SAMSUNG", ""},
      {"Default", ""},
      {"DCIM\\100MSDCF", ""},
      {"DCIM/100APPLE", ""},
      {"SONY DSC at the lake", "SONY DSC at the lake"},  // a person's words after it
      {"My SAMSUNG", "My SAMSUNG"},
      // Escaping is the page's: the text comes as it is.
      {"<script>alert(1)</script>", "<script>alert(1)</script>"},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptionFrom(c.text), c.caption) << c.text;
}

TEST(CaptionTextTest, ReplacesWhatIsNotUtf8) {
  EXPECT_EQ(ValidUtf8("\xC4\x8D"
                      "a\xFF"
                      "b"),
            "\xC4\x8D"
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(ValidUtf8("\xC3"), "\xEF\xBF\xBD");                                  // cut short
  EXPECT_EQ(ValidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong '/'
  EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
  EXPECT_EQ(ValidUtf8("\xF4\x90\x80\x80").size(), 12u);                          // past U+10FFFF
  EXPECT_EQ(ValidUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");                  // U+1F600 kept
  EXPECT_EQ(CaptionFrom("caf\xE9"), "caf\xEF\xBF\xBD");
}

TEST(CaptionTextTest, TextWithoutACharsetIsUtf8WhenItCanBeElseLatin1) {
  EXPECT_EQ(TextOfUnstatedCharset("Ko\xC5\xA1ice"), "Ko\xC5\xA1ice");
  EXPECT_EQ(TextOfUnstatedCharset("caf\xE9 cr\xE8me"), "caf\xC3\xA9 cr\xC3\xA8me");
}

TEST(CaptionTextTest, UserCommentIsTextOnlyWithATextCode) {
  const auto comment = [](const char* code, const std::string& text) {
    return std::string(code, 8) + text;
  };
  const std::string utf16le(
      "\x0D\x01"
      "a\0",
      4);  // "ča"
  const std::string utf16be("\x01\x0D\0a", 4);
  EXPECT_EQ(UserCommentText(comment("ASCII\0\0\0", "By the lake"), false), "By the lake");
  EXPECT_EQ(UserCommentText(comment("ASCII\0\0\0", std::string("Padded\0\0", 8)), false), "Padded");
  EXPECT_EQ(UserCommentText(comment("UNICODE\0", utf16le), false),
            "\xC4\x8D"
            "a");
  EXPECT_EQ(UserCommentText(comment("UNICODE\0", utf16be), true),
            "\xC4\x8D"
            "a");
  // A byte-order mark says more than the block's byte order.
  EXPECT_EQ(UserCommentText(comment("UNICODE\0", "\xFE\xFF" + utf16be), false),
            "\xC4\x8D"
            "a");
  // An emoji as a surrogate pair; a lone surrogate replaced.
  EXPECT_EQ(UserCommentText(comment("UNICODE\0", std::string("\x3D\xD8\x00\xDE", 4)), false),
            "\xF0\x9F\x98\x80");
  EXPECT_EQ(UserCommentText(comment("UNICODE\0", std::string("\x3D\xD8"
                                                             "a\0",
                                                             4)),
                            false),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(UserCommentText(comment("\0\0\0\0\0\0\0\0", "By the lake"), false), "");
  EXPECT_EQ(UserCommentText(comment("JIS\0\0\0\0\0", "By the lake"), false), "");
  EXPECT_EQ(UserCommentText(std::string(40, '\0'), false), "");
  EXPECT_EQ(UserCommentText("ASCII", false), "");
}

TEST(CaptionTextTest, LongCaptionsAreCutAtAWordWithAnEllipsis) {
  // "čučoriedka" is 10 characters in 12 bytes: the limit counts characters.
  const std::string word = "\xC4\x8Du\xC4\x8Doriedka";
  // 45 words are 494 characters, 46 would be 505.
  const std::string cut = CaptionFrom(Words(word, 60));
  EXPECT_EQ(cut, Words(word, 45) + "\xE2\x80\xA6");
  EXPECT_EQ(CodePoints(cut), 495u);

  const std::string exactly500 = Words("abcd", 100) + "x";  // 499 + 1
  EXPECT_EQ(CaptionFrom(exactly500), exactly500);
  // One more, and a space falls right at the limit: the words before it are kept whole.
  EXPECT_EQ(CaptionFrom(Words("abcd", 101)), Words("abcd", 100) + "\xE2\x80\xA6");
  // A single word longer than the limit is cut where the room ends.
  const std::string cutWord = CaptionFrom(std::string(600, 'a'));
  std::string hardCut(499, 'a');
  hardCut += "\xE2\x80\xA6";  // appended, not added: GCC 12 warns falsely on the sum
  EXPECT_EQ(cutWord, hardCut);
  EXPECT_EQ(CodePoints(cutWord), kMaxCaptionCharacters);
}

}  // namespace
}  // namespace lumora
