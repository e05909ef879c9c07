#include "album_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <regex>

#include "errors.h"
#include "gallery_run.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

// Three pictures of different proportions made into an album of fitted thumbnails at
// density 2, with stand-ins for the viewer's files.
struct AlbumGallery {
  AlbumGallery() {
    fs::create_directories(assets);
    for (const std::string& name : AlbumAssetNames())
      test::WriteBytes(assets + "/" + name, "/* " + name + " */\n");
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
    settings.album = AlbumSettings{};
    settings.album->assetsFolder = assets;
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
  std::map<std::string, std::pair<ino_t, std::int64_t>> stamps;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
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
       {R"(href="orig/orig0.jpg" data-pswp-width="120" data-pswp-height="80")",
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

TEST(AlbumFiles, ARunThatChangedNothingWritesNothing) {
  AlbumGallery gallery;
  gallery.Run();
  const auto before = Stamps(gallery.dest);
  EXPECT_EQ(gallery.Run().unchanged, 3u);
  auto after = Stamps(gallery.dest);
  after.erase(gallery.dest + "/.lumora-lock");
  auto expected = before;
  expected.erase(gallery.dest + "/.lumora-lock");
  EXPECT_EQ(after, expected);
  // A new title rewrites the pages and nothing else.
  gallery.settings.album->title = "Leto <2026>";
  gallery.Run();
  EXPECT_NE(gallery.Page().find("<h1>Leto &lt;2026&gt;</h1>"), std::string::npos);
  EXPECT_EQ(Stamps(gallery.dest)[gallery.dest + "/thumb/thumb1.jpg"],
            before.at(gallery.dest + "/thumb/thumb1.jpg"));
}

TEST(AlbumFiles, DensityIsPartOfTheRecord) {
  AlbumGallery gallery;
  gallery.Run();
  gallery.settings.thumbnailDensity = 1;
  EXPECT_EQ(gallery.Run().unchanged, 0u);
  EXPECT_EQ(test::DeclaredJpegSize(ThumbnailPath(gallery.settings, 0)), std::make_pair(40, 27));
  EXPECT_NE(gallery.Page().find(R"(width="40" height="27")"), std::string::npos);
}

TEST(AlbumFiles, PagesOfAtMostPerPagePictures) {
  AlbumGallery gallery;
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
  test::WriteBytes(owners + "/album.css", "the owner's file");
  test::WriteBytes(owners + "/index.html", "the owner's page");
  fs::create_directories(gallery.dest);
  fs::create_directory_symlink(owners, gallery.dest + "/assets");
  fs::create_symlink(owners + "/index.html", gallery.dest + "/index.html");
  gallery.Run();
  EXPECT_EQ(test::ReadBytes(owners + "/album.css"), "the owner's file");
  EXPECT_EQ(test::ReadBytes(owners + "/index.html"), "the owner's page");
  EXPECT_EQ(test::FolderNames(owners).size(), 2u);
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
  EXPECT_FALSE(fs::exists(gallery.dest));
}

TEST(AlbumFiles, ACancelledRunWritesNoPage) {
  AlbumGallery gallery;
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
