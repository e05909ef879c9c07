#include "ui_test_support.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

namespace lumora::test {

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

void WriteJpeg(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixelColor(x, y, QColor(255 * x / width, 255 * y / height, 128));
  if (!image.save(path, "JPEG", 90)) qFatal("Cannot write the test picture %s", qPrintable(path));
}

void PrepareTestEnvironment() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  // The default destination is under HOME: a test that ever used it writes here.
  static QTemporaryDir home;
  if (!home.isValid()) qFatal("Cannot create a temporary home folder");
  qputenv("HOME", QFile::encodeName(home.path()));
}

}  // namespace lumora::test
