#include "preview_picture.h"

#include <QByteArray>
#include <QColorSpace>
#include <QTransform>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "errors.h"
#include "heif_reader.h"
#include "picture_format.h"
#include "picture_metadata.h"
#include "preview_decode.h"
#include "preview_fit.h"
#include "qt_picture_reader.h"
#include "qt_text.h"
#include "row_resampler.h"

namespace lumora {
namespace {

struct Placement {
  QRect rect;
  QString statusText;
};

Placement Place(QSize area, QSize picture) {
  const PreviewFit fit = FitScale(area.width(), picture.width(), area.height(), picture.height());
  const PreviewRectangle r =
      PreviewRect(area.width(), area.height(), picture.width(), picture.height(), fit.divisor);
  return {QRect(QPoint(r.left, r.top), QSize(r.right - r.left, r.bottom - r.top)),
          FromUtf8(fit.statusText)};
}

QImage NewRaster(QSize size, QImage::Format format) {
  if (size.isEmpty()) return {};
  QImage image(size, format);
  if (image.isNull()) throw std::bad_alloc();
  return image;
}

// The stored picture turned and mirrored as `orientation` (EXIF's 1 to 8) says to show it.
// Rotations by quarter turns and mirrors move pixels exactly, without resampling.
QImage Upright(const QImage& stored, int orientation) {
  const auto turned = [&stored](qreal degrees) {
    return stored.transformed(QTransform().rotate(degrees));
  };
  switch (orientation) {
    case 2:
      return stored.mirrored(true, false);
    case 3:
      return turned(180);
    case 4:
      return stored.mirrored(false, true);
    case 5:
      return turned(90).mirrored(true, false);
    case 6:
      return turned(90);
    case 7:
      return turned(270).mirrored(true, false);
    case 8:
      return turned(270);
    default:
      return stored;
  }
}

// The picture's values converted from its ICC profile to sRGB, which a screen is taken to
// show (Qt 6.4 tells no screen's own colour space). A picture without a profile, or with
// one Qt cannot use (it reads matrix-and-curve profiles for RGB), is drawn as it is.
void ConvertToScreenColours(QImage& image, const std::vector<std::uint8_t>& iccProfile) {
  if (image.isNull() || iccProfile.empty()) return;
  const QColorSpace profile = QColorSpace::fromIccProfile(QByteArray(
      reinterpret_cast<const char*>(iccProfile.data()), static_cast<qsizetype>(iccProfile.size())));
  if (!profile.isValid()) return;
  image.setColorSpace(profile);
  image.convertToColorSpace(QColorSpace::SRgb);
}

// Fitted and reported at the size it shows at; drawn as stored into a raster whose sides
// are those of its rectangle turned back (which also decide how far libjpeg reduces the
// decode), then turned upright.
PreviewPicture RenderJpeg(const QString& path, QSize area, bool smooth,
                          const std::atomic<bool>& cancelled) {
  JpegPreviewReader reader;
  reader.SetAbortFlag(&cancelled);
  reader.SetSmooth(smooth);
  reader.Open(ToPath(path));
  const PictureMetadata& metadata = reader.metadata();
  const PictureSize shown = ShownSize({reader.width(), reader.height()}, metadata.orientation);
  const Placement placement = Place(area, QSize(shown.width, shown.height));
  const PictureSize drawn =
      StoredSize({placement.rect.width(), placement.rect.height()}, metadata.orientation);
  QImage stored = NewRaster(QSize(drawn.width, drawn.height), QImage::Format_RGB888);
  const auto rowBytes = static_cast<std::size_t>(drawn.width) * 3;
  reader.Draw(drawn.width, drawn.height, [&](int y, const std::uint8_t* rgb) {
    std::memcpy(stored.scanLine(y), rgb, rowBytes);
  });
  QImage upright = Upright(stored, metadata.orientation);
  ConvertToScreenColours(upright, metadata.iccProfile);
  return {upright, placement.rect, placement.statusText};
}

// The rows of a picture held whole (a HEIF), brought to the size of its
// rectangle by the thumbnails' resampler, sampled or smooth, and put in the screen's colours.
PreviewPicture RenderRows(PictureRows& rows, QSize area, bool smooth,
                          const std::atomic<bool>& cancelled) {
  if (cancelled) throw WorkAborted{};
  const Placement placement = Place(area, QSize(rows.width(), rows.height()));
  QImage drawn = NewRaster(placement.rect.size(), QImage::Format_RGB888);
  if (!drawn.isNull()) {
    RowResampler resampler({0, 0, rows.width(), rows.height()}, {drawn.width(), drawn.height()},
                           smooth);
    int y = 0;
    const auto rowBytes = static_cast<std::size_t>(drawn.width()) * 3;
    const RowSink store = [&](const std::uint8_t* row) {
      std::memcpy(drawn.scanLine(y++), row, rowBytes);
    };
    for (int sourceRow = 0; sourceRow < rows.height(); ++sourceRow) {
      if (cancelled) throw WorkAborted{};
      resampler.AddRow(rows.ReadRow(), store);
    }
    ConvertToScreenColours(drawn, rows.metadata().iccProfile);
  }
  return {drawn, placement.rect, placement.statusText};
}

// `source` brought to `size` by the smooth thumbnails' box filter, row by row.
QImage SmoothlyScaled(const QImage& source, QSize size) {
  const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
  QImage scaled = NewRaster(size, QImage::Format_RGB888);
  RowResampler resampler({0, 0, rgb.width(), rgb.height()}, {size.width(), size.height()}, true);
  int y = 0;
  const auto rowBytes = static_cast<std::size_t>(size.width()) * 3;
  const RowSink store = [&](const std::uint8_t* row) {
    std::memcpy(scaled.scanLine(y++), row, rowBytes);
  };
  for (int sourceRow = 0; sourceRow < rgb.height(); ++sourceRow)
    resampler.AddRow(rgb.constScanLine(sourceRow), store);
  return scaled;
}

// A picture Qt reads, read whole as opaque sRGB and brought to its drawn size: smooth, by
// the box filter; else by Qt's nearest neighbour.
PreviewPicture RenderQtPicture(const QString& path, PictureFormat format, QSize area, bool smooth,
                               const std::atomic<bool>& cancelled) {
  const QImage source = ReadWithQt(ToPath(path), format);
  if (cancelled) throw WorkAborted{};
  const Placement placement = Place(area, source.size());
  QImage drawn;
  if (!placement.rect.isEmpty())
    drawn = smooth ? SmoothlyScaled(source, placement.rect.size())
                   : source.scaled(placement.rect.size(), Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
  return {drawn, placement.rect, placement.statusText};
}

}  // namespace

PreviewPicture RenderPreviewPicture(const QString& path, QSize area, bool smooth,
                                    const std::atomic<bool>& cancelled) {
  const std::string file = ToPath(path);
  const PictureFormat format = DecoderFormatOf(file);
  if (format == PictureFormat::Jpeg || format == PictureFormat::Other)
    return RenderJpeg(path, area, smooth, cancelled);
  if (format != PictureFormat::Heif) return RenderQtPicture(path, format, area, smooth, cancelled);
  const std::unique_ptr<PictureRows> rows = OpenHeifRows(file);
  return RenderRows(*rows, area, smooth, cancelled);
}

}  // namespace lumora
