#include "thumbnail_geometry.h"

#include <algorithm>
#include <cstdint>

namespace lumora {
namespace {

// round(a * b / c), halves up, at least 1, for sides from 1 to 65500: the product fits in
// 64 bits with room to spare.
int ScaledSide(int a, int b, int c) {
  const std::int64_t rounded = (2 * std::int64_t{a} * b + c) / (2 * std::int64_t{c});
  return static_cast<int>(std::max<std::int64_t>(rounded, 1));
}

// True when `picture` is wider than `box` in proportion: w / h > W / H.
bool WiderThan(PictureSize picture, PictureSize box) {
  return std::int64_t{picture.width} * box.height > std::int64_t{picture.height} * box.width;
}

}  // namespace

ThumbnailLayout LayOutThumbnail(PictureSize picture, PictureSize box, ThumbnailShape shape) {
  const PictureRect whole{0, 0, picture.width, picture.height};
  switch (shape) {
    case ThumbnailShape::Stretch:
      break;
    case ThumbnailShape::Crop: {
      PictureRect part = whole;
      // The cut side never exceeds the picture's: it is the other side times a ratio below
      // the picture's own.
      if (WiderThan(picture, box)) {
        part.width = ScaledSide(picture.height, box.width, box.height);
        part.x = (picture.width - part.width) / 2;
      } else {
        part.height = ScaledSide(picture.width, box.height, box.width);
        part.y = (picture.height - part.height) / 2;
      }
      return {part, box};
    }
    case ThumbnailShape::Fit:
      if (WiderThan(picture, box))
        return {whole, {box.width, ScaledSide(picture.height, box.width, picture.width)}};
      return {whole, {ScaledSide(picture.width, box.height, picture.height), box.height}};
  }
  return {whole, box};
}

ThumbnailLayout StoredLayout(const ThumbnailLayout& shown, PictureSize picture, int orientation) {
  const PictureRect& r = shown.source;
  // Shown pixel (x, y) of a w x h picture is stored at: 2 (w-1-x, y), 3 (w-1-x, h-1-y),
  // 4 (x, h-1-y), 5 (y, x), 6 (y, w-1-x), 7 (h-1-y, w-1-x), 8 (h-1-y, x). A rectangle goes
  // where its corners go.
  const int mirroredX = picture.width - r.x - r.width;
  const int mirroredY = picture.height - r.y - r.height;
  PictureRect stored = r;
  switch (orientation) {
    case 2: stored = {mirroredX, r.y, r.width, r.height}; break;
    case 3: stored = {mirroredX, mirroredY, r.width, r.height}; break;
    case 4: stored = {r.x, mirroredY, r.width, r.height}; break;
    case 5: stored = {r.y, r.x, r.height, r.width}; break;
    case 6: stored = {r.y, mirroredX, r.height, r.width}; break;
    case 7: stored = {mirroredY, mirroredX, r.height, r.width}; break;
    case 8: stored = {mirroredY, r.x, r.height, r.width}; break;
    default: break;
  }
  return {stored, StoredSize(shown.size, orientation)};
}

PictureSize ViewCopySize(PictureSize picture, int longestSide) {
  if (picture.width <= longestSide && picture.height <= longestSide) return picture;
  if (picture.width >= picture.height)
    return {longestSide, ScaledSide(picture.height, longestSide, picture.width)};
  return {ScaledSide(picture.width, longestSide, picture.height), longestSide};
}

bool HasViewCopy(PictureSize picture, int longestSide) {
  return longestSide > 0 && (picture.width > longestSide || picture.height > longestSide);
}

}  // namespace lumora
