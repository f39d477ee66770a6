// The calculation grid's cells and edits over a calculation state.
#include "app/CalcGridForm.h"

#include <gtest/gtest.h>

namespace daz {
namespace {

CalcState TwoRecords() {
    CalcState s;
    s.records[0] = {"Outer Frame", 1.2, 0.04, 50, 250000, 4000, 0, 0};
    s.records[1] = {"Vent Frame", 1.4, 0.04, 70, 100000, 1000, 0, 0};
    return s;
}

TEST(CalcGridFormTest, CellsAndTotals) {
    const CalcState s = TwoRecords();
    CalcGridForm grid;
    EXPECT_EQ(grid.Cell(s, 0, 8), "HeatLossEdge");
    EXPECT_EQ(grid.Cell(s, 1, 1), "Outer Frame");
    EXPECT_EQ(grid.Cell(s, 1, 2), "1.2");
    EXPECT_EQ(grid.Cell(s, 1, 4), "50");
    EXPECT_EQ(grid.Cell(s, 1, 5), "0.2500");  // 250 000 mm² in m²
    EXPECT_EQ(grid.Cell(s, 1, 6), "4000.0000");
    EXPECT_EQ(grid.Cell(s, 1, 7), "0.3000");  // 1.2 x 0.25 W/K
    EXPECT_EQ(grid.Cell(s, 1, 8), "0.1600");  // 0.04 x 4 W/K
    // Totals over records 0-3 (the others are empty here).
    EXPECT_EQ(grid.Cell(s, 5, 1), "Total");
    EXPECT_EQ(grid.Cell(s, 5, 5), "0.3500");
    EXPECT_EQ(grid.Cell(s, 5, 7), "0.4400");
    EXPECT_EQ(grid.Cell(s, 5, 8), "0.2000");
    EXPECT_EQ(grid.Cell(s, 6, 1), "");  // past the last row
    grid.rowCount = 10;
    EXPECT_EQ(grid.Cell(s, 9, 1), "Total");
}

TEST(CalcGridFormTest, EditsSetOnlyWhatReadsAsANumber) {
    struct Case {
        int row, column;
        const char* text;
        double uf, psi, widthMm;
        const char* name;
    };
    const Case cases[] = {
        {1, 2, "1.5", 1.5, 0.04, 50, "Outer Frame"},
        {1, 3, " 0.031 ", 1.2, 0.031, 50, "Outer Frame"},
        {1, 4, "62.5", 1.2, 0.04, 62.5, "Outer Frame"},
        {1, 2, "abc", 1.2, 0.04, 50, "Outer Frame"},  // unreadable: unchanged
        {1, 2, "", 1.2, 0.04, 50, "Outer Frame"},
        {1, 2, "-1", 1.2, 0.04, 50, "Outer Frame"},  // the reader's "unreadable" value
        {1, 2, "1,5", 1.2, 0.04, 50, "Outer Frame"},
        {1, 1, "Frame A", 1.2, 0.04, 50, "Frame A"},  // the name as typed
    };
    for (const Case& c : cases) {
        CalcState s = TwoRecords();
        CalcGridForm grid;
        EXPECT_TRUE(grid.SetEditText(s, c.row, c.column, c.text)) << c.text;
        EXPECT_EQ(s.records[0].uf, c.uf) << c.text;
        EXPECT_EQ(s.records[0].psi, c.psi) << c.text;
        EXPECT_EQ(s.records[0].widthMm, c.widthMm) << c.text;
        EXPECT_EQ(s.records[0].name, c.name) << c.text;
    }
    CalcState s = TwoRecords();
    CalcGridForm grid;
    EXPECT_FALSE(grid.SetEditText(s, 1, 5, "9"));  // derived columns
    EXPECT_FALSE(grid.SetEditText(s, 5, 2, "9"));  // the totals row
    EXPECT_FALSE(grid.SetEditText(s, 0, 2, "9"));  // the header
}

}  // namespace
}  // namespace daz
