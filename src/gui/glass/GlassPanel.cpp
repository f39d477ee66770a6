#include "gui/glass/GlassPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <string_view>

#include "app/AccessKeys.h"
#include "gui/glass/GlassGridDelegate.h"
#include "gui/glass/GlassGridModel.h"
#include "gui/glass/GridCells.h"
#include "gui/selection/ItemViewAccessible.h"
#include "gui/selection/SelectionFollower.h"
#include "selection/GlassFilter.h"

namespace daz::gui {

namespace {

// The order a sort tag's first click gives each column: ascending for the texts and for Ug and
// psi, descending for thickness, g and the rating.
bool FirstClickAscending(int column) {
    return !(column == GlassGridModel::Thk || column == GlassGridModel::GValue ||
             column == GlassGridModel::Rating);
}

}  // namespace

GlassPanel::GlassPanel(const MainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(BuildTabs());
    column->addLayout(BuildSearch());
    BuildGrid();
    column->addWidget(grid_, 1);
}

QHBoxLayout* GlassPanel::BuildTabs() {
    auto* top = new QHBoxLayout();
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("supplierTabs");
    tabs_->setAccessibleName(tr("Glass supplier"));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setDrawBase(false);
    top->addWidget(tabs_, 1);
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            emit supplierTabClicked(
                QString::fromStdString(tabCaptions_[static_cast<size_t>(index)]));
    });
    auto* add = new QPushButton(tr("Add Use&r Glass"), this);
    add->setObjectName("addUserGlass");
    add->setToolTip(tr("Enter a glass unit of your own"));
    top->addWidget(add);
    connect(add, &QPushButton::clicked, this, &GlassPanel::addGlass);
    return top;
}

QHBoxLayout* GlassPanel::BuildSearch() {
    auto* row = new QHBoxLayout();
    auto* caption = new QLabel(tr("Fi&nd:"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName("glassFilter");
    search_->setPlaceholderText(tr("Specification, supplier or Ug (Ctrl+F)"));
    search_->setToolTip(
        tr("Shows the glass whose specification, supplier or Ug holds every word typed; the "
           "order and the chosen glass stay. Esc clears it."));
    search_->setClearButtonEnabled(true);
    caption->setBuddy(search_);
    search_->installEventFilter(this);
    row->addWidget(caption);
    row->addWidget(search_, 1);
    connect(search_, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        if (!isVisible())
            return;
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    return row;
}

void GlassPanel::BuildGrid() {
    model_ = new GlassGridModel(form_, this);
    grid_ = new FocusAwareGrid(this);
    ConfigureGridView(grid_, "glassGrid", "Glass grid");
    grid_->setModel(model_);
    grid_->setItemDelegate(new GlassGridDelegate(*model_, grid_));
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    // The regulations verdict shows beside the band it is mostly decided by, where a narrow
    // window still shows it.
    grid_->horizontalHeader()->moveSection(GlassGridModel::Regs, GlassGridModel::UValue);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setMinimumHeight(8 * RowHeight(grid_));

    MakeSelectionCurrent(grid_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() + 1 != form_.glass().grid().row)
                    emit rowChosen(current.row() + 1);
            });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &GlassPanel::headerClicked);
    connect(grid_, &QTableView::doubleClicked, this, [this] { emit editGlass(); });
    connect(grid_, &QTableView::customContextMenuRequested, this, &GlassPanel::ShowMenu);
    grid_->viewport()->installEventFilter(this);
}

