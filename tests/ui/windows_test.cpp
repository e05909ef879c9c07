// The program's windows as they start, the menu bar, and the main window's commands.

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include "browse_page.h"
#include "edit_page.h"
#include "gallery_list_window.h"
#include "generate_page.h"
#include "jpeg_codec.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "progress_window.h"
#include "qt_text.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {

class WindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void startUp() {
    LumoraWindows windows;
    TForm1& form1 = windows.form1();
    QCOMPARE(form1.objectName(), u"Form1"_s);
    QCOMPARE(form1.windowTitle(), u"Lumora"_s);
    QVERIFY(form1.isVisible());
    QCOMPARE(form1.pos(), QPoint(219, 202));

    auto* notebook = form1.findChild<QTabWidget*>(u"TabbedNotebook1"_s);
    QVERIFY(notebook);
    QCOMPARE(notebook->count(), 3);
    QCOMPARE(notebook->tabText(0), u"Browse"_s);
    QCOMPARE(notebook->tabText(1), u"Edit"_s);
    QCOMPARE(notebook->tabText(2), u"Generate"_s);
    QCOMPARE(notebook->widget(0)->objectName(), u"BrowsePage"_s);
    QCOMPARE(notebook->widget(1)->objectName(), u"EditPage"_s);
    QCOMPARE(notebook->widget(2)->objectName(), u"GeneratePage"_s);
    QCOMPARE(notebook->currentIndex(), 0);

    QCOMPARE(form1.statusBar()->objectName(), u"StatusBar1"_s);
    const QList<int> widths{300, 200, 50};
    int panelsEnd = 0;
    for (int panel = 0; panel < TForm1::kStatusPanels; ++panel) {
      auto* label = form1.statusBar()->findChild<QLabel*>(u"StatusPanel"_s + QString::number(panel));
      QVERIFY(label);
      QCOMPARE(label->width(), widths[panel]);
      QVERIFY(label->text().isEmpty());
      QVERIFY2(label->x() >= panelsEnd, "the panels lie side by side, none over another");
      panelsEnd = label->geometry().right() + 1;
    }

    TForm2& form2 = windows.form2();
    QCOMPARE(form2.windowTitle(), u"Files added to gallery"_s);
    QVERIFY(form2.isVisible());
    QVERIFY(form2.statusText(0).isEmpty());
    QVERIFY(form2.statusText(1).isEmpty());
    QCOMPARE(form2.findChild<QLabel*>(u"Label1"_s)->text(),
             u"Polozky mozete zmazat stlacenim Delete."_s);
    QVERIFY(!(form2.windowFlags() & Qt::WindowMaximizeButtonHint));

