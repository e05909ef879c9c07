#include "gallery_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "file_system.h"
#include "test_support.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Records what the list tells its observers.
struct Recorder : GalleryListObserver {
  std::vector<std::string> events;
  void BeforeAppend(std::size_t first, std::size_t count) override {
    events.push_back("append " + std::to_string(first) + "+" + std::to_string(count));
  }
  void AfterAppend() override { events.push_back("appended"); }
  void BeforeRemove(std::size_t first, std::size_t count) override {
    events.push_back("remove " + std::to_string(first) + "+" + std::to_string(count));
  }
  void AfterRemove() override { events.push_back("removed"); }
  void BeforeReset() override { events.push_back("reset"); }
  void AfterReset() override { events.push_back("was reset"); }
};

TEST(GalleryList, KeepsTheImageCountThroughAppendsAndDeletes) {
  GalleryList list;
  list.Append("/a.txt");
  list.Append(std::vector<std::string>{"/b.jpg", "/c.JPG", "/d.jpeg", "/e.bmp", "/b.jpg"});
  EXPECT_EQ(list.Count(), 6u);
  EXPECT_EQ(CountGalleryImages(list), 5u);
  EXPECT_EQ(list.ImageEntries(),
            (std::vector<std::string>{"/b.jpg", "/c.JPG", "/d.jpeg", "/e.bmp", "/b.jpg"}));

  list.Delete({5, 1, 1, 99});  // a repeat and a position past the end are ignored
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/a.txt", "/c.JPG", "/d.jpeg", "/e.bmp"}));
  EXPECT_EQ(CountGalleryImages(list), 3u);
}

TEST(GalleryList, TellsObserversARunAsARemovalAndScatteredEntriesAsAReset) {
  GalleryList list;
  Recorder recorder;
  list.AddObserver(&recorder);
  list.Append(std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"});
  list.Delete({2, 1});
  list.Delete({3, 0});
  list.Delete({});  // nothing deleted, nothing told
  list.Append(std::vector<std::string>{});
  list.RemoveObserver(&recorder);
  list.Append("x");
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"append 0+7", "appended", "remove 1+2", "removed", "reset",
                                      "was reset"}));
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"3", "4", "6", "x"}));
}

struct WildcardCase {
  std::string name;
  std::string mask;
  bool matches;
};

class Wildcards : public testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, Match) {
  EXPECT_EQ(WildcardMatch(GetParam().name, GetParam().mask), GetParam().matches)
      << GetParam().name << " against " << GetParam().mask;
}

INSTANTIATE_TEST_SUITE_P(
    Masks, Wildcards,
    testing::Values(WildcardCase{"a.jpg", "*.JPG", true}, WildcardCase{"b.Jpg", "*.JPG", true},
                    WildcardCase{"c.jpeg", "*.JPG", false}, WildcardCase{"d.jpg.txt", "*.JPG", false},
                    WildcardCase{".hidden.jpg", "*.JPG", true}, WildcardCase{"README", "*.*", true},
                    WildcardCase{"a1.jpg", "a?.jpg", true}, WildcardCase{"a12.jpg", "a?.jpg", false},
                    WildcardCase{"x.jpg.jpg", "*.jpg", true}, WildcardCase{"", "*", true}));

class FolderCollection : public testing::Test {
 protected:
  void Touch(const std::string& relative) { test::WriteBytes(dir / relative, "x"); }
  void Folder(const std::string& relative) { fs::create_directories(dir.path() / relative); }
  std::string Path(const std::string& relative) { return dir / relative; }
  TempDir dir;
};

TEST_F(FolderCollection, OnlyJpgFindsMatchesDepthFirstInNameOrder) {
  Touch("D.JPG");
  Touch("b.jpg");
  Touch("notes.txt");
  Touch(".d.jpg");  // a hidden file directly in the folder is included
  Folder("s");
  Touch("s/c.Jpg");
  Folder("A");
  Touch("A/z.jpg");
  Folder(".h");  // hidden folders are not searched
  Touch(".h/hidden.jpg");
  Folder("old.jpg");  // a folder whose name matches is an entry and is searched too
  Touch("old.jpg/e.jpg");
  fs::create_directory_symlink(dir.path(), dir.path() / "loop");  // never followed

  GalleryList list;
  const auto passedOver = AddFolderToGallery(list, FolderPictures::JpgOnly, Path(""));
  const std::string root = Path("");
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{
                                root + ".d.jpg", root + "b.jpg", root + "D.JPG", root + "old.jpg",
                                root + "A/z.jpg", root + "old.jpg/e.jpg", root + "s/c.Jpg"}));
  EXPECT_EQ(passedOver, std::vector<std::string>{root + "notes.txt"});
}

