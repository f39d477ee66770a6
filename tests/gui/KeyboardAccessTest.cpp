// The window by keyboard and through the accessibility interface, as a screen reader drives it:
// Tab walks every control and leaves the grids, Esc closes what is open before the window, and
// every way of changing a control (a screen reader's "toggle", a selection) recalculates.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <map>
#include <set>

#include "WindowFixture.h"
#include "app/AccessKeys.h"
#include "app/ProductOutputs.h"
#include "core/Fields.h"
#include "gui/glass/GlassGridModel.h"
#include "gui/glass/GridCells.h"
#include "gui/main/TopMenu.h"
#include "gui/screens/PictureView.h"
#include "gui/selection/ItemViewAccessible.h"
#include "output/Diagrams.h"
#include "output/FigureTexts.h"
#include "qt/QtCanvas.h"

namespace daz {
namespace {

class KeyboardAccessTest : public WindowFixture {
  protected:
    std::unique_ptr<gui::MainWindow> StartActive() {
        auto w = Start();
        EXPECT_TRUE(w->form().lifecycle().datasetLoaded());
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    static QAccessibleInterface* Accessible(QObject* object) {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(found, nullptr) << object->objectName().toStdString();
        return found;
    }

    // The accessible child of `view` named `name` (a list item or a grid cell).
    static QAccessibleInterface* Child(QAccessibleInterface* view, const QString& name) {
        for (int i = 0; i < view->childCount(); ++i) {
            QAccessibleInterface* child = view->child(i);
            if (child && child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    }

    static void Do(QAccessibleInterface* control, const QString& action) {
        ASSERT_NE(control->actionInterface(), nullptr);
        ASSERT_TRUE(control->actionInterface()->actionNames().contains(action))
            << control->actionInterface()->actionNames().join(",").toStdString();
        control->actionInterface()->doAction(action);
    }
};

// Tab from the type list reaches each control of the specification screen once around, and
// moves out of the glass grid at once: walking through it never changes the chosen glass.
TEST_F(KeyboardAccessTest, TabWalksEveryControlAndLeavesTheGrid) {
    auto w = StartActive();
    MainForm& form = w->form();
    auto* types = Find<QListWidget>(*w, "typeList");
    auto* grid = Find<QTableView>(*w, "glassGrid");
    ASSERT_TRUE(types && grid);
    types->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return types->hasFocus(); }, 1000));
    const std::string glass = form.glass().grid().CurrentLine();
    const double rating = form.calc().State().storedRating;

    std::vector<QString> walk;
    for (int i = 0; i < 100; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        walk.push_back(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == types)
            break;
    }
    ASSERT_EQ(QApplication::focusWidget(), types) << "Tab comes round to the type list";
    const std::set<QString> reached(walk.begin(), walk.end());
    for (const char* name :
         {"typeList", "systemList", "legacySystems", "sectionList0", "sectionList1", "sectionList2",
          "sectionList3", "lowProfileGaskets", "withFoam", "supplierList", "spacerList",
          "glassGrid", "addUserGlass", "screenTabs", "aboutButton"})
        EXPECT_EQ(reached.count(name), 1u) << name;
    // The method buttons are one stop: the arrow keys move between them.
    EXPECT_EQ(
        reached.count("methodEN14351") + reached.count("methodBR443") + reached.count("methodDocL"),
        1u);
    // The grid takes one Tab: the next one leaves it.
    EXPECT_EQ(std::count(walk.begin(), walk.end(), QString("glassGrid")), 1);
    EXPECT_EQ(form.glass().grid().CurrentLine(), glass);
    EXPECT_EQ(form.calc().State().storedRating, rating);

