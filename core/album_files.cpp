#include "album_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "errors.h"
#include "file_system.h"
#include "gallery_run.h"
#include "jpeg_codec.h"
#include "picture_metadata.h"
#include "thumbnail_geometry.h"

namespace lumora {
namespace {

// The largest asset copied: the viewer's script is about 60 kB.
constexpr std::size_t kMaxAssetBytes = 4 << 20;
// The largest page compared with what it would replace: 500 pictures take about 200 kB, a
// page of 10,000 about 4 MB.
constexpr std::size_t kMaxPageBytes = 64 << 20;

std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `path` relative to the destination, as the pages link to it.
std::string RelativeTo(const std::string& destination, const std::string& path) {
  // Nothing is checked: `path` must begin with `destination` and one slash. With "/a/b",
  // "/a/b/thumb/1.jpg" is cut at 5 and gives "thumb/1.jpg".
  return path.substr(destination.size() + 1);
}

PictureSize ShownSizeOf(JpegDecoder& decoder, const std::string& path) {
  // The header must be opened first: the width, height and orientation read next are those of the
  // file opened last.
  decoder.OpenHeader(path);
  return ShownSize({decoder.width(), decoder.height()}, decoder.metadata().orientation);
}

// Writes `bytes` at `path` unless the regular file there holds them already.
void WriteIfChanged(const std::string& path, const std::string& bytes, std::size_t maxBytes) {
  // A file that could not be read gives an empty optional, which equals no text, so it is written.
  // Bytes over the limit are written without a comparison.
  if (bytes.size() <= maxBytes && ReadOwnFile(path, maxBytes) == bytes) return;
  WriteFileAtomically(path, bytes, LinkAtName::Replace);
}

// DEST/assets as a real folder of the run's: a symbolic link there (to anywhere) is removed
// first, so that nothing is written where it points.
void MakeAssetsFolder(const std::string& folder) {
  struct stat st {};
  // lstat looks at the link itself, where stat would follow it. When nothing is there, the call
  // fails and mkdir below makes the folder.
  if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(folder.c_str()) != 0)
    throw LumoraError("Cannot create folder " + folder, folder, std::strerror(errno));
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
    throw LumoraError("Cannot create folder " + folder, folder, std::strerror(errno));
  // A link put back between the two steps, or a file, is no folder of the run's.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw LumoraError("Cannot create folder " + folder, folder, std::strerror(ENOTDIR));
}

// Removes the pages an earlier, longer album left past the last of `pages`: only regular
// files of a page's name that hold an album page, so that what someone else put there under
// such a name (a link, a folder, a page of their own) stays. Removing a name never touches
// what a link there points to. A page that cannot be removed stays, as an earlier picture's
// outputs do.
void RemovePagesPast(const std::string& destination, std::size_t pages) {
  for (const FolderEntry& entry : ListFolder(destination)) {
    const std::optional<std::size_t> page = AlbumPageOf(entry.name);
    if (!entry.isRegularFile || !page || *page < pages) continue;
    const std::string path = destination + "/" + entry.name;
    const std::optional<std::string> html = ReadOwnFile(path, kMaxPageBytes);
    if (html && IsAlbumPage(*html)) ::unlink(path.c_str());
  }
}

}  // namespace

const std::vector<std::string>& AlbumAssetNames() {
  static const std::vector<std::string> names = {
      "album.css",
      "album.js",
      "photoswipe.css",
      "photoswipe.umd.min.js",
      "photoswipe-lightbox.umd.min.js",
      "photoswipe-LICENSE.txt",
  };
  return names;
}

