#pragma once
// The gallery list as a Qt list model: one row per entry, following every append and
// removal of the core's GalleryList as it happens.

#include <QAbstractListModel>
#include <vector>

#include "gallery_list.h"

namespace lumora {

class GalleryListModel : public QAbstractListModel, private GalleryListObserver {
  Q_OBJECT

 public:
  explicit GalleryListModel(GalleryList& list, QObject* parent = nullptr);
  ~GalleryListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  void BeforeAppend(std::size_t first, std::size_t count) override;
  void AfterAppend() override;
  void BeforeRemove(std::size_t first, std::size_t count) override;
  void AfterRemove() override;
  void BeforeReset() override;
  void AfterReset() override;

  GalleryList& list_;
};

}  // namespace lumora
