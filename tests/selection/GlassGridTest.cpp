#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "calc/GlassEdgePsi.h"
#include "calc/GlassRow.h"
#include "calc/MakeUp.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "dataset/DatasetFile.h"
#include "selection/GlassGrid.h"
#include "selection/PanelGridForm.h"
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
    // A supplier made of the end of one line and the start of the next is in neither line; a
    // blank line is no supplier's, and stays where "Crystal Units" lines are left out.
    const LineList joined{"4/16/4 A,Kestrel Glass,1.1,0.6,AGC",
                          ",X,1.0,0.5,",
                          "",
                          "4/20/4 B,AGC,1.2,0.7,",
                          "4/16/4 C,Kestrel Glass,1.1,0.6,x",
                          ",Crystal Units,",
                          "4/16/4 D,Crystal",
                          " Units,1.4,0.7,"};
    EXPECT_EQ(FilterBySupplier(joined, user, "AGC", 1, "AGC"), (LineList{joined[3]}));
    LineList withoutCrystal = joined;
    withoutCrystal.erase(withoutCrystal.begin() + 5);
    EXPECT_EQ(FilterBySupplier(joined, user, "Crystal Units", 0, "Crystal Units"), withoutCrystal);
}

TEST(GlassValidity, ReportStatusAndUserMarks) {
    EXPECT_TRUE(GlassInvalid("a,b,1,0.5,,TR1[-20240101]", {}));
    EXPECT_FALSE(GlassInvalid("a,b,1,0.5,,TR1[+20240101]", {}));
    EXPECT_FALSE(GlassInvalid("a,b,1,0.5,,TR1", {}));
    EXPECT_TRUE(GlassInvalid("a,b,1,0.5,", {"a,b,1,0.5,,TR9[-2024]"}));
    EXPECT_FALSE(
        GlassInvalid("a,b,1,0.5,", {"a,b,1.0,0.5,,TR9[-2024]"}));  // fields compared as text
    // Only the report field's mark counts, wherever else a bracket stands.
    EXPECT_FALSE(GlassInvalid("a[-1],b,1,0.5,,TR1", {"a[-1],b,1,0.5,,TR1"}));
    EXPECT_FALSE(GlassInvalid("a,b,1,0.5,,TR1", {"x,y,1,0.5,,TR9[-2024]", "a,b,1,0.5,,TR1"}));
    EXPECT_TRUE(GlassInvalid("a,b,1,0.5,,TR1", {"x,y,1,0.5,,TR9[-2024]", "a,b,1,0.5,,TR2[-1]"}));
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

// A row is rated only where the window with that glass would be: a glass whose Ug or g cannot
// be rated, or a frame without data, shows "npd", and SEL keeps the line's own field 7 (its
// text as it is) in place of a scheme number. The door panel rows follow the same rule.
TEST_F(GlassGridTest, RowsWithoutARatingShowNpdAndTheLinesOwnSel) {
    const struct {
        const char* line;
        bool determined;
        bool rated;
        const char* sel;  // for a row without a rating
    } cases[] = {
        {"4/20/4 A,K,1.2,0.71,,,, S7 ", true, true, ""},
        {"4/20/4 A,K,1.2,0.71,,,, S7 ", false, false, " S7 "},
        {"4/20/4 A,K,-1,0.71,,,,S7", true, false, "S7"},
        {"4/20/4 A,K,abc,0.71,,,,S7", true, false, "S7"},
        {"4/20/4 A,K,12,0.71", true, false, ""},
        {"4/20/4 A,K,1.2,7", true, false, ""},
        {"4/20/4 A,K,1.2", true, false, ""},
        {",,,,", true, false, ""},
    };
    const LineStore panels{"P1,Door-1,Sup,1.0,0.05"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.determined ? "" : " npd"));
        calc.State().performanceDetermined = c.determined;
        auto ctx = Context();
        const auto cells = GlassRowCells(ctx, c.line);
        EXPECT_EQ(cells[6] == "npd", !c.rated);
        EXPECT_EQ(cells[7] == "npd", !c.rated);
        // A rated row's SEL is its band's scheme number, never the line's own text.
        const std::string& band = cells[6];
        const std::string bandSel = band == "A"   ? "501"
                                    : band == "B" ? "502"
                                    : band == "C" ? "503"
                                                  : "";
        EXPECT_EQ(cells[8], c.rated ? bandSel : c.sel);

        // The same glass as the current glass of a door with a panel.
        CalcState door = calc.State();
        door.glassUgText = StrictFieldAt(c.line, 2);
        door.glassGText = StrictFieldAt(c.line, 3);
        PanelGridForm grid;
        grid.RateRows(door, panels);
        EXPECT_EQ(grid.rows[0].cells[5] == "npd", !c.rated);
        EXPECT_EQ(grid.rows[0].cells[6] == "npd", !c.rated);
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

// The sort as plainly as it can be written: each line's key, "####" and the line joined,
// upper-cased a byte at a time, sorted stably as strings, and the text after the first "####"
// handed back.
std::string PlainUpper(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            out += static_cast<char>(c);
            out += static_cast<char>(next - 0x20);
            ++i;
        } else if (c == 0xC3 && next == 0xBF) {
            out += "\xC5\xB8";
            ++i;
        } else if (c == 0xC5 && (next == 0xA1 || next == 0x93 || next == 0xBE)) {
            out += static_cast<char>(c);
            out += static_cast<char>(next - 1);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

LineList PlainSort(const LineList& lines, int tag, GlassGridContext& ctx) {
    std::vector<std::string> joined;
    for (const auto& line : lines) {
        const std::string ug = FieldAt(line, 2);
        const std::string g = FieldAt(line, 3);
        const std::string ku = ParseNumber(ug) ? FormatFloat(*ParseNumber(ug), "00.0") : ug;
        const std::string kg = ParseNumber(g) ? FormatFloat(1000 - *ParseNumber(g), "00.00") : g;
        std::string key;
        if (tag == 0 || tag == 3 || tag == 7)
            key = ku + kg;
        else if (tag == 4)
            key = kg + ku;
        else if (tag == 2)
            key = FieldAt(line, 1) + ku + kg;
        else if (tag == 5)
            key = FormatFloat(GlassEdgePsi(FieldAt(line, 0), FieldAt(line, 1), ctx.spacerLine),
                              "0000.00");
        else if (tag == 6)
            key = FormatFloat(1000 - RatingSortKey(ctx.state, line, ctx.spacerLine), "0000.00");
        else if (tag == 9)
            key = FormatFloat(1000 - GlassThicknessMm(FieldAt(line, 0)).value_or(0), "0000.00");
        else
            key = FieldAt(line, 0);
        joined.push_back(key + "####" + line);
    }
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return PlainUpper(joined[a]) < PlainUpper(joined[b]);
    });
    LineList sorted;
    for (const size_t i : order)
        sorted.push_back(joined[i].substr(joined[i].find("####") + 4));
    return sorted;
}