    // Inside the grid the arrow keys choose the glass.
    grid->setFocus(Qt::TabFocusReason);
    const int row = form.glass().grid().row;
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(form.glass().grid().row, row + 1);
}

// Esc closes an open menu, a list's pop-up and the menu bar's keyboard mode before it closes
// the window; with nothing open it closes the window.
TEST_F(KeyboardAccessTest, EscClosesWhatIsOpenBeforeTheWindow) {
    auto w = StartActive();
    QMenuBar* bar = w->menuBar();
    QMenu* file = bar->actions().first()->menu();
    ASSERT_NE(file, nullptr);
    bar->setActiveAction(bar->actions().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_FALSE(file->isVisible());
    EXPECT_TRUE(w->isVisible());
    // The menu bar still has the keyboard: the next Esc leaves it, the window stays.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(),
                    Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());

    // A pop-up the shortcut sees open (a context menu of the window) is closed, not the window.
    QMenu context(w.get());
    context.addAction("Something");
    context.popup(w->mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.isVisible(); }, 1000));
    w->EscapePressed();
    EXPECT_FALSE(context.isVisible());
    EXPECT_TRUE(w->isVisible());

    w->EscapePressed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
}

// A screen reader's "toggle" on the option box and the method buttons changes the product as a
// click does; selecting a list item or a grid row through the interface chooses it.
TEST_F(KeyboardAccessTest, ActionsThroughTheAccessibilityInterfaceRecalculate) {
    auto w = StartActive();
    MainForm& form = w->form();
    w->Sync(form.SystemChange(0));

    QAccessibleInterface* gaskets = Accessible(Find<QCheckBox>(*w, "lowProfileGaskets"));
    ASSERT_NE(gaskets, nullptr);
    EXPECT_EQ(gaskets->role(), QAccessible::CheckBox);
    ASSERT_FALSE(form.product().lowProfileGaskets);
    Do(gaskets, QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(form.product().lowProfileGaskets);

    QAccessibleInterface* br443 = Accessible(Find<QRadioButton>(*w, "methodBR443"));
    ASSERT_NE(br443, nullptr);
    EXPECT_EQ(br443->role(), QAccessible::RadioButton);
    ASSERT_NE(form.calc().State().method, UMethod::BR443);
    const std::string before = ProductResultText(form);
    Do(br443, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form.calc().State().method, UMethod::BR443);
    EXPECT_NE(ProductResultText(form), before);  // the U value shown is BR443's now

    QAccessibleInterface* types = Accessible(Find<QListWidget>(*w, "typeList"));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->role(), QAccessible::List);
    EXPECT_EQ(types->text(QAccessible::Name), "Product type");
    QAccessibleInterface* topSwing = Child(types, "Top Swing");
    ASSERT_NE(topSwing, nullptr);
    Do(topSwing, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form.product().types.Text(), "Top Swing");

    QAccessibleInterface* grid = Accessible(Find<QTableView>(*w, "glassGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->tableInterface(), nullptr);
    const int row = form.glass().grid().row == 3 ? 4 : 3;  // grid row r shows working line r - 1
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(row - 1, 1);
    ASSERT_NE(cell, nullptr);
    Do(cell, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form.glass().grid().row, row);
    EXPECT_EQ(form.glass().grid().CurrentLine(), form.glass().grid().workingLines[row - 1]);
}

// The current item of a list or grid is focused for a screen reader only while its view has the
// keyboard focus (Qt's own interface reported it focused in every view at once); choosing through
// the interface still works.
TEST_F(KeyboardAccessTest, ItemFocusedOnlyWithItsView) {
    auto w = StartActive();
    MainForm& form = w->form();
    auto* types = Find<QListWidget>(*w, "typeList");
    auto* grid = Find<QTableView>(*w, "glassGrid");
    auto* elsewhere = Find<QCheckBox>(*w, "lowProfileGaskets");
    ASSERT_TRUE(types && grid && elsewhere);
    QAccessibleInterface* typeView = Accessible(types);
    QAccessibleInterface* gridView = Accessible(grid);
    ASSERT_TRUE(typeView && gridView && gridView->tableInterface());
    const auto focusOn = [](QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }, 1000));
    };
    const auto currentType = [&] { return typeView->child(types->currentRow()); };
    const auto currentCell = [&] {
        return gridView->tableInterface()->cellAt(grid->currentIndex().row(),
                                                  grid->currentIndex().column());
    };
    ASSERT_TRUE(grid->currentIndex().isValid());

    focusOn(elsewhere);
    for (QAccessibleInterface* item : {currentType(), currentCell()}) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->state().selected);
        EXPECT_TRUE(item->state().focusable);
        EXPECT_FALSE(item->state().focused) << item->text(QAccessible::Name).toStdString();
    }
    EXPECT_EQ(typeView->focusChild(), nullptr);
    EXPECT_EQ(gridView->focusChild(), nullptr);

    focusOn(types);
    EXPECT_TRUE(currentType()->state().focused);
    EXPECT_EQ(typeView->focusChild(), currentType());
    EXPECT_FALSE(currentCell()->state().focused);
    focusOn(grid);
    EXPECT_FALSE(currentType()->state().focused);
    EXPECT_TRUE(currentCell()->state().focused);
    EXPECT_EQ(gridView->focusChild(), currentCell());

    // The items are the view's children, with their place in the table.
    QAccessibleInterface* cell = currentCell();
    EXPECT_EQ(cell->parent(), gridView);
    EXPECT_EQ(
        gridView->indexOfChild(cell) >= 0 ? gridView->child(gridView->indexOfChild(cell)) : nullptr,
        cell);
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), grid->currentIndex().row());
    EXPECT_EQ(cell->tableCellInterface()->table(), gridView);

    // Selecting a row through the table interface chooses it, as a click does.
    focusOn(elsewhere);
    const int other = types->currentRow() == 1 ? 2 : 1;
    ASSERT_TRUE(typeView->tableInterface() && typeView->tableInterface()->selectRow(other));
    EXPECT_EQ(types->currentRow(), other);
    EXPECT_EQ(form.product().types.Text(), types->item(other)->text().toStdString());
    EXPECT_TRUE(typeView->tableInterface()->isRowSelected(other));
}

