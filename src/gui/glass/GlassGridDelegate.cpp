#include "gui/glass/GlassGridDelegate.h"

#include <QPainter>
#include <algorithm>

#include "gui/glass/GlassGridModel.h"
#include "gui/glass/GridCells.h"
#include "gui/glass/ReportDueLook.h"
#include "output/Diagrams.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

namespace {
constexpr int kRowHeight = 18;

Picture IconOf(ReportIcon icon) {
    switch (icon) {
        case ReportIcon::Pdf:
            return Picture::IconPdf;
        case ReportIcon::Invalid:
            return Picture::IconInvalid;
        case ReportIcon::Warning:
            break;
    }
    return Picture::IconWarning;
}
}  // namespace

GlassGridDelegate::GlassGridDelegate(const GlassGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QSize GlassGridDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(),
            std::max(kRowHeight, option.fontMetrics.height() + 4)};
}

void GlassGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const MainForm& form = model_.form();
    const auto row = static_cast<size_t>(index.row());
    if (row >= form.glass().grid().looks.size() || form.calc().State().windowAreaMm2 == 0)
        return;  // a window without area leaves the data cells unpainted
    const GlassRowLook& look = form.glass().grid().looks[row];
    const bool selected = index.row() + 1 == form.glass().grid().row;
    const Rgb fill = selected ? kGridSelected : look.evenGroup ? kGridEvenGroup : kWhite;
    const std::string& text = model_.CellText(index);
    const int column = index.column();
    const bool fails = column == GlassGridModel::Regs && text == "fail";
    const Rgb textColour = selected ? (look.invalid ? kGridErrorTextSelected : kWhite)
                           : look.invalid || fails ? kGridErrorText
                                                   : kBlack;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    PaintGridCell(
        painter, option.rect, fill, textColour,
        [&](QtCanvas& canvas, RectI cell) {
            if (column == GlassGridModel::Rating && DrawBandArrow(canvas, cell, text, fill)) {
                // drawn as a band arrow
            } else if (column == GlassGridModel::Specification) {
                // As StretchDraw({1, 1, 17, 17}) on the cell's fill, copied.
                painter->drawPixmap(QPoint(1, 1), Icon(static_cast<int>(look.icon), fill, ratio));
                int x = 23;
                if (const std::string_view word = ReportDueWord(look.reportDue); !word.empty()) {
                    const Font font = canvas.CurrentFont();
                    canvas.SetFont({font.family, font.height, true,
                                    ReportDueColour(look.reportDue, selected)});
                    canvas.TextOut(x, 2, word);
                    x += canvas.TextWidth(word) + 6;
                    canvas.SetFont(font);
                }
                canvas.TextOut(x, 2, text);
            } else if (text != "-") {
                canvas.TextOut((cell.right - canvas.TextWidth(text)) / 2, 2, text);
            }
            canvas.SetPen({kBlack, 1});
            if (look.groupStart)
                canvas.Line({0, 0}, {cell.right, 0});
            if (look.groupEnd)
                canvas.Line({0, cell.bottom - 1}, {cell.right, cell.bottom - 1});
        },
        &metrics_);
}

const QPixmap& GlassGridDelegate::Icon(int icon, Rgb fill, qreal ratio) const {
    QPixmap& pixmap = icons_[{icon, fill.r, fill.g, fill.b, ratio}];
    if (pixmap.isNull()) {
        constexpr int kSize = 16;
        pixmap = QPixmap(QSize(kSize, kSize) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(QColor(fill.r, fill.g, fill.b));
        QPainter p(&pixmap);
        QtCanvas canvas(p, kSize, kSize);
        canvas.StretchDraw({0, 0, kSize, kSize}, IconOf(static_cast<ReportIcon>(icon)));
    }
    return pixmap;
}

}  // namespace daz::gui