// Keys that tie, differ only in case, run into one another (one a beginning of another), hold
// "#", are empty or missing, are no numbers, have national letters and broken UTF-8.
const LineList kTricky{
    "4/16/4 Clear,Acme,1.2,0.6,",
    "4/16/4 clear,acme,1.2,0.6,",
    "4/16/4 Clear,Acme,1.2,0.6,",
    "4/16/4 Clear Low-E,Acme,1.2,0.60,",
    "4/16/4,Acme,1.20,0.6",
    "4/16/4 \xC3\xA9toile,\xC3\x89"
    "clat,1.1,0.7,",
    "4/16/4 \xC3\x89toile,\xC3\xA9"
    "clat,1.1,0.7,",
    "4/16/4 \xC3\xBF\xC5\xA1\xC5\x93\xC5\xBE \xC3\x9F\xC3\xB7,Zed,1.1,0.7,",
    "4/16/4 \xC5\xB8\xC5\xA0\xC5\x92\xC5\xBD \xC3\x9F\xC3\xB7,zed,1.1,0.7,",
    "6/20/6 Toughened,Crystal Units,1.0,0.5,",
    "6/20/6 Toughened,crystal units,1.0,0.5,",
    "4/12/4/12/4 Triple,AGC,0.7,0.5,",
    "4/X/4 Unknown,Kestrel,n/a,0.6,",
    "4/X/4 Unknown,Kestrel,N/A,0.6,",
    "Glass #,Hash#,1#,0.6#,",
    "Glass ##,Hash,##,####,",
    "Glass,Hash ####x,1.1,0.6,",
    "#,#,#,#,",
    ",,,,",
    "",
    "No commas at all",
    "OnlySpec,",
    "Spec,Supplier",
    "Spec,Supplier,2",
    "10/16/10 Thick,Big,123.4,-0.5,",
    "4/16/4 Neg,Big,-1.2,1.5,",
    "4/16/4 Broken\xC3,\xA9"
    "Broken,1.1,0.6,",
    "  4/16/4 Spaced  ,  Acme  , 1.2 , 0.6 ,",
    "4.5/16/4.5 Half,Acme,1.15,0.655,",
};

