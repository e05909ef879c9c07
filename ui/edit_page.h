#pragma once
// The "Edit" page: the editor of the gallery's HTML page, the buttons that add fragments and
// the thumbnail table to it, its view settings, and the commands that start, load and save
// pages. SavePage is also the first step of a gallery run.

#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <string_view>

#include "gallery_list.h"
#include "gallery_run.h"

class QCheckBox;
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
  explicit EditPage(const GalleryList& galleryList, QWidget* parent = nullptr);

  // Where the thumbnail table takes the base names of the pictures from when it is built:
  // the Generate page's fields. Without one, the default names "orig" and "thumb".
  void setGallerySettingsSource(std::function<GallerySettings()> source);

  // Asks for a file name and saves the page there; nothing when the user cancels.
  // The gallery run calls it first.
  void SavePage();

  // Tool bar: new, open and save page.
  void SpeedButton9Click();
  void SpeedButton8Click();
  void SpeedButton10Click();
  // "Nazov", "Thumbnaily", "<br>", "<b>", "<center>", "<font>".
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn5Click();
  void BitBtn4Click();
  void BitBtn6Click();
  // "Word Wrap", "Text size :", "Lines Numbers".
  void CheckBox2Click();
  void LabeledEdit6Change();
  void CheckBox3Click();
  // Menu "Template": "New ...", "Open ...", "Save". Each ends on this page.
  void Nov1Click();
  void Ovori1Click();
  void Zavrie1Click();

 signals:
  // The page wants to be the one shown.
  void showRequested();

 private:
  void setupToolBar();
  void setupInsertBar();
  void setupEditor();
  QToolButton* addToolButton(const QString& name, const QString& hint, const QString& themeIcon,
                             QStyle::StandardPixmap fallbackIcon, void (EditPage::*handler)());
  QPushButton* addButton(QGroupBox* group, const QString& name, const QString& caption,
                         void (EditPage::*handler)());

  // Asks for a page file with these name filters and loads it; nothing when cancelled.
  void OpenPage(const QStringList& nameFilters);
  void AppendLineToPage(std::string_view line);
  void WrapOrAppendToPage(const TagPair& tags);

  const GalleryList& galleryList_;
  std::function<GallerySettings()> gallerySettings_;
  QString lastFolder_;  // where the page dialogs start: the folder of the last page file

  QWidget* ToolBar2;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton10;
  QWidget* ToolBar3;
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox5;
  QGroupBox* GroupBox4;
  QGroupBox* GroupBox6;
  QCheckBox* CheckBox2;
  QLineEdit* LabeledEdit6;
  QCheckBox* CheckBox3;
  PageEditor* RichEdit1;
};

}  // namespace lumora
