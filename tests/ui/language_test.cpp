// The windows in the user's language: English, Slovak with its accents, or the texts of the
// code when no translation is installed; the language taken from LANG and its kin as the
// program starts; the core's texts translated where the windows show them.

#include "language.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <optional>

#include "browse_page.h"
#include "destination_lock.h"
#include "edit_page.h"
#include "errors.h"
#include "file_system.h"
#include "gallery_list_window.h"
#include "gallery_run.h"
#include "generate_page.h"
#include "integer_text.h"
#include "jpeg_codec.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "progress_window.h"
#include "qt_text.h"
#include "thumbnail_table.h"
#include "transcode.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// A handful of texts, as a person sees them, in each way the program can speak.
struct Texts {
  QString width;        // the Generate page's thumbnail width label
  QString height;       // and height label
  QString preferences;  // the menu entry "File" > "Prefereneces ..."
  QString deleteHint;   // the gallery-list window's hint
  QString addFolder;    // tool buttons of the Browse page, by their hints
  QString addToGallery;
  QString insertGroup;  // the Edit page's group of insert buttons
  QString yesButton;    // Qt's own: the Yes button of a question box
  QString lookIn;       // and the file dialog's "Look in:"
};

const Texts kSourceTexts{u"Sirka : "_s,         u"Vyska : "_s,
                         u"Prefereneces ..."_s, u"Polozky mozete zmazat stlacenim Delete."_s,
                         u"Add folder"_s,       u"Add to gallery"_s,
                         u"Vlozit"_s,           u"&Yes"_s,
                         u"Look in:"_s};
const Texts kEnglish{u"&Width :"_s,         u"H&eight :"_s,
                     u"&Preferences ..."_s, u"Press Delete to remove the selected entries."_s,
                     u"Add folder"_s,       u"Add to gallery"_s,
                     u"Insert"_s,           u"&Yes"_s,
                     u"Look in:"_s};
const Texts kSlovak{u"Šír&ka : "_s,        u"&Výška : "_s,
                    u"&Nastavenia ..."_s,  u"Položky môžete zmazať stlačením Delete."_s,
                    u"Pridať priečinok"_s, u"Pridať do galérie"_s,
                    u"Vložiť"_s,           u"Án&o"_s,
                    u"Hľadať v:"_s};

const Texts& TextsOf(const QString& language) {
  if (language == u"sk"_s) return kSlovak;
  if (language == u"en"_s) return kEnglish;
  return kSourceTexts;
}

// The texts the windows show now, fresh windows made after the language was chosen.
Texts ShownTexts() {
  LumoraWindows windows;
  MainWindow& mainWindow = windows.mainWindow();
  const auto text = [](QWidget& parent, const QString& name) {
    return parent.findChild<QLabel*>(name)->text();
  };
  const auto hint = [&](const QString& name) {
    return mainWindow.browsePage().findChild<QToolButton*>(name)->accessibleName();
  };
  QMessageBox question(QMessageBox::Question, {}, {}, QMessageBox::Yes | QMessageBox::No);
  QFileDialog fileDialog;
  fileDialog.setOption(QFileDialog::DontUseNativeDialog);
  return {text(mainWindow.generatePage(), u"LabeledEdit2Label"_s),
          text(mainWindow.generatePage(), u"LabeledEdit3Label"_s),
          mainWindow.findChild<QAction*>(u"Nadstavenia1"_s)->text(),
          text(windows.galleryListWindow(), u"Label1"_s),
          hint(u"SpeedButton2"_s),
          hint(u"SpeedButton7"_s),
          mainWindow.editPage().findChild<QGroupBox*>(u"GroupBox1"_s)->title(),
          question.button(QMessageBox::Yes)->text(),
          text(fileDialog, u"lookInLabel"_s)};
}

void CompareTexts(const Texts& shown, const Texts& expected) {
  QCOMPARE(shown.width, expected.width);
  QCOMPARE(shown.height, expected.height);
  QCOMPARE(shown.preferences, expected.preferences);
  QCOMPARE(shown.deleteHint, expected.deleteHint);
  QCOMPARE(shown.addFolder, expected.addFolder);
  QCOMPARE(shown.addToGallery, expected.addToGallery);
  QCOMPARE(shown.insertGroup, expected.insertGroup);
  QCOMPARE(shown.yesButton, expected.yesButton);
  QCOMPARE(shown.lookIn, expected.lookIn);
}

std::exception_ptr Thrown(auto exception) {
  try {
    throw exception;
  } catch (...) {
    return std::current_exception();
  }
}

