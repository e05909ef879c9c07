// The error box: what it shows of an error (DescribeError, whose rules the core tests
// check), and that no exception ends the program.

#include <QEvent>
#include <QWidget>

#include "errors.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// A widget whose event handling fails, as a faulty handler would.
class ThrowingWidget : public QWidget {
 public:
  static inline const QEvent::Type kFailingEvent = QEvent::Type(QEvent::registerEventType());

 protected:
  bool event(QEvent* event) override {
    if (event->type() == kFailingEvent) throw LumoraError("Cannot be done");
    return QWidget::event(event);
  }
};

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void commandErrorIsShownInOneCriticalBox() {
    CapturedBoxes boxes;
    QWidget window;
    RunCommand(&window, [] { throw LumoraError("Cannot be done"); });
    QCOMPARE(boxes.boxes().size(), 1);
    const MessageBoxRequest& box = boxes.boxes().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, u"Lumora"_s);
    QCOMPARE(box.text, u"Cannot be done."_s);
    QVERIFY(box.informativeText.isEmpty());
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  // The file and the reason stand below the text, the file's name with its letters.
  void fileAndReasonAreTheInformativeText() {
    CapturedBoxes boxes;
    RunCommand(nullptr, [] {
      throw LumoraError("Picture unreadable", "/fotky/\xc5\xa1kola.jpg", "Input/output error");
    });
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, u"Picture unreadable."_s);
    QCOMPARE(boxes.boxes().first().informativeText,
             u"File: /fotky/škola.jpg\nReason: Input/output error"_s);
  }

  void commandWithoutErrorShowsNothing() {
    CapturedBoxes boxes;
    int runs = 0;
    RunCommand(nullptr, [&] { ++runs; });
    QCOMPARE(runs, 1);
    QVERIFY(boxes.boxes().isEmpty());
  }

  void exceptionFromAnEventHandlerIsShownByTheApplication() {
    CapturedBoxes boxes;
    ThrowingWidget widget;
    QEvent failing(ThrowingWidget::kFailingEvent);
    QCoreApplication::sendEvent(&widget, &failing);
    QCOMPARE(boxes.texts(), QStringList{u"Cannot be done."_s});
    // The event loop still delivers events afterwards.
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&widget, &other);
    QCOMPARE(boxes.boxes().size(), 1);
  }

  void informationBox() {
    CapturedBoxes boxes;
    ShowInformation(nullptr, u"add some files first"_s);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Information);
    QCOMPARE(boxes.boxes().first().title, u"Lumora"_s);
    QCOMPARE(boxes.boxes().first().text, u"add some files first"_s);  // no full stop added
  }

  void questionReturnsTheAnswer() {
    CapturedBoxes boxes(QMessageBox::Yes);
    QCOMPARE(AskYesNo(nullptr, QMessageBox::Critical, u"Error"_s, u"Delete file /a?"_s),
             QMessageBox::Yes);
    QCOMPARE(boxes.boxes().first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(boxes.boxes().first().title, u"Error"_s);
  }
};

}  // namespace lumora::test


LUMORA_UI_TEST_MAIN(lumora::test::ErrorBoxTest)
#include "error_box_test.moc"
