#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QtGlobal>

#include "browse_page.h"
#include "edit_page.h"
#include "error_box.h"
#include "generate_page.h"
#include "jpeg_codec.h"
#include "progress_window.h"
#include "prompts.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

// +-------------------------------------------------------------+
// | MainMenu1: File | View | Template | Info                    |
// +-------------------------------------------------------------+
// | TabbedNotebook1: [Browse] [Edit] [Generate]                 |
// |   BrowsePage / EditPage / GeneratePage                      |
// +-------------------------------------------------------------+
// | StatusBar1: [panel 0: 300] [panel 1: 200] [panel 2: 50]     |
// +-------------------------------------------------------------+
TForm1::TForm1(GalleryList& galleryList, QWidget* parent) : QMainWindow(parent) {
  setObjectName(u"Form1"_s);
  setWindowTitle(u"Lumora"_s);
  move(219, 202);
  resize(1017, 695);
  setupPages(galleryList);
  setupMenu();
  setupStatusBar();
}

void TForm1::setupPages(GalleryList& galleryList) {
  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName(u"TabbedNotebook1"_s);
  browsePage_ = new BrowsePage(galleryList, TabbedNotebook1);
  connect(browsePage_, &BrowsePage::statusTextChanged, this, &TForm1::setStatusText);
  editPage_ = new EditPage(galleryList, TabbedNotebook1);
  generatePage_ = new GeneratePage(galleryList, *editPage_, TabbedNotebook1);
  // The thumbnail table links the pictures by the names the run will write them under.
  editPage_->setGallerySettingsSource([this] { return generatePage_->Settings(); });
  connect(editPage_, &EditPage::showRequested, this,
          [this] { TabbedNotebook1->setCurrentWidget(editPage_); });
  TabbedNotebook1->addTab(browsePage_, u"Browse"_s);
  TabbedNotebook1->addTab(editPage_, u"Edit"_s);
  TabbedNotebook1->addTab(generatePage_, u"Generate"_s);
  TabbedNotebook1->setCurrentIndex(0);
  setCentralWidget(TabbedNotebook1);
}

QAction* TForm1::addAction(QMenu* menu, const QString& name, const QString& text,
                           const QKeySequence& shortcut) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

void TForm1::addSeparator(QMenu* menu, const QString& name) {
  menu->addSeparator()->setObjectName(name);
}

void TForm1::setupMenu() {
  menuBar()->setObjectName(u"MainMenu1"_s);

  QMenu* file = menuBar()->addMenu(u"File"_s);
  file->setObjectName(u"Subor1"_s);
  QAction* open = addAction(file, u"Otvori1"_s, u"Open ..."_s, QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, browsePage_,
          Guarded(browsePage_, &BrowsePage::OpenPictureFile));
  addAction(file, u"Uloitako1"_s, u"Save as ..."_s)->setEnabled(false);
  addSeparator(file, u"N3"_s);
  addAction(file, u"Nadstavenia1"_s, u"Prefereneces ..."_s)->setEnabled(false);
  QAction* generate = addAction(file, u"GenerovaHTML1"_s, u"Generate HTML ..."_s);
  connect(generate, &QAction::triggered, generatePage_,
          Guarded(generatePage_, &GeneratePage::GenerovaHTML1Click));
  connect(generatePage_, &GeneratePage::runningChanged, generate, &QAction::setDisabled);
  addSeparator(file, u"N1"_s);
  QAction* exit = addAction(file, u"Skoncit1"_s, u"Exit"_s, QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exit, &QAction::triggered, this, Guarded(this, &TForm1::Skoncit1Click));

  QMenu* view = menuBar()->addMenu(u"View"_s);
  view->setObjectName(u"View1"_s);
  QAction* galleryList = addAction(view, u"Filesaddedtogallery1"_s, u"Files added to gallery"_s);
  connect(galleryList, &QAction::triggered, this,
          Guarded(this, &TForm1::Filesaddedtogallery1Click));

  // The page commands of the Edit page; each ends with that page shown.
  QMenu* pageTemplate = menuBar()->addMenu(u"Template"_s);
  pageTemplate->setObjectName(u"ablna1"_s);
  connect(addAction(pageTemplate, u"Nov1"_s, u"New ..."_s), &QAction::triggered, editPage_,
          Guarded(editPage_, &EditPage::Nov1Click));
  connect(addAction(pageTemplate, u"Ovori1"_s, u"Open ..."_s), &QAction::triggered, editPage_,
          Guarded(editPage_, &EditPage::Ovori1Click));
  connect(addAction(pageTemplate, u"Zavrie1"_s, u"Save"_s), &QAction::triggered, editPage_,
          Guarded(editPage_, &EditPage::Zavrie1Click));

  QMenu* info = menuBar()->addMenu(u"Info"_s);
  info->setObjectName(u"Info1"_s);
  addAction(info, u"Pomoc1"_s, u"Help"_s, QKeySequence(Qt::CTRL | Qt::Key_F1))->setEnabled(false);
  addSeparator(info, u"N2"_s);
  QAction* about = addAction(info, u"OPrograme1"_s, u"About"_s);
  connect(about, &QAction::triggered, this, Guarded(this, &TForm1::OPrograme1Click));
}

void TForm1::setupStatusBar() {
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
}

void TForm1::setStatusText(int panel, const QString& text) {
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

QString TForm1::statusText(int panel) const { return statusTexts_[panel]; }

void TForm1::setGalleryListWindow(QWidget* galleryListWindow) {
  galleryListWindow_ = galleryListWindow;
}

void TForm1::setProgressWindow(TForm3* progressWindow) {
  generatePage_->setProgressWindow(progressWindow);
}

void TForm1::Skoncit1Click() { close(); }

void TForm1::Filesaddedtogallery1Click() {
  if (!galleryListWindow_) return;
  galleryListWindow_->show();
  galleryListWindow_->raise();
  galleryListWindow_->activateWindow();
}

void TForm1::OPrograme1Click() {
  const QString text = u"Lumora "_s + QStringLiteral(LUMORA_VERSION) + u"\n\nQt "_s +
                       QLatin1StringView(qVersion()) + u'\n' + FromUtf8(JpegLibraryVersion());
  ShowMessageBox(this, {QMessageBox::Information, u"About Lumora"_s, text, {}, QMessageBox::Ok});
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A run in progress is inside a handler further down the stack: cancelling lets it end
  // before its next picture, and the event loop stops once it has returned.
  generatePage_->CancelRun();
  QCoreApplication::quit();
  event->accept();
}

}  // namespace lumora
