/*
 * Tests the dataset's record parsers and its cached views. Each parser turns one comma-separated
 * line, or for systems a run of five lines, into a record that keeps both the parsed numbers and
 * their raw text. A view is any type with a kSection and a constructor from that section's
 * LineStore. Get<T> builds it once and keeps it until that section's revision changes, unless the
 * view has an Append that takes the new line in place. Copies build views of their own, while a
 * move may keep them.
 */
#include <gtest/gtest.h>

#include "dataset/Dataset.h"

namespace daz {
namespace {

TEST(GlassRecord, FieldsAndNumbers) {
    // The trailing comma ends the fourth field, so the own-psi text is empty, ownPsiWPerMK stays
    // unset and fieldCount is 4, not 5.
    const auto r = ParseGlassRecord("4/20/4 Optiwhite/Optitherm S4+,Pilkingtons,1.198,0.7426,");
    EXPECT_EQ(r.specification, "4/20/4 Optiwhite/Optitherm S4+");
    EXPECT_EQ(r.supplier, "Pilkingtons");
    EXPECT_DOUBLE_EQ(*r.ugWPerM2K, 1.198);
    EXPECT_DOUBLE_EQ(*r.g, 0.7426);
    EXPECT_EQ(r.ownPsiText, "");
    EXPECT_FALSE(r.ownPsiWPerMK);
    EXPECT_EQ(r.fieldCount, 4);

    // With six fields the fifth is read as the unit's own psi and the sixth is kept whole as the
    // report reference, brackets and all.
    const auto own = ParseGlassRecord("4/16/4 Unit,Crystal Units,1.1,0.63,0.041,TR123[+20250101]");
    EXPECT_DOUBLE_EQ(*own.ownPsiWPerMK, 0.041);
    EXPECT_EQ(own.reportReference, "TR123[+20250101]");

    // A four-field line without the trailing comma: field 4 is empty, not field 3 again.
    EXPECT_FALSE(ParseGlassRecord("4/16/4 Unit,S,1.1,0.63").ownPsiWPerMK);
    // A value that does not parse leaves the number unset but keeps its text in ugText, so the
    // field can still be quoted.
    const auto bad = ParseGlassRecord("4/16/4 Unit,S,n/a");
    EXPECT_FALSE(bad.ugWPerM2K);
    EXPECT_EQ(bad.ugText, "n/a");
    EXPECT_EQ(bad.fieldCount, 3);
}

TEST(SpacerRecord, ThreeFieldRecordGivesDoublePsiForTriple) {
    // With three fields the one psi is taken as the triple-glazing value; with four, the third
    // field is double and the fourth triple.
    const auto three = ParseSpacerRecord("Warm Edge,Edgeco,0.041");
    EXPECT_DOUBLE_EQ(*three.psiTripleWPerMK, 0.041);
    const auto four = ParseSpacerRecord("Warm Edge T,Edgeco,0.041,0.036");
    EXPECT_DOUBLE_EQ(*four.psiDoubleWPerMK, 0.041);
    EXPECT_DOUBLE_EQ(*four.psiTripleWPerMK, 0.036);
}

TEST(SystemBlocks, FiveLinesEachAndAShortTailIsNotRead) {
    // Fourteen lines give blocks at indexes 0 and 5; a third would start at 10 with only four
    // lines left, so it is not read.
    const LineList lines{"Sys A,1.2,,Casement",
                         "AB10,AB11, AB12",
                         "VF1",
                         "",
                         "BEAD1",
                         "~Old,2,,Patio",
                         "O1",
                         "T1",
                         "S1",
                         "B1",
                         "Cut,1,,Casement",
                         "X",
                         "Y",
                         "Z"};
    const auto blocks = ParseSystemBlocks(lines);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].name, "Sys A");
    EXPECT_EQ(blocks[0].type, "Casement");
    EXPECT_DOUBLE_EQ(*blocks[0].AirLeakageM3PerHM2(), 1.2);
    // List(k) splits block line k+1 on commas without trimming, so " AB12" keeps its space and the
    // empty line gives one empty entry.
    EXPECT_EQ(blocks[0].List(0), (std::vector<std::string>{"AB10", "AB11", " AB12"}));
    EXPECT_EQ(blocks[0].List(2), (std::vector<std::string>{""}));
    EXPECT_EQ(blocks[1].firstLine, 5);
    // The leading tilde stays part of the name.
    EXPECT_EQ(blocks[1].name, "~Old");
    // Exactly five lines left: start 10 < 15 - 4, so a full block at the end is read.
    LineList full = lines;
    full.push_back("W");
    EXPECT_EQ(ParseSystemBlocks(full).size(), 3u);
}

