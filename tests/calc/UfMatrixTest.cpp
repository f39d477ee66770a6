#include <gtest/gtest.h>

#include "calc/UfMatrix.h"
#include "dataset/DatasetFile.h"

namespace daz {
namespace {

using Codes = std::vector<std::string>;
using Grid = std::vector<Codes>;

Dataset Fixture() {
    Dataset d;
    d.SetLines(Section::System, {
                                    "Alpha,0.6,PVC-U,Casement",
                                    " A1 , A2F,,A3",  // trimmed, up to the first empty entry
                                    "V1,V2",
                                    "T1,T2,T3",  // more transoms than outer frames
                                    "B28,B36",
                                    "Alpha,0.6,PVC-U,Tilt Turn",  // hidden by the first block
                                    "Q1",
                                    "Q2",
                                    "Q3",
                                    "QB",
                                    "Beta,2,Aluminium,Casement",
                                    "X1",
                                    "",  // no vent frames, no transoms
                                    "",
                                    "XB",
                                });
    d.SetLines(Section::WindowData, {
                                        "A1+B28,1.2,0.06",
                                        "A1+V1+B28,1.3,0.1",
                                        "A2F+V2+BEAD,1.25,0.1",  // the generic bead
                                        "FOAM+A2+B28,1.1,0.06",  // foam key of A2F
                                        "B28+T1+V1+B28,1.5,0.11",
                                        "T2+V2+B28%,1.6,0.11",  // older mullion shape
                                        "B28+T3+V1+B28,1.7",
                                        "A1+V2+B28",  // no fields: the field reader gives the key
                                        "X1+XB,2.0,0.05",
                                    });
    return d;
}

TEST(UfMatrix, CellsShowTheUfOfEachCombination) {
    const Dataset d = Fixture();
    const UfMatrices m = BuildUfMatrices(d, "Alpha", "B28");
    EXPECT_EQ(m.systemName, "Alpha");
    EXPECT_EQ(m.outerCodes, (Codes{"A1", "A2F"}));
    EXPECT_EQ(m.ventCodes, (Codes{"V1", "V2"}));
    EXPECT_EQ(m.transomCodes, (Codes{"T1", "T2", "T3"}));
    EXPECT_EQ(m.fixedLight, (Codes{"1.2", "1.1"}));
    EXPECT_EQ(m.openingLight, (Grid{{"1.3", "A1+V2+B28"}, {"?", "1.25"}}));
    // Row T3 has no outer frame beside it in the outer x vent matrix; the mullion keys do not
    // use the outer frame, so it is found all the same.
    EXPECT_EQ(m.mullion, (Grid{{"1.5", "?"}, {"?", "1.6"}, {"1.7", "?"}}));
}

TEST(UfMatrix, SystemWithoutVentFramesStillListsItsOuterFrames) {
    const UfMatrices m = BuildUfMatrices(Fixture(), "Beta", "XB");
    EXPECT_EQ(m.outerCodes, (Codes{"X1"}));
    EXPECT_TRUE(m.ventCodes.empty());
    EXPECT_EQ(m.fixedLight, (Codes{"2.0"}));
    EXPECT_EQ(m.openingLight, Grid(1));  // one row without cells
    EXPECT_TRUE(m.mullion.empty());
}

TEST(UfMatrix, UnknownSystemGivesEmptyMatrices) {
    const UfMatrices m = BuildUfMatrices(Fixture(), "Gamma", "B28");
    EXPECT_TRUE(m.outerCodes.empty());
    EXPECT_TRUE(m.fixedLight.empty());
    EXPECT_TRUE(m.openingLight.empty());
    EXPECT_TRUE(m.mullion.empty());
}

TEST(UfMatrix, SampleDataset) {
    const auto loaded = LoadDataset(DAZ_SAMPLE_DATA_DIR);
    ASSERT_TRUE(loaded.dataset);
    const UfMatrices m = BuildUfMatrices(*loaded.dataset, "Aluline 50", "AXB28");
    EXPECT_EQ(m.fixedLight, (Codes{"2.3", "2.14", "2.2"}));
    ASSERT_EQ(m.openingLight.size(), 3u);
    EXPECT_EQ(m.openingLight[0], (Codes{"2.55", "2.56", "?"}));
    ASSERT_EQ(m.mullion.size(), 2u);
    EXPECT_EQ(m.mullion[0][0], "2.78");

    // "Ventra 70" heads a casement and a tilt-turn block: the first block is the one shown.
    EXPECT_EQ(BuildUfMatrices(*loaded.dataset, "Ventra 70", "VNB28").outerCodes,
              (Codes{"VN101", "VN101F", "VN102", "VN103", "VN103F", "#VN199"}));
}

}  // namespace
}  // namespace daz