void CheckAlbumAssets(const std::string& folder) {
  for (const std::string& name : AlbumAssetNames()) {
    const std::string path = folder + "/" + name;
    struct stat st {};
    // stat follows links, so a link to a regular file passes. 0 means the asset is usable;
    // anything else is the errno value reported.
    const int reason = ::stat(path.c_str(), &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EISDIR;
    if (reason != 0)
      throw LumoraError("The album's file " + path + " is missing", path, std::strerror(reason));
  }
}

std::vector<AlbumPicture> AlbumPictures(const GallerySettings& settings,
                                        const std::vector<std::string>& sources,
                                        const ShownDescriptions& shown) {
  const CaptionSource captions = settings.album->captions;
  const int density = settings.thumbnailDensity < 1 ? 1 : settings.thumbnailDensity;
  const int viewSide = ViewCopyLongestSide(settings);
  const std::string& destination = settings.destination;
  JpegDecoder decoder;
  std::vector<AlbumPicture> pictures;
  pictures.reserve(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    AlbumPicture picture;
    picture.name = FileName(sources[i]);
    const std::string thumbnail = ThumbnailPath(settings, i);
    const std::string original = FullSizePath(settings, i);
    const PictureSize thumbnailSize = ShownSizeOf(decoder, thumbnail);
    const PictureSize originalSize = ShownSizeOf(decoder, original);
    picture.thumbnail = RelativeTo(destination, thumbnail);
    picture.thumbnailWidth = std::max(1, (thumbnailSize.width + density - 1) / density);
    picture.thumbnailHeight = std::max(1, (thumbnailSize.height + density - 1) / density);
    picture.original = RelativeTo(destination, original);
    // The view copy where the run made one, by the rule it made them by: its size is the
    // full-size copy's scaled, the same as shown as stored.
    const bool view = HasViewCopy(originalSize, viewSide);
    const PictureSize largeSize = view ? ViewCopySize(originalSize, viewSide) : originalSize;
    picture.large = view ? RelativeTo(destination, ViewPath(settings, i)) : picture.original;
    picture.largeWidth = largeSize.width;
    picture.largeHeight = largeSize.height;
    const ShownDescription described =
        i < shown.size() && shown[i] ? *shown[i] : ShownDescription{};
    picture.caption = CaptionText(described, picture.name, captions);
    picture.taken = described.taken;
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

AlbumLayout AlbumLayoutOf(const GallerySettings& settings) {
  AlbumLayout layout;
  // The album settings must be present: they are dereferenced unchecked.
  const AlbumSettings& album = *settings.album;
  layout.title = album.title;
  // Without a title the destination's last folder names the album: "/home/trip//" gives "trip".
  // Trailing slashes go first, or the name would come out empty, as it still does for "/".
  if (layout.title.empty()) {
    std::string folder = settings.destination;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    layout.title = FileName(folder);
  }
  layout.language = album.language;
  layout.perPage = album.perPage;
  layout.rowHeight = CheckedThumbnailSize(settings).height;
  layout.viewerTexts = album.viewerTexts;
  return layout;
}

void WriteAlbum(const GallerySettings& settings, const std::vector<std::string>& sources,
                const ShownDescriptions& shown) {
  const std::string assets = settings.destination + "/assets";
  MakeAssetsFolder(assets);
  for (const std::string& name : AlbumAssetNames()) {
    const std::string from = settings.album->assetsFolder + "/" + name;
    const std::optional<std::string> bytes = ReadOwnFile(from, kMaxAssetBytes);
    if (!bytes) throw LumoraError("Cannot open file " + from, from);
    WriteIfChanged(assets + "/" + name, *bytes, kMaxAssetBytes);
  }
  const std::vector<AlbumPicture> pictures = AlbumPictures(settings, sources, shown);
  AlbumLayout layout = AlbumLayoutOf(settings);
  layout.rowHeight = TypicalRowHeight(pictures, layout.rowHeight);
  const std::vector<AlbumPageFile> pages = BuildAlbumPages(pictures, layout);
  for (const AlbumPageFile& page : pages)
    WriteIfChanged(settings.destination + "/" + page.fileName, page.html, kMaxPageBytes);
  RemovePagesPast(settings.destination, pages.size());
}

}  // namespace lumora
