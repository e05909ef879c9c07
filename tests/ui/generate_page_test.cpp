// The Generate page: its fields and defaults, digits-only thumbnail sizes, and the
// aspect-ratio lock.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTestEventList>

#include "generate_page.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "qt_text.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {

// Checks the page through real key and mouse events on a freshly built set of windows. Qt Test
// runs init() before each test function, and again for each data row, so no test sees text or a
// lock left by another. The page's widgets are looked up by object name, which ties the tests to
// those names. The lock tests rest on one rule: the height is three quarters of the width, with
// the fraction dropped in the cases tried here.
class GeneratePageTest : public QObject {
  Q_OBJECT

 private slots:
  // The page is made the current tab because a widget on a hidden tab cannot take focus, which the
  // keyboard tests need.
  void init() {
    windows_ = std::make_unique<LumoraWindows>();
    page_ = &windows_->mainWindow().generatePage();
    windows_->mainWindow().findChild<QTabWidget*>(u"TabbedNotebook1"_s)->setCurrentWidget(page_);
    width_ = field(u"LabeledEdit2"_s);
    height_ = field(u"LabeledEdit3"_s);
    aspectRatio_ = page_->findChild<QCheckBox*>(u"CheckBox1"_s);
  }
  // Runs after a failed test too, so the windows are gone before init() builds the next set. The
  // raw widget pointers are stale from here until init() sets them again.
  void cleanup() { windows_.reset(); }

