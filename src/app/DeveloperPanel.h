// The developer settings panel's state: the "Windows" tab's frame data (Uf matrices, boxes and
// code lines), the "Calculation" tab's grid, whether the panel has been shown, and whether the
// thermal data was edited since the last save (the close asks to save it then). The main form
// forwards the panel's events here and applies what comes back to the dataset and the product.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/CalcGridForm.h"
#include "app/FrameDataForm.h"
#include "calc/CalcState.h"
#include "dataset/Dataset.h"

namespace daz {

class DeveloperPanel {
  public:
    const FrameDataForm& frameData() const { return frameData_; }
    const CalcGridForm& calcGrid() const { return calcGrid_; }
    bool settingsShown() const { return settingsShown_; }
    bool thermalDataChanged() const { return thermalDataChanged_; }

    void MarkShown() { settingsShown_ = true; }
    void MarkDataChanged() { thermalDataChanged_ = true; }
    void MarkDataSaved() { thermalDataChanged_ = false; }

    // The view's showing of the progress bar while a long rebuild of the matrices runs.
    void SetProgressView(std::function<void()> show) { progressView_ = std::move(show); }

    // The matrices and code lines of the system `systemHeader` with bead `bead`. The progress
    // bar is shown and `pumpEvents` runs only when the rebuild takes long enough to be seen: a
    // rebuild that ends within a frame pays nothing for it.
    void UpdateUfValues(const Dataset& dataset, std::string_view systemHeader,
                        std::string_view bead, const std::function<void()>& pumpEvents);
    void UpdateDiagram(const FrameRecords& records) { frameData_.UpdateDiagram(records); }
    void BoxChange(UfBox box, std::string text) { frameData_.BoxChange(box, std::move(text)); }
    void CodeLineChange(CodeLine line, std::string text) {
        frameData_.CodeLineChange(line, std::move(text));
    }
    // "Write Uf": the lines for the marked boxes go into the dataset (the data is then edited).
    // "" when written, else why nothing was written.
    std::string WriteUf(Dataset& dataset, std::string_view outer, std::string_view vent,
                        std::string_view transom, std::string_view bead);
    SectionPick GridClick(UfGrid grid, int row, int column, const std::array<int, 3>& listSizes) {
        return frameData_.GridClick(grid, row, column, listSizes);
    }
    void SelectCurrentCells(const SectionPick& current, int focusedGrid) {
        frameData_.SelectCurrentCells(current, focusedGrid);
    }

    // A calculation grid edit; false when the cell is not an edited one.
    bool EditCalcGrid(CalcState& state, int row, int column, std::string_view text) const {
        return calcGrid_.SetEditText(state, row, column, text);
    }
    // The calculation grid shows the eight records of a doorset or vertical slider from now on.
    void ShowAllCalcRows() { calcGrid_.rowCount = 10; }

  private:
    FrameDataForm frameData_;
    CalcGridForm calcGrid_;
    bool settingsShown_ = false;
    bool thermalDataChanged_ = false;
    std::function<void()> progressView_;
};

}  // namespace daz
