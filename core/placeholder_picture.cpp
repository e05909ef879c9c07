/*
 * Encodes a flat gray JPEG for each output path of a transcode target, through one encoder used
 * for them in turn, and hands the finished temporary files back in a TranscodedPicture for the
 * caller to put in place.
 */
#include "placeholder_picture.h"

#include <cstdint>
#include <vector>

#include "thumbnail_geometry.h"

namespace lumora {
namespace {

constexpr std::uint8_t kGray = 128;

// One row serves for the whole height, since every channel of every pixel holds the same value.
// The encoder belongs to the caller and outlives this call, so a failed encode is aborted before
// the exception goes on.
void WriteGray(JpegEncoder& encoder, TempFile& out, int width, int height) {
  const std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3, kGray);
  try {
    encoder.Start(out, width, height);
    for (int y = 0; y < height; ++y) encoder.WriteRow(row.data());
    encoder.Finish();
  } catch (...) {
    encoder.Abort();
    throw;
  }
  out.Close();
}

}  // namespace

TranscodedPicture MakePlaceholder(const TranscodeTarget& target) {
  JpegEncoder encoder;
  TranscodedPicture picture;
  picture.fullSize = TempFile(target.fullSizePath);
  WriteGray(encoder, picture.fullSize, target.thumbnailWidth, target.thumbnailHeight);
  picture.thumbnail = TempFile(target.thumbnailPath);
  WriteGray(encoder, picture.thumbnail, target.thumbnailWidth, target.thumbnailHeight);
  // A view copy too where a picture of that size gets one (a limit below the thumbnails').
  const PictureSize gray{target.thumbnailWidth, target.thumbnailHeight};
  if (!target.viewPath.empty() && HasViewCopy(gray, target.viewLongestSide)) {
    const PictureSize view = ViewCopySize(gray, target.viewLongestSide);
    picture.view = TempFile(target.viewPath);
    WriteGray(encoder, picture.view, view.width, view.height);
  }
  return picture;
}

}  // namespace lumora
