#include "album_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "html_text.h"

namespace lumora {
namespace {

// The number is in the name and in both paths, so a test can find one picture in a page. The large
// picture is 20 times the thumbnail, so 150 x 100 gives 3000 x 2000, and it is also the original.
AlbumPicture Picture(std::size_t n, int width, int height) {
  const std::string number = std::to_string(n);
  AlbumPicture picture;
  picture.name = "IMG_" + number + ".jpg";
  picture.thumbnail = "thumb/thumb" + number + ".jpg";
  picture.thumbnailWidth = width;
  picture.thumbnailHeight = height;
  picture.large = "orig/orig" + number + ".jpg";
  picture.largeWidth = width * 20;
  picture.largeHeight = height * 20;
  picture.original = picture.large;
  return picture;
}

// All have the aspect ratio 1.5, which keeps the sums on cells per row simple.
std::vector<AlbumPicture> Pictures(std::size_t count) {
  std::vector<AlbumPicture> pictures;
  for (std::size_t n = 0; n < count; ++n) pictures.push_back(Picture(n, 150, 100));
  return pictures;
}

// The search goes on one character after each match, so overlapping matches would count
// separately; the texts counted here cannot overlap themselves.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(HtmlText, EscapesEveryCharacterThatIsMarkup) {
  EXPECT_EQ(EscapeHtml("<script>alert(1)</script>"), "&lt;script&gt;alert(1)&lt;/script&gt;");
  EXPECT_EQ(EscapeHtml(R"(Tom & "Jerry's")"), "Tom &amp; &quot;Jerry&#39;s&quot;");
  EXPECT_EQ(EscapeHtml("Dovolenka Šaľa 2026"), "Dovolenka Šaľa 2026");  // UTF-8 as it is
  EXPECT_EQ(EscapeHtml("&amp;"), "&amp;amp;");  // an entity typed is text, shown as typed
}

TEST(HtmlText, LinkPathKeepsItsFolderAndCannotEndTheAttribute) {
  // In a link, # would start a fragment, ? a query and % an escape, so they are percent-encoded.
  // The slash stays, as it separates the folder.
  EXPECT_EQ(HtmlLinkPath("thumb/a b#1?50%.jpg"), "thumb/a%20b%231%3F50%25.jpg");
  // Two escapes work together: the double quote is percent-encoded, while <, >, & and ' become
  // entities.
  EXPECT_EQ(HtmlLinkPath(R"(orig/x"><script>&'.jpg)"), "orig/x%22&gt;&lt;script&gt;&amp;&#39;.jpg");
}

TEST(AlbumPage, PagesAreNamedAndCountedFromTheirSize) {
  EXPECT_EQ(AlbumPageName(0), "index.html");
  EXPECT_EQ(AlbumPageName(1), "index-2.html");
  EXPECT_EQ(AlbumPageName(11), "index-12.html");
  struct Case {
    std::size_t pictures, perPage, pages;
  };
  // No pictures still make one page, and 0 a page means no limit. Otherwise the division rounds
  // up: 501 by 500 gives 2, 7 by 3 gives 3, but 6 by 3 exactly 2.
  for (const Case& c : {Case{0, 500, 1}, Case{1, 500, 1}, Case{500, 500, 1}, Case{501, 500, 2},
                        Case{10000, 0, 1}, Case{7, 3, 3}, Case{6, 3, 2}}) {
    EXPECT_EQ(AlbumPageCount(c.pictures, c.perPage), c.pages) << c.pictures << " / " << c.perPage;
    // The builder has to agree with the count, also for an empty album.
    EXPECT_EQ(BuildAlbumPages(Pictures(c.pictures), {"t", "en", c.perPage, 100}).size(), c.pages);
  }
}

// What a run may take for a page of its own album when it removes pages an album no
// longer has: the names it gives, and the pages it writes.
TEST(AlbumPage, PageNamesAndPagesAreKnownAgain) {
  for (const std::size_t page : {0u, 1u, 11u, 999u})
    EXPECT_EQ(AlbumPageOf(AlbumPageName(page)), page);
  for (const char* name :
       {"index-1.html", "index-0.html", "index-02.html", "index-.html", "index-2.htm",
        "index-2.html~", "Index-2.html", "index-+2.html", "index--2.html", "index-2x.html",
        "index-99999999999999999999999.html", "index2.html", ".index-2.html", "index-2.html.html"})
    EXPECT_EQ(AlbumPageOf(name), std::nullopt) << name;
  const std::vector<AlbumPageFile> pages = BuildAlbumPages(Pictures(3), {"t", "sk", 2, 100});
  for (const AlbumPageFile& page : pages) EXPECT_TRUE(IsAlbumPage(page.html));
  EXPECT_TRUE(IsAlbumPage(BuildAlbumPages({}, {"t", "en", 0, 100}).front().html));
  for (const char* html : {"", "<!DOCTYPE html>\n<html lang=\"en\">\n<main>my own page</main>",
                           "<main class=\"albums\">"})
    EXPECT_FALSE(IsAlbumPage(html)) << html;
}

// Every cell of a row ends up one height: its width is its basis plus a share of the row's
// free space in proportion to its grow, and both are the aspect ratio times one factor. The
// grows of a row add up to 1 or more, or the row would get only that part of its space: a
// lone portrait cell on a phone would not fill its row.
TEST(AlbumPage, CellsGrowInProportionToTheirAspectRatio) {
  const std::vector<std::pair<int, int>> sizes = {{150, 100}, {67, 100}, {100, 100}, {200, 37}};
  const int rowHeight = 120;
  double basisSum = 0;
  double growSum = 0;
  for (const auto& [w, h] : sizes) {
    const AlbumCellFlex flex = CellFlex(w, h, rowHeight);
    EXPECT_DOUBLE_EQ(flex.basis, static_cast<double>(w) / h * rowHeight);
    EXPECT_DOUBLE_EQ(flex.grow, flex.basis);
    EXPECT_GE(flex.grow, 1.0);
    basisSum += flex.basis;
    growSum += flex.grow;
  }
  const double rowWidth = 1000;
  const double height = rowHeight * rowWidth / basisSum;  // the row's, stretched to its width
  for (const auto& [w, h] : sizes) {
    const AlbumCellFlex flex = CellFlex(w, h, rowHeight);
    const double width = flex.basis + (rowWidth - basisSum) * flex.grow / growSum;
    EXPECT_NEAR(width * h / w, height, 1e-9);
  }
  // A side of 0 (never a real thumbnail) still gives a cell rather than a division by zero.
  EXPECT_DOUBLE_EQ(CellFlex(0, 0, 100).basis, 100.0);
}

TEST(AlbumPage, RowsAreAsHighAsTheTypicalThumbnail) {
  // The second argument is the answer when there are no pictures to go by.
  EXPECT_EQ(TypicalRowHeight({}, 100), 100);
  // Heights 75, 100 and 75 give 75, the one that two of the three have.
  EXPECT_EQ(TypicalRowHeight({Picture(0, 100, 75), Picture(1, 75, 100), Picture(2, 100, 75)}, 100),
            75);
  // Of two different heights the larger is taken. The fallback of 1 would show if it were used.
  EXPECT_EQ(TypicalRowHeight({Picture(0, 100, 60), Picture(1, 75, 100)}, 1), 100);
}

TEST(AlbumPage, CellsCarryTheirSizesWithAPointWhateverTheLocale) {
  std::vector<AlbumPicture> pictures = {Picture(0, 150, 100), Picture(1, 100, 300)};
  const std::string page = BuildAlbumPages(pictures, {"t", "en", 0, 100}).front().html;
  EXPECT_NE(page.find(R"(style="flex-grow:150;flex-basis:150px;aspect-ratio:150/100")"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find(R"(style="flex-grow:33.3333;flex-basis:33.3333px;aspect-ratio:100/300")"),
            std::string::npos);
  EXPECT_NE(page.find(R"(<a class="cell" href="orig/orig0.jpg" data-pswp-width="3000" )"
                      R"(data-pswp-height="2000" data-original="orig/orig0.jpg")"),
            std::string::npos);
  EXPECT_NE(page.find(R"(<img src="thumb/thumb1.jpg" width="100" height="300" alt="IMG_1.jpg" )"
                      R"(decoding="async">)"),
            std::string::npos);
}

TEST(AlbumPage, IsAnHtml5PageForEveryScreenWithItsTitleEscaped) {
  const std::string page =
      BuildAlbumPages(Pictures(2), {"<script>alert(1)</script>", "sk", 500, 100}).front().html;
  for (const std::string part :
       {"<!DOCTYPE html>\n<html lang=\"sk\">\n", "<meta charset=\"utf-8\">",
        R"(<meta name="viewport" content="width=device-width, initial-scale=1">)",
        "<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>",
        "<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>", "</main>\n</body>\n</html>\n"})
    EXPECT_NE(page.find(part), std::string::npos) << part;
  // The title stands in two places, so this looks through the whole page for one left unescaped.
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  // Classic scripts: a module would not run from file://.
  EXPECT_EQ(page.find("type=\"module\""), std::string::npos);
  // Deferred scripts run in the order they are written, once the page is parsed.
  EXPECT_EQ(Count(page, "<script defer src=\"assets/"), 3u);
}

TEST(AlbumPage, NamesAndPathsAreEscaped) {
  AlbumPicture picture = Picture(0, 10, 10);
  // The name tries to close the alt attribute and the tag, then to start an image of its own.
  picture.name = R"("><img src=x onerror=alert(1)>.jpg)";
  picture.thumbnail = "thumb/a&b\"c0.jpg";
  const std::string page = BuildAlbumPages({picture}, {"t", "en", 0, 100}).front().html;
  EXPECT_NE(page.find(R"(alt="&quot;&gt;&lt;img src=x onerror=alert(1)&gt;.jpg")"),
            std::string::npos);
  EXPECT_NE(page.find(R"(src="thumb/a&amp;b%22c0.jpg")"), std::string::npos);
  EXPECT_EQ(page.find("<img src=x"), std::string::npos);
}

// A caption is the thumbnail's alt text and title, escaped; without one the alt text is the
// file name and there is no title. The viewer gets the date taken as the clock read where
// the photo was taken, whatever its offset.
TEST(AlbumPage, CaptionsAreAltAndTitleEscapedAndDatesTheClockTaken) {
  struct Case {
    std::string caption;
    std::optional<ExifDateTime> taken;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"", std::nullopt, {R"(alt="IMG_0.jpg")"}, {"title=", "data-taken"}},
      {"Na pláži",
       ParseExifDateTime("2026:07:14 18:03:05", "", "+02:00"),
       {R"(alt="Na pláži" title="Na pláži")", R"(data-taken="2026-07-14T18:03:05")"},
       {"IMG_0.jpg\""}},
      {"<script>alert(1)</script>",
       ParseExifDateTime("1969:12:31 23:59:59"),
       {R"(alt="&lt;script&gt;alert(1)&lt;/script&gt;")",
        R"(title="&lt;script&gt;alert(1)&lt;/script&gt;")", R"(data-taken="1969-12-31T23:59:59")"},
       {"<script>alert"}},
      {"\"><b>quoted</b>",
       std::nullopt,
       {R"(title="&quot;&gt;&lt;b&gt;quoted&lt;/b&gt;")"},
       {"<b>"}},
  };
  for (const Case& c : cases) {
    AlbumPicture picture = Picture(0, 10, 10);
    picture.caption = c.caption;
    picture.taken = c.taken;
    const std::string page = BuildAlbumPages({picture}, {"t", "en", 0, 100}).front().html;
    for (const std::string& text : c.present)
      EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
    for (const std::string& text : c.absent)
      EXPECT_EQ(page.find(text), std::string::npos) << text << "\n" << page;
  }
}

// Pictures are lazy past the first screen, so a page of thousands fetches a few at first.
TEST(AlbumPage, OnlyTheFirstScreensPicturesLoadAtOnce) {
  // 150 x 100 cells in rows 100 high: 2 a row of 320, 5 rows for 480.
  EXPECT_EQ(EagerPictures(Pictures(1000), 0, 1000, 100), 10u);
  EXPECT_EQ(EagerPictures(Pictures(5), 0, 5, 100), 5u);
  // A first picture wider than the screen still loads at once.
  EXPECT_EQ(EagerPictures({Picture(0, 30000, 100), Picture(1, 30000, 100)}, 0, 2, 480), 1u);
  const std::string page = BuildAlbumPages(Pictures(1000), {"t", "en", 0, 100}).front().html;
  EXPECT_EQ(Count(page, "<img "), 1000u);
  EXPECT_EQ(Count(page, " loading=\"lazy\""), 1000u - 10u);
  const auto lineOf = [&](const std::string& file) {
    const auto at = page.find(file);
    return page.substr(at, page.find('\n', at) - at);
  };
  EXPECT_EQ(lineOf("thumb9.jpg").find("loading"), std::string::npos);
  EXPECT_NE(lineOf("thumb10.jpg").find(" loading=\"lazy\""), std::string::npos);
  // The lazy ones come as text for the page's script, which a browser with scripts off takes
  // as the pictures themselves.
  EXPECT_EQ(Count(page, "><noscript><img "), 1000u - 10u);
  EXPECT_EQ(lineOf("thumb9.jpg").find("noscript"), std::string::npos);
  EXPECT_NE(page.find(R"(aspect-ratio:150/100"><noscript><img src="thumb/thumb10.jpg" )"),
            std::string::npos);
}

// A caption cannot end the <noscript> that holds its picture, nor the attribute it is in.
TEST(AlbumPage, ALazyPicturesTextCannotEndItsNoscript) {
  std::vector<AlbumPicture> pictures = Pictures(40);
  pictures.back().caption = "</noscript><script>alert(1)</script>";
  pictures.back().name = "</noscript>.jpg";
  const std::string page = BuildAlbumPages(pictures, {"t", "en", 0, 100}).front().html;
  EXPECT_EQ(Count(page, "</noscript>"), Count(page, "<noscript>"));
  EXPECT_NE(page.find(R"(alt="&lt;/noscript&gt;&lt;script&gt;alert(1)&lt;/script&gt;")"),
            std::string::npos);
}

TEST(AlbumPage, PagesLinkToEachOtherAndSayWhereTheyStart) {
  const std::vector<AlbumPageFile> pages = BuildAlbumPages(Pictures(7), {"Trip", "en", 3, 100});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1].fileName, "index-2.html");
  const std::string& middle = pages[1].html;
  EXPECT_NE(middle.find(R"(<nav class="pages"><a rel="prev" href="index.html">&larr;</a>)"
                        R"(<a href="index.html">1</a><span aria-current="page">2</span>)"
                        R"(<a href="index-3.html">3</a><a rel="next" href="index-3.html">)"
                        R"(&rarr;</a></nav>)"),
            std::string::npos)
      << middle;
  // Counted from 1: the first page holds three pictures, so the second starts at the 4th of 7.
  EXPECT_NE(middle.find(R"(data-first="4" data-total="7" data-per-page="3" data-pages="3")"),
            std::string::npos);
  // Pictures 3 to 5 (from 0), each on exactly one page.
  const std::regex thumbnail(R"(src="thumb/thumb(\d+)\.jpg")");
  // Gathered page after page, so the comparison fails for a picture lost, repeated or out of
  // order. The pattern takes only src, which stands once in a cell.
  std::vector<int> numbers;
  for (const AlbumPageFile& page : pages)
    for (std::sregex_iterator it(page.html.begin(), page.html.end(), thumbnail), end; it != end;
         ++it)
      numbers.push_back(std::stoi((*it)[1]));
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // The first page has nothing before it and the last nothing after it, so those links are left
  // out.
  EXPECT_EQ(pages[0].html.find("rel=\"prev\""), std::string::npos);
  EXPECT_EQ(pages[2].html.find("rel=\"next\""), std::string::npos);
  // One page has no page links at all.
  EXPECT_EQ(BuildAlbumPages(Pictures(7), {"Trip", "en", 0, 100})[0].html.find("<nav"),
            std::string::npos);
}

}  // namespace
}  // namespace lumora
