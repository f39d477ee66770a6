// Comparing two datasets: a pair built from the sample that differs in one frame Uf, one glass
// line and one scheme label line, with the changed products worked out by hand; products offered
// on one side only; the update impact's words.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/DiffExport.h"
#include "app/UpdateImpact.h"
#include "core/Fields.h"
#include "dataset/DatasetFile.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

std::string SampleBytes() {
    std::ifstream in(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
}

constexpr const char* kChangedGlass = "4/20/4 Toughened/CU Warmcoat Argon";

// The sample with the outer frame HL101's own line of Uf 1.44 made 1.9 (every Halcyon 60
// casement with that outer frame reads it), one Crystal Units glass's Ug 1.1 made 1.6, and the
// three scheme label numbers of the Halcyon 60 top swing windows changed.
std::string Changed(std::string text) {
    Replace(text, "HL101+BEAD,1.44,0.068", "HL101+BEAD,1.9,0.068");
    Replace(text, std::string(kChangedGlass) + ",Crystal Units,1.1,0.67,",
            std::string(kChangedGlass) + ",Crystal Units,1.6,0.67,");
    Replace(text, "Halcyon 60+Top Swing,58824,12514,71884",
            "Halcyon 60+Top Swing,58825,12515,71885");
    return text;
}

// Halcyon 60 (casement: 3 outer x 3 vent x 2 transom x 3 bead = 54 frames; top swing: 18
// frames), the 24 Crystal Units glass lines, one spacer bar.
DiffOptions Options() {
    DiffOptions o;
    o.filter.system = "Halcyon 60";
    o.filter.supplier = "Crystal Units";
    o.filter.spacer = "Edgetherm Plus";
    o.jobs = 2;
    return o;
}

std::string Key(const std::string& type, const std::string& outer, const std::string& glass) {
    return type + "|" + outer + "|" + glass;
}

TEST(DatasetDiff, ListsExactlyTheProductsAFrameGlassAndSelChangeMove) {
    const Dataset before(SplitSectionBytes(SampleBytes()));
    const Dataset after(SplitSectionBytes(Changed(SampleBytes())));

    // The top swing products in band A to C before, whose scheme label number changes.
    std::multiset<std::string> selChanged;
    const CataloguePlan plan(before, Options().filter);
    CatalogueRater rater(plan);
    for (uint64_t item = 0; item < plan.ItemCount(); ++item) {
        rater.RateItem(item, [&](const CatalogueRow& row) {
            if (row.type == "Top Swing" && !row.sel.empty())
                selChanged.insert(
                    Key("Top Swing", std::string(row.sections[0]), FieldAt(row.glassLine, 0)));
        });
    }
    ASSERT_EQ(plan.RowCount(), (54u + 18u) * 24u);

    const DatasetDiffList list = CompareDatasets(before, after, Options());
    size_t frameRows = 0, glassRows = 0, selRows = 0;
    for (const ChangedProduct& p : list.changed) {
        SCOPED_TRACE(ChangedProductText(p));
        EXPECT_EQ(p.system, "Halcyon 60");
        EXPECT_EQ(p.spacer, "Edgetherm Plus");
        const bool frame = p.type == "Casement" && p.sections[0] == "HL101";
        const bool glass = p.glass == kChangedGlass;
        const bool sel = selChanged.count(Key(p.type, p.sections[0], p.glass)) > 0;
        EXPECT_TRUE(frame || glass || sel);
        EXPECT_EQ(frame, (p.inputs & (kDiffFrameRecords | kDiffSectionLines)) ==
                             (kDiffFrameRecords | kDiffSectionLines));
        EXPECT_EQ(glass, (p.inputs & kDiffGlassLine) != 0);
        EXPECT_EQ(p.type == "Top Swing", (p.inputs & kDiffSelLine) != 0);
        EXPECT_NE(p.band, BandMove::Better);  // a higher Uf or Ug never betters a band
        frameRows += frame;
        glassRows += glass && !frame;
        selRows += sel && !glass;
    }
    // HL101 frames: 3 vents x 2 transoms x 3 beads = 18, each with all 24 glass lines; the glass
    // in the other 36 casement frames and the 18 top swing frames; the top swing products with
    // a scheme label number (those of the changed glass counted already).
    EXPECT_EQ(frameRows, 18u * 24u);
    EXPECT_EQ(glassRows, 36u + 18u);
    EXPECT_EQ(selRows, selChanged.size() - 18u);
    EXPECT_EQ(list.changed.size(), frameRows + glassRows + selRows);

    const DiffSummary& s = list.diff.summary;
    EXPECT_EQ(s.compared, plan.RowCount());
    EXPECT_EQ(s.changed, list.changed.size());
    EXPECT_EQ(s.better, 0u);
    EXPECT_GT(s.worse, 0u);
    EXPECT_EQ(s.bandChanged, s.worse);
    EXPECT_GT(s.lostSel, 0u);
    EXPECT_TRUE(list.diff.oneSide.empty());
    EXPECT_TRUE(WorsensAnyBand(s));

    // The list comes in the catalogue's order whatever the threads.
    DiffOptions one = Options();
    one.jobs = 1;
    const DatasetDiffList alone = CompareDatasets(before, after, one);
    ASSERT_EQ(alone.changed.size(), list.changed.size());
    for (size_t i = 0; i < list.changed.size(); ++i)
        EXPECT_EQ(ChangedProductText(alone.changed[i]), ChangedProductText(list.changed[i]));

    // Identical datasets change nothing.
    const DatasetDiffList same = CompareDatasets(before, before, Options());
    EXPECT_TRUE(same.changed.empty());
    EXPECT_TRUE(same.diff.oneSide.empty());
    EXPECT_EQ(same.diff.summary.compared, plan.RowCount());
}

TEST(DatasetDiff, ProductsOfOneSideOnlyAreListedByWhatIsMissing) {
    std::string next = SampleBytes();
    // The top swing windows' system renamed, one glass line gone.
    Replace(next, "Halcyon 60,1.5,PVC-U,Top Swing", "Halcyon 61,1.5,PVC-U,Top Swing");
    Replace(next, "6/16/4 Toughened/CU Warmcoat Argon,Crystal Units,1.1,0.67,\r\n", "");
    const Dataset before(SplitSectionBytes(SampleBytes()));
    const Dataset after(SplitSectionBytes(next));
    DiffOptions o = Options();
    o.filter.system.reset();
    o.systems = {"Halcyon 60", "Halcyon 61"};
    const DatasetDiffList list = CompareDatasets(before, after, o);
    EXPECT_TRUE(list.changed.empty());
    std::vector<std::string> entries;
    for (const OneSideProducts& e : list.diff.oneSide)
        entries.push_back(OneSideText(e));
    EXPECT_EQ(entries, (std::vector<std::string>{
                           "removed: system Top Swing, Halcyon 60 (432 products)",
                           "removed: glass 6/16/4 Toughened/CU Warmcoat Argon (Crystal Units) "
                           "(54 products)",
                           "added: system Top Swing, Halcyon 61 (414 products)",
                       }));
    EXPECT_EQ(list.diff.summary.compared, 54u * 23u);
    EXPECT_EQ(list.diff.summary.removed, 432u + 54u);
    EXPECT_EQ(list.diff.summary.added, 414u);
}

TEST(DatasetDiff, TheFileHoldsEveryChangeOrNothing) {
    const Dataset before(SplitSectionBytes(SampleBytes()));
    const Dataset after(SplitSectionBytes(Changed(SampleBytes())));
    const testing::TempFolder dir;
    const fs::path file = dir.path() / "diff.csv";
    const DiffFileResult r = WriteDiffFile(file, CatalogueFormat::Csv, before, after, Options());
    ASSERT_TRUE(r.written) << r.error;
    std::ifstream in(file);
    std::string header, line;
    std::getline(in, header);
    EXPECT_EQ(header.substr(0, 40), "change,what,type,system,outer,vent,trans");
    size_t rows = 0;
    while (std::getline(in, line))
        ++rows;
    EXPECT_EQ(rows, r.diff.summary.changed);

    const DiffFileResult refused = WriteDiffFile(fs::path("/nonexistent-folder/x.csv"),
                                                 CatalogueFormat::Csv, before, after, Options());
    EXPECT_FALSE(refused.written);
    EXPECT_FALSE(refused.error.empty());
}

TEST(UpdateImpact, SystemsSettingAndTheQuestion) {
    EXPECT_EQ(ImpactSystemsFrom(" Ventra 70 ;Halcyon 60\r\n\nAluslide 90;"),
              (std::vector<std::string>{"Ventra 70", "Halcyon 60", "Aluslide 90"}));
    EXPECT_TRUE(ImpactSystemsFrom("").empty());
    DiffSummary s;
    s.compared = 100;
    s.changed = 14;
    s.bandChanged = 12;
    s.better = 3;
    s.worse = 9;
    s.lostSel = 1;
    EXPECT_TRUE(ImpactQuestion(s).starts_with(
        "The new dataset changes the figures of your products:\n\n12 products change band: "
        "3 better, 9 worse\n"))
        << ImpactQuestion(s);
    EXPECT_NE(DiffSummaryText(s).find("1 product loses its scheme label number"),
              std::string::npos);
}

}  // namespace
}  // namespace daz
