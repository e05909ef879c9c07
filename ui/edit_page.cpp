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
#include <utility>
#include <vector>

#include "core_messages.h"
#include "error_box.h"
#include "errors.h"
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
QStringList AnyFileFilters() { return {AnyFileFilter()}; }  // the tool bar's "Open page ..."
// "Template" > "Open ...": every file at first, as a page saved as "index" has no extension;
// the pages by their extensions one choice away.
QStringList PageFileFilters() {
  return {AnyFileFilter(), u"*.html (*.html)"_s, u"*.htm (*.htm)"_s};
}
// Every save. No extension is added to the name typed: "index" is saved as "index".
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

// toolBar_:   [new page] | [open page] | [save page]
// insert bar: "Vlozit"
//             +- "Gallery elements": "Nazov", "Thumbnaily"
//             +- "Standart HTML elements": "<br>", "<b>", "<center>", "<font>"
//             +- "Nadstavenia Zobrazenia": "Word Wrap", textSizeEdit_, "Lines Numbers"
// editor:     [line-number gutter | editor_                                       ]
// Widgets are made in the order Tab walks through them.
EditPage::EditPage(const GalleryList& galleryList, std::function<GallerySettings()> gallerySettings,
                   QWidget* parent)
    : QWidget(parent), galleryList_(galleryList), gallerySettings_(std::move(gallerySettings)) {
  setObjectName(u"EditPage"_s);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  setupToolBar();
  setupInsertBar();
  setupEditor();
}

void EditPage::setupToolBar() {
  toolBar_ = new QWidget(this);
  toolBar_->setObjectName(u"ToolBar2"_s);
  toolBar_->setMinimumHeight(31);
  auto* bar = new QHBoxLayout(toolBar_);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->addWidget(addToolButton(u"SpeedButton9"_s, tr("New page"), u"document-new"_s,
                               QStyle::SP_FileIcon, &EditPage::newPage));
  bar->addWidget(NewDivider(toolBar_));
  bar->addWidget(addToolButton(u"SpeedButton8"_s, tr("Open page ..."), u"document-open"_s,
                               QStyle::SP_DialogOpenButton, &EditPage::openPage));
  bar->addWidget(NewDivider(toolBar_));
  bar->addWidget(addToolButton(u"SpeedButton10"_s, tr("Save page ..."), u"document-save"_s,
                               QStyle::SP_DialogSaveButton, &EditPage::savePage));
  bar->addStretch();
  layout()->addWidget(toolBar_);
}

