// Every text the windows show in Slovak is Slovak: each window and page opened in that
// language, and the texts of its labels, buttons, tooltips, group boxes, tabs, menus and
// title looked at as a person sees them. The catalogue being complete is not enough: a
// translation can keep a word of the code's texts, or a text can miss tr().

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

// The English texts that a Slovak window must not show: the code's texts and their English
// translations, where the Slovak translation says something else.
QSet<QString> EnglishTexts() {
  const QHash<QString, QString> slovak = Catalogue(u"sk"_s);
  const QHash<QString, QString> english = Catalogue(u"en"_s);
  QSet<QString> texts;
  for (auto message = slovak.cbegin(); message != slovak.cend(); ++message) {
    const QString inSlovak = Shown(message.value());
    if (inSlovak.isEmpty()) continue;
    for (const QString& text : {message.key(), english.value(message.key())})
      if (!Shown(text).isEmpty() && Shown(text) != inSlovak) texts.insert(Shown(text));
  }
  return texts;
}

}  // namespace

class ScreenTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowSpeaksSlovak() {
    const Translations slovak{QLocale(u"sk_SK"_s)};
    LumoraWindows windows;
    MainWindow& mainWindow = windows.mainWindow();
    PreferencesDialog preferences{Preferences{}};
    SkippedPicturesWindow skipped;
    const QList<const QWidget*> screens{&mainWindow, &windows.galleryListWindow(),
                                        &windows.progressWindow(), &preferences, &skipped};
    const QSet<QString> english = EnglishTexts();
    QVERIFY(english.contains(u"Sirka :"_s));  // the catalogues were read
    QStringList wrong;
    for (const QWidget* screen : screens) {
      const QStringList texts = TextsOf(*screen);
      QVERIFY2(texts.size() >= 2, qPrintable(screen->objectName()));  // a title and a button
      for (const QString& text : texts) {
        static const QStringList kLeftovers{u"nieco"_s, u"niečo"_s, u"[counter]"_s, u"Thumbnaily"_s,
                                            u"thumbnail"_s};
        const bool leftover = std::any_of(kLeftovers.begin(), kLeftovers.end(), [&](auto& word) {
          return text.contains(word, Qt::CaseInsensitive);
        });
        if (leftover || english.contains(text)) wrong << screen->objectName() + u": "_s + text;
      }
    }
    wrong.removeDuplicates();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::ScreenTextsTest)
#include "screen_texts_test.moc"
