/*
 * Gives the lists and grids of the FocusAwareList and FocusAwareGrid classes an accessibility
 * interface in which an item reports itself focused only while its view has the keyboard focus.
 * ViewFactory answers Qt's query for such a view with a ViewAccessible that wraps Qt's own view
 * interface and hands every call to it. Each item that interface returns is swapped, by Wrap, for
 * one ItemAccessible, which hands its calls to Qt's item. Wrappers are registered with Qt's cache,
 * and items_ keeps their ids by Qt item. A wrapper counts as live only while the cache still maps
 * its item's id to that item, so DropItems can delete the dead ones after a model change and all
 * of them when the view interface goes.
 */
#include "gui/selection/ItemViewAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QHash>
#include <QPointer>

namespace daz::gui {

namespace {

// Declared ahead because an item keeps a pointer to its view, while parent() and state(), which
// use it, are defined after the view class.
class ViewAccessible;

// An item (cell, list item or header cell) of a view: Qt's own item, focused only while its
// view has the keyboard focus.
class ItemAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    // itemId_ is the id Qt's cache gave `item`; Live compares the cache's current entry for it
    // with item_.
    ItemAccessible(const ViewAccessible* view, QAccessibleInterface* item, QAccessible::Id itemId)
        : view_(view), item_(item), itemId_(itemId) {}

    QAccessibleInterface* Item() const { return item_; }
    // Qt deletes its items when the model changes: the id no longer names this one then.
    bool Live() const { return QAccessible::accessibleInterface(itemId_) == item_; }

    bool isValid() const override { return Live() && item_->isValid(); }
    // An item is a leaf with no object of its own, so these report no object, no children and
    // index -1.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Live() ? item_->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return Live() ? item_->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override {
        if (Live())
            item_->setText(t, text);
    }
    QRect rect() const override { return Live() ? item_->rect() : QRect(); }
    QAccessible::Role role() const override { return Live() ? item_->role() : QAccessible::NoRole; }
    QAccessible::State state() const override;
    QColor foregroundColor() const override { return Live() ? item_->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return Live() ? item_->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (!Live())
            return nullptr;
        // A wrapper offers the cell interface only when Qt's item has one, which a list item may
        // not; the cell calls below check Live again and give -1 or 0 when the item is gone.
        if (type == QAccessible::TableCellInterface)
            return Cell() ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
        // Actions ("select", "toggle") act on Qt's item itself.
        return item_->interface_cast(type);
    }

    bool isSelected() const override { return Cell() && Cell()->isSelected(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return Cell() ? Cell()->columnHeaderCells() : QList<QAccessibleInterface*>();
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return Cell() ? Cell()->rowHeaderCells() : QList<QAccessibleInterface*>();
    }
    int columnIndex() const override { return Cell() ? Cell()->columnIndex() : -1; }
    int rowIndex() const override { return Cell() ? Cell()->rowIndex() : -1; }
    int columnExtent() const override { return Cell() ? Cell()->columnExtent() : 0; }
    int rowExtent() const override { return Cell() ? Cell()->rowExtent() : 0; }
    // The table of a cell is the view's wrapper, so going from a cell to its table stays among the
    // wrappers.
    QAccessibleInterface* table() const override { return parent(); }

  private:
    // Null both when Qt's item has died and when it is not a table cell.
    QAccessibleTableCellInterface* Cell() const {
        return Live() ? item_->tableCellInterface() : nullptr;
    }

    // Not owned: the view's wrapper deletes its item wrappers, through the cache, in DropItems.
    const ViewAccessible* view_;
    QAccessibleInterface* item_;
    QAccessible::Id itemId_;
};

// A list or table view: Qt's own interface, with its items wrapped as above.
class ViewAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
  public:
    ViewAccessible(QAbstractItemView* view, QAccessibleInterface* stock)
        : view_(view), stock_(stock), stockId_(QAccessible::uniqueId(stock)) {}

