#include "skipped_pictures_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

#include "core_messages.h"
#include "errors.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

QString SkippedPicturesText(const std::vector<SkippedPicture>& skipped) {
  constexpr QStringView kIndent = u"    ";
  QStringList pictures;
  for (const SkippedPicture& picture : skipped) {
    const QString source = FromPath(picture.source);
    const ErrorDescription description = DescribeTranslated(picture.reason);
    // The description names the file when its text does not; here the line above does.
    const QString sourceLine = TranslateCoreMessage(u"File: "_s + source);
    QString text = source;
    for (const QString& line : FromUtf8(description.Lines()).split(u'\n'))
      if (line != sourceLine) text += u'\n' + kIndent + line;
    pictures << text;
  }
  return pictures.join(u"\n\n"_s);
}

// +-- "Skipped pictures" ---------------------------------------+
// | "These pictures could not be read; ..."                     |
// | +- list_ (read-only, selectable) -------------------------+ |
// | | /photos/a.jpg                                           | |
// | |     JPEG error #53.                                     | |
// | +---------------------------------------------------------+ |
// |                                                  [ Close ]  |
// +-------------------------------------------------------------+
SkippedPicturesWindow::SkippedPicturesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), list_(new QPlainTextEdit(this)) {
  setObjectName(u"SkippedPicturesWindow"_s);
  setWindowTitle(tr("Skipped pictures"));
  resize(600, 320);

  auto* hint = new QLabel(
      tr("These pictures could not be read; the gallery has a gray picture in their place."), this);
  hint->setObjectName(u"HintLabel"_s);
  hint->setWordWrap(true);
  list_->setObjectName(u"SkippedList"_s);
  list_->setReadOnly(true);
  // Read-only text is selectable by mouse alone unless told otherwise.
  list_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* closeButton = new QPushButton(tr("Close"), this);
  closeButton->setObjectName(u"CloseButton"_s);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(list_);
  layout->addLayout(buttonRow);
}

void SkippedPicturesWindow::showPictures(const std::vector<SkippedPicture>& skipped) {
  list_->setPlainText(SkippedPicturesText(skipped));
  show();
  raise();
}

}  // namespace lumora
