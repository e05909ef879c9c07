// The Edit page in the main window: its controls, the buttons that change the page, the
// thumbnail table, the view settings, page files, the "Template" menu, and the page saved
// by a gallery run.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <optional>

#include "edit_page.h"
#include "generate_page.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "page_editor.h"
#include "progress_window.h"
#include "qt_text.h"
#include "ui_test_support.h"
#ifndef Q_MOC_RUN  // moc cannot read its raw string literals
#include "page_document.h"
#endif

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// Answers every input box with the next of `answers` (no value: cancelled), for as long as
// it lives.
class ScriptedAnswers {
 public:
  // Swaps itself in as the provider and keeps the one it replaces. The function captures `this`,
  // so the object must stay where it is. previous_ is declared last, so both lists exist before
  // the function that uses them is installed.
  explicit ScriptedAnswers(QList<std::optional<QString>> answers)
      : answers_(std::move(answers)),
        previous_(SetTextProvider([this](QWidget*, const TextRequest& request) {
          // The request is noted before the answer is chosen, so unexpected boxes are recorded
          // too. Once the answers run out, a further box counts as cancelled instead of blocking
          // the test.
          requests_.append(request);
          return answers_.isEmpty() ? std::nullopt : answers_.takeFirst();
        })) {}
  // Puts the earlier provider back, so nested objects must end in the reverse order of their
  // making, as local variables do.
  ~ScriptedAnswers() { SetTextProvider(previous_); }
  // A copy would share the installed function, which points to the first object, and would restore
  // the provider a second time.
  ScriptedAnswers(const ScriptedAnswers&) = delete;
  ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

  const QList<TextRequest>& requests() const { return requests_; }

 private:
  // Used up from the front, one for each box.
  QList<std::optional<QString>> answers_;
  QList<TextRequest> requests_;
  TextProvider previous_;
};

// Puts a line feed after the last line too, so text added by a button follows directly on a line
// of its own.
QString SkeletonText() {
  QString text;
  for (const std::string& line : PageSkeleton()) text += FromUtf8(line) + u'\n';
  return text;
}

// What the "Nazov" button is expected to add, to the character: the runs of spaces inside the tag
// count.
const QString kTitleLine =
    u"<font size=\"+1\" face=\"tahoma\">      Nazov stranky        </font>"_s;
// The opening tag alone; the rows add "</font>" where they expect it.
const QString kFontOpen = u"<font color=\"#\" size=\"\" face=\"\">"_s;

// One line of the expected table. The number is used twice: Cell(2, "big", "small") links
// orig/big2.jpg and shows thumb/small2.jpg. The names vary, the two folders do not. Passing the
// three strings in one arg() call replaces the markers in a single pass, so a name with a percent
// sign and digit is left alone.
QString Cell(int n, const QString& fullSizeName = u"orig"_s,
             const QString& thumbnailName = u"thumb"_s) {
  return u"     <td><a href=\"orig/%1%2.jpg\"><img border=\"0\" src=\"thumb/%3%2.jpg\"></a></td>"_s
      .arg(fullSizeName, QString::number(n), thumbnailName);
}

const QString kTableLine = u"<table border=\"1\" cellspacing=\"1\" cellpadding=\"5\">"_s;

// The text returned on failure makes a comparison fail visibly, where an empty array would look
// like an empty file.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(cannot be read)";
  return file.readAll();
}

