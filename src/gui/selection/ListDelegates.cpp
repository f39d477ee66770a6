#include "gui/selection/ListDelegates.h"

#include <QPainter>

#include "output/TypeIcon.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

namespace {

// The dotted focus frame just inside a row, so the keyboard's place shows.
void DrawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QColor& colour) {
    if (!(option.state & QStyle::State_HasFocus))
        return;
    painter->setPen(QPen(colour, 1, Qt::DotLine));
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
}

}  // namespace

void TypeListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, kMenuBlue);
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
    painter->setFont(font);
    painter->drawText(r.adjusted(40, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromStdString(name));
    if (option.state & QStyle::State_Selected)
        painter->fillRect(QRect(r.left(), r.top(), 4, r.height()), Qt::white);
    DrawFocus(painter, option, Qt::white);
    painter->restore();
}

QSize TypeListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 36};
}

void SystemListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(r, selected ? kMenuBlue : QColor(Qt::white));
    const QString listed = index.data(Qt::UserRole).toString();
    const bool legacy = listed.startsWith('~');
    painter->setPen(legacy ? QColor(Qt::red) : selected ? QColor(Qt::white) : QColor(Qt::black));
    painter->drawText(r.adjusted(15, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    DrawFocus(painter, option, selected ? Qt::white : Qt::gray);
    painter->restore();
}

QSize SystemListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 30};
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
