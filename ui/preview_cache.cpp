/*
 * Keeps drawn previews in a list ordered by last use, within a count and a byte limit.
 * PreviewKeyOf stamps a path with its file's status, so a lookup misses once that has changed.
 * find() moves its hit to the front and insert() evicts from the back, while contains() leaves the
 * order alone. Removals all go through erase(), which keeps bytes_ the sum of the entries' costs.
 */
#include "preview_cache.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <utility>

namespace lumora {

namespace {

qint64 Nanoseconds(const timespec& time) {
  return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// What a kept preview costs: its raster, and a little for the rest.
qint64 BytesOf(const RenderedPreview& preview) {
  // Makes a kept failure, which has no raster, cost 256 bytes rather than nothing.
  constexpr qint64 kBookkeeping = 256;
  return preview.picture.image.sizeInBytes() + kBookkeeping;
}

}  // namespace

PreviewKey PreviewKeyOf(const QString& path, QSize area) {
  PreviewKey key{path, area};
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return key;
  key.size = status.st_size;
  key.modifiedNs = Nanoseconds(status.st_mtim);
  key.changedNs = Nanoseconds(status.st_ctim);
  key.inode = status.st_ino;
  return key;
}

PreviewCache::PreviewCache(std::size_t maxCount, qint64 maxBytes)
    : maxCount_(maxCount), maxBytes_(maxBytes) {}

std::shared_ptr<const RenderedPreview> PreviewCache::find(const PreviewKey& key) {
  const auto entry =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (entry == entries_.end()) return nullptr;
  // splice() relinks the node without copying it, so `entry` stays valid for the return.
  entries_.splice(entries_.begin(), entries_, entry);
  return entry->preview;
}

bool PreviewCache::contains(const PreviewKey& key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.key == key; });
}

void PreviewCache::insert(const PreviewKey& key, RenderedPreview preview) {
  // An older preview of the file (changed since) is of no more use.
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // Taken first, as erase() invalidates `entry`.
    const auto next = std::next(entry);
    if (entry->key.path == key.path && entry->key.area == key.area) erase(entry);
    entry = next;
  }
  const qint64 bytes = BytesOf(preview);
  // Comes after the loop above, so a refused preview still clears out the older one.
  if (key.size < 0 || bytes > maxBytes_ || maxCount_ == 0) return;
  // With a limit of 1000 bytes, 900 kept and 300 coming, the oldest go until at most 700 are left.
  while (!entries_.empty() && (entries_.size() >= maxCount_ || bytes_ + bytes > maxBytes_))
    erase(std::prev(entries_.end()));
  entries_.push_front({key, std::make_shared<const RenderedPreview>(std::move(preview)), bytes});
  bytes_ += bytes;
}

void PreviewCache::remove(const PreviewKey& key) {
  const auto entry =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (entry != entries_.end()) erase(entry);
}

void PreviewCache::keepOnlyArea(QSize area) {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    const auto next = std::next(entry);
    if (entry->key.area != area) erase(entry);
    entry = next;
  }
}

void PreviewCache::erase(std::list<Entry>::iterator entry) {
  // Must come first: the entry is gone after the next line.
  bytes_ -= entry->bytes;
  entries_.erase(entry);
}

}  // namespace lumora
