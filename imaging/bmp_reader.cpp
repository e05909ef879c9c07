#include "bmp_reader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "errors.h"
#include "qt_text.h"

namespace lumora {
namespace {

[[noreturn]] void Refuse(const QString& path, const QString& text) {
  throw LumoraError(ToUtf8(text), ToPath(path));
}

// A BMP held whole as 32-bit pixels and given row by row as RGB.
class BmpRows final : public PictureRows {
 public:
  explicit BmpRows(QImage image)
      : image_(std::move(image)), row_(static_cast<std::size_t>(image_.width()) * 3) {}

  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  const std::uint8_t* ReadRow() override {
    const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(nextRow_++));
    std::uint8_t* out = row_.data();
    for (int x = 0; x < image_.width(); ++x, out += 3) {
      out[0] = static_cast<std::uint8_t>(qRed(pixels[x]));
      out[1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
      out[2] = static_cast<std::uint8_t>(qBlue(pixels[x]));
    }
    return row_.data();
  }

 private:
  QImage image_;  // Format_RGB32
  std::vector<std::uint8_t> row_;
  int nextRow_ = 0;
};

}  // namespace

// The texts keep the translation context of the preview, which read BMP files first.
QImage ReadBmp(const QString& path) {
  // Reading a pipe or a device would wait for data that may never come.
  if (QFileInfo info(path); info.exists() && !info.isFile())
    Refuse(path, QCoreApplication::translate("lumora::PreviewPicture",
                                             "Cannot read BMP file %1: not a regular file")
                     .arg(path));
  QImageReader reader(path, "bmp");
  reader.setAutoDetectImageFormat(false);  // read as BMP whatever the file holds
  reader.setAllocationLimit(static_cast<int>(kMaxBmpPixels * 4 / (1024 * 1024)));
  // Qt gives a top-down BMP (rows stored from the top) a negative height.
  const QSize declared(reader.size().width(), std::abs(reader.size().height()));
  if (declared.isValid() && qint64{declared.width()} * declared.height() > kMaxBmpPixels)
    Refuse(path, QCoreApplication::translate(
                     "lumora::PreviewPicture",
                     "Cannot read BMP file %1: the picture has %2x%3 pixels, more than %4 that "
                     "can be read")
                     .arg(path, QString::number(declared.width()),
                          QString::number(declared.height()), QString::number(kMaxBmpPixels)));
  // Qt reads a file that ends early, or whose compressed rows stop short, without an error,
  // leaving the pixels it lacks as the memory held them. Given a picture of the declared
  // size and format, it reads into that: those pixels are zeros (black, or the palette's
  // first colour), never bytes of the process's memory.
  QImage image;
  if (declared.isValid()) {
    image = QImage(declared, reader.imageFormat());
    image.fill(0);
  }
  if (!reader.read(&image))
    Refuse(path,
           QCoreApplication::translate("lumora::PreviewPicture", "Cannot read BMP file %1: %2")
               .arg(path, reader.errorString()));
  return image;
}

std::unique_ptr<PictureRows> OpenBmpRows(const std::string& path) {
  QImage image = ReadBmp(FromPath(path));
  image.convertTo(QImage::Format_RGB32);  // in place for the common 24- and 32-bit BMPs
  if (image.isNull()) throw std::bad_alloc();
  return std::make_unique<BmpRows>(std::move(image));
}

}  // namespace lumora
