#include "album_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <regex>

#include "errors.h"
#include "gallery_run.h"
#include "run_record.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

// Three pictures of different proportions made into an album of fitted thumbnails at
// density 2, with stand-ins for the viewer's files.
struct AlbumGallery {
  AlbumGallery() {
    const std::vector<std::pair<int, int>> sizes = {{120, 80}, {60, 90}, {100, 100}};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      test::JpegFixture fixture;
      fixture.width = sizes[i].first;
      fixture.height = sizes[i].second;
      sources.push_back(dir / ("photo " + std::to_string(i) + ".jpg"));
      test::WriteJpeg(sources.back(), fixture);
    }
    settings.destination = dest;
    settings.thumbnailWidth = "40";
    settings.thumbnailHeight = "30";
    settings.thumbnailStyle.shape = ThumbnailShape::Fit;
    settings.thumbnailDensity = 2;
    // Only the first picture is larger than a view copy.
    settings.album = test::StandInAlbum(assets, 110);
    hooks.clock = test::ClockHoursAhead(1);
  }
  GalleryRunSummary Run() {
    GalleryList list;
    for (const std::string& source : sources) list.Append(source);
    return CreateGallery(list, settings, hooks, running, 2);
  }
  std::string Page(const std::string& name = "index.html") const {
    return test::ReadBytes(dest + "/" + name);
  }

  // Must stay the first member: `dest` and `assets` are initialised from it, in the order of
  // declaration, and it is destroyed after them.
  test::TempDir dir;
  const std::string dest = dir / "Holiday";
  const std::string assets = dir / "installed-assets";
  std::vector<std::string> sources;
  GallerySettings settings;
  GalleryRunHooks hooks;
  std::atomic<bool> running{false};
};

// Every file below `folder` with its inode and modification time: what a run that writes
// nothing leaves as it was.
std::map<std::string, std::pair<ino_t, std::int64_t>> Stamps(const std::string& folder) {
  // The inode is kept beside the time because a file replaced by a new one of the same time would
  // otherwise look untouched. The iterator yields folders too, so a file added to or renamed in a
  // subfolder also shows in that folder's own time.
  std::map<std::string, std::pair<ino_t, std::int64_t>> stamps;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // lstat stamps a link itself, not the file it points to.
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    // Seconds and nanoseconds are joined into one 64-bit count, so two writes within the same
    // second still differ.
    stamps[entry.path()] = {st.st_ino, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
  }
  return stamps;
}

TEST(AlbumFiles, ThePageShowsEachThumbnailAtHalfItsFilesSize) {
  AlbumGallery gallery;
  gallery.Run();
  // Fitted into 80 x 60 pixels: 80 x 53, 40 x 60, 60 x 60; shown at half that.
  EXPECT_EQ(test::DeclaredJpegSize(ThumbnailPath(gallery.settings, 0)), std::make_pair(80, 53));
  const std::string page = gallery.Page();
  for (const std::string cell :
       {R"(href="view/view0.jpg" data-pswp-width="110" data-pswp-height="73")",
        R"(<img src="thumb/thumb0.jpg" width="40" height="27" alt="photo 0.jpg")",
        R"(<img src="thumb/thumb1.jpg" width="20" height="30" alt="photo 1.jpg")",
        R"(<img src="thumb/thumb2.jpg" width="30" height="30" alt="photo 2.jpg")"})
    EXPECT_NE(page.find(cell), std::string::npos) << cell << "\n" << page;
  // The title defaults to the destination folder's name; rows are the box's height.
  EXPECT_NE(page.find("<title>Holiday</title>"), std::string::npos);
  EXPECT_NE(page.find("flex-basis:30px"), std::string::npos);
  for (const std::string& name : AlbumAssetNames())
    EXPECT_EQ(test::ReadBytes(gallery.dest + "/assets/" + name), "/* " + name + " */\n");
}

