// One picture drawn for the Browse page's preview, without the page: upright and in the
// screen's colours whether libjpeg decodes it whole or reduced.

#include "preview_picture.h"

#include <QColorSpace>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "file_system.h"
#include "heif_fixture.h"
#include "jpeg_codec.h"
#include "picture_metadata.h"
#include "qt_text.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

PreviewPicture Render(const QString& path, QSize area, bool smooth = false) {
  const std::atomic<bool> cancelled{false};
  return RenderPreviewPicture(path, area, smooth, cancelled);
}

// How many pixels of `image` are near black or near white.
int ExtremePixels(const QImage& image) {
  int extremes = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int gray = qGray(image.pixel(x, y));
      extremes += gray < 40 || gray > 215;
    }
  return extremes;
}

// How far apart two pictures of the same size look: the mean difference over every channel
// of their pixels, both reduced smoothly to 32 x 24 first, so that small details (the EXIF
// samples each carry their own number) weigh little beside where things are.
double Difference(const QImage& a, const QImage& b) {
  const auto coarse = [](const QImage& image) {
    return image.scaled(32, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
  };
  const QImage x = coarse(a);
  const QImage y = coarse(b);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int i = 0; i < x.width() * 3; ++i)
      sum += std::abs(x.constScanLine(row)[i] - y.constScanLine(row)[i]);
  return sum / (x.width() * x.height() * 3.0);
}

// A width x height picture of one colour, tagged with `iccProfile`, by the program's encoder.
void WriteFlatJpeg(const QString& path, int width, int height, QColor color,
                   const QByteArray& iccProfile) {
  const std::vector<std::uint8_t> row = [&] {
    std::vector<std::uint8_t> rgb;
    for (int x = 0; x < width; ++x)
      rgb.insert(rgb.end(), {std::uint8_t(color.red()), std::uint8_t(color.green()),
                             std::uint8_t(color.blue())});
    return rgb;
  }();
  TempFile out(ToPath(path));
  JpegEncoder encoder;
  encoder.Start(
      out, width, height,
      PictureMetadata{kUpright, std::vector<std::uint8_t>(iccProfile.begin(), iccProfile.end())});
  for (int y = 0; y < height; ++y) encoder.WriteRow(row.data());
  encoder.Finish();
  out.Commit();
}

}  // namespace

class PreviewPictureTest : public QObject {
  Q_OBJECT

 private slots:
  // The eight EXIF orientation samples all show the same landscape picture once turned
  // upright: drawn at half their size or less (decoded reduced) as well as larger (decoded
  // whole), each comes out as the upright one does, and none as a mirror image of it.
  void orientationSamplesShowUpright_data() {
    QTest::addColumn<QSize>("area");
    QTest::newRow("about a quarter of the size") << QSize(160, 120);
    QTest::newRow("about an eighth") << QSize(80, 60);
    QTest::newRow("under a tenth") << QSize(50, 40);
    QTest::newRow("nearly whole") << QSize(700, 520);
  }
  void orientationSamplesShowUpright() {
    QFETCH(QSize, area);
    const PreviewPicture upright = Render(TestData(u"jpeg-exif/exs-landscape_1.jpg"_s), area);
    QVERIFY(!upright.image.isNull());
    QCOMPARE(upright.image.size(), upright.rect.size());
    QVERIFY(upright.statusText.startsWith(u"600x450 "_s));
    // The measure tells a picture the wrong way round from the right one: 37 and more for
    // these, up to 11 for the samples shown right.
    for (const QImage& wrong :
         {upright.image.mirrored(true, false), upright.image.mirrored(false, true),
          upright.image.mirrored(true, true)})
      QVERIFY(Difference(upright.image, wrong) > 30);
    for (int orientation = 2; orientation <= 8; ++orientation) {
      const QString name = u"jpeg-exif/exs-landscape_%1.jpg"_s.arg(orientation);
      const PreviewPicture turned = Render(TestData(name), area);
      QCOMPARE(turned.rect, upright.rect);
      QCOMPARE(turned.statusText, upright.statusText);
      const double difference = Difference(turned.image, upright.image);
      QVERIFY2(difference < 20, qPrintable(u"%1: %2"_s.arg(name).arg(difference)));
    }
  }

