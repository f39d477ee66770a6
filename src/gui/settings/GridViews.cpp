#include "gui/settings/GridViews.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace daz::gui {

void StyleFixedGrid(QTableView* view, int columnWidth, int rowHeight) {
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setDefaultSectionSize(columnWidth);
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->verticalHeader()->setMinimumSectionSize(10);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->setTextElideMode(Qt::ElideNone);
    view->setWordWrap(false);
    QFont font = view->font();
    font.setPixelSize(std::min(12, rowHeight - 6));
    view->setFont(font);
}

}  // namespace daz::gui