// The viewer shows a view copy where a picture is larger than their size, and the full-size
// copy where it is not or there are none; it offers the full-size copy as the download, and
// without a script each thumbnail links to what the viewer would show.
TEST(AlbumFiles, TheViewerShowsViewCopiesAndOffersTheFullSizeCopies) {
  struct Case {
    int viewSize;
    std::vector<std::string> views;  // in DEST/view
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {110,
       {"view0.jpg"},
       {R"(href="view/view0.jpg" data-pswp-width="110" data-pswp-height="73" )"
        R"(data-original="orig/orig0.jpg")",
        R"(href="orig/orig1.jpg" data-pswp-width="60" data-pswp-height="90" )"
        R"(data-original="orig/orig1.jpg")"}},
      {70,
       {"view0.jpg", "view1.jpg", "view2.jpg"},
       {R"(href="view/view0.jpg" data-pswp-width="70" data-pswp-height="47")",
        R"(href="view/view1.jpg" data-pswp-width="47" data-pswp-height="70")",
        R"(href="view/view2.jpg" data-pswp-width="70" data-pswp-height="70")"}},
      {0,
       {},
       {R"(href="orig/orig0.jpg" data-pswp-width="120" data-pswp-height="80" )"
        R"(data-original="orig/orig0.jpg")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewSize);
    AlbumGallery gallery;
    gallery.settings.album->viewSize = c.viewSize;
    gallery.Run();
    EXPECT_EQ(test::FolderNames(gallery.dest + "/view"), c.views);
    for (const std::string& view : c.views) {
      const auto [width, height] = test::DeclaredJpegSize(gallery.dest + "/view/" + view);
      EXPECT_EQ(std::max(width, height), c.viewSize) << view;
    }
    const std::string page = gallery.Page();
    for (const std::string& cell : c.cells)
      EXPECT_NE(page.find(cell), std::string::npos) << cell << "\n" << page;
  }
}

TEST(AlbumFiles, ARunThatChangedNothingWritesNothing) {
  AlbumGallery gallery;
  gallery.Run();
  const auto before = Stamps(gallery.dest);
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  auto after = Stamps(gallery.dest);
  // The lock belongs to the running of the program, not to its outputs, so it is left out on both
  // sides. Comparing the whole maps also catches a file that appeared or vanished.
  after.erase(gallery.dest + "/.lumora-lock");
  auto expected = before;
  expected.erase(gallery.dest + "/.lumora-lock");
  EXPECT_EQ(after, expected);
  // A new title rewrites the pages and nothing else.
  gallery.settings.album->title = "Leto <2026>";
  gallery.Run();
  EXPECT_NE(gallery.Page().find("<h1>Leto &lt;2026&gt;</h1>"), std::string::npos);
  // The same inode and time: the thumbnail was neither made again nor replaced by an equal copy.
  EXPECT_EQ(Stamps(gallery.dest)[gallery.dest + "/thumb/thumb1.jpg"],
            before.at(gallery.dest + "/thumb/thumb1.jpg"));
}

// Descriptions given by the test in place of the photos' own, with how often each photo
// was read (from the workers, several at once).
struct GivenDescriptions {
  explicit GivenDescriptions(AlbumGallery& gallery) {
    gallery.hooks.describePhoto = [this](const std::string& path) {
      const std::lock_guard lock(mutex);
      const std::string name = fs::path(path).filename();
      ++reads[name];
      return descriptions[name];
    };
  }
  std::size_t Reads() {
    const std::lock_guard lock(mutex);
    std::size_t count = 0;
    for (const auto& [name, times] : reads) count += times;
    reads.clear();
    return count;
  }
  std::mutex mutex;
  std::map<std::string, PhotoDescription> descriptions = {
      {"photo 0.jpg",
       {"<script>alert(1)</script>", ParseExifDateTime("2026:07:14 18:03:05", "", "+02:00")}},
      {"photo 1.jpg", {"", ParseExifDateTime("2026:07:14 09:00:00")}},
      {"photo 2.jpg", {"Pri mori", std::nullopt}},
  };
  std::map<std::string, std::size_t> reads;
};

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The photos' own captions are the thumbnails' alt text and title, escaped; a photo without
// one has its file name as alt text. Each photo is read once, when its pictures are made:
// an unchanged re-run reads none and writes nothing.
TEST(AlbumFiles, CaptionsOfThePhotosAreReadOnceWhenTheirPicturesAreMade) {
  AlbumGallery gallery;
  GivenDescriptions given(gallery);
  gallery.Run();
  EXPECT_EQ(given.Reads(), 3u);
  const std::string page = gallery.Page();
  const std::string hostile = "&lt;script&gt;alert(1)&lt;/script&gt;";
  for (const std::string& part : {"alt=\"" + hostile + "\" title=\"" + hostile + "\"",
                                  std::string(R"(data-taken="2026-07-14T18:03:05")"),
                                  std::string(R"(alt="photo 1.jpg" decoding)"),
                                  std::string(R"(data-taken="2026-07-14T09:00:00")"),
                                  std::string(R"(alt="Pri mori" title="Pri mori")")})
    EXPECT_TRUE(Holds(page, part)) << part << "\n" << page;
  EXPECT_FALSE(Holds(page, "<script>alert"));

  const auto before = Stamps(gallery.dest);
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  EXPECT_EQ(given.Reads(), 0u);
  EXPECT_EQ(gallery.Page(), page);
  EXPECT_EQ(Stamps(gallery.dest).at(gallery.dest + "/index.html"),
            before.at(gallery.dest + "/index.html"));

  // A photo changed is read again, and only it.
  given.descriptions["photo 2.jpg"].caption = "Pri mori, večer";
  test::WriteJpeg(gallery.sources[2], test::JpegFixture{});
  EXPECT_EQ(gallery.Run().unchanged, 2u);
  EXPECT_EQ(given.Reads(), 1u);
  EXPECT_TRUE(Holds(gallery.Page(), R"(title="Pri mori, večer")"));
}

// The choice of captions changes the pages only: no picture is made again, and the photos
// are read again only for captions the record does not hold. The record keeps a caption only
// while the pages show it.
TEST(AlbumFiles, AnotherChoiceOfCaptionsRemakesNoPicture) {
  AlbumGallery gallery;
  GivenDescriptions given(gallery);
  gallery.Run();
  given.Reads();
  const auto record = [&] { return test::ReadBytes(RunRecordPath(gallery.dest)); };
  EXPECT_TRUE(Holds(record(), "=Pri mori"));

  gallery.settings.album->captions = CaptionSource::FileName;
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  EXPECT_EQ(given.Reads(), 0u);
  EXPECT_TRUE(Holds(gallery.Page(), R"(alt="photo 2.jpg" title="photo 2.jpg")"));
  EXPECT_TRUE(Holds(gallery.Page(), R"(data-taken="2026-07-14T09:00:00")"));
  EXPECT_FALSE(Holds(record(), "Pri mori"));

  gallery.settings.album->captions = CaptionSource::None;
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  EXPECT_EQ(given.Reads(), 0u);
  EXPECT_TRUE(Holds(gallery.Page(), R"(alt="photo 2.jpg" decoding)"));
  EXPECT_FALSE(Holds(gallery.Page(), "title="));
  EXPECT_TRUE(Holds(gallery.Page(), R"(data-taken="2026-07-14T09:00:00")"));

  gallery.settings.album->captions = CaptionSource::Metadata;
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  EXPECT_EQ(given.Reads(), 3u);
  EXPECT_TRUE(Holds(gallery.Page(), R"(alt="Pri mori" title="Pri mori")"));
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  EXPECT_EQ(given.Reads(), 0u);
}

// A run without album pages reads no photo's description and keeps none; album pages made
// over its pictures later read each photo once.
TEST(AlbumFiles, ARunWithoutAnAlbumReadsNoDescription) {
  AlbumGallery gallery;
  GivenDescriptions given(gallery);
  // Without view copies, which album pages turned on would otherwise ask for.
  gallery.settings.album->viewSize = 0;
  const std::optional<AlbumSettings> album = gallery.settings.album;
  gallery.settings.album.reset();
  gallery.Run();
  EXPECT_EQ(given.Reads(), 0u);
  EXPECT_FALSE(Holds(test::ReadBytes(RunRecordPath(gallery.dest)), "2026"));

  gallery.settings.album = album;
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  EXPECT_EQ(given.Reads(), 3u);
  EXPECT_TRUE(Holds(gallery.Page(), R"(title="Pri mori")"));
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  EXPECT_EQ(given.Reads(), 0u);
}

TEST(AlbumFiles, DensityIsPartOfTheRecord) {
  AlbumGallery gallery;
  gallery.Run();
  gallery.settings.thumbnailDensity = 1;
  EXPECT_EQ(gallery.Run().unchanged, 0u);
  // At density 1 the box is 40 x 30 pixels, so 120 x 80 becomes 40 x 27. The page shows the same
  // size as at density 2; what changed is the file, which is why the old thumbnails cannot be
  // kept.
  EXPECT_EQ(test::DeclaredJpegSize(ThumbnailPath(gallery.settings, 0)), std::make_pair(40, 27));
  EXPECT_NE(gallery.Page().find(R"(width="40" height="27")"), std::string::npos);
}

TEST(AlbumFiles, PagesOfAtMostPerPagePictures) {
  AlbumGallery gallery;
  // Three pictures, two a page: 0 and 1 go on index.html, 2 on index-2.html.
  gallery.settings.album->perPage = 2;
  gallery.Run();
  EXPECT_NE(gallery.Page().find("thumb1.jpg"), std::string::npos);
  EXPECT_EQ(gallery.Page().find("thumb2.jpg"), std::string::npos);
  EXPECT_NE(gallery.Page("index-2.html").find("thumb2.jpg"), std::string::npos);
}

// What someone else put in the gallery folder is replaced, never written through.
TEST(AlbumFiles, LinksAtTheAssetsFolderAndThePagesAreReplaced) {
  AlbumGallery gallery;
  const std::string owners = gallery.dir / "owner";
  fs::create_directories(owners);
  // Both files have names that the run writes itself, so writing through either link would
  // overwrite them.
  test::WriteBytes(owners + "/album.css", "the owner's file");
  test::WriteBytes(owners + "/index.html", "the owner's page");
  fs::create_directories(gallery.dest);
  fs::create_directory_symlink(owners, gallery.dest + "/assets");
  fs::create_symlink(owners + "/index.html", gallery.dest + "/index.html");
  gallery.Run();
  EXPECT_EQ(test::ReadBytes(owners + "/album.css"), "the owner's file");
  EXPECT_EQ(test::ReadBytes(owners + "/index.html"), "the owner's page");
  // Still two files: no other viewer file was put into the owner's folder through the link.
  EXPECT_EQ(test::FolderNames(owners).size(), 2u);
  // symlink_status does not follow links. Asking about the path alone would also accept a link
  // left in place, since it leads to a folder.
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(gallery.dest + "/assets")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(gallery.dest + "/index.html")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(gallery.dest + "/assets/album.css")));
}

