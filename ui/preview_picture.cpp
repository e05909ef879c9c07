#include "preview_picture.h"

#include <cstring>
#include <new>

#include "bmp_reader.h"
#include "errors.h"
#include "preview_decode.h"
#include "preview_fit.h"
#include "qt_text.h"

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

PreviewPicture RenderJpeg(const QString& path, QSize area, const std::atomic<bool>& cancelled) {
  JpegPreviewReader reader;
  reader.SetAbortFlag(&cancelled);
  reader.Open(ToPath(path));
  const Placement placement = Place(area, QSize(reader.width(), reader.height()));
  PreviewPicture picture{NewRaster(placement.rect.size(), QImage::Format_RGB888), placement.rect,
                         placement.statusText};
  const auto rowBytes = static_cast<std::size_t>(placement.rect.width()) * 3;
  reader.Draw(placement.rect.width(), placement.rect.height(), [&](int y, const std::uint8_t* rgb) {
    std::memcpy(picture.image.scanLine(y), rgb, rowBytes);
  });
  return picture;
}

PreviewPicture RenderBmp(const QString& path, QSize area, const std::atomic<bool>& cancelled) {
  const QImage source = ReadBmp(path);
  if (cancelled) throw WorkAborted{};
  const Placement placement = Place(area, source.size());
  QImage drawn;
  if (!placement.rect.isEmpty())
    drawn = source.scaled(placement.rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return {drawn, placement.rect, placement.statusText};
}

}  // namespace

PreviewPicture RenderPreviewPicture(const QString& path, PictureFormat format, QSize area,
                                    const std::atomic<bool>& cancelled) {
  return format == PictureFormat::Jpeg ? RenderJpeg(path, area, cancelled)
                                       : RenderBmp(path, area, cancelled);
}

}  // namespace lumora
