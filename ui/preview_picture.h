#pragma once
// One picture file drawn for the Browse page's preview, or any smaller view of it: fitted
// into an area, centred, and brought to the size of its rectangle (a JPEG decoded reduced by
// libjpeg when that is half its size or less, then sampled by nearest neighbour), upright and
// in the screen's colours, whatever its format.
// Safe on any thread: nothing here touches a widget.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <atomic>

namespace lumora {

struct PreviewPicture {
  QImage image;        // the picture at its drawn size; null when that size is empty
  QRect rect;          // where it goes on the preview surface
  QString statusText;  // the picture's size and scale, "640x480 86%"
};

// Reads the picture in `path` as what its bytes are (DecoderFormatOf) and draws it for an area
// of `area` pixels: the one decode of a picture for the screen. A JPEG is decoded at
// PreviewDecodeScale (preview_decode.h) and streamed row by row, then shown upright (its EXIF
// Orientation) and, when it has an ICC profile, in sRGB; its size in the status text is the
// size it shows at. A HEIF is decoded whole by libheif (heif_reader.h, upright already, its
// ICC profile converted to sRGB), and a BMP, PNG, TIFF or WebP read whole by ReadWithQt
// (qt_picture_reader.h), each up to its pixel cap. With `smooth`, any of them is brought to
// its drawn size by the smooth thumbnails' box filter (RowResampler); else sampled.
// Throws LumoraError naming the file when it cannot be read, and WorkAborted once
// `cancelled` is set: a JPEG within a row of its decode, the others once they are read.
PreviewPicture RenderPreviewPicture(const QString& path, QSize area, bool smooth,
                                    const std::atomic<bool>& cancelled);

}  // namespace lumora
