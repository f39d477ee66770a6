#include "selection/GlassGridForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "calc/Calculation.h"
#include "core/Fields.h"
#include "dataset/DatasetFile.h"
#include "selection/GlassFilter.h"
#include "selection/ProductModel.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

// A casement with data and five glass lines: two centre-pane groups, a report on disk, an
// invalid mark, a user copy.
class GlassGridFormTest : public ::testing::Test {
  protected:
    GlassGridFormTest()
        : dataset(SplitSections(SplitLines(
              "<MemoSystem>\nAlpha,1.5,,Casement\nA10\nV20\nT30\nB40\n</MemoSystem>\n"
              "<Memo1>\nA10+B40,1.3,0.06\nA10+V20+B40,1.4,0.1\nB40+T30+V20+B40,1.5,0.12\n"
              "B40+V20+T30+V20+B40,1.5,0.1\n</Memo1>\n<MemoSpacer>\nS,X,0.04\n</MemoSpacer>\n"))),
          model(dataset, calc) {
        model.LoadSpacers();
        model.LoadTypes("Casement");
        datasetGlass = {"4/16/4 Wide,Acme,1.2,0.6,,R1", "4/20/4 Clear,Acme,1.1,0.7,,R2",
                        "6/16/4 Thick,Acme,1.1,0.5,,R3[-01/01/2024]", "4/12/4 Slim,Other,1.1,0.6,",
                        "4/16/4 Odd,Other,1.24,0.6,"};
        dir.Write("Glass/r2.PDF", "%PDF");
        form.FillSuppliers(datasetGlass);
    }
    GlassGridContext Context() {
        return GlassGridContext{calc.State(), dataset, model.spacers.Text(), "ALPHA", "Casement"};
    }
    // "All Glass" chosen, its rows worked out and rated.
    void ShowAllGlass(GlassGridContext& ctx) {
        form.supplierChoice.SelectText("All Glass");
        form.ApplySupplier(datasetGlass, userGlass, ctx);
        form.RefreshRows(userGlass, dir.path() / "Glass");
        form.RateRows(ctx);
    }

    testing::TempFolder dir;
    Dataset dataset;
    Calculation calc;
    ProductModel model;
    LineList datasetGlass;
    LineList userGlass{"4/16/4 Mine,Me,1.0,0.5,"};
    GlassGridForm form;
};

TEST_F(GlassGridFormTest, SupplierListAndTabs) {
    EXPECT_EQ(form.supplierChoice.items,
              (std::vector<std::string>{"User Glass", "Acme", "Other", "All Glass"}));
    // "Acme" was collected before "Acme Glass" would be: a name inside another gets no tab.
    EXPECT_EQ(SupplierTabs({"a,Acme Glass,1,1", "b,Acme,1,1", "c,Zed,1,1"}),
              (std::vector<std::string>{"User Glass", "Acme Glass", "Zed", "All Glass"}));
}