TEST(SystemBlocks, FewerThanFiveLinesHoldNoBlock) {
    // Covers 0 to 4 lines, each one short of a whole block.
    for (size_t n = 0; n < 5; ++n)
        EXPECT_TRUE(ParseSystemBlocks(LineList(n, "Sys A,1.2,,Casement")).empty()) << n << " lines";
}

TEST(FrameRecords, WindowAndDoorData) {
    // The key is upper-cased for matching, the third field is the sight width and lineIndex is
    // simply the index passed in.
    const auto w = ParseWindowDataRecord("ab12f+bead,1.3,0.0685", 4);
    EXPECT_EQ(w.keyUpper, "AB12F+BEAD");
    EXPECT_DOUBLE_EQ(*w.sightWidthM, 0.0685);
    EXPECT_EQ(w.lineIndex, 4);
    // "-0" parses as a number, so the value is set even though it carries a sign.
    const auto minus = ParseWindowDataRecord("X+Y,-0,0.05", 0);
    EXPECT_TRUE(minus.ufWPerM2K);
    const auto d = ParseDoorDataRecord("OF+TH+SA,1.4,65,1.6,70", 0);
    EXPECT_EQ(d.keyUpper, "OF+TH+SA");
    EXPECT_EQ(d.valueTexts, (std::vector<std::string>{"1.4", "65", "1.6", "70"}));
}

TEST(OtherRecords, PanelAndSel) {
    const auto p = ParsePanelRecord("44,Oak Panel,DoorCo,0.9,0.05");
    EXPECT_DOUBLE_EQ(*p.thicknessMm, 44);
    EXPECT_EQ(p.description, "Oak Panel");
    EXPECT_DOUBLE_EQ(*p.psiWPerMK, 0.05);
    // The key is trimmed before it is upper-cased, and values holds the fields after the key, so
    // values[2] is "103".
    const auto s = ParseSelRecord(" Sys A+Casement ,101,102,103");
    EXPECT_EQ(s.keyUpper, "SYS A+CASEMENT");
    EXPECT_EQ(s.values[2], "103");
}

TEST(DatasetViews, BuiltOnceAndDroppedWhenTheSectionChanges) {
    Dataset d;
    d.SetLines(Section::Spacer, {"A,X,0.04"});
    const SpacerTable* first = &d.Get<SpacerTable>();
    EXPECT_EQ(&d.Get<SpacerTable>(), first);  // cached
    EXPECT_EQ(first->rows.size(), 1u);
    // Views are dropped by their own section's revision only, so an edit elsewhere keeps the
    // cached object.
    d.SetLines(Section::GlassFull, {"g,s,1,0.5,"});  // another section: the spacer view stays
    EXPECT_EQ(&d.Get<SpacerTable>(), first);
    const auto revision = d.Revision(Section::Spacer);
    d.AppendLine(Section::Spacer, "B,X,0.05");
    EXPECT_GT(d.Revision(Section::Spacer), revision);
    EXPECT_EQ(d.Get<SpacerTable>().rows.size(), 2u);
    EXPECT_TRUE(d.ReplaceLine(Section::Spacer, 0, "C,X,0.03"));
    EXPECT_EQ(d.Get<SpacerTable>().rows[0].name, "C");
    // An index past the last line replaces nothing and returns false.
    EXPECT_FALSE(d.ReplaceLine(Section::Spacer, 9, "nothing"));
}

