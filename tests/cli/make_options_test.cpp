/*
 * Checks the command-line parser and the page writer through their public functions alone. Most
 * tests hand ParseMakeArguments a list of arguments and compare fields of the MakeOptions it
 * returns, first the defaults, then given values, then the lists it must refuse with a UsageError.
 * The help text and the gallery page are checked as plain strings, by searching for exact pieces
 * and, for the page, comparing their positions. The tests share no state, so they can run in any
 * order.
 */
#include "make_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "gallery_page.h"
#include "page_document.h"

namespace lumora {
namespace {

// Just the two required operands are given, so each value checked here comes from the parser's
// defaults. A changed default fails here first.
TEST(MakeOptions, DefaultsAreTheWindowsRunsSettings) {
  const MakeOptions options = ParseMakeArguments({"dest", "a.jpg"});
  EXPECT_EQ(options.destination, "dest");
  EXPECT_EQ(options.paths, std::vector<std::string>{"a.jpg"});
  // Width and height are kept as text, so the comparison is with strings; columns and jobs are
  // numbers.
  EXPECT_EQ(options.thumbnailWidth, "100");
  EXPECT_EQ(options.thumbnailHeight, "100");
  EXPECT_EQ(options.fullSizeName, "orig");
  EXPECT_EQ(options.thumbnailName, "thumb");
  EXPECT_EQ(options.columns, 6);
  EXPECT_TRUE(options.writePage);
  // A page is to be written although no file was named for it: the two fields are independent, and
  // an unset pageFile does not mean "no page".
  EXPECT_FALSE(options.pageFile);
  // 0 stands for "no --jobs given". It can't be confused with a given value, since --jobs 0 is
  // refused as a usage error.
  EXPECT_EQ(options.jobs, 0);
  EXPECT_FALSE(options.remakeEvery);
  EXPECT_EQ(options.unreadable, UnreadablePictures::StopTheRun);
  EXPECT_TRUE(options.waitForLock);
  EXPECT_TRUE(options.keepMetadata);
  EXPECT_EQ(options.thumbnailStyle.shape, ThumbnailShape::Stretch);
  EXPECT_FALSE(options.thumbnailStyle.smooth);
  EXPECT_EQ(options.fromFolders, FolderPictures::Every);
  EXPECT_FALSE(options.verbose);
}

// One long command line mixes both ways of giving a value, with the operands scattered between the
// options. The first operand, "dest", becomes the destination though options come before it, and
// later ones are added to the paths in their order. After "--" nothing is read as an option, so
// "--odd-name.jpg" ends up as a path.
TEST(MakeOptions, ValuesSeparateOrAfterEqualsAndOptionsAnywhere) {
  const MakeOptions options =
      ParseMakeArguments({"--size",     "160x120",   "dest",      "--names=full,small",
                          "a.jpg",      "--columns", "3",         "--title=Holiday",
                          "--jobs",     "2",         "--quiet",   "--all",
                          "--on-error", "skip",      "--no-wait", "--no-metadata",
                          "--shape",    "fit",       "--smooth",  "--from-folders",
                          "jpg",        "--verbose", "--",        "--odd-name.jpg"});
  EXPECT_EQ(options.thumbnailWidth, "160");
  EXPECT_EQ(options.thumbnailHeight, "120");
  EXPECT_EQ(options.fullSizeName, "full");
  EXPECT_EQ(options.thumbnailName, "small");
  EXPECT_EQ(options.columns, 3);
  EXPECT_EQ(options.title, "Holiday");
  EXPECT_EQ(options.jobs, 2);
  EXPECT_TRUE(options.quiet);
  EXPECT_TRUE(options.remakeEvery);
  EXPECT_EQ(options.unreadable, UnreadablePictures::SkipThem);
  EXPECT_FALSE(options.waitForLock);
  EXPECT_FALSE(options.keepMetadata);
  EXPECT_EQ(options.thumbnailStyle.shape, ThumbnailShape::Fit);
  EXPECT_TRUE(options.thumbnailStyle.smooth);
  EXPECT_EQ(options.fromFolders, FolderPictures::JpgOnly);
  EXPECT_TRUE(options.verbose);
  // Ends on the word of the default, so a parser that merely ignored "all" would be left with
  // JpgOnly and fail.
  EXPECT_EQ(
      ParseMakeArguments({"--from-folders=jpg", "--from-folders=all", "dest", "a.jpg"}).fromFolders,
      FolderPictures::Every);
  EXPECT_EQ(ParseMakeArguments({"--on-error=skip", "--on-error=stop", "dest", "a.jpg"}).unreadable,
            UnreadablePictures::StopTheRun);  // the last one given counts
  EXPECT_EQ(options.destination, "dest");
  // The extra parentheses are needed: the macro would otherwise split its arguments at the comma
  // inside the braces.
  EXPECT_EQ(options.paths, (std::vector<std::string>{"a.jpg", "--odd-name.jpg"}));
}

TEST(MakeOptions, EachShapeByItsWord) {
  const std::pair<const char*, ThumbnailShape> cases[] = {
      {"stretch", ThumbnailShape::Stretch},
      {"crop", ThumbnailShape::Crop},
      {"fit", ThumbnailShape::Fit},
  };
  for (const auto& [word, shape] : cases) {
    EXPECT_EQ(ParseMakeArguments({"--shape", word, "dest", "a.jpg"}).thumbnailStyle.shape, shape)
        << word;
    // The last one given counts, whichever came before.
    const MakeOptions last = ParseMakeArguments(
        {"--shape=fit", "--shape=crop", "--shape=" + std::string(word), "dest", "a.jpg"});
    // For "fit" the order is fit, crop, fit, so going back to a word already used is covered too.
    EXPECT_EQ(last.thumbnailStyle.shape, shape) << word;
    // Choosing a shape leaves smoothing off; only --smooth turns it on in these tests.
    EXPECT_FALSE(last.thumbnailStyle.smooth) << word;
  }
}

TEST(MakeOptions, EachChoiceOfCaptionsByItsWord) {
  EXPECT_EQ(ParseMakeArguments({"dest", "a.jpg"}).captions, CaptionSource::Metadata);
  // Runs over the parser's own table of words, so a row added there is tested without a change
  // here.
  for (const auto& [source, word] : kCaptionWords) {
    EXPECT_EQ(ParseMakeArguments({"--captions", std::string(word), "dest", "a.jpg"}).captions,
              source)
        << word;
    EXPECT_EQ(ParseMakeArguments({"--captions=none", "--captions=" + std::string(word), "dest",
                                  "a.jpg"})
                  .captions,
              source)
        << word;
  }
}

// Help and version end the parsing at once, before the check for missing operands and before later
// arguments are looked at. If parsing went on, "--bogus" would throw and the test would fail.
TEST(MakeOptions, HelpAndVersionNeedNoOperands) {
  EXPECT_TRUE(ParseMakeArguments({"--help"}).showHelp);
  // -h is --help, anywhere, even after operands and before a bad option.
  EXPECT_TRUE(ParseMakeArguments({"-h"}).showHelp);
  EXPECT_TRUE(ParseMakeArguments({"dest", "-h", "--bogus"}).showHelp);
  EXPECT_TRUE(ParseMakeArguments({"--version", "--bogus"}).showVersion);
}

// Album pages take fitted thumbnails at twice their size unless the command line says
// otherwise, wherever it says it; the table page keeps the windows' defaults.
TEST(MakeOptions, AlbumPagesHaveTheirOwnShapeAndDensityUnlessGiven) {
  // The arguments and the three settings that depend on each other: the page style decides the
  // default shape and density, and an explicit option overrides each one separately.
  struct Case {
    std::vector<std::string> arguments;
    PageStyle style;
    ThumbnailShape shape;
    int density;
  };
  // The row with --shape=crop before --page-style=album matters most: the style must not overwrite
  // a shape given earlier, yet density still becomes 2. So the album defaults can't simply be
  // assigned when the style is read.
  const std::vector<Case> cases = {
      {{"dest", "a.jpg"}, PageStyle::Table, ThumbnailShape::Stretch, 1},
      {{"--page-style", "table", "dest", "a.jpg"}, PageStyle::Table, ThumbnailShape::Stretch, 1},
      {{"--page-style", "album", "dest", "a.jpg"}, PageStyle::Album, ThumbnailShape::Fit, 2},
      {{"--shape=crop", "--page-style=album", "dest", "a.jpg"},
       PageStyle::Album,
       ThumbnailShape::Crop,
       2},
      {{"--page-style=album", "--thumb-density", "1", "dest", "a.jpg"},
       PageStyle::Album,
       ThumbnailShape::Fit,
       1},
      {{"--thumb-density=2", "dest", "a.jpg"}, PageStyle::Table, ThumbnailShape::Stretch, 2},
      // An operand named like the option is no option.
      {{"--page-style=album", "dest", "--", "--shape"}, PageStyle::Album, ThumbnailShape::Fit, 2},
  };
  for (const Case& c : cases) {
    const MakeOptions options = ParseMakeArguments(c.arguments);
    EXPECT_EQ(options.pageStyle, c.style) << testing::PrintToString(c.arguments);
    EXPECT_EQ(options.thumbnailStyle.shape, c.shape) << testing::PrintToString(c.arguments);
    EXPECT_EQ(options.thumbnailDensity, c.density) << testing::PrintToString(c.arguments);
  }
  EXPECT_EQ(ParseMakeArguments({"dest", "a.jpg"}).perPage, 500u);
  // 0 is a valid value here, unlike for --columns and --jobs.
  EXPECT_EQ(ParseMakeArguments({"--per-page", "0", "dest", "a.jpg"}).perPage, 0u);
  EXPECT_EQ(ParseMakeArguments({"dest", "a.jpg"}).viewSize, 2048);
  // Both ends of the accepted range, 0 and 65500, with two values between; -1 and 65501 are
  // refused in the next test.
  for (const int size : {0, 1, 1600, 65500})
    EXPECT_EQ(ParseMakeArguments({"--view-size", std::to_string(size), "dest", "a.jpg"}).viewSize,
              size);
}

// Apart from the first two rows, which lack operands, each row has a destination and a path, so
// the error can only come from the one thing wrong in it. Rows ending in an option test a missing
// value, which differs from the empty value in other rows. Any other exception type fails as well,
// so a refused number must also surface as UsageError.
TEST(MakeOptions, BadCommandLinesAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"dest"},
      {"--bogus", "dest", "a.jpg"},
      {"-x", "dest", "a.jpg"},
      {"-h=yes", "dest", "a.jpg"},  // a switch, as --help is
      {"-H", "dest", "a.jpg"},
      {"-help", "dest", "a.jpg"},
      {"--page-style", "grid", "dest", "a.jpg"},
      {"--page-style", "Album", "dest", "a.jpg"},
      {"--per-page", "-1", "dest", "a.jpg"},
      {"--per-page", "many", "dest", "a.jpg"},
      {"--view-size", "-1", "dest", "a.jpg"},
      {"--view-size", "65501", "dest", "a.jpg"},
      {"--view-size", "big", "dest", "a.jpg"},
      {"--view-size", "", "dest", "a.jpg"},
      {"--thumb-density", "3", "dest", "a.jpg"},
      {"--thumb-density", "0", "dest", "a.jpg"},
      {"--page", "p.html", "--page-style", "album", "dest", "a.jpg"},
      {"--size", "0x5", "dest", "a.jpg"},
      {"--size", "70000x10", "dest", "a.jpg"},
      {"--size", "10x65501", "dest", "a.jpg"},
      {"--size", "80", "dest", "a.jpg"},
      {"--size", "axb", "dest", "a.jpg"},
      {"--names", "orig", "dest", "a.jpg"},
      {"--names", "a,b,c", "dest", "a.jpg"},
      {"--columns", "0", "dest", "a.jpg"},
      {"--columns", "six", "dest", "a.jpg"},
      {"--jobs", "0", "dest", "a.jpg"},
      {"--quiet=yes", "dest", "a.jpg"},
      {"dest", "a.jpg", "--size"},
      {"--page", "p.html", "--no-page", "dest", "a.jpg"},
      {"--on-error", "ignore", "dest", "a.jpg"},
      {"--on-error", "", "dest", "a.jpg"},
      {"dest", "a.jpg", "--on-error"},
      {"--all=yes", "dest", "a.jpg"},
      {"--no-wait=yes", "dest", "a.jpg"},
      {"--no-metadata=yes", "dest", "a.jpg"},
      {"--shape", "square", "dest", "a.jpg"},
      {"--shape", "Crop", "dest", "a.jpg"},  // the words as the help gives them
      {"--shape", "", "dest", "a.jpg"},
      {"--shape=fit,crop", "dest", "a.jpg"},
      {"dest", "a.jpg", "--shape"},
      {"--smooth=yes", "dest", "a.jpg"},
      {"--from-folders", "every", "dest", "a.jpg"},
      {"--from-folders", "JPG", "dest", "a.jpg"},  // the words as the help gives them
      {"--from-folders", "", "dest", "a.jpg"},
      {"dest", "a.jpg", "--from-folders"},
      {"--verbose=yes", "dest", "a.jpg"},
      {"--captions", "exif", "dest", "a.jpg"},
      {"--captions", "Metadata", "dest", "a.jpg"},  // the words as the help gives them
      {"--captions", "", "dest", "a.jpg"},
      {"dest", "a.jpg", "--captions"},
  };
  for (const auto& arguments : cases) {
    // Joins the arguments to name the failing row; an empty argument shows as two spaces in a row.
    std::string line;
    for (const auto& argument : arguments) line += argument + " ";
    EXPECT_THROW(ParseMakeArguments(arguments), UsageError) << line;
  }
}

