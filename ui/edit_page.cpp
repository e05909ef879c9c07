#include "edit_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "error_box.h"
#include "page_document.h"
#include "page_editor.h"
#include "prompts.h"
#include "qt_text.h"
#include "thumbnail_table.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

constexpr int kLargestPointSize = 25;

// The dialogs' name filters.
QStringList AnyFileFilters() { return {AnyFileFilter()}; }  // OpenDialog1
QStringList PageFileFilters() {                             // OpenDialog2
  return {u"*.html (*.html)"_s, u"*.htm (*.htm)"_s, AnyFileFilter()};
}
// SaveDialog1. No extension is added to the name typed: "index" is saved as "index".
QStringList SavePageFilters() { return {u"*.html (*.html)"_s, u"*.htm (*.htm)"_s}; }

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFrame* NewDivider(QWidget* parent) {
  auto* divider = new QFrame(parent);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  return divider;
}

// Runs a "Template" command; this page is shown afterwards, also when the command failed.
template <typename Command>
void RunThenShow(EditPage& page, Command&& command) {
  try {
    command();
  } catch (...) {
    emit page.showRequested();
    throw;
  }
  emit page.showRequested();
}

}  // namespace

// ToolBar2:  [SpeedButton9 new] | [SpeedButton8 open] | [SpeedButton10 save]
// ToolBar3:  GroupBox1 "Vlozit"
//            +- GroupBox5 "Gallery elements": BitBtn1 "Nazov", BitBtn2 "Thumbnaily"
//            +- GroupBox4 "Standart HTML elements": BitBtn3 "<br>", BitBtn5 "<b>",
//            |                                      BitBtn4 "<center>", BitBtn6 "<font>"
//            +- GroupBox6 "Nadstavenia Zobrazenia": CheckBox2, LabeledEdit6, CheckBox3
// Panel3:    [Memo1 gutter | RichEdit1 editor                                     ]
// Widgets are made in the order Tab walks through them.
EditPage::EditPage(const GalleryList& galleryList, QWidget* parent)
    : QWidget(parent), galleryList_(galleryList) {
  setObjectName(u"EditPage"_s);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  setupToolBar();
  setupInsertBar();
  setupEditor();
}

void EditPage::setupToolBar() {
  ToolBar2 = new QWidget(this);
  ToolBar2->setObjectName(u"ToolBar2"_s);
  ToolBar2->setMinimumHeight(31);
  auto* bar = new QHBoxLayout(ToolBar2);
  bar->setContentsMargins(2, 2, 2, 2);
  SpeedButton9 = addToolButton(u"SpeedButton9"_s, u"New page"_s, u"document-new"_s,
                               QStyle::SP_FileIcon, &EditPage::SpeedButton9Click);
  bar->addWidget(SpeedButton9);
  bar->addWidget(NewDivider(ToolBar2));
  SpeedButton8 = addToolButton(u"SpeedButton8"_s, u"Open page ..."_s, u"document-open"_s,
                               QStyle::SP_DialogOpenButton, &EditPage::SpeedButton8Click);
  bar->addWidget(SpeedButton8);
  bar->addWidget(NewDivider(ToolBar2));
  SpeedButton10 = addToolButton(u"SpeedButton10"_s, u"Save page ..."_s, u"document-save"_s,
                                QStyle::SP_DialogSaveButton, &EditPage::SpeedButton10Click);
  bar->addWidget(SpeedButton10);
  bar->addStretch();
  layout()->addWidget(ToolBar2);
}

QToolButton* EditPage::addToolButton(const QString& name, const QString& hint,
                                     const QString& themeIcon,
                                     QStyle::StandardPixmap fallbackIcon,
                                     void (EditPage::*handler)()) {
  auto* button = new QToolButton(ToolBar2);
  button->setObjectName(name);
  button->setAutoRaise(true);  // flat, as tool-bar buttons are
  button->setIcon(QIcon::fromTheme(themeIcon, style()->standardIcon(fallbackIcon)));
  // No caption: the hint names the command, for the eye and for screen readers.
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  button->setFocusPolicy(Qt::TabFocus);
  connect(button, &QToolButton::clicked, this, Guarded(this, handler));
  return button;
}

QPushButton* EditPage::addButton(QGroupBox* group, const QString& name, const QString& caption,
                                 void (EditPage::*handler)()) {
  auto* button = new QPushButton(caption, group);
  button->setObjectName(name);
  // Reachable by Tab, but a click leaves the focus, and the selection, in the editor.
  button->setFocusPolicy(Qt::TabFocus);
  group->layout()->addWidget(button);
  connect(button, &QPushButton::clicked, this, Guarded(this, handler));
  return button;
}

