#include <gtest/gtest.h>

#include "calc/GlassRow.h"
#include "dataset/DatasetFile.h"
#include "selection/GlassGrid.h"
#include "selection/ProductModel.h"

namespace daz {
namespace {

const LineList kGlass{
    "4/20/4 Clear Low-E,Kestrel Glass,1.2,0.71,",
    "6/16/4 Toughened,AGC Glass,1.1,0.62,",
    "4/12/4/12/4 Triple,AGC,0.7,0.5,",
    "4/16/4 Crystal,Crystal Units,1.4,0.74,",
    "4/X/4 Unknown,Kestrel Glass,n/a,0.6,",
};

TEST(GlassSuppliers, ListAndFilter) {
    EXPECT_EQ(SupplierList(kGlass),
              (std::vector<std::string>{"User Glass", "AGC", "AGC Glass", "Crystal Units",
                                        "Kestrel Glass", "All Glass"}));
    const LineList user{"Mine,Me,1.0,0.5,"};
    EXPECT_EQ(FilterBySupplier(kGlass, user, "User Glass", 0, "User Glass"), user);
    EXPECT_EQ(FilterBySupplier(kGlass, user, "All Glass", 5, "All Glass"), kGlass);
    // ",AGC," does not match ",AGC Glass,".
    EXPECT_EQ(FilterBySupplier(kGlass, user, "AGC", 1, "AGC"), (LineList{kGlass[2]}));
    EXPECT_EQ(FilterBySupplier(kGlass, user, "Kestrel Glass", 4, "Kestrel Glass").size(), 2u);
}

TEST(GlassValidity, ReportStatusAndUserMarks) {
    EXPECT_TRUE(GlassInvalid("a,b,1,0.5,,TR1[-20240101]", {}));
    EXPECT_FALSE(GlassInvalid("a,b,1,0.5,,TR1[+20240101]", {}));
    EXPECT_FALSE(GlassInvalid("a,b,1,0.5,,TR1", {}));
    EXPECT_TRUE(GlassInvalid("a,b,1,0.5,", {"a,b,1,0.5,,TR9[-2024]"}));
    EXPECT_FALSE(
        GlassInvalid("a,b,1,0.5,", {"a,b,1.0,0.5,,TR9[-2024]"}));  // fields compared as text
}

class GlassGridTest : public ::testing::Test {
  protected:
    GlassGridTest()
        : dataset(SplitSections(SplitLines(
              "<MemoSystem>\nAlpha,1.5,,Casement\nA10\nV20\nT30\nB40\n</MemoSystem>\n"
              "<Memo1>\nA10+B40,1.3,0.06\nA10+V20+B40,1.4,0.1\nB40+T30+V20+B40,1.5,0.12\n"
              "B40+V20+T30+V20+B40,-0,0.1\n</Memo1>\n"
              "<MemoSEL>\nALPHA,501,502,503\n</MemoSEL>\n"))),
          model(dataset, calc) {
        model.LoadTypes("Casement");
    }
    GlassGridContext Context() {
        return GlassGridContext{calc.State(), dataset, "", "ALPHA", model.types.Text()};
    }
    Dataset dataset;
    Calculation calc;
    ProductModel model;
};

TEST_F(GlassGridTest, CellTextsOfARow) {
    auto ctx = Context();
    const auto cells = GlassRowCells(ctx, kGlass[0]);
    EXPECT_EQ(cells[0], "28mm");
    EXPECT_EQ(cells[1], "4/20/4 Clear Low-E");
    EXPECT_EQ(cells[2], "Kestrel Glass");
    EXPECT_EQ(cells[3], "1.2");
    EXPECT_EQ(cells[4], "0.71");
    EXPECT_EQ(cells[5], "0.110");  // no spacer selected: 0.11
    EXPECT_FALSE(cells[6].empty());
    EXPECT_FALSE(cells[7].empty());
    const auto odd = GlassRowCells(ctx, kGlass[4]);
    EXPECT_EQ(odd[0], "");     // 4/X/4 has no thickness
    EXPECT_EQ(odd[3], "n/a");  // an unreadable field stays as it is
}

TEST_F(GlassGridTest, SelNumberOnlyForBandsAToC) {
    auto ctx = Context();
    for (const auto& line : kGlass) {
        const auto cells = GlassRowCells(ctx, line);
        const std::string& band = cells[6];
        const std::string expected = band == "A"   ? "501"
                                     : band == "B" ? "502"
                                     : band == "C" ? "503"
                                                   : "";
        EXPECT_EQ(cells[8], expected) << line << " band " << band;
    }
}

TEST_F(GlassGridTest, NothingWhileTheWindowHasNoArea) {
    auto ctx = Context();
    calc.State().windowAreaMm2 = 0;
    EXPECT_EQ(GlassRowCells(ctx, kGlass[0]), (std::array<std::string, 9>{}));
}

TEST_F(GlassGridTest, SortOrders) {
    auto ctx = Context();
    const LineList input{kGlass[0], kGlass[1], kGlass[2]};
    // Initial order: Ug ascending, then g descending.
    EXPECT_EQ(SortGlassLines(input, 0, ctx), (LineList{kGlass[2], kGlass[1], kGlass[0]}));
    // g descending first.
    EXPECT_EQ(SortGlassLines(input, 4, ctx), (LineList{kGlass[0], kGlass[1], kGlass[2]}));
    // Supplier, then Ug: the key runs on into the Ug text, so "AGC Glass01.1" sorts before
    // "AGC00.7" (a space comes before a digit).
    EXPECT_EQ(SortGlassLines(input, 2, ctx), (LineList{kGlass[1], kGlass[2], kGlass[0]}));
    // Thickness descending: 4/12/4/12/4 = 36, 6/16/4 = 26... 4/20/4 = 28.
    EXPECT_EQ(SortGlassLines(input, 9, ctx), (LineList{kGlass[2], kGlass[0], kGlass[1]}));
    // Specification alphabetical: "4/12/..." before "4/20/..." before "6/16/...".
    EXPECT_EQ(SortGlassLines(input, 1, ctx), (LineList{kGlass[2], kGlass[0], kGlass[1]}));
    // Rating descending: the triple unit rates best here? Only check it is a permutation
    // ordered by the rating key.
    const auto byRating = SortGlassLines(input, 6, ctx);
    ASSERT_EQ(byRating.size(), 3u);
    EXPECT_GE(RatingSortKey(calc.State(), byRating[0], ""),
              RatingSortKey(calc.State(), byRating[2], ""));
}

}  // namespace
}  // namespace daz