// On the specification screen of every type each access key belongs to one control (Alt+B once
// reached both "BR443/GGF" and "Bead:"); controls without a caption of their own are named.
TEST_F(KeyboardAccessTest, AccessKeysAreUniqueAndControlsNamed) {
    auto w = StartActive();
    auto* types = Find<QListWidget>(*w, "typeList");
    ASSERT_NE(types, nullptr);
    for (int t = 0; t < types->count(); ++t) {
        types->setCurrentRow(t);
        std::map<char, QString> owner;
        const auto take = [&](const QString& caption) {
            const char key = AccessKeyOf(caption.toStdString());
            if (key == '\0')
                return;
            EXPECT_EQ(owner.count(key), 0u)
                << types->item(t)->text().toStdString() << ": " << caption.toStdString() << " and "
                << owner[key].toStdString();
            owner[key] = caption;
        };
        for (QAction* menu : w->menuBar()->actions())
            take(menu->text());
        for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(w.get()))
                take(button->text());
        }
        for (QLabel* label : w->findChildren<QLabel*>()) {
            if (label->buddy() != nullptr && label->isVisibleTo(w.get()))
                take(label->text());
        }
        EXPECT_GE(owner.size(), 15u);
    }

    const auto named = [&](QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr) << name;
        QAccessibleInterface* control = Accessible(widget);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->text(QAccessible::Name).toStdString(), name);
    };
    named(Find<QWidget>(*w, "spacerPsi"), "Spacer bar psi values");
    for (QPushButton* info : w->findChildren<QPushButton*>()) {
        if (info->text() == "i") {
            EXPECT_TRUE(info->accessibleName().startsWith("About the "))
                << info->toolTip().toStdString();
        }
    }
    std::set<QString> noteNames;
    for (QWidget* field : w->findChildren<QWidget*>()) {
        if (field->accessibleName().contains(" notes"))
            noteNames.insert(field->accessibleName());
    }
    EXPECT_EQ(noteNames.size(), 9u);  // three groups: heading, text and "show on the report"
    auto* reports = Find<QTabBar>(*w, "reportTabs");
    ASSERT_NE(reports, nullptr);
    QAccessibleInterface* tabs = Accessible(reports);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->childCount(), 2 + 2);  // two tabs and the bar's two scroll buttons
    EXPECT_EQ(tabs->child(0)->role(), QAccessible::PageTab);
    EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), "U Value Report");
}

