#include "gui/glass/PanelGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "gui/glass/GridCells.h"
#include "gui/selection/ItemViewAccessible.h"
#include "gui/selection/SelectionFollower.h"
#include "output/Diagrams.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

namespace {

constexpr int kBandColumn = 5;

// Cells as the panel grid draws them: selection and group shading, the band as an arrow.
class PanelGridDelegate : public QStyledItemDelegate {
  public:
    PanelGridDelegate(const PanelGridModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const MainForm& form = model_.form();
        const auto row = static_cast<size_t>(index.row());
        if (row >= form.glass().panels().rows.size())
            return;
        const bool selected = index.row() + 1 == form.glass().panels().row;
        const Rgb fill = selected                                    ? kGridSelected
                         : form.glass().panels().rows[row].evenGroup ? kGridEvenGroup
                                                                     : kWhite;
        const std::string text = index.data().toString().toStdString();
        const int column = index.column();
        PaintGridCell(painter, option.rect, fill, selected ? kWhite : kBlack,
                      [&](QtCanvas& canvas, RectI cell) {
                          if (column == kBandColumn && DrawBandArrow(canvas, cell, text, fill))
                              return;
                          if (text == "-")
                              return;
                          const int x =
                              column == 1 ? 23 : (cell.right - canvas.TextWidth(text)) / 2;
                          canvas.TextOut(x, 1, text);
                      });
    }

  private:
    const PanelGridModel& model_;
};

}  // namespace

PanelGridModel::PanelGridModel(const MainForm& form, QObject* parent)
    : QAbstractTableModel(parent), form_(form) {}

int PanelGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int PanelGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kPanelGridHeaders.size());
}

QVariant PanelGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_)
        return {};
    const auto& rows = form_.glass().panels().rows;
    const auto row = static_cast<size_t>(index.row());
    return row < rows.size()
               ? QString::fromStdString(rows[row].cells[static_cast<size_t>(index.column())])
               : QVariant();
}

QVariant PanelGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    // A door's U value with each panel is worked out by BR443 whatever method is chosen.
    if (section == 6)
        return QStringLiteral("U Value (BR443)");
    return QString::fromUtf8(
        kPanelGridHeaders[static_cast<size_t>(section)].data(),
        static_cast<int>(kPanelGridHeaders[static_cast<size_t>(section)].size()));
}

void PanelGridModel::Refresh() {
    const int rows = static_cast<int>(form_.glass().panels().rows.size());
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else if (rows_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
}

PanelGrid::PanelGrid(const MainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    model_ = new PanelGridModel(form_, this);
    grid_ = new FocusAwareGrid(this);
    ConfigureGridView(grid_, "panelGrid", "Door panels");
    grid_->setModel(model_);
    grid_->setItemDelegate(new PanelGridDelegate(*model_, grid_));

    row->addWidget(grid_, 1);
    picture_ = new QLabel(this);
    picture_->setFixedWidth(160);
    picture_->setAlignment(Qt::AlignCenter);
    row->addWidget(picture_);
    MakeSelectionCurrent(grid_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() + 1 != form_.glass().panels().row)
                    emit rowChosen(current.row() + 1);
            });
}

void PanelGrid::Sync() {
    model_->Refresh();
    const CalcState& s = form_.calc().State();
    const bool fullPanel = s.infill == Infill::FullPanel;
    // With "Full Panel" every panel with the door's U value and band; otherwise three panels
    // and no results. The command line offers the same panels.
    for (int c = kBandColumn; c < model_->columnCount(); ++c)
        grid_->setColumnHidden(c, !fullPanel);
    const auto offered = static_cast<int>(
        OfferedPanelCount(s.panelChoiceShown, s.infill, static_cast<size_t>(model_->rowCount())));
    for (int r = 0; r < model_->rowCount(); ++r)
        grid_->setRowHidden(r, !fullPanel && r >= offered);
    {
        const QSignalBlocker block(grid_->selectionModel());
        const QModelIndex current = model_->index(form_.glass().panels().row - 1, 0);
        if (current.isValid())
            grid_->selectionModel()->setCurrentIndex(
                current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    grid_->viewport()->update();
    SetColumnWidths();
    const QString picture = QString::fromStdString(form_.glass().panels().picture);
    if (picture != shownPicture_) {
        shownPicture_ = picture;
        picture_->setPixmap(
            picture.isEmpty()
                ? QPixmap()
                : QPixmap(picture).scaled(150, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    picture_->setVisible(fullPanel && !picture.isEmpty());
}

void PanelGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetColumnWidths();
}

void PanelGrid::SetColumnWidths() {
    // The figure columns as wide as their texts and captions as drawn; the
    // specification and the supplier share the rest, so no column stretches past its text.
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics header(bold);
    CellTextMeter cells;
    const auto width = [&](int c, const char* widestText) {
        const int caption = header.horizontalAdvance(
            model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        return std::max(caption + 12, cells.Width(widestText) + 12);
    };
    int fixed = 0;
    const std::pair<int, const char*> figures[] = {
        {0, "44"}, {3, "0.00"}, {4, "0.000"}, {kBandColumn, ""}, {6, "0.00"}};
    for (const auto& [c, text] : figures) {
        const int w =
            c == kBandColumn ? std::max(width(c, ""), cells.BandColumnWidth()) : width(c, text);
        grid_->setColumnWidth(c, w);
        fixed += grid_->isColumnHidden(c) ? 0 : w;
    }
    const int rest = std::max(0, grid_->viewport()->width() - fixed);
    const int supplier = std::max(width(2, "Wyvern"), rest * 2 / 5);
    grid_->setColumnWidth(2, supplier);
    grid_->setColumnWidth(1, std::max(width(1, "Ashford"), rest - supplier));
}

}  // namespace daz::gui