bool GlassPanel::eventFilter(QObject* watched, QEvent* event) {
    // A right-click makes its row current before the menu opens: remember the glass before it.
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        lineBeforePress_ = form_.glass().grid().CurrentLine();
        pressedForMenu_ = true;
    }
    // Esc in a search box holding text clears it; an empty box lets Esc reach the window.
    if (watched == search_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !search_->text().isEmpty()) {
        event->accept();
        return true;
    }
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !search_->text().isEmpty()) {
        search_->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GlassPanel::ApplySearch() {
    const std::vector<bool> kept =
        GlassLinesMatching(form_.glass().grid(), search_->text().toStdString());
    for (int r = 0; r < model_->rowCount(); ++r)
        grid_->setRowHidden(r, r < static_cast<int>(kept.size()) && !kept[static_cast<size_t>(r)]);
}

void GlassPanel::ShowMenu(const QPoint& at) {
    const bool onRow = !form_.glass().grid().CurrentLine().empty();
    QMenu menu(this);
    QAction* edit = menu.addAction(tr("&Edit Glass"), this, &GlassPanel::editGlass);
    menu.addAction(tr("Add &New Glass"), this, &GlassPanel::addGlass);
    QAction* separator = menu.addSeparator();
    QAction* remove = menu.addAction(tr("&Delete Glass"), this, &GlassPanel::deleteGlass);
    const std::string to = form_.glass().grid().CurrentLine();
    const std::string from = pressedForMenu_ ? lineBeforePress_ : previousLine_;
    pressedForMenu_ = false;
    QAction* check = menu.addAction(tr("Check &Substitution..."), this, [this, from, to] {
        emit checkSubstitution(QString::fromStdString(from), QString::fromStdString(to));
    });
    check->setToolTip(
        tr("Whether this glass may replace the glass chosen before it under the "
           "licence rules"));
    edit->setVisible(onRow);
    separator->setVisible(onRow);
    remove->setVisible(onRow);
    check->setVisible(onRow);
    menu.setDefaultAction(onRow ? edit : menu.actions().at(1));
    menu.exec(grid_->viewport()->mapToGlobal(at));
}

void GlassPanel::RebuildTabs() {
    if (tabCaptions_ == form_.glass().grid().supplierTabs)
        return;
    tabCaptions_ = form_.glass().grid().supplierTabs;
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (const auto& caption : tabCaptions_)
        tabs_->addTab(QString::fromStdString(EscapeAccessKeys(caption)));  // "Norrow & Pike"
    // Tabs added after the panel was first laid out: make the bar take its new height.
    tabs_->setMinimumHeight(tabs_->sizeHint().height());
    tabs_->updateGeometry();
}

void GlassPanel::Sync() {
    RebuildTabs();
    if (const std::string now = form_.glass().grid().CurrentLine(); now != shownLine_) {
        previousLine_ = shownLine_;
        shownLine_ = now;
    }
    const std::string& supplier = form_.glass().grid().supplierChoice.Text();
    {
        const QSignalBlocker block(tabs_);
        for (size_t i = 0; i < tabCaptions_.size(); ++i) {
            if (tabCaptions_[i] == supplier)
                tabs_->setCurrentIndex(static_cast<int>(i));
        }
    }
    const bool listChanged = form_.glass().grid().listRevision != seenRevision_;
    seenRevision_ = form_.glass().grid().listRevision;
    model_->Refresh(listChanged);
    const int tag = form_.glass().grid().sortTag;
    const int sortColumn = tag == 9 ? 0 : tag == 0 ? 3 : tag;
    const bool ascending = FirstClickAscending(sortColumn) != form_.glass().grid().sortReversed;
    grid_->horizontalHeader()->setSortIndicator(
        sortColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (listChanged)
        ApplySearch();
    const QSignalBlocker block(grid_->selectionModel());
    const QModelIndex current = model_->index(form_.glass().grid().row - 1, 0);
    if (current.isValid()) {
        grid_->selectionModel()->setCurrentIndex(
            current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (listChanged)
            grid_->scrollTo(current);
    }
    grid_->viewport()->update();
    SetColumnWidths();
}

void GlassPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetColumnWidths();
}

void GlassPanel::SetColumnWidths() {
    // Each column as wide as its widest text as the cells draw it, or its caption (the sort
    // column's with its arrow), whatever the scale; the rating as wide as the longest band
    // arrow, the supplier and the verdict as their widest texts in the list. The specification
    // takes what is left, so that at 1280 px every column shows without a scroll bar.
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics header(bold);
    CellTextMeter cells;
    const auto width = [&](int c, std::string_view widestText) {
        int caption = 0;
        for (const QString& line :
             model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n'))
            caption = std::max(caption, header.horizontalAdvance(line));
        // Room for the arrow on the sort column only.
        const int arrow =
            grid_->horizontalHeader()->sortIndicatorSection() == c ? header.height() : 0;
        return std::max(caption + arrow + 8, cells.Width(widestText) + 8);
    };
    const auto widestOf = [&](int c, std::string_view least, const auto& texts) {
        std::string_view widest = least;
        int most = cells.Width(least);
        for (const std::string_view text : texts) {
            if (const int w = cells.Width(text); w > most) {
                most = w;
                widest = text;
            }
        }
        return width(c, widest);
    };
    const auto rows = static_cast<size_t>(model_->rowCount());
    // The verdicts' column as wide as the widest verdict shown: only a text wider than "fail"
    // (and the caption) needs the rows looked at, and then only until one shows it.
    const auto regsWidth = [&] {
        int regs = width(GlassGridModel::Regs, "fail");
        for (const char* text : {"pass", "not judged"}) {
            const int w = width(GlassGridModel::Regs, text);
            if (w > regs && model_->Verdicts().Any(text))
                regs = w;
        }
        return regs;
    };
    const int widths[] = {width(GlassGridModel::Thk, "44mm"),
                          0,
                          widestOf(GlassGridModel::Supplier, "Pilk",
                                   form_.glass().grid().DistinctSupplierCells(rows)),
                          width(GlassGridModel::CentrePane, "0.00"),
                          width(GlassGridModel::GValue, "0.00"),
                          width(GlassGridModel::Psi, "0.000"),
                          std::max(width(GlassGridModel::Rating, ""), cells.BandColumnWidth()),
                          width(GlassGridModel::UValue, "0.00"),
                          width(GlassGridModel::Sel, "00000"),
                          regsWidth()};
    int fixed = 0;
    for (int c = 0; c < GlassGridModel::kColumnCount; ++c) {
        if (widths[c] > 0) {
            grid_->setColumnWidth(c, widths[c]);
            fixed += widths[c];
        }
    }
    // The icon before the specification, then its text.
    const int specification =
        std::max(width(GlassGridModel::Specification, ""), cells.Width("4/16/4") + 23 + 8);
    grid_->setColumnWidth(GlassGridModel::Specification,
                          std::max(specification, grid_->viewport()->width() - fixed));
}

}  // namespace daz::gui