  // Rows hold object names, not widget pointers: Qt Test calls a _data function before init(),
  // when page_ does not point to a live page.
  void fieldsAndDefaults_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("destination") << u"LabeledEdit1"_s
                                 << u"Destination Path : (bez posledneho lomitka) "_s
                                 << u"GroupBox3"_s << qEnvironmentVariable("HOME") + u"/gallery"_s;
    QTest::newRow("full-size name") << u"LabeledEdit4"_s
                                    << u"Nazov originalnych suborov (nieco[counter].*)"_s
                                    << u"GroupBox3"_s << u"orig"_s;
    QTest::newRow("thumbnail name") << u"LabeledEdit5"_s
                                    << u"Nazvy thumbnailov (nieco[counter].jpg)"_s
                                    << u"GroupBox3"_s << u"thumb"_s;
    QTest::newRow("width") << u"LabeledEdit2"_s << u"Sirka : "_s << u"GroupBox2"_s << u"100"_s;
    QTest::newRow("height") << u"LabeledEdit3"_s << u"Vyska : "_s << u"GroupBox2"_s << u"100"_s;
  }
  void fieldsAndDefaults() {
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, group);
    QFETCH(QString, text);
    QLineEdit* edit = field(name);
    QCOMPARE(edit->text(), text);
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->parentWidget()->objectName(), group);
    // A label is found by its field's name plus "Label", for example LabeledEdit1Label. A new row
    // needs a label named that way.
    auto* editLabel = page_->findChild<QLabel*>(name + u"Label"_s);
    QVERIFY(editLabel);
    QCOMPARE(editLabel->text(), label);
    // The buddy link is what lets a label's shortcut move focus to its field.
    QCOMPARE(editLabel->buddy(), edit);
  }

  void groupsAndButton() {
    QCOMPARE(page_->findChild<QGroupBox*>(u"GroupBox3"_s)->title(), u"Gallery"_s);
    QCOMPARE(page_->findChild<QGroupBox*>(u"GroupBox2"_s)->title(), u"Thumbnails"_s);
    QCOMPARE(aspectRatio_->text(), u"Aspect Ratio"_s);
    // The lock tests count on this state: their first click on the box turns the lock on.
    QVERIFY(!aspectRatio_->isChecked());
    QCOMPARE(page_->findChild<QPushButton*>(u"Button1"_s)->text(), u"Create Gallery"_s);
  }

  void tabWalksThroughThePageInReadingOrder() {
    // Without an active window QApplication::focusWidget() is null, and the calls on it below
    // would crash.
    windows_->mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&windows_->mainWindow()));
    field(u"LabeledEdit1"_s)->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Six Tab presses give seven names, as the starting field is already in the list. Each press
    // goes to whichever widget has focus at that moment.
    for (int key = 0; key < 6; ++key) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, (QStringList{u"LabeledEdit1"_s, u"LabeledEdit4"_s, u"LabeledEdit5"_s,
                                   u"LabeledEdit2"_s, u"LabeledEdit3"_s, u"CheckBox1"_s,
                                   u"Button1"_s}));
  }

  // The sizes come back as text, so an empty height is handed on as it stands. The accented letter
  // in the path checks that non-ASCII names survive the conversion to a path and back.
  void settingsAreTheFieldTexts() {
    field(u"LabeledEdit1"_s)->setText(u"/srv/web/výlet"_s);
    field(u"LabeledEdit4"_s)->setText(u"big"_s);
    field(u"LabeledEdit5"_s)->setText(u"small"_s);
    width_->setText(u"160"_s);
    height_->setText(u""_s);
    const GallerySettings settings = page_->settings();
    QCOMPARE(FromPath(settings.destination), u"/srv/web/výlet"_s);
    QCOMPARE(settings.fullSizeName, "big");
    QCOMPARE(settings.thumbnailName, "small");
    QCOMPARE(settings.thumbnailWidth, "160");
    QCOMPARE(settings.thumbnailHeight, "");
  }

  void sizeFieldsTakeDigitsOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("text");
    for (const QString& name : {u"LabeledEdit2"_s, u"LabeledEdit3"_s}) {
      // Fills the name column, so each call below supplies the other three in order: clipboard,
      // events, expected text. Every row starts from the default "100".
      const auto row = [&](const char* what) -> QTestData& {
        return QTest::addRow("%s %s", qPrintable(name), what) << name;
      };
      QTestEventList letters;
      letters.addKeyClick(Qt::Key_End);
      letters.addKeyClicks(u"a1-b .2"_s);
      // Only 1 and 2 get through from the typed text, so 100 becomes 10012.
      row("letters and signs are dropped") << QString() << letters << u"10012"_s;
      QTestEventList backspace;
      backspace.addKeyClick(Qt::Key_End);
      backspace.addKeyClick(Qt::Key_Backspace);
      backspace.addKeyClick(Qt::Key_Backspace);
      backspace.addKeyClicks(u"5"_s);
      // Two backspaces turn 100 into 1, and the 5 makes it 15.
      row("backspace corrects the last digit") << QString() << backspace << u"15"_s;
      QTestEventList deleteKey;
      deleteKey.addKeyClick(Qt::Key_Home);
      deleteKey.addKeyClick(Qt::Key_Delete);
      deleteKey.addKeyClicks(u"2"_s);
      // Deleting the first digit leaves 00 with the cursor in front, so typing 2 gives 200.
      row("delete and arrows") << QString() << deleteKey << u"200"_s;
      QTestEventList overSelection;
      overSelection.addKeyClick(Qt::Key_A, Qt::ControlModifier);
      overSelection.addKeyClicks(u"64"_s);
      row("typing over a selection") << QString() << overSelection << u"64"_s;
      QTestEventList emptied;
      emptied.addKeyClick(Qt::Key_A, Qt::ControlModifier);
      emptied.addKeyClick(Qt::Key_Delete);
      row("emptied") << QString() << emptied << QString();
      QTestEventList paste;
      paste.addKeyClick(Qt::Key_A, Qt::ControlModifier);
      paste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
      row("pasted digits") << u"250"_s << paste << u"250"_s;
      // A paste holding any non-digit is refused whole, not filtered down to 25, and the selected
      // 100 stays.
      row("pasted text is refused") << u"25px"_s << paste << u"100"_s;
    }
  }
  void sizeFieldsTakeDigitsOnly() {
    QFETCH(QString, name);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, events);
    QFETCH(QString, text);
    CapturedBoxes boxes;
    // A null string means the row does not paste, so the clipboard is left alone.
    if (!clipboard.isNull()) QGuiApplication::clipboard()->setText(clipboard);
    QLineEdit* edit = field(name);
    events.simulate(edit);
    QCOMPARE(edit->text(), text);
    QVERIFY(boxes.boxes().isEmpty());  // an empty width is fine while the height is free
  }

  void aspectRatioLocksTheHeight() {
    CapturedBoxes boxes;
    clickAspectRatio();
    QVERIFY(aspectRatio_->isChecked());
    QVERIFY(!height_->isEnabled());
    // 100 * 3 / 4 = 75.
    QCOMPARE(height_->text(), u"75"_s);

    QTest::keyClick(width_, Qt::Key_End);
    QTest::keyClicks(width_, u"0"_s);
    QCOMPARE(width_->text(), u"1000"_s);
    QCOMPARE(height_->text(), u"750"_s);

    QTest::keyClick(width_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(width_, u"3"_s);
    // 3 * 3 / 4 is 2.25, which shows that the fraction is dropped.
    QCOMPARE(height_->text(), u"2"_s);

    // Unlocking frees the height and sets it from the width once more.
    height_->setText(u"100"_s);
    // The height was just set to 100 by hand, so finding 2 again proves that unlocking
    // recalculates it from the width 3.
    clickAspectRatio();
    QVERIFY(!aspectRatio_->isChecked());
    QVERIFY(height_->isEnabled());
    QCOMPARE(height_->text(), u"2"_s);
    // The width is now 32, which would give 24 if the lock still held.
    QTest::keyClicks(width_, u"2"_s);
    QCOMPARE(height_->text(), u"2"_s);  // no longer follows
    QVERIFY(boxes.boxes().isEmpty());
  }

  // The width is the largest 32-bit signed integer. Multiplying it by 3 gives 6442450941, which
  // needs a wider type; a quarter of that, without the fraction, is 1610612735.
  void largestWidthDoesNotOverflow() {
    width_->setText(u"2147483647"_s);
    clickAspectRatio();
    QCOMPARE(height_->text(), u"1610612735"_s);
  }

  void emptyWidthCannotBeConverted() {
    CapturedBoxes boxes;
    width_->clear();
    // With the lock off, clearing the width converts nothing, so the one box expected below comes
    // from the click.
    QVERIFY(boxes.boxes().isEmpty());
    clickAspectRatio();
    QCOMPARE(boxes.texts(), QStringList{u"'' is not a valid integer value."_s});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(boxes.boxes().first().informativeText, u"Reason: the thumbnail width is empty"_s);
    QVERIFY(!height_->isEnabled());  // toggled before the conversion failed
    QCOMPARE(height_->text(), u"100"_s);

    // Locked, every change of the width is converted: emptying it marks the field (below).
    QTest::keyClicks(width_, u"8"_s);
    QCOMPARE(height_->text(), u"6"_s);
    QTest::keyClick(width_, Qt::Key_Backspace);
    // The count is still the one from the click: emptying the width by typing adds no box, and the
    // height keeps its last value.
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(height_->text(), u"6"_s);
  }

  // Typing over a locked width passes through an empty field: no box in the middle of the
  // typing, the field says why it holds no number, and the height waits for one.
  void typingAWidthThatIsNoNumberMarksTheField() {
    CapturedBoxes boxes;
    auto* problem = page_->findChild<QLabel*>(u"LabeledEdit2Problem"_s);
    QVERIFY(problem);
    clickAspectRatio();
    QCOMPARE(height_->text(), u"75"_s);
    QVERIFY(!width_->property("invalid").toBool());
    // isHidden() reads the label's own flag, whatever the state of its parents, whereas
    // isVisible() would also depend on the window being shown.
    QVERIFY(problem->isHidden());

    QTest::keyClick(width_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(width_, Qt::Key_Backspace);
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(width_->text(), QString());
    QCOMPARE(height_->text(), u"75"_s);
    QVERIFY(width_->property("invalid").toBool());
    const QString why = u"'' is not a valid integer value.\nReason: the thumbnail width is empty"_s;
    QCOMPARE(width_->toolTip(), why);
    QCOMPARE(problem->text(), why);
    QVERIFY(!problem->isHidden());

    QTest::keyClicks(width_, u"40"_s);
    // The first valid number clears the property, the tooltip and the label together, and the
    // height follows again: 40 * 3 / 4 = 30.
    QCOMPARE(height_->text(), u"30"_s);
    QVERIFY(!width_->property("invalid").toBool());
    QCOMPARE(width_->toolTip(), QString());
    QVERIFY(problem->isHidden());

    // "Create Gallery" refuses such a width with the box, as before.
    width_->clear();
    QVERIFY(boxes.boxes().isEmpty());
    // With an entry in the list, the refusal cannot be put down to an empty gallery.
    windows_->galleryList().Append("/photos/a.jpg");
    QTest::mouseClick(page_->findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{u"'' is not a valid integer value."_s});
  }

 private:
  // A click on the box itself: the widget may be wider than its box and caption.
  void clickAspectRatio() {
    QStyleOptionButton option;
    // Copies the widget's rectangle, state and layout direction, so the style returns the
    // indicator's place in the widget's own coordinates, as mouseClick() expects.
    option.initFrom(aspectRatio_);
    const QRect box = aspectRatio_->style()->subElementRect(QStyle::SE_CheckBoxIndicator,
                                                            &option, aspectRatio_);
    QTest::mouseClick(aspectRatio_, Qt::LeftButton, {}, box.center());
  }

  QLineEdit* field(const QString& name) {
    auto* edit = page_->findChild<QLineEdit*>(name);
    // Aborts the run instead of using QVERIFY, which returns without a value on failure and so
    // cannot be used in a function that returns a pointer.
    if (!edit) qFatal("No field %s", qPrintable(name));
    return edit;
  }

  // Owns the windows; the pointers below are borrowed from them and must not be deleted here.
  std::unique_ptr<LumoraWindows> windows_;
  GeneratePage* page_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* height_ = nullptr;
  QCheckBox* aspectRatio_ = nullptr;
};

}  // namespace lumora::test

// The .moc include that follows has to stay after the class, since Q_OBJECT is used in a source
// file and the generated code needs the full definition.
LUMORA_UI_TEST_MAIN(lumora::test::GeneratePageTest)
#include "generate_page_test.moc"