template <typename Call>
std::exception_ptr ErrorOf(Call&& call) {
  try {
    call();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // The locale as QLocale::system() gives it at start-up. "" stands for no translation
  // installed, after the others: their translations went with them.
  void windowsSpeakTheLanguageOfTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("Slovak") << u"sk_SK"_s << u"sk"_s;
    QTest::newRow("English") << u"en_US"_s << u"en"_s;
    QTest::newRow("C locale: English") << u"C"_s << u"en"_s;
    QTest::newRow("a language Lumora lacks: English") << u"de_DE"_s << u"en"_s;
    QTest::newRow("Slovak outside Slovakia") << u"sk_CZ"_s << u"sk"_s;
    QTest::newRow("no translation: the texts of the code") << QString() << QString();
  }
  void windowsSpeakTheLanguageOfTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    std::optional<Translations> translations;
    if (!locale.isNull()) {
      translations.emplace(QLocale(locale));
      QCOMPARE(translations->language(), language);
    }
    CompareTexts(ShownTexts(), TextsOf(language));
  }

  // A translation put into the installed folder is taken before the one built in: here a
  // "Slovak" file that holds the English texts.
  void installedTranslationComesFirst() {
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    QVERIFY(QFile::copy(u":/i18n/lumora_en.qm"_s, installed.filePath(u"lumora_sk.qm"_s)));
    const Translations translations(QLocale(u"sk_SK"_s), {installed.path(), u":/i18n"_s});
    QCOMPARE(ShownTexts().width, kEnglish.width);
  }

  // The program as started: each row runs this test program again with the environment of
  // the row, and systemLocaleInTheChild checks the windows there.
  void startsInTheLanguageOfTheEnvironment_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("language");
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{u"LANG=en_US.UTF-8"_s} << u"en"_s;
    QTest::newRow("LANG=sk_SK.UTF-8") << QStringList{u"LANG=sk_SK.UTF-8"_s} << u"sk"_s;
    QTest::newRow("LANG=C") << QStringList{u"LANG=C"_s} << u"en"_s;
    QTest::newRow("LANGUAGE: German first, then Slovak")
        << QStringList{u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=de:sk"_s} << u"sk"_s;
    QTest::newRow("LC_ALL over LANG")
        << QStringList{u"LANG=sk_SK.UTF-8"_s, u"LC_ALL=en_US.UTF-8"_s} << u"en"_s;
  }
  void startsInTheLanguageOfTheEnvironment() {
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
      childEnvironment.remove(QString::fromLatin1(name));
    for (const QString& variable : environment)
      childEnvironment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    childEnvironment.insert(u"LUMORA_TEST_EXPECTED_LANGUAGE"_s, language);
    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"systemLocaleInTheChild"_s});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
    QVERIFY2(!output.contains("SKIP"), output.constData());
  }
  void systemLocaleInTheChild() {
    const QString language = qEnvironmentVariable("LUMORA_TEST_EXPECTED_LANGUAGE");
    if (language.isEmpty()) QSKIP("run by startsInTheLanguageOfTheEnvironment");
    const Translations translations(QLocale::system());  // as the program starts
    QCOMPARE(translations.language(), language);
    CompareTexts(ShownTexts(), TextsOf(language));
  }

  // The core's texts, translated where the windows show them: errors in the error box.
  void coreErrorsInTheErrorBox_data() {
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("details");
    const QString missing = QDir::temp().filePath(u"lumora-no-such-picture.jpg"_s);
    const QString notFoundReason = u"Dôvod: "_s + QString::fromLocal8Bit(std::strerror(ENOENT));
    const auto zeroHeight = [] {
      GallerySettings settings;
      settings.thumbnailHeight = "0";
      CheckedThumbnailSize(settings);
    };
    const auto wideThumbnail = [] {
      Transcoder().Run("/photos/a.jpg", {{}, "/web/thumb0.jpg", 70000, 100});
    };
    QTest::newRow("not a whole number, the field in the reason")
        << ErrorOf([] { ParseInteger("12a", "thumbnail width"); })
        << u"'12a' nie je platné celé číslo."_s << u"Dôvod: šírka náhľadu nie je celé číslo"_s;
    QTest::newRow("thumbnail side out of range")
        << ErrorOf(zeroHeight) << u"Výška náhľadu musí byť celé číslo od 1 do 65500, nie 0."_s
        << QString();
    QTest::newRow("thumbnail too large for a JPEG")
        << ErrorOf(wideThumbnail)
        << u"Náhľad s rozmermi 70000 x 100 pixelov sa nedá urobiť: "_s +
               u"každá strana musí mať od 1 do 65500."_s
        << QString();
    QTest::newRow("columns") << ErrorOf([] { BuildThumbnailTable(3, "0", "orig", "thumb"); })
                             << u"Počet stĺpcov musí byť aspoň 1, nie 0."_s << QString();
    QTest::newRow("a picture that cannot be opened, with the system's reason")
        << ErrorOf([&] { JpegDecoder().Open(ToPath(missing)); })
        << u"Súbor "_s + missing + u" sa nedá otvoriť."_s << notFoundReason;
    QTest::newRow("a file that cannot be created")
        << ErrorOf([] { TempFile("/no-such-folder/index.html"); })
        << u"Súbor /no-such-folder/index.html sa nedá vytvoriť."_s << notFoundReason;
    QTest::newRow("a BMP where no reader was given")
        << ErrorOf([] {
             try {
               Transcoder().Run("/photos/a.bmp", {"/web/orig0.jpg", {}, 0, 0});
             } catch (const UnreadableSource& unreadable) {
               std::rethrow_exception(unreadable.cause);  // as the run reports it
             }
           })
        << u"Obrázok /photos/a.bmp sa nedá prečítať: tento program číta iba "
           u"obrázky JPEG a HEIF."_s
        << QString();
    QTest::newRow("JPEG error, the file named below")
        << Thrown(JpegError(53, "/photos/a.bmp")) << u"Chyba JPEG č. 53."_s
        << u"Súbor: /photos/a.bmp"_s;
    QTest::newRow("another run into the destination")
        << Thrown(DestinationBusy("/web/trip"))
        << u"V priečinku /web/trip práve vytvára galériu iný beh; vytvorte galériu znova, keď "_s
               u"skončí."_s
        << QString();
    QTest::newRow("out of memory")
        << Thrown(std::bad_alloc()) << u"Nedostatok pamäte."_s << QString();
  }
  void coreErrorsInTheErrorBox() {
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, text);
    QFETCH(QString, details);
    QVERIFY(error);
    const Translations slovak(QLocale(u"sk_SK"_s));
    CapturedBoxes boxes;
    ShowError(nullptr, error);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, text);
    QCOMPARE(boxes.boxes().first().informativeText, details);
  }

  // The core's other texts: the information box, the column question, the totals and the
  // progress line of a real run.
  void coreTextsInTheWindows() {
    const Translations slovak(QLocale(u"sk_SK"_s));
    LumoraWindows windows;
    MainWindow& mainWindow = windows.mainWindow();
    {
      CapturedBoxes boxes;
      mainWindow.generatePage().findChild<QPushButton*>(u"Button1"_s)->click();
      QCOMPARE(boxes.texts(), QStringList{u"Najprv pridajte do galérie nejaké súbory."_s});
    }

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString picture = folder.filePath(u"a.jpg"_s);
    WriteJpeg(picture, 40, 30);
    QSignalSpy totalsShown(&windows.galleryListWindow(), &GalleryListWindow::totalsShown);
    windows.galleryList().Append(ToPath(picture));
    QVERIFY(totalsShown.wait());
    QCOMPARE(windows.galleryListWindow().statusText(0), u"Pridané súbory: 1"_s);
    QVERIFY(windows.galleryListWindow().statusText(1).startsWith(u"Celková veľkosť: "_s));

    std::optional<TextRequest> question;
    const TextProvider previous = SetTextProvider([&](QWidget*, const TextRequest& request) {
      question = request;
      return std::optional<QString>(u"2"_s);
    });
    mainWindow.editPage().findChild<QPushButton*>(u"BitBtn2"_s)->click();
    SetTextProvider(previous);
    QVERIFY(question);
    QCOMPARE(question->title, u"Tabuľka náhľadov"_s);
    QCOMPARE(question->label, u"Koľko stĺpcov náhľadov na stránku ?"_s);
    QCOMPARE(question->text, u"6"_s);  // an answer, not a text to translate

    mainWindow.generatePage()
        .findChild<QLineEdit*>(u"LabeledEdit1"_s)
        ->setText(folder.filePath(u"gallery"_s));
    ScriptedFileNames noPage;  // the page's save dialog cancelled: the run goes on
    CapturedBoxes boxes;
    mainWindow.generatePage().findChild<QPushButton*>(u"Button1"_s)->click();
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(windows.progressWindow().findChild<QLabel*>(u"Label1"_s)->text(),
             u"Spracúva sa súbor : "_s + picture);
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::LanguageTest)
#include "language_test.moc"