    TForm3& form3 = windows.form3();
    QCOMPARE(form3.windowTitle(), u"Creating Gallery"_s);
    QVERIFY(!form3.isVisible());
    QCOMPARE(form3.findChild<QLabel*>(u"Label1"_s)->text(), u"Label1"_s);
    auto* gauge = form3.findChild<QProgressBar*>(u"Gauge1"_s);
    QCOMPARE(gauge->minimum(), 0);
    QCOMPARE(gauge->maximum(), 100);
    QCOMPARE(gauge->value(), 0);
    QCOMPARE(gauge->text(), u"0%"_s);
    QCOMPARE(form3.findChild<QPushButton*>(u"Button1"_s)->text(), u"Cancel"_s);
    QCOMPARE(form3.size(), QSize(423, 202));
  }

  // Stacking cannot be seen on the offscreen platform; what keeps the two windows above the
  // main window can: they are its tool windows. They keep a title bar to move them by and a
  // close button.
  void galleryListAndProgressStayAboveTheMainWindow() {
    LumoraWindows windows;
    for (QWidget* window : {static_cast<QWidget*>(&windows.form2()),
                            static_cast<QWidget*>(&windows.form3())}) {
      QVERIFY(window->isWindow());
      QCOMPARE(window->windowType(), Qt::Tool);
      QCOMPARE(window->parentWidget(), &windows.form1());
      const Qt::WindowFlags flags = window->windowFlags();
      QVERIFY(flags & Qt::WindowTitleHint);
      QVERIFY(flags & Qt::WindowCloseButtonHint);
    }
  }

  void statusPanelsTakeText() {
    LumoraWindows windows;
    windows.form1().setStatusText(0, u"/home/photos"_s);
    windows.form1().setStatusText(1, u"640x480 50%"_s);
    QCOMPARE(windows.form1().statusText(0), u"/home/photos"_s);
    QCOMPARE(windows.form1().statusText(1), u"640x480 50%"_s);
    QVERIFY(windows.form1().statusText(2).isEmpty());
  }

  // A path longer than panel 0 is cut in the middle, with the whole path as the tooltip.
  void longPathIsCutInTheMiddle() {
    LumoraWindows windows;
    const QString path = u"/home/someone/Pictures/"_s + QString(80, u'a') + u"/IMG_0001.JPG"_s;
    windows.form1().setStatusText(0, path);
    auto* panel = windows.form1().statusBar()->findChild<QLabel*>(u"StatusPanel0"_s);
    const QString shown = panel->text();
    QVERIFY2(shown.startsWith(u"/home/"_s) && shown.endsWith(u"/IMG_0001.JPG"_s) &&
                 shown.contains(u'…'),
             qPrintable(shown));
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
    QCOMPARE(panel->toolTip(), path);
    QCOMPARE(windows.form1().statusText(0), path);

    windows.form1().setStatusText(0, u"/home/short.jpg"_s);  // fits: shown whole
    QCOMPARE(panel->text(), u"/home/short.jpg"_s);
    QCOMPARE(panel->toolTip(), u"/home/short.jpg"_s);
  }

  void menuBar() {
    LumoraWindows windows;
    QMenuBar* bar = windows.form1().menuBar();
    QCOMPARE(bar->objectName(), u"MainMenu1"_s);
    QStringList menus;
    QStringList titles;
    for (QAction* action : bar->actions()) {
      menus.append(action->menu()->objectName());
      titles.append(action->text());
    }
    QCOMPARE(menus, (QStringList{u"Subor1"_s, u"View1"_s, u"ablna1"_s, u"Info1"_s}));
    QCOMPARE(titles, (QStringList{u"File"_s, u"View"_s, u"Template"_s, u"Info"_s}));

    const auto entries = [&](const QString& menu) {
      QStringList names;
      for (QAction* action : bar->findChild<QMenu*>(menu)->actions())
        names.append(action->objectName());
      return names;
    };
    QCOMPARE(entries(u"Subor1"_s), (QStringList{u"Otvori1"_s, u"Uloitako1"_s, u"N3"_s,
                                               u"Nadstavenia1"_s, u"GenerovaHTML1"_s, u"N1"_s,
                                               u"Skoncit1"_s}));
    QCOMPARE(entries(u"View1"_s), QStringList{u"Filesaddedtogallery1"_s});
    QCOMPARE(entries(u"ablna1"_s), (QStringList{u"Nov1"_s, u"Ovori1"_s, u"Zavrie1"_s}));
    QCOMPARE(entries(u"Info1"_s), (QStringList{u"Pomoc1"_s, u"N2"_s, u"OPrograme1"_s}));
    for (const QString& separator : {u"N1"_s, u"N2"_s, u"N3"_s})
      QVERIFY(windows.form1().findChild<QAction*>(separator)->isSeparator());
  }

  void menuEntry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    const QKeySequence none;
    QTest::newRow("Open") << u"Otvori1"_s << u"Open ..."_s << QKeySequence(u"Ctrl+O"_s) << true;
    QTest::newRow("Save as") << u"Uloitako1"_s << u"Save as ..."_s << none << false;
    QTest::newRow("Preferences") << u"Nadstavenia1"_s << u"Prefereneces ..."_s << none << false;
    QTest::newRow("Generate") << u"GenerovaHTML1"_s << u"Generate HTML ..."_s << none << true;
    QTest::newRow("Exit") << u"Skoncit1"_s << u"Exit"_s << QKeySequence(u"Ctrl+Q"_s) << true;
    QTest::newRow("Files added") << u"Filesaddedtogallery1"_s << u"Files added to gallery"_s
                                 << none << true;
    QTest::newRow("New page") << u"Nov1"_s << u"New ..."_s << none << true;
    QTest::newRow("Open page") << u"Ovori1"_s << u"Open ..."_s << none << true;
    QTest::newRow("Save page") << u"Zavrie1"_s << u"Save"_s << none << true;
    QTest::newRow("Help") << u"Pomoc1"_s << u"Help"_s << QKeySequence(u"Ctrl+F1"_s) << false;
    QTest::newRow("About") << u"OPrograme1"_s << u"About"_s << none << true;
  }
  void menuEntry() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    LumoraWindows windows;
    auto* action = windows.form1().findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
  }

  void exitShortcutClosesTheMainWindow() {
    LumoraWindows windows;
    TForm1& form1 = windows.form1();
    form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    QTest::keyClick(&form1, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!form1.isVisible());
  }

  void aboutNamesTheProgramAndTheLibraries() {
    LumoraWindows windows;
    CapturedBoxes boxes;
    windows.form1().findChild<QAction*>(u"OPrograme1"_s)->trigger();
    QCOMPARE(boxes.boxes().size(), 1);
    const QString text = boxes.boxes().first().text;
    QVERIFY2(text.contains(u"Lumora "_s + QStringLiteral(LUMORA_VERSION)), qPrintable(text));
    QVERIFY2(text.contains(QLatin1StringView(qVersion())), qPrintable(text));
    QVERIFY2(text.contains(FromUtf8(JpegLibraryVersion())), qPrintable(text));
  }

  void closedGalleryListWindowComesBackWithItsEntries() {
    LumoraWindows windows;
    windows.galleryList().Append(std::vector<std::string>{"/p/a.jpg", "/p/b.jpg"});
    TForm2& form2 = windows.form2();
    QVERIFY(form2.close());
    QVERIFY(!form2.isVisible());
    QVERIFY(windows.form1().isVisible());  // closing it does not end anything

    windows.form1().findChild<QAction*>(u"Filesaddedtogallery1"_s)->trigger();
    QVERIFY(form2.isVisible());
    auto* list = form2.findChild<QAbstractItemView*>(u"ListBox1"_s);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(1, 0).data().toString(), u"/p/b.jpg"_s);
  }

  void closingTheProgressWindowOnlyHidesIt() {
    LumoraWindows windows;
    windows.form3().ShowProgress();
    QVERIFY(windows.form3().close());
    QVERIFY(!windows.form3().isVisible());
    QVERIFY(windows.form1().isVisible());
    QVERIFY(windows.form2().isVisible());
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::WindowsTest)
#include "windows_test.moc"
