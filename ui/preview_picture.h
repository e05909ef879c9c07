#pragma once
// One picture file drawn for the Browse page's preview: fitted into the preview area,
// centred, and brought to the size of its rectangle (a JPEG decoded reduced by libjpeg when
// that is half its size or less, then sampled by nearest neighbour), upright and in the
// screen's colours.
// Safe on any thread: nothing here touches a widget.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <atomic>

#include "picture_format.h"

namespace lumora {

struct PreviewPicture {
  QImage image;        // the picture at its drawn size; null when that size is empty
  QRect rect;          // where it goes on the preview surface
  QString statusText;  // the picture's size and scale, "640x480 86%"
};

// Reads the picture in `path` and draws it for a preview area of `area` pixels. A JPEG is
// decoded at PreviewDecodeScale (preview_decode.h) and streamed row by row, then shown
// upright (its EXIF Orientation) and, when it has an ICC profile, in sRGB; its size in the
// status text is the size it shows at. A BMP (`format` is Jpeg or Bmp) is read whole by ReadBmp
// (bmp_reader.h), up to kMaxBmpPixels. With `smooth`, either is brought to its drawn size by
// the smooth thumbnails' box filter (RowResampler); else sampled.
// Throws LumoraError naming the file when it cannot be read, and WorkAborted once
// `cancelled` is set: a JPEG within a row of its decode, a BMP once Qt has read it.
PreviewPicture RenderPreviewPicture(const QString& path, PictureFormat format, QSize area,
                                    bool smooth, const std::atomic<bool>& cancelled);

}  // namespace lumora
