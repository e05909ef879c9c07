#pragma once
// A folder of photos from two cameras and a phone, their dates taken and captions written
// with exiftool as photo managers write them: a caption in XMP only, one in IPTC only, one
// in EXIF only, a camera's boilerplate, a hostile one, and a HEIC whose date is in its EXIF
// block and its caption in its XMP block. What an album made of them must show, in the
// order they were taken and in the natural order of their names.

#include <iosfwd>
#include <string>
#include <vector>

namespace lumora::test {

struct CaptionedPhoto {
  std::string name;         // the file's name in the folder
  std::string altText;      // as the album page writes it, escaped
  std::string title;        // the same; empty: the thumbnail has no title
  std::string takenOnPage;  // the cell's data-taken
};

// The photos in the order they were taken, when the computer's time zone is UTC (the
// photos with an offset from UTC are placed by it; the others are taken in that zone: a test
// sets TZ=UTC). Their modification times run the other way.
const std::vector<CaptionedPhoto>& CaptionedPhotosByDate();
// The same photos in the natural order of their names (IMG_2 before IMG_10).
std::vector<CaptionedPhoto> CaptionedPhotosByName();

// Writes the photos into the existing `folder` with exiftool; false, with the reason in
// `error`, when exiftool is missing or fails.
bool WriteCaptionedPhotos(const std::string& folder, std::string& error);

// The (alt, title) of each thumbnail of an album page, in page order, and each cell's
// data-taken.
struct AlbumCell {
  std::string altText;
  std::string title;
  std::string taken;
  bool operator==(const AlbumCell&) const = default;
};
void PrintTo(const AlbumCell& cell, std::ostream* out);  // for GoogleTest's messages
std::vector<AlbumCell> AlbumCells(const std::string& html);
std::vector<AlbumCell> ExpectedCells(const std::vector<CaptionedPhoto>& photos);

}  // namespace lumora::test