// Writes without text mode, so line breaks reach the disk as given. A failed check leaves this
// helper alone: the calling test is marked as failed but goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class EditPageTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before each test row, so page text, undo history, settings and files do not
  // carry over. The three raw pointers lead into the new windows and are valid until cleanup().
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    windows_ = std::make_unique<LumoraWindows>();
    page_ = &windows_->mainWindow().editPage();
    editor_ = page_->findChild<PageEditor*>(u"RichEdit1"_s);
    QVERIFY(editor_);
    notebook_ = windows_->mainWindow().findChild<QTabWidget*>(u"TabbedNotebook1"_s);
  }
  // The windows go first, so that nothing of theirs still works in the folder when it is deleted.
  void cleanup() {
    windows_.reset();
    folder_.reset();
  }

  void startsWithTheSkeletonNumberedFromZero() {
    QCOMPARE(editor_->pageText(), SkeletonText());
    QCOMPARE(editor_->numberedLineCount(), 9);
    // The gutter reports the lines that fall into its rectangle, which needs a page that has been
    // laid out.
    showEditPage();
    QList<int> numbers;
    for (const auto& line : drawnNumbers()) numbers.append(line.number);
    QCOMPARE(numbers, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    QVERIFY(!editor_->document()->isUndoAvailable());  // Ctrl+Z does not empty the page
  }

  void editorSettingsAtStart() {
    // QFontInfo tells the font really in use, whereas font() tells what was asked for. A fallback
    // to a proportional font would show here.
    QVERIFY(QFontInfo(editor_->font()).fixedPitch());
    QCOMPARE(editor_->font().pointSize(), 8);
    QCOMPARE(editor_->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(!editor_->wordWrap());
    QCOMPARE(editor_->gutter().objectName(), u"Memo1"_s);
    QVERIFY(editor_->lineNumbersShown());
    QVERIFY(!check(u"CheckBox2"_s)->isChecked());
    QVERIFY(check(u"CheckBox3"_s)->isChecked());
    QLineEdit* size = sizeField();
    QCOMPARE(size->text(), u"8"_s);
    // The limit of two digits is what stops a third key in textSize().
    QCOMPARE(size->maxLength(), 2);
    QCOMPARE(page_->findChild<QLabel*>(u"LabeledEdit6Label"_s)->text(), u"Text size :"_s);
    // The buddy ties the label to the field, so a screen reader can name the field by it.
    QCOMPARE(page_->findChild<QLabel*>(u"LabeledEdit6Label"_s)->buddy(), size);
  }

  void toolBarButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("new page") << u"SpeedButton9"_s;
    QTest::newRow("open page") << u"SpeedButton8"_s;
    QTest::newRow("save page") << u"SpeedButton10"_s;
  }
  void toolBarButtons() {
    QFETCH(QString, name);
    auto* button = page_->findChild<QToolButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->parentWidget()->objectName(), u"ToolBar2"_s);
    // The button may have a text as long as it does not show it.
    QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
    QVERIFY(!button->icon().isNull());
    QVERIFY(!button->toolTip().isEmpty());
    // A button that shows an icon alone has no words for a screen reader, so the tool tip doubles
    // as its name.
    QCOMPARE(button->accessibleName(), button->toolTip());
    QVERIFY(button->autoRaise());
  }

  void toolBarOrder() {
    showEditPage();
    // Positions are meaningful after the layout has run, hence the page is shown first.
    const auto x = [&](const QString& name) { return page_->findChild<QToolButton*>(name)->x(); };
    QVERIFY(x(u"SpeedButton9"_s) < x(u"SpeedButton8"_s));
    QVERIFY(x(u"SpeedButton8"_s) < x(u"SpeedButton10"_s));
  }

  // The captions are compared letter by letter with their present spelling, and the group is the
  // object name of the direct parent, so moving a control to another box fails its row.
  void captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("group");
    QTest::newRow("Vlozit") << u"GroupBox1"_s << u"Vlozit"_s << u"ToolBar3"_s;
    QTest::newRow("gallery") << u"GroupBox5"_s << u"Gallery elements"_s << u"GroupBox1"_s;
    QTest::newRow("html") << u"GroupBox4"_s << u"Standart HTML elements"_s << u"GroupBox1"_s;
    QTest::newRow("view") << u"GroupBox6"_s << u"Nadstavenia Zobrazenia"_s << u"GroupBox1"_s;
    QTest::newRow("Nazov") << u"BitBtn1"_s << u"Nazov"_s << u"GroupBox5"_s;
    QTest::newRow("Thumbnaily") << u"BitBtn2"_s << u"Thumbnaily"_s << u"GroupBox5"_s;
    QTest::newRow("<br>") << u"BitBtn3"_s << u"<br>"_s << u"GroupBox4"_s;
    QTest::newRow("<b>") << u"BitBtn5"_s << u"<b>"_s << u"GroupBox4"_s;
    QTest::newRow("<center>") << u"BitBtn4"_s << u"<center>"_s << u"GroupBox4"_s;
    QTest::newRow("<font>") << u"BitBtn6"_s << u"<font>"_s << u"GroupBox4"_s;
    QTest::newRow("Word Wrap") << u"CheckBox2"_s << u"Word Wrap"_s << u"GroupBox6"_s;
    QTest::newRow("Lines Numbers") << u"CheckBox3"_s << u"Lines Numbers"_s << u"GroupBox6"_s;
  }
  void captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, group);
    QWidget* widget = page_->findChild<QWidget*>(name);
    QVERIFY(widget);
    // A group box keeps its caption in title(), the buttons and check boxes in text(). Both would
    // include the "&" of a shortcut key, so these captions have none.
    if (auto* box = qobject_cast<QGroupBox*>(widget))
      QCOMPARE(box->title(), caption);
    else
      QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), caption);
    QCOMPARE(widget->parentWidget()->objectName(), group);
  }

  void tabWalksThroughThePage() {
    showEditPage();
    page_->findChild<QWidget*>(u"SpeedButton9"_s)->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The walk needs 13 stops. The limit of 20 ends the loop if the focus runs in a circle that
    // leaves out the editor; the comparison below then fails with the names visited.
    while (visited.size() < 20 && QApplication::focusWidget() != editor_) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.append(QApplication::focusWidget()->objectName());
    }
    // The order does not follow the numbers in the names: BitBtn5 comes before BitBtn4, and the
    // text size lies between the two check boxes.
    QCOMPARE(visited, (QStringList{u"SpeedButton9"_s, u"SpeedButton8"_s, u"SpeedButton10"_s,
                                   u"BitBtn1"_s, u"BitBtn2"_s, u"BitBtn3"_s, u"BitBtn5"_s,
                                   u"BitBtn4"_s, u"BitBtn6"_s, u"CheckBox2"_s, u"LabeledEdit6"_s,
                                   u"CheckBox3"_s, u"RichEdit1"_s}));
    // A check box switched with the keyboard does its work.
    page_->findChild<QWidget*>(u"CheckBox3"_s)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!editor_->lineNumbersShown());
  }

  void fragmentButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");  // the selection, from anchor to cursor
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    const QString skeleton = SkeletonText();
    QTest::newRow("Nazov after </html>")
        << u"BitBtn1"_s << skeleton << 0 << 0 << skeleton + kTitleLine + u'\n';
    // With the cursor after "a", the title still goes to the end of the page.
    QTest::newRow("Nazov at the end wherever the cursor is")
        << u"BitBtn1"_s << u"a\nb\n"_s << 1 << 1 << u"a\nb\n"_s + kTitleLine + u'\n';
    // The new line first needs a break after "abc", and the page keeps its habit of having no
    // break at its end.
    QTest::newRow("<br> after a last line without a break")
        << u"BitBtn3"_s << u"abc"_s << 0 << 0 << u"abc\n<br>"_s;
    // An empty page has no last line to end, so no break comes first, but one follows the tag.
    QTest::newRow("<br> on an empty page") << u"BitBtn3"_s << QString() << 0 << 0 << u"<br>\n"_s;
    // This tag has no closing part to wrap around "a", so it is added at the end as if nothing
    // were selected.
    QTest::newRow("<br> leaves a selection alone")
        << u"BitBtn3"_s << u"a b\n"_s << 0 << 1 << u"a b\n<br>\n"_s;
    // Positions 4 to 9 cover "photo": the first is the gap before "p", the last the gap after "o".
    QTest::newRow("<b> around a word")
        << u"BitBtn5"_s << u"one photo two\n"_s << 4 << 9 << u"one <b>photo</b> two\n"_s;
    QTest::newRow("<b> around a word selected backwards")
        << u"BitBtn5"_s << u"one photo two\n"_s << 9 << 4 << u"one <b>photo</b> two\n"_s;
    // Without a selection the empty pair goes on a new line at the end, not to the cursor at
    // position 1.
    QTest::newRow("<b> without a selection")
        << u"BitBtn5"_s << u"x\n"_s << 1 << 1 << u"x\n<b></b>\n"_s;
    QTest::newRow("<center> around a word")
        << u"BitBtn4"_s << u"a title\n"_s << 2 << 7 << u"a <center>title</center>\n"_s;
    QTest::newRow("<center> without a selection")
        << u"BitBtn4"_s << skeleton << 0 << 0 << skeleton + u"<center></center>\n"_s;
    // The line break counts as one position, so 2 to 9 is "rst", the break and "sec". QTextCursor
    // gives such a break as a paragraph separator character; the page must still hold a line feed.
    QTest::newRow("<font> over two lines")
        << u"BitBtn6"_s << u"first\nsecond\n"_s << 2 << 9
        << u"fi"_s + kFontOpen + u"rst\nsec</font>ond\n"_s;
    // QTextDocument's plain text turns a no-break space into an ordinary one, so both the button
    // and pageText() must get the character another way.
    QTest::newRow("<font> around a no-break space")
        << u"BitBtn6"_s << u"a\u00A0b\n"_s << 1 << 2 << u"a"_s + kFontOpen + u"\u00A0</font>b\n"_s;
    QTest::newRow("<font> without a selection")
        << u"BitBtn6"_s << u"x"_s << 0 << 0 << u"x\n"_s + kFontOpen + u"</font>"_s;
  }
  void fragmentButtons() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);
    showEditPage();
    editor_->replacePage(text);
    // Selected after the page is replaced, as new text would move the cursor.
    select(anchor, position);
    editor_->setFocus();
    CapturedBoxes boxes;
    // A mouse click, unlike click(), follows the button's focus policy, which the focus check
    // below is about.
    QTest::mouseClick(page_->findChild<QAbstractButton*>(button), Qt::LeftButton);
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(editor_->pageText(), expected);
    QVERIFY(editor_->hasFocus());  // a click on a button leaves the focus in the editor
    // One undo step takes the change back.
    editor_->undo();
    // Back to the row's text and not to the skeleton: the button's change is not merged with the
    // replacement made before it.
    QCOMPARE(editor_->pageText(), text);
  }

  void newPageButtonKeepsFontAndWrap() {
    editor_->replacePage(u"my own page\n"_s);
    check(u"CheckBox2"_s)->click();
    sizeField()->setText(u"12"_s);
    // The tool bar's new page changes the text alone. The wrap and the size set above must come
    // through it.
    click(u"SpeedButton9"_s);
    QCOMPARE(editor_->pageText(), SkeletonText());
    QVERIFY(editor_->wordWrap());
    QCOMPARE(editor_->font().pointSize(), 12);
    // A new page can be taken back in one step, so a press by mistake does not cost the person
    // their text.
    editor_->undo();
    QCOMPARE(editor_->pageText(), u"my own page\n"_s);
  }

  void thumbnailTable_data() {
    QTest::addColumn<int>("pictures");
    // No value stands for a cancelled input box, which is different from an empty answer.
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<QStringList>("names");  // the Generate page's full-size and thumbnail names
    QTest::addColumn<QStringList>("table");
    const QStringList defaultNames{u"orig"_s, u"thumb"_s};
    // The second row ends after its one picture: it is not filled up with empty cells.
    QTest::newRow("3 pictures in 2 columns")
        << 3 << QList<std::optional<QString>>{u"2"_s} << defaultNames
        << QStringList{kTableLine, u"<tr>"_s, Cell(0), Cell(1), u"</tr>"_s,
                       u"<tr>"_s, Cell(2), u"</tr>"_s, u"</table>"_s};
    // The last picture also fills its row, the case in which a row opened too early would be left
    // empty.
    QTest::newRow("4 pictures in 2 columns: no empty row")
        << 4 << QList<std::optional<QString>>{u"2"_s} << defaultNames
        << QStringList{kTableLine, u"<tr>"_s, Cell(0), Cell(1), u"</tr>"_s,
                       u"<tr>"_s, Cell(2), Cell(3), u"</tr>"_s, u"</table>"_s};
    // Cancelling does not stop the table: it takes the 6 offered by the box, so 7 pictures make a
    // row of six and a row of one.
    QTest::newRow("cancelled: 6 columns")
        << 7 << QList<std::optional<QString>>{std::nullopt} << defaultNames
        << QStringList{kTableLine, u"<tr>"_s, Cell(0), Cell(1), Cell(2), Cell(3), Cell(4),
                       Cell(5), u"</tr>"_s, u"<tr>"_s, Cell(6), u"</tr>"_s, u"</table>"_s};
    // The names come from the fields as they stand at the click, so the links match the files a
    // run with these fields makes.
    QTest::newRow("the names the Generate page holds")
        << 2 << QList<std::optional<QString>>{u"3"_s} << QStringList{u"big"_s, u"small"_s}
        << QStringList{kTableLine, u"<tr>"_s, Cell(0, u"big"_s, u"small"_s),
                       Cell(1, u"big"_s, u"small"_s), u"</tr>"_s, u"</table>"_s};
  }
  void thumbnailTable() {
    QFETCH(int, pictures);
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(QStringList, names);
    QFETCH(QStringList, table);
    // No such files exist; the table is made from the entries' names and their count.
    for (int i = 0; i < pictures; ++i) windows_->galleryList().Append("/p/photo" + std::to_string(i) + ".jpg");
    generateField(u"LabeledEdit4"_s)->setText(names[0]);
    generateField(u"LabeledEdit5"_s)->setText(names[1]);
    CapturedBoxes boxes;
    ScriptedAnswers input(answers);

    click(u"BitBtn2"_s);

    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(input.requests().size(), 1);
    // The title is compared with its space at the end.
    QCOMPARE(input.requests().first().title, u"cooperate, please :) "_s);
    QCOMPARE(input.requests().first().label, u"Kolko stlpcov thumbnailov na stranku ?"_s);
    QCOMPARE(input.requests().first().text, u"6"_s);
    QCOMPARE(editor_->pageText(), SkeletonText() + table.join(u'\n') + u'\n');
    editor_->undo();  // the whole table is one step
    QCOMPARE(editor_->pageText(), SkeletonText());
  }

  // The list is not empty, yet neither entry is a picture: for "photo.jpg.bak" the last extension
  // counts. So pictures are what is counted, not entries.
  void thumbnailTableWithoutPictures() {
    windows_->galleryList().Append("/p/notes.txt");
    windows_->galleryList().Append("/p/photo.jpg.bak");
    CapturedBoxes boxes;
    ScriptedAnswers input({u"2"_s});
    click(u"BitBtn2"_s);
    QCOMPARE(boxes.texts(), QStringList{u"add some files first"_s});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Information);
    QVERIFY(input.requests().isEmpty());  // nothing asked
    QCOMPARE(editor_->pageText(), SkeletonText());
  }

  void badColumnAnswerLeavesThePage_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("error");
    QTest::newRow("0") << u"0"_s << u"The number of columns must be at least 1, not 0."_s;
    QTest::newRow("negative") << u"-3"_s << u"The number of columns must be at least 1, not -3."_s;
    QTest::newRow("not a number") << u"abc"_s << u"'abc' is not a valid integer value."_s;
    // An empty answer is an error, while a cancelled box means 6 columns.
    QTest::newRow("emptied") << QString() << u"'' is not a valid integer value."_s;
  }
  void badColumnAnswerLeavesThePage() {
    QFETCH(QString, answer);
    QFETCH(QString, error);
    windows_->galleryList().Append("/p/a.jpg");
    CapturedBoxes boxes;
    ScriptedAnswers input({answer});
    click(u"BitBtn2"_s);
    QCOMPARE(boxes.texts(), QStringList{error});
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(editor_->pageText(), SkeletonText());
    // The answer is checked before the page is touched. A change made and taken back would have
    // the same text but could leave an undo step.
    QVERIFY(!editor_->document()->isUndoAvailable());
  }

  void textSize_data() {
    QTest::addColumn<QString>("keys");  // typed after the field's "8" is selected; "\b": Backspace
    QTest::addColumn<QList<int>>("sizes");  // the editor's size after each key
    QTest::addColumn<QString>("field");
    // Each key takes effect at once. "3" sets 3; "30" is above the largest size, 25, so the editor
    // stays at 3 while the field keeps what was typed.
    QTest::newRow("30 leaves 3") << u"30"_s << QList<int>{3, 3} << u"30"_s;
    QTest::newRow("12 sets 1, then 12") << u"12"_s << QList<int>{1, 12} << u"12"_s;
    QTest::newRow("25 is the largest") << u"25"_s << QList<int>{2, 25} << u"25"_s;
    QTest::newRow("26 is too large") << u"26"_s << QList<int>{2, 2} << u"26"_s;
    // The field holds two characters, so the third key changes neither the field nor the size.
    QTest::newRow("a third digit does not fit") << u"123"_s << QList<int>{1, 12, 12} << u"12"_s;
    // After "0" the size is still the 8 from the start; "05" is read as the number 5.
    QTest::newRow("0 is no size, 05 is 5") << u"05"_s << QList<int>{8, 5} << u"05"_s;
    // The sizes go 1, then 1 again while the field is empty, then 7.
    QTest::newRow("Backspace empties, which changes nothing")
        << u"1\b7"_s << QList<int>{1, 1, 7} << u"7"_s;
    // "x" and "-" do not reach the field, so "1" is all that is left of the four keys.
    QTest::newRow("letters are discarded") << u"x1-y"_s << QList<int>{8, 1, 1, 1} << u"1"_s;
  }
  void textSize() {
    QFETCH(QString, keys);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, field);
    QLineEdit* size = sizeField();
    size->setFocus();
    // The first key then replaces the "8" instead of being added to it.
    size->selectAll();
    QList<int> seen;
    for (QChar key : keys) {
      if (key == u'\b')
        QTest::keyClick(size, Qt::Key_Backspace);
      else
        QTest::keyClicks(size, QString(key));
      seen.append(editor_->font().pointSize());
      // The numbers must keep the text's line height, or they would drift away from their lines.
      QCOMPARE(editor_->gutter().font().pointSize(), editor_->font().pointSize());
    }
    QCOMPARE(seen, sizes);
    QCOMPARE(size->text(), field);
  }

  void backspaceInTheTextSizeField() {
    QLineEdit* size = sizeField();
    size->setFocus();
    // Sets the cursor behind the "8" without a selection, so Backspace deletes one character,
    // where textSize() types over a selection.
    size->end(false);
    QTest::keyClick(size, Qt::Key_Backspace);
    QCOMPARE(size->text(), QString());
    QCOMPARE(editor_->font().pointSize(), 8);
    QTest::keyClicks(size, u"9"_s);
    QCOMPARE(editor_->font().pointSize(), 9);
  }

  void wordWrapSwitches() {
    QCheckBox* wrap = check(u"CheckBox2"_s);
    wrap->click();
    QVERIFY(wrap->isChecked());
    QCOMPARE(editor_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    wrap->click();
    QVERIFY(!wrap->isChecked());
    QCOMPARE(editor_->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Wrapping is a matter of display: no breaks get into the text, so a saved page does not
    // depend on it.
    QCOMPARE(editor_->pageText(), SkeletonText());
  }

  void lineNumbersHideAndShow() {
    showEditPage();
    QCheckBox* numbers = check(u"CheckBox3"_s);
    numbers->click();
    QVERIFY(!numbers->isChecked());
    // isHidden() tells whether the gutter itself was hidden, where isVisible() would also be false
    // for a hidden parent.
    QVERIFY(editor_->gutter().isHidden());
    // The text must take over the gutter's room: its area begins at the left edge of the editor's
    // contents.
    QCOMPARE(editor_->viewport()->geometry().left(), editor_->contentsRect().left());
    numbers->click();
    QVERIFY(numbers->isChecked());
    QVERIFY(editor_->gutter().isVisible());
    QCOMPARE(drawnNumbers().size(), 9);
    QCOMPARE(drawnNumbers().first().number, 0);
  }

  void openAndSaveKeepTheBytes_data() {
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("saved");
    // The bytes are made by the program's own encoder, so this row checks a round trip of the page
    // and not the encoding itself; the rows below spell out their bytes.
    const QByteArray skeleton = EncodePageFile(ToUtf8(SkeletonText())).c_str();
    QTest::newRow("the skeleton") << skeleton << skeleton;
    // A break added at the end on loading or saving would show here.
    QTest::newRow("no final line break") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("blank lines") << QByteArray("\r\n\r\nx\r\n\r\n") << QByteArray("\r\n\r\nx\r\n\r\n");
    // These three letters are single bytes above 0x7F, which reading as UTF-8 would spoil.
    QTest::newRow("Latin-1 letters and a no-break space")
        << QByteArray("caf\xE9\xA0\xFF\r\n") << QByteArray("caf\xE9\xA0\xFF\r\n");
    // The reference is loaded as the six characters it consists of. Turned into its letter, it
    // would change what the person sees in the editor.
    QTest::newRow("a reference stays a reference")
        << QByteArray("&#269;\r\n") << QByteArray("&#269;\r\n");
    QTest::newRow("an empty file") << QByteArray() << QByteArray();
    // The one row in which the saved bytes differ from the loaded ones: the editor holds line
    // feeds, and saving writes CR LF for them.
    QTest::newRow("bare line feeds are saved as CR LF")
        << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
  }
  void openAndSaveKeepTheBytes() {
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, saved);
    const QString source = folder_->filePath(u"page.html"_s);
    const QString copy = folder_->filePath(u"copy.html"_s);
    WriteFile(source, loaded);
    CapturedBoxes boxes;
    // The answers are used in order: the first for opening, the second for saving.
    ScriptedFileNames fileNames({source, copy});
    click(u"SpeedButton8"_s);
    click(u"SpeedButton10"_s);
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(ReadFile(copy), saved);
    QCOMPARE(fileNames.requests().size(), 2);
    QCOMPARE(fileNames.requests()[0].mode, FileNameRequest::Mode::Open);
    QCOMPARE(fileNames.requests()[0].nameFilters, QStringList{u"*.* (*)"_s});
    QCOMPARE(fileNames.requests()[1].mode, FileNameRequest::Mode::Save);
    QCOMPARE(fileNames.requests()[1].nameFilters,
             (QStringList{u"*.html (*.html)"_s, u"*.htm (*.htm)"_s}));
  }

  // "Save" writes the person's own file: a link at the name they chose (from their web
  // folder to their folder of pages, say) stays, and the file it points to gets the page.
  // A gallery run's page replaces such a link instead (gallery_run_test).
  void saveOverALinkWritesTheFileItPointsTo_data() {
    QTest::addColumn<bool>("absolute");  // the path the link holds
    QTest::newRow("absolute link") << true;
    QTest::newRow("relative link") << false;
  }
  void saveOverALinkWritesTheFileItPointsTo() {
    QFETCH(bool, absolute);
    QVERIFY(QDir(folder_->path()).mkdir(u"pages"_s));
    const QString file = folder_->filePath(u"pages/index.html"_s);
    WriteFile(file, "old page");
    const QString link = folder_->filePath(u"index.html"_s);
    // A relative target counts from the link's folder and not from the program's current one, so
    // the save must resolve it there.
    QVERIFY(QFile::link(absolute ? file : u"pages/index.html"_s, link));
    editor_->replacePage(u"my page\n"_s);
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({link});

    click(u"SpeedButton10"_s);

    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    // Replacing the name by renaming a new file over it would put an ordinary file here and leave
    // the page in "pages" old.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), file);
    QCOMPARE(ReadFile(file), QByteArray("my page\r\n"));
    // No temporary file is left beside the link or the file.
    QCOMPARE(QDir(folder_->path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name),
             (QStringList{u"index.html"_s, u"pages"_s}));
    QCOMPARE(
        QDir(folder_->filePath(u"pages"_s)).entryList(QDir::Files | QDir::Hidden | QDir::System),
        QStringList{u"index.html"_s});
  }

  void charactersLatin1CannotHoldAreSavedAsReferences() {
    editor_->replacePage(u"\u010Cesko \u20AC\n\u00E9\n"_s);  // Česko €, é
    const QString saved = folder_->filePath(u"page.html"_s);
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({saved});
    click(u"SpeedButton10"_s);
    QVERIFY(boxes.boxes().isEmpty());
    // U+010C is 268 and U+20AC is 8364, both beyond Latin-1, so they become references. The letter
    // U+00E9 fits and stays the single byte 0xE9.
    QCOMPARE(ReadFile(saved), QByteArray("&#268;esko &#8364;\r\n\xE9\r\n"));
    QCOMPARE(editor_->pageText(), u"\u010Cesko \u20AC\n\u00E9\n"_s);  // nothing typed is lost
  }

  void savedUnderTheNameTyped() {
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({folder_->filePath(u"index"_s)});
    click(u"SpeedButton10"_s);
    // No extension is added to the name, and hidden files are listed so that a leftover temporary
    // file would show.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"index"_s});
  }

  void cancelledDialogsChangeNothing() {
    const QString before = editor_->pageText();
    CapturedBoxes boxes;
    // Without answers both dialogs count as cancelled.
    ScriptedFileNames cancelled;
    click(u"SpeedButton8"_s);
    click(u"SpeedButton10"_s);
    // Both dialogs must have been asked for; otherwise the checks below would pass for buttons
    // that do nothing.
    QCOMPARE(cancelled.requests().size(), 2);
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(editor_->pageText(), before);
    QVERIFY(QDir(folder_->path()).isEmpty());
  }

  void failedSaveKeepsTheOldFileAndTheText_data() {
    QTest::addColumn<QString>("target");
    // Saving does not create the folder; the listing at the end of the test would show it.
    QTest::newRow("a missing folder") << u"missing/index.html"_s;
    // The name is that of an existing folder with a file in it, which the save must neither
    // replace nor empty.
    QTest::newRow("a folder's path") << u"pages"_s;
  }
  void failedSaveKeepsTheOldFileAndTheText() {
    QFETCH(QString, target);
    QVERIFY(QDir(folder_->path()).mkdir(u"pages"_s));
    WriteFile(folder_->filePath(u"pages/old.html"_s), "old page");
    editor_->replacePage(u"my page\n"_s);
    const QString path = folder_->filePath(target);
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({path});
    click(u"SpeedButton10"_s);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    QVERIFY2(boxes.boxes().first().text.contains(path), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(editor_->pageText(), u"my page\n"_s);
    // Nothing else changed: the folder and its file stay, no temporary file is left.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"pages"_s});
    QCOMPARE(QDir(folder_->filePath(u"pages"_s)).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"old.html"_s});
    QCOMPARE(ReadFile(folder_->filePath(u"pages/old.html"_s)), QByteArray("old page"));
  }

  void failedOpenLeavesTheEditor_data() {
    QTest::addColumn<QString>("source");
    QTest::newRow("a missing file") << u"missing.html"_s;
    // The folder itself exists, so a test for existence alone would not catch this row.
    QTest::newRow("a folder") << u"."_s;
  }
  void failedOpenLeavesTheEditor() {
    QFETCH(QString, source);
    editor_->replacePage(u"my page\n"_s);
    const QString path = folder_->filePath(source);
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({path});
    click(u"SpeedButton8"_s);
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY2(boxes.boxes().first().text.contains(path), qPrintable(boxes.texts().join(u'\n')));
    // The file is read before the editor's text is given up, so a failure costs nothing.
    QCOMPARE(editor_->pageText(), u"my page\n"_s);
  }

  void dialogsStartInTheFolderOfTheLastPage() {
    const QString saved = folder_->filePath(u"index.html"_s);
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({saved});
    click(u"SpeedButton10"_s);
    // No answer is left for this dialog, so it is cancelled, but its request is recorded with the
    // folder it would start in.
    click(u"SpeedButton8"_s);
    QCOMPARE(fileNames.requests().size(), 2);
    QCOMPARE(fileNames.requests()[1].folder, QDir(folder_->path()).absolutePath());
  }

  void templateMenuEndsOnTheEditPage_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");  // the file dialog's answer; empty: cancelled
    QTest::addColumn<QString>("text");    // the page afterwards
    QTest::addColumn<QStringList>("errors");  // the text of the error box, before the path
    QTest::addColumn<QStringList>("files");  // in the folder afterwards
    const QStringList none;
    const QStringList source{u"source.htm"_s};
    // The menu's "New" leaves an empty page, where the tool bar's new page puts the skeleton back.
    QTest::newRow("New") << u"Nov1"_s << QString() << QString() << none << source;
    QTest::newRow("Open") << u"Ovori1"_s << u"source.htm"_s << u"from the file\n"_s << none
                          << source;
    QTest::newRow("Open cancelled") << u"Ovori1"_s << QString() << SkeletonText() << none << source;
    QTest::newRow("Open failed") << u"Ovori1"_s << u"missing.html"_s << SkeletonText()
                                 << QStringList{u"Cannot open file "_s} << source;
    QTest::newRow("Save") << u"Zavrie1"_s << u"saved.html"_s << SkeletonText() << none
                          << QStringList{u"saved.html"_s, u"source.htm"_s};
    QTest::newRow("Save cancelled") << u"Zavrie1"_s << QString() << SkeletonText() << none
                                    << source;
    QTest::newRow("Save failed") << u"Zavrie1"_s << u"missing/saved.html"_s << SkeletonText()
                                 << QStringList{u"Cannot create file "_s} << source;
  }
  void templateMenuEndsOnTheEditPage() {
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(QString, text);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, files);
    WriteFile(folder_->filePath(u"source.htm"_s), "from the file\r\n");
    // Begins on another tab, so that the change to the Edit page can be seen, also after a
    // cancelled or failed action.
    notebook_->setCurrentIndex(0);  // "Browse"
    CapturedBoxes boxes;
    // An empty answer must stay an empty string: joined to the folder it would be a path.
    ScriptedFileNames fileNames({answer.isEmpty() ? QString() : folder_->filePath(answer)});

    windows_->mainWindow().findChild<QAction*>(action)->trigger();

    QCOMPARE(notebook_->currentWidget(), page_);
    QCOMPARE(editor_->pageText(), text);
    QCOMPARE(boxes.boxes().size(), errors.size());
    if (!errors.isEmpty()) {
      // The text names the file; the box gives the system's reason below it.
      QCOMPARE(boxes.texts().first(), errors.first() + folder_->filePath(answer) + u'.');
      // Both failing rows name something that does not exist, so one reason fits opening and
      // saving.
      QCOMPARE(boxes.boxes().first().informativeText, u"Reason: No such file or directory"_s);
    }
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    // Opening offers "*" ahead of the page extensions, while saving offers the extensions alone.
    if (action == u"Ovori1"_s)
      QCOMPARE(fileNames.requests().first().nameFilters,
               (QStringList{u"*.* (*)"_s, u"*.html (*.html)"_s, u"*.htm (*.htm)"_s}));
    if (action == u"Zavrie1"_s)
      QCOMPARE(fileNames.requests().first().nameFilters,
               (QStringList{u"*.html (*.html)"_s, u"*.htm (*.htm)"_s}));
    if (action == u"Nov1"_s) {
      QVERIFY(fileNames.requests().isEmpty());
      // A document has one block even when it is empty, so a count of 0 means that this block gets
      // no number.
      QCOMPARE(editor_->numberedLineCount(), 0);
      QVERIFY(drawnNumbers().isEmpty());
    }
  }

  // The filter a dialog starts with lists pages saved without an extension, as Save allows,
  // and in any case.
  void openDialogsStartByListingEveryPage_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Template > Open") << u"Ovori1"_s;
    QTest::newRow("tool bar's Open page") << u"SpeedButton8"_s;
  }
  void openDialogsStartByListingEveryPage() {
    QFETCH(QString, action);
    // No answers: the dialog is cancelled, as its request is all the test looks at.
    ScriptedFileNames fileNames;
    // The tool button is not a QAction, so the search finds nothing for its name and the click on
    // the page is used.
    if (auto* menuAction = windows_->mainWindow().findChild<QAction*>(action))
      menuAction->trigger();
    else
      click(action);
    QCOMPARE(fileNames.requests().size(), 1);
    // value(0) gives an empty string if there are no filters, so the test fails at the match below
    // instead of reading past the list.
    const QString first = fileNames.requests().first().nameFilters.value(0);
    // A name filter's patterns are those in its parentheses.
    const QString patterns = first.mid(first.indexOf(u'(') + 1).chopped(1);
    // From "*.* (*)" the lines above take the "*" in the parentheses, which matches "index". The
    // "*.*" before it needs a dot and would hide that name.
    for (const QString& name : {u"index"_s, u"index.html"_s, u"INDEX.HTM"_s, u"page.txt"_s})
      QVERIFY2(QDir::match(patterns, name), qPrintable(first + u" hides "_s + name));
  }

  // A gallery made again saves its page over the last run's "index.html": the real dialog
  // offers that name, and the one question it asks has "Replace" as its default button. No
  // shows the dialog again.
  void savingOverThePageAsksOnceWithReplaceAsDefault_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Replace") << QMessageBox::Yes;
    QTest::newRow("No, then cancelled") << QMessageBox::No;
  }
  void savingOverThePageAsksOnceWithReplaceAsDefault() {
    QFETCH(QMessageBox::StandardButton, answer);
    const QString page = folder_->filePath(u"index.html"_s);
    WriteFile(page, "the last run's\r\n");
    editor_->replacePage(u"this run's <img src=thumb/thumb0.jpg>\n"_s);
    // An empty provider brings back the real dialog; the one replaced is returned, to be set again
    // after the call.
    const FileNameProvider scripted = SetFileNameProvider({});  // the real dialog
    // Gives the row's answer to the program's own question. A box that Qt opens by itself does not
    // come this way and is left to the timer.
    CapturedBoxes boxes(answer);
    // The dialogs are modal: each is answered from the event loop it runs. The first is
    // accepted as it starts, any later one cancelled; a question of Qt's own is answered Yes.
    int dialogs = 0;
    int questionsOfQt = 0;
    QTimer driver;
    // The function refers to local variables of this slot, which is sound because the timer is
    // local too and ends with them.
    connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        ++dialogs;
        if (dialogs == 1) {
          // A failed comparison leaves the function before accept(). The next tick then counts a
          // second dialog and cancels it, so the test still ends.
          QCOMPARE(dialog->selectedFiles(), QStringList{page});
          // The cast reaches accept() as QDialog's public slot; QFileDialog declares its own as
          // protected.
          static_cast<QDialog*>(dialog)->accept();  // as OK does
        } else {
          dialog->reject();
        }
      } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
        // Counted and answered, so that an extra question from Qt fails the check for 0 below
        // instead of blocking the run.
        ++questionsOfQt;
        question->button(QMessageBox::Yes)->click();
      }
    });
    // Repeats, since the answer "No" brings a second dialog that also has to be closed.
    driver.start(20);

    const QString saved = page_->saveGalleryPage(folder_->path());
    // Done before the comparisons, as a failed one would leave the slot with the real dialog in
    // place for later tests.
    SetFileNameProvider(scripted);

    QCOMPARE(questionsOfQt, 0);
    QCOMPARE(boxes.boxes().size(), 1);
    const MessageBoxRequest& question = boxes.boxes().first();
    QCOMPARE(question.text, u"index.html already exists in "_s + folder_->path() + u'.');
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::Yes);
    QCOMPARE(question.buttonTexts.value(0).second, u"Replace"_s);
    const bool replaced = answer == QMessageBox::Yes;
    // After "Replace" the first dialog is the last. After "No" it is shown again, and the timer
    // cancels it, which makes two.
    QCOMPARE(dialogs, replaced ? 1 : 2);
    // Cancelling in the end gives an empty path, the sign that no page was saved.
    QCOMPARE(saved, replaced ? page : QString());
    QCOMPARE(ReadFile(page), replaced ? QByteArray("this run's <img src=thumb/thumb0.jpg>\r\n")
                                      : "the last run's\r\n");
  }

  // The real question: "Replace" is the button Enter presses; Escape keeps the file.
  void realReplaceQuestion_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
  }
  void realReplaceQuestion() {
    QFETCH(int, key);
    QFETCH(bool, replaced);
    QString defaultCaption;
    QTimer driver;
    connect(&driver, &QTimer::timeout, [&] {
      auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The timer may fire before the box is up; it then waits for the next tick.
      if (!question) return;
      // Stopped first, so that a further tick cannot send a second key.
      driver.stop();
      // Read before the key is sent, because the key closes the box.
      defaultCaption = question->defaultButton() ? question->defaultButton()->text() : QString();
      QTest::keyClick(question, Qt::Key(key));
    });
    driver.start(20);
    QCOMPARE(ConfirmReplace(page_, folder_->filePath(u"index.html"_s)), replaced);
    QCOMPARE(defaultCaption, u"Replace"_s);
  }

  void galleryRunSavesTheEditedPage_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("saved") << true;
    QTest::newRow("cancelled: the run goes on") << false;
  }
  void galleryRunSavesTheEditedPage() {
    QFETCH(bool, answered);
    const QString picture = folder_->filePath(u"photo.jpg"_s);
    // A real picture, unlike the made-up paths of the table tests: the run has to read it to make
    // its copies.
    WriteJpeg(picture, 40, 30);
    windows_->galleryList().Append(ToPath(picture));
    const QString destination = folder_->filePath(u"web"_s);
    generateField(u"LabeledEdit1"_s)->setText(destination);
    // The page shows a thumbnail, so the run has no reason to ask about a missing table, and no
    // box is expected.
    editor_->replacePage(u"<p>\u010Cau</p><img src=\"thumb/thumb0.jpg\">\n"_s);
    const QString page = folder_->filePath(u"index"_s);
    CapturedBoxes boxes;
    ScriptedFileNames fileNames({answered ? page : QString()});

    // The checks follow directly, so the run must be finished by the time the click returns.
    QTest::mouseClick(windows_->mainWindow().generatePage().findChild<QPushButton*>(u"Button1"_s),
                      Qt::LeftButton);

    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(fileNames.requests().size(), 1);
    QCOMPARE(QFile::exists(page), answered);
    if (answered)
      QCOMPARE(ReadFile(page), QByteArray("<p>&#268;au</p><img src=\"thumb/thumb0.jpg\">\r\n"));
    // Checked in both rows: giving up the page does not give up the pictures.
    QVERIFY(QFile::exists(destination + u"/orig/orig0.jpg"_s));
    QVERIFY(QFile::exists(destination + u"/thumb/thumb0.jpg"_s));
  }

  // "Create Gallery" with a page that shows no thumbnail, the new page's skeleton: once its
  // name is chosen, one question offers the table "Thumbnaily" makes.
  void galleryPageWithoutATable_data() {
    QTest::addColumn<QString>("fileName");  // the save dialog's answer; empty: cancelled
    QTest::addColumn<QMessageBox::StandardButton>("answer");  // to the question, if asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("pageSaved");
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<bool>("picturesMade");
    QTest::newRow("add the table")
        << u"index.html"_s << QMessageBox::Yes << true << true << true << true;
    QTest::newRow("go on without it")
        << u"index.html"_s << QMessageBox::No << true << true << false << true;
    // "Cancel" in the question stops the run before any output, although a page name was already
    // chosen.
    QTest::newRow("cancel: the run stops")
        << u"index.html"_s << QMessageBox::Cancel << true << false << false << false;
    // A cancelled save dialog gives up the page alone, so the pictures are still made. The answer
    // in this row would stop the run if the question were asked.
    QTest::newRow("dialog cancelled: no page, no question")
        << QString() << QMessageBox::Cancel << false << false << false << true;
  }
  void galleryPageWithoutATable() {
    QFETCH(QString, fileName);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, pageSaved);
    QFETCH(bool, withTable);
    QFETCH(bool, picturesMade);
    for (const QString& name : {u"a.jpg"_s, u"b.jpg"_s}) {
      WriteJpeg(folder_->filePath(name), 40, 30);
      windows_->galleryList().Append(ToPath(folder_->filePath(name)));
    }
    const QString destination = folder_->filePath(u"web"_s);
    generateField(u"LabeledEdit1"_s)->setText(destination);
    // A name other than the default shows that the table and the thumbnail files take it from the
    // same field.
    generateField(u"LabeledEdit5"_s)->setText(u"small"_s);
    const QString page = destination + u"/index.html"_s;
    CapturedBoxes boxes(answer);
    ScriptedFileNames fileNames({fileName.isEmpty() ? QString() : page});

    QTest::mouseClick(windows_->mainWindow().generatePage().findChild<QPushButton*>(u"Button1"_s),
                      Qt::LeftButton);

    QCOMPARE(fileNames.requests().size(), 1);
    QCOMPARE(boxes.boxes().size(), asked ? 1 : 0);
    if (asked) {
      const MessageBoxRequest& question = boxes.boxes().first();
      QCOMPARE(question.text,
               u"The page has no table of thumbnails: the gallery's page would "
               u"show none of its pictures."_s);
      QCOMPARE(question.informativeText,
               u"Add the table of the gallery's pictures in 6 columns, as \"Thumbnaily\" does?"_s);
      QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      QCOMPARE(question.defaultButton, QMessageBox::Yes);
    }
    QCOMPARE(QFile::exists(page), pageSaved);
    // Two pictures in 6 columns make a single row.
    const QString table = kTableLine + u"\n<tr>\n"_s + Cell(0, u"orig"_s, u"small"_s) + u'\n' +
                          Cell(1, u"orig"_s, u"small"_s) + u"\n</tr>\n</table>\n"_s;
    // The table goes into the editor as well as the file, so the person sees the page that was
    // saved. In the rows without it the editor stays as it was.
    QCOMPARE(editor_->pageText(), SkeletonText() + (withTable ? table : QString()));
    if (pageSaved) {
      QString saved = QString::fromLatin1(ReadFile(page));
      // The file has CR LF where the editor has line feeds, so its breaks are brought to the
      // editor's form before the comparison.
      QCOMPARE(saved.replace(u"\r\n"_s, u"\n"_s), editor_->pageText());
    }
    // The second picture's files stand for the whole run: numbering starts at 0, so a run that
    // stopped after the first would lack them.
    QCOMPARE(QFile::exists(destination + u"/orig/orig1.jpg"_s), picturesMade);
    QCOMPARE(QFile::exists(destination + u"/thumb/small1.jpg"_s), picturesMade);
    // Holds for the stopped run too: the progress window must be gone and the button ready for
    // another try.
    QVERIFY(!windows_->progressWindow().isVisible());
    QVERIFY(
        windows_->mainWindow().generatePage().findChild<QPushButton*>(u"Button1"_s)->isEnabled());
  }

  // A page that shows a thumbnail already is saved as it is, without a question.
  void galleryPageWithATableIsSavedAsItIs() {
    WriteJpeg(folder_->filePath(u"a.jpg"_s), 40, 30);
    windows_->galleryList().Append(ToPath(folder_->filePath(u"a.jpg"_s)));
    const QString destination = folder_->filePath(u"web"_s);
    generateField(u"LabeledEdit1"_s)->setText(destination);
    // Tag and attribute in capitals and single quotes: the search for a thumbnail must accept HTML
    // in a person's own spelling.
    editor_->replacePage(u"<IMG SRC='thumb/thumb0.jpg'>\n"_s);
    // Should the question be asked after all, "Cancel" would stop the run and the page would be
    // missing.
    CapturedBoxes boxes(QMessageBox::Cancel);
    ScriptedFileNames fileNames({destination + u"/index.html"_s});
    QTest::mouseClick(windows_->mainWindow().generatePage().findChild<QPushButton*>(u"Button1"_s),
                      Qt::LeftButton);
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(ReadFile(destination + u"/index.html"_s),
             QByteArray("<IMG SRC='thumb/thumb0.jpg'>\r\n"));
    QVERIFY(QFile::exists(destination + u"/thumb/thumb0.jpg"_s));
  }

 private:
  // Keyboard focus works in an active window, so this waits until the window system has made it
  // one. A failed wait is recorded, but the calling test goes on.
  void showEditPage() {
    notebook_->setCurrentWidget(page_);
    windows_->mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&windows_->mainWindow()));
  }
  // The first setPosition moves cursor and anchor together, the second the cursor alone. A
  // position before the anchor makes a backward selection, as from dragging to the left.
  void select(int anchor, int position) {
    QTextCursor cursor = editor_->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
  }
  // Activates the button without a mouse, so it works while the page is not shown. The name must
  // exist, as the result of the search is not checked.
  void click(const QString& button) { page_->findChild<QAbstractButton*>(button)->click(); }
  QCheckBox* check(const QString& name) { return page_->findChild<QCheckBox*>(name); }
  QLineEdit* sizeField() { return page_->findChild<QLineEdit*>(u"LabeledEdit6"_s); }
  // The lines whose numbers the gutter draws when it is painted whole.
  QList<LineNumberGutter::NumberedLine> drawnNumbers() {
    LineNumberGutter& gutter = editor_->gutter();
    // The gutter may give no value instead of a list; the tests treat that like no lines drawn.
    return gutter.numberedLinesIn(gutter.rect()).value_or(QList<LineNumberGutter::NumberedLine>());
  }
  // Fields of the Generate page, which the table and a gallery run read. An unknown name gives
  // null.
  QLineEdit* generateField(const QString& name) {
    return windows_->mainWindow().generatePage().findChild<QLineEdit*>(name);
  }

  // Declared ahead of the windows, so that destruction, which runs in reverse order, follows the
  // same order as cleanup().
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<LumoraWindows> windows_;
  // This and the next two are owned by the windows and must not be deleted here.
  EditPage* page_ = nullptr;
  PageEditor* editor_ = nullptr;
  QTabWidget* notebook_ = nullptr;
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::EditPageTest)
#include "edit_page_test.moc"
