// The program's command line: what it asks for, the files and folders it puts into the
// gallery list, and --help and --version answered by the real program without a display.

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeView>

#include "browse_page.h"
#include "command_line.h"
#include "gallery_list_window.h"
#include "language.h"
#include "lumora_windows.h"
#include "main_window.h"
#include "preferences.h"
#include "qt_text.h"
#include "shell_list_view.h"
#include "ui_test_support.h"

using namespace Qt::StringLiterals;

// Lets FolderPictures be a column of a test table: QtTest keeps the values of addColumn and QFETCH
// by metatype. The macro specialises a template in the global namespace, so it stands outside
// lumora.
Q_DECLARE_METATYPE(lumora::FolderPictures)

namespace lumora::test {
namespace {

using Request = CommandLine::Request;

// Keeps the order and any duplicates of the list, so a comparison with the result checks these as
// well as the names.
QStringList Entries(const GalleryList& list) {
  QStringList entries;
  for (const std::string& entry : list.Entries()) entries << FromPath(entry);
  return entries;
}

// Makes the missing parent folders, then a file of one byte. The chain stops at the first step
// that fails. The content is no picture, so tests that use this helper depend on file names alone.
// The byte is flushed when the QFile goes out of scope.
bool WriteFile(const QString& path) {
  QFile file(path);
  return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
         file.write("x") == 1;
}

// The status stays -1 for a run that did not start, did not end in time or crashed, so none of
// these can pass for the 0 or 2 of a program that ended by itself.
struct Answer {
  int status = -1;
  QString out;
  QString err;
};

// Runs the real program with no display to open a window on: Qt's X11 platform and no
// DISPLAY, as on a text console or over ssh.
Answer RunWithoutDisplay(const QStringList& arguments, const QString& language = u"C"_s) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG for messages. With them gone, the
  // language is the one given as the argument, whatever the tester's own environment says.
  for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"LANGUAGE"_s, u"LC_ALL"_s,
                              u"LC_MESSAGES"_s})
    environment.remove(name);
  // Making a QApplication on this platform without a display aborts the program. An answer with
  // status 0 therefore shows that the options were handled before that point.
  environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
  environment.insert(u"LANG"_s, language);
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(LUMORA_PROGRAM), arguments);
  // False also when the program could not be started. A running program is killed and waited for,
  // so that the QProcess is not destroyed while its child still runs.
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    return {};
  }
  // The exit code means something after a normal exit alone, so a crash is turned into -1.
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          QString::fromUtf8(program.readAllStandardOutput()),
          QString::fromUtf8(program.readAllStandardError())};
}

}  // namespace

