// lumora-make's messages in Slovak, made for real by the code that writes them: a message
// changed there without its row in make_messages.cpp stays English, and fails here.

#include "make_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <string>
#include <vector>

#include "language.h"
#include "make_options.h"
#include "progress_line.h"
#include "run_summary.h"

namespace lumora {
namespace {

// The application object the translations are installed into, for every test.
class SlovakMessages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "make_messages_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
  }
  const Translations slovak{QLocale(QLocale::Slovak, QLocale::Slovakia)};
};

std::string UsageErrorOf(const std::vector<std::string>& arguments) {
  try {
    ParseMakeArguments(arguments);
  } catch (const UsageError& error) {
    return error.what();
  }
  return "no usage error";
}

TEST_F(SlovakMessages, UsageErrorsAsTheParserWritesThem) {
  struct Case {
    std::vector<std::string> arguments;
    const char* slovak;
  };
  const Case cases[] = {
      {{"--bogus"}, "neznáma voľba „--bogus“"},
      {{"--page"}, "--page potrebuje hodnotu: --page FILE"},
      {{"--quiet=yes"}, "--quiet sa zadáva bez hodnoty"},
      {{"--size", "80"}, "--size potrebuje ŠÍRKAxVÝŠKA, nie „80“"},
      {{"--names", "a"}, "--names potrebuje FULL,THUMB, nie „a“"},
      {{"--jobs", "0"}, "--jobs musí byť od 1 do 64, nie 0"},
      {{"--jobs", "65"}, "--jobs musí byť od 1 do 64, nie 65"},
      {{"", "a.jpg"}, "DEST je prázdny: zadajte priečinok galérie"},
      {{"--on-error", "ask"}, "--on-error potrebuje stop alebo skip, nie „ask“"},
      {{"--shape", "round"}, "--shape potrebuje stretch, crop alebo fit, nie „round“"},
      {{"--page", "p.html", "--no-page", "d", "a.jpg"},
       "--page a --no-page sa nedajú použiť spolu"},
      {{}, "chýba DEST, priečinok galérie"},
      {{"d"}, "chýba PATH, obrázky alebo priečinky, ktoré sa majú pridať"},
      // A value the core's rules refuse: the option, then the core's text in Slovak.
      {{"--columns", "0"}, "--columns: Počet stĺpcov musí byť aspoň 1, nie 0."},
      {{"--size", "0x5"}, "--size: Šírka náhľadu musí byť celé číslo od 1 do 65500, nie 0."},
      {{"--jobs", "two"}, "--jobs: 'two' nie je platné celé číslo."},
      {{"--names", "a/b,c"},
       "--names: Názov originálnych súborov nemôže byť 'a/b': nesmie byť prázdny, \".\" ani "
       "\"..\" a nesmie obsahovať lomku."},
      {{"--names", "a,.."},
       "--names: Názov náhľadov nemôže byť '..': nesmie byť prázdny, \".\" ani \"..\" a "
       "nesmie obsahovať lomku."},
  };
  for (const Case& c : cases) {
    const std::string english = UsageErrorOf(c.arguments);
    EXPECT_EQ(TranslateMakeMessage(english), c.slovak) << english;
  }
}

TEST_F(SlovakMessages, ProgressLineWithAndWithoutTheTimeLeft) {
  EXPECT_EQ(TranslateMakeMessage(ProgressLineText(0, 27, 0, 0.0)),
            "obrázok 1/27, 0.0 MP/s, uplynulo 0:00");
  EXPECT_EQ(TranslateMakeMessage(ProgressLineText(9, 27, 45'000'000, 10.0)),
            "obrázok 10/27, 4.5 MP/s, uplynulo 0:10, zostáva 0:20");
}

TEST_F(SlovakMessages, ProgressLineOfARunThatMadeNothing) {
  EXPECT_EQ(TranslateMakeMessage(UpToDateLineText(27)), "obrázok 27/27, všetko je aktuálne");
}

// One picture or many, with the page or without: Slovak counts with no plural to agree.
TEST_F(SlovakMessages, RunSummaryWithAndWithoutThePage) {
  GalleryRunSummary many;
  many.pictures = 27;
  many.unchanged = 24;
  many.removed = 2;
  EXPECT_EQ(TranslateMakeMessage(RunSummaryText(many, 1.2, "g/index.html")),
            "počet obrázkov: 27 (vytvorené: 3, nezmenené: 24, preskočené: 0, odstránené: 2), "
            "za 1.2 s; stránka g/index.html");
  EXPECT_EQ(TranslateMakeMessage(RunSummaryText(many, 1.2, std::nullopt)),
            "počet obrázkov: 27 (vytvorené: 3, nezmenené: 24, preskočené: 0, odstránené: 2), "
            "za 1.2 s");
  GalleryRunSummary one;
  one.pictures = 1;
  EXPECT_EQ(TranslateMakeMessage(RunSummaryText(one, 0.5, "g/index.html")),
            "1 obrázok (vytvorený: 1, nezmenený: 0, preskočený: 0, odstránený: 0), za 0.5 s; "
            "stránka g/index.html");
  EXPECT_EQ(TranslateMakeMessage(RunSummaryText(one, 0.5, std::nullopt)),
            "1 obrázok (vytvorený: 1, nezmenený: 0, preskočený: 0, odstránený: 0), za 0.5 s");
}

// A file name is a value, never translated, even when it looks like a text of the program.
TEST_F(SlovakMessages, ValuesStayAsTheyAre) {
  EXPECT_EQ(TranslateMakeMessage("no such file or folder: Out of memory"),
            "taký súbor ani priečinok neexistuje: Out of memory");
  // A text of no known shape, such as the system's reason: as it is.
  EXPECT_EQ(TranslateMakeMessage("Permission denied"), "Permission denied");
}

// A help text added without QT_TRANSLATE_NOOP escapes lupdate, and so the check that every
// text is translated: it would stay English here.
TEST_F(SlovakMessages, EveryPieceOfTheHelpIsTranslated) {
  std::vector<std::string> untranslated;
  const std::string slovak = MakeHelpText([&](const std::string& text) {
    const std::string translated = TranslateMakeHelp(text);
    if (translated == text) untranslated.push_back(text);
    return translated;
  });
  EXPECT_EQ(untranslated, std::vector<std::string>{});
  EXPECT_EQ(slovak.rfind("Použitie: lumora-make [VOĽBY] DEST PATH...\n", 0), 0u) << slovak;
  EXPECT_NE(slovak.find("\n  --quiet             nezobrazí riadok s priebehom ani súhrn\n"),
            std::string::npos)
      << slovak;
}

}  // namespace
}  // namespace lumora
