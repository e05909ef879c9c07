// The program's windows as they start, the menu bar, and the main window's commands.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <optional>

#include "browse_page.h"
#include "edit_page.h"
#include "gallery_list_window.h"
#include "generate_page.h"
#include "jpeg_codec.h"
#include "language.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "progress_window.h"
#include "qt_text.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// The letter after the "&" of a menu's or an entry's text, in lower case ("&&" is a plain
// "&"); none without one.
std::optional<QChar> Mnemonic(const QString& text) {
  // The search resumes two characters on, so both halves of a "&&" are passed over together. In "A
  // && &B" the first "&" is at 2 and is followed by another, the search goes on from 4, finds the
  // "&" at 5 and gives 'b'. A "&" that ends the text marks nothing and ends the loop.
  for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size();
       at = text.indexOf(u'&', at + 2)) {
    if (text.at(at + 1) != u'&') return text.at(at + 1).toLower();
  }
  return std::nullopt;
}

// Every entry of `actions` but the separators has a letter, and no two the same one.
void CheckMnemonics(const QList<QAction*>& actions, const QString& where) {
  // Letter to the text that took it first, so that a clash can name both entries. The map is new
  // for each call: the same letter may be used again in another menu.
  QMap<QChar, QString> owners;
  for (const QAction* action : actions) {
    if (action->isSeparator()) continue;
    const std::optional<QChar> letter = Mnemonic(action->text());
    // A failed check returns from this function, not from the test that called it. Here that also
    // keeps an empty `letter` from being dereferenced below.
    QVERIFY2(letter, qPrintable(where + u": no letter in "_s + action->text()));
    QVERIFY2(!owners.contains(*letter),
             qPrintable(where + u": "_s + owners.value(*letter) + u" and "_s + action->text()));
    owners.insert(*letter, action->text());
  }
}

}  // namespace

// Each test builds its own LumoraWindows, so no text, entry or visibility carries over to the
// next. Tests about a language construct Translations first, so the windows are built while it
// exists and destroyed before it. The other tests compare with the texts as the code has them,
// which is why English and Slovak stand side by side there. Widgets are found by objectName, so
// renaming one breaks its lookups here.
class WindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void startUp() {
    LumoraWindows windows;
    MainWindow& mainWindow = windows.mainWindow();
    QCOMPARE(mainWindow.objectName(), u"Form1"_s);
    QCOMPARE(mainWindow.windowTitle(), u"Lumora"_s);
    QVERIFY(mainWindow.isVisible());

    // The page order matters as well as the names: index 0 has to be the Browse page, which is
    // also the one shown at start.
    auto* notebook = mainWindow.findChild<QTabWidget*>(u"TabbedNotebook1"_s);
    QVERIFY(notebook);
    QCOMPARE(notebook->count(), 3);
    QCOMPARE(notebook->tabText(0), u"Browse"_s);
    QCOMPARE(notebook->tabText(1), u"Edit"_s);
    QCOMPARE(notebook->tabText(2), u"Generate"_s);
    QCOMPARE(notebook->widget(0)->objectName(), u"BrowsePage"_s);
    QCOMPARE(notebook->widget(1)->objectName(), u"EditPage"_s);
    QCOMPARE(notebook->widget(2)->objectName(), u"GeneratePage"_s);
    QCOMPARE(notebook->currentIndex(), 0);

    QCOMPARE(mainWindow.statusBar()->objectName(), u"StatusBar1"_s);
    // The first x that the next panel may have. right() is x + width - 1, hence the 1 added below:
    // a panel at x = 0 and 300 wide has right() 299, so the next may start at 300. A gap between
    // panels passes, an overlap does not.
    int panelsEnd = 0;
    for (int panel = 0; panel < MainWindow::kStatusPanels; ++panel) {
      auto* label =
          mainWindow.statusBar()->findChild<QLabel*>(u"StatusPanel"_s + QString::number(panel));
      QVERIFY(label);
      QVERIFY(label->text().isEmpty());
      QVERIFY2(label->x() >= panelsEnd, "the panels lie side by side, none over another");
      panelsEnd = label->geometry().right() + 1;
    }