// The pictures carry their figures in words, and the screens are a tab bar a screen reader and
// the keyboard can use.
TEST_F(KeyboardAccessTest, PicturesDescribedAndScreensAsTabs) {
    auto w = StartActive();
    MainForm& form = w->form();
    w->Sync(form.SystemChange(0));
    ASSERT_TRUE(ProductRated(form));
    const auto picture = [&](const QString& name) -> QAccessibleInterface* {
        for (auto* view : w->findChildren<gui::PictureView*>()) {
            if (view->accessibleName() == name)
                return Accessible(view);
        }
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    };
    QAccessibleInterface* label = picture("DAZ rating label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::Graphic);
    const std::string description = label->text(QAccessible::Description).toStdString();
    EXPECT_NE(description.find("Band " + ProductBand(form)), std::string::npos) << description;
    EXPECT_NE(description.find(SignedRatingText(form.calc().State().storedRating)),
              std::string::npos)
        << description;
    EXPECT_NE(
        description.find("W/m²K (" + std::string(ShownUMethodName(form.calc().State())) + ")"),
        std::string::npos)
        << description;
    QAccessibleInterface* diagram = picture("Pane diagram");
    ASSERT_NE(diagram, nullptr);
    EXPECT_FALSE(diagram->text(QAccessible::Description).isEmpty());

    // A product without a rating says why on its label.
    w->Sync(form.SelectGlassLine("4/16/4 No Ug,Lumisol,,0.66"));
    EXPECT_EQ(label->text(QAccessible::Description).toStdString(), NotAvailableMessage(form));

    auto* bar = Find<QTabBar>(*w, "screenTabs");
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* tabs = Accessible(bar);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->child(0)->role(), QAccessible::PageTab);
    EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), "Specification");
    EXPECT_EQ(tabs->child(3)->text(QAccessible::Name), "DAZ Label");
    bar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->hasFocus(); }, 1000));
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(form.screens().tabIndex, Screens::kDazReport);
    EXPECT_TRUE(form.screens().reportScreenVisible);
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(form.screens().tabIndex, Screens::kSpecification);

    // A click passes its entry on once (for the settings tab of developer mode a second time
    // would close the panel it opened).
    auto* menu = w->findChild<gui::TopMenu*>();
    ASSERT_NE(menu, nullptr);
    QSignalSpy passed(menu, &gui::TopMenu::entryClicked);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    EXPECT_EQ(form.screens().tabIndex, Screens::kLabel);
    EXPECT_EQ(passed.count(), 1);
}

// Ctrl+F goes to the glass search: typing hides the glass that does not match, keeping the order
// and the chosen glass; Esc clears it. A second click on the sort column reverses the order and
// turns the arrow.
TEST_F(KeyboardAccessTest, GlassSearchAndReversedSort) {
    auto w = StartActive();
    MainForm& form = w->form();
    w->Sync(form.GlassClick("All Glass"));
    auto* grid = Find<QTableView>(*w, "glassGrid");
    auto* search = Find<QLineEdit>(*w, "glassFilter");
    ASSERT_TRUE(grid && search);
    const auto shownRows = [&] {
        int shown = 0;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            shown += grid->isRowHidden(r) ? 0 : 1;
        return shown;
    };
    const int all = grid->model()->rowCount();
    ASSERT_EQ(shownRows(), all);
    const std::string chosen = form.glass().grid().CurrentLine();
    const LineList order = form.glass().grid().workingLines;

    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(search->hasFocus());
    const std::string supplier = FieldAt(form.glass().grid().workingLines.back(), 1);
    QTest::keyClicks(search, QString::fromStdString(supplier));
    EXPECT_GT(shownRows(), 0);
    EXPECT_LT(shownRows(), all);
    for (int r = 0; r < all; ++r) {
        const bool ofSupplier =
            FieldAt(form.glass().grid().workingLines[static_cast<size_t>(r)], 1).find(supplier) !=
            std::string::npos;
        if (ofSupplier) {
            EXPECT_FALSE(grid->isRowHidden(r)) << r;
        }
    }
    EXPECT_EQ(form.glass().grid().CurrentLine(), chosen);
    EXPECT_EQ(form.glass().grid().workingLines, order);
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shownRows(), all);

    QHeaderView* header = grid->horizontalHeader();
    emit header->sectionClicked(1);
    const LineList bySpecification = form.glass().grid().workingLines;
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    emit header->sectionClicked(1);
    EXPECT_EQ(form.glass().grid().workingLines,
              LineList(bySpecification.rbegin(), bySpecification.rend()));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(form.glass().grid().CurrentLine(), chosen);
    EXPECT_FALSE(
        grid->model()->headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
}

