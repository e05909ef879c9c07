/*
 * Puts message boxes, file dialogs and text questions behind three replaceable functions, each
 * kept in a function-local static that starts out as the real Qt dialog. A setter swaps the
 * function and hands back the previous one, so a caller can restore it afterwards. The yes/no,
 * information and replace questions are built on ShowMessageBox, so a handler set there answers
 * them as well, including the question the real save dialog asks. The statics have no lock, so
 * setting and asking belong on one thread.
 */
#include "prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPushButton>
#include <utility>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

QMessageBox::StandardButton ShowRealMessageBox(QWidget* parent, const MessageBoxRequest& request) {
  QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
  box.setInformativeText(request.informativeText);
  if (request.closedAnswer != QMessageBox::NoButton) {
    // A button that is never shown stands for closing the box: Escape and the close button
    // press it, and none of the visible buttons is taken for it.
    QAbstractButton* closed = box.addButton(request.closedAnswer);
    closed->hide();
    box.setEscapeButton(closed);
  }
  if (request.defaultButton != QMessageBox::NoButton) box.setDefaultButton(request.defaultButton);
  // box.button() gives null for a button the box does not have, so a caption for an absent button
  // is skipped.
  for (const auto& [button, caption] : request.buttonTexts)
    if (QAbstractButton* shown = box.button(button)) shown->setText(caption);
  if (request.selectableText)
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The cast holds because the box has standard buttons only, for which exec() returns the
  // StandardButton value.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Gives the texts below their context in the translations.
class Text {
  Q_DECLARE_TR_FUNCTIONS(lumora::Prompts)
};

// Saving loops until the user cancels, names a file that does not exist, or agrees to replace one;
// opening asks once. The filters are joined the way QFileDialog expects: "*.html (*.html)" and
// "*.* (*)" become "*.html (*.html);;*.* (*)".
QString AskRealFileName(QWidget* parent, const FileNameRequest& request) {
  const QString filter = request.nameFilters.join(u";;"_s);
  if (request.mode == FileNameRequest::Mode::Save) {
    // Given a file's path, the dialog starts in its folder with its name filled in.
    QString start = request.proposedName.isEmpty()
                        ? request.folder
                        : QDir(request.folder).filePath(request.proposedName);
    // Qt's own question would have "No" as its default button.
    for (;;) {
      const QString name = QFileDialog::getSaveFileName(parent, request.caption, start, filter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
      // exists() follows links and is false for a link whose target is gone; the isSymLink() test
      // makes such a name count as taken too.
      const QFileInfo file(name);
      if (name.isEmpty() || !(file.exists() || file.isSymLink()) || ConfirmReplace(parent, name))
        return name;
      // After a No to "/out/index.html" the dialog opens again in /out with index.html filled in.
      start = name;
    }
  }
  return QFileDialog::getOpenFileName(parent, request.caption, request.folder, filter);
}

// Returns a reference, so that the setter can exchange the stored handler in place.
MessageBoxHandler& CurrentMessageBoxHandler() {
  static MessageBoxHandler handler = ShowRealMessageBox;
  return handler;
}

FileNameProvider& CurrentFileNameProvider() {
  static FileNameProvider provider = AskRealFileName;
  return provider;
}

}  // namespace

QString ProgramTitle() { return u"Lumora"_s; }

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  // With the real box put in for an empty handler, the stored function can be called without a
  // test; calling an empty std::function throws.
  if (!handler) handler = ShowRealMessageBox;
  return std::exchange(CurrentMessageBoxHandler(), std::move(handler));
}

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const MessageBoxRequest& request) {
  // A copy, so that a handler may replace itself while it runs.
  const MessageBoxHandler handler = CurrentMessageBoxHandler();
  return handler(parent, request);
}

void ShowInformation(QWidget* parent, const QString& text) {
  ShowMessageBox(parent, {QMessageBox::Information, ProgramTitle(), text, {}, QMessageBox::Ok});
}

QMessageBox::StandardButton AskYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                     const QString& text) {
  return ShowMessageBox(parent, {icon, title, text, {}, QMessageBox::Yes | QMessageBox::No});
}

QMessageBox::StandardButton AskYesNoOrClose(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text) {
  // The last value is closedAnswer, not a third button: the real box adds Cancel hidden and
  // returns it when closed with Escape.
  return ShowMessageBox(
      parent, {icon, title, text, {}, QMessageBox::Yes | QMessageBox::No, QMessageBox::Cancel});
}

bool ConfirmReplace(QWidget* parent, const QString& path) {
  const QFileInfo file(path);
  MessageBoxRequest request{
      QMessageBox::Question, ProgramTitle(),
      Text::tr("%1 already exists in %2.")
          .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
      Text::tr("Do you want to replace it?"),
      // Escape and the close button answer No, as a box without Cancel does.
      QMessageBox::Yes | QMessageBox::No};
  request.defaultButton = QMessageBox::Yes;
  request.buttonTexts = {{QMessageBox::Yes, Text::tr("Replace")}};
  // Any answer but Yes counts as a refusal, so an unexpected one from a replaced handler never
  // leads to overwriting.
  return ShowMessageBox(parent, request) == QMessageBox::Yes;
}

QString AnyFileFilter() { return u"*.* (*)"_s; }

FileNameProvider SetFileNameProvider(FileNameProvider provider) {
  if (!provider) provider = AskRealFileName;
  return std::exchange(CurrentFileNameProvider(), std::move(provider));
}

QString AskFileName(QWidget* parent, const FileNameRequest& request) {
  const FileNameProvider provider = CurrentFileNameProvider();
  return provider(parent, request);
}

namespace {

// getText() returns an empty text both for a cancelled box and for an accepted empty line;
// `answered` tells them apart, so an empty answer still comes back as a value.
std::optional<QString> AskRealText(QWidget* parent, const TextRequest& request) {
  bool answered = false;
  QString answer = QInputDialog::getText(parent, request.title, request.label, QLineEdit::Normal,
                                         request.text, &answered);
  if (!answered) return std::nullopt;
  return answer;
}

TextProvider& CurrentTextProvider() {
  static TextProvider provider = AskRealText;
  return provider;
}

}  // namespace

TextProvider SetTextProvider(TextProvider provider) {
  if (!provider) provider = AskRealText;
  return std::exchange(CurrentTextProvider(), std::move(provider));
}

std::optional<QString> AskText(QWidget* parent, const TextRequest& request) {
  const TextProvider provider = CurrentTextProvider();
  return provider(parent, request);
}

}  // namespace lumora
