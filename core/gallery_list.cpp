#include "gallery_list.h"

#include <algorithm>

#include "file_system.h"

namespace lumora {

std::atomic<bool> PreviewNeedsClear{false};

std::string GetExtension(const std::string& path) {
  if (path.empty()) return {};
  PreviewNeedsClear = true;
  return path.size() <= 3 ? path : path.substr(path.size() - 3);
}

bool IsImageFile(const std::string& path) {
  std::string extension = GetExtension(path);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == "bmp" || extension == "jpg";
}

bool IsImageEntry(const std::string& entry) {
  if (entry.empty()) return false;
  // The character four from the end; an entry shorter than four characters offers its first.
  const char dot = entry.size() >= 4 ? entry[entry.size() - 4] : entry.front();
  return dot == '.' && IsImageFile(entry);
}

std::vector<std::string> TGalleryList::ImageEntries() const {
  std::vector<std::string> images;
  images.reserve(imageCount_);
  for (const auto& entry : entries_)
    if (IsImageEntry(entry)) images.push_back(entry);
  return images;
}

void TGalleryList::Append(std::string entry) {
  const std::size_t first = entries_.size();
  for (auto* observer : observers_) observer->BeforeAppend(first, 1);
  if (IsImageEntry(entry)) ++imageCount_;
  entries_.push_back(std::move(entry));
  for (auto* observer : observers_) observer->AfterAppend();
}

void TGalleryList::Append(const std::vector<std::string>& entries) {
  if (entries.empty()) return;
  const std::size_t first = entries_.size();
  for (auto* observer : observers_) observer->BeforeAppend(first, entries.size());
  entries_.insert(entries_.end(), entries.begin(), entries.end());
  imageCount_ += static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                        IsImageEntry));
  for (auto* observer : observers_) observer->AfterAppend();
}

void TGalleryList::Delete(std::vector<std::size_t> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  positions.erase(std::lower_bound(positions.begin(), positions.end(), entries_.size()),
                  positions.end());
  // Remove contiguous runs from the back, so earlier positions stay valid.
  auto end = positions.end();
  while (end != positions.begin()) {
    auto runStart = end - 1;
    while (runStart != positions.begin() && *(runStart - 1) + 1 == *runStart) --runStart;
    RemoveRun(*runStart, static_cast<std::size_t>(end - runStart));
    end = runStart;
  }
}

void TGalleryList::RemoveRun(std::size_t first, std::size_t count) {
  for (auto* observer : observers_) observer->BeforeRemove(first, count);
  const auto begin = entries_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto end = begin + static_cast<std::ptrdiff_t>(count);
  imageCount_ -= static_cast<std::size_t>(std::count_if(begin, end, IsImageEntry));
  entries_.erase(begin, end);
  for (auto* observer : observers_) observer->AfterRemove();
}

void TGalleryList::AddObserver(GalleryListObserver* observer) { observers_.push_back(observer); }

void TGalleryList::RemoveObserver(GalleryListObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

std::size_t CountGalleryImages(const TGalleryList& list) { return list.ImageCount(); }

namespace {

void AppendMatches(const std::string& folder, const std::vector<FolderEntry>& entries,
                   const std::string& mask, std::vector<std::string>& out) {
  for (const auto& entry : entries)
    if (WildcardMatch(entry.name, mask)) out.push_back(folder + entry.name);
}

}  // namespace

void AddMatchingFiles(std::string folder, const std::string& mask, std::vector<std::string>& out) {
  if (folder.empty()) return;
  if (folder.back() != '/') folder += '/';
  AppendMatches(folder, ListFolder(folder), mask, out);
}

void CollectFilesRecursive(std::string folder, const std::string& mask,
                           std::vector<std::string>& out) {
  if (folder.empty()) return;
  if (folder.back() != '/') folder += '/';
  const auto entries = ListFolder(folder);
  AppendMatches(folder, entries, mask, out);
  // Hidden folders are passed over, and links to folders are not followed, so a link loop
  // cannot make this endless.
  for (const auto& entry : entries)
    if (entry.isFolder && !IsHiddenName(entry.name))
      CollectFilesRecursive(folder + entry.name + "/", mask, out);
}

void AddFolderToGallery(TGalleryList& list, const std::string& mask, const std::string& folder) {
  std::vector<std::string> found;
  CollectFilesRecursive(folder, mask, found);
  list.Append(found);
}

}  // namespace lumora
