/*
 * Returns each line's size from a cache keyed by its display text, so each distinct text is
 * measured once.
 */
#include "ui/measured_once_delegate.h"

namespace qm::ui {

QSize MeasuredOnceDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  const auto known = sizes_.constFind(text);
  if (known != sizes_.constEnd()) return *known;
  return *sizes_.insert(text, QStyledItemDelegate::sizeHint(option, index));
}

}  // namespace qm::ui
