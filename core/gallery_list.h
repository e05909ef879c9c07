#pragma once
// The gallery list: the ordered files chosen for the gallery, and the collection of the
// pictures below a folder. Which entries are pictures is IsPictureName's to say.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "folder_pictures.h"

namespace lumora {

// The mask a folder is searched with for FolderPictures::JpgOnly, case ignored.
inline constexpr char kGalleryFolderMask[] = "*.JPG";
// What the gallery run and the thumbnail table tell when the list holds no image entry.
inline constexpr std::string_view kNoImagesMessage = "add some files first";

// Told about every change of a GalleryList, before and after it, so that a view can follow.
class GalleryListObserver {
 public:
  virtual ~GalleryListObserver() = default;
  virtual void BeforeAppend(std::size_t first, std::size_t count) = 0;
  virtual void AfterAppend() = 0;
  // Removal of the run of `count` entries starting at `first`.
  virtual void BeforeRemove(std::size_t first, std::size_t count) = 0;
  virtual void AfterRemove() = 0;
  // Removal of entries scattered over the list, or the list put in another order, told as
  // one change of everything.
  virtual void BeforeReset() = 0;
  virtual void AfterReset() = 0;
};

class GalleryList {
 public:
  std::size_t Count() const { return entries_.size(); }
  const std::string& At(std::size_t position) const { return entries_.at(position); }
  const std::vector<std::string>& Entries() const { return entries_; }
  // The number of image entries (those with a picture's name, IsPictureName), kept current
  // on every change.
  std::size_t ImageCount() const { return imageCount_; }
  // The image entries in list order: what a gallery run works on.
  std::vector<std::string> ImageEntries() const;

  void Append(std::string entry);
  void Append(const std::vector<std::string>& entries);
  // Removes the entries at the given positions (any order; repeats and positions past the
  // end are ignored), in one pass however scattered they are.
  void Delete(std::vector<std::size_t> positions);
  // Puts the entries in the order `order` gives: the entry at order[i] comes i-th. False,
  // and the list left as it is, when `order` is not an order of every position once.
  bool Reorder(const std::vector<std::size_t>& order);

  void AddObserver(GalleryListObserver* observer);
  void RemoveObserver(GalleryListObserver* observer);

 private:
  std::vector<std::string> entries_;
  std::size_t imageCount_ = 0;
  std::vector<GalleryListObserver*> observers_;
};

std::size_t CountGalleryImages(const GalleryList& list);

// True when `entries`, a folder's listing, hold a gallery run's record: the folder is the
// destination of an earlier run.
bool HoldsRunRecord(const std::vector<FolderEntry>& entries);

// What a folder gives the gallery: its pictures, in the order they are added, and the
// regular files it passes over because their names are not pictures'.
struct FolderFiles {
  std::vector<std::string> pictures;
  std::vector<std::string> notPictures;
};

// The files of `folder`, then of every sub-folder that is not hidden, depth first, each
// folder's in name order; symbolic links to folders are not followed. With
// FolderPictures::Every a picture is any entry but a folder whose name is a picture's (a
// link to a photo included); with JpgOnly, any entry matching kGalleryFolderMask, a folder
// so named too (which is also searched), as folders were always collected. Hidden files are
// taken as any other; a hidden file that is not a picture is passed over without being
// counted: it is some program's, not a person's (".directory"). A gallery is no source of
// pictures: a folder holding a run's record (HoldsRunRecord) is passed over with everything
// below it, and so is `destination`, the folder a run about to start writes into, when
// given; `folder` itself too. A folder that merely has a gallery somewhere below it is
// searched as usual. A folder that cannot be read gives nothing.
FolderFiles CollectFolderFiles(std::string folder, FolderPictures which,
                               const std::string& destination = {});
// Appends to the list the pictures CollectFolderFiles finds; returns the files it passed over.
std::vector<std::string> AddFolderToGallery(GalleryList& list, FolderPictures which,
                                            const std::string& folder,
                                            const std::string& destination = {});

}  // namespace lumora
