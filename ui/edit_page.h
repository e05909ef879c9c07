#pragma once
// The "Edit" page: the editor of the gallery's HTML page, the buttons that add fragments and
// the thumbnail table to it, its view settings, and the commands that start, load and save
// pages. saveGalleryPage() is also the first step of a gallery run.

#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "gallery_list.h"
#include "gallery_run.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lumora {

class PageEditor;
struct TagPair;  // page_document.h, whose raw string literals moc cannot read

class EditPage : public QWidget {
  Q_OBJECT

 public:
  // `gallerySettings` gives the settings the thumbnail table takes the base names of the
  // pictures from when it is built: those of the Generate page's fields.
  EditPage(const GalleryList& galleryList, std::function<GallerySettings()> gallerySettings,
           QWidget* parent = nullptr);

  // The gallery run's first step: asks for a file name, starting in the gallery's folder
  // `destination` with "index.html" offered, and saves the page there. Returns the file
  // saved, or an empty text when the user cancelled the dialog. A page that shows no
  // thumbnail (HasThumbnailTable) is offered, once its name is chosen, the table
  // "Thumbnaily" makes, in the default columns: added, saved without, or the run called off
  // with nothing saved, which throws WorkAborted.
  QString saveGalleryPage(const QString& destination);

 public slots:
  // Asks for a file name and saves the page there; nothing when the user cancels.
  void savePage();

  // Menu "Template": "New ...", "Open ...", "Save". Each ends on this page.
  void newTemplate();
  void openTemplate();
  void saveTemplate();

 signals:
  // The page wants to be the one shown.
  void showRequested();

 private slots:
  // Tool bar: new and open page (save is savePage).
  void newPage();
  void openPage();
  // "Nazov", "Thumbnaily", "<br>", "<b>", "<center>", "<font>".
  void addPageTitle();
  void addThumbnailTable();
  void addLineBreak();
  void addBoldTags();
  void addCenterTags();
  void addFontTags();
  // "Word Wrap", "Text size :", "Lines Numbers".
  void toggleWordWrap();
  void applyTextSize();
  void toggleLineNumbers();

 private:
  void setupToolBar();
  void setupInsertBar();
  void setupEditor();
  QToolButton* addToolButton(const QString& name, const QString& hint, const QString& themeIcon,
                             QStyle::StandardPixmap fallbackIcon, void (EditPage::*handler)());
  QPushButton* addButton(QGroupBox* group, const QString& name, const QString& caption,
                         void (EditPage::*handler)());

  // Asks for a page file with these name filters and loads it; nothing when cancelled.
  void openPageFile(const QStringList& nameFilters);
  // Asks for a file name to save the page as, the dialog starting in `folder` with
  // `proposedName` offered; empty when cancelled.
  QString askPageFileName(const QString& folder, const QString& proposedName);
  void savePageAs(const QString& fileName, LinkAtName links);
  // The thumbnail table of `images` pictures in the columns `columnAnswer` asks for,
  // appended as one undo step.
  void appendThumbnailTable(std::size_t images, const std::string& columnAnswer);
  // Before the run's page is saved without a thumbnail: true to go on (the table added or
  // not), false when the user calls the run off.
  bool offerThumbnailTable();
  void appendLine(std::string_view line);
  void wrapOrAppend(const TagPair& tags);

  const GalleryList& galleryList_;
  std::function<GallerySettings()> gallerySettings_;
  QString lastFolder_;  // where the page dialogs start: the folder of the last page file

  QWidget* toolBar_;
  QLineEdit* textSizeEdit_;
  PageEditor* editor_;
};

}  // namespace lumora
