#include "gui/glass/PanelGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include "output/Diagrams.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

namespace {

constexpr int kRowHeight = 18;
constexpr int kBandColumn = 5;
constexpr Rgb kSelected{0, 68, 125};
constexpr Rgb kEvenGroup{255, 255, 198};

// Cells as the panel grid draws them: selection and group shading, the band as an arrow.
class PanelGridDelegate : public QStyledItemDelegate {
  public:
    PanelGridDelegate(const PanelGridModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const MainForm& form = model_.form();
        const auto row = static_cast<size_t>(index.row());
        if (row >= form.panelGrid.rows.size())
            return;
        const bool selected = index.row() + 1 == form.panelGrid.row;
        const Rgb fill = selected                             ? kSelected
                         : form.panelGrid.rows[row].evenGroup ? kEvenGroup
                                                              : kWhite;
        const QRect r = option.rect;
        const std::string text = index.data().toString().toStdString();
        painter->save();
        painter->translate(r.topLeft());
        QtCanvas canvas(*painter, r.width(), r.height());
        const RectI cell{0, 0, r.width(), r.height()};
        canvas.SetPen({fill, 1});
        canvas.SetBrush({fill, true});
        canvas.Rectangle(cell);
        canvas.SetFont({"Arial", 14, false, selected ? kWhite : kBlack});
        canvas.SetBrush({fill, false});
        if (!(index.column() == kBandColumn && DrawBandArrow(canvas, cell, text, fill)) &&
            text != "-") {
            const int x = index.column() == 1 ? 23 : (cell.right - canvas.TextWidth(text)) / 2;
            canvas.TextOut(x, 1, text);
        }
        painter->restore();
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
    const auto& rows = form_.panelGrid.rows;
    const auto row = static_cast<size_t>(index.row());
    return row < rows.size()
               ? QString::fromStdString(rows[row].cells[static_cast<size_t>(index.column())])
               : QVariant();
}

QVariant PanelGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return QString::fromUtf8(
        kPanelGridHeaders[static_cast<size_t>(section)].data(),
        static_cast<int>(kPanelGridHeaders[static_cast<size_t>(section)].size()));
}

void PanelGridModel::Refresh() {
    const int rows = static_cast<int>(form_.panelGrid.rows.size());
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
    grid_ = new QTableView(this);
    grid_->setObjectName("panelGrid");
    grid_->setAccessibleName("Door panels");
    grid_->setModel(model_);
    grid_->setItemDelegate(new PanelGridDelegate(*model_, grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setShowGrid(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->horizontalHeader()->setStretchLastSection(true);
    row->addWidget(grid_, 1);
    picture_ = new QLabel(this);
    picture_->setFixedWidth(160);
    picture_->setAlignment(Qt::AlignCenter);
    row->addWidget(picture_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() + 1 != form_.panelGrid.row)
                    emit rowChosen(current.row() + 1);
            });
}

void PanelGrid::Sync() {
    model_->Refresh();
    const bool fullPanel = form_.calc.State().infill == Infill::FullPanel;
    // With "Full Panel" every panel with the door's U value and band; otherwise three panels
    // and no results.
    for (int c = kBandColumn; c < model_->columnCount(); ++c)
        grid_->setColumnHidden(c, !fullPanel);
    for (int r = 0; r < model_->rowCount(); ++r)
        grid_->setRowHidden(r, !fullPanel && r >= 3);
    {
        const QSignalBlocker block(grid_->selectionModel());
        const QModelIndex current = model_->index(form_.panelGrid.row - 1, 0);
        if (current.isValid())
            grid_->selectionModel()->setCurrentIndex(
                current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    grid_->viewport()->update();
    const QString picture = QString::fromStdString(form_.panelGrid.picture);
    if (picture != shownPicture_) {
        shownPicture_ = picture;
        picture_->setPixmap(
            picture.isEmpty()
                ? QPixmap()
                : QPixmap(picture).scaled(150, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    picture_->setVisible(fullPanel && !picture.isEmpty());
}

}  // namespace daz::gui
