#pragma once
// The language the windows speak. The texts in the code are the program's own, a mix of
// English and Slovak written without accents ("Sirka : ", "Vlozit"); a translation turns them
// into readable English or into Slovak with its accents. Slovak goes to a user whose languages
// include Slovak before any other language Lumora has; everyone else gets English. Qt's own
// texts (the buttons and dialogs it draws) follow in the same language. Without a
// translation installed the windows show the texts as the code has them.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace lumora {

// Where the translations are looked for, first to last: the folder the installation puts
// them in (share/lumora/translations beside the program's bin folder), where a corrected or
// an added language is used without building the program again, then the copies built into
// the program, which the build tree and the tests use.
QStringList TranslationFolders();

class Translations {
 public:
  // Installs into the application the program's translation for `locale` and Qt's own for
  // the same language; they stay installed as long as this lives. At start-up `locale` is
  // QLocale::system(): on Linux LANGUAGE, LC_ALL, LC_MESSAGES and LANG decide, in that order.
  // Needs the application object.
  explicit Translations(const QLocale& locale, const QStringList& folders = TranslationFolders());
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // The language of the program's texts, "en" or "sk"; empty when no translation was found
  // (the program is then shown with the texts of its code).
  QString language() const;

 private:
  QTranslator program_;
  QTranslator qt_;
};

}  // namespace lumora
