#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTabWidget>
#include <QtGlobal>

#include "browse_page.h"
#include "edit_page.h"
#include "error_box.h"
#include "gallery_additions.h"
#include "gallery_list_window.h"
#include "generate_page.h"
#include "jpeg_codec.h"
#include "preferences.h"
#include "preferences_dialog.h"
#include "progress_window.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

// +-------------------------------------------------------------+
// | menu bar: File | View | Template | Info                     |
// +-------------------------------------------------------------+
// | pageTabs_: [Browse] [Edit] [Generate]                       |
// |   BrowsePage / EditPage / GeneratePage                      |
// +-------------------------------------------------------------+
// | status bar: [panel 0: 300] [panel 1: 200] [panel 2: 50] note |
// +-------------------------------------------------------------+
// Tool windows, above it: GalleryListWindow (shown by the program) and ProgressWindow.
MainWindow::MainWindow(GalleryList& galleryList, QWidget* parent)
    : QMainWindow(parent),
      galleryListWindow_(std::make_unique<GalleryListWindow>(galleryList, this)),
      progressWindow_(std::make_unique<ProgressWindow>(this)) {
  setObjectName(u"Form1"_s);
  setWindowTitle(u"Lumora"_s);
  // Tooltips show while a tool window is the active one: the program starts with the
  // gallery-list window active, and Qt shows tooltips in active windows only.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  move(219, 202);
  resize(1017, 695);
  setupPages(galleryList);
  setupMenu();
  setupStatusBar();
}

MainWindow::~MainWindow() = default;

// Each page gets what it needs here, through its constructor; the links between the Edit
// and the Generate page go through this window, so neither page knows the other.
void MainWindow::setupPages(GalleryList& galleryList) {
  pageTabs_ = new QTabWidget(this);
  pageTabs_->setObjectName(u"TabbedNotebook1"_s);
  browsePage_ = new BrowsePage(galleryList, pageTabs_);
  connect(browsePage_, &BrowsePage::statusTextChanged, this, &MainWindow::setStatusText);
  connect(browsePage_, &BrowsePage::selectionAdded, this, &MainWindow::showPassedOver);
  connect(galleryListWindow_.get(), &GalleryListWindow::dropAdded, this,
          &MainWindow::showPassedOver);
  // The thumbnail table links the pictures by the names the run will write them under.
  editPage_ = new EditPage(
      galleryList, [this] { return generatePage_->settings(); }, pageTabs_);
  generatePage_ = new GeneratePage(
      galleryList, *progressWindow_,
      [this](const QString& destination) { return editPage_->saveGalleryPage(destination); },
      pageTabs_);
  applyPreferences(LoadPreferences());
  connect(editPage_, &EditPage::showRequested, this,
          [this] { pageTabs_->setCurrentWidget(editPage_); });
  pageTabs_->addTab(browsePage_, tr("Browse"));
  pageTabs_->addTab(editPage_, tr("Edit"));
  pageTabs_->addTab(generatePage_, tr("Generate"));
  pageTabs_->setCurrentIndex(0);
  setCentralWidget(pageTabs_);
}

QAction* MainWindow::addAction(QMenu* menu, const QString& name, const QString& text,
                               const QKeySequence& shortcut) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

void MainWindow::addSeparator(QMenu* menu, const QString& name) {
  menu->addSeparator()->setObjectName(name);
}

