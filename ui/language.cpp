#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

// lumora_en.qm, lumora_sk.qm ...
const QString kProgramFile = u"lumora"_s;
// English is for everyone whose languages Lumora does not have.
const QString kFallbackLanguage = u"en"_s;

// Qt 6 names the buttons of its message and input boxes in the context "QPlatformTheme",
// which Debian's Slovak translation of Qt (qtbase_sk.qm, made for older versions) lacks: a
// Slovak question would offer "Yes" and "No", and the box at the end of a run "Close". The program's translations carry them; lupdate
// collects them from here, and Qt looks them up in every translation installed.
[[maybe_unused]] constexpr const char* kStandardButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),
};

bool LoadForLocale(QTranslator& translator, const QLocale& locale, const QStringList& folders) {
  for (const QString& folder : folders) {
    // Tries each of the user's languages in order of preference ("sk_SK", then "sk").
    if (translator.load(locale, kProgramFile, u"_"_s, folder)) return true;
  }
  return false;
}

}  // namespace

QStringList TranslationFolders() {
  const QString installed =
      QDir(QCoreApplication::applicationDirPath()).filePath(u"../share/lumora/translations"_s);
  return {QDir::cleanPath(installed), u":/i18n"_s};
}

Translations::Translations(const QLocale& locale, const QStringList& folders) {
  if (!LoadForLocale(program_, locale, folders) &&
      !LoadForLocale(program_, QLocale(kFallbackLanguage), folders))
    return;
  QCoreApplication::installTranslator(&program_);
  // Qt's dialogs and buttons in the language of the program's texts, not in a language of
  // the user's that Lumora lacks: one language in every window.
  if (qt_.load(QLocale(program_.language()), u"qtbase"_s, u"_"_s,
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qt_);
}

Translations::~Translations() {
  // Removing a translator that was never installed does nothing.
  QCoreApplication::removeTranslator(&qt_);
  QCoreApplication::removeTranslator(&program_);
}

QString Translations::language() const { return program_.language(); }

}  // namespace lumora