// A view that points into its section's text, as a view may (one that does takes no appended
// lines: an append may move the text).
struct SpacerText {
    // Holding a string_view ties this view to the LineStore's buffer, so it is rebuilt on append
    // instead of updated.
    static constexpr Section kSection = Section::Spacer;
    explicit SpacerText(const LineStore& lines) : text(lines.Text()) {}
    std::string_view text;
};

// A view that takes appended lines in place.
struct SpacerLines {
    static constexpr Section kSection = Section::Spacer;
    explicit SpacerLines(const LineStore& section) : lines(section.ToList()) {}
    // Returning true tells the dataset that this view took the line itself and can stay cached.
    bool Append(std::string_view line) {
        lines.emplace_back(line);
        return true;
    }
    LineList lines;
};

// The views answer from the dataset's own lines, as those of a fresh dataset would.
void ExpectOwnViews(const Dataset& d) {
    const LineStore& lines = d.Lines(Section::Spacer);
    // Equal data pointers show that the view looks at this dataset's own text, not at the text of
    // the dataset it was copied from.
    EXPECT_EQ(d.Get<SpacerText>().text.data(), lines.Text().data());
    EXPECT_EQ(d.Get<SpacerText>().text, lines.Text());
    EXPECT_EQ(lines, d.Get<SpacerLines>().lines);
    EXPECT_EQ(d.Get<SpacerTable>().rows.size(), lines.size());
}

TEST(DatasetViews, ACopyBuildsItsOwnViewsAndItsEditsLeaveTheOriginalAlone) {
    // Long lines: the section's text lives outside the string, as a real section's does.
    const std::string a = "Warm Edge Bar Alpha,Supplier One,0.041";
    const std::string b = "Warm Edge Bar Beta,Supplier Two,0.038";
    Dataset original;
    original.SetLines(Section::Spacer, {a, b});
    original.SetSource({"DAZ.DAT", {}});
    ExpectOwnViews(original);  // built before the copies

    Dataset copy = original;
    Dataset assigned;
    assigned.SetLines(Section::Spacer, {"Other,S,0.05"});
    ExpectOwnViews(assigned);
    assigned = original;
    for (Dataset* d : {&copy, &assigned}) {
        EXPECT_EQ(d->Revision(Section::Spacer), original.Revision(Section::Spacer));
        EXPECT_EQ(d->Source()->file, "DAZ.DAT");
        // Distinct addresses show the copy built a view of its own instead of sharing the
        // original's.
        EXPECT_NE(&d->Get<SpacerLines>(), &original.Get<SpacerLines>());
        ExpectOwnViews(*d);
    }

    const std::string appended = "Appended Bar,Supplier Three,0.035";
    copy.AppendLine(Section::Spacer, appended);
    EXPECT_EQ(copy.Get<SpacerLines>().lines, (LineList{a, b, appended}));
    assigned.ReplaceLine(Section::Spacer, 0, "Replaced Bar,Supplier Four,0.030");
    for (const Dataset* d : {&copy, &assigned})
        ExpectOwnViews(*d);
    EXPECT_NE(copy.Revision(Section::Spacer), original.Revision(Section::Spacer));

    EXPECT_EQ(original.Lines(Section::Spacer), (LineList{a, b}));
    ExpectOwnViews(original);
}

TEST(DatasetViews, AMoveKeepsTheViewsWhoseTextMovedWithIt) {
    // One long line and one short one: the short text may sit inside the string object itself, so
    // only the long case is held to keeping the same view.
    for (const std::string line : {"Warm Edge Bar Alpha,Supplier One,0.041", "A,X,0.04"}) {
        SCOPED_TRACE(line);
        Dataset from;
        from.SetLines(Section::Spacer, {line});
        ExpectOwnViews(from);
        const SpacerLines* view = &from.Get<SpacerLines>();
        Dataset moved(std::move(from));
        ExpectOwnViews(moved);
        Dataset assigned;
        ExpectOwnViews(assigned);
        assigned = std::move(moved);
        ExpectOwnViews(assigned);
        // A text on the heap moves with its string: the view is the same object.
        if (line.size() > 20) {
            EXPECT_EQ(&assigned.Get<SpacerLines>(), view);
        }
    }
}

}  // namespace
}  // namespace daz