// A shorter album removes the pages a longer one left, and only those: never a link at such
// a name nor what it points to, someone else's page, a folder, or an album page under
// another name.
TEST(AlbumFiles, PagesPastTheLastAreRemovedAndNothingElse) {
  AlbumGallery gallery;
  gallery.settings.album->perPage = 1;
  gallery.Run();
  const std::string third = gallery.Page("index-3.html");
  ASSERT_NE(third.find("thumb2.jpg"), std::string::npos);
  const std::string owners = gallery.dir / "owner";
  fs::create_directories(owners);
  test::WriteBytes(owners + "/page.html", third);
  fs::create_symlink(owners + "/page.html", gallery.dest + "/index-4.html");
  const std::string own = "<!DOCTYPE html>\n<html lang=\"en\">\n<p>my page</p>\n";
  test::WriteBytes(gallery.dest + "/index-5.html", own);
  fs::create_directory(gallery.dest + "/index-6.html");
  for (const char* name : {"index-07.html", "old-index-3.html"})
    test::WriteBytes(gallery.dest + "/" + name, third);
  // What a run killed while it wrote a page left.
  test::WriteBytes(gallery.dest + "/.index-8.html.Ab12Cd", third.substr(0, 100));

  gallery.settings.album->perPage = 2;
  gallery.Run();
  EXPECT_NE(gallery.Page("index-2.html").find("thumb2.jpg"), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::symlink_status(gallery.dest + "/index-3.html")));
  EXPECT_FALSE(fs::exists(gallery.dest + "/.index-8.html.Ab12Cd"));
  EXPECT_TRUE(fs::is_symlink(gallery.dest + "/index-4.html"));
  EXPECT_EQ(test::ReadBytes(owners + "/page.html"), third);
  EXPECT_EQ(test::ReadBytes(gallery.dest + "/index-5.html"), own);
  EXPECT_TRUE(fs::is_directory(gallery.dest + "/index-6.html"));
  for (const char* name : {"index-07.html", "old-index-3.html"})
    EXPECT_EQ(test::ReadBytes(gallery.dest + "/" + name), third) << name;

  // All on one page: the second goes too.
  gallery.settings.album->perPage = 0;
  gallery.Run();
  EXPECT_FALSE(fs::exists(gallery.dest + "/index-2.html"));
  EXPECT_NE(gallery.Page().find("thumb2.jpg"), std::string::npos);
}

