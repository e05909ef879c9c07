#include "generate_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QThread>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "core_messages.h"
#include "error_box.h"
#include "errors.h"
#include "integer_text.h"
#include "progress_window.h"
#include "prompts.h"
#include "qt_picture_reader.h"
#include "qt_text.h"
#include "skipped_pictures_window.h"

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

// "Gallery" group                             "Thumbnails" group
// +---------------------------------------+  +-----------------------------+
// | Destination  destinationEdit_         |  | Sirka   thumbnailWidthEdit_  |
// | Originals    fullSizeNameEdit_        |  | Vyska   thumbnailHeightEdit_ |
// | Thumbnails   thumbnailNameEdit_       |  | [ ] "Aspect Ratio"          |
// +---------------------------------------+  +-----------------------------+
//                                            [ createButton_ "Create Gallery" ]
GeneratePage::GeneratePage(const GalleryList& galleryList, ProgressWindow& progressWindow,
                           SavePage savePage, QWidget* parent)
    : QWidget(parent),
      galleryList_(galleryList),
      progressWindow_(progressWindow),
      savePage_(std::move(savePage)),
      skippedPicturesWindow_(new SkippedPicturesWindow(this)) {
  setObjectName(u"GeneratePage"_s);
  auto* galleryGroup = new QGroupBox(tr("Gallery"), this);
  galleryGroup->setObjectName(u"GroupBox3"_s);
  auto* thumbnailGroup = new QGroupBox(tr("Thumbnails"), this);
  thumbnailGroup->setObjectName(u"GroupBox2"_s);
  auto* aspectRatioBox = new QCheckBox(tr("Aspect Ratio"), thumbnailGroup);
  aspectRatioBox->setObjectName(u"CheckBox1"_s);
  createButton_ = new QPushButton(tr("Create Gallery"), this);
  createButton_->setObjectName(u"Button1"_s);
  createButton_->setMinimumSize(103, 55);

  const GallerySettings defaults = DefaultGallerySettings();
  QLabel* destinationLabel;
  QLabel* fullSizeNameLabel;
  QLabel* thumbnailNameLabel;
  destinationEdit_ =
      NewLabeledEdit(u"LabeledEdit1"_s, tr("Destination Path : (bez posledneho lomitka) "),
                     FromPath(defaults.destination), galleryGroup, &destinationLabel);
  fullSizeNameEdit_ =
      NewLabeledEdit(u"LabeledEdit4"_s, tr("Nazov originalnych suborov (nieco[counter].*)"),
                     FromPath(defaults.fullSizeName), galleryGroup, &fullSizeNameLabel);
  thumbnailNameEdit_ =
      NewLabeledEdit(u"LabeledEdit5"_s, tr("Nazvy thumbnailov (nieco[counter].jpg)"),
                     FromPath(defaults.thumbnailName), galleryGroup, &thumbnailNameLabel);
  auto* galleryLayout = new QVBoxLayout(galleryGroup);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{destinationLabel, destinationEdit_, fullSizeNameLabel,
                                       fullSizeNameEdit_, thumbnailNameLabel, thumbnailNameEdit_})
    galleryLayout->addWidget(widget);

  QLabel* widthLabel;
  QLabel* heightLabel;
  thumbnailWidthEdit_ =
      NewLabeledEdit(u"LabeledEdit2"_s, tr("Sirka : "), FromUtf8(defaults.thumbnailWidth),
                     thumbnailGroup, &widthLabel);
  thumbnailHeightEdit_ =
      NewLabeledEdit(u"LabeledEdit3"_s, tr("Vyska : "), FromUtf8(defaults.thumbnailHeight),
                     thumbnailGroup, &heightLabel);
  // Digits only. Backspace, Delete, selections and pasted digits edit as usual.
  auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this);
  thumbnailWidthEdit_->setValidator(digitsOnly);
  thumbnailHeightEdit_->setValidator(digitsOnly);
  auto* thumbnailLayout = new QGridLayout(thumbnailGroup);
  thumbnailLayout->addWidget(widthLabel, 0, 0);
  thumbnailLayout->addWidget(thumbnailWidthEdit_, 0, 1);
  widthProblemLabel_ = new QLabel(thumbnailGroup);
  widthProblemLabel_->setObjectName(u"LabeledEdit2Problem"_s);
  widthProblemLabel_->setWordWrap(true);
  widthProblemLabel_->setStyleSheet(u"color: #c00000;"_s);
  widthProblemLabel_->hide();
  thumbnailLayout->addWidget(widthProblemLabel_, 1, 1);
  thumbnailLayout->addWidget(heightLabel, 2, 0);
  thumbnailLayout->addWidget(thumbnailHeightEdit_, 2, 1);
  thumbnailLayout->addWidget(aspectRatioBox, 3, 0, 1, 2);

  auto* rightColumn = new QVBoxLayout;
  rightColumn->addWidget(thumbnailGroup);
  rightColumn->addWidget(createButton_);
  rightColumn->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(galleryGroup, 0, Qt::AlignTop);
  columns->addLayout(rightColumn);
  columns->addStretch();
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(23, 31, 11, 11);
  page->addLayout(columns);
  page->addStretch();

  connect(aspectRatioBox, &QCheckBox::clicked, this,
          Guarded(this, &GeneratePage::toggleAspectRatio));
  connect(thumbnailWidthEdit_, &QLineEdit::textChanged, this,
          Guarded(this, &GeneratePage::followWidth));
  connect(createButton_, &QPushButton::clicked, this, Guarded(this, &GeneratePage::createGallery));

  // Tab goes in reading order: the check box and the button were made before the fields.
  QWidget* const order[] = {destinationEdit_,    fullSizeNameEdit_,    thumbnailNameEdit_,
                            thumbnailWidthEdit_, thumbnailHeightEdit_, aspectRatioBox,
                            createButton_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

GallerySettings GeneratePage::settings() const {
  GallerySettings settings;
  settings.destination = ToPath(destinationEdit_->text());
  settings.fullSizeName = ToPath(fullSizeNameEdit_->text());
  settings.thumbnailName = ToPath(thumbnailNameEdit_->text());
  settings.thumbnailWidth = ToUtf8(thumbnailWidthEdit_->text());
  settings.thumbnailHeight = ToUtf8(thumbnailHeightEdit_->text());
  ApplyPreferences(preferences_, settings);
  return settings;
}

void GeneratePage::setPreferences(const Preferences& preferences) { preferences_ = preferences; }

void GeneratePage::cancelRun() {
  if (running_) progressWindow_.cancelRun();
}

void GeneratePage::createGallery() {
  runGallery();
  progressWindow_.hideProgress();
}

void GeneratePage::generateHtml() { runGallery(); }

void GeneratePage::toggleAspectRatio() {
  // The click toggles the lock whatever the check mark shows.
  thumbnailHeightEdit_->setEnabled(!thumbnailHeightEdit_->isEnabledTo(this));
  // A click is a command: a width that is no number is an error box, as "Create Gallery"'s.
  markWidthProblem({});
  setHeightFromWidth();
}

void GeneratePage::followWidth() {
  if (thumbnailHeightEdit_->isEnabledTo(this)) {
    markWidthProblem({});
    return;
  }
  // Typing passes through texts that are no number (Backspace over the whole width): the
  // field says so and the height waits for a number, with no box in the way of the typing.
  try {
    setHeightFromWidth();
    markWidthProblem({});
  } catch (const LumoraError&) {
    const ErrorDescription problem = DescribeTranslated(std::current_exception());
    QString text = FromUtf8(problem.text);
    if (!problem.details.empty()) text += u'\n' + FromUtf8(problem.details);
    markWidthProblem(text);
  }
}

void GeneratePage::markWidthProblem(const QString& problem) {
  const bool marked = !problem.isEmpty();
  if (thumbnailWidthEdit_->property("invalid").toBool() == marked &&
      widthProblemLabel_->text() == problem)
    return;
  thumbnailWidthEdit_->setProperty("invalid", marked);
  thumbnailWidthEdit_->setStyleSheet(marked ? u"QLineEdit { border: 2px solid #c00000; }"_s
                                            : QString());
  thumbnailWidthEdit_->setToolTip(problem);
  widthProblemLabel_->setText(problem);
  widthProblemLabel_->setVisible(marked);
}

void GeneratePage::setHeightFromWidth() {
  const qint64 width = ParseInteger(ToUtf8(thumbnailWidthEdit_->text()), "thumbnail width");
  thumbnailHeightEdit_->setText(QString::number(width * 3 / 4));
}

void GeneratePage::runGallery() {
  // The run lets events through; a click queued before the commands were disabled ends here.
  if (running_) return;

  // The last run's word is old news once another starts.
  if (runReport_) runReport_->close();
  skippedPicturesWindow_->hide();

  const GallerySettings runSettings = settings();
  RunEnd end;
  end.picturesInRun = CountGalleryImages(galleryList_);
  QElapsedTimer clock;
  GalleryRunHooks hooks;
  hooks.inform = [this](const std::string& text) {
    ShowInformation(window(), TranslateCoreMessage(FromUtf8(text)));
  };
  // Album pages are the run's own: no dialog asks for the Edit page's.
  if (!runSettings.album) {
    hooks.savePage = [&] {
      // A file dialog can start only in a folder that exists.
      ForceFolders(runSettings.destination);
      end.page = savePage_(FromPath(runSettings.destination));
      clock.start();  // the time the user took to answer is not the run's
    };
  }
  progressWindow_.addProgressHooks(hooks);
  hooks.processEvents = [] { QCoreApplication::processEvents(); };
  hooks.readWithQt = OpenWithQt;

  setRunning(true);
  clock.start();
  try {
    end.summary = CreateGallery(galleryList_, runSettings, hooks, progressWindow_.galleryRunning(),
                                QThread::idealThreadCount());
  } catch (const WorkAborted&) {
    setRunning(false);  // called off before the first picture, when the page was saved
    return;
  } catch (...) {
    setRunning(false);
    throw;
  }
  end.seconds = static_cast<double>(clock.elapsed()) / 1000;
  // A completed run wrote its album, which the end box offers to open.
  if (runSettings.album && !end.summary.cancelled && end.summary.pictures > 0)
    end.page = FromPath(runSettings.destination + "/index.html");
  setRunning(false);
  reportRunEnd(end);
}

void GeneratePage::reportRunEnd(const RunEnd& end) {
  // Nothing was there to make (the run said so), or the program is ending (Exit cancelled
  // the run).
  if (end.picturesInRun == 0 || !window()->isVisible()) return;
  runReport_ = new RunReportBox(end, this);
  runReport_->show();
  if (!end.summary.skipped.empty()) skippedPicturesWindow_->showPictures(end.summary.skipped);
}

void GeneratePage::setRunning(bool running) {
  running_ = running;
  createButton_->setEnabled(!running);
  emit runningChanged(running);
}

}  // namespace lumora
