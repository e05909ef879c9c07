#pragma once
// Every message box, input box and file dialog of the program goes through here, so that
// tests can answer them instead of blocking on them: a replaceable handler for message boxes,
// replaceable providers of answers and of file names. (The box at the end of a run blocks
// nothing and is a window of its own: run_report.h.)

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace lumora {

// The program's title: the title of its error and information boxes.
QString ProgramTitle();

struct MessageBoxRequest {
  QMessageBox::Icon icon = QMessageBox::Information;
  QString title;
  QString text;
  QString informativeText;  // a second, smaller paragraph; empty for none
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  // The answer when the box is closed with Escape or its close button instead of a button;
  // NoButton leaves that to QMessageBox, which then answers No or Cancel when it has one.
  QMessageBox::StandardButton closedAnswer = QMessageBox::NoButton;
  // The button Enter presses; NoButton leaves that to QMessageBox.
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  // Captions in place of the standard ones ("Replace" for Yes), button by button.
  QList<QPair<QMessageBox::StandardButton, QString>> buttonTexts{};
  // The main text can be selected and copied (a path to open by hand).
  bool selectableText = false;
};

// Shows the box and returns the button that closed it.
using MessageBoxHandler =
    std::function<QMessageBox::StandardButton(QWidget* parent, const MessageBoxRequest&)>;

// Replaces the way boxes are shown and returns the handler in use before. An empty handler
// brings back the real QMessageBox.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const MessageBoxRequest& request);

// A plain information box with one OK button ("add some files first", "done").
void ShowInformation(QWidget* parent, const QString& text);
// A question with the buttons Yes and No. Returns the button pressed; a real box closed
// with Escape or its close button answers No.
QMessageBox::StandardButton AskYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                     const QString& text);
// The same question telling a box closed without an answer (Escape or its close button)
// apart from No: that answers Cancel.
QMessageBox::StandardButton AskYesNoOrClose(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text);

struct FileNameRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  QString caption;
  QString folder;           // where the dialog starts; empty for the current folder
  QStringList nameFilters;  // Qt name filters such as "*.html (*.html)"
  QString proposedName{};   // the name a save dialog offers in `folder`; empty for none
};

// The name filter offered first where any file may be opened. "*.*" stands for every file,
// as it does on Windows: names without a dot ("index") are listed too, and so are names in
// any case ("IMG_0001.JPG"), which desktop dialogs that match patterns with case would hide
// behind a filter such as "*.jpg".
QString AnyFileFilter();

// Asks whether to replace the file `path` that a save dialog was given, with "Replace" the
// default button: saving again under the name offered (a gallery's "index.html") is the
// usual case. Returns true for Replace; No, Escape and the close button answer false.
bool ConfirmReplace(QWidget* parent, const QString& path);

// Returns the chosen file name, or an empty text when the user cancelled. The real save
// dialog asks ConfirmReplace for a file that exists, and is shown again, at that name, when
// the answer is no.
using FileNameProvider = std::function<QString(QWidget* parent, const FileNameRequest&)>;

// Replaces the file dialogs and returns the provider in use before. An empty provider
// brings back the real QFileDialog.
FileNameProvider SetFileNameProvider(FileNameProvider provider);
QString AskFileName(QWidget* parent, const FileNameRequest& request);

// An input box: a question with a line of text to answer, offered with `text`.
struct TextRequest {
  QString title;
  QString label;
  QString text;
};

// Returns the answer, or no value when the user cancelled.
using TextProvider = std::function<std::optional<QString>(QWidget* parent, const TextRequest&)>;

// Replaces the input box and returns the provider in use before. An empty provider brings
// back the real QInputDialog.
TextProvider SetTextProvider(TextProvider provider);
std::optional<QString> AskText(QWidget* parent, const TextRequest& request);

}  // namespace lumora