    GalleryListWindow& listWindow = windows.galleryListWindow();
    QCOMPARE(listWindow.windowTitle(), u"Files added to gallery"_s);
    QVERIFY(listWindow.isVisible());
    QVERIFY(listWindow.statusText(0).isEmpty());
    QVERIFY(listWindow.statusText(1).isEmpty());
    QCOMPARE(listWindow.findChild<QLabel*>(u"Label1"_s)->text(),
             u"Polozky mozete zmazat stlacenim Delete."_s);
    QVERIFY(!(listWindow.windowFlags() & Qt::WindowMaximizeButtonHint));

    ProgressWindow& progress = windows.progressWindow();
    QCOMPARE(progress.windowTitle(), u"Creating Gallery"_s);
    // The progress window exists from the start but stays hidden, with its gauge at 0 and its
    // label still holding the text it was built with.
    QVERIFY(!progress.isVisible());
    QCOMPARE(progress.findChild<QLabel*>(u"Label1"_s)->text(), u"Label1"_s);
    auto* gauge = progress.findChild<QProgressBar*>(u"Gauge1"_s);
    QCOMPARE(gauge->minimum(), 0);
    QCOMPARE(gauge->maximum(), 100);
    QCOMPARE(gauge->value(), 0);
    // The gauge's text is the percentage worked out from its range, so value 0 between 0 and 100
    // reads "0%".
    QCOMPARE(gauge->text(), u"0%"_s);
    QCOMPARE(progress.findChild<QPushButton*>(u"Button1"_s)->text(), u"Cancel"_s);
  }

  // The positions and sizes the constructors give, in one table: the window, the widget in
  // it by objectName (none: the window itself), the property and its value.
  void geometry_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // Takes the value as a QVariant so that one table can hold points, sizes and plain numbers.
    const auto row = [](const char* name, const QString& window, const QString& widget,
                        const char* property, const QVariant& value) {
      QTest::newRow(name) << window << widget << QByteArray(property) << value;
    };
    row("main window", u"main"_s, {}, "pos", QPoint(219, 202));
    row("status panel 0", u"main"_s, u"StatusPanel0"_s, "width", 300);
    row("status panel 1", u"main"_s, u"StatusPanel1"_s, "width", 200);
    row("status panel 2", u"main"_s, u"StatusPanel2"_s, "width", 50);
    row("Browse page above the preview", u"main"_s, u"Panel1"_s, "minimumHeight", 100);
    row("progress window", u"progress"_s, {}, "size", QSize(423, 202));
  }
  void geometry() {
    QFETCH(QString, window);
    QFETCH(QString, widget);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    LumoraWindows windows;
    // The casts give both branches one type, since pointers to two different window classes have
    // none in common for the conditional. A name other than "main" means the progress window, so a
    // row for a third window needs a branch here.
    QWidget* top = window == u"main"_s ? static_cast<QWidget*>(&windows.mainWindow())
                                       : static_cast<QWidget*>(&windows.progressWindow());
    QWidget* measured = widget.isEmpty() ? top : top->findChild<QWidget*>(widget);
    QVERIFY2(measured, qPrintable(widget));
    // The property is read by name through the meta-object. A misspelt name gives an invalid
    // QVariant, which differs from the expected value and fails the row.
    QCOMPARE(measured->property(property.constData()), value);
  }

  // Stacking cannot be seen on the offscreen platform; what keeps the two windows above the
  // main window can: they are its tool windows. They keep a title bar to move them by and a
  // close button.
  void galleryListAndProgressStayAboveTheMainWindow() {
    LumoraWindows windows;
    // The casts are needed for the braced list to have a single element type.
    for (QWidget* window : {static_cast<QWidget*>(&windows.galleryListWindow()),
                            static_cast<QWidget*>(&windows.progressWindow())}) {
      QVERIFY(window->isWindow());
      // windowType() is compared whole because Qt::Tool shares bits with Qt::Window and
      // Qt::Dialog: testing the flags with "&" would also succeed for an ordinary window.
      QCOMPARE(window->windowType(), Qt::Tool);
      QCOMPARE(window->parentWidget(), &windows.mainWindow());
      const Qt::WindowFlags flags = window->windowFlags();
      QVERIFY(flags & Qt::WindowTitleHint);
      QVERIFY(flags & Qt::WindowCloseButtonHint);
    }
  }

  void statusPanelsTakeText() {
    LumoraWindows windows;
    windows.mainWindow().setStatusText(0, u"/home/photos"_s);
    windows.mainWindow().setStatusText(1, u"640x480 50%"_s);
    QCOMPARE(windows.mainWindow().statusText(0), u"/home/photos"_s);
    QCOMPARE(windows.mainWindow().statusText(1), u"640x480 50%"_s);
    // The panel that was given no text stays empty, so a text goes to the panel of its index and
    // no further.
    QVERIFY(windows.mainWindow().statusText(2).isEmpty());
  }

  // A path longer than panel 0 is cut in the middle, with the whole path as the tooltip.
  void longPathIsCutInTheMiddle() {
    LumoraWindows windows;
    // 23 + 80 + 13 = 116 characters, which at 300 pixels would leave under 2.6 pixels for each, so
    // the path has to be cut.
    const QString path = u"/home/someone/Pictures/"_s + QString(80, u'a') + u"/IMG_0001.JPG"_s;
    windows.mainWindow().setStatusText(0, path);
    auto* panel = windows.mainWindow().statusBar()->findChild<QLabel*>(u"StatusPanel0"_s);
    const QString shown = panel->text();
    // Where the cut falls depends on the font, so the test checks both ends and the ellipsis
    // instead of an exact text.
    QVERIFY2(shown.startsWith(u"/home/"_s) && shown.endsWith(u"/IMG_0001.JPG"_s) &&
                 shown.contains(u'…'),
             qPrintable(shown));
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
    QCOMPARE(panel->toolTip(), path);
    // statusText() gives back the path that was set, not the shortened text of the label, so code
    // reading a panel still gets a usable path.
    QCOMPARE(windows.mainWindow().statusText(0), path);

    // Setting a short text after a long one shows that neither the ellipsis nor the old tooltip is
    // left behind.
    windows.mainWindow().setStatusText(0, u"/home/short.jpg"_s);  // fits: shown whole
    QCOMPARE(panel->text(), u"/home/short.jpg"_s);
    QCOMPARE(panel->toolTip(), u"/home/short.jpg"_s);
  }

  void menuBar() {
    LumoraWindows windows;
    QMenuBar* bar = windows.mainWindow().menuBar();
    QCOMPARE(bar->objectName(), u"MainMenu1"_s);
    QStringList menus;
    QStringList titles;
    for (QAction* action : bar->actions()) {
      // Each entry of the bar has to own a menu, because menu() is used here without a check. A
      // plain action put in the bar would crash the test instead of failing it.
      menus.append(action->menu()->objectName());
      titles.append(action->text());
    }
    QCOMPARE(menus, (QStringList{u"Subor1"_s, u"View1"_s, u"ablna1"_s, u"Info1"_s}));
    QCOMPARE(titles, (QStringList{u"File"_s, u"View"_s, u"Template"_s, u"Info"_s}));

    // Lists the entries in menu order with the separators under their own names, so moving, adding
    // or dropping one changes the result.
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
      QVERIFY(windows.mainWindow().findChild<QAction*>(separator)->isSeparator());
  }

  void menuEntry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    // An empty key sequence equals the shortcut of an action that has none, so these rows also
    // fail if an entry gains a shortcut.
    const QKeySequence none;
    QTest::newRow("Open") << u"Otvori1"_s << u"Open ..."_s << QKeySequence(u"Ctrl+O"_s) << true;
    QTest::newRow("Save as") << u"Uloitako1"_s << u"Save as ..."_s << none << false;
    QTest::newRow("Preferences") << u"Nadstavenia1"_s << u"Prefereneces ..."_s << none << true;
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
    auto* action = windows.mainWindow().findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
  }

  // Alt and a letter opens each menu and picks each entry, in both languages, and no
  // letter stands for two of them: the menu bar's menus, each menu's entries, and the
  // Browse page's view menu.
  void menusHaveLettersOfTheirOwn_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << u"en_GB"_s;
    QTest::newRow("Slovak") << u"sk_SK"_s;
  }
  void menusHaveLettersOfTheirOwn() {
    QFETCH(QString, locale);
    const Translations translations{QLocale(locale)};
    LumoraWindows windows;
    QMenuBar* bar = windows.mainWindow().menuBar();
    CheckMnemonics(bar->actions(), u"menu bar"_s);
    // Each menu is checked by itself, since its letters count while it is open: an entry may share
    // a letter with the bar or with another menu's entry.
    for (QAction* menu : bar->actions()) CheckMnemonics(menu->menu()->actions(), menu->text());
    CheckMnemonics(windows.mainWindow().browsePage().findChild<QMenu*>(u"PopupMenu1"_s)->actions(),
                   u"view menu"_s);
    CheckMnemonics(windows.galleryListWindow().findChild<QMenu*>(u"PopupMenu2"_s)->actions(),
                   u"gallery list's menu"_s);
  }

  // On each page the buttons, check boxes and the labels of fields have letters, and none
  // is another's or a menu's: Alt and a letter reaches the controls of the page shown.
  void pageControlsHaveLettersOfTheirOwn_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("controls");  // those that must have a letter
    // Named one by one because the general check in the test skips a text without a letter. A
    // control missing its letter would otherwise go unnoticed.
    const QStringList edit{u"BitBtn1"_s, u"BitBtn2"_s, u"CheckBox2"_s, u"CheckBox3"_s,
                           u"LabeledEdit6Label"_s};
    QStringList generate{u"Button1"_s, u"CheckBox1"_s};
    for (int field = 1; field <= 5; ++field) generate << u"LabeledEdit%1Label"_s.arg(field);
    // Two locales by two pages give four rows, named like "en_GB Edit".
    for (const QString& locale : {u"en_GB"_s, u"sk_SK"_s}) {
      QTest::addRow("%s Edit", qPrintable(locale)) << locale << u"edit"_s << edit;
      QTest::addRow("%s Generate", qPrintable(locale)) << locale << u"generate"_s << generate;
    }
  }
  void pageControlsHaveLettersOfTheirOwn() {
    QFETCH(QString, locale);
    QFETCH(QString, page);
    QFETCH(QStringList, controls);
    const Translations translations{QLocale(locale)};
    LumoraWindows windows;
    QWidget& shown = page == u"edit"_s ? static_cast<QWidget&>(windows.mainWindow().editPage())
                                       : windows.mainWindow().generatePage();
    for (const QString& name : controls) {
      auto* control = shown.findChild<QWidget*>(name);
      QVERIFY2(control, qPrintable(name));
      // A control in the list is either a label or a button, and the text is read accordingly. A
      // widget of another kind would make the second cast null.
      const auto* label = qobject_cast<QLabel*>(control);
      const QString text = label ? label->text() : qobject_cast<QAbstractButton*>(control)->text();
      QVERIFY2(Mnemonic(text), qPrintable(name + u": "_s + text));
      // A label takes no focus itself: its letter moves the focus to its buddy, the field beside
      // it.
      if (label) QVERIFY2(label->buddy(), qPrintable(name));
    }
    // One map serves the menu bar and the page together, because Alt and a letter reaches both
    // while the page is shown. If a menu had 'f', a button with 'f' on this page would fail,
    // though the two pages may share letters as each has its own row.
    QMap<QChar, QString> owners;
    QStringList texts;
    for (QAction* menu : windows.mainWindow().menuBar()->actions()) texts << menu->text();
    for (const QAbstractButton* button : shown.findChildren<QAbstractButton*>())
      texts << button->text();
    // A label without a buddy is left out, since QLabel then shows its "&" as an ordinary
    // character.
    for (const QLabel* label : shown.findChildren<QLabel*>())
      if (label->buddy()) texts << label->text();
    for (const QString& text : texts) {
      const std::optional<QChar> letter = Mnemonic(text);
      if (!letter) continue;
      QVERIFY2(!owners.contains(*letter), qPrintable(owners.value(*letter) + u" and "_s + text));
      owners.insert(*letter, text);
    }
  }

  void altAndALetterOpensTheMenu() {
    const Translations translations{QLocale(u"en_GB"_s)};
    LumoraWindows windows;
    MainWindow& mainWindow = windows.mainWindow();
    mainWindow.activateWindow();
    // Shortcuts are matched against the active window, so the key has to wait until the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(&mainWindow, Qt::Key_F, Qt::AltModifier);
    auto* file = mainWindow.findChild<QMenu*>(u"Subor1"_s);
    // The menu may open only after further events are handled, so its visibility is polled.
    QTRY_VERIFY(file->isVisible());
    file->close();
  }

  // Every tool button says what it does, and the key that does the same where there is one;
  // also while the gallery-list window, not the main window, is the active one.
  void toolButtonsHaveTooltips() {
    LumoraWindows windows;
    MainWindow& mainWindow = windows.mainWindow();
    int toolButtons = 0;
    for (const QToolButton* button : mainWindow.findChildren<QToolButton*>()) {
      if (!button->objectName().startsWith(u"SpeedButton"_s)) continue;  // a tab bar's arrows
      QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
      ++toolButtons;
    }
    // Keeps the loop above from passing on nothing: if the buttons were renamed, it would skip
    // them all and find no fault. The number has to change when a tool button is added or removed.
    QCOMPARE(toolButtons, 10);  // the Browse page's seven and the Edit page's three
    // Builds the ending of a tooltip in the platform's own key names, as the expected text must
    // follow them: for F5 this gives " (F5)".
    const auto key = [](Qt::Key key) -> QString {
      return u" ("_s + QKeySequence(key).toString(QKeySequence::NativeText) + u')';
    };
    const auto tip = [&](const QString& name) {
      return mainWindow.browsePage().findChild<QToolButton*>(name)->toolTip();
    };
    QCOMPARE(tip(u"SpeedButton1"_s), u"Up ..."_s + key(Qt::Key_Backspace));
    QCOMPARE(tip(u"SpeedButton2"_s), u"Add folder"_s);
    QCOMPARE(tip(u"SpeedButton4"_s), u"Refresh"_s + key(Qt::Key_F5));
    QCOMPARE(tip(u"SpeedButton3"_s), u"Delete"_s + key(Qt::Key_Delete));
    QCOMPARE(tip(u"SpeedButton7"_s), u"Add to gallery"_s + key(Qt::Key_Insert));

    GalleryListWindow& listWindow = windows.galleryListWindow();
    listWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&listWindow));
    // Qt by default gives tooltips to the active window's widgets, so this makes sure that the
    // tooltip below comes from an inactive window.
    QVERIFY(!mainWindow.isActiveWindow());
    auto* refresh = mainWindow.browsePage().findChild<QToolButton*>(u"SpeedButton4"_s);
    const QPoint centre = refresh->rect().center();
    // Two moves one pixel apart make the second a real change of position, even if the pointer
    // already rested on the button. The tooltip comes after a delay, so it is polled for.
    QTest::mouseMove(refresh, centre - QPoint(1, 0));
    QTest::mouseMove(refresh, centre);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), refresh->toolTip());
    // The tooltip belongs to the whole application, not to this window, and would otherwise still
    // be up for the next test.
    QToolTip::hideText();
  }

  // "Cancel" has a letter in both languages, and Escape cancels too, as in a dialog.
  void progressWindowCancelsFromTheKeyboard_data() { menusHaveLettersOfTheirOwn_data(); }
  void progressWindowCancelsFromTheKeyboard() {
    QFETCH(QString, locale);
    const Translations translations{QLocale(locale)};
    LumoraWindows windows;
    ProgressWindow& progress = windows.progressWindow();
    QVERIFY(Mnemonic(progress.findChild<QPushButton*>(u"Button1"_s)->text()));
    // galleryRunning() returns a reference, so the test can raise the flag as if a run were going
    // on. Escape has to clear it as well as hide the window; checking the window alone would not
    // show that the run was cancelled.
    progress.galleryRunning() = true;
    progress.showProgress();
    progress.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&progress));
    QTest::keyClick(&progress, Qt::Key_Escape);
    QVERIFY(!progress.galleryRunning());
    QVERIFY(!progress.isVisible());
  }

  // The window manager draws the box's title in its title bar, beside its buttons: the box
  // is wide enough for the whole title.
  void aboutBoxShowsItsWholeTitle_data() { menusHaveLettersOfTheirOwn_data(); }
  void aboutBoxShowsItsWholeTitle() {
    QFETCH(QString, locale);
    const Translations translations{QLocale(locale)};
    LumoraWindows windows;
    windows.mainWindow().findChild<QAction*>(u"OPrograme1"_s)->trigger();
    QMessageBox* box = nullptr;
    // The assignment is part of the polled condition: the box is looked up again on each try, and
    // isVisible() is reached only once it has been found.
    QTRY_VERIFY((box = windows.mainWindow().findChild<QMessageBox*>(u"AboutBox"_s)) &&
                box->isVisible());
    QCOMPARE(box->windowTitle(), locale == u"sk_SK"_s ? u"O programe Lumora"_s : u"About Lumora"_s);
    const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int titleWidth = titleFont.horizontalAdvance(box->windowTitle());
    // Leaves 100 pixels beside the title: a title 90 pixels wide needs a box of at least 190. The
    // widths come from the system's title font, so the test follows the font of the machine it
    // runs on.
    QVERIFY2(box->width() >= titleWidth + 100,
             qPrintable(u"%1 for a title of %2"_s.arg(box->width()).arg(titleWidth)));
    box->button(QMessageBox::Ok)->click();
    // The box has to leave the main window's children after OK, not just hide; otherwise each
    // opening would add another. The deletion may wait for the event loop, hence the polling.
    QTRY_VERIFY(!windows.mainWindow().findChild<QMessageBox*>(u"AboutBox"_s));
  }

  void exitShortcutClosesTheMainWindow() {
    LumoraWindows windows;
    MainWindow& mainWindow = windows.mainWindow();
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(&mainWindow, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!mainWindow.isVisible());
  }

  void aboutNamesTheProgramAndTheLibraries() {
    LumoraWindows windows;
    windows.mainWindow().findChild<QAction*>(u"OPrograme1"_s)->trigger();
    auto* box = windows.mainWindow().findChild<QMessageBox*>(u"AboutBox"_s);
    // Looked up at once, without polling: trigger() has to return with the box already made and
    // not wait for its answer. The box is a child of the main window and goes with it when the
    // test ends.
    QVERIFY(box);
    const QString text = box->text();
    QVERIFY2(text.contains(u"Lumora "_s + QStringLiteral(LUMORA_VERSION)), qPrintable(text));
    // qVersion() is the version of the Qt library loaded at run time, which can differ from the
    // one the program was built with.
    QVERIFY2(text.contains(QLatin1StringView(qVersion())), qPrintable(text));
    QVERIFY2(text.contains(FromUtf8(JpegLibraryVersion())), qPrintable(text));
  }

  void closedGalleryListWindowComesBackWithItsEntries() {
    LumoraWindows windows;
    windows.galleryList().Append(std::vector<std::string>{"/p/a.jpg", "/p/b.jpg"});
    GalleryListWindow& listWindow = windows.galleryListWindow();
    // close() answers true when the window accepted the closing, which here has to hide it and
    // leave its entries alone.
    QVERIFY(listWindow.close());
    QVERIFY(!listWindow.isVisible());
    QVERIFY(windows.mainWindow().isVisible());  // closing it does not end anything

    windows.mainWindow().findChild<QAction*>(u"Filesaddedtogallery1"_s)->trigger();
    QVERIFY(listWindow.isVisible());
    auto* list = listWindow.findChild<QAbstractItemView*>(u"ListBox1"_s);
    QCOMPARE(list->model()->rowCount(), 2);
    // Rows count from 0, so row 1 is the second path added: the entries come back in the order
    // they were given.
    QCOMPARE(list->model()->index(1, 0).data().toString(), u"/p/b.jpg"_s);
  }

  void closingTheProgressWindowOnlyHidesIt() {
    LumoraWindows windows;
    // No run is started here: galleryRunning() is left as it was, so this covers closing the
    // window by itself.
    windows.progressWindow().showProgress();
    QVERIFY(windows.progressWindow().close());
    QVERIFY(!windows.progressWindow().isVisible());
    QVERIFY(windows.mainWindow().isVisible());
    QVERIFY(windows.galleryListWindow().isVisible());
  }
};

}  // namespace lumora::test

// The moc file is included below because this class, with its Q_OBJECT, is defined in a .cpp file:
// its meta-object code has to be compiled where the class can be seen.
LUMORA_UI_TEST_MAIN(lumora::test::WindowsTest)
#include "windows_test.moc"