// A folder of every kind of picture a person is likely to have, and what is not a picture.
// Every picture is taken in both of its folders; only "*.JPG" leaves the others out without
// calling them files that are not pictures. Regular files not named as pictures are counted,
// but neither hidden ones nor folders, links or other kinds of file.
TEST_F(FolderCollection, EveryPictureOrOnlyJpgAndTheFilesThatAreNotPictures) {
  for (const char* name :
       {"a.jpg", "b.JPEG", "c.jpe", "d.JFIF", "e.heic", "f.HEIF", "g.avif", "h.png", "i.TIF",
        "j.tiff", "k.webp", "l.bmp", "notes.txt", "photojpg", "sunset.jpeg.txt", ".directory"})
    Touch(name);
  Folder("sub");
  Touch("sub/IMG_0001.HEIC");
  Touch("sub/IMG_0002.JPG");
  Touch("sub/Thumbs.db");
  Folder("album.jpg");  // a folder: searched, never a picture, never counted
  Touch("album.jpg/m.png");
  fs::create_symlink(Path("h.png"), Path("link.png"));      // a link to a photo is taken
  fs::create_symlink(Path("notes.txt"), Path("link.txt"));  // but never counted
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const std::string root = Path("");

  const FolderFiles every = CollectFolderFiles(root, FolderPictures::Every);
  std::vector<std::string> expected;
  for (const char* name : {"a.jpg", "b.JPEG", "c.jpe", "d.JFIF", "e.heic", "f.HEIF", "g.avif",
                           "h.png", "i.TIF", "j.tiff", "k.webp", "l.bmp", "link.png",
                           "album.jpg/m.png", "sub/IMG_0001.HEIC", "sub/IMG_0002.JPG"})
    expected.push_back(root + name);
  EXPECT_EQ(every.pictures, expected);
  const std::vector<std::string> notPictures = {root + "notes.txt", root + "photojpg",
                                                root + "sunset.jpeg.txt", root + "sub/Thumbs.db"};
  EXPECT_EQ(every.notPictures, notPictures);

  const FolderFiles onlyJpg = CollectFolderFiles(root, FolderPictures::JpgOnly);
  EXPECT_EQ(onlyJpg.pictures, (std::vector<std::string>{root + "a.jpg", root + "album.jpg",
                                                        root + "sub/IMG_0002.JPG"}));
  EXPECT_EQ(onlyJpg.notPictures, notPictures);

  GalleryList list;
  EXPECT_EQ(AddFolderToGallery(list, FolderPictures::Every, root), notPictures);
  EXPECT_EQ(list.Entries(), expected);
  EXPECT_EQ(list.ImageCount(), expected.size());
}

TEST_F(FolderCollection, AddsASeparatorAndIgnoresEmptyOrMissingFolders) {
  Touch("a.jpg");
  Touch("b.txt");
  for (const auto which : {FolderPictures::Every, FolderPictures::JpgOnly}) {
    const FolderFiles found = CollectFolderFiles(dir.path().string(), which);
    EXPECT_EQ(found.pictures, std::vector<std::string>{Path("a.jpg")});
    EXPECT_EQ(found.notPictures, std::vector<std::string>{Path("b.txt")});
    for (const std::string& nothing : {std::string(), Path("missing"), Path("a.jpg")}) {
      const FolderFiles none = CollectFolderFiles(nothing, which);  // nothing below a file
      EXPECT_TRUE(none.pictures.empty() && none.notPictures.empty()) << nothing;
    }
  }
}

// A gallery made inside the folder it is made from must not become its own source: the
// folder holding a run's record is passed over with all below it, and so is the destination
// of the run being prepared, under whatever path it is given.
TEST_F(FolderCollection, PassesOverGalleriesAndTheDestination) {
  Touch("a.jpg");
  Folder("web/gallery/orig");
  Touch("web/gallery/.lumora-record");
  Touch("web/gallery/orig/orig0.jpg");
  Touch("web/gallery/inner/b.jpg");  // anything below a gallery goes with it
  Touch("web/c.jpg");                // beside a gallery: a source like any other
  Folder("next/orig");               // a destination with no record yet
  Touch("next/orig/orig0.jpg");
  Folder("record-is-a-folder/.lumora-record");  // only a file is a record
  Touch("record-is-a-folder/d.jpg");
  const std::string root = Path("");

  struct Case {
    std::string destination;
    std::vector<std::string> found;
  };
  const std::vector<std::string> withNext = {root + "a.jpg", root + "next/orig/orig0.jpg",
                                             root + "record-is-a-folder/d.jpg", root + "web/c.jpg"};
  const std::vector<std::string> withoutNext = {root + "a.jpg", root + "record-is-a-folder/d.jpg",
                                                root + "web/c.jpg"};
  fs::create_directory_symlink(dir.path() / "next", dir.path() / "link-to-next");
  for (const Case& c :
       {Case{"", withNext}, Case{Path("missing"), withNext}, Case{Path("next"), withoutNext},
        Case{Path("next/"), withoutNext}, Case{Path("web/../next"), withoutNext},
        Case{Path("link-to-next"), withoutNext}}) {
    GalleryList list;
    EXPECT_EQ(AddFolderToGallery(list, FolderPictures::Every, root, c.destination),
              std::vector<std::string>{});  // nothing here but pictures
    EXPECT_EQ(list.Entries(), c.found) << "destination '" << c.destination << "'";
  }

  // The folder given is passed over itself when it is a gallery or the destination.
  for (const auto& [folder, destination] : std::vector<std::pair<std::string, std::string>>{
           {Path("web/gallery"), ""}, {Path("next"), Path("next")}}) {
    for (const auto which : {FolderPictures::Every, FolderPictures::JpgOnly})
      EXPECT_EQ(CollectFolderFiles(folder, which, destination).pictures, std::vector<std::string>{})
          << folder;
  }
}

}  // namespace
}  // namespace lumora
