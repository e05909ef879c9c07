/*
 * Keeps an ordered list of file names with a running count of those that are pictures, and walks
 * folder trees to fill it. Each change that goes ahead is bracketed by calls to the registered
 * observers: the Before call comes while the old entries still stand, the After call once entries
 * and count agree again. The folder walk gathers its finds in two separate lists and touches the
 * gallery list only at the end, in one append.
 */
#include "gallery_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "file_system.h"
#include "picture_names.h"
#include "run_record.h"

namespace lumora {

std::vector<std::string> GalleryList::ImageEntries() const {
  std::vector<std::string> images;
  images.reserve(imageCount_);
  for (const auto& entry : entries_)
    if (IsPictureName(entry)) images.push_back(entry);
  return images;
}

void GalleryList::Append(std::string entry) {
  const std::size_t first = entries_.size();
  for (auto* observer : observers_) observer->BeforeAppend(first, 1);
  if (IsPictureName(entry)) ++imageCount_;
  entries_.push_back(std::move(entry));
  for (auto* observer : observers_) observer->AfterAppend();
}

void GalleryList::Append(const std::vector<std::string>& entries) {
  // Nothing to add means observers hear nothing, so adding a folder without pictures causes no
  // change in a view.
  if (entries.empty()) return;
  const std::size_t first = entries_.size();
  for (auto* observer : observers_) observer->BeforeAppend(first, entries.size());
  entries_.insert(entries_.end(), entries.begin(), entries.end());
  imageCount_ += static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(),
                    [](const std::string& entry) { return IsPictureName(entry); }));
  for (auto* observer : observers_) observer->AfterAppend();
}

// Positions are sorted, stripped of repeats and cut at the list's end before observers hear of
// them. With five entries, {3, 1, 3, 9} becomes {1, 3}.
void GalleryList::Delete(std::vector<std::size_t> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  positions.erase(std::lower_bound(positions.begin(), positions.end(), entries_.size()),
                  positions.end());
  if (positions.empty()) return;
  // Sorted distinct positions form one run exactly when their span equals their number: {1, 2}
  // spans 2 and is a run, {1, 3} spans 3 for 2 positions and is told as a reset.
  const bool oneRun = positions.back() - positions.front() + 1 == positions.size();
  for (auto* observer : observers_) {
    if (oneRun)
      observer->BeforeRemove(positions.front(), positions.size());
    else
      observer->BeforeReset();
  }
  // One pass: every kept entry moves down over the deleted ones before it.
  std::size_t kept = positions.front();
  auto next = positions.begin();
  for (std::size_t i = positions.front(); i < entries_.size(); ++i) {
    if (next != positions.end() && *next == i) {
      // The name must be looked at before later entries move down over it.
      if (IsPictureName(entries_[i])) --imageCount_;
      ++next;
    } else {
      entries_[kept++] = std::move(entries_[i]);
    }
  }
  entries_.resize(kept);
  for (auto* observer : observers_) {
    if (oneRun)
      observer->AfterRemove();
    else
      observer->AfterReset();
  }
}

// Equal length, no position out of range and none repeated together prove a full permutation. All
// of it is checked before observers are told, so a refused order goes unnoticed by them. The image
// count stays valid because the same entries remain.
bool GalleryList::Reorder(const std::vector<std::size_t>& order) {
  if (order.size() != entries_.size()) return false;
  std::vector<bool> seen(order.size());
  for (const std::size_t position : order) {
    if (position >= order.size() || seen[position]) return false;
    seen[position] = true;
  }
  for (auto* observer : observers_) observer->BeforeReset();
  std::vector<std::string> reordered;
  reordered.reserve(order.size());
  for (const std::size_t position : order) reordered.push_back(std::move(entries_[position]));
  entries_ = std::move(reordered);
  for (auto* observer : observers_) observer->AfterReset();
  return true;
}

void GalleryList::AddObserver(GalleryListObserver* observer) { observers_.push_back(observer); }

void GalleryList::RemoveObserver(GalleryListObserver* observer) {
  // An observer added twice is told twice, and this drops both registrations. The list holds plain
  // pointers, so an observer must be removed before it is destroyed.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

std::size_t CountGalleryImages(const GalleryList& list) { return list.ImageCount(); }

bool HoldsRunRecord(const std::vector<FolderEntry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const FolderEntry& entry) {
    return entry.isRegularFile && entry.name == kRunRecordName;
  });
}

namespace {

// What tells one folder from another whatever path leads to it ("g", "./g/", a link).
struct FolderIdentity {
  // Inode numbers are unique only within one file system, hence the device beside them.
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

std::optional<FolderIdentity> IdentityOf(const std::string& folder) {
  struct stat st {};
  if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return std::nullopt;
  return FolderIdentity{st.st_dev, st.st_ino};
}

bool TakesAsPicture(const FolderEntry& entry, FolderPictures which) {
  if (which == FolderPictures::JpgOnly) return WildcardMatch(entry.name, kGalleryFolderMask);
  return !entry.isFolder && IsPictureName(entry.name);
}

// `folder` ends with "/". `destination` is none when there is no such folder yet: then
// nothing below `folder` can be it.
void Collect(const std::string& folder, FolderPictures which, FolderFiles& found,
             const std::optional<FolderIdentity>& destination) {
  // Without the first test, a folder whose identity cannot be read would equal an absent
  // destination, since two empty optionals compare equal.
  if (destination && IdentityOf(folder) == destination) return;
  const auto entries = ListFolder(folder);
  if (HoldsRunRecord(entries)) return;
  // Files are taken in a loop of their own so that they all come before those of any sub-folder.
  for (const auto& entry : entries) {
    if (TakesAsPicture(entry, which))
      found.pictures.push_back(folder + entry.name);
    else if (entry.isRegularFile && !IsHiddenName(entry.name) && !IsPictureName(entry.name))
      found.notPictures.push_back(folder + entry.name);
  }
  // Hidden folders are passed over, and links to folders are not followed, so a link loop
  // cannot make this endless.
  for (const auto& entry : entries)
    if (entry.isFolder && !IsHiddenName(entry.name))
      Collect(folder + entry.name + "/", which, found, destination);
}

}  // namespace

FolderFiles CollectFolderFiles(std::string folder, FolderPictures which,
                               const std::string& destination) {
  FolderFiles found;
  // An empty name must stop here: back() needs a character, and a slash alone would mean the root
  // folder.
  if (folder.empty()) return found;
  if (folder.back() != '/') folder += '/';
  Collect(folder, which, found, IdentityOf(destination));
  return found;
}

std::vector<std::string> AddFolderToGallery(GalleryList& list, FolderPictures which,
                                            const std::string& folder,
                                            const std::string& destination) {
  FolderFiles found = CollectFolderFiles(folder, which, destination);
  list.Append(found.pictures);
  // The explicit move is needed because a member of a local variable would otherwise be copied on
  // return.
  return std::move(found.notPictures);
}

}  // namespace lumora