QToolButton* EditPage::addToolButton(const QString& name, const QString& hint,
                                     const QString& themeIcon, QStyle::StandardPixmap fallbackIcon,
                                     void (EditPage::*handler)()) {
  auto* button = new QToolButton(toolBar_);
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
  auto* insertBar = new QWidget(this);
  insertBar->setObjectName(u"ToolBar3"_s);
  insertBar->setMinimumHeight(71);
  auto* insertGroup = new QGroupBox(tr("Vlozit"), insertBar);
  insertGroup->setObjectName(u"GroupBox1"_s);
  const auto newGroup = [insertGroup](const QString& name, const QString& title) {
    auto* group = new QGroupBox(title, insertGroup);
    group->setObjectName(name);
    new QHBoxLayout(group);
    return group;
  };

  QGroupBox* galleryElements = newGroup(u"GroupBox5"_s, tr("Gallery elements"));
  addButton(galleryElements, u"BitBtn1"_s, tr("Nazov"), &EditPage::addPageTitle);
  addButton(galleryElements, u"BitBtn2"_s, tr("Thumbnaily"), &EditPage::addThumbnailTable);

  QGroupBox* htmlElements = newGroup(u"GroupBox4"_s, tr("Standart HTML elements"));
  // The captions are the tags they add, the same in every language.
  addButton(htmlElements, u"BitBtn3"_s, u"<br>"_s, &EditPage::addLineBreak);
  addButton(htmlElements, u"BitBtn5"_s, u"<b>"_s, &EditPage::addBoldTags);
  addButton(htmlElements, u"BitBtn4"_s, u"<center>"_s, &EditPage::addCenterTags);
  addButton(htmlElements, u"BitBtn6"_s, u"<font>"_s, &EditPage::addFontTags);

  QGroupBox* viewSettings = newGroup(u"GroupBox6"_s, tr("Nadstavenia Zobrazenia"));
  auto* wordWrapBox = new QCheckBox(tr("Word Wrap"), viewSettings);
  wordWrapBox->setObjectName(u"CheckBox2"_s);
  auto* sizeLabel = new QLabel(tr("Text size :"), viewSettings);
  sizeLabel->setObjectName(u"LabeledEdit6Label"_s);
  textSizeEdit_ = new QLineEdit(u"8"_s, viewSettings);
  textSizeEdit_->setObjectName(u"LabeledEdit6"_s);
  textSizeEdit_->setMaxLength(2);
  // Digits only; Backspace, Delete and selections edit as usual.
  textSizeEdit_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), textSizeEdit_));
  textSizeEdit_->setMaximumWidth(textSizeEdit_->fontMetrics().horizontalAdvance(u"0000"_s) + 12);
  sizeLabel->setBuddy(textSizeEdit_);
  auto* lineNumbersBox = new QCheckBox(tr("Lines Numbers"), viewSettings);
  lineNumbersBox->setObjectName(u"CheckBox3"_s);
  lineNumbersBox->setChecked(true);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{wordWrapBox, sizeLabel, textSizeEdit_, lineNumbersBox})
    viewSettings->layout()->addWidget(widget);
  connect(wordWrapBox, &QCheckBox::clicked, this, Guarded(this, &EditPage::toggleWordWrap));
  connect(textSizeEdit_, &QLineEdit::textChanged, this, Guarded(this, &EditPage::applyTextSize));
  connect(lineNumbersBox, &QCheckBox::clicked, this, Guarded(this, &EditPage::toggleLineNumbers));

  auto* groups = new QHBoxLayout(insertGroup);
  groups->addWidget(galleryElements);
  groups->addWidget(htmlElements);
  groups->addWidget(viewSettings);
  groups->addStretch();
  auto* bar = new QHBoxLayout(insertBar);
  bar->setContentsMargins(2, 0, 2, 2);
  bar->addWidget(insertGroup);
  layout()->addWidget(insertBar);
}

void EditPage::setupEditor() {
  auto* editorFrame = new QFrame(this);
  editorFrame->setObjectName(u"Panel3"_s);
  editorFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  editor_ = new PageEditor(editorFrame);
  auto* frameLayout = new QVBoxLayout(editorFrame);
  frameLayout->setContentsMargins(1, 1, 1, 1);
  frameLayout->addWidget(editor_);
  layout()->addWidget(editorFrame);

  // A new page is the skeleton, without an undo step that would empty it.
  editor_->applyChange(AppendLines({}, PageSkeleton()));
  editor_->document()->clearUndoRedoStacks();
  editor_->moveCursor(QTextCursor::Start);
}

// A page saved on its own is the person's file, wherever a link at its name points; the
// page of a gallery run goes into the gallery's folder, where a link may have been put by
// anyone who can write there, and replaces it.
void EditPage::savePage() {
  const QString fileName = askPageFileName(lastFolder_, {});
  if (!fileName.isEmpty()) savePageAs(fileName, LinkAtName::Follow);
}

QString EditPage::saveGalleryPage(const QString& destination) {
  // The name a browser opens by itself when it is given the gallery's folder.
  const QString fileName = askPageFileName(destination, u"index.html"_s);
  if (fileName.isEmpty()) return {};
  // Asked once a page is to be saved: whoever cancelled the dialog wants none.
  if (!HasThumbnailTable(ToUtf8(editor_->pageText())) && !offerThumbnailTable())
    throw WorkAborted{};
  savePageAs(fileName, LinkAtName::Replace);
  return fileName;
}

bool EditPage::offerThumbnailTable() {
  const std::size_t images = CountGalleryImages(galleryList_);
  MessageBoxRequest request{
      QMessageBox::Question, ProgramTitle(),
      tr("The page has no table of thumbnails: the gallery's page would show none of its "
         "pictures."),
      tr("Add the table of the gallery's pictures in %1 columns, as \"Thumbnaily\" does?")
          .arg(FromView(kDefaultColumnAnswer)),
      // Escape and the close button answer Cancel, as a box with a Cancel button does.
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel};
  request.defaultButton = QMessageBox::Yes;
  request.buttonTexts = {{QMessageBox::Yes, tr("Add the table")},
                         {QMessageBox::No, tr("Go on without it")}};
  const QMessageBox::StandardButton answer = ShowMessageBox(this, request);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Yes) appendThumbnailTable(images, std::string(kDefaultColumnAnswer));
  return true;
}

