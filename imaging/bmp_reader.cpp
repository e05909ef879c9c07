#include "bmp_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
QImage ReadBmp(const std::string& path) {
  const QString name = FromPath(path);  // for the texts only: the file is opened by `path`
  // Opened by the bytes of its name, which a QString would not keep when they are not
  // UTF-8. Without O_NONBLOCK, opening a pipe would wait for a writer that may never come;
  // for a regular file it changes nothing.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int reason = errno;
    Refuse(path,
           QCoreApplication::translate("lumora::PreviewPicture", "Cannot read BMP file %1: %2")
               .arg(name, QString::fromLocal8Bit(std::strerror(reason))));
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    Refuse(path,
           QCoreApplication::translate("lumora::PreviewPicture", "Cannot read BMP file %1: %2")
               .arg(name, file.errorString()));
  }
  // Reading a pipe or a device would wait for data that may never come.
  if (struct stat status{}; ::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode))
    Refuse(path, QCoreApplication::translate("lumora::PreviewPicture",
                                             "Cannot read BMP file %1: not a regular file")
                     .arg(name));
  QImageReader reader(&file, "bmp");
  reader.setAutoDetectImageFormat(false);  // read as BMP whatever the file holds
  reader.setAllocationLimit(static_cast<int>(kMaxBmpPixels * 4 / (1024 * 1024)));
  // Qt gives a top-down BMP (rows stored from the top) a negative height.
  const QSize declared(reader.size().width(), std::abs(reader.size().height()));
  if (declared.isValid() && qint64{declared.width()} * declared.height() > kMaxBmpPixels)
    Refuse(path, QCoreApplication::translate(
                     "lumora::PreviewPicture",
                     "Cannot read BMP file %1: the picture has %2x%3 pixels, more than %4 that "
                     "can be read")
                     .arg(name, QString::number(declared.width()),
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
               .arg(name, reader.errorString()));
  return image;
}

std::unique_ptr<PictureRows> OpenBmpRows(const std::string& path) {
  QImage image = ReadBmp(path);
  image.convertTo(QImage::Format_RGB32);  // in place for the common 24- and 32-bit BMPs
  if (image.isNull()) throw std::bad_alloc();
  return std::make_unique<BmpRows>(std::move(image));
}

}  // namespace lumora
