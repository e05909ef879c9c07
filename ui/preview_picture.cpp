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

// The rows of a picture held whole (a HEIF, or one Qt reads), brought to the size of its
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

}  // namespace

PreviewPicture RenderPreviewPicture(const QString& path, QSize area, bool smooth,
                                    const std::atomic<bool>& cancelled) {
  const std::string file = ToPath(path);
  const PictureFormat format = DecoderFormatOf(file);
  if (format == PictureFormat::Jpeg || format == PictureFormat::Other)
    return RenderJpeg(path, area, smooth, cancelled);
  const std::unique_ptr<PictureRows> rows =
      format == PictureFormat::Heif ? OpenHeifRows(file) : OpenWithQt(file);
  return RenderRows(*rows, area, smooth, cancelled);
}

}  // namespace lumora
