#include "generate_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QThread>
#include <QVBoxLayout>
#include <initializer_list>
#include <stdexcept>

#include "edit_page.h"
#include "error_box.h"
#include "integer_text.h"
#include "progress_window.h"
#include "prompts.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

QLineEdit* NewLabeledEdit(const QString& name, const QString& labelText, const QString& text,
                          QWidget* parent, QLabel** label) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  *label = new QLabel(labelText, parent);
  (*label)->setObjectName(name + u"Label"_s);
  (*label)->setBuddy(edit);
  return edit;
}

}  // namespace

// GroupBox3 "Gallery"              GroupBox2 "Thumbnails"
// +----------------------------+  +----------------------+
// | Destination  LabeledEdit1  |  | Sirka   LabeledEdit2 |
// | Originals    LabeledEdit4  |  | Vyska   LabeledEdit3 |
// | Thumbnails   LabeledEdit5  |  | [ ] CheckBox1        |
// +----------------------------+  +----------------------+
//                                 [ Button1 "Create Gallery" ]
GeneratePage::GeneratePage(const GalleryList& galleryList, EditPage& editPage, QWidget* parent)
    : QWidget(parent),
      galleryList_(galleryList),
      editPage_(editPage),
      GroupBox3(new QGroupBox(u"Gallery"_s, this)),
      GroupBox2(new QGroupBox(u"Thumbnails"_s, this)),
      CheckBox1(new QCheckBox(u"Aspect Ratio"_s, GroupBox2)),
      Button1(new QPushButton(u"Create Gallery"_s, this)) {
  setObjectName(u"GeneratePage"_s);
  GroupBox3->setObjectName(u"GroupBox3"_s);
  GroupBox2->setObjectName(u"GroupBox2"_s);
  CheckBox1->setObjectName(u"CheckBox1"_s);
  Button1->setObjectName(u"Button1"_s);
  Button1->setMinimumSize(103, 55);

  const GallerySettings defaults = DefaultGallerySettings();
  QLabel* label1;
  QLabel* label4;
  QLabel* label5;
  LabeledEdit1 = NewLabeledEdit(u"LabeledEdit1"_s, u"Destination Path : (bez posledneho lomitka) "_s,
                                FromPath(defaults.destination), GroupBox3, &label1);
  LabeledEdit4 = NewLabeledEdit(u"LabeledEdit4"_s, u"Nazov originalnych suborov (nieco[counter].*)"_s,
                                FromPath(defaults.fullSizeName), GroupBox3, &label4);
  LabeledEdit5 = NewLabeledEdit(u"LabeledEdit5"_s, u"Nazvy thumbnailov (nieco[counter].jpg)"_s,
                                FromPath(defaults.thumbnailName), GroupBox3, &label5);
  auto* galleryLayout = new QVBoxLayout(GroupBox3);
  for (QWidget* widget : std::initializer_list<QWidget*>{label1, LabeledEdit1, label4,
                                                          LabeledEdit4, label5, LabeledEdit5})
    galleryLayout->addWidget(widget);

  QLabel* label2;
  QLabel* label3;
  LabeledEdit2 = NewLabeledEdit(u"LabeledEdit2"_s, u"Sirka : "_s,
                                FromUtf8(defaults.thumbnailWidth), GroupBox2, &label2);
  LabeledEdit3 = NewLabeledEdit(u"LabeledEdit3"_s, u"Vyska : "_s,
                                FromUtf8(defaults.thumbnailHeight), GroupBox2, &label3);
  // Digits only. Backspace, Delete, selections and pasted digits edit as usual.
  auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this);
  LabeledEdit2->setValidator(digitsOnly);
  LabeledEdit3->setValidator(digitsOnly);
  auto* thumbnailLayout = new QGridLayout(GroupBox2);
  thumbnailLayout->addWidget(label2, 0, 0);
  thumbnailLayout->addWidget(LabeledEdit2, 0, 1);
  thumbnailLayout->addWidget(label3, 1, 0);
  thumbnailLayout->addWidget(LabeledEdit3, 1, 1);
  thumbnailLayout->addWidget(CheckBox1, 2, 0, 1, 2);

  auto* rightColumn = new QVBoxLayout;
  rightColumn->addWidget(GroupBox2);
  rightColumn->addWidget(Button1);
  rightColumn->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(GroupBox3, 0, Qt::AlignTop);
  columns->addLayout(rightColumn);
  columns->addStretch();
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(23, 31, 11, 11);
  page->addLayout(columns);
  page->addStretch();

  connect(CheckBox1, &QCheckBox::clicked, this, Guarded(this, &GeneratePage::CheckBox1Click));
  connect(LabeledEdit2, &QLineEdit::textChanged, this,
          Guarded(this, &GeneratePage::LabeledEdit2Change));
  connect(Button1, &QPushButton::clicked, this, Guarded(this, &GeneratePage::Button1Click));

  // Tab goes in reading order: the check box and the button were made before the fields.
  QWidget* const order[] = {LabeledEdit1, LabeledEdit4, LabeledEdit5, LabeledEdit2,
                            LabeledEdit3, CheckBox1,    Button1};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

GallerySettings GeneratePage::Settings() const {
  GallerySettings settings;
  settings.destination = ToPath(LabeledEdit1->text());
  settings.fullSizeName = ToPath(LabeledEdit4->text());
  settings.thumbnailName = ToPath(LabeledEdit5->text());
  settings.thumbnailWidth = ToUtf8(LabeledEdit2->text());
  settings.thumbnailHeight = ToUtf8(LabeledEdit3->text());
  return settings;
}

void GeneratePage::CancelRun() {
  if (running_) progressWindow_->Button1Click();
}

void GeneratePage::Button1Click() {
  RunGallery();
  progressWindow_->HideProgress();
}

void GeneratePage::GenerovaHTML1Click() { RunGallery(); }

void GeneratePage::CheckBox1Click() {
  // The click toggles the lock whatever the check mark shows.
  LabeledEdit3->setEnabled(!LabeledEdit3->isEnabledTo(this));
  SetHeightFromWidth();
}

void GeneratePage::LabeledEdit2Change() {
  if (!LabeledEdit3->isEnabledTo(this)) SetHeightFromWidth();
}

void GeneratePage::SetHeightFromWidth() {
  const qint64 width = ParseInteger(ToUtf8(LabeledEdit2->text()), "thumbnail width");
  LabeledEdit3->setText(QString::number(width * 3 / 4));
}

void GeneratePage::RunGallery() {
  if (!progressWindow_) throw std::logic_error("The progress window is missing");
  // The run lets events through; a click queued before the commands were disabled ends here.
  if (running_) return;

  GalleryRunHooks hooks;
  hooks.inform = [this](const std::string& text) { ShowInformation(window(), FromUtf8(text)); };
  hooks.savePage = [this] { editPage_.SavePage(); };
  progressWindow_->AddProgressHooks(hooks);
  hooks.processEvents = [] { QCoreApplication::processEvents(); };

  SetRunning(true);
  try {
    CreateGallery(galleryList_, Settings(), hooks, progressWindow_->galleryRunning(),
                  QThread::idealThreadCount());
  } catch (...) {
    SetRunning(false);
    throw;
  }
  SetRunning(false);
}

void GeneratePage::SetRunning(bool running) {
  running_ = running;
  Button1->setEnabled(!running);
  emit runningChanged(running);
}

}  // namespace lumora
