#pragma once
// Helpers for the window tests: message boxes and file dialogs answered by the test,
// the test data and picture fixtures, and a main() that keeps the tests away from the
// user's home and settings.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include "error_box.h"
#include "prompts.h"

namespace lumora::test {

// Records every message box instead of showing it, answering with `answer`, for as long
// as it lives.
class CapturedBoxes {
 public:
  explicit CapturedBoxes(QMessageBox::StandardButton answer = QMessageBox::Ok);
  ~CapturedBoxes();
  CapturedBoxes(const CapturedBoxes&) = delete;
  CapturedBoxes& operator=(const CapturedBoxes&) = delete;

  const QList<MessageBoxRequest>& boxes() const { return boxes_; }
  // The main texts of the boxes, in order.
  QStringList texts() const;

 private:
  QList<MessageBoxRequest> boxes_;
  MessageBoxHandler previous_;
};

// Answers every file dialog with the next of `answers` (an empty text: cancelled; none
// left: cancelled), for as long as it lives.
class ScriptedFileNames {
 public:
  explicit ScriptedFileNames(QStringList answers = {});
  ~ScriptedFileNames();
  ScriptedFileNames(const ScriptedFileNames&) = delete;
  ScriptedFileNames& operator=(const ScriptedFileNames&) = delete;

  const QList<FileNameRequest>& requests() const { return requests_; }

 private:
  QStringList answers_;
  QList<FileNameRequest> requests_;
  FileNameProvider previous_;
};

// The path of `relative` in tests/data.
QString TestData(const QString& relative);

// Writes a width x height JPEG picture (a colour gradient) to `path`.
void WriteJpeg(const QString& path, int width, int height);

// The headers of a 24-bit BMP declaring width x height pixels, without the pixels.
QByteArray BmpHeaderDeclaring(int width, int height);

// Before the application exists: the offscreen platform unless another is chosen,
// QStandardPaths' test mode, and HOME in a temporary folder of its own.
void PrepareTestEnvironment();

}  // namespace lumora::test

// main() of a window test, with LumoraApplication (and its error backstop) as the
// application.
#define LUMORA_UI_TEST_MAIN(TestObject)                   \
  int main(int argc, char** argv) {                       \
    lumora::test::PrepareTestEnvironment();               \
    lumora::LumoraApplication application(argc, argv);    \
    QTEST_SET_MAIN_SOURCE_PATH                            \
    TestObject test;                                      \
    return QTest::qExec(&test, argc, argv);               \
  }
