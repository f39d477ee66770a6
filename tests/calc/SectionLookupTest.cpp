#include <gtest/gtest.h>

#include <filesystem>

#include "PlainLineScan.h"
#include "calc/ProductType.h"
#include "calc/SectionLookup.h"
#include "calc/WindowDataIndex.h"
#include "core/Text.h"
#include "dataset/DatasetFile.h"

namespace daz {
namespace {

Dataset WithWindowData(LineList lines) {
    Dataset d;
    d.SetLines(Section::WindowData, std::move(lines));
    return d;
}

// The lookup exactly as its rules read: every combination of alternatives, walked nested and
// taken off the front of each list, and for each every line of the section in turn.
SectionLookupResult ReferenceLookup(const LineList& upperLines, std::string_view c1,
                                    std::string_view c2, std::string_view c3,
                                    std::string_view bead) {
    const auto take = [](std::string& list, std::string& out) {
        const size_t slash = list.find('/');
        if (slash == std::string::npos)
            return false;
        out = list.substr(0, slash);
        list.erase(0, slash + 1);
        return true;
    };
    std::string outers = ToUpperAscii(c1) + "/", vents = ToUpperAscii(c2) + "/";
    std::string transoms = ToUpperAscii(c3) + "/", beads = ToUpperAscii(bead) + "/BEAD/";
    SectionLookupResult r;
    const auto remember = [&r](int slot, const std::string& line, const std::string& key) {
        r.lines[static_cast<size_t>(slot)] = line;
        r.keys[static_cast<size_t>(slot)] = key;
    };
    std::string f, g, h, t;
    while (take(outers, f)) {
        while (take(vents, g)) {
            while (take(transoms, h)) {
                while (take(beads, t)) {
                    const bool foam = !f.empty() && f.back() == 'F';
                    const std::string plain = foam ? f.substr(0, f.size() - 1) : f;
                    const std::string k1 = f + "+" + t, k1f = "FOAM+" + plain + "+" + t;
                    const std::string k2 = f + "+" + g + "+" + t;
                    const std::string k2f = "FOAM+" + plain + "+" + g + "+" + t;
                    const std::string older = h + "+" + g + "+" + t;
                    const std::string a3 = t + "+" + h + "+" + g + "+" + t,
                                      a3s = t + "+" + h + "+" + g;
                    const std::string a4s = t + "+" + g + "+" + h + "+" + g, a4 = a4s + "+" + t;
                    for (const std::string& L : upperLines) {
                        const auto at = [&](const std::string& key) {
                            return L.starts_with(key) || (t.empty() && L.size() > 1 &&
                                                          L.find(key, 1) != std::string::npos);
                        };
                        if (L.starts_with(k1))
                            remember(0, L, k1);
                        if (foam && L.starts_with(k1f))
                            remember(0, L, k1f);
                        if (L.starts_with(k2))
                            remember(1, L, k2);
                        if (foam && L.starts_with(k2f))
                            remember(1, L, k2f);
                        if (L.starts_with(older)) {
                            if (Contains(L, "%"))
                                remember(2, L, older + "%");
                            else
                                remember(3, L, older);
                        }
                        if (at(a3) || at(a3s))
                            remember(2, L, a3);
                        if (at(a4) || at(a4s))
                            remember(3, L, a4);
                    }
                }
            }
        }
    }
    return r;
}

LineList UpperLines(const Dataset& d) {
    LineList upper;
    for (const auto& line : d.Lines(Section::WindowData))
        upper.push_back(ToUpperAscii(line));
    return upper;
}

void ExpectSameAsReference(const Dataset& d, const LineList& upperLines, std::string_view c1,
                           std::string_view c2, std::string_view c3, std::string_view bead) {
    const auto expected = ReferenceLookup(upperLines, c1, c2, c3, bead);
    const auto got = SectionLookup(d, c1, c2, c3, bead);
    const bool same = got.lines == expected.lines && got.keys == expected.keys;
    EXPECT_TRUE(same) << "codes '" << c1 << "' '" << c2 << "' '" << c3 << "' '" << bead << "'";
    for (int mode = 1; mode <= 4 && same; ++mode) {
        const std::string& line = expected.lines[static_cast<size_t>(mode - 1)];
        EXPECT_EQ(SectionLookupLine(d, mode, c1, c2, c3, bead), line.empty() ? "?" : line);
    }
}

struct Codes {
    const char* c1;
    const char* c2;
    const char* c3;
    const char* bead;
};

struct RuleCase {
    const char* name;
    LineList lines;
    Codes codes;
    std::array<std::string, 4> keys;  // expected key per result, "" for none
    std::array<int, 4> lineIndexes;   // expected line per result, -1 for none
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class SectionLookupRules : public testing::TestWithParam<RuleCase> {};

TEST_P(SectionLookupRules, FindsTheLastMatchingLineAndItsKey) {
    const RuleCase& c = GetParam();
    const Dataset d = WithWindowData(c.lines);
    const auto r = SectionLookup(d, c.codes.c1, c.codes.c2, c.codes.c3, c.codes.bead);
    for (size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(r.keys[s], c.keys[s]);
        const int i = c.lineIndexes[s];
        EXPECT_EQ(r.lines[s], i < 0 ? "" : ToUpperAscii(c.lines[static_cast<size_t>(i)]));
        EXPECT_EQ(SectionLookupLine(d, static_cast<int>(s) + 1, c.codes.c1, c.codes.c2, c.codes.c3,
                                    c.codes.bead),
                  i < 0 ? "?" : ToUpperAscii(c.lines[static_cast<size_t>(i)]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SectionLookupRules,
    testing::Values(
        RuleCase{"AllFourShapes",
                 {"OF1+B28,1.2,0.06", "OF1+VF1+B28,1.3,0.1", "B28+TM1+VF1+B28,1.5,0.11",
                  "B28+VF1+TM1+VF1+B28,-0,0.1", "OF2+B28,9,9"},
                 {"OF1", "VF1", "TM1", "B28"},
                 {"OF1+B28", "OF1+VF1+B28", "B28+TM1+VF1+B28", "B28+VF1+TM1+VF1+B28"},
                 {0, 1, 2, 3}},
        // The generic bead is tried after the chosen one, so its line wins when both exist.
        RuleCase{"GenericBeadComesLastAndWins",
                 {"OF1+BEAD,1.1,0.06", "OF1+B28,1.2,0.06"},
                 {"OF1", "", "", "B28"},
                 {"OF1+BEAD", "", "", ""},
                 {0, -1, -1, -1}},
        // "Begins with" is a prefix test of the whole line: a longer code matches too.
        RuleCase{"KeyIsAPrefixOfALongerCode",
                 {"OF1+B28,1.2,0.06", "OF1+B280,1.4,0.06", "OF10+B28,1.5,0.06"},
                 {"OF1", "", "", "B28"},
                 {"OF1+B28", "", "", ""},
                 {1, -1, -1, -1}},
        RuleCase{"LowerCaseLineMatchesAndComesBackUpperCase",
                 {"of1+vf1+b28,1.3,0.1"},
                 {"Of1", "vf1", "", "b28"},
                 {"", "OF1+VF1+B28", "", ""},
                 {-1, 0, -1, -1}},
        // Foam code: the plain key and "FOAM+" + the code without its F; the later line wins.
        RuleCase{"FoamKeyLaterWins",
                 {"OF1F+B28,1.1,0.06", "FOAM+OF1+B28,1.0,0.06", "FOAM+OF1+VF1+B28,1.2,0.1",
                  "OF1F+VF1+B28,1.3,0.1"},
                 {"OF1F", "VF1", "", "B28"},
                 {"FOAM+OF1+B28", "OF1F+VF1+B28", "", ""},
                 {1, 3, -1, -1}},
        // The older mullion shape h+g+t: with "%" beside a fixed light, without between vents.
        RuleCase{"PercentDecidesTheOlderMullionShape",
                 {"TM1+VF1+B28%,1.5,0.11", "TM1+VF1+B28,-0,0.1", "TM1+VF1+B28X%,1.6,0.1"},
                 {"OF1", "VF1", "TM1", "B28"},
                 {"", "", "TM1+VF1+B28%", "TM1+VF1+B28"},
                 {-1, -1, 2, 1}},
        // Mullion shapes without the closing bead.
        RuleCase{"ShortMullionShapes",
                 {"B28+TM1+VF1,1.5,0.11", "B28+VF1+TM1+VF1,-0,0.1"},
                 {"OF1", "VF1", "TM1", "B28"},
                 {"", "", "B28+TM1+VF1+B28", "B28+VF1+TM1+VF1+B28"},
                 {-1, -1, 0, 1}},
        // On one line the bead-first shape is tested after the older one and gives the key.
        RuleCase{"SameLineLaterRuleGivesTheKey",
                 {"X+X+X%,1.5,0.11"},
                 {"OF1", "X", "X", "X"},
                 {"", "", "X+X+X+X", ""},
                 {-1, -1, 0, -1}},
        // An empty bead: the bead-first keys begin with "+" and match anywhere after the first
        // character, so "+TM1+VF1" is found inside the two-vent line too; the generic bead that
        // follows still wins where it has a line.
        RuleCase{"EmptyBeadMatchesInsideTheLine",
                 {"B28+TM1+VF1+B28,1.5,0.11", "B36+VF1+TM1+VF1+B36,-0,0.1", "+TM1+VF1+,1.7,0.1",
                  "BEAD+VF1+TM1+VF1+BEAD,-0,0.2", "X+VF1+TM1+VF1+Y,-0,0.3"},
                 {"OF1", "VF1", "TM1", ""},
                 {"", "", "+TM1+VF1+", "BEAD+VF1+TM1+VF1+BEAD"},
                 {-1, -1, 4, 3}},
        // Alternatives are taken off the front of each list: the second outer frame meets used-up
        // inner lists and tries nothing, the second transom meets a used-up bead list.
        RuleCase{
            "InnerListsAreUsedUpByTheFirstPass",
            {"OF2+B28,2,0.06", "OF1+B28,1,0.06", "B28+TM2+VF1+B28,2,0.1", "B28+TM1+VF1+B28,1,0.1"},
            {"OF1/OF2", "VF1", "TM1/TM2", "B28"},
            {"OF1+B28", "", "B28+TM1+VF1+B28", ""},
            {1, -1, 3, -1}},
        // Each bead alternative is tried in turn; a later one wins even with an earlier line.
        RuleCase{"LaterBeadAlternativeWins",
                 {"OF1+B28,1,0.06", "OF1+B36,2,0.06"},
                 {"OF1", "", "", "B36/B28"},
                 {"OF1+B28", "", "", ""},
                 {0, -1, -1, -1}},
        RuleCase{"DuplicateKeysLastLineWins",
                 {"OF1+B28,1,0.06", "OF1+VF1+B28,1,0.1", "OF1+B28,2,0.07"},
                 {"OF1", "VF1", "", "B28"},
                 {"OF1+B28", "OF1+VF1+B28", "", ""},
                 {2, 1, -1, -1}},
        RuleCase{"NothingMatches",
                 {">>>> Thermal Data 11/03/2024 10:05 Build (0041)", "OF1+B36,1,0.06"},
                 {"OF1", "VF1", "TM1", "B28"},
                 {"", "", "", ""},
                 {-1, -1, -1, -1}}),
    [](const testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

// Lines built to trip an index: keys that are prefixes of other keys, "%" lines, foam lines,
// duplicates, lower case, marker characters, a line beginning with "+", lines without commas.
LineList AdversarialLines() {
    return {
        "A1+B,1,0.01",
        "A1+B2,2,0.02",
        "a1+b,3,0.03",
        "A1+BEAD",
        "A1F+B,4,0.04",
        "FOAM+A1+B,5,0.05",
        "FOAM+A1+G+B,6,0.06",
        "A1F+G+B,7,0.07",
        "A1+G+B,8,0.08",
        "A1+G+BEAD,9,0.09",
        "H+G+B%,10,0.1",
        "H+G+B,11,0.11",
        "H+G+BEAD%,12,0.12",
        "B+H+G+B,13,0.13",
        "B+H+G,14,0.14",
        "B+G+H+G+B,15,0.15",
        "B+G+H+G,16,0.16",
        "X+H+G+Y,17,0.17",
        "X+G+H+G+Y,18,0.18",
        "+H+G+,19,0.19",
        "~A1+B,20,0.2",
        "A1+B,21,0.21",
        "BEAD+H+G+BEAD,22,0.22",
        "H+G+,23,0.23",
        "A,24,0.24",
        "H+G+B%X,25,0.25",
        "",
        "A1++B,26,0.26",
        "B+G++G+B,27,0.27",
        "+,28,0.28",
        "A1,B,29,0.29",
    };
}

// Every combination of codes from a small list, codes that are empty or hold "/" included.
void ExpectEveryCombinationAsPlainScan(const Dataset& d) {
    const LineList upper = UpperLines(d);
    const std::vector<std::string> outers = {"A1", "a1", "A1F", "A", "~A1", "", "A1/A", "FOAM"};
    const std::vector<std::string> vents = {"G", "", "g", "G/X"};
    const std::vector<std::string> transoms = {"H", "", "H/G"};
    const std::vector<std::string> beads = {"B", "", "BEAD", "b/B2", "BE", "B,", "Y"};
    for (const auto& c1 : outers)
        for (const auto& c2 : vents)
            for (const auto& c3 : transoms)
                for (const auto& bead : beads)
                    ExpectSameAsReference(d, upper, c1, c2, c3, bead);
}

TEST(SectionLookup, IndexIsRebuiltWhenTheWindowDataChange) {
    Dataset d = WithWindowData({"OF1+B28,1.2,0.06"});
    EXPECT_EQ(SectionLookupLine(d, 1, "OF1", "", "", "B28"), "OF1+B28,1.2,0.06");
    d.AppendLine(Section::WindowData, "OF1+B28,1.1,0.065");
    EXPECT_EQ(SectionLookupLine(d, 1, "OF1", "", "", "B28"), "OF1+B28,1.1,0.065");
    d.SetLines(Section::WindowData, {});
    EXPECT_EQ(SectionLookupLine(d, 1, "OF1", "", "", "B28"), "?");
}

TEST(SectionLookup, IndexAgreesWithPlainScanOnAdversarialLines) {
    ExpectEveryCombinationAsPlainScan(WithWindowData(AdversarialLines()));
}

// Lines appended after the index was built (as "Write Uf" and the section editors do) are found
// as a fresh index finds them, also past the number the index keeps beside its sorted lines.
TEST(SectionLookup, IndexAgreesWithPlainScanAfterAppendedLines) {
    const LineList all = AdversarialLines();
    Dataset d = WithWindowData(LineList(all.begin(), all.begin() + 12));
    const auto& index = d.Get<WindowDataIndex>();
    for (size_t i = 12; i < all.size(); ++i)
        d.AppendLine(Section::WindowData, all[i]);
    EXPECT_EQ(&d.Get<WindowDataIndex>(), &index);  // kept, not rebuilt
    ExpectEveryCombinationAsPlainScan(d);

    for (int i = 0; i < 300; ++i)
        d.AppendLine(Section::WindowData, "Q1+B," + std::to_string(i) + ",0.01");
    EXPECT_EQ(SectionLookupLine(d, 1, "Q1", "", "", "B"), "Q1+B,299,0.01");
    ExpectEveryCombinationAsPlainScan(d);
}

// Empty lines have no tail in the index (a file may hold millions); the empty key still finds
// them, as a scan would, unless it asks for lines with "%".
TEST(SectionLookup, IndexFindsEmptyLinesByTheEmptyKeyOnly) {
    const LineStore lines{"ab,1", "", "A%,2", "", "ab+c,3", "%"};
    const WindowDataIndex index(lines);
    EXPECT_EQ(index.LastBeginningWith(""), 5);
    EXPECT_EQ(index.LastBeginningWith("", PercentFilter::WithPercent), 5);
    EXPECT_EQ(index.LastBeginningWith("", PercentFilter::WithoutPercent), 4);
    EXPECT_EQ(index.LastBeginningWith("AB"), 4);
    EXPECT_EQ(index.UpperLine(4), "AB+C,3");
    EXPECT_EQ(index.UpperLine(3), "");
    const WindowDataIndex trailing(LineStore{"AB,1", "A%", ""});
    EXPECT_EQ(trailing.LastBeginningWith(""), 2);
    EXPECT_EQ(trailing.LastBeginningWith("", PercentFilter::WithPercent), 1);
}

// The first queries are answered from the lines in order of their first 8 bytes and the later
// ones by the sorted lines: both give a literal scan's answers, prefixes of every length (past 8
// and 16 bytes of lines that share them), empty lines and both "%" filters included.
TEST(SectionLookup, LookUpsBeforeAndAfterTheSortAgreeWithAScan) {
    LineList all = AdversarialLines();
    for (const char* line :
         {"VNB28+VN101+VN201+VN301,1.2", "VNB28+VN101+VN201+VN302%,1.3", "VNB28+VN101+VN2,1.4",
          "vnb28+vn1,1.5", "VNB28+VN101+VN201+VN301,1.6", "VNB28+VN101+VN201+VN30", "VNB28+VN"})
        all.push_back(line);
    const LineStore lines(all);
    const WindowDataIndex index(lines);
    const auto scan = [&](std::string_view key, PercentFilter filter) {
        return PlainLineScan(lines, key, filter);
    };
    std::vector<std::pair<std::string, PercentFilter>> queries;
    for (const std::string_view line : lines) {
        const std::string upper = ToUpperAscii(line);
        for (size_t n = 0; n <= upper.size() && n <= 26; ++n) {
            for (const auto filter :
                 {PercentFilter::Any, PercentFilter::WithPercent, PercentFilter::WithoutPercent})
                queries.emplace_back(upper.substr(0, n), filter);
        }
    }
    queries.emplace_back("ZZ", PercentFilter::Any);
    queries.emplace_back("VNB28+VN101+VN201+VN301,1.2X", PercentFilter::Any);
    ASSERT_GT(queries.size(), 300u);  // past the look-ups the index answers before it sorts
    for (int round = 0; round < 2; ++round) {
        for (const auto& [key, filter] : queries)
            EXPECT_EQ(index.LastBeginningWith(key, filter), scan(key, filter)) << key;
    }
}

// Every combination of every window system of the sample dataset, with empty vent, transom
// and bead as the matrices and an unset list use them.
TEST(SectionLookup, IndexAgreesWithPlainScanOnSampleDataset) {
    const auto loaded = LoadDataset(DAZ_SAMPLE_DATA_DIR);
    ASSERT_TRUE(loaded.dataset);
    const Dataset& d = *loaded.dataset;
    const LineList upper = UpperLines(d);
    int systems = 0;
    for (const SystemBlock& block : d.Get<SystemTable>().blocks) {
        if (!IsCasementFamily(ProductTypeFromName(block.type)))
            continue;
        ++systems;
        auto withEmpty = [](std::vector<std::string> codes) {
            for (auto& c : codes)
                c = Trim(c);
            codes.push_back("");
            return codes;
        };
        const auto outers = withEmpty(block.List(0));
        const auto vents = withEmpty(block.List(1));
        const auto transoms = withEmpty(block.List(2));
        const auto beads = withEmpty(block.List(3));
        for (const auto& c1 : outers)
            for (const auto& c2 : vents)
                for (const auto& c3 : transoms)
                    for (const auto& bead : beads)
                        ExpectSameAsReference(d, upper, c1, c2, c3, bead);
    }
    EXPECT_GE(systems, 5);
}

}  // namespace
}  // namespace daz
