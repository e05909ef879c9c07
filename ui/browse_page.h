#pragma once
// The "Browse" page: folder tree, file list and picture preview.

#include <QWidget>

namespace lumora {

class BrowsePage : public QWidget {
  Q_OBJECT

 public:
  explicit BrowsePage(QWidget* parent = nullptr);
};

}  // namespace lumora
