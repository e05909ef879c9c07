#pragma once
// The "Edit" page: the editor of the gallery's HTML page.

#include <QWidget>

namespace lumora {

class EditPage : public QWidget {
  Q_OBJECT

 public:
  explicit EditPage(QWidget* parent = nullptr);

  // Asks for a file name and saves the page there; nothing when the user cancels.
  // The gallery run calls it first.
  void SavePage();
};

}  // namespace lumora
