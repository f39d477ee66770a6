// The section lists' tips give the chosen sections' Uf and sight width, as the rating reads them.
#include "app/SectionTips.h"

#include <gtest/gtest.h>

#include "SampleFormTest.h"

namespace daz {
namespace {

class SectionTipsTest : public SampleFormTest {};

TEST_F(SectionTipsTest, WindowSectionsHaveTheirUfAndWidthDoorsNone) {
    CopySample();
    MainForm& f = StartForm();
    f.TypeChange(0);
    f.SystemChange(0);  // Casement, "Ventra 70"
    const CalcState& s = f.calc().State();
    EXPECT_EQ(SectionListTip(s, 0), "Uf 1.21 W/m²K, sight width 60.1 mm");
    EXPECT_EQ(SectionListTip(s, 1), "Uf 1.36 W/m²K, sight width 112.0 mm");
    EXPECT_NE(SectionListTip(s, 2).find("Uf "), std::string::npos);
    EXPECT_EQ(SectionListTip(s, 3), "");  // the bead
    for (int t = 0; t < static_cast<int>(f.product().types.items.size()); ++t) {
        if (f.product().types.items[static_cast<size_t>(t)] == "Hinge Door Single")
            f.TypeChange(t);
    }
    ASSERT_TRUE(f.calc().State().doorStyleCalc);
    EXPECT_EQ(SectionListTip(f.calc().State(), 0), "");
}

}  // namespace
}  // namespace daz