TEST_F(GlassGridFormTest, FilterSortGroupsIconsAndHeaderClick) {
    auto ctx = Context();
    ShowAllGlass(ctx);
    ASSERT_EQ(form.workingLines.size(), 5u);
    // Centre-pane order: 1.1 (g 0.7, 0.6, 0.5), then 1.2 and 1.24 (both "1.2").
    EXPECT_EQ(form.Cell(0, 1), "4/20/4 Clear");
    EXPECT_EQ(form.Cell(2, 1), "6/16/4 Thick");
    EXPECT_EQ(form.Cell(0, 0), "28mm");
    EXPECT_FALSE(form.looks[0].evenGroup);
    EXPECT_TRUE(form.looks[2].groupEnd);
    EXPECT_TRUE(form.looks[3].groupStart);
    EXPECT_TRUE(form.looks[3].evenGroup);
    EXPECT_TRUE(form.looks[4].evenGroup);
    EXPECT_EQ(form.looks[0].icon, ReportIcon::Pdf);  // R2.pdf, found whatever its case
    EXPECT_EQ(form.looks[1].icon, ReportIcon::Warning);
    EXPECT_EQ(form.looks[2].icon, ReportIcon::Invalid);
    EXPECT_TRUE(form.looks[2].invalid);
    EXPECT_FALSE(form.Cell(0, 6).empty());  // rated

    // Sorting by specification keeps the current glass current, and each line its own look.
    form.row = 3;  // "6/16/4 Thick"
    EXPECT_TRUE(form.HeaderClick(1, ctx));
    const LineList bySpecification = form.workingLines;
    // The sort column again reverses the order, and once more restores it.
    EXPECT_TRUE(form.HeaderClick(1, ctx));
    EXPECT_TRUE(form.sortReversed);
    EXPECT_EQ(form.workingLines, LineList(bySpecification.rbegin(), bySpecification.rend()));
    EXPECT_EQ(form.CurrentLine(), "6/16/4 Thick,Acme,1.1,0.5,,R3[-01/01/2024]");
    EXPECT_TRUE(form.HeaderClick(1, ctx));
    EXPECT_FALSE(form.sortReversed);
    EXPECT_EQ(form.workingLines, bySpecification);
    EXPECT_FALSE(form.HeaderClick(8, ctx));  // SEL: nothing
    form.RateRows(ctx);
    EXPECT_EQ(form.CurrentLine(), "6/16/4 Thick,Acme,1.1,0.5,,R3[-01/01/2024]");
    EXPECT_EQ(form.Cell(static_cast<size_t>(form.row - 1), 1), "6/16/4 Thick");
    EXPECT_TRUE(form.looks[static_cast<size_t>(form.row - 1)].invalid);
    EXPECT_FALSE(form.looks[0].groupStart);  // no groups out of centre-pane order
}

// The search box keeps the lines holding every typed word in their specification, supplier or
// Ug, in any case; the order and the current row stay the grid's.
TEST_F(GlassGridFormTest, SearchKeepsTheLinesHoldingEveryWord) {
    auto ctx = Context();
    ShowAllGlass(ctx);
    form.row = 2;
    const LineList order = form.workingLines;
    const struct {
        const char* text;
        size_t kept;
    } cases[] = {{"", 5},    {"acme", 3},      {"4/16", 2},    {"other 1.24", 1},
                 {"1.2", 2}, {"  THICK  ", 1}, {"nothing", 0}, {"acme other", 0}};
    for (const auto& c : cases) {
        const std::vector<bool> kept = GlassLinesMatching(form, c.text);
        ASSERT_EQ(kept.size(), form.workingLines.size());
        EXPECT_EQ(static_cast<size_t>(std::count(kept.begin(), kept.end(), true)), c.kept)
            << c.text;
        for (size_t line = 0; line < kept.size(); ++line)
            EXPECT_EQ(GlassLineMatches(form, line, c.text), kept[line]) << c.text;
    }
    EXPECT_EQ(form.workingLines, order);
    EXPECT_EQ(form.row, 2);
    EXPECT_FALSE(GlassLineMatches(form, 99, "acme"));  // past the list
}

// Only a regular file named by a plain, non-empty stem is a report, as the glass dialog finds it:
// not a folder named like one, nor a ".pdf" for a glass without a reference.
TEST_F(GlassGridFormTest, OnlyAFileNamedByTheReferenceIsItsReport) {
    std::filesystem::create_directories(dir.path() / "Glass" / "R1.pdf");
    dir.Write("Glass/.pdf", "%PDF");
    datasetGlass[0] = "4/16/4 Wide,Acme,1.2,0.6,,R1";
    datasetGlass[3] = "4/12/4 Slim,Other,1.1,0.6,";
    datasetGlass[4] = "4/16/4 Odd,Other,1.24,0.6,,../Glass/R2";
    auto ctx = Context();
    ShowAllGlass(ctx);
    ASSERT_EQ(form.workingLines.size(), 5u);
    for (size_t row = 0; row < form.workingLines.size(); ++row) {
        const bool r2 = form.workingLines[row].find(",R2") != std::string::npos;
        if (!form.looks[row].invalid) {
            EXPECT_EQ(form.looks[row].icon, r2 ? ReportIcon::Pdf : ReportIcon::Warning)
                << form.workingLines[row];
        }
    }
}

