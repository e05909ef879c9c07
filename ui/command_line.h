#pragma once
// The program's command line. `lumora [PATH...]` starts the windows with those files and
// folders in the gallery list, added as "Add to gallery" adds them, and the Browse page in
// the first folder given; `--help` and `--version` answer on standard output and end the
// program, and need no display.

#include <QString>
#include <QStringList>
#include <cstddef>

#include "folder_pictures.h"
#include "gallery_list.h"

class QWidget;

namespace lumora {

class LumoraWindows;

struct CommandLine {
  enum class Request { Windows, Help, Version, Wrong };
  Request request = Request::Windows;
  QStringList paths;  // Windows: the files and folders as given, in order
  QString problem;    // Wrong: what is wrong, one sentence
};

// The arguments as the system passed them, the program's name first, before an application
// object exists to decode them.
QStringList ArgumentsOf(int argc, char** argv);

// Reads the arguments, the program's name first. "--" ends the options: every argument
// after it is a path. --help and --version win over whatever else is on the line.
CommandLine ParseCommandLine(const QStringList& arguments);

// For every request but Windows: prints the help or the version on standard output and
// returns 0, or prints the problem on standard error and returns 2. Needs an application
// object (without a display, QCoreApplication will do), whose translations it speaks.
int AnswerOnTerminal(const CommandLine& commandLine);

// Adds the paths to the gallery list as "Add to gallery" adds them, each made absolute, a
// folder's pictures as `fromFolders` says. Those that do not exist are left out and named in
// one warning box over `parent`. Returns how many files the folders held that are not
// pictures.
std::size_t AddCommandLinePaths(GalleryList& list, const QStringList& paths,
                                FolderPictures fromFolders, QWidget* parent);

// The first of the paths that is a folder, absolute and clean, for the Browse page to open
// in; empty when none is.
QString FolderToBrowse(const QStringList& paths);

// The paths into the gallery list (AddCommandLinePaths, as the preferences say), the files
// passed over said in the status bar, and the Browse page opened at FolderToBrowse when
// there is one.
void OpenCommandLinePaths(LumoraWindows& windows, const QStringList& paths);

}  // namespace lumora