TEST_F(GlassGridTest, SortGivesThePlainSortsOrderAndTexts) {
    std::mt19937 random(7);
    LineList shuffled = kTricky;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    // Lines made of the same pieces again, for many ties and shared beginnings.
    for (int n = 0; n < 300; ++n)
        shuffled.push_back(kTricky[random() % kTricky.size()].substr(0, random() % 40) + "," +
                           std::to_string(random() % 3) + "." + std::to_string(random() % 3));
    for (const std::string spacer : {"", "S,X,0.04", "T,Y,0.05,0.03"}) {
        auto ctx = Context();
        ctx.spacerLine = spacer;
        for (const int tag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
            EXPECT_EQ(SortGlassLines(shuffled, tag, ctx), PlainSort(shuffled, tag, ctx))
                << "tag " << tag << " spacer " << spacer;
        }
    }
    // No window area: every rating key is 0.
    calc.State().windowAreaMm2 = 0;
    auto ctx = Context();
    EXPECT_EQ(SortGlassLines(shuffled, 6, ctx), PlainSort(shuffled, 6, ctx));
}

// The number orders (psi, rating, thickness) of a list whose different lines all differ in more
// than case, where each is found from the order of the lines' texts: keys one the beginning of
// another, negative and large, and many lines of one key.
TEST_F(GlassGridTest, NumberOrdersOfLinesThatDifferInMoreThanCase) {
    std::mt19937 random(11);
    LineList lines;
    for (int n = 0; n < 400; ++n) {
        const std::string& from = kTricky[random() % kTricky.size()];
        std::string line = random() % 4 == 0 ? from
                                             : from.substr(0, random() % 30) + "," +
                                                   std::to_string(random() % 3) + "." +
                                                   std::to_string(random() % 9) + ",0.5";
        const bool caseTwin = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l != line && PlainUpper(l) == PlainUpper(line);
        });
        if (!caseTwin)
            lines.push_back(line);
    }
    for (const std::string spacer : {"", "S,X,0.04", "T,Y,0.05,0.03"}) {
        auto ctx = Context();
        ctx.spacerLine = spacer;
        for (const int tag : {5, 6, 9})
            EXPECT_EQ(SortGlassLines(lines, tag, ctx), PlainSort(lines, tag, ctx)) << tag;
    }
}

// Keys read once serve every order of the list, also after being moved with it.
TEST_F(GlassGridTest, SortKeysServeOneOrderAfterAnother) {
    auto ctx = Context();
    LineList lines = kTricky;
    GlassSortKeys keys(lines);
    for (const int tag : {6, 1, 0, 9, 5, 2, 6, 4, 3, 7}) {
        const GlassSortOrder order = keys.Order(lines, tag, ctx);
        LineList sorted;
        for (const size_t from : order.from)
            sorted.push_back(lines[from]);
        const LineList texts = sorted;
        for (const auto& [at, text] : order.texts)
            sorted[at] = text;
        EXPECT_EQ(sorted, PlainSort(lines, tag, ctx)) << "tag " << tag;
        keys.Permute(order.from);
        lines = texts;  // the lines themselves in the new order
    }
}

}  // namespace
}  // namespace daz
