// Owner-drawn rows of the product lists: the dark blue type list with its product icons, the
// system list (legacy systems in red), and the spacer list with its psi values at the right.
#pragma once

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

#include "gui/main/WindowColours.h"

namespace daz::gui {

inline constexpr QColor kMenuBlue{kWindowBlue.r, kWindowBlue.g, kWindowBlue.b};

// Rows 36 px high, dark blue; white name at (40, 13), the type icon at (10, 4); the selected
// row lighter, its name bold and a white bar at its left edge.
class TypeListDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Rows 30 px high: the selected one dark blue, the others white; the name at (15, 8), red (pink
// when selected) for a legacy ("~") system. The item's user role holds the name as listed, marker
// included.
class SystemListDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    mutable QHash<QString, int> widths_;  // of each name, in widthsFont_
    mutable QFont widthsFont_;
};

// The spacer name at the left and, right-aligned with a 5 px margin, the double- and
// triple-glazing psi "0.000/0.000" (the item's user role).
class SpacerDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace daz::gui