TEST(AlbumFiles, AFileAtTheAssetsNameStopsTheRunNamingIt) {
  AlbumGallery gallery;
  fs::create_directories(gallery.dest);
  test::WriteBytes(gallery.dest + "/assets", "someone's file");
  try {
    gallery.Run();
    FAIL() << "the run went on";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create folder " + gallery.dest + "/assets");
  }
  EXPECT_EQ(test::ReadBytes(gallery.dest + "/assets"), "someone's file");
  // No page is left behind that would refer to viewer files that could not be put in place.
  EXPECT_FALSE(fs::exists(gallery.dest + "/index.html"));
}

TEST(AlbumFiles, MissingViewerFilesStopTheRunBeforeItWrites) {
  AlbumGallery gallery;
  fs::remove(gallery.assets + "/album.js");
  try {
    gallery.Run();
    FAIL() << "the run went on";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The album's file " + gallery.assets + "/album.js is missing");
  }
  // Not even the destination folder was made, so the viewer's files are looked for before it is
  // created.
  EXPECT_FALSE(fs::exists(gallery.dest));
}

TEST(AlbumFiles, ACancelledRunWritesNoPage) {
  AlbumGallery gallery;
  // The flag is false before a run as well, and the other tests' runs still finish. What cancels
  // is the store made while the run is under way, here after the first of three pictures.
  gallery.hooks.pictureMade = [&](std::size_t made, std::uint64_t) {
    if (made == 1) gallery.running = false;
  };
  EXPECT_TRUE(gallery.Run().cancelled);
  EXPECT_FALSE(fs::exists(gallery.dest + "/index.html"));
  EXPECT_FALSE(fs::exists(gallery.dest + "/assets"));
}

TEST(AlbumFiles, DensityAndItsLimitAreChecked) {
  AlbumGallery gallery;
  gallery.settings.thumbnailDensity = 3;
  EXPECT_THROW(gallery.Run(), LumoraError);
  // Back to a density accepted elsewhere, so that the width alone causes the next error: 40000 x 2
  // = 80000 is over 65500, while the height, 30 x 2 = 60, is well within it.
  gallery.settings.thumbnailDensity = 2;
  gallery.settings.thumbnailWidth = "40000";
  try {
    gallery.Run();
    FAIL() << "the run went on";
  } catch (const LumoraError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Thumbnails of 40000 x 30 at density 2 would be larger than 65500 pixels a side");
  }
  EXPECT_FALSE(fs::exists(gallery.dest));
}

}  // namespace
}  // namespace lumora
