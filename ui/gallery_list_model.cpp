/*
 * Presents the gallery list to Qt views without keeping rows of its own: the row count and the
 * texts are read from the list when a view asks. As an observer of the list, the model turns each
 * notice before a change into the begin call Qt expects and each notice after it into the matching
 * end call. The list must outlive the model, whose destructor still calls it.
 */
#include "gallery_list_model.h"

#include "qt_text.h"

namespace lumora {

GalleryListModel::GalleryListModel(GalleryList& list, QObject* parent)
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

void GalleryListModel::BeforeAppend(std::size_t first, std::size_t count) {
  // Qt takes the last row inclusively: first 5 and count 3 announce rows 5 to 7. A count of 0
  // would put the last row before the first, so a notice needs at least one entry.
  beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
}

void GalleryListModel::AfterAppend() { endInsertRows(); }

void GalleryListModel::BeforeRemove(std::size_t first, std::size_t count) {
  beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
}

void GalleryListModel::AfterRemove() { endRemoveRows(); }

// Thousands of scattered rows removed one by one would take the view minutes.
void GalleryListModel::BeforeReset() { beginResetModel(); }

void GalleryListModel::AfterReset() { endResetModel(); }

}  // namespace lumora
