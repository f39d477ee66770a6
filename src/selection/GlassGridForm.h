// The glass grid as plain state and commands: the working list the grid shows, the supplier
// choice and its tabs, the current row, the sort order, and each row's cells, group shading,
// validity and report icon, worked out when the list or the calculation changes so that showing
// a row only reads. Row r of the grid shows working line r - 1 (row 0 is the header).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Clock.h"
#include "core/LineStore.h"
#include "core/Lines.h"
#include "dataset/ReportMark.h"
#include "selection/ChunkedRows.h"
#include "selection/GlassGrid.h"
#include "selection/ListChoice.h"

namespace daz {

// The icon before a glass's specification: its test report, a warning that none was found, or
// the mark of an invalid glass.
enum class ReportIcon { Pdf, Warning, Invalid };

// What a row shows besides its cell texts.
struct GlassRowLook {
    bool evenGroup = false;   // light yellow: an even-numbered group of equal centre-pane values
    bool groupStart = false;  // a black line along the top edge
    bool groupEnd = false;    // a black line along the bottom edge
    bool invalid = false;     // red text
    ReportIcon icon = ReportIcon::Warning;
    // The test report's expiry on the clock's day (None without a clock or an expiry date), and
    // the words that say it ("Test report expired on dd/mm/yyyy").
    ReportDue reportDue = ReportDue::None;
    std::string reportDueText;
};

class GlassGridForm {
  public:
    // The supplier choice and the supplier tabs from the dataset glass.
    void FillSuppliers(const LineStore& datasetGlass);

    // The supplier filter: the working list from the user or the
    // dataset glass, cut to the supplier, sorted; row 1 becomes current. "All Glass" chosen again
    // is the list it was when left (RefreshRows then keeps its looks unless what they show
    // changed), while the dataset glass, the sort column and its direction are the same. Where no
    // grid is shown (showsRows false) the list may be left in the filter's order, its current
    // line the one the sort would keep current, until SortPending: nothing there reads the order
    // but the start.
    void ApplySupplier(const LineStore& datasetGlass, const LineList& userGlass,
                       GlassGridContext& ctx);
    // Sorts the list ApplySupplier left unsorted, if it did; for whatever reads the order.
    void SortPending(GlassGridContext& ctx);

    // Sort and refresh: the working list in the order of the sort tag, the
    // glass that was current still current.
    void Sort(GlassGridContext& ctx);

    // Works out, ahead of its choice, the order "All Glass" (every line of `datasetGlass`) takes
    // by the current sort column, so that choosing it puts it in that order rather than sorting
    // its thousands of lines then. Changes nothing shown; the window calls it when idle.
    void SortAhead(const LineStore& datasetGlass);
    // The same on a thread of its own, from a copy of the lines, as soon as they are loaded: the
    // order is taken when a sort or SortAhead next looks for one (waited for only by a sort of a
    // list as long, which would take longer to sort again). Nothing where no grid is shown.
    void SortAheadInBackground(const LineStore& datasetGlass);

    // A click on header column `column` (0 "Thk" .. 8 "SEL"): sorts by it unless it is the SEL
    // column; a click on the sort column again reverses the order (and once more restores it).
    // True when the order changed. What was worked out for
    // each line (cells, look, results) moves with it; RateRows is needed after it only when the
    // rows were not in step with the list (RowsInStep).
    bool HeaderClick(int column, GlassGridContext& ctx);

    // After the working list changed: the parsed rows, validity, icons and groups. The report
    // files are looked up once in `glassFolder`.
    void RefreshRows(const LineList& userGlass, const std::filesystem::path& glassFolder);
    // After every recalculation: each row's nine cells against the current product. A row's
    // results are worked out when first asked (Cell), against the product as it was here: the
    // grid paints a screenful of a list of thousands.
    void RateRows(GlassGridContext& ctx);
    // Each line of the list has its parsed row, cells, look and results (RefreshRows and
    // RateRows have run since the list last changed, other than by a header click).
    bool RowsInStep() const;

    // The working line of the current row, "" when the row shows none.
    std::string CurrentLine() const;
    int RowCount() const;  // lines + 1, at least 2

    // Delete Glass: removes the current row's line from the working list and every equal
    // line from the user glass; false when the row shows no line.
    bool DeleteCurrent(LineList& userGlass);

