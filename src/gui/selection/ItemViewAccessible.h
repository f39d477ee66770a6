// The accessibility interface of the window's lists and grids: Qt's own one, except that an item
// of a view without the keyboard focus is never reported focused (Qt reports the current item
// focused whether or not its view has the focus, which makes a screen reader announce it).
#pragma once

#include <QListWidget>
#include <QTableView>

namespace daz::gui {

// Installs the interface for the lists and grids below (once per program).
void InstallItemViewAccessible();

// A list and a grid that tell a screen reader of a new current item only while they have the
// keyboard focus: the window moves their current item when the product changes elsewhere.
class FocusAwareList : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

class FocusAwareGrid : public QTableView {
  public:
    using QTableView::QTableView;

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

}  // namespace daz::gui
