// Every text the windows show is in the language they speak, above all Slovak: each window
// and page opened in that language, and the texts of its labels, buttons, tooltips, group boxes,
// tabs, menus and title looked at as a person sees them. The catalogue being complete is not
// enough: a translation can keep a word of the code's texts, or a text can miss tr().

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QXmlStreamReader>

#include "gallery_list_window.h"
#include "language.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "preferences_dialog.h"
#include "progress_window.h"
#include "skipped_pictures_window.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// A text as shown: without the "&" that marks a letter ("&&" is a plain "&").
QString Shown(QString text) {
  text.replace(u"&&"_s, QString(QChar(0xE000)));
  text.remove(u'&');
  text.replace(QChar(0xE000), u'&');
  return text.trimmed();
}

// The texts of `window` and everything in it, hidden parts included.
QStringList TextsOf(const QWidget& window) {
  QStringList texts{window.windowTitle(), window.toolTip()};
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    texts << widget->toolTip() << widget->accessibleName();
    if (widget->isWindow()) texts << widget->windowTitle();
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    texts << button->text();
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) texts << group->title();
  for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
    for (int tab = 0; tab < tabs->count(); ++tab) texts << tabs->tabText(tab);
  for (const QMenu* menu : window.findChildren<QMenu*>()) texts << menu->title();
  for (const QAction* action : window.findChildren<QAction*>())
    texts << action->text() << action->toolTip();
  QStringList shown;
  for (const QString& text : texts)
    if (!Shown(text).isEmpty()) shown << Shown(text);
  return shown;
}

// Source text -> translation, of one catalogue's plain (not numerus) messages.
QHash<QString, QString> Catalogue(const QString& language) {
  QFile file(TestData(u"../../translations/lumora_%1.ts"_s.arg(language)));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(file.fileName()));
  QHash<QString, QString> messages;
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == u"source"_s)
      source = xml.readElementText();
    else if (xml.name() == u"translation"_s && xml.attributes().value(u"type"_s) != u"unfinished"_s)
      messages.insert(source, xml.readElementText(QXmlStreamReader::IncludeChildElements));
  }
  return messages;
}

// The texts that a window in `language` must not show: the code's texts, and for Slovak
// also their English translations, where that language's translation says something else.
QSet<QString> ForeignTexts(const QString& language) {
  const QHash<QString, QString> catalogue = Catalogue(language);
  const QHash<QString, QString> english = Catalogue(u"en"_s);
  QSet<QString> texts;
  for (auto message = catalogue.cbegin(); message != catalogue.cend(); ++message) {
    const QString translated = Shown(message.value());
    if (translated.isEmpty()) continue;
    for (const QString& text : {message.key(), english.value(message.key())})
      if (!Shown(text).isEmpty() && Shown(text) != translated) texts.insert(Shown(text));
  }
  return texts;
}

}  // namespace

class ScreenTextsTest : public QObject {
  Q_OBJECT

 private slots:
  // Slovak words of the code's texts in the English windows, and in the Slovak ones
  // "thumbnail", "[counter]" or English that has a translation.
  void everyWindowSpeaksTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("leftovers");
    QTest::newRow("Slovak") << u"sk"_s
                            << QStringList{u"nieco"_s, u"niečo"_s, u"[counter]"_s, u"Thumbnaily"_s,
                                           u"thumbnail"_s};
    QTest::newRow("English") << u"en"_s
                             << QStringList{u"nieco"_s, u"niečo"_s, u"Thumbnaily"_s,
                                            u"thumbnailov"_s};
  }
  void everyWindowSpeaksTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, leftovers);
    const Translations translations{QLocale(language == u"sk"_s ? u"sk_SK"_s : u"en_GB"_s)};
    LumoraWindows windows;
    MainWindow& mainWindow = windows.mainWindow();
    PreferencesDialog preferences{Preferences{}};
    SkippedPicturesWindow skipped;
    const QList<const QWidget*> screens{&mainWindow, &windows.galleryListWindow(),
                                        &windows.progressWindow(), &preferences, &skipped};
    const QSet<QString> foreign = ForeignTexts(language);
    QVERIFY(foreign.contains(u"Sirka :"_s));  // the catalogues were read
    QStringList wrong;
    for (const QWidget* screen : screens) {
      const QStringList texts = TextsOf(*screen);
      QVERIFY2(texts.size() >= 2, qPrintable(screen->objectName()));  // a title and a button
      for (const QString& text : texts) {
        const bool leftover = std::any_of(leftovers.begin(), leftovers.end(), [&](auto& word) {
          return text.contains(word, Qt::CaseInsensitive);
        });
        if (leftover || foreign.contains(text)) wrong << screen->objectName() + u": "_s + text;
      }
    }
    wrong.removeDuplicates();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::ScreenTextsTest)
#include "screen_texts_test.moc"
