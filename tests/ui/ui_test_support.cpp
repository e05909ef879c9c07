/*
 * Replaces message boxes and file dialogs with scripted answers, writes picture fixtures and sets
 * up the environment of a window test. CapturedBoxes and ScriptedFileNames each install a lambda
 * that holds their own `this` and keep the handler it displaced, which their destructor puts back,
 * so nested ones have to end in reverse order. PrepareTestEnvironment has to run before the
 * application object, because Qt chooses its platform when that is built.
 */
#include "ui_test_support.h"

#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

namespace lumora::test {

// boxes_ is declared before previous_, so the list already exists when the handler that appends to
// it is installed.
CapturedBoxes::CapturedBoxes(QMessageBox::StandardButton answer)
    : previous_(SetMessageBoxHandler([this, answer](QWidget*, const MessageBoxRequest& request) {
        boxes_.append(request);
        return answer;
      })) {}

CapturedBoxes::~CapturedBoxes() { SetMessageBoxHandler(previous_); }

QStringList CapturedBoxes::texts() const {
  QStringList texts;
  for (const MessageBoxRequest& box : boxes_) texts.append(box.text);
  return texts;
}

ScriptedFileNames::ScriptedFileNames(QStringList answers)
    : answers_(std::move(answers)),
      previous_(SetFileNameProvider([this](QWidget*, const FileNameRequest& request) {
        requests_.append(request);
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
      })) {}

ScriptedFileNames::~ScriptedFileNames() { SetFileNameProvider(previous_); }

QString TestData(const QString& relative) {
  return QStringLiteral(LUMORA_TEST_DATA) + u'/' + relative;
}

void WriteJpeg(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // The division is integral and x stops at width - 1: with width 100 the last column's red is 255
  // * 99 / 100 = 252.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixelColor(x, y, QColor(255 * x / width, 255 * y / height, 128));
  if (!image.save(path, "JPEG", 90)) qFatal("Cannot write the test picture %s", qPrintable(path));
}

QByteArray BmpHeaderDeclaring(int width, int height) {
  constexpr quint32 kHeadersSize = 14 + 40;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // QDataStream is big-endian unless told otherwise, and BMP fields are little-endian.
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("BM", 2);
  out << kHeadersSize << quint32{0} << kHeadersSize;  // file size, reserved, pixels' offset
  out << quint32{40} << qint32{width} << qint32{height} << quint16{1} << quint16{24};
  out << quint32{0} << quint32{0} << qint32{2835} << qint32{2835} << quint32{0} << quint32{0};
  return bytes;
}

void PrepareTestEnvironment() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  // The default destination is under HOME: a test that ever used it writes here.
  static QTemporaryDir home;
  if (!home.isValid()) qFatal("Cannot create a temporary home folder");
  // `home` is static, so the folder outlives this call and HOME stays valid while the tests run.
  qputenv("HOME", QFile::encodeName(home.path()));
}

}  // namespace lumora::test
