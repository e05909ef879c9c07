// What a person is shown of an error: the full-stop rule, the file, the reason.

#include "errors.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <stdexcept>

namespace lumora {
namespace {

// Throws the value and catches it again at once, because DescribeError takes a std::exception_ptr.
// The pointer keeps the exception alive after the return, so the case tables can hold it. As the
// parameter is auto, a plain int can be thrown too.
std::exception_ptr Thrown(auto exception) {
  try {
    throw exception;
  } catch (...) {
    return std::current_exception();
  }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores, as GoogleTest demands.
struct FullStopCase {
  const char* name;
  std::string text;
  std::string shown;
};

class FullStopRule : public testing::TestWithParam<FullStopCase> {};

// The error is built from its text alone, with no file or reason, so only the last character
// decides the outcome.
TEST_P(FullStopRule, IsAddedAfterACharacterSortingAfterTheStop) {
  EXPECT_EQ(DescribeError(Thrown(LumoraError(GetParam().text))).text, GetParam().shown);
}

// The stop is 0x2E, and one is added only after a greater last character: '/' (0x2F) and '?'
// (0x3F) get one, while '-' (0x2D), ')' (0x29), '!' (0x21) and a blank (0x20) do not. In UTF-8 the
// accented letter ends in byte 0x8D, which counts as greater only if it is not taken as a negative
// char. An empty text has no last character and stays empty.
const FullStopCase kFullStopCases[] = {
    {"Letter", "Cannot be done", "Cannot be done."},
    {"Digit", "JPEG error #55", "JPEG error #55."},
    {"SlashSortsAfterTheStop", "/tmp/x/", "/tmp/x/."},
    {"QuoteSortsAfterTheStop", "'' is not a valid integer value",
     "'' is not a valid integer value."},
    {"FullStop", "Done.", "Done."},
    {"QuestionMark", "Why?", "Why?."},
    {"ExclamationSortsBefore", "Stop!", "Stop!"},
    {"ClosingParenthesisSortsBefore", "(a)", "(a)"},
    {"HyphenSortsBefore", "a-", "a-"},
    {"BlankSortsBefore", "a ", "a "},
    {"AccentedLetter", "Chyba \u010d", "Chyba \u010d."},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, FullStopRule, testing::ValuesIn(kFullStopCases),
                         [](const testing::TestParamInfo<FullStopCase>& info) {
                           return std::string(info.param.name);
                         });

// The expected text includes its full stop; empty details mean that neither a file nor a reason is
// shown.
struct DescriptionCase {
  const char* name;
  std::exception_ptr error;
  std::string text;
  std::string details;
};

class DescribeErrorTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescribeErrorTest, GivesTheTextAndTheDetails) {
  const ErrorDescription description = DescribeError(GetParam().error);
  EXPECT_EQ(description.text, GetParam().text);
  EXPECT_EQ(description.details, GetParam().details);
  // Printed, the details stand on the lines below the text.
  EXPECT_EQ(description.Lines(), GetParam().details.empty()
                                     ? GetParam().text
                                     : GetParam().text + "\n" + GetParam().details);
}

// A "File:" line appears only when the text does not already hold the path, and a "Reason:" line
// follows it. In the UTF-8 name the escape \xa1 ends at 'k' because that is no hex digit; a letter
// from a to f there would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Errors, DescribeErrorTest,
    testing::Values(
        DescriptionCase{"JpegErrorNamesItsFile", Thrown(JpegError(55, "/photos/x.jpg")),
                        "JPEG error #55.", "File: /photos/x.jpg"},
        DescriptionCase{"TextHoldingThePath",
                        Thrown(LumoraError("Cannot open file /photos/x.jpg", "/photos/x.jpg")),
                        "Cannot open file /photos/x.jpg.", ""},
        DescriptionCase{"TheSystemsReason",
                        Thrown(LumoraError("Cannot create file /ro/x.jpg", "/ro/x.jpg",
                                           "Read-only file system")),
                        "Cannot create file /ro/x.jpg.", "Reason: Read-only file system"},
        DescriptionCase{"FileAndReason",
                        Thrown(LumoraError("Picture unreadable", "/a.jpg", "Input/output error")),
                        "Picture unreadable.", "File: /a.jpg\nReason: Input/output error"},
        DescriptionCase{"NoFile", Thrown(LumoraError("Cannot be done")), "Cannot be done.", ""},
        DescriptionCase{"Utf8FileName",
                        Thrown(LumoraError("Bad picture", "/fotky/\xc5\xa1kola.jpg")),
                        "Bad picture.", "File: /fotky/\xc5\xa1kola.jpg"},
        DescriptionCase{"StandardException", Thrown(std::runtime_error("vector::_M_range_check")),
                        "vector::_M_range_check.", ""},
        DescriptionCase{"OutOfMemory", Thrown(std::bad_alloc()), "Out of memory.", ""},
        DescriptionCase{"NotAnExceptionClass", Thrown(42), "Unknown error.", ""}),
    [](const testing::TestParamInfo<DescriptionCase>& info) {
      return std::string(info.param.name);
    });

// The windows show errors in the user's language: each text shown goes through the
// translator, the reason before the line that holds it, and the full stop follows the
// translation.
TEST(DescribeErrorInAnotherLanguage, TranslatesEachTextShown) {
  // Keys must match exactly what is passed to the translator: texts come without the added stop,
  // and the file line comes whole. The "Reason:" key holds the reason already translated, so the
  // lookup succeeds only if the reason was translated first.
  const std::map<std::string, std::string> slovak = {
      {"Picture unreadable", "Obr\u00e1zok sa ned\u00e1 \u010d\u00edta\u0165"},
      {"File: /a.jpg", "S\u00fabor: /a.jpg"},
      {"Input/output error", "Chyba vstupu"},
      {"Reason: Chyba vstupu", "D\u00f4vod: Chyba vstupu"},
      {"Cannot be done", "Ned\u00e1 sa to."},
      {"Out of memory", "Nedostatok pam\u00e4te"},
  };
  const TextTranslator translate = [&](const std::string& text) {
    const auto found = slovak.find(text);
    return found == slovak.end() ? text : found->second;
  };

  const ErrorDescription unreadable =
      DescribeError(Thrown(LumoraError("Picture unreadable", "/a.jpg", "Input/output error")),
                    translate);
  EXPECT_EQ(unreadable.text, "Obr\u00e1zok sa ned\u00e1 \u010d\u00edta\u0165.");
  EXPECT_EQ(unreadable.details, "S\u00fabor: /a.jpg\nD\u00f4vod: Chyba vstupu");
  // This translation brings its own full stop, so no second one may follow.
  EXPECT_EQ(DescribeError(Thrown(LumoraError("Cannot be done")), translate).text,
            "Ned\u00e1 sa to.");
  EXPECT_EQ(DescribeError(Thrown(std::bad_alloc()), translate).text, "Nedostatok pam\u00e4te.");
  // A text the translator does not know is shown as it is.
  EXPECT_EQ(DescribeError(Thrown(JpegError(55, "/b.jpg")), translate).Lines(),
            "JPEG error #55.\nFile: /b.jpg");
}

}  // namespace
}  // namespace lumora
