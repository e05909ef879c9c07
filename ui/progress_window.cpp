#include "progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "error_box.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(u"Label1"_s, this)),
      Gauge1(new QProgressBar(this)),
      Button1(new QPushButton(u"Cancel"_s, this)) {
  setObjectName(u"Form3"_s);
  setWindowTitle(u"Creating Gallery"_s);
  move(496, 383);
  setFixedSize(423, 202);

  Label1->setObjectName(u"Label1"_s);
  Label1->setGeometry(7, 20, 401, 73);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Long paths break anywhere rather than run off the window.
  Label1->setWordWrap(true);
  Label1->setTextFormat(Qt::PlainText);

  Gauge1->setObjectName(u"Gauge1"_s);
  Gauge1->setGeometry(30, 106, 366, 23);
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  Gauge1->setTextVisible(true);
  Gauge1->setFormat(u"%p%"_s);

  Button1->setObjectName(u"Button1"_s);
  Button1->setGeometry(172, 146, 75, 25);
  connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm3::Button1Click));
}

void TForm3::AddProgressHooks(GalleryRunHooks& hooks) {
  hooks.showProgress = [this] { ShowProgress(); };
  hooks.setProgressText = [this](const std::string& text) { SetProgressText(FromUtf8(text)); };
  hooks.setGauge = [this](int percent) { SetGauge(percent); };
  hooks.hideProgress = [this] { HideProgress(); };
}

void TForm3::ShowProgress() {
  show();
  raise();
}

void TForm3::SetProgressText(const QString& text) { Label1->setText(text); }

void TForm3::SetGauge(int percent) { Gauge1->setValue(std::clamp(percent, 0, 100)); }

void TForm3::HideProgress() { hide(); }

void TForm3::Button1Click() {
  GalleryRunning = false;
  HideProgress();
}

}  // namespace lumora
