#pragma once
// The gallery run: from the gallery list and the five settings, write the numbered
// full-size copies into "orig" and the thumbnails into "thumb" under the destination, and
// with album pages the view copies into "view".
//
// Worker threads transcode pictures ahead into temporary files; the calling thread commits
// them in order, renaming the outputs of a picture into place, and lets the caller's
// events be handled while it waits. So a cancel or an error at picture i leaves exactly
// pictures 0..i-1 in place, and no temporary file.
//
// A run into a destination an earlier run made reads the record that run left
// (run_record.h) and makes again only the pictures whose source, settings or outputs
// differ; the others are left untouched. The result is what a fresh run would write. The
// run leaves its own record at every end, a cancel's and an error's too.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "album_captions.h"
#include "album_page.h"
#include "file_system.h"
#include "gallery_list.h"
#include "picture_rows.h"
#include "thumbnail_style.h"

namespace lumora {

// What the run does with a picture that cannot be read.
enum class UnreadablePictures { StopTheRun, SkipThem };

// The album pages a run writes itself (album_files.h), in place of a page from the Edit page.
struct AlbumSettings {
  std::string title;  // empty: the destination folder's name
  std::string language = "en";
  std::size_t perPage = 500;  // pictures a page at most; 0: one page
  // The longest side of the view copies the viewer shows (DEST/view/viewN.jpg), from 0 to
  // kMaxJpegSide; 0: none, the viewer shows the full-size copies. A picture within it has
  // none either (HasViewCopy).
  int viewSize = 2048;
  // The folder holding the files copied into DEST/assets (AlbumAssetNames()).
  std::string assetsFolder;
  AlbumViewerTexts viewerTexts{};
  // The pictures' captions: the photos' own, their file names, or none. Only the pages
  // change with it, never a picture.
  CaptionSource captions = CaptionSource::Metadata;
};

// The texts of the Generate page's fields, read when the run starts, and the run's options.
struct GallerySettings {
  std::string destination;
  std::string fullSizeName = "orig";
  std::string thumbnailName = "thumb";
  std::string thumbnailWidth = "100";
  std::string thumbnailHeight = "100";
  // Make every picture again, also those the destination's record shows are up to date.
  bool remakeEvery = false;
  UnreadablePictures unreadable = UnreadablePictures::StopTheRun;
  // "Keep orientation and colour profile": both outputs of a JPEG picture say how to turn it
  // and what its colours mean, as its source does (TranscodeTarget::keepMetadata); off,
  // they carry no metadata at all.
  bool keepMetadata = true;
  // The thumbnails' shape and filter (TranscodeTarget::thumbnailStyle).
  ThumbnailStyle thumbnailStyle{};
  // Thumbnail pixels a pixel of the page: 2 makes the thumbnails at twice the fields' size,
  // to be shown at that size, sharp on a screen of two pixels a point. 1 or 2.
  int thumbnailDensity = 1;
  // Album pages written by the run once its pictures are in place; none: the page is the
  // caller's (savePage).
  std::optional<AlbumSettings> album;
};

// The home folder followed by "/gallery".
std::string DefaultDestination();
GallerySettings DefaultGallerySettings();

// What the run asks of its caller. Every hook may be left empty.
struct GalleryRunHooks {
  std::function<void(const std::string&)> inform;  // an information box
  std::function<void()> savePage;                  // may let the user cancel; the run goes on
  std::function<void()> showProgress;
  std::function<void(const std::string&)> setProgressText;
  std::function<void(int percent)> setGauge;
  // After picture `made` - 1 is in place; `sourcePixels` counts the decoded pixels so far.
  std::function<void(std::size_t made, std::uint64_t sourcePixels)> pictureMade;
  std::function<void()> hideProgress;
  std::function<void()> processEvents;  // called at least every 20 ms while the run waits
  // Reads the pictures Qt reads (BMP, PNG, TIFF, WebP), on the worker threads, several at
  // once. Empty: such a picture stops the run with an error naming it.
  PictureReader readWithQt;
  // Reads what an album page shows of a photo (photo_description.h), on the worker threads
  // that make its pictures, several at once; only for pictures the run makes, the others'
  // being kept in the record. Empty: ReadPhotoDescription.
  std::function<PhotoDescription(const std::string& path)> describePhoto;
  // The time, in nanoseconds since the epoch, on the clock the file system stamps files
  // with: the system's when empty. A source changed within a few seconds of the run's start
  // is made but not recorded as current, so tests that have just written their sources
  // set a clock ahead of the system's.
  std::function<std::int64_t()> clock;
};

// A picture the run could not read and replaced with a gray placeholder.
struct SkippedPicture {
  std::string source;
  std::exception_ptr reason;  // what reading it threw; DescribeError gives the text
};

struct GalleryRunSummary {
  std::size_t pictures = 0;  // in place: made, unchanged or placeholders
  // Of those, left as an earlier run made them. A source changed in the few seconds before
  // a run is made again by the next run too: its time cannot yet tell a later change.
  std::size_t unchanged = 0;
  std::vector<SkippedPicture> skipped;
  std::uint64_t sourcePixels = 0;  // decoded pixels of the pictures made
  bool cancelled = false;
  // Pictures of an earlier run that the gallery no longer has, their files removed.
  std::size_t removed = 0;
  // Why the run went on without the destination's lock (a file system without locks);
  // empty when it held it.
  std::string withoutLock;
};

// The pictures the run wrote: those in place, less those left as they were and the
// placeholders of those skipped.
std::size_t MadePictures(const GalleryRunSummary& summary);

struct ThumbnailSize {
  int width = 0;
  int height = 0;
};
// The thumbnail size of the settings: whole numbers from 1 to kMaxJpegSide (65500),
// converted height first.
ThumbnailSize CheckedThumbnailSize(const GallerySettings& settings);
// The size of the thumbnails' files: CheckedThumbnailSize times the density, which must be
// 1 or 2 and keep each side within kMaxJpegSide.
ThumbnailSize ThumbnailFileSize(const GallerySettings& settings);

// The longest side of the run's view copies: the album's viewSize, checked to be from 0 to
// kMaxJpegSide (LumoraError); 0 without album pages.
int ViewCopyLongestSide(const GallerySettings& settings);

// What the outputs' names are made of, checked before a run writes anything: a destination
// that is not empty (an empty one would put the gallery into the current folder, or "/"),
// and base names that name a file in "orig" and "thumb" (CheckBaseName). Throws
// LumoraError naming the field.
void CheckOutputNames(const GallerySettings& settings);
// A base name is the start of a file's name: not empty, "." or "..", and without "/".
// `field` says whose it is: "full-size files" or "thumbnails".
void CheckBaseName(const std::string& field, const std::string& name);

// The most worker threads a run starts; a run never starts more than it has pictures to
// make.
inline constexpr int kMaxJobs = 64;

std::string FullSizePath(const GallerySettings& settings, std::size_t index);
std::string ThumbnailPath(const GallerySettings& settings, std::size_t index);
// The view copies have a fixed base name, that of their folder too: only album pages link to
// them, and the pages are the run's own.
inline constexpr std::string_view kViewCopyName = "view";
std::string ViewPath(const GallerySettings& settings, std::size_t index);

class DestinationLock;

// The run. With no image entry it informs kNoImagesMessage ("add some files
// first") and writes nothing. Otherwise it checks the settings, takes the destination's lock
// (destination_lock.h), throwing DestinationBusy when another run holds it, makes the
// destination's folders, then calls savePage, so that the page can be saved into the
// destination. Before it makes a picture it removes what an earlier run left that the
// gallery no longer has (PicturesInPlace::RemoveLeftovers). Every file it writes replaces
// a symbolic link at its name rather than write through it. A caller that writes
// into the destination after the run, or waits for the lock, takes it first and passes it
// as `held`; the run then holds that one.
// `galleryRunning` is set at the start; clearing it (Cancel) stops the run before the next
// picture is committed. `jobs` is the number of worker threads (0: one per core), at most
// kMaxJobs.
// The progress text names the picture being made; pictureMade is called for every picture
// put in place, those left unchanged included. The progress is hidden at every end of the
// run, an error's too: errors are thrown after the pictures before the failing one are in
// place, naming the file that failed. A source that cannot be read is such an error, or,
// with UnreadablePictures::SkipThem, gets a placeholder and a line in `skipped`; an output
// that cannot be written always is. A record that cannot be written stops a run that would
// otherwise have ended well, with that error.
GalleryRunSummary CreateGallery(const GalleryList& list, const GallerySettings& settings,
                                const GalleryRunHooks& hooks, std::atomic<bool>& galleryRunning,
                                int jobs = 0, const DestinationLock* held = nullptr);

}  // namespace lumora