// After header clicks each row shows what working it out afresh for its line gives, also when a
// column's order found before is put back from another order, and a list changed in between is
// sorted by its new lines.
TEST_F(GlassGridFormTest, HeaderClicksMoveEveryRowWithItsLine) {
    auto ctx = Context();
    ShowAllGlass(ctx);
    // 3 twice: reversed; then columns clicked before, from other orders.
    for (const int column : {6, 1, 0, 5, 2, 4, 7, 3, 3, 6, 1, 0, 2, 2, 4, 3}) {
        ASSERT_TRUE(form.HeaderClick(column, ctx));
        EXPECT_TRUE(form.RowsInStep());
        LineList sorted = SortGlassLines(form.workingLines, form.sortTag, ctx);
        if (form.sortReversed)
            std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(form.workingLines, sorted) << column;
        GlassGridForm fresh = form;
        fresh.RefreshRows(userGlass, dir.path() / "Glass");
        fresh.RateRows(ctx);
        for (size_t row = 0; row < form.workingLines.size(); ++row) {
            for (int c = 0; c < 9; ++c)
                EXPECT_EQ(form.Cell(row, c), fresh.Cell(row, c)) << column << " " << row;
            EXPECT_EQ(form.looks[row].icon, fresh.looks[row].icon);
            EXPECT_EQ(form.looks[row].invalid, fresh.looks[row].invalid);
            EXPECT_EQ(form.looks[row].groupStart, fresh.looks[row].groupStart);
        }
    }
    form.workingLines.front() = "1/1/1 Changed,Zed,9.9,0.1,";
    form.sortTag = 1;
    form.Sort(ctx);
    EXPECT_EQ(form.workingLines, SortGlassLines(form.workingLines, 1, ctx));
    EXPECT_EQ(form.workingLines.front(), "1/1/1 Changed,Zed,9.9,0.1,");
}

// A list chosen again is put in the order found before rather than sorted again: whatever the
// column, the direction and the lists between, it must be the order a fresh sort gives.
TEST_F(GlassGridFormTest, ASupplierChosenAgainIsInTheOrderOfAFreshSort) {
    auto ctx = Context();
    const struct {
        const char* supplier;
        int tag;     // the sort column's tag as the list is chosen
        int column;  // then a header click; -1: none
        bool ahead;  // "All Glass" sorted ahead (the window's idle work) before the choice
    } steps[] = {
        {"Acme", 0, -1, true},       {"All Glass", 0, -1, false}, {"Acme", 0, -1, false},
        {"All Glass", 0, -1, false}, {"All Glass", 2, -1, false}, {"All Glass", 0, 2, true},
        {"Other", 2, -1, false},     {"All Glass", 2, -1, false}, {"Acme", 2, 5, true},
        {"All Glass", 5, -1, true},  {"Other", 0, 3, false},      {"Other", 3, -1, true},
        {"All Glass", 3, -1, false}, {"All Glass", 3, 3, false},  {"All Glass", 3, -1, true},
        {"Acme", 4, -1, true},       {"Other", 4, -1, false},     {"All Glass", 4, -1, false}};
    for (const auto& step : steps) {
        form.sortTag = step.tag;
        if (step.ahead) {
            const LineList shownBefore = form.workingLines;
            form.SortAhead(datasetGlass);
            EXPECT_EQ(form.workingLines, shownBefore);  // nothing shown changes
        }
        form.supplierChoice.SelectText(step.supplier);
        form.ApplySupplier(datasetGlass, userGlass, ctx);
        if (step.column >= 0) {
            ASSERT_TRUE(form.HeaderClick(step.column, ctx));
        }
        LineList sorted = SortGlassLines(form.workingLines, form.sortTag, ctx);
        if (form.sortReversed)
            std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(form.workingLines, sorted) << step.supplier << " " << step.column;
        const LineList shown = FilterBySupplier(datasetGlass, userGlass, step.supplier,
                                                form.supplierChoice.index, step.supplier);
        EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), form.workingLines.begin(),
                                        form.workingLines.end()));
    }
}