QString EditPage::askPageFileName(const QString& folder, const QString& proposedName) {
  const QString fileName = AskFileName(this, {FileNameRequest::Mode::Save, tr("Save page"), folder,
                                              SavePageFilters(), proposedName});
  if (!fileName.isEmpty()) lastFolder_ = QFileInfo(fileName).absolutePath();
  return fileName;
}

void EditPage::savePageAs(const QString& fileName, LinkAtName links) {
  // Through a temporary file: a failed save leaves the old file as it was.
  SavePageFile(ToPath(fileName), ToUtf8(editor_->pageText()), links);
}

void EditPage::openPageFile(const QStringList& nameFilters) {
  const QString fileName =
      AskFileName(this, {FileNameRequest::Mode::Open, tr("Open page"), lastFolder_, nameFilters});
  if (fileName.isEmpty()) return;
  lastFolder_ = QFileInfo(fileName).absolutePath();
  // Read and decoded before the editor is touched: a failed load leaves it as it was.
  const QString text = FromUtf8(LoadPageFile(ToPath(fileName)));
  editor_->replacePage(text);
}

void EditPage::appendLine(std::string_view line) {
  editor_->applyChange(AppendLine(ToUtf8(editor_->pageText()), line));
}

void EditPage::wrapOrAppend(const TagPair& tags) {
  editor_->applyChange(
      WrapOrAppend(ToUtf8(editor_->pageText()), ToUtf8(editor_->selectedPageText()), tags));
}

void EditPage::newPage() {
  // One undo step brings the old page back.
  editor_->replacePage(FromUtf8(AppendLines({}, PageSkeleton()).text));
}

void EditPage::openPage() { openPageFile(AnyFileFilters()); }

void EditPage::addPageTitle() { appendLine(kPageTitleLine); }

void EditPage::addThumbnailTable() {
  const std::size_t images = CountGalleryImages(galleryList_);
  if (images == 0) {
    ShowInformation(this, TranslateCoreMessage(FromView(kNoImagesMessage)));
    return;
  }
  const std::optional<QString> answer =
      AskText(this, {TranslateCoreMessage(FromView(kColumnQuestionCaption)),
                     TranslateCoreMessage(FromView(kColumnQuestionPrompt)),
                     FromView(kDefaultColumnAnswer)});
  appendThumbnailTable(images, answer ? ToUtf8(*answer) : std::string(kDefaultColumnAnswer));
}

void EditPage::appendThumbnailTable(std::size_t images, const std::string& columnAnswer) {
  // The names as the Generate page holds them now, so the links match the run's files.
  const GallerySettings settings = gallerySettings_();
  // A bad answer throws here, before the page is touched.
  const std::vector<std::string> lines =
      BuildThumbnailTable(images, columnAnswer, settings.fullSizeName, settings.thumbnailName);
  editor_->applyChange(AppendLines(ToUtf8(editor_->pageText()), lines));
}

void EditPage::addLineBreak() { appendLine(kLineBreakLine); }

void EditPage::addBoldTags() { wrapOrAppend(kBoldTags); }

void EditPage::addCenterTags() { wrapOrAppend(kCenterTags); }

void EditPage::addFontTags() { wrapOrAppend(kFontTags); }

void EditPage::toggleWordWrap() {
  // The click switches the wrap whatever the check mark shows.
  editor_->setWordWrap(!editor_->wordWrap());
}

void EditPage::applyTextSize() {
  const QString text = textSizeEdit_->text();
  if (text.isEmpty()) return;
  // Digits only; 0 is no size a font can have, and more than 25 points is too large.
  const int points = text.toInt();
  if (points < 1 || points > kLargestPointSize) return;
  editor_->setPointSize(points);
}

void EditPage::toggleLineNumbers() {
  // The click switches the numbers whatever the check mark shows.
  editor_->setLineNumbersShown(!editor_->lineNumbersShown());
}

void EditPage::newTemplate() {
  RunThenShow(*this, [this] { editor_->replacePage({}); });
}

void EditPage::openTemplate() {
  RunThenShow(*this, [this] { openPageFile(PageFileFilters()); });
}

void EditPage::saveTemplate() {
  RunThenShow(*this, [this] { savePage(); });
}

}  // namespace lumora
