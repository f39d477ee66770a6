// The rows of the glass grid: each glass line's nine cell texts with its results against the
// current frame, the sort orders of the header clicks, the supplier filter and glass validity.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/CalcState.h"
#include "calc/GlassRow.h"
#include "core/Lines.h"
#include "dataset/Dataset.h"

namespace daz {

inline constexpr std::array<std::string_view, 9> kGlassGridHeaders{
    "Thk", "Specification", "Supplier", "Centre Pane", "g Value", "Psi", "DAZ", "U Value*", "SEL"};

// What a row is rated against.
struct GlassGridContext {
    const CalcState& state;  // ApplyGlassRowEffects first, as showing the rows does
    const Dataset& dataset;
    std::string spacerLine;        // selected spacer record, "" when none
    std::string schemeSystemName;  // SchemeSystemName of the current system
    std::string typeCaption;       // the type list text
};

// The header texts (the rating column reads "DSER" for doorsets).
std::array<std::string, 9> GlassGridHeader(const CalcState& state);

// The cells that depend on the glass line alone: Thk, Specification, Supplier, Centre Pane,
// g Value (columns 0 to 4).
std::array<std::string, 5> GlassLineCells(std::string_view glassLine);

// The cells of a row's results: Psi, band, U Value*, SEL (columns 5 to 8). `selByBand` keeps the
// scheme label number of each band text met, so a list looks each one up once.
std::array<std::string, 4> GlassResultCells(
    GlassGridContext& ctx, const GlassRowResult& result,
    std::vector<std::pair<std::string, std::string>>& selByBand);

// Thk, Specification, Supplier, Centre Pane, g Value, Psi, band, U Value*, SEL. All empty while
// the window area is 0 (the grid paints no data cells then).
std::array<std::string, 9> GlassRowCells(GlassGridContext& ctx, std::string_view glassLine);

// The grid's parsed rows: read once when the working list changes, rated again after every
// recalculation without reading the lines' text.
std::vector<GlassRowInput> ReadGlassRowInputs(const LineList& lines);

// Every row's cells, rated in one pass against the state (`inputs` from ReadGlassRowInputs).
std::vector<std::array<std::string, 9>> GlassGridCells(GlassGridContext& ctx, const LineList& lines,
                                                       const std::vector<GlassRowInput>& inputs);

// The working list in the order of sort tag `tag` (0 initial, 1-7 columns, 9 thickness).
LineList SortGlassLines(const LineList& lines, int tag, GlassGridContext& ctx);

// The supplier list: "User Glass", the distinct suppliers sorted, "All Glass".
std::vector<std::string> SupplierList(const LineList& glassLines);

// The working list for a supplier choice: user glass for "User Glass", else the dataset glass,
// cut to the supplier (index 0 or less removes "Crystal Units" lines instead).
LineList FilterBySupplier(const LineList& datasetGlass, const LineList& userGlass,
                          std::string_view choice, int supplierIndex,
                          std::string_view supplierText);

// Invalid: "-" after the first "[" of the report field, or a user glass with the same fields
// 0 to 4 marked so.
bool GlassInvalid(std::string_view glassLine, const LineList& userGlass);

}  // namespace daz
