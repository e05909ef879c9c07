// Start-up: the application with its error box, the three windows, the event loop.

#include <QString>

#include "error_box.h"
#include "lumora_windows.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
  lumora::LumoraApplication application(argc, argv);
  QApplication::setApplicationName(u"Lumora"_s);
  QApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
  // Closing the main window ends the program; the other two windows only hide.
  QApplication::setQuitOnLastWindowClosed(false);

  lumora::LumoraWindows windows;
  return QApplication::exec();
}
