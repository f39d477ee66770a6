// The look of the settings panel's grids: Qt's own headers hidden (the form's row 0 and column 0
// are the fixed cells), fixed column widths and row heights, and editing on a typed key or a
// double click.
#pragma once

class QTableView;

namespace daz::gui {

void StyleFixedGrid(QTableView* view, int columnWidth, int rowHeight);

}  // namespace daz::gui