void EditPage::setupInsertBar() {
  ToolBar3 = new QWidget(this);
  ToolBar3->setObjectName(u"ToolBar3"_s);
  ToolBar3->setMinimumHeight(71);
  GroupBox1 = new QGroupBox(u"Vlozit"_s, ToolBar3);
  GroupBox1->setObjectName(u"GroupBox1"_s);
  const auto newGroup = [this](const QString& name, const QString& title) {
    auto* group = new QGroupBox(title, GroupBox1);
    group->setObjectName(name);
    new QHBoxLayout(group);
    return group;
  };

  GroupBox5 = newGroup(u"GroupBox5"_s, u"Gallery elements"_s);
  addButton(GroupBox5, u"BitBtn1"_s, u"Nazov"_s, &EditPage::BitBtn1Click);
  addButton(GroupBox5, u"BitBtn2"_s, u"Thumbnaily"_s, &EditPage::BitBtn2Click);

  GroupBox4 = newGroup(u"GroupBox4"_s, u"Standart HTML elements"_s);
  addButton(GroupBox4, u"BitBtn3"_s, u"<br>"_s, &EditPage::BitBtn3Click);
  addButton(GroupBox4, u"BitBtn5"_s, u"<b>"_s, &EditPage::BitBtn5Click);
  addButton(GroupBox4, u"BitBtn4"_s, u"<center>"_s, &EditPage::BitBtn4Click);
  addButton(GroupBox4, u"BitBtn6"_s, u"<font>"_s, &EditPage::BitBtn6Click);

  GroupBox6 = newGroup(u"GroupBox6"_s, u"Nadstavenia Zobrazenia"_s);
  CheckBox2 = new QCheckBox(u"Word Wrap"_s, GroupBox6);
  CheckBox2->setObjectName(u"CheckBox2"_s);
  auto* sizeLabel = new QLabel(u"Text size :"_s, GroupBox6);
  sizeLabel->setObjectName(u"LabeledEdit6Label"_s);
  LabeledEdit6 = new QLineEdit(u"8"_s, GroupBox6);
  LabeledEdit6->setObjectName(u"LabeledEdit6"_s);
  LabeledEdit6->setMaxLength(2);
  // Digits only; Backspace, Delete and selections edit as usual.
  LabeledEdit6->setValidator(
      new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), LabeledEdit6));
  LabeledEdit6->setMaximumWidth(LabeledEdit6->fontMetrics().horizontalAdvance(u"0000"_s) + 12);
  sizeLabel->setBuddy(LabeledEdit6);
  CheckBox3 = new QCheckBox(u"Lines Numbers"_s, GroupBox6);
  CheckBox3->setObjectName(u"CheckBox3"_s);
  CheckBox3->setChecked(true);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{CheckBox2, sizeLabel, LabeledEdit6, CheckBox3})
    GroupBox6->layout()->addWidget(widget);
  connect(CheckBox2, &QCheckBox::clicked, this, Guarded(this, &EditPage::CheckBox2Click));
  connect(LabeledEdit6, &QLineEdit::textChanged, this,
          Guarded(this, &EditPage::LabeledEdit6Change));
  connect(CheckBox3, &QCheckBox::clicked, this, Guarded(this, &EditPage::CheckBox3Click));

  auto* groups = new QHBoxLayout(GroupBox1);
  groups->addWidget(GroupBox5);
  groups->addWidget(GroupBox4);
  groups->addWidget(GroupBox6);
  groups->addStretch();
  auto* bar = new QHBoxLayout(ToolBar3);
  bar->setContentsMargins(2, 0, 2, 2);
  bar->addWidget(GroupBox1);
  layout()->addWidget(ToolBar3);
}

void EditPage::setupEditor() {
  auto* panel3 = new QFrame(this);
  panel3->setObjectName(u"Panel3"_s);
  panel3->setFrameStyle(QFrame::Box | QFrame::Plain);
  RichEdit1 = new PageEditor(panel3);
  auto* panel = new QVBoxLayout(panel3);
  panel->setContentsMargins(1, 1, 1, 1);
  panel->addWidget(RichEdit1);
  layout()->addWidget(panel3);

  // A new page is the skeleton, without an undo step that would empty it.
  RichEdit1->applyChange(AppendLines({}, PageSkeleton()));
  RichEdit1->document()->clearUndoRedoStacks();
  RichEdit1->moveCursor(QTextCursor::Start);
}