    // Deletes the item wrappers first, then Qt's view interface, but only if the cache still maps
    // stockId_ to it: at shutdown Qt may have deleted it already.
    ~ViewAccessible() override {
        DropItems(true);
        if (QAccessible::accessibleInterface(stockId_) == stock_)
            QAccessible::deleteAccessibleInterface(stockId_);
    }

    // view_ is a QPointer, so this is false once the view has been destroyed.
    bool ViewFocused() const { return view_ && view_->hasFocus(); }

    bool isValid() const override { return view_ && stock_->isValid(); }
    // The view itself, not asked of Qt's interface: when the application ends with the view still
    // there, Qt's cache may delete its own interface first and then ask this one for its object.
    QObject* object() const override { return view_; }
    QWindow* window() const override { return stock_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return stock_->relations(match);
    }
    // The heart of the file: an unfocused view reports no focused child at all.
    QAccessibleInterface* focusChild() const override {
        return ViewFocused() ? Wrap(stock_->focusChild()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return Wrap(stock_->childAt(x, y));
    }
    QAccessibleInterface* parent() const override { return stock_->parent(); }
    QAccessibleInterface* child(int index) const override { return Wrap(stock_->child(index)); }
    int childCount() const override { return stock_->childCount(); }
    // A wrapper passed back is turned into Qt's item, which Qt's interface can find; any other
    // interface is passed unchanged.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* item = dynamic_cast<const ItemAccessible*>(child);
        return stock_->indexOfChild(item ? item->Item() : child);
    }
    QString text(QAccessible::Text t) const override { return stock_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { stock_->setText(t, text); }
    QRect rect() const override { return stock_->rect(); }
    QAccessible::Role role() const override { return stock_->role(); }
    QAccessible::State state() const override { return stock_->state(); }
    QColor foregroundColor() const override { return stock_->foregroundColor(); }
    QColor backgroundColor() const override { return stock_->backgroundColor(); }
    // The wrapper stands in for the table interface only when Qt's interface has one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return Table() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
        return stock_->interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return Table()->caption(); }
    QAccessibleInterface* summary() const override { return Table()->summary(); }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return Wrap(Table()->cellAt(row, column));
    }
    int selectedCellCount() const override { return Table()->selectedCellCount(); }
    // Each selected cell is swapped for its wrapper, so a screen reader sees the same objects as
    // through cellAt and child.
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells = Table()->selectedCells();
        for (auto& cell : cells)
            cell = Wrap(cell);
        return cells;
    }
    QString columnDescription(int column) const override {
        return Table()->columnDescription(column);
    }
    QString rowDescription(int row) const override { return Table()->rowDescription(row); }
    int selectedColumnCount() const override { return Table()->selectedColumnCount(); }
    int selectedRowCount() const override { return Table()->selectedRowCount(); }
    int columnCount() const override { return Table()->columnCount(); }
    int rowCount() const override { return Table()->rowCount(); }
    QList<int> selectedColumns() const override { return Table()->selectedColumns(); }
    QList<int> selectedRows() const override { return Table()->selectedRows(); }
    bool isColumnSelected(int column) const override { return Table()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return Table()->isRowSelected(row); }
    bool selectRow(int row) override { return Table()->selectRow(row); }
    bool selectColumn(int column) override { return Table()->selectColumn(column); }
    bool unselectRow(int row) override { return Table()->unselectRow(row); }
    bool unselectColumn(int column) override { return Table()->unselectColumn(column); }
    // Qt's table handles the change first and deletes the items it no longer holds; only then can
    // DropItems(false) tell which wrappers no longer name a live item.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        Table()->modelChange(event);
        DropItems(false);
    }

  private:
    // Qt's table interface of the view, null for a view that lacks one.
    QAccessibleTableInterface* Table() const { return stock_->tableInterface(); }

    // The one wrapper of Qt's `item`, registered like Qt's own items.
    QAccessibleInterface* Wrap(QAccessibleInterface* item) const {
        // Example: Qt's item at address A is asked for first, so a wrapper W is registered and A
        // maps to W's id; the next request for A returns W. If Qt deletes that item and a new one
        // later lands at A, W is no longer live: it is deleted and a new wrapper made.
        if (!item)
            return nullptr;
        // Something that is already a wrapper is returned as it is and never wrapped twice.
        if (auto* wrapped = dynamic_cast<ItemAccessible*>(item))
            return wrapped;
        const auto found = items_.constFind(item);
        if (found != items_.constEnd()) {
            auto* known = static_cast<ItemAccessible*>(QAccessible::accessibleInterface(*found));
            if (known && known->Live())
                return known;
            // The entry's wrapper may have been removed from the cache already; only one still
            // there is deleted.
            if (known)
                QAccessible::deleteAccessibleInterface(*found);
            items_.remove(item);
        }
        // Registering puts the wrapper in Qt's cache, which owns it from then on; items_ keeps
        // only its id.
        auto* wrapped = new ItemAccessible(this, item, QAccessible::uniqueId(item));
        items_.insert(item, QAccessible::registerAccessibleInterface(wrapped));
        return wrapped;
    }

    // Forgets the wrappers of the items Qt has deleted (all of them with `all`).
    void DropItems(bool all) {
        // erase returns the next iterator, so the loop advances either by erasing or by ++it,
        // never both.
        for (auto it = items_.begin(); it != items_.end();) {
            auto* known = static_cast<ItemAccessible*>(QAccessible::accessibleInterface(*it));
            if (all || !known || !known->Live()) {
                if (known)
                    QAccessible::deleteAccessibleInterface(*it);
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
    }

    QPointer<QAbstractItemView> view_;
    QAccessibleInterface* stock_;
    QAccessible::Id stockId_;
    // Mutable because Wrap, which fills it, is called from const methods.
    mutable QHash<QAccessibleInterface*, QAccessible::Id> items_;
};

QAccessibleInterface* ItemAccessible::parent() const {
    // Qt's interface returns a non-const pointer, while the item holds its view as const.
    return const_cast<ViewAccessible*>(view_);
}

// A dead item has an empty state; a live one takes Qt's state with only the focused flag cleared
// while its view lacks the focus.
QAccessible::State ItemAccessible::state() const {
    if (!Live())
        return QAccessible::State();
    QAccessible::State state = item_->state();
    if (!view_->ViewFocused())
        state.focused = false;
    return state;
}

// True only during ViewFactory's own query, so that the nested call made by that query falls
// through to Qt's factory.
bool buildingStock = false;

// Qt builds its own interface for a view only through its cache: this factory stands aside
// for that query, then wraps what it got. The cache then names the wrapper for the view (the
// later entry), keeps Qt's interface under its own id, and the wrapper deletes that with
// itself.
QAccessibleInterface* ViewFactory(const QString& className, QObject* object) {
    // Qt asks the factories with each class name of an object's hierarchy; answering only for the
    // object's own class name builds one wrapper per view.
    if (buildingStock || !object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (dynamic_cast<FocusAwareList*>(view) == nullptr &&
        dynamic_cast<FocusAwareGrid*>(view) == nullptr)
        return nullptr;
    buildingStock = true;
    // This nested query comes back here while buildingStock is set, gets nullptr, and so reaches
    // Qt's own interface for the view.
    QAccessibleInterface* stock = QAccessible::queryAccessibleInterface(object);
    buildingStock = false;
    return stock ? new ViewAccessible(view, stock) : nullptr;
}

}  // namespace

// Qt's own views announce the new current item as focused and then do what every view does.
void FocusAwareList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

// The same split as the list: the table view's own handling only with the focus, the base item
// view's otherwise.
void FocusAwareGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus())
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void InstallItemViewAccessible() {
    // A function-local static is initialised once, so the factory is installed only on the first
    // call, however many panels call this.
    static const bool installed = [] {
        QAccessible::installFactory(ViewFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace daz::gui
