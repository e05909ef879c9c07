#include "gallery_list_model.h"

#include "qt_text.h"

namespace lumora {

GalleryListModel::GalleryListModel(TGalleryList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {
  list_.AddObserver(this);
}

GalleryListModel::~GalleryListModel() { list_.RemoveObserver(this); }

int GalleryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.Count());
}

QVariant GalleryListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  return FromPath(list_.At(static_cast<std::size_t>(index.row())));
}

void GalleryListModel::DeleteRows(std::vector<std::size_t> rows) {
  beginResetModel();
  resetting_ = true;
  try {
    list_.Delete(std::move(rows));
  } catch (...) {
    resetting_ = false;
    endResetModel();
    throw;
  }
  resetting_ = false;
  endResetModel();
}

void GalleryListModel::BeforeAppend(std::size_t first, std::size_t count) {
  beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
}

void GalleryListModel::AfterAppend() { endInsertRows(); }

void GalleryListModel::BeforeRemove(std::size_t first, std::size_t count) {
  if (resetting_) return;
  beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
}

void GalleryListModel::AfterRemove() {
  if (!resetting_) endRemoveRows();
}

}  // namespace lumora