    LineList workingLines;                  // the glass lines the grid lists
    ListChoice supplierChoice;              // "User Glass", the suppliers, "All Glass"
    std::vector<std::string> supplierTabs;  // the labels of the supplier tabs
    int row = 1;                            // the current grid row (1: the first line)
    int sortTag = 0;                        // 0 initial, 1-7 the columns, 9 "Thk"
    bool sortReversed = false;              // the sort tag's order from the end

    int listRevision = 0;  // counts the changes of the working list, for views
    // False where no grid is shown (the command line's one-product commands): the list is still
    // kept, and sorted when its order is read (SortPending), so a row means the line it means in
    // the window, but RefreshRows and RateRows leave the rows unread and unrated.
    bool showsRows = true;

    // Where today comes from for the report expiry; none leaves every row's reportDue None.
    const Clock* clock = nullptr;

    std::array<std::string, 9> header;
    std::vector<GlassRowLook> looks;  // per working line

    // The text of data row `line` (working line index) in `column` (0 "Thk" .. 8 "SEL"); ""
    // while the product has no window area.
    const std::string& Cell(size_t line, int column) const;
    // The distinct texts Cell gives in the supplier column for lines 0 .. rows - 1, in the order
    // they first occur, read from the lines' supplier fields: sizing the column to its widest
    // text does not read every line of a list of thousands whole.
    // Kept while the list holds the same lines (a header click keeps it).
    const std::vector<std::string>& DistinctSupplierCells(size_t rows) const;

  private:
    void ReadLines();  // the parsed rows and the cells of the lines alone
    void Group();      // the group shading and lines of the current order
    class GroupWalk;
    class SupplierTexts;
    // The supplier texts of every line of the list, in the order they first occur, found by
    // RefreshRows, and the list revision they are of.
    std::pair<size_t, std::vector<std::string>> listSuppliers_;
    // Puts the working list in the order of the sort tag; sorted line i was line from[i]. False
    // when a line came back as another text (a key with a "#", see SortGlassLines).
    bool SortLines(GlassGridContext& ctx, std::vector<size_t>& from);
    // The row of `current` (the line that was current) in the sorted list, as Sort keeps it.
    void KeepCurrent(const std::string& current);
    bool orderPending_ = false;  // ApplySupplier left the list in the filter's order

    // Per line, read when the line is first shown or rated (MakeLine): a list of thousands is
    // not read whole for the screenful a change paints. Kept in the order the list was read in:
    // working line i's are at slotOf_[i], so a header click moves none of them.
    std::vector<uint32_t> slotOf_;
    mutable ChunkedRows<GlassRowInput> inputs_;
    mutable ChunkedRows<std::array<std::string, 5>> lineCells_;  // columns 0-4, per line
    mutable std::vector<uint8_t> lineMade_;                      // kInputMade, kCellsMade
    static constexpr uint8_t kInputMade = 1;
    static constexpr uint8_t kCellsMade = 2;
    void MakeLine(size_t line, uint8_t parts) const;
    bool Shows(size_t line) const;  // Cell gives the line's texts rather than ""
    struct SupplierCells {
        std::array<size_t, 4> key{};  // list revision, rows asked, lines, rated
        std::vector<std::string> texts;
    };
    mutable SupplierCells supplierCells_;
    std::array<size_t, 4> SupplierCellsKey(size_t rows) const;
    // Columns 5-8, per line (at its slot), and whether each has been worked out since the last
    // RateRows.
    mutable ChunkedRows<std::array<std::string, 4>> resultCells_;
    mutable std::vector<uint8_t> resultMade_;
    bool rated_ = false;
    // The product the rows are rated against, as RateRows found it.
    struct RowRating;
    std::shared_ptr<RowRating> rating_;  // shared by copies of the form
    void MakeResult(size_t line) const;

