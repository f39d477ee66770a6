#include "gui/selection/ListDelegates.h"

#include <QPainter>
#include <algorithm>

#include "output/TypeIcon.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

namespace {

// A selected row of the type list: lighter than the list, with white text at over 4.5:1.
constexpr QColor kTypeSelected{kTypeSelectedBlue.r, kTypeSelectedBlue.g, kTypeSelectedBlue.b};
// Legacy systems: red at over 4.5:1 on white, and pink on the selected row's blue.
constexpr QColor kLegacy{kLegacyRed.r, kLegacyRed.g, kLegacyRed.b};
constexpr QColor kLegacySelected{kLegacyRedSelected.r, kLegacyRedSelected.g, kLegacyRedSelected.b};

// The keyboard's place: a solid 2 px frame just inside the row, in a colour of at least 3:1
// against the row (white on the blues, the list blue on white).
void DrawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QColor& colour) {
    if (!(option.state & QStyle::State_HasFocus))
        return;
    painter->setPen(QPen(colour, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(2, 2, -2, -2));
}

}  // namespace

void TypeListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(r, selected ? kTypeSelected : kMenuBlue);
    const std::string name = index.data(Qt::DisplayRole).toString().toStdString();
    {
        painter->translate(r.topLeft());
        QtCanvas canvas(*painter, r.width(), r.height());
        canvas.SetPen({kWhite, 1});
        DrawTypeIcon(canvas, name.empty() || name[0] != '*' ? name : name.substr(1), 10, 4);
        painter->translate(-r.topLeft());
    }
    painter->setPen(Qt::white);
    QFont font = option.font;
    font.setPointSize(10);
    font.setBold(selected);  // the choice shows by more than colour
    painter->setFont(font);
    painter->drawText(r.adjusted(40, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromStdString(name));
    if (selected)
        painter->fillRect(QRect(r.left(), r.top(), 6, r.height()), Qt::white);
    DrawFocus(painter, option, Qt::white);
    painter->restore();
}

QSize TypeListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(),
            std::max(36, option.fontMetrics.height() + 14)};
}

void SystemListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(r, selected ? kMenuBlue : QColor(Qt::white));
    const QString listed = index.data(Qt::UserRole).toString();
    const bool legacy = listed.startsWith('~');
    painter->setPen(legacy     ? (selected ? kLegacySelected : kLegacy)
                    : selected ? QColor(Qt::white)
                               : QColor(Qt::black));
    painter->drawText(r.adjusted(15, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    DrawFocus(painter, option, selected ? QColor(Qt::white) : kMenuBlue);
    painter->restore();
}

QSize SystemListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // A type change refills the list and lays out every row again; a name's width is measured
    // once, as laying out its text is most of that work.
    if (option.font != widthsFont_) {
        widths_.clear();
        widthsFont_ = option.font;
    }
    const QString name = index.data(Qt::DisplayRole).toString();
    auto known = widths_.constFind(name);
    if (known == widths_.cend())
        known = widths_.insert(name, QStyledItemDelegate::sizeHint(option, index).width());
    return {*known, std::max(30, option.fontMetrics.height() + 12)};
}

void SpacerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.state & QStyle::State_Selected
                        ? option.palette.color(QPalette::HighlightedText)
                        : option.palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter,
                      index.data(Qt::UserRole).toString());
    painter->restore();
}

}  // namespace daz::gui
