// The rows of the glass grid: each glass line's nine cell texts with its results against the
// current frame, the sort orders of the header clicks, the supplier filter and glass validity.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/CalcState.h"
#include "calc/GlassRow.h"
#include "core/LineStore.h"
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

// The cells of a row's results: Psi, band, U Value*, SEL (columns 5 to 8). SEL is the scheme
// label number of a rated row, else the line's own field 7 ("" when it has none). `selByBand`
// keeps the number of each band text met, so a list looks each one up once.
std::array<std::string, 4> GlassResultCells(
    GlassGridContext& ctx, std::string_view glassLine, const GlassRowResult& result,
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

// The working list in the order of sort tag `tag` (0 initial, 1-7 columns, 9 thickness). Each
// line is ordered by the upper case (ToUpperAnsi) of its key, "####" and the line itself, as
// bytes; equal texts keep their order. The key: Ug ("00.0") and 1000 - g ("00.00"), a field as
// it is when it is no number (0, 3, 7); the same the other way round (4); supplier, Ug, g (2);
// psi (5); 1000 - rating sort key (6); 1000 - thickness (9), those "0000.00"; else the
// specification. A line comes back as the text after the first "####" of key, "####" and line,
// which is the line itself unless its key ends in or holds a "#".
LineList SortGlassLines(const LineList& lines, int tag, GlassGridContext& ctx);

// An order of a list: sorted line i is line from[i], with the text `texts` gives for its sorted
// position where that is not the line's own (a key with a "#", see SortGlassLines).
struct GlassSortOrder {
    std::vector<size_t> from;
    std::vector<std::pair<size_t, std::string>> texts;
    // Two different lines sorted as equal (they differ in case alone), so that their order is
    // the one they came in: the order holds for this order of the lines only.
    bool tiesByPlace = false;
};

// What sorting reads of each line of a list besides its text, read the first time a sort order
// needs it: the Ug, g and supplier parts of the keys, the thickness, the psi and rating inputs.
// A list sorted again and again by its header parses its lines only once.
class GlassSortKeys {
  public:
    GlassSortKeys() = default;
    explicit GlassSortKeys(const LineList& lines);

    size_t size() const { return lines_.size(); }

    // SortGlassLines as an order of `lines`, the list the keys were read from.
    GlassSortOrder Order(const LineList& lines, int tag, GlassGridContext& ctx);
    // The same for a tag whose order reads the lines alone (not psi 5 nor rating 6): nothing of
    // a product is read, so it may run apart from the product's thread.
    GlassSortOrder OrderByLines(const LineList& lines, int tag);

    // The keys of the lines in a new order (`from` as an order gives it).
    void Permute(const std::vector<size_t>& from);

  private:
    GlassSortOrder OrderOf(const LineList& lines, int tag, GlassGridContext* ctx);
    struct Line {
        uint32_t field0 = 0;    // length of field 0, the line up to its first comma
        uint32_t texts = 0;     // offset of supplier, Ug key and g key in texts_
        uint32_t supplier = 0;  // their lengths
        uint32_t ug = 0;
        uint32_t g = 0;
        double thicknessKey = 0;  // 1000 - thickness (0 when unknown)
    };
    void ReadTexts(const LineList& lines);
    void ReadThickness(const LineList& lines);
    void ReadEdges(const LineList& lines, bool ugAndG);
    void ReadLineRanks(const LineList& lines);
    // The order of a number key (psi, rating, thickness) from the key's text and the line's rank;
    // false, and nothing found, where that is not the order of the texts the sort compares.
    bool OrderByNumber(const std::vector<double>& keys, std::vector<size_t>& from) const;

    std::vector<Line> lines_;
    std::string texts_;
    bool textsRead_ = false;
    bool thicknessRead_ = false;
    std::vector<RatingSortInput> edges_;  // for the psi and rating orders, empty until then
    bool ugAndGRead_ = false;             // the Ug and g of edges_ too (the rating order)
    // Each line's place in the order of the lines' upper-cased texts, which orders the lines of
    // one number key; unused when two different lines have the same upper-cased text (their
    // order is then the one they come in).
    std::vector<uint32_t> lineRanks_;
    bool lineRanksRead_ = false;
    bool lineRanksTied_ = false;
};

// Each supplier of the glass lines once, in the order they first occur (views into the lines).
std::vector<std::string_view> DistinctSuppliers(const LineStore& glassLines);

// The supplier list: "User Glass", the distinct suppliers sorted, "All Glass".
std::vector<std::string> SupplierList(const LineStore& glassLines);
std::vector<std::string> SupplierListOf(std::vector<std::string_view> distinctSuppliers);

// The working list for a supplier choice: user glass for "User Glass", else the dataset glass,
// cut to the supplier (index 0 or less removes "Crystal Units" lines instead).
LineList FilterBySupplier(const LineStore& datasetGlass, const LineList& userGlass,
                          std::string_view choice, int supplierIndex,
                          std::string_view supplierText);

// Invalid: "-" after the first "[" of the report field, or a user glass with the same fields
// 0 to 4 marked so.
bool GlassInvalid(std::string_view glassLine, const LineList& userGlass);

// GlassInvalid for the many lines of a list against one user glass, whose lines marked invalid
// are read once.
class GlassValidity {
  public:
    explicit GlassValidity(const LineList& userGlass);
    bool Invalid(std::string_view glassLine) const;

  private:
    std::vector<std::array<std::string, 5>> markedUserFields_;  // fields 0 to 4
};

}  // namespace daz