// "All Glass" chosen again is put back as it was left only while that is what a fresh choice
// shows: the same lines, rows, looks and current row whatever changed in between.
TEST_F(GlassGridFormTest, AllGlassChosenAgainShowsWhatAFreshChoiceShows) {
    const auto choose = [&](GlassGridForm& f, const char* supplier, GlassGridContext& ctx) {
        f.supplierChoice.SelectText(supplier);
        f.ApplySupplier(datasetGlass, userGlass, ctx);
        f.RefreshRows(userGlass, dir.path() / "Glass");
        f.RateRows(ctx);
    };
    FixedClock clock(DateTime{2026, 12, 12, 9, 0, 0});
    form.clock = &clock;
    datasetGlass.push_back("4/16/4 Dated,Other,1.3,0.6,,R5[expires 20270101]");
    form.FillSuppliers(datasetGlass);
    const struct {
        const char* change;
        std::function<void(GlassGridContext&)> apply;
    } steps[] = {
        {"nothing", [](GlassGridContext&) {}},
        {"a report file", [&](GlassGridContext&) { dir.Write("Glass/R1.pdf", "%PDF"); }},
        {"the user glass",
         [&](GlassGridContext&) { userGlass.push_back("4/16/4 Wide,Acme,1.2,0.6,,R9[-1]"); }},
        {"the day",
         [&](GlassGridContext&) {
             clock.Set(DateTime{2030, 1, 1, 9, 0, 0});
         }},
        {"the sort column", [&](GlassGridContext& ctx) { form.HeaderClick(1, ctx); }},
        {"the order reversed", [&](GlassGridContext& ctx) { form.HeaderClick(1, ctx); }},
        {"the dataset glass",
         [&](GlassGridContext&) { datasetGlass.push_back("3/3/3 New,Acme,0.9,0.4,"); }},
        {"a line deleted",
         [&](GlassGridContext&) {
             form.row = 2;
             form.DeleteCurrent(userGlass);
         }},
        {"a twin in case alone",
         [&](GlassGridContext&) { datasetGlass.push_back("3/3/3 NEW,Acme,0.9,0.4,"); }},
        // The twins sort as equal and keep the order they had, which is not a fresh choice's.
        {"a header click among twins", [&](GlassGridContext& ctx) { form.HeaderClick(2, ctx); }},
    };
    for (const auto& step : steps) {
        auto ctx = Context();
        choose(form, "All Glass", ctx);
        step.apply(ctx);
        choose(form, "Acme", ctx);
        choose(form, "All Glass", ctx);

        GlassGridForm fresh;
        fresh.clock = &clock;
        fresh.FillSuppliers(datasetGlass);
        fresh.sortTag = form.sortTag;
        fresh.sortReversed = form.sortReversed;
        choose(fresh, "All Glass", ctx);
        ASSERT_EQ(form.workingLines, fresh.workingLines) << step.change;
        EXPECT_EQ(form.row, fresh.row) << step.change;
        EXPECT_TRUE(form.RowsInStep()) << step.change;
        for (size_t row = 0; row < fresh.workingLines.size(); ++row) {
            for (int c = 0; c < 9; ++c)
                EXPECT_EQ(form.Cell(row, c), fresh.Cell(row, c)) << step.change << " " << row;
            EXPECT_EQ(form.looks[row].icon, fresh.looks[row].icon) << step.change << " " << row;
            EXPECT_EQ(form.looks[row].invalid, fresh.looks[row].invalid) << step.change;
            EXPECT_EQ(form.looks[row].reportDueText, fresh.looks[row].reportDueText) << step.change;
            EXPECT_EQ(form.looks[row].groupStart, fresh.looks[row].groupStart) << step.change;
            EXPECT_EQ(form.looks[row].evenGroup, fresh.looks[row].evenGroup) << step.change;
        }
        // The supplier texts as a set: a header click keeps them in the order they were found.
        auto suppliers = form.DistinctSupplierCells(fresh.workingLines.size());
        auto freshSuppliers = fresh.DistinctSupplierCells(fresh.workingLines.size());
        std::sort(suppliers.begin(), suppliers.end());
        std::sort(freshSuppliers.begin(), freshSuppliers.end());
        EXPECT_EQ(suppliers, freshSuppliers) << step.change;
    }
}

