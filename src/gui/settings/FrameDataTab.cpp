#include "gui/settings/FrameDataTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/settings/FormGridModel.h"
#include "gui/settings/GridViews.h"

namespace daz::gui {

namespace {

constexpr int kMatrixColumnWidth = 50;
constexpr int kMatrixRowHeight = 17;

// The section diagram behind the number boxes: an outer frame, a mullion and an opening vent in
// section, each under the boxes that hold its sight width and Uf.
class SectionDiagram : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int h = height();
        const int w = width();
        const int top = h / 2 - 25;
        const QColor frame(150, 160, 175);
        const QColor vent(110, 130, 160);
        const QColor glass(190, 225, 240);
        p.setPen(Qt::black);
        // Outer frame at both ends, glass between, the mullion in the middle, a vent at right.
        p.fillRect(QRect(8, top, 40, 50), frame);
        p.fillRect(QRect(48, top + 15, w / 2 - 78, 20), glass);
        p.fillRect(QRect(w / 2 - 30, top, 60, 50), frame);
        p.fillRect(QRect(w / 2 + 30, top + 5, 50, 40), vent);
        p.fillRect(QRect(w / 2 + 80, top + 15, w / 2 - 178, 20), glass);
        p.fillRect(QRect(w - 98, top + 5, 50, 40), vent);
        p.fillRect(QRect(w - 48, top, 40, 50), frame);
        for (const QRect& r : {QRect(8, top, 40, 50), QRect(w / 2 - 30, top, 60, 50),
                               QRect(w / 2 + 30, top + 5, 50, 40), QRect(w - 98, top + 5, 50, 40),
                               QRect(w - 48, top, 40, 50)})
            p.drawRect(r);
        // Captions in the glass beside the parts they name.
        const QRect band(0, top + 17, 0, 16);
        p.drawText(band.adjusted(52, 0, w / 2 - 34, 0), Qt::AlignLeft, "Outer frame");
        p.drawText(band.adjusted(w / 2 - 200, 0, w / 2 - 34, 0), Qt::AlignRight, "Mullion");
        p.drawText(band.adjusted(w / 2 + 84, 0, w - 102, 0), Qt::AlignRight, "Vent frame");
    }
};

}  // namespace

FrameDataTab::FrameDataTab(MainForm& form, Apply apply, QWidget* parent)
    : FormTab(form, std::move(apply), parent) {
    auto* column = new QVBoxLayout(this);

    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto* codes = new QGridLayout();
    codes->setVerticalSpacing(2);
    systemName_ = new QLabel(this);
    systemName_->setObjectName("LabelSystemName");
    QFont bold = systemName_->font();
    bold.setBold(true);
    systemName_->setFont(bold);
    codes->addWidget(systemName_, 0, 0, 1, 2);
    const char* captions[kCodeLineCount] = {"Outerframes", "Ventframes", "Transoms"};
    const char* names[kCodeLineCount] = {"Memo13", "Memo14", "Memo16"};
    for (int k = 0; k < kCodeLineCount; ++k) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(names[k]);
        codes->addWidget(new QLabel(captions[k], this), k + 1, 0);
        codes->addWidget(edit, k + 1, 1);
        codeLines_[static_cast<size_t>(k)] = edit;
        connect(edit, &QLineEdit::textEdited, this, [this, k](const QString& text) {
            apply_(form_.CodeLineChange(static_cast<CodeLine>(k), text.toStdString()));
        });
        // Enter writes the edits and rebuilds the tab.
        connect(edit, &QLineEdit::returnPressed, this,
                [this] { apply_(form_.RefreshFrameData()); });
    }
    column->addLayout(codes);

    auto* buttons = new QHBoxLayout();
    auto* refresh = new QPushButton("Refresh", this);
    refresh->setObjectName("Button1");
    buttonAdd_ = new QPushButton("Write Uf", this);
    buttonAdd_->setObjectName("ButtonAdd");
    auto* writeOnly = new QPushButton("Write only", this);
    writeOnly->setObjectName("SpeedButton1");
    writeOnly->setToolTip("Append the edited values to the window data and keep them marked");
    connect(refresh, &QPushButton::clicked, this, [this] { apply_(form_.RefreshFrameData()); });
    connect(buttonAdd_, &QPushButton::clicked, this, [this] { apply_(form_.WriteUfClick(true)); });
    connect(writeOnly, &QPushButton::clicked, this, [this] { apply_(form_.WriteUfClick(false)); });
    buttons->addWidget(refresh);
    buttons->addWidget(writeOnly);
    buttons->addWidget(buttonAdd_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("ProgressBar1");
    buttons->addWidget(progress_, 1);
    column->addLayout(buttons);

    form_.developer().SetProgressView([this] {
        const auto& bar = form_.developer().frameData().progressBar1;
        progress_->setVisible(bar.visible);
        progress_->setRange(0, std::max(1, bar.maximum));
        progress_->setValue(bar.position);
    });
    column->addWidget(BuildDiagram());
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(BuildMatrices());
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);
}

