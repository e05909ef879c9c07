// "Files added to gallery": the list follows the gallery list, Delete removes the selected
// entries, every change of the list, click and key refreshes the totals, and the context
// menu and its keys sort the list by date taken or by name, and undo the sort.

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "gallery_list_window.h"
#include "qt_text.h"
#include "ui_test_support.h"

// The core tests' photos with dates, header-only.
#include "../core/exif_date_fixture.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// Reads each row's display text through the model, so the tests compare what the view shows and
// not what the list stores.
QStringList Rows(const QAbstractItemModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) rows.append(model.index(row, 0).data().toString());
  return rows;
}

// A failed QVERIFY here only leaves the helper: the failure is recorded, but the calling test runs
// on.
void WriteFileOfSize(const QString& path, qint64 size) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QVERIFY(file.write(QByteArray(size, 'x')) == size);
}

// A JPEG picture at `path` taken at `dateTime` (EXIF, with `offset`).
void WritePhotoTaken(const QString& path, const std::string& dateTime, const std::string& offset) {
  // The picture is first written without a date, read back whole, then overwritten by the copy
  // that carries the EXIF block. The file is closed in between because QFile refuses to open a
  // file that is already open.
  WriteJpeg(path, 8, 8);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray jpeg = file.readAll();
  file.close();
  const std::string dated =
      JpegWithApp1(jpeg.toStdString(), ExifWithDate(dateTime, /*subSeconds=*/{}, offset));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QVERIFY(file.write(dated.data(), qint64(dated.size())) == qint64(dated.size()));
}

// Gives "text shortcut" for each action and skips separators. The "&" that marks the mnemonic
// stays in the text, so the expected strings need it too.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions)
    if (!action->isSeparator())
      texts.append(action->text() + u" "_s + action->shortcut().toString());
  return texts;
}

}  // namespace

