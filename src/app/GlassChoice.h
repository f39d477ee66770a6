// The main form's glass and door panel choice: the dataset's and the user's glass lines, the
// glass grid (working list, supplier, current row, sort) and the door panel grid, and the current
// glass as the window shows it (specification, supplier, test report, and the psi of a spacer of
// its own). Read through the const accessors; the main form changes it through the named
// operations as the window's events arrive, and applies the glass to the product.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/LineStore.h"
#include "core/Lines.h"
#include "selection/GlassGridForm.h"
#include "selection/PanelGridForm.h"

namespace daz {

class GlassChoice {
  public:
    const LineStore& datasetGlass() const { return datasetGlass_; }  // no blank lines
    const LineList& userGlass() const { return userGlass_; }         // "UserGlass1.DAT"
    const GlassGridForm& grid() const { return grid_; }
    const PanelGridForm& panels() const { return panels_; }
    // The current glass: specification, supplier and test report texts.
    const std::string& specText() const { return specText_; }
    const std::string& supplierText() const { return supplierText_; }
    const std::string& reportText() const { return reportText_; }
    // The spacer's own psi, shown in place of the spacer list while `spacerBoxShown`.
    const std::string& spacerPsiText() const { return spacerPsiText_; }
    bool spacerBoxShown() const { return spacerBoxShown_; }
    // The user glass was edited since it was read (the close writes it then).
    bool userGlassChanged() const { return userGlassChanged_; }
    bool UserGlassShown() const { return grid_.supplierChoice.index == 0; }

    // The glass lines of a (re)load: the dataset's, and the user's read with them.
    void Load(LineStore datasetGlass, LineList userGlass);
    // The dataset's glass section was edited: the grid's dataset glass follows it.
    void SetDatasetGlass(LineStore datasetGlass) { datasetGlass_ = std::move(datasetGlass); }
    void FillSuppliers() { grid_.FillSuppliers(datasetGlass_); }

    // The supplier list entry of that text (false, and nothing changed, when there is none), or
    // of that index.
    bool SelectSupplier(std::string_view text) { return grid_.supplierChoice.SelectText(text); }
    void SelectSupplierIndex(int index) { grid_.supplierChoice.SelectIndex(index); }
    // The working list for the supplier chosen, its rows read (report files in `glassFolder`).
    void ApplySupplier(GlassGridContext& ctx, const std::filesystem::path& glassFolder);
    // The grid row (row r shows working line r - 1).
    void SelectRow(int row) { grid_.row = row; }
    // The row of `glassLine` when the working list holds it; false, and the row kept, if not.
    bool SelectLine(std::string_view glassLine);
    // After every recalculation: the rows against the product.
    void RateRows(GlassGridContext& ctx) { grid_.RateRows(ctx); }
    // A header click: sorts by that column; false when the order did not change. The rows move
    // with their lines; RateRows is needed after it only when they were not in step.
    bool SortByColumn(int column, GlassGridContext& ctx);
    // The order of "All Glass" worked out ahead of its choice (GlassGridForm::SortAhead).
    void SortAhead() { grid_.SortAhead(datasetGlass_); }
    // The same begun on a thread of its own (GlassGridForm::SortAheadInBackground).
    void SortAheadInBackground() { grid_.SortAheadInBackground(datasetGlass_); }
    // The working list sorted again and its rows read, the current glass kept current.
    void Resort(GlassGridContext& ctx, const std::filesystem::path& glassFolder);
    // Where no grid is shown (the command line, an order list): the list is kept, sorted when
    // its order is read (SortPending), its rows neither read nor rated.
    void HideRows() { grid_.showsRows = false; }
    void SortPending(GlassGridContext& ctx) { grid_.SortPending(ctx); }
    // The day the rows' test report expiries are judged on.
    void UseClock(const Clock* clock) { grid_.clock = clock; }

    // The current glass as the window shows it: its texts from the product, and the psi of a
    // spacer of its own from field 4 of `glassLine`.
    void ShowGlass(std::string spec, std::string supplier, std::string report,
                   std::string_view glassLine);
    // "Crystal Units" shows their fixed spacer psi in place of the spacer list.
    void ApplySpacerDisplay();

    // The user glass: a record added; the current row's glass deleted (every copy; false when the
    // row shows none); the glass dialog opened (what it saves marks the list edited).
    void AddUserGlass(std::string record);
    bool DeleteCurrentGlass();
    void MarkUserGlassChanged() { userGlassChanged_ = true; }

    // The door panel grid: the current row (and the picture of its panel), its rows rated.
    void SelectPanelRow(int row) { panels_.row = row; }
    void FindPanelPicture(const std::filesystem::path& programFolder, const LineStore& panels) {
        panels_.FindPicture(programFolder, panels);
    }
    void RatePanelRows(const CalcState& state, const LineStore& panels) {
        panels_.RateRows(state, panels);
    }

  private:
    LineStore datasetGlass_;
    LineList userGlass_;
    GlassGridForm grid_;
    PanelGridForm panels_;
    std::string specText_;
    std::string supplierText_;
    std::string reportText_;
    std::string spacerPsiText_;
    bool spacerBoxShown_ = false;
    bool userGlassChanged_ = false;
};

}  // namespace daz