// "All Glass" sorted ahead on a thread of its own: whatever is chosen, clicked or changed before
// the order is taken, the list shown is in the order a fresh sort gives, and the supplier texts
// found on the way are those the rows show, in the order they first occur.
TEST_F(GlassGridFormTest, TheWholeListSortedAheadApartIsInTheOrderOfAFreshSort) {
    datasetGlass.push_back(
        "4/16/4 Hash#Mark,Other,1.3,0.6,");  // its key comes back as another text
    const struct {
        int tag;
        bool reversed;
        int tagWhenChosen;  // the sort column changed meanwhile when not `tag`
        bool glassChanged;  // the dataset glass edited meanwhile
    } cases[] = {{0, false, 0, false}, {0, true, 0, false},  {2, false, 2, false},
                 {9, true, 9, false},  {1, false, 1, false}, {0, false, 3, false},
                 {4, false, 4, true}};
    for (const auto& c : cases) {
        auto ctx = Context();
        LineList lines = datasetGlass;
        GlassGridForm f;
        f.FillSuppliers(lines);
        f.sortTag = c.tag;
        f.sortReversed = c.reversed;
        f.SortAheadInBackground(lines);
        f.supplierChoice.SelectText("Acme");
        f.ApplySupplier(lines, userGlass, ctx);
        if (c.glassChanged)
            lines.push_back("3/3/3 New,Acme,0.9,0.4,");
        f.sortTag = c.tagWhenChosen;
        f.supplierChoice.SelectText("All Glass");
        f.ApplySupplier(lines, userGlass, ctx);
        f.RefreshRows(userGlass, dir.path() / "Glass");
        f.RateRows(ctx);
        LineList sorted = SortGlassLines(lines, f.sortTag, ctx);
        if (f.sortReversed)
            std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(f.workingLines, sorted) << c.tag << " " << c.reversed << " " << c.tagWhenChosen;
        std::vector<std::string> suppliers;
        for (const std::string& line : f.workingLines) {
            const std::string supplier(StrictFieldViewAt(line, 1));
            if (std::find(suppliers.begin(), suppliers.end(), supplier) == suppliers.end())
                suppliers.push_back(supplier);
        }
        EXPECT_EQ(f.DistinctSupplierCells(f.workingLines.size()), suppliers) << c.tag;
        EXPECT_EQ(f.DistinctSupplierCells(1), std::vector<std::string>{suppliers.front()});
        // Left and chosen again: put back as it was, or made again, in the same order.
        for (const char* supplier : {"Acme", "All Glass"}) {
            f.supplierChoice.SelectText(supplier);
            f.ApplySupplier(lines, userGlass, ctx);
        }
        EXPECT_EQ(f.workingLines, sorted) << c.tag << " chosen again";
    }
}

TEST_F(GlassGridFormTest, DeleteRemovesEveryUserCopy) {
    userGlass.push_back(userGlass.front());
    form.supplierChoice.SelectText("User Glass");
    auto ctx = Context();
    form.ApplySupplier(datasetGlass, userGlass, ctx);
    ASSERT_EQ(form.workingLines.size(), 2u);
    EXPECT_TRUE(form.DeleteCurrent(userGlass));
    EXPECT_TRUE(userGlass.empty());
    form.row = 5;
    EXPECT_FALSE(form.DeleteCurrent(userGlass));
}

}  // namespace
}  // namespace daz
