#include "qt_picture_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "errors.h"
#include "qt_text.h"

namespace lumora {
namespace {

[[noreturn]] void Refuse(const std::string& path, const QString& text) {
  throw LumoraError(ToUtf8(text), path);
}

// Qt's name of the reader for `format`, and the format's name in the texts.
struct QtFormat {
  QByteArray reader;
  QString name;
};

QtFormat QtFormatOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return {"png", QStringLiteral("PNG")};
    case PictureFormat::Tiff:
      return {"tiff", QStringLiteral("TIFF")};
    case PictureFormat::Webp:
      return {"webp", QStringLiteral("WebP")};
    default:
      return {"bmp", QStringLiteral("BMP")};
  }
}

// A picture held whole as opaque 32-bit pixels and given row by row as RGB.
class QtPictureRows final : public PictureRows {
 public:
  explicit QtPictureRows(QImage image)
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

void Convert(QImage& image, QImage::Format format) {
  image.convertTo(format);  // in place where Qt can (the common 24- and 32-bit pictures)
  if (image.isNull()) throw std::bad_alloc();
}

// Each pixel laid over white, as a browser shows it on a white page: value * alpha +
// 255 * (1 - alpha), rounded.
void LayOverWhite(QImage& image) {
  Convert(image, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = pixels[x];
      const int a = qAlpha(p);
      const auto over = [a](int value) { return (value * a + 255 * (255 - a) + 127) / 255; };
      pixels[x] = qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p)));
    }
  }
}

// Opaque and in sRGB, as the run encodes it; a picture that is already both keeps Qt's
// format (a palette one is scaled for the preview as it always was).
void MakeOpaqueSrgb(QImage& image) {
  const QColorSpace space = image.colorSpace();
  if (space.isValid() && space != QColorSpace(QColorSpace::SRgb)) {
    Convert(image, image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.convertToColorSpace(QColorSpace::SRgb);
  }
  if (!image.hasAlphaChannel()) return;
  LayOverWhite(image);
  Convert(image, QImage::Format_RGB32);
}

}  // namespace

bool IsReadWithQt(PictureFormat format) {
  return format == PictureFormat::Bmp || format == PictureFormat::Png ||
         format == PictureFormat::Tiff || format == PictureFormat::Webp;
}

// The texts keep the translation context of the preview, which read BMP files first.
QImage ReadWithQt(const std::string& path, PictureFormat format) {
  const QtFormat qtFormat = QtFormatOf(format);
  const QString name = FromPath(path);  // for the texts only: the file is opened by `path`
  const auto cannotRead = [&](const QString& reason) {
    Refuse(path, QCoreApplication::translate("lumora::PreviewPicture", "Cannot read %1 file %2: %3")
                     .arg(qtFormat.name, name, reason));
  };
  // Opened by the bytes of its name, which a QString would not keep when they are not
  // UTF-8. Without O_NONBLOCK, opening a pipe would wait for a writer that may never come;
  // for a regular file it changes nothing.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) cannotRead(QString::fromLocal8Bit(std::strerror(errno)));
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    cannotRead(file.errorString());
  }
  // Reading a pipe or a device would wait for data that may never come.
  if (struct stat status{}; ::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode))
    Refuse(path, QCoreApplication::translate("lumora::PreviewPicture",
                                             "Cannot read %1 file %2: not a regular file")
                     .arg(qtFormat.name, name));
  QImageReader reader(&file, qtFormat.reader);
  reader.setAutoDetectImageFormat(false);  // read as `format` whatever the file holds
  // Up to 8 bytes a pixel: a 16-bit picture with transparency.
  reader.setAllocationLimit(static_cast<int>(kMaxQtPicturePixels * 8 / (1024 * 1024)));
  // Qt gives a top-down BMP (rows stored from the top) a negative height.
  const QSize declared(reader.size().width(), std::abs(reader.size().height()));
  if (declared.isValid() && qint64{declared.width()} * declared.height() > kMaxQtPicturePixels)
    Refuse(path,
           QCoreApplication::translate("lumora::PreviewPicture",
                                       "Cannot read %1 file %2: the picture has %3x%4 "
                                       "pixels, more than %5 that can be read")
               .arg(qtFormat.name, name, QString::number(declared.width()),
                    QString::number(declared.height()), QString::number(kMaxQtPicturePixels)));
  // Qt reads a file that ends early, or whose compressed rows stop short, without an error,
  // leaving the pixels it lacks as the memory held them. Given a picture of the declared
  // size and format, it reads into that: those pixels are zeros (black, or the palette's
  // first colour), never bytes of the process's memory.
  QImage image;
  if (declared.isValid() && reader.imageFormat() != QImage::Format_Invalid) {
    image = QImage(declared, reader.imageFormat());
    image.fill(0);
  }
  if (!reader.read(&image)) cannotRead(reader.errorString());
  MakeOpaqueSrgb(image);
  return image;
}

std::unique_ptr<PictureRows> OpenWithQt(const std::string& path) {
  QImage image = ReadWithQt(path, DecoderFormatOf(path));
  Convert(image, QImage::Format_RGB32);  // 8-bit RGB whatever Qt's format
  return std::make_unique<QtPictureRows>(std::move(image));
}

}  // namespace lumora
