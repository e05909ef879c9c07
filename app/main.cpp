// Start-up: the program's names, the command line, the application with its error box, the
// user's language, the three windows with the files given, the event loop.

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include "command_line.h"
#include "error_box.h"
#include "language.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "memory_tuning.h"

using namespace Qt::StringLiterals;

namespace {

// What --help and --version print, in the user's language, without the windows'
// application, which would need a display.
int AnswerWithoutWindows(int argc, char** argv, const lumora::CommandLine& commandLine) {
  QCoreApplication application(argc, argv);
  const lumora::Translations translations(QLocale::system());
  return lumora::AnswerOnTerminal(commandLine);
}

}  // namespace

int main(int argc, char** argv) {
  lumora::KeepFreedMemoryInProcess();  // before any thread starts
  // The preferences are kept under these names: ~/.config/Lumora/Lumora.conf.
  QCoreApplication::setOrganizationName(u"Lumora"_s);
  QCoreApplication::setApplicationName(u"Lumora"_s);
  QCoreApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));

  using Request = lumora::CommandLine::Request;
  // Read once before any application exists, for --help and --version. Anything else waits
  // for the application, which takes Qt's own options ("-style ...") out of the line first.
  const lumora::CommandLine early = lumora::ParseCommandLine(lumora::ArgumentsOf(argc, argv));
  if (early.request == Request::Help || early.request == Request::Version)
    return AnswerWithoutWindows(argc, argv, early);

  lumora::LumoraApplication application(argc, argv);
  // Closing the main window ends the program; the other two windows only hide.
  QApplication::setQuitOnLastWindowClosed(false);
  // Before the windows: they take their texts when they are made.
  const lumora::Translations translations(QLocale::system());
  const lumora::CommandLine commandLine = lumora::ParseCommandLine(QApplication::arguments());
  if (commandLine.request != Request::Windows) return lumora::AnswerOnTerminal(commandLine);

  lumora::LumoraWindows windows;
  lumora::OpenCommandLinePaths(windows, commandLine.paths);
  return QApplication::exec();
}