void EditPage::setGallerySettingsSource(std::function<GallerySettings()> source) {
  gallerySettings_ = std::move(source);
}

void EditPage::SavePage() {
  const QString fileName =
      AskFileName(this, {FileNameRequest::Mode::Save, u"Save page"_s, lastFolder_, SavePageFilters()});
  if (fileName.isEmpty()) return;
  lastFolder_ = QFileInfo(fileName).absolutePath();
  // Through a temporary file: a failed save leaves the old file as it was.
  SavePageFile(ToPath(fileName), ToUtf8(RichEdit1->pageText()));
}

void EditPage::OpenPage(const QStringList& nameFilters) {
  const QString fileName =
      AskFileName(this, {FileNameRequest::Mode::Open, u"Open page"_s, lastFolder_, nameFilters});
  if (fileName.isEmpty()) return;
  lastFolder_ = QFileInfo(fileName).absolutePath();
  // Read and decoded before the editor is touched: a failed load leaves it as it was.
  const QString text = FromUtf8(LoadPageFile(ToPath(fileName)));
  RichEdit1->replacePage(text);
}

void EditPage::AppendLineToPage(std::string_view line) {
  RichEdit1->applyChange(AppendLine(ToUtf8(RichEdit1->pageText()), line));
}

void EditPage::WrapOrAppendToPage(const TagPair& tags) {
  RichEdit1->applyChange(
      WrapOrAppend(ToUtf8(RichEdit1->pageText()), ToUtf8(RichEdit1->selectedPageText()), tags));
}

void EditPage::SpeedButton9Click() {
  // One undo step brings the old page back.
  RichEdit1->replacePage(FromUtf8(AppendLines({}, PageSkeleton()).text));
}

void EditPage::SpeedButton8Click() { OpenPage(AnyFileFilters()); }

void EditPage::SpeedButton10Click() { SavePage(); }

void EditPage::BitBtn1Click() { AppendLineToPage(kPageTitleLine); }

void EditPage::BitBtn2Click() {
  const std::size_t images = CountGalleryImages(galleryList_);
  if (images == 0) {
    ShowInformation(this, FromView(kNoImagesMessage));
    return;
  }
  const std::optional<QString> answer =
      AskText(this, {FromView(kColumnQuestionCaption), FromView(kColumnQuestionPrompt),
                     FromView(kDefaultColumnAnswer)});
  const std::string columns = answer ? ToUtf8(*answer) : std::string(kDefaultColumnAnswer);
  // The names as the Generate page holds them now, so the links match the run's files.
  const GallerySettings settings =
      gallerySettings_ ? gallerySettings_() : DefaultGallerySettings();
  // A bad answer throws here, before the page is touched.
  const std::vector<std::string> lines =
      BuildThumbnailTable(images, columns, settings.fullSizeName, settings.thumbnailName);
  RichEdit1->applyChange(AppendLines(ToUtf8(RichEdit1->pageText()), lines));
}

void EditPage::BitBtn3Click() { AppendLineToPage(kLineBreakLine); }

void EditPage::BitBtn5Click() { WrapOrAppendToPage(kBoldTags); }

void EditPage::BitBtn4Click() { WrapOrAppendToPage(kCenterTags); }

void EditPage::BitBtn6Click() { WrapOrAppendToPage(kFontTags); }

void EditPage::CheckBox2Click() {
  // The click switches the wrap whatever the check mark shows.
  RichEdit1->setWordWrap(!RichEdit1->wordWrap());
}

void EditPage::LabeledEdit6Change() {
  const QString text = LabeledEdit6->text();
  if (text.isEmpty()) return;
  // Digits only; 0 is no size a font can have, and more than 25 points is too large.
  const int points = text.toInt();
  if (points < 1 || points > kLargestPointSize) return;
  RichEdit1->setPointSize(points);
}

void EditPage::CheckBox3Click() {
  // The click switches the numbers whatever the check mark shows.
  RichEdit1->setLineNumbersShown(!RichEdit1->lineNumbersShown());
}

void EditPage::Nov1Click() {
  RunThenShow(*this, [this] { RichEdit1->replacePage({}); });
}

void EditPage::Ovori1Click() {
  RunThenShow(*this, [this] { OpenPage(PageFileFilters()); });
}

void EditPage::Zavrie1Click() {
  RunThenShow(*this, [this] { SavePage(); });
}

}  // namespace lumora
