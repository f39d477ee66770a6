// The "Windows" tab of the developer settings panel as plain state: the chosen system's three Uf
// matrices, the section diagram's seven number boxes (sight widths and Uf values of the frame
// records), the system's three code lines, and what "Write Uf" and the matrix clicks do with
// them. The main form owns it and applies what it works out to the dataset and the product.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calc/CalcState.h"
#include "calc/UfMatrix.h"
#include "dataset/Dataset.h"

namespace daz {

// The boxes over the section diagram, in the order of the frame records they show.
enum class UfBox {
    OuterWidth = 0,         // width of record 0 (outer frame), mm
    VentWidth = 1,          // width of record 1 (vent frame), mm
    MullionFixedWidth = 2,  // width of record 2 (mullion, fixed side), mm
    MullionVentWidth = 3,   // width of record 3 (mullion, vent side), mm
    OuterUf = 4,            // Uf of record 0, W/m²K
    VentUf = 5,             // Uf of record 1, W/m²K
    MullionUf = 6,          // Uf of record 2, W/m²K
};
inline constexpr int kUfBoxCount = 7;

// The system's code lines: outer frames, vent frames, transoms (lines 2-4 of its block).
enum class CodeLine { OuterCodes = 0, VentCodes = 1, TransomCodes = 2 };
inline constexpr int kCodeLineCount = 3;

// The three matrices.
enum class UfGrid {
    Outer = 0,        // "[1]": outer frame rows, one Uf column ("OF+BD")
    OuterVent = 1,    // "[3]": outer frame rows x vent frame columns ("OF+VF+BD")
    TransomVent = 2,  // "[2]": transom rows x vent frame columns ("B+TM+VF+BD")
};
inline constexpr int kUfGridCount = 3;

enum class UfBoxColour { White, Red, LightCyan };  // red: the text is "0"; light cyan: edited

// An edit box with its edited mark (set by a user edit, cleared by a refresh).
struct MarkedBox {
    std::string text;
    bool edited = false;
    UfBoxColour colour = UfBoxColour::White;
};

// A matrix as the grid shows it: cells[row][column], row 0 and column 0 the codes.
struct UfGridCells {
    std::vector<std::vector<std::string>> cells;
    int row = 1, column = 1;  // the selected cell

    int RowCount() const { return static_cast<int>(cells.size()); }
    int ColumnCount() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
    const std::string& Cell(int r, int c) const;
};

// Section list indexes picked by a matrix click; -1 where the click picks nothing.
struct SectionPick {
    int outer = -1, vent = -1, transom = -1;
};

// What "Write Uf" does to the dataset: window data lines to append and system section lines to
// replace (index, text), or a refusal that says why nothing is written.
struct UfWrite {
    std::vector<std::string> windowDataLines;
    std::vector<std::pair<size_t, std::string>> systemLines;
    std::string refusal;
    bool Empty() const { return windowDataLines.empty() && systemLines.empty(); }
};

class FrameDataForm {
  public:
    std::string labelSystemName;                      // the system named over the matrices
    std::array<MarkedBox, kUfBoxCount> boxes;         // by UfBox
    std::array<MarkedBox, kCodeLineCount> codeLines;  // by CodeLine
    std::array<UfGridCells, kUfGridCount> grids;      // by UfGrid
    bool buttonAddVisible = false;                    // the "Write Uf" button
    int systemLine = -1;  // index of the system block's header in the systems section, or -1
    struct {
        bool visible = false;
        int maximum = 0, position = 0;
    } progressBar1;  // shown while the matrices are rebuilt

    MarkedBox& Box(UfBox b) { return boxes[static_cast<size_t>(b)]; }
    const MarkedBox& Box(UfBox b) const { return boxes[static_cast<size_t>(b)]; }
    UfGridCells& Grid(UfGrid g) { return grids[static_cast<size_t>(g)]; }
    const UfGridCells& Grid(UfGrid g) const { return grids[static_cast<size_t>(g)]; }

    // `UpdateUfValues`: the matrices and code lines of the system whose list text is
    // `systemHeader` (its field 0 names the block), looked up with bead `bead`. `pump` runs at
    // every step of the progress bar.
    void UpdateUfValues(const Dataset& dataset, std::string_view systemHeader,
                        std::string_view bead, const std::function<void()>& pump = {});

    // `UpdateDiagram`: the seven boxes from the frame records, unmarked; "0" is shown red.
    void UpdateDiagram(const FrameRecords& records);

    // A box typed in: marked, light cyan; a Uf typed by the user also goes into the
    // selected cell of its matrix; "Write Uf" shows.
    void BoxChange(UfBox box, std::string text, bool byUser = true);
    // A code line typed in.
    void CodeLineChange(CodeLine line, std::string text);

    // "Write Uf": the lines for the marked boxes with the current codes and bead text,
    // and the code lines to put back into the system block. Marks stay, so a second press
    // writes the same lines again.
    UfWrite WriteUf(std::string_view c1, std::string_view c2, std::string_view c3,
                    std::string_view bead) const;

    // A matrix click: selects the clicked cell and says which list entries it picks (an index
    // above a list's last entry, `listSizes`, is not applied).
    SectionPick GridClick(UfGrid grid, int row, int column, const std::array<int, 3>& listSizes);

    // Each matrix's selected cell moves to the current list entries (index + 1)
    // where that cell is inside the matrix; a matrix that has the focus keeps its cell.
    void SelectCurrentCells(const SectionPick& current, int focusedGrid = -1);
};

}  // namespace daz