  // Reduced by libjpeg, a picture with a colour profile is still converted from it to the
  // screen's colours: a gray of 128 meant as linear light shows at 188 all over.
  void reducedPictureKeepsItsColourProfile_data() {
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<int>("shownGray");
    QTest::newRow("no profile") << QByteArray() << 128;
    QTest::newRow("linear sRGB") << QColorSpace(QColorSpace::SRgbLinear).iccProfile() << 188;
  }
  void reducedPictureKeepsItsColourProfile() {
    QFETCH(QByteArray, profile);
    QFETCH(int, shownGray);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"gray.jpg"_s);
    WriteFlatJpeg(path, 413, 301, QColor(128, 128, 128), profile);
    const PreviewPicture picture = Render(path, QSize(90, 70));
    QVERIFY(!picture.image.isNull());
    QVERIFY(picture.image.width() * 2 <= 413);
    for (int y = 0; y < picture.image.height(); ++y)
      for (int x = 0; x < picture.image.width(); ++x) {
        const QColor shown = picture.image.pixelColor(x, y);
        QVERIFY2(std::abs(shown.red() - shownGray) <= 2 && shown.green() == shown.red() &&
                     shown.blue() == shown.red(),
                 qPrintable(u"(%1, %2): %3"_s.arg(x).arg(y).arg(shown.name())));
      }
  }

  // Smooth, the last step averages: a checkerboard of single pixels drawn at about two
  // thirds of its size (decoded whole) shows no black or white pixel of it alone. Sampled,
  // it does.
  void smoothDrawingAverages_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("JPEG") << u"jpg"_s;
    QTest::newRow("BMP") << u"bmp"_s;
  }
  // A HEIC turned by its irot box, named as a JPEG, is drawn upright at the size it shows at;
  // so is a PNG with a JPEG's name, its transparency over white.
  void drawsWhatTheBytesAreUpright() {
    QTemporaryDir dir;
    HeifFixture fixture;
    fixture.orientation = 6;
    const QString heic = dir.filePath(u"turned.jpg"_s);
    WriteHeif(ToPath(heic), fixture);
    const PreviewPicture turned = Render(heic, QSize(400, 400));
    QVERIFY(turned.statusText.startsWith(u"48x64 "_s));
    const QImage shown = turned.image.convertToFormat(QImage::Format_RGB888);
    // Turned a quarter clockwise, the stored bottom left quadrant (blue) shows at the top left.
    std::uint8_t expected[3];
    QuadrantColour(10, 40, 64, 48, expected);
    const QRgb drawn = shown.pixel(12, 16);
    QVERIFY(qAbs(qRed(drawn) - expected[0]) < 30 && qAbs(qGreen(drawn) - expected[1]) < 30 &&
            qAbs(qBlue(drawn) - expected[2]) < 30);

    QImage clear(8, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString png = dir.filePath(u"screen.jpg"_s);
    QVERIFY(clear.save(png, "png"));
    const PreviewPicture white = Render(png, QSize(100, 100));
    QCOMPARE(white.image.pixel(3, 3), qRgb(255, 255, 255));
  }

  void smoothDrawingAverages() {
    QFETCH(QString, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"checkerboard."_s + format);
    QImage checkerboard(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        checkerboard.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QVERIFY(checkerboard.save(path, nullptr, 100));

    const PreviewPicture smooth = Render(path, QSize(175, 175), true);
    QVERIFY(smooth.image.width() > 128 && smooth.image.width() < 256);
    QCOMPARE(ExtremePixels(smooth.image), 0);
    const PreviewPicture sampled = Render(path, QSize(175, 175), false);
    QCOMPARE(sampled.image.size(), smooth.image.size());
    QVERIFY(ExtremePixels(sampled.image) > 0);
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::PreviewPictureTest)
#include "preview_picture_test.moc"