void MainWindow::setupMenu() {
  menuBar()->setObjectName(u"MainMenu1"_s);

  QMenu* file = menuBar()->addMenu(tr("File"));
  file->setObjectName(u"Subor1"_s);
  QAction* open = addAction(file, u"Otvori1"_s, tr("Open ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, browsePage_,
          Guarded(browsePage_, &BrowsePage::openPictureFile));
  addAction(file, u"Uloitako1"_s, tr("Save as ..."))->setEnabled(false);
  addSeparator(file, u"N3"_s);
  QAction* preferences = addAction(file, u"Nadstavenia1"_s, tr("Prefereneces ..."));
  connect(preferences, &QAction::triggered, this, Guarded(this, &MainWindow::showPreferences));
  QAction* generate = addAction(file, u"GenerovaHTML1"_s, tr("Generate HTML ..."));
  connect(generate, &QAction::triggered, generatePage_,
          Guarded(generatePage_, &GeneratePage::generateHtml));
  connect(generatePage_, &GeneratePage::runningChanged, generate, &QAction::setDisabled);
  addSeparator(file, u"N1"_s);
  QAction* exit = addAction(file, u"Skoncit1"_s, tr("Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exit, &QAction::triggered, this, Guarded(this, &MainWindow::exitProgram));

  QMenu* view = menuBar()->addMenu(tr("View"));
  view->setObjectName(u"View1"_s);
  QAction* galleryList =
      addAction(view, u"Filesaddedtogallery1"_s, tr("Files added to gallery"));
  connect(galleryList, &QAction::triggered, this,
          Guarded(this, &MainWindow::showGalleryListWindow));

  // The page commands of the Edit page; each ends with that page shown.
  QMenu* pageTemplate = menuBar()->addMenu(tr("Template"));
  pageTemplate->setObjectName(u"ablna1"_s);
  connect(addAction(pageTemplate, u"Nov1"_s, tr("New ...")), &QAction::triggered, editPage_,
          Guarded(editPage_, &EditPage::newTemplate));
  connect(addAction(pageTemplate, u"Ovori1"_s, tr("Open ...")), &QAction::triggered, editPage_,
          Guarded(editPage_, &EditPage::openTemplate));
  connect(addAction(pageTemplate, u"Zavrie1"_s, tr("Save")), &QAction::triggered, editPage_,
          Guarded(editPage_, &EditPage::saveTemplate));

  QMenu* info = menuBar()->addMenu(tr("Info"));
  info->setObjectName(u"Info1"_s);
  addAction(info, u"Pomoc1"_s, tr("Help"), QKeySequence(Qt::CTRL | Qt::Key_F1))->setEnabled(false);
  addSeparator(info, u"N2"_s);
  QAction* about = addAction(info, u"OPrograme1"_s, tr("About"));
  connect(about, &QAction::triggered, this, Guarded(this, &MainWindow::showAbout));
}

void MainWindow::setupStatusBar() {
  statusBar()->setObjectName(u"StatusBar1"_s);
  constexpr int kWidths[kStatusPanels] = {300, 200, 50};
  for (int panel = 0; panel < kStatusPanels; ++panel) {
    auto* label = new QLabel(statusBar());
    label->setObjectName(u"StatusPanel"_s + QString::number(panel));
    // The width is fixed. (An Ignored size policy would let the status bar lay the panels
    // out narrower than they are drawn, one over the other.)
    label->setFixedWidth(kWidths[panel]);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    if (panel == 1) label->setAlignment(Qt::AlignCenter);
    if (panel == kPathPanel) label->setIndent(kPathIndent);
    statusBar()->addWidget(label);
    statusPanels_[panel] = label;
  }
  // What the latest addition to the gallery passed over, after the panels.
  passedOverNote_ = new QLabel(statusBar());
  passedOverNote_->setObjectName(u"PassedOverNote"_s);
  statusBar()->addWidget(passedOverNote_, 1);
}

void MainWindow::setStatusText(int panel, const QString& text) {
  statusTexts_[panel] = text;
  QLabel* label = statusPanels_[panel];
  if (panel != kPathPanel) {
    label->setText(text);
    return;
  }
  // A path longer than the panel is cut in the middle, keeping where it starts and the
  // file's name; the whole path is the panel's tooltip.
  const int width = label->contentsRect().width() - kPathIndent - 2 * label->margin();
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, width));
  label->setToolTip(text);
}

QString MainWindow::statusText(int panel) const { return statusTexts_[panel]; }

void MainWindow::showPassedOver(std::size_t count) {
  passedOverNote_->setText(PassedOverText(count));
}

QString MainWindow::passedOverText() const { return passedOverNote_->text(); }

void MainWindow::exitProgram() { close(); }

void MainWindow::showGalleryListWindow() {
  galleryListWindow_->show();
  galleryListWindow_->raise();
  galleryListWindow_->activateWindow();
}

void MainWindow::showPreferences() {
  // Window-modal, without a nested event loop: the dialog lives until it is closed.
  auto* dialog = new PreferencesDialog(generatePage_->preferences(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    const Preferences preferences = dialog->preferences();
    // The next run follows them even when they cannot be stored for the next session.
    applyPreferences(preferences);
    RunCommand(this, [&] { SavePreferences(preferences); });
  });
  dialog->open();
}

void MainWindow::applyPreferences(const Preferences& preferences) {
  generatePage_->setPreferences(preferences);
  // A preview is a thumbnail of a sort: it is smooth when the thumbnails are.
  browsePage_->setSmoothPreview(preferences.thumbnailStyle.smooth);
  browsePage_->setFolderPictures(preferences.fromFolders);
  galleryListWindow_->setFolderPictures(preferences.fromFolders);
}

void MainWindow::showAbout() {
  const QString text = u"Lumora "_s + QStringLiteral(LUMORA_VERSION) + u"\n\nQt "_s +
                       QLatin1StringView(qVersion()) + u'\n' + FromUtf8(JpegLibraryVersion());
  // A box of its own that blocks nothing, rather than a prompt: its width has to be set.
  auto* box =
      new QMessageBox(QMessageBox::Information, tr("About Lumora"), text, QMessageBox::Ok, this);
  box->setObjectName(u"AboutBox"_s);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // A message box is as wide as its text; the window manager then cut the title short. The
  // title bar also holds the window's buttons: room for three.
  constexpr int kTitleBarButtons = 3 * 40;
  const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  const int titleWidth = titleFont.horizontalAdvance(box->windowTitle()) + kTitleBarButtons;
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  box->open();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A run in progress is inside a handler further down the stack: cancelling lets it end
  // before its next picture, and the event loop stops once it has returned.
  generatePage_->cancelRun();
  QCoreApplication::quit();
  event->accept();
}

}  // namespace lumora
