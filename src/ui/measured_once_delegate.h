#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

namespace qm::ui {

// Draws a list's lines as the default delegate does, and measures each line's text once: a
// list view without lines of one size lays every line out again after any change, and a list
// of ten thousands of aircraft would shape every title's text anew for each removal.
class MeasuredOnceDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  mutable QHash<QString, QSize> sizes_;  // by the line's text, in the list's one font
};

}  // namespace qm::ui