// The band columns of the glass and door panel grids hold the longest arrow (G) whole, as the
// cells draw it, and the glass grid still fits a 1280 px window.
TEST_F(KeyboardAccessTest, BandColumnsHoldEveryArrow) {
    auto w = StartActive();
    MainForm& form = w->form();
    QImage cell(300, gui::RowHeight(w.get()), QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
        QPainter painter(&cell);
        QtCanvas canvas(painter, cell.width(), cell.height());
        canvas.SetFont(gui::GridCellFont(kBlack));
        ASSERT_TRUE(DrawBandArrow(canvas, {0, 0, cell.width(), cell.height()}, "G", kWhite));
    }
    int drawnTo = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (cell.pixel(x, y) != qRgb(255, 255, 255))
                drawnTo = std::max(drawnTo, x + 1);
        }
    }
    ASSERT_GT(drawnTo, 40);

    auto* glass = Find<QTableView>(*w, "glassGrid");
    ASSERT_NE(glass, nullptr);
    EXPECT_GE(glass->columnWidth(gui::GlassGridModel::Rating), drawnTo);
    // With it every column still shows at 1280 x 800, without a scroll bar.
    // The columns are laid out again after the resize's events, which a busy machine delays.
    w->resize(1280, 800);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w->size() == QSize(1280, 800) && !glass->horizontalScrollBar()->isVisible(); },
        5000));

    const auto& types = form.product().types.items;
    const auto door = std::find(types.begin(), types.end(), "Hinge Door Single");
    ASSERT_NE(door, types.end());
    w->Sync(form.TypeChange(static_cast<int>(door - types.begin())));
    w->Sync(form.InfillChange(Infill::FullPanel));
    auto* panels = Find<QTableView>(*w, "panelGrid");
    ASSERT_NE(panels, nullptr);
    ASSERT_FALSE(panels->isColumnHidden(5));
    EXPECT_GE(panels->columnWidth(5), drawnTo);
}

// Every screen lays out in 1280 x 720 logical pixels (a 1080p screen at 150 %, 960 x 540 at
// 200 % for the label and report screens), less a title bar: what does not fit scrolls.
TEST_F(KeyboardAccessTest, EveryScreenFitsASmallScreen) {
    auto w = StartActive();
    MainForm& form = w->form();
    for (const int screen :
         {Screens::kSpecification, Screens::kDazReport, Screens::kUValueReport, Screens::kLabel}) {
        w->Sync(form.TabChange(screen));
        const QSize least = w->minimumSizeHint();
        EXPECT_LE(least.width(), 1280) << screen;
        EXPECT_LE(least.height(), 720 - 40) << screen;
        if (screen != Screens::kSpecification) {
            EXPECT_LE(least.width(), 960) << screen;
            EXPECT_LE(least.height(), 540 - 40) << screen;
        }
    }
}

#if defined(__unix__)
// A grid still there when the application ends (a window left open) goes quietly with it: Qt's
// accessibility cache deletes every interface it holds, ours and Qt's own in any order.
TEST(ItemViewAccessibleEnd, AViewLeftWhenTheApplicationEndsEndsWithIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto endWithAView = [] {
        gui::InstallItemViewAccessible();
        // Several, since the cache's order of deleting is that of a hash with a random seed.
        for (int n = 0; n < 16; ++n) {
            auto* grid = new gui::FocusAwareGrid;  // never deleted
            grid->setModel(new QStandardItemModel(4, 3, grid));
            QAccessibleInterface* view = QAccessible::queryAccessibleInterface(grid);
            for (int i = 0; view && i < view->childCount(); ++i)
                view->child(i);
        }
        // The end of main's application; the child process leaves before main would end it.
        qApp->~QApplication();
        std::_Exit(0);
    };
    EXPECT_EXIT(endWithAView(), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace daz
