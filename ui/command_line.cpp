/*
 * Turns the program's arguments into a request and then answers it, on the terminal or in the
 * windows. ArgumentsOf decodes the raw arguments and ParseCommandLine sorts them into a
 * CommandLine, whose request decides the rest: AnswerOnTerminal prints and returns a result code,
 * while OpenCommandLinePaths takes the paths to the Browse page and the gallery list. Parsing and
 * the help text describe their options through one function, so an option added there reaches
 * both.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "browse_page.h"
#include "gallery_additions.h"
#include "generate_page.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "prompts.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

// Gives the texts below their context in the translations.
class Text {
  Q_DECLARE_TR_FUNCTIONS(lumora::CommandLine)
};

const QString kHelp = u"help"_s;
const QString kVersion = u"version"_s;

// The options, with the texts of --help in the language installed when this is called.
void DescribeOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      Text::tr("Makes web galleries from photos and pictures. The windows open with the\n"
               "files and folders given in the gallery list, as \"Add to gallery\" adds them:\n"
               "a folder adds every picture below it, or only its *.JPG files when the\n"
               "preferences say so."));
  parser.addOption({{u"h"_s, kHelp}, Text::tr("Shows this help and ends.")});
  parser.addOption({{u"v"_s, kVersion}, Text::tr("Shows the version and ends.")});
  parser.addPositionalArgument(u"PATH"_s, Text::tr("A file or folder for the gallery list."),
                               u"[PATH...]"_s);
}

void Print(std::FILE* stream, const QString& text) {
  // The byte array is a temporary that lives until this statement ends, long enough for fputs to
  // read from it.
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

}  // namespace

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  DescribeOptions(parser);
  // parse() only reports a mistake, where process() would print it and end the program itself.
  // Options it knows stay set after a mistake, so `--bogus --help` still gives Help: `understood`
  // must be looked at after both of them.
  const bool understood = parser.parse(arguments);
  CommandLine commandLine;
  if (parser.isSet(kHelp)) {
    commandLine.request = CommandLine::Request::Help;
  } else if (parser.isSet(kVersion)) {
    commandLine.request = CommandLine::Request::Version;
  } else if (!understood) {
    commandLine.request = CommandLine::Request::Wrong;
    commandLine.problem = parser.errorText();
  } else {
    commandLine.paths = parser.positionalArguments();
  }
  return commandLine;
}

int AnswerOnTerminal(const CommandLine& commandLine) {
  switch (commandLine.request) {
    case CommandLine::Request::Help: {
      // This parser is given no arguments; it is filled with the options only to build the help
      // text from them.
      QCommandLineParser parser;
      DescribeOptions(parser);
      Print(stdout, parser.helpText());
      return 0;
    }
    case CommandLine::Request::Version:
      Print(stdout, ProgramTitle() + u' ' + QStringLiteral(LUMORA_VERSION) + u'\n');
      return 0;
    case CommandLine::Request::Wrong:
      Print(stderr,
            commandLine.problem + u'\n' + Text::tr("\"lumora --help\" lists the options.") + u'\n');
      return 2;
    case CommandLine::Request::Windows:
      break;  // the windows answer it
  }
  return 0;
}

namespace {

void WarnOfMissingPaths(const QStringList& missing, QWidget* parent) {
  ShowMessageBox(parent, {QMessageBox::Warning, ProgramTitle(),
                          Text::tr("Not added to the gallery: no such file or folder."),
                          missing.join(u'\n'), QMessageBox::Ok});
}

}  // namespace

// (Its message is WarnOfMissingPaths': lupdate loses the context of a tr() in a function
// whose return type starts with "std::".)
std::size_t AddCommandLinePaths(GalleryList& list, const QStringList& paths,
                                FolderPictures fromFolders, QWidget* parent) {
  QStringList found;
  QStringList missing;
  for (const QString& path : paths) {
    // A relative path is resolved against the current directory: in /data, `./a.jpg` becomes
    // /data/a.jpg.
    const QFileInfo file(path);
    (file.exists() ? found : missing) << QDir::cleanPath(file.absoluteFilePath());
  }
  const std::size_t passedOver = AddToGallery(list, found, fromFolders);
  // What exists has been added by now, so one mistyped path does not keep the others out.
  if (!missing.isEmpty()) WarnOfMissingPaths(missing, parent);
  return passedOver;
}

QString FolderToBrowse(const QStringList& paths) {
  for (const QString& path : paths) {
    // Files and missing paths are skipped: `a.jpg trips more` gives trips when trips and more are
    // both folders.
    const QFileInfo file(path);
    if (file.isDir()) return QDir::cleanPath(file.absoluteFilePath());
  }
  return {};
}

void OpenCommandLinePaths(LumoraWindows& windows, const QStringList& paths) {
  MainWindow& window = windows.mainWindow();
  const QString folder = FolderToBrowse(paths);
  // With only files given, the Browse page is left as it is.
  if (!folder.isEmpty()) window.browsePage().showFolder(folder);
  window.showPassedOver(AddCommandLinePaths(
      windows.galleryList(), paths, window.generatePage().preferences().fromFolders, &window));
}

}  // namespace lumora
