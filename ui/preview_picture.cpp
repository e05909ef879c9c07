#include "preview_picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <cstring>
#include <new>

#include "errors.h"
#include "preview_decode.h"
#include "preview_fit.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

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
    throw LumoraError(ToUtf8(u"Cannot read BMP file "_s + path + u": not a regular file"_s),
                      ToPath(path));
  QImageReader reader(path, "bmp");
  reader.setAutoDetectImageFormat(false);  // read as BMP whatever the file holds
  reader.setAllocationLimit(static_cast<int>(kMaxBmpPixels * 4 / (1024 * 1024)));
  const QSize declared = reader.size();
  if (declared.isValid() && qint64{declared.width()} * declared.height() > kMaxBmpPixels) {
    throw LumoraError(
        ToUtf8(u"Cannot preview "_s + path + u": the picture has "_s +
               QString::number(declared.width()) + u'x' + QString::number(declared.height()) +
               u" pixels, more than "_s + QString::number(kMaxBmpPixels) + u" that can be read"_s),
        ToPath(path));
  }
  QImage source;
  if (!reader.read(&source)) {
    throw LumoraError(ToUtf8(u"Cannot read BMP file "_s + path + u": "_s + reader.errorString()),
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