// Works from the inside out: the parser by itself, then paths put into windows made in this
// process, then the real program as a child process. QtTest runs a slot once for each row of the
// slot with the same name and "_data".
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QStringList>("arguments");  // after the program's name
    QTest::addColumn<int>("request");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("problem");
    // Rows that expect no paths or no problem leave these arguments out and compare with empty
    // values. The request is stored as an int, so that enum needs no metatype.
    const auto row = [](const char* name, const QStringList& arguments, Request request,
                        const QStringList& paths = {}, const QString& problem = {}) {
      QTest::newRow(name) << arguments << int(request) << paths << problem;
    };
    row("nothing", {}, Request::Windows);
    row("files and folders, in order", {u"b.jpg"_s, u"/photos/"_s, u"a.JPG"_s}, Request::Windows,
        {u"b.jpg"_s, u"/photos/"_s, u"a.JPG"_s});
    // What follows "--" is a path even if it looks like an option; "--" itself is not among the
    // paths.
    row("-- ends the options", {u"--"_s, u"--help"_s, u"-v"_s}, Request::Windows,
        {u"--help"_s, u"-v"_s});
    row("--help", {u"--help"_s}, Request::Help);
    row("-h", {u"-h"_s}, Request::Help);
    row("--version", {u"--version"_s}, Request::Version);
    row("-v", {u"-v"_s}, Request::Version);
    row("--help among paths", {u"a.jpg"_s, u"--help"_s}, Request::Help);
    // An option that asks for an answer wins over an unknown one, even a preceding one, and the
    // problem stays empty.
    row("--version after an unknown option", {u"--bogus"_s, u"--version"_s}, Request::Version);
    // Read before the application has taken its own options out of the line.
    row("--help after Qt's options", {u"-platform"_s, u"xcb"_s, u"--help"_s}, Request::Help);
    // The problem names the option without its dashes, and the path after it is not reported.
    row("unknown option", {u"--bogus"_s, u"a.jpg"_s}, Request::Wrong, {},
        u"Unknown option 'bogus'."_s);
    row("unknown short option", {u"-x"_s}, Request::Wrong, {}, u"Unknown option 'x'."_s);
  }
  void parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QStringList, paths);
    QFETCH(QString, problem);
    // The parser expects the program's name first, as in argv; the rows leave it out.
    const CommandLine commandLine = ParseCommandLine(QStringList{u"lumora"_s} + arguments);
    QCOMPARE(int(commandLine.request), request);
    QCOMPARE(commandLine.paths, paths);
    QCOMPARE(commandLine.problem, problem);
  }

  // As "Add to gallery": a file as it is, whatever it holds; a folder, every picture below it,
  // the other files counted.
  void pathsReachTheGalleryList() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString root = folder.path();
    for (const QString& file : {u"holiday/a.JPG"_s, u"holiday/b.jpg"_s, u"holiday/notes.txt"_s,
                                u"holiday/beach/c.JPG"_s, u"single.jpg"_s, u"notes.txt"_s})
      QVERIFY(WriteFile(root + u'/' + file));
    const QString previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root));  // relative paths are taken from here
    LumoraWindows windows;
    CapturedBoxes boxes;

    // Three ways to write a path: relative, a folder with a trailing slash, and relative with
    // "./". The list is expected to hold absolute, cleaned paths for them.
    const std::size_t passedOver = AddCommandLinePaths(
        windows.galleryList(), {u"single.jpg"_s, root + u"/holiday/"_s, u"./notes.txt"_s},
        FolderPictures::Every, &windows.mainWindow());
    // The current folder belongs to the whole process. It is put back before the comparisons, as a
    // failed one would leave the slot at once.
    QVERIFY(QDir::setCurrent(previousFolder));

    QVERIFY(boxes.boxes().isEmpty());
    // Follows the order of the arguments; within the folder, its own files come before those of
    // "beach". The text file named by itself is in the list, the one found in the folder is not.
    const QStringList expected{root + u"/single.jpg"_s, root + u"/holiday/a.JPG"_s,
                               root + u"/holiday/b.jpg"_s, root + u"/holiday/beach/c.JPG"_s,
                               root + u"/notes.txt"_s};
    QCOMPARE(Entries(windows.galleryList()), expected);
    QCOMPARE(passedOver, std::size_t{1});  // holiday/notes.txt
    // The rows of the list box show that the window follows the list, not just that the list was
    // filled.
    auto* list = windows.galleryListWindow().findChild<QAbstractItemView*>(u"ListBox1"_s);
    QCOMPARE(list->model()->rowCount(), expected.size());
  }

  // `lumora FOLDER` collects as the preferences say, and the status bar tells what the
  // folder held that is not a picture.
  void folderPicturesFollowThePreferences_data() {
    QTest::addColumn<FolderPictures>("fromFolders");
    QTest::addColumn<QStringList>("pictures");
    QTest::newRow("every picture")
        << FolderPictures::Every << QStringList{u"a.JPG"_s, u"b.jpeg"_s, u"c.heic"_s};
    QTest::newRow("only *.JPG") << FolderPictures::JpgOnly << QStringList{u"a.JPG"_s};
  }
  void folderPicturesFollowThePreferences() {
    QFETCH(FolderPictures, fromFolders);
    QFETCH(QStringList, pictures);
    const Translations english{QLocale(u"en_GB"_s)};  // the count's forms
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString root = folder.path();
    for (const QString& file :
         {u"a.JPG"_s, u"b.jpeg"_s, u"c.heic"_s, u"notes.txt"_s, u"todo.md"_s, u"IMG.jpg.zip"_s})
      QVERIFY(WriteFile(root + u'/' + file));
    // Where the program keeps its preferences, here in the test configuration folder.
    QCoreApplication::setOrganizationName(u"Lumora"_s);
    QCoreApplication::setApplicationName(u"Lumora"_s);
    Preferences preferences;
    preferences.fromFolders = fromFolders;
    // OpenCommandLinePaths has no parameter for the choice, so the stored preferences are the way
    // to hand it over; they must be written before the call.
    SavePreferences(preferences);
    // Runs even when a comparison fails and leaves the slot, so later tests meet the default
    // preferences.
    const auto defaults = qScopeGuard([] { SavePreferences(Preferences{}); });
    LumoraWindows windows;

    OpenCommandLinePaths(windows, {root});

    QStringList expected;
    for (const QString& name : pictures) expected.append(root + u'/' + name);
    QCOMPARE(Entries(windows.galleryList()), expected);
    QCOMPARE(windows.mainWindow().passedOverText(),
             u"Passed over 3 files that are not pictures."_s);
  }

  // The Browse page opens in the first folder named, a missing one passed over; the paths
  // reach the gallery list as ever.
  void firstFolderOpensTheBrowsePage() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString root = folder.path();
    for (const QString& file : {u"single.jpg"_s, u"holiday/a.JPG"_s, u"later/b.JPG"_s})
      QVERIFY(WriteFile(root + u'/' + file));
    LumoraWindows windows;
    CapturedBoxes boxes;

    // The first path is a file and the second does not exist, so "holiday" is the first folder
    // that can be shown; "later" must not take its place.
    OpenCommandLinePaths(windows, {root + u"/single.jpg"_s, root + u"/gone"_s,
                                   root + u"/holiday/"_s, root + u"/later"_s});

    auto* list = windows.mainWindow().browsePage().findChild<ShellListView*>(u"ShellListView1"_s);
    QVERIFY(list);
    QCOMPARE(list->folder(), root + u"/holiday"_s);
    auto* tree = windows.mainWindow().browsePage().findChild<QTreeView*>(u"ShellTreeView1"_s);
    // The cast is unchecked: it relies on the tree showing a QFileSystemModel directly, without a
    // proxy between them.
    const auto* treeModel = static_cast<const QFileSystemModel*>(tree->model());
    QCOMPARE(treeModel->filePath(tree->currentIndex()), root + u"/holiday"_s);
    QCOMPARE(Entries(windows.galleryList()),
             (QStringList{root + u"/single.jpg"_s, root + u"/holiday/a.JPG"_s,
                          root + u"/later/b.JPG"_s}));
    QCOMPARE(boxes.boxes().size(), 1);  // the missing folder, named
    // With files alone there is no folder to open, and the answer is an empty string.
    QCOMPARE(FolderToBrowse({root + u"/single.jpg"_s}), QString());
  }

  void missingPathsAreNamedAndTheOthersAdded() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString picture = folder.filePath(u"picture.jpg"_s);
    QVERIFY(WriteFile(picture));
    const QString missing = folder.filePath(u"missing.jpg"_s);
    const QString missingFolder = folder.filePath(u"gone"_s);
    LumoraWindows windows;
    CapturedBoxes boxes;

    AddCommandLinePaths(windows.galleryList(), {missing, picture, missingFolder + u'/'},
                        FolderPictures::Every, &windows.mainWindow());

    QCOMPARE(Entries(windows.galleryList()), QStringList{picture});
    QCOMPARE(boxes.boxes().size(), 1);
    const MessageBoxRequest& box = boxes.boxes().first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text, u"Not added to the gallery: no such file or folder."_s);
    // One box for both missing paths, a line each in the order given. The slash added to the
    // folder above is gone from its line.
    QCOMPARE(box.informativeText, missing + u'\n' + missingFolder);
  }

  void helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("printed");  // lines of standard output, among others
    const QString version = u"Lumora "_s + QStringLiteral(LUMORA_VERSION);
    QTest::newRow("--help") << QStringList{u"--help"_s} << u"C"_s
                            << QStringList{u"  -h, --help     Shows this help and ends."_s,
                                           u"  -v, --version  Shows the version and ends."_s,
                                           u"  PATH           A file or folder for the gallery list."_s};
    // One translated line is enough to show that the help follows LANG.
    QTest::newRow("--help in Slovak")
        << QStringList{u"--help"_s} << u"sk_SK.UTF-8"_s
        << QStringList{u"  -h, --help     Zobrazí túto pomoc a skončí."_s};
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"C"_s << QStringList{version};
    QTest::newRow("-v with paths") << QStringList{u"/photos"_s, u"-v"_s} << u"C"_s
                                   << QStringList{version};
  }
  void helpAndVersionNeedNoDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QStringList, printed);
    const Answer answer = RunWithoutDisplay(arguments, language);
    QCOMPARE(answer.status, 0);
    const QStringList lines = answer.out.split(u'\n');
    // Whole lines are compared, so the indent and the alignment of the columns count; the output
    // may hold further lines.
    for (const QString& line : printed) QVERIFY2(lines.contains(line), qPrintable(answer.out));
    // A complaint from Qt about the missing display would turn up here.
    QVERIFY2(answer.err.isEmpty(), qPrintable(answer.err));
  }

  // Found with the application made, which needs a platform: offscreen here. No window
  // opens and the program ends at once.
  void wrongCommandLineEndsWithStatus2() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // RunWithoutDisplay cannot serve here, since it sets a platform that needs a display.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"LANG"_s, u"C"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LUMORA_PROGRAM), {u"--bogus"_s, u"/photos"_s});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardOutput().isEmpty());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // Looks for the message within the output, so other lines, such as a platform plugin's, do no
    // harm.
    QVERIFY2(err.contains(u"Unknown option 'bogus'.\n\"lumora --help\" lists the options.\n"_s),
             qPrintable(err));
  }
};

}  // namespace lumora::test

LUMORA_UI_TEST_MAIN(lumora::test::CommandLineTest)
#include "command_line_test.moc"
