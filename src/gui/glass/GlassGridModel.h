// The glass grid as a table model over the main form's glass grid: one row per working glass
// line, the nine columns of the grid, header texts from the form. Read-only: the form works out
// every text and look when the list or the calculation changes.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/ProductCompliance.h"

namespace daz::gui {

class GlassGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The form's nine columns, then the building-regulation verdict of each row.
    enum Column {
        Thk,
        Specification,
        Supplier,
        CentrePane,
        GValue,
        Psi,
        Rating,
        UValue,
        Sel,
        Regs
    };
    static constexpr int kFormColumnCount = 9;
    static constexpr int kColumnCount = 10;
    // The row's look for the delegate (a GlassRowLook index into the form).
    static constexpr int kLookRole = Qt::UserRole + 1;

    explicit GlassGridModel(const MainForm& form, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The display text of a cell as the form holds it ("" outside the rows).
    const std::string& CellText(const QModelIndex& index) const;
    // How the row's test report stands on its expiry ("Test report expired on dd/mm/yyyy"), ""
    // without one: the specification's tip and description add it.
    std::string ReportDueTip(int row) const;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The form's rows changed: a new list (`listChanged`) or new results for the same lines.
    void Refresh(bool listChanged);

    const MainForm& form() const { return form_; }

    // Each working line's verdict ("pass", "fail", ""), shown in the Regs column.
    void SetVerdicts(GlassVerdicts verdicts) { verdicts_ = std::move(verdicts); }
    const GlassVerdicts& Verdicts() const { return verdicts_; }

  private:
    QString HeaderTip(int section) const;

    const MainForm& form_;
    int rows_ = 0;
    GlassVerdicts verdicts_;
};

}  // namespace daz::gui
