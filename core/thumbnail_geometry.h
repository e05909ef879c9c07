#pragma once
// Where a thumbnail comes from in its picture and how large it is, for each ThumbnailShape:
// pure arithmetic on sizes, first on the picture as shown, then carried over to the picture
// as stored, whose rows the decoder gives.

#include "picture_metadata.h"
#include "thumbnail_style.h"

namespace lumora {

// A rectangle of whole pixels: its top left pixel and its sides (both at least 1).
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The part of a picture a thumbnail shows, and the thumbnail's size.
struct ThumbnailLayout {
  PictureRect source;
  PictureSize size;
  bool operator==(const ThumbnailLayout&) const = default;
};

// The layout of the thumbnail of a picture of `picture` pixels in a `box` (sides from 1 up),
// both as shown:
// - Stretch: the whole picture at exactly the box's size.
// - Crop: the largest centred rectangle with the box's proportions, at the box's size. Its
//   cut side is round(other side * box ratio), at least 1, halves rounded up; what is cut
//   off is split in two, the odd pixel, if any, on the right or at the bottom.
// - Fit: the whole picture; the side that fills its box side is that side, the other
//   round(its side * scale), halves rounded up, at least 1. A picture with the box's
//   proportions fills the box.
ThumbnailLayout LayOutThumbnail(PictureSize picture, PictureSize box, ThumbnailShape shape);

// `shown`, a layout in a picture shown at `picture` with `orientation` (1 to 8), in the
// picture as stored: the rectangle mirrored or turned as the rows are, the size StoredSize.
ThumbnailLayout StoredLayout(const ThumbnailLayout& shown, PictureSize picture, int orientation);

// The size of the display copy of a picture of `picture` pixels whose longest side may be at
// most `longestSide` (from 1 up): the picture's own size when it is within that, never
// enlarged; else the longest side is `longestSide` and the other round(its side * scale),
// halves rounded up, at least 1. The same as shown or as stored.
PictureSize ViewCopySize(PictureSize picture, int longestSide);

// Whether a picture of `picture` pixels gets a view copy under a limit of `longestSide` (0:
// none): only when a side is over the limit. One within it is shown as its full-size copy,
// which is then no larger than a view copy would be, and costs no second encoding.
bool HasViewCopy(PictureSize picture, int longestSide);

}  // namespace lumora
