#include "gui/glass/GlassGridDelegate.h"

#include <QPainter>

#include "gui/glass/GlassGridModel.h"
#include "gui/glass/GridCells.h"
#include "output/Diagrams.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

namespace {
constexpr Rgb kRed{255, 0, 0};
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
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

void GlassGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const MainForm& form = model_.form();
    const auto row = static_cast<size_t>(index.row());
    if (row >= form.glassGrid.looks.size() || form.calc.State().windowAreaMm2 == 0)
        return;  // a window without area leaves the data cells unpainted
    const GlassRowLook& look = form.glassGrid.looks[row];
    const bool selected = index.row() + 1 == form.glassGrid.row;
    const Rgb fill = selected ? kGridSelected : look.evenGroup ? kGridEvenGroup : kWhite;
    const std::string text = index.data(Qt::DisplayRole).toString().toStdString();
    const int column = index.column();
    const Rgb textColour = look.invalid ? kRed : selected ? kWhite : kBlack;
    PaintGridCell(painter, option.rect, fill, textColour, [&](QtCanvas& canvas, RectI cell) {
        if (column == GlassGridModel::Rating && DrawBandArrow(canvas, cell, text, fill)) {
            // drawn as a band arrow
        } else if (column == GlassGridModel::Specification) {
            canvas.StretchDraw({1, 1, 17, 17}, IconOf(look.icon));
            canvas.TextOut(23, 2, text);
        } else if (text != "-") {
            canvas.TextOut((cell.right - canvas.TextWidth(text)) / 2, 2, text);
        }
        canvas.SetPen({kBlack, 1});
        if (look.groupStart)
            canvas.Line({0, 0}, {cell.right, 0});
        if (look.groupEnd)
            canvas.Line({0, cell.bottom - 1}, {cell.right, cell.bottom - 1});
    });
}

}  // namespace daz::gui