// Edits of the list reach the view's model at once, so rows and entries are compared directly.
// Totals and sorts finish later, through the event loop: totals are polled with QTRY_COMPARE and
// sorts awaited with a QSignalSpy that is created before the sort is started.
class GalleryListWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before every test function, so each one starts with an empty list and a
  // newly shown window.
  void init() {
    list_ = std::make_unique<GalleryList>();
    window_ = std::make_unique<GalleryListWindow>(*list_);
    window_->show();
    view_ = window_->findChild<QListView*>(u"ListBox1"_s);
    QVERIFY(view_);
  }
  void cleanup() {
    // The window goes first because it was built on a reference to the list and follows its
    // changes.
    window_.reset();
    list_.reset();
  }

  void viewFollowsTheList() {
    QVERIFY(view_->uniformItemSizes());
    QCOMPARE(view_->selectionMode(), QAbstractItemView::ExtendedSelection);
    list_->Append("/p/a.jpg");
    // C5 A1 is the UTF-8 form of "š", so this entry checks that the path's bytes are decoded for
    // display.
    list_->Append(std::vector<std::string>{"/p/b.jpg", "/p/\xc5\xa1kola.jpg"});
    QCOMPARE(Rows(*view_->model()), (QStringList{u"/p/a.jpg"_s, u"/p/b.jpg"_s, u"/p/škola.jpg"_s}));
    // Both numbers refer to the rows before the call: of rows 0, 1 and 2, only the middle one
    // stays.
    list_->Delete({0, 2});
    QCOMPARE(Rows(*view_->model()), QStringList{u"/p/b.jpg"_s});
  }

  void deleteRemovesEverySelectedEntry() {
    list_->Append(std::vector<std::string>{"/p/0.jpg", "/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg"});
    // The Select flag adds to the selection without clearing it, which leaves rows 1, 3 and 4
    // selected together, with a gap at 2.
    for (int row : {1, 3, 4})
      view_->selectionModel()->select(view_->model()->index(row, 0), QItemSelectionModel::Select);
    QTest::keyClick(view_, Qt::Key_Delete);
    QCOMPARE(Rows(*view_->model()), (QStringList{u"/p/0.jpg"_s, u"/p/2.jpg"_s}));
    QCOMPARE(list_->Count(), 2u);
    QVERIFY(!view_->selectionModel()->hasSelection());
    // Row 1 was the first one deleted, and "/p/2.jpg" has now moved up into it.
    QCOMPARE(view_->currentIndex().row(), 1);  // where the first deleted entry was
    // The test creates none of these files: an entry without a file still counts as added but
    // gives 0 kB.
    QTRY_COMPARE(window_->statusText(0), u"Added files:2"_s);
    QTRY_COMPARE(window_->statusText(1), u"Total size:0kB"_s);
  }

  void deleteWithNothingSelectedKeepsTheList() {
    list_->Append(std::vector<std::string>{"/p/0.jpg", "/p/1.jpg"});
    QTest::keyClick(view_, Qt::Key_Delete);
    QCOMPARE(list_->Count(), 2u);
    QTRY_COMPARE(window_->statusText(0), u"Added files:2"_s);
  }

  void otherKeysRefreshTheTotalsOnly() {
    QTemporaryDir folder;
    const QString a = folder.filePath(u"a.jpg"_s);
    const QString b = folder.filePath(u"b.jpg"_s);
    // 1536 bytes are 1.5 kB, which rounds up to 2 kB. Two such files give 4 kB, whereas rounding
    // only their sum, 3072 bytes, would give 3 kB.
    WriteFileOfSize(a, 1536);
    WriteFileOfSize(b, 1536);
    list_->Append(std::vector<std::string>{ToPath(a), ToPath(b)});

    view_->setCurrentIndex(view_->model()->index(0, 0));
    QTest::keyClick(view_, Qt::Key_Down);
    QCOMPARE(list_->Count(), 2u);
    QCOMPARE(view_->currentIndex().row(), 1);  // the key still moves the selection
    QTRY_COMPARE(window_->statusText(0), u"Added files:2"_s);
    QTRY_COMPARE(window_->statusText(1), u"Total size:4kB"_s);  // 2 + 2, each rounded
  }

  // Whatever changes the list ("Add to gallery", a drop, a run of Delete), the totals follow
  // without a click in the list.
  void totalsFollowEveryChangeOfTheList() {
    QTemporaryDir folder;
    const QString a = folder.filePath(u"a.jpg"_s);
    WriteFileOfSize(a, 1536);
    // Created before the first change, so that the count at the end covers all four changes.
    QSignalSpy shown(window_.get(), &GalleryListWindow::totalsShown);
    list_->Append(ToPath(a));
    QTRY_COMPARE(window_->statusText(0), u"Added files:1"_s);
    QCOMPARE(window_->statusText(1), u"Total size:2kB"_s);
    // The list may hold a path twice, and each entry counts: "a.jpg" gives 2 + 2 kB and the two
    // missing files nothing.
    list_->Append(std::vector<std::string>{"/missing/b.jpg", "/missing/c.jpg", ToPath(a)});
    QTRY_COMPARE(window_->statusText(0), u"Added files:4"_s);
    QCOMPARE(window_->statusText(1), u"Total size:4kB"_s);
    list_->Delete({0, 2});  // scattered: the view is reset
    QTRY_COMPARE(window_->statusText(0), u"Added files:2"_s);
    list_->Delete({0});
    QTRY_COMPARE(window_->statusText(0), u"Added files:1"_s);
    QCOMPARE(window_->statusText(1), u"Total size:2kB"_s);
    // Each change was waited for before the next was made, so no count was overtaken by a newer
    // one and dropped.
    QCOMPARE(shown.size(), 4);  // once for each change
  }

  void clickRefreshesTheTotals() {
    list_->Append(std::vector<std::string>{"/missing/a.jpg", "/missing/README"});
    // visualRect() is in the viewport's coordinates, so the click has to be sent to the viewport
    // and not to the view.
    const QRect first = view_->visualRect(view_->model()->index(0, 0));
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, first.center());
    QTRY_COMPARE(window_->statusText(0), u"Added files:2"_s);
    QTRY_COMPARE(window_->statusText(1), u"Total size:0kB"_s);
    QVERIFY(view_->selectionModel()->isSelected(view_->model()->index(0, 0)));
  }

  void totalsFollowTheLatestRequest() {
    list_->Append(std::vector<std::string>{"/p/0.jpg", "/p/1.jpg", "/p/2.jpg"});
    QSignalSpy shown(window_.get(), &GalleryListWindow::totalsShown);
    QTest::keyClick(view_, Qt::Key_Home);  // counts 3 entries...
    view_->selectionModel()->select(view_->model()->index(0, 0), QItemSelectionModel::Select);
    QTest::keyClick(view_, Qt::Key_Delete);  // ...while 2 are left
    QTRY_COMPARE(window_->statusText(0), u"Added files:2"_s);
    // wait() returns false when no signal comes within 200 ms; a late result of the count of 3
    // would end it early.
    QVERIFY(!shown.wait(200));  // and nothing older follows
    QCOMPARE(window_->statusText(0), u"Added files:2"_s);
  }

  void contextMenuOffersTheSortsWithTheirKeys() {
    auto* menu = window_->findChild<QMenu*>(u"PopupMenu2"_s);
    QVERIFY(menu);
    QCOMPARE(Texts(menu->actions()),
             (QStringList{u"Sort by &date taken Ctrl+Shift+D"_s, u"Sort by &name Ctrl+Shift+N"_s,
                          u"&Undo sort Ctrl+Z"_s}));
    QVERIFY(!menu->actions().last()->isEnabled());  // nothing to undo yet
    const QPoint at = view_->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view_->viewport()->mapToGlobal(at));
    // sendEvent() returns only after the handler has, so a menu opened with a blocking exec()
    // would hold the test here.
    QApplication::sendEvent(view_->viewport(), &click);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
  }

  void keysSortByNameAndUndoTheSort() {
    // By file name the order is 2, 3, 10 whatever the case of the letters; comparing the bytes of
    // the names would put "IMG_10.jpg" before "IMG_2.jpg".
    const std::vector<std::string> given = {"/b/IMG_10.jpg", "/a/img_3.jpg", "/c/notes.txt",
                                            "/a/IMG_2.jpg"};
    list_->Append(given);
    window_->activateWindow();
    // Shortcuts are matched only in the active window, so the keys below would do nothing without
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QSignalSpy sorted(window_.get(), &GalleryListWindow::sortFinished);
    QTest::keyClick(view_, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(sorted.wait());
    QCOMPARE(Rows(*view_->model()), (QStringList{u"/a/IMG_2.jpg"_s, u"/a/img_3.jpg"_s,
                                                 u"/b/IMG_10.jpg"_s, u"/c/notes.txt"_s}));
    QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list_->Entries(), given);
    // Undone once: a second Ctrl+Z changes nothing.
    QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list_->Entries(), given);
  }

  // Photos of two cameras and a phone, in the order they were taken; the totals follow.
  void sortByDateTakenPutsThePhotosInTheOrderTaken() {
    QTemporaryDir folder;
    const QString camera = folder.filePath(u"DSC_0001.jpg"_s);
    const QString other = folder.filePath(u"IMG_0001.jpg"_s);
    const QString phone = folder.filePath(u"PXL_0001.jpg"_s);
    // The time zones decide the order: by the cameras' clocks alone the phone's 08:30 would come
    // first, but in UTC its 07:30 falls between 07:00 and 10:00.
    WritePhotoTaken(camera, "2024:07:01 12:00:00", "+02:00");  // 10:00 UTC
    WritePhotoTaken(other, "2024:07:01 09:00:00", "+02:00");   // 07:00
    WritePhotoTaken(phone, "2024:07:01 08:30:00", "+01:00");   // 07:30
    list_->Append(std::vector<std::string>{ToPath(camera), ToPath(other), ToPath(phone)});
    QSignalSpy sorted(window_.get(), &GalleryListWindow::sortFinished);
    window_->findChild<QMenu*>(u"PopupMenu2"_s)->actions().first()->trigger();
    QVERIFY(sorted.wait());
    QCOMPARE(Rows(*view_->model()), (QStringList{other, phone, camera}));
    QTRY_COMPARE(window_->statusText(0), u"Added files:3"_s);
  }

  void aChangeOfTheListForgetsTheSort() {
    list_->Append(std::vector<std::string>{"/p/b.jpg", "/p/a.jpg"});
    QSignalSpy sorted(window_.get(), &GalleryListWindow::sortFinished);
    window_->sortList(PictureOrder::Name);
    QVERIFY(sorted.wait());
    QAction* undo = window_->findChild<QMenu*>(u"PopupMenu2"_s)->actions().last();
    QVERIFY(undo->isEnabled());
    list_->Append("/p/c.jpg");
    QVERIFY(!undo->isEnabled());
    window_->undoSort();
    // "c.jpg" stays behind the sorted pair. An undo that still worked would have brought back
    // "b.jpg" before "a.jpg".
    QCOMPARE(list_->Entries(), (std::vector<std::string>{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}));
  }

  // Entries added while the worker sorts a copy are not lost: the list is sorted again.
  void aListChangedWhileSortingIsSortedAgain() {
    list_->Append(std::vector<std::string>{"/p/c.jpg", "/p/a.jpg"});
    QSignalSpy sorted(window_.get(), &GalleryListWindow::sortFinished);
    window_->sortList(PictureOrder::Name);
    // The event loop does not run between these two calls, so the worker's result cannot have been
    // delivered yet.
    list_->Append("/p/b.jpg");  // before the sort's result is taken
    QVERIFY(sorted.wait());
    // sortFinished comes once, for the sort whose result is kept, and not for the outdated one.
    QCOMPARE(sorted.size(), 1);
    QCOMPARE(list_->Entries(), (std::vector<std::string>{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}));
  }

  void largeListScrollsToItsEnd() {
    std::vector<std::string> entries;
    for (int i = 0; i < 100000; ++i) entries.push_back("/photos/picture" + std::to_string(i) + ".jpg");
    list_->Append(entries);
    const QModelIndex last = view_->model()->index(99999, 0);
    // The view has to lay out 100000 rows to know where its end is, and uniform item sizes spare
    // it measuring each one.
    view_->scrollToBottom();
    QVERIFY(view_->viewport()->rect().intersects(view_->visualRect(last)));
    QCOMPARE(last.data().toString(), u"/photos/picture99999.jpg"_s);
  }

 private:
  // Declared before window_, so that it is also destroyed after it if cleanup() has not reset
  // them.
  std::unique_ptr<GalleryList> list_;
  std::unique_ptr<GalleryListWindow> window_;
  // Owned by window_: it dangles after cleanup() until the next init() looks it up again.
  QListView* view_ = nullptr;
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::GalleryListWindowTest)
#include "gallery_list_window_test.moc"
