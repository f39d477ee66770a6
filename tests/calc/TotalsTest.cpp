#include <gtest/gtest.h>

#include <string>

#include "TotalsTestFixture.h"
#include "calc/Totals.h"
#include "core/Fields.h"

namespace daz {
namespace {

using test::CasementExample;

TEST(Totals, WorkedCasementExample) {
    const CalcState state = CasementExample();
    const WindowGeometry& g = state.geometry;
    EXPECT_DOUBLE_EQ(state.windowAreaMm2, 1820400);
    EXPECT_DOUBLE_EQ(state.glassAreaMm2, 1820400 - 565600);
    EXPECT_NEAR(state.frameHeatLoss, 0.90584, 1e-12);
    // + psi·L = 0.04 x 7.18 m = 0.2872
    EXPECT_NEAR(state.frameHeatLossWithEdge, 0.90584 + 0.2872, 1e-12);
    // 565 600 / 1 820 400 = 0.310701; 7 180 / 1 820 400 x 1000 = 3.944188 m/m²;
    // 0.90584 / 565 600 x 1e6 = 1.601556
    EXPECT_EQ(state.frameFractionText, "0.3107");
    EXPECT_EQ(state.edgeDensityText, "3.9442");
    EXPECT_EQ(state.meanUfText, "1.6016");
    EXPECT_EQ(state.refWidthText, "1230");
    EXPECT_EQ(state.refHeightText, "1480");
    EXPECT_NEAR(g.glassFraction, 1 - 0.310701, 1e-6);
    EXPECT_EQ(g.ventUf, 1.6);
    // EN 14351-1 window framed by the 100 mm vent frame: opening 1030 x 1280.
    // (1 820 400 - 1 318 400) / 1 820 400 = 0.275764; 2 (1030 + 1280) / 1 820 400 x 1000.
    EXPECT_NEAR(g.frameFractionEN, 0.275764, 5e-7);
    EXPECT_NEAR(g.edgeDensityEN, 2.537904, 5e-7);
    // U = (0.90584 + 1.1 x 1.2548 + 0.2872) / 1.8204 = 2.57332 / 1.8204 = 1.4136014
    const auto u = ParseNumber(state.uBr443Text);
    ASSERT_TRUE(u.has_value()) << state.uBr443Text;
    EXPECT_NEAR(*u, 1.4136014, 5e-8);
    EXPECT_GT(state.uBr443Text.size(), 10u);  // general text, all significant digits
}

TEST(Totals, UgBelowOneTenthGivesNoUValue) {
    struct Case {
        const char* glassUgText;
        bool available;
    };
    const Case cases[] = {
        {"", false},      // empty reads 0
        {"   ", false},   // trimmed empty
        {"0.09", false},  //
        {"abc", false},   // unreadable: -1
        {"0.1", true},    // the limit is included
        {" 1.1 ", true},  // trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glassUgText);
        CalcState state = CasementExample();
        state.glassUgText = c.glassUgText;
        CalculateTotals(state);
        EXPECT_EQ(state.uBr443Text != "-1", c.available) << state.uBr443Text;
        EXPECT_EQ(state.frameFractionText, "0.3107");  // the fractions do not depend on the glass
    }
}

// Door panel shares on the worked example's records, record 4 (the mid rail) 80 mm wide.
// Half glazed: a = 1280 - 60 - 40 = 1180 (glass), b = 900 - 100 - 40 = 760 (panel),
// c = 1230 - 60 = 1170; area share b / (b + a) = 760 / 1940 = 0.391753; edge share
// (b + c) / ((c + a) + (b + c)) = 1930 / 4280 = 0.450935.
TEST(Totals, PanelShares) {
    struct Case {
        const char* name;
        Infill infill;
        bool shown;
        double panelU, panelPsi;
        double share, edgeShare;
        double u;  // -1: "-1"
    };
    const Case cases[] = {
        // U of the glazed example: 1.4136014 (above)
        {"glazed", Infill::Glazed, true, 0.8, 0.05, 0, 0, 1.4136014},
        {"choice hidden", Infill::FullPanel, false, 0.8, 0.05, 0, 0, 1.4136014},
        {"glazed, no panel data", Infill::Glazed, true, 0, 0, 0, 0, 1.4136014},
        // (0.90584 + 0.8 x 1.2548 + 0.05 x 7.18) / 1.8204 = 2.26868 / 1.8204 = 1.2462536
        {"full panel", Infill::FullPanel, true, 0.8, 0.05, 1, 1, 1.2462536},
        // 1.6015559 x 0.3107009 + 1.1 x 0.6892991 x (1 - 0.3917526)
        // + 0.04 x 3.9441881 x (1 - 0.4509346) + 0.8 x 0.3917526 x 0.6892991
        // + 0.05 x 0.4509346 x 3.9441881 = 0.4976049 + 0.4611908 + 0.0866247 + 0.2160277
        // + 0.0889285 = 1.3503767 (shares as single precision)
        {"half glazed", Infill::HalfGlazed, true, 0.8, 0.05, 0.391753, 0.450935, 1.350377},
        {"half glazed, panel U 0", Infill::HalfGlazed, true, 0, 0.05, 0.391753, 0.450935, -1},
        {"full panel, panel psi 0", Infill::FullPanel, true, 0.8, 0, 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcState state = CasementExample();
        state.records[4].widthMm = 80;
        state.infill = c.infill;
        state.panelChoiceShown = c.shown;
        state.geometry.panelU = c.panelU;
        state.geometry.panelPsi = c.panelPsi;
        CalculateTotals(state);
        const WindowGeometry& g = state.geometry;
        EXPECT_NEAR(g.panelShare, c.share, 5e-7);
        EXPECT_NEAR(g.panelEdgeShare, c.edgeShare, 5e-7);
        // The panel's part comes out of the glass, not the frame.
        EXPECT_NEAR(g.panelAreaFraction + g.glassFraction, 1 - 0.31070094, 1e-8);
        EXPECT_NEAR(g.panelEdgeDensity + g.edgeDensity, 3.94418809, 1e-8);
        EXPECT_EQ(state.frameFractionText, "0.3107");
        if (c.u < 0) {
            EXPECT_EQ(state.uBr443Text, "-1");
        } else {
            EXPECT_NEAR(ReadNumber(state.uBr443Text, -1), c.u, 5e-7);
        }
    }
}

TEST(Totals, NoFrameAreaKeepsThePreviousResults) {
    CalcState state = CasementExample();
    for (FrameRecord& record : state.records)
        record.areaMm2 = 0;
    CalculateTotals(state);
    EXPECT_EQ(state.meanUfText, "");  // the only text emptied
    EXPECT_EQ(state.geometry.meanUf, 0);
    EXPECT_EQ(state.frameFractionText, "0.3107");
    EXPECT_EQ(state.edgeDensityText, "3.9442");
    EXPECT_NEAR(state.geometry.frameFraction, 0.310701, 1e-6);
    EXPECT_DOUBLE_EQ(state.glassAreaMm2, 1820400);  // the totals themselves are redone
    EXPECT_DOUBLE_EQ(state.frameHeatLoss, 0);
}

TEST(Totals, NoWindowAreaGivesNoUValue) {
    CalcState state = CasementExample();
    state.geometry.refWidthMm = 0;
    CalculateTotals(state);
    EXPECT_EQ(state.uBr443Text, "-1");
    EXPECT_EQ(state.windowAreaMm2, 0);
    EXPECT_EQ(state.refWidthText, "1230");  // left as it was
    EXPECT_EQ(state.meanUfText, "");
}

}  // namespace
}  // namespace daz
