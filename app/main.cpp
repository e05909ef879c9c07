// Start-up: the application with its error box, the three windows, the event loop.

#include <QString>

#include "error_box.h"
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

  lumora::LumoraWindows windows;
  return QApplication::exec();
}