QWidget* FrameDataTab::BuildDiagram() {
    auto* diagram = new SectionDiagram(this);
    diagram->setObjectName("Image2");
    diagram->setFixedHeight(112);
    auto* grid = new QGridLayout(diagram);
    // Boxes by UfBox; each sits above the part of the picture it describes.
    struct Place {
        const char* name;
        const char* hint;
        int row, column;
    };
    const Place places[kUfBoxCount] = {
        {"Memo6", "Outer frame width (mm)", 0, 0},  {"Memo9", "Vent frame width (mm)", 0, 5},
        {"Memo7", "Mullion width (mm)", 0, 2},      {"Memo8", "Mullion vent width (mm)", 0, 3},
        {"Memo10", "Outer frame Uf (W/m²K)", 2, 0}, {"Memo12", "Vent frame Uf (W/m²K)", 2, 5},
        {"Memo11", "Mullion Uf (W/m²K)", 2, 2}};
    for (int b = 0; b < kUfBoxCount; ++b) {
        auto* edit = new QLineEdit(diagram);
        edit->setObjectName(places[b].name);
        edit->setToolTip(places[b].hint);
        edit->setPlaceholderText(places[b].hint);
        edit->setMaximumWidth(90);
        edit->setAutoFillBackground(true);
        grid->addWidget(edit, places[b].row, places[b].column);
        boxes_[static_cast<size_t>(b)] = edit;
        connect(edit, &QLineEdit::textEdited, this, [this, b](const QString& text) {
            apply_(form_.UfBoxChange(static_cast<UfBox>(b), text.toStdString()));
        });
    }
    grid->setRowStretch(1, 1);
    // The mullion's boxes in the middle, over the mullion of the picture.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    return diagram;
}

QWidget* FrameDataTab::BuildMatrices() {
    matrixArea_ = new QWidget(this);
    const char* names[kUfGridCount] = {"StringGrid3", "StringGrid1", "StringGrid2"};
    for (int g = 0; g < kUfGridCount; ++g) {
        const auto id = static_cast<UfGrid>(g);
        FormGridModel::Source source;
        source.rows = [this, id] { return form_.developer().frameData().Grid(id).RowCount(); };
        source.columns = [this, id] {
            return form_.developer().frameData().Grid(id).ColumnCount();
        };
        source.cell = [this, id](int r, int c) {
            return form_.developer().frameData().Grid(id).Cell(r, c);
        };
        source.selected = [this, id](int r, int c) {
            const UfGridCells& cells = form_.developer().frameData().Grid(id);
            return cells.row == r && cells.column == c;
        };
        auto* model = new FormGridModel(std::move(source), this);
        auto* view = new QTableView(matrixArea_);
        view->setObjectName(names[g]);
        view->setModel(model);
        StyleFixedGrid(view, kMatrixColumnWidth, kMatrixRowHeight);
        connect(view, &QTableView::clicked, this, [this, id](const QModelIndex& index) {
            apply_(form_.UfMatrixClick(id, index.row(), index.column()));
        });
        grids_[static_cast<size_t>(g)] = view;
        models_[static_cast<size_t>(g)] = model;
    }
    return matrixArea_;
}

void FrameDataTab::LayOutMatrices() {
    const FrameDataForm& f = form_.developer().frameData();
    const auto size = [&](UfGrid g, int width) {
        return QSize(width, kMatrixRowHeight * f.Grid(g).RowCount() + 34);
    };
    const int wide = kMatrixColumnWidth * f.Grid(UfGrid::OuterVent).ColumnCount() + 21;
    const QSize s3 = size(UfGrid::Outer, kMatrixColumnWidth * 2 + 21);
    const QSize s2 = size(UfGrid::TransomVent, wide);
    const QSize s1 = size(UfGrid::OuterVent, wide);
    QTableView* g3 = grids_[static_cast<size_t>(UfGrid::Outer)];
    QTableView* g1 = grids_[static_cast<size_t>(UfGrid::OuterVent)];
    QTableView* g2 = grids_[static_cast<size_t>(UfGrid::TransomVent)];
    g2->setGeometry(QRect(QPoint(s3.width(), 0), s2));
    g1->setGeometry(QRect(QPoint(s3.width(), s2.height()), s1));
    g3->setGeometry(QRect(QPoint(0, s2.height()), s3));
    matrixArea_->setFixedSize(s3.width() + wide, s2.height() + std::max(s1.height(), s3.height()));
}

void FrameDataTab::Sync() {
    const FrameDataForm& f = form_.developer().frameData();
    systemName_->setText(QString::fromStdString(f.labelSystemName));
    const auto show = [](QLineEdit* edit, const MarkedBox& box) {
        const QString text = QString::fromStdString(box.text);
        if (edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
        }
        const QColor colour = box.colour == UfBoxColour::Red         ? QColor(255, 0, 0)
                              : box.colour == UfBoxColour::LightCyan ? QColor(128, 255, 255)
                                                                     : QColor(Qt::white);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, colour);
        edit->setPalette(palette);
    };
    for (size_t k = 0; k < codeLines_.size(); ++k)
        show(codeLines_[k], f.codeLines[k]);
    for (size_t b = 0; b < boxes_.size(); ++b)
        show(boxes_[b], f.boxes[b]);
    buttonAdd_->setVisible(f.buttonAddVisible);
    progress_->setVisible(f.progressBar1.visible);
    progress_->setRange(0, std::max(1, f.progressBar1.maximum));
    progress_->setValue(f.progressBar1.position);
    for (FormGridModel* model : models_)
        model->Refresh();
    LayOutMatrices();
}

}  // namespace daz::gui
