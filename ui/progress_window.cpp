/*
 * Lends a small fixed-size window with a text, a percentage gauge and a Cancel button to a gallery
 * run. The run gets callbacks that lead to this window's own setters, so it can report without
 * knowing any widget. Cancel and Escape meet in one slot, which clears the shared atomic flag and
 * hides the window; it does not end the run itself, which has to look at the flag to stop.
 */
#include "progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "core_messages.h"
#include "error_box.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      progressText_(new QLabel(u"Label1"_s, this)),
      gauge_(new QProgressBar(this)) {
  setObjectName(u"Form3"_s);
  setWindowTitle(tr("Creating Gallery"));
  move(496, 383);
  setFixedSize(423, 202);

  progressText_->setObjectName(u"Label1"_s);
  progressText_->setGeometry(7, 20, 401, 73);
  progressText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Long paths break anywhere rather than run off the window.
  progressText_->setWordWrap(true);
  // As plain text, a name holding something like "<b>" appears as written instead of being taken
  // for markup.
  progressText_->setTextFormat(Qt::PlainText);

  gauge_->setObjectName(u"Gauge1"_s);
  gauge_->setGeometry(30, 106, 366, 23);
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setTextVisible(true);
  gauge_->setFormat(u"%p%"_s);

  auto* cancelButton = new QPushButton(tr("Cancel"), this);
  cancelButton->setObjectName(u"Button1"_s);
  cancelButton->setGeometry(172, 146, 75, 25);
  connect(cancelButton, &QPushButton::clicked, this, Guarded(this, &ProgressWindow::cancelRun));
  // Escape cancels, as in a dialog; the button's letter stays Alt and its letter.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, cancelButton, &QPushButton::click);
}

// The callbacks hold a bare `this`, so the window must outlive the hooks filled here.
void ProgressWindow::addProgressHooks(GalleryRunHooks& hooks) {
  hooks.showProgress = [this] { showProgress(); };
  hooks.setProgressText = [this](const std::string& text) {
    setProgressText(TranslateCoreMessage(FromUtf8(text)));
  };
  hooks.setGauge = [this](int percent) { setGauge(percent); };
  hooks.hideProgress = [this] { hideProgress(); };
}

void ProgressWindow::showProgress() {
  show();
  raise();
}

void ProgressWindow::setProgressText(const QString& text) { progressText_->setText(text); }

// QProgressBar ignores a value outside its range: without the clamp, 101 would leave the bar where
// it stood instead of at 100.
void ProgressWindow::setGauge(int percent) { gauge_->setValue(std::clamp(percent, 0, 100)); }

void ProgressWindow::hideProgress() { hide(); }

void ProgressWindow::cancelRun() {
  galleryRunning_ = false;
  hideProgress();
}

}  // namespace lumora
