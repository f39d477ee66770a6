#include "gui/glass/GridCells.h"

#include <QHeaderView>
#include <QTableView>

namespace daz::gui {

void ConfigureGridView(QTableView* view, const char* objectName, const char* accessibleName) {
    view->setObjectName(objectName);
    view->setAccessibleName(accessibleName);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(18);
}

}  // namespace daz::gui
