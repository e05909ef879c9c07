#include "preview_picture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <cstring>
#include <new>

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
  // Reading a pipe or a device would wait for data that may never come.
  if (QFileInfo info(path); info.exists() && !info.isFile())
    throw LumoraError(
        ToUtf8(QCoreApplication::translate("lumora::PreviewPicture",
                                           "Cannot read BMP file %1: not a regular file")
                   .arg(path)),
        ToPath(path));
  QImageReader reader(path, "bmp");
  reader.setAutoDetectImageFormat(false);  // read as BMP whatever the file holds
  reader.setAllocationLimit(static_cast<int>(kMaxBmpPixels * 4 / (1024 * 1024)));
  const QSize declared = reader.size();
  if (declared.isValid() && qint64{declared.width()} * declared.height() > kMaxBmpPixels) {
    throw LumoraError(
        ToUtf8(QCoreApplication::translate(
                   "lumora::PreviewPicture",
                   "Cannot preview %1: the picture has %2x%3 pixels, more than %4 that can be read")
                   .arg(path, QString::number(declared.width()), QString::number(declared.height()),
                        QString::number(kMaxBmpPixels))),
        ToPath(path));
  }
  QImage source;
  if (!reader.read(&source)) {
    throw LumoraError(
        ToUtf8(QCoreApplication::translate("lumora::PreviewPicture", "Cannot read BMP file %1: %2")
                   .arg(path, reader.errorString())),
        ToPath(path));
  }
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
