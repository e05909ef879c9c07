// Start-up: the application with its error box, the user's language, the three windows,
// the event loop.

#include <QLocale>
#include <QString>

#include "error_box.h"
#include "language.h"
#include "lumora_windows.h"
#include "memory_tuning.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
  lumora::KeepFreedMemoryInProcess();  // before any thread starts
  lumora::LumoraApplication application(argc, argv);
  QApplication::setApplicationName(u"Lumora"_s);
  QApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
  // Closing the main window ends the program; the other two windows only hide.
  QApplication::setQuitOnLastWindowClosed(false);
  // Before the windows: they take their texts when they are made.
  const lumora::Translations translations(QLocale::system());

  lumora::LumoraWindows windows;
  return QApplication::exec();
}
