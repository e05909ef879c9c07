#pragma once
// The gallery list: the ordered files chosen for the gallery, the rule that decides which
// entries are pictures, and the collection of every matching file below a folder.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"

namespace lumora {

// The mask a folder added to the gallery is searched with, case ignored.
inline constexpr char kGalleryFolderMask[] = "*.JPG";
// What the gallery run and the thumbnail table tell when the list holds no image entry.
inline constexpr std::string_view kNoImagesMessage = "add some files first";

// The fourth character from the end of `entry` is "." ("a.jpg", "a.txt"; not "a.jpeg"); an
// entry shorter than four characters offers its first. The image entries and the files the
// gallery-list totals weigh are told by it.
bool HasDotFourFromEnd(std::string_view entry);
// HasDotFourFromEnd, and a JPEG or BMP name (PictureFormatOf): "a.jpg" yes, "a.jpeg" no.
bool IsImageEntry(const std::string& entry);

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
  // The number of image entries, kept current on every change.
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

// Appends folder + name for every name in `folder` matching `mask` (wildcards * and ?,
// case ignored, hidden names included), in name order.
void AddMatchingFiles(std::string folder, const std::string& mask, std::vector<std::string>& out);
// True when `entries`, a folder's listing, hold a gallery run's record: the folder is the
// destination of an earlier run.
bool HoldsRunRecord(const std::vector<FolderEntry>& entries);
// AddMatchingFiles for `folder`, then for every sub-folder that is not hidden, depth first.
// Symbolic links to folders are not followed. A gallery is no source of pictures: a folder
// holding a run's record (HoldsRunRecord) is passed over with everything below it, and so
// is `destination`, the folder a run about to start writes into, when given; `folder`
// itself too. A folder that merely has a gallery somewhere below it is searched as usual.
void CollectFilesRecursive(std::string folder, const std::string& mask,
                           std::vector<std::string>& out, const std::string& destination = {});
// Appends to the list every file that CollectFilesRecursive finds.
void AddFolderToGallery(GalleryList& list, const std::string& mask, const std::string& folder,
                        const std::string& destination = {});

}  // namespace lumora