// The smallest and largest side in one value. Their neighbours outside the range, 0 and 65501, are
// among the refused command lines.
TEST(MakeOptions, SizeLimitsAreTheWindowsRunsOnes) {
  const MakeOptions options = ParseMakeArguments({"--size", "1x65500", "dest", "a.jpg"});
  EXPECT_EQ(options.thumbnailWidth, "1");
  EXPECT_EQ(options.thumbnailHeight, "65500");
}

TEST(MakeOptions, HelpNamesEveryOption) {
  const std::string help = MakeHelpText();
  // Each option is searched for together with its value's name, and the exit codes with the spaces
  // around them, so that a 3 inside some other text does not count. The list is kept by hand.
  for (const char* option : {"--size WxH", "--names FULL,THUMB", "--page FILE", "--title TEXT",
                             "--columns N", "--no-page", "--jobs N", "--all", "--on-error ACTION",
                             "--no-wait", "--no-metadata", "--shape SHAPE", "--smooth", "--quiet",
                             "--help", "--version", "Exit status", "  3  ", "  130  "})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  for (const char* option : {"--from-folders WHICH", "--verbose", "--captions FROM"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // The short name before the long one, the help aligned with the other options' help.
  EXPECT_NE(help.find("\n  -h, --help          show this help and exit\n"), std::string::npos)
      << help;
  // Fixes the column where the help starts as well as the wording; the Slovak test looks for this
  // same entry translated.
  EXPECT_NE(help.find("\n  --quiet             show no progress line and no summary\n"),
            std::string::npos)
      << help;
}

// The title is plain text, and both & and < must be escaped exactly once. Escaping < first and &
// afterwards would escape the new entity's own ampersand again.
TEST(GalleryPage, TitleReplacesThePlaceholderAndIsEscaped) {
  EXPECT_EQ(PageTitleLineWith("Tom & Jerry <3"),
            R"(<font size="+1" face="tahoma">Tom &amp; Jerry &lt;3</font>)");
}

TEST(GalleryPage, TitleInItsPlacesAndTheTableInsideTheBody) {
  const std::string page = NewGalleryPage(std::string("Trip <1>"), 3, 2, "full", "small");
  // Searching up to the closing font tag finds the visible heading, not the title element in the
  // head, which holds the same text.
  const auto title = page.find(">Trip &lt;1&gt;</font>\n");
  const auto table = page.find("<table");
  const auto body = page.find("</body>\n</html>\n");
  // These must stop the test: npos is the largest value, so a missing table would still satisfy
  // title < table below.
  ASSERT_NE(title, std::string::npos);
  ASSERT_NE(table, std::string::npos);
  ASSERT_NE(body, std::string::npos);
  EXPECT_LT(page.find("<body>\n"), title);
  EXPECT_LT(title, table);
  EXPECT_LT(page.find("</table>\n"), body);
  // The closing tags end exactly at the page's length, so nothing follows them.
  EXPECT_EQ(body + std::string("</body>\n</html>\n").size(), page.size());
  EXPECT_NE(page.find("<title>Trip &lt;1&gt;</title>\n"), std::string::npos);
  EXPECT_EQ(page.find("Untitled Document"), std::string::npos);
  // The given names are prefixes of the numbered files, while the folders stay orig and thumb.
  EXPECT_NE(page.find(R"(<a href="orig/full2.jpg"><img border="0" src="thumb/small2.jpg">)"),
            std::string::npos);
  // One past the last number: the page must stop at small2.
  EXPECT_EQ(page.find("small3.jpg"), std::string::npos);
  // No title: the skeleton's own, and the table follows <body> directly.
  const std::string untitled = NewGalleryPage(std::nullopt, 1, 6, "orig", "thumb");
  EXPECT_EQ(untitled.find("Nazov"), std::string::npos);
  EXPECT_NE(untitled.find("<title>Untitled Document</title>"), std::string::npos);
  EXPECT_NE(untitled.find("<body>\n<table"), std::string::npos);
}

}  // namespace
}  // namespace lumora
