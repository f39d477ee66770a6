#include "selection/GlassGrid.h"

#include <algorithm>
#include <set>

#include "calc/GlassEdgePsi.h"
#include "calc/GlassRow.h"
#include "calc/MakeUp.h"
#include "calc/SchemeLabel.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"

namespace daz {

namespace {

constexpr double kUnreadable = -99;

std::string FormatIfNumber(const std::string& field, const char* pattern) {
    const double v = ReadNumber(Trim(field), kUnreadable);
    return v == kUnreadable ? field : FormatFloat(v, pattern);
}

bool MarkedInvalid(std::string_view reportField) {
    const size_t bracket = reportField.find('[');
    return bracket != std::string_view::npos && bracket + 1 < reportField.size() &&
           reportField[bracket + 1] == '-';
}

}  // namespace

std::array<std::string, 5> GlassLineCells(std::string_view line) {
    // Each cell starts from the record field of the column's place in the header order
    // Specification 0 .. g Value 3, Thk 8.
    std::array<std::string, 5> cells{StrictFieldAt(line, 8), StrictFieldAt(line, 0),
                                     StrictFieldAt(line, 1), StrictFieldAt(line, 2),
                                     StrictFieldAt(line, 3)};
    cells[3] = FormatIfNumber(cells[3], "0.0");
    cells[4] = FormatIfNumber(cells[4], "0.00");
    const auto thickness = GlassThicknessMm(cells[1]);
    cells[0] = thickness ? FormatFloat(*thickness, "0.#") + "mm" : std::string();
    return cells;
}

std::array<std::string, 4> GlassResultCells(
    GlassGridContext& ctx, const GlassRowResult& row,
    std::vector<std::pair<std::string, std::string>>& selByBand) {
    std::array<std::string, 4> cells{row.shownPsi, row.shownBand, row.shownU, std::string()};
    if (ctx.state.performanceDetermined) {
        auto it = std::find_if(selByBand.begin(), selByBand.end(),
                               [&](const auto& entry) { return entry.first == row.band; });
        if (it == selByBand.end()) {
            selByBand.emplace_back(
                std::string(row.band),
                SchemeLabelNumber(ctx.dataset, ctx.schemeSystemName, ctx.typeCaption, row.band));
            it = selByBand.end() - 1;
        }
        cells[3] = it->second;
    }
    return cells;
}

std::array<std::string, 9> GlassGridHeader(const CalcState& state) {
    std::array<std::string, 9> h;
    for (size_t i = 0; i < h.size(); ++i)
        h[i] = std::string(kGlassGridHeaders[i]);
    if (state.doorsetRating)
        h[6] = "DSER";
    return h;
}

namespace {

// A row's cells from its line and its results (nullopt while the window has no area).
std::array<std::string, 9> CellsOf(GlassGridContext& ctx, std::string_view line,
                                   const std::optional<GlassRowResult>& row,
                                   std::vector<std::pair<std::string, std::string>>& sel) {
    std::array<std::string, 9> cells;
    if (!row)
        return cells;
    const auto fixed = GlassLineCells(line);
    const auto results = GlassResultCells(ctx, *row, sel);
    std::move(fixed.begin(), fixed.end(), cells.begin());
    std::move(results.begin(), results.end(), cells.begin() + 5);
    return cells;
}

}  // namespace

std::array<std::string, 9> GlassRowCells(GlassGridContext& ctx, std::string_view line) {
    if (ctx.state.windowAreaMm2 == 0)
        return {};
    std::vector<std::pair<std::string, std::string>> sel;
    return CellsOf(ctx, line, RateGlassRow(ctx.state, line, ctx.spacerLine), sel);
}

std::vector<GlassRowInput> ReadGlassRowInputs(const LineList& lines) {
    std::vector<GlassRowInput> inputs;
    inputs.reserve(lines.size());
    for (const auto& line : lines)
        inputs.push_back(ReadGlassRowInput(line));
    return inputs;
}

std::vector<std::array<std::string, 9>> GlassGridCells(GlassGridContext& ctx, const LineList& lines,
                                                       const std::vector<GlassRowInput>& inputs) {
    std::vector<std::array<std::string, 9>> rows;
    rows.reserve(lines.size());
    GlassRowRater rater(ctx.state, ReadSpacerPsi(ctx.spacerLine));
    std::vector<std::pair<std::string, std::string>> sel;
    for (size_t i = 0; i < lines.size() && i < inputs.size(); ++i)
        rows.push_back(CellsOf(ctx, lines[i], rater.Rate(inputs[i]), sel));
    return rows;
}

LineList SortGlassLines(const LineList& lines, int tag, GlassGridContext& ctx) {
    std::vector<std::string> keyed;
    keyed.reserve(lines.size());
    for (const auto& line : lines) {
        const std::string ug = FieldAt(line, 2);
        const std::string g = FieldAt(line, 3);
        const auto ugValue = ParseNumber(ug);
        const auto gValue = ParseNumber(g);
        const std::string ku = ugValue ? FormatFloat(*ugValue, "00.0") : ug;
        const std::string kg = gValue ? FormatFloat(1000 - *gValue, "00.00") : g;
        std::string key;
        switch (tag) {
            case 0:
            case 3:
            case 7:
                key = ku + kg;
                break;
            case 4:
                key = kg + ku;
                break;
            case 2:
                key = FieldAt(line, 1) + ku + kg;
                break;
            case 5:
                key = FormatFloat(GlassEdgePsi(FieldAt(line, 0), FieldAt(line, 1), ctx.spacerLine),
                                  "0000.00");
                break;
            case 6:
                key = FormatFloat(1000 - RatingSortKey(ctx.state, line, ctx.spacerLine), "0000.00");
                break;
            case 9:
                key = FormatFloat(1000 - GlassThicknessMm(FieldAt(line, 0)).value_or(0), "0000.00");
                break;
            default:
                key = FieldAt(line, 0);
        }
        keyed.push_back(key + "####" + line);
    }
    std::vector<std::pair<std::string, size_t>> order;
    order.reserve(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order.emplace_back(ToUpperAnsi(keyed[i]), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    LineList sorted;
    sorted.reserve(lines.size());
    for (const auto& [upper, i] : order) {
        const std::string& k = keyed[i];
        sorted.push_back(k.substr(k.find("####") + 4));
    }
    return sorted;
}

std::vector<std::string> SupplierList(const LineList& glassLines) {
    std::set<std::string> distinct;
    for (const auto& line : glassLines)
        distinct.insert(FieldAt(line, 1));
    std::vector<std::string> list{"User Glass"};
    list.insert(list.end(), distinct.begin(), distinct.end());
    list.push_back("All Glass");
    return list;
}

LineList FilterBySupplier(const LineList& datasetGlass, const LineList& userGlass,
                          std::string_view choice, int supplierIndex,
                          std::string_view supplierText) {
    LineList working = choice == "User Glass" ? userGlass : datasetGlass;
    if (choice != "User Glass" && choice != "All Glass") {
        const std::string needle =
            supplierIndex <= 0 ? ",Crystal Units," : "," + std::string(supplierText) + ",";
        const bool keepMatches = supplierIndex > 0;
        std::erase_if(working, [&](const std::string& line) {
            return Contains(line, needle) != keepMatches;
        });
    }
    return working;
}

bool GlassInvalid(std::string_view line, const LineList& userGlass) {
    if (MarkedInvalid(StrictFieldAt(line, 5)))
        return true;
    for (const auto& user : userGlass) {
        bool same = true;
        for (int f = 0; f < 5 && same; ++f)
            same = StrictFieldAt(user, f) == StrictFieldAt(line, f);
        if (same && MarkedInvalid(StrictFieldAt(user, 5)))
            return true;
    }
    return false;
}

}  // namespace daz
