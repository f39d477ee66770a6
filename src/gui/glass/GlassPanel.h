// The glass grid on screen: the supplier tabs, the search box (Ctrl+F), the grid of every glass
// rated against the current product (click a row to choose it, a header to sort), its pop-up menu
// and "Add User Glass". Emits the user's commands; MainWindow passes them to the form and syncs.
#pragma once

#include <QWidget>

#include "app/MainForm.h"

class QHBoxLayout;
class QLineEdit;
class QTabBar;
class QTableView;

namespace daz::gui {

class GlassGridModel;

class GlassPanel : public QWidget {
    Q_OBJECT
  public:
    explicit GlassPanel(const MainForm& form, QWidget* parent = nullptr);

    void Sync();
    QTableView* Grid() const { return grid_; }
    GlassGridModel* Model() const { return model_; }

  signals:
    void rowChosen(int gridRow);
    void headerClicked(int column);
    void supplierTabClicked(const QString& caption);
    void addGlass();
    void editGlass();
    void deleteGlass();
    // "Check Substitution...": the glass the product had before the row was clicked, and the
    // row's glass that would replace it.
    void checkSubstitution(const QString& fromLine, const QString& toLine);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QHBoxLayout* BuildTabs();
    QHBoxLayout* BuildSearch();
    void BuildGrid();
    // Hides the rows the search box does not keep; the order and the current row stay.
    void ApplySearch();
    void RebuildTabs();
    void SetColumnWidths();
    void ShowMenu(const QPoint& at);

    const MainForm& form_;
    QTabBar* tabs_;
    QLineEdit* search_;
    std::vector<std::string> tabCaptions_;
    QTableView* grid_;
    GlassGridModel* model_;
    int seenRevision_ = -1;
    // The current glass as each Sync found it and the one before it (a menu opened from the
    // keyboard compares those), and the one before a right-click chose its row.
    std::string shownLine_, previousLine_, lineBeforePress_;
    bool pressedForMenu_ = false;
};

}  // namespace daz::gui