    // What the sorts read of the lines, kept while the lines are the same (a hash of each line
    // it was read from tells), so that sorting again by another header does not read them again.
    GlassSortKeys sortKeys_;
    std::vector<uint64_t> sortKeyHashes_;
    // The orders of the last two lists sorted by their texts alone (every column but the psi
    // and rating ones, which depend on the product): switching back to a supplier's list, the
    // biggest of all included, puts it in the order found before rather than sorting it again.
    struct SortMemo {
        std::vector<uint64_t> hashes;  // of the lines as they came
        int tag = 0;
        bool reversed = false;
        bool tied = false;  // lines that sort as equal are in the order they came in
        std::vector<size_t> from;
    };
    std::array<SortMemo, 2> sortMemos_;
    size_t nextSortMemo_ = 0;
    // The longest list's last such order (mostly "All Glass"), kept whatever is sorted between.
    SortMemo longestMemo_;
    const SortMemo* RememberedOrder(const std::vector<uint64_t>& hashes) const;
    void Remember(std::vector<uint64_t> hashes, std::vector<size_t> from, bool tied);
    // The order SortAheadInBackground works out, taken (TakeAhead) as an order the sort found
    // when it is for the sort column and direction as they are; TakeAhead is false while it is
    // still being worked out and not to be waited for.
    struct AheadOrder {
        bool found = false;  // false where lines would come back as other texts
        int tag = 0;
        bool reversed = false;
        bool tied = false;
        std::vector<uint64_t> hashes;
        std::vector<size_t> from;
        LineStore source;  // the thread's copy of the lines it sorted
    };
    std::shared_future<AheadOrder> ahead_;
    size_t aheadLines_ = 0;
    // The lines the order taken last was found for and their hashes, until "All Glass" is next
    // made: while the dataset glass is still those lines, it is neither hashed nor copied again.
    LineStore aheadSource_;
    std::vector<uint64_t> aheadHashes_;
    bool TakeAhead(bool wait);
    bool lastSortTied_ = false;  // the last order of the list kept lines that sort as equal
    // The orders of the list the sort keys were read from by each sort tag that reads the lines
    // alone, once found: clicking from header to header puts the list in an order found before.
    // They are kept against the list as it was when the keys were read (its base order).
    struct TagOrders {
        std::vector<size_t> baseAt;                 // working line i is base line baseAt[i]
        std::array<std::vector<size_t>, 10> byTag;  // sorted line k is base line byTag[tag][k]
    };
    TagOrders tagOrders_;
    void NewSortKeys(std::vector<uint64_t> hashes);         // of the working list as it stands
    void PermuteSortKeys(const std::vector<size_t>& from);  // with the list, by a new order

    // "All Glass" as it was left for another supplier, put back when it is chosen again rather
    // than copied, sorted and read once more: its lines in their order, what was worked out for
    // them, and what that was made from. The list shown is kept only while it is the whole
    // dataset glass in the order choosing it gives (`showsAll_`, `orderAsChosen_`).
    struct LooksFrom {
        std::set<std::string> files;  // the report files found
        bool clock = false;
        int year = 0, month = 0, day = 0;  // the day the expiries are judged on
        LineList userGlass;                // the marks of invalid glass
        bool operator==(const LooksFrom&) const = default;
    };
    struct ParkedList {
        bool kept = false;
        LineStore source;  // the dataset glass the list is
        int sortTag = 0;
        bool sortReversed = false;
        LineList lines;
        std::vector<GlassRowLook> looks;
        LooksFrom looksFrom;
        std::vector<uint32_t> slotOf;
        ChunkedRows<GlassRowInput> inputs;
        ChunkedRows<std::array<std::string, 5>> lineCells;
        std::vector<uint8_t> lineMade;
        ChunkedRows<std::array<std::string, 4>> resultCells;
        GlassSortKeys sortKeys;
        std::vector<uint64_t> sortKeyHashes;
        TagOrders tagOrders;
        SupplierCells supplierCells;
        int revision = 0;  // the list's as it was left
    };
    ParkedList parked_;
    bool showsAll_ = false;       // the working list is shownSource_'s lines, all of them
    bool orderAsChosen_ = false;  // in the order a fresh choice of the list gives
    bool restored_ = false;       // put back; RefreshRows keeps its looks if they still hold
    LooksFrom looksFrom_;         // what the looks were worked out from
    LineStore shownSource_;       // the dataset glass the list shown was made from
    void Park();
    bool Restore(const LineStore& datasetGlass);
    // "All Glass" made straight in an order found before for the sort column (by SortAhead,
    // the thread's or a sort of it); false, and nothing changed, when none was.
    bool TakeRememberedAll(const LineStore& datasetGlass);
};

// The supplier tabs: each dataset supplier once, skipping one whose name already occurs in the
// text of those collected before it; sorted; "User Glass" first and "All Glass" last.
std::vector<std::string> SupplierTabs(const LineStore& datasetGlass);
// The same of the suppliers in the order they first occur (DistinctSuppliers).
std::vector<std::string> SupplierTabsOf(const std::vector<std::string_view>& distinctSuppliers);

}  // namespace daz
