#include <gtest/gtest.h>

#include <string>

#include "TotalsTestFixture.h"
#include "calc/GlassRow.h"

namespace daz {
namespace {

using test::CasementExample;

constexpr const char* kSpacer = "Warm Edge,Acme,0.04,0.035";

// A hand-made state whose numbers are easy to follow: no frame or edge terms in the BR443 sum,
// so its U is Ug itself; frame fraction (1 820 400 - 1 456 320) / 1 820 400 = 0.2; glazing
// edge 1 820.4 mm, so the 5 mm gasket covers 1.8204 x 0.005 / 1.8204 = 0.005; frame heat loss
// 0.36408 W/K (0.2 W/m²K over the window). Rating with g 0.5 and AL 0:
// (1 - 0.2 - 0.005) x 0.5 x 196.74 - U x 68.5 = 78.20415 - 68.5 U.
CalcState SimpleState() {
    CalcState state;
    state.type = ProductType::Casement;
    state.windowAreaMm2 = 1820400;
    state.glassAreaMm2 = 1456320;
    state.frameHeatLoss = 0.36408;
    state.geometry.glassFraction = 1;
    state.records[0].lengthMm = 1820.4;
    state.airLeakageText = "0";
    state.gasketWidthText = "5";
    state.performanceDetermined = true;
    state.method = UMethod::BR443;
    return state;
}

// The worked casement (TotalsTestFixture.h) with a glass of Ug 0.5, g 0.5, psi 0.04.
TEST(RateGlassRow, WorkedCasementByEachMethod) {
    struct Case {
        UMethod method;
        const char* shownU;
    };
    // BR443 (0.90584 + 0.5 x 1.2548 + 0.2872) / 1.8204 = 1.82044 / 1.8204 = 1.0000220;
    // EN 14351-1 0.7242364 x 0.5 + 0.4412217 + 0.1015162 = 0.9048561;
    // Doc L (1.6607 x 0.5 + 0.982715 + 0.3118) / 2.2755 = 2.124865 / 2.2755 = 0.9338014.
    const Case cases[] = {
        {UMethod::BR443, "1.0"},
        {UMethod::EN14351, "0.90"},
        {UMethod::DocL, "0.93"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownU);
        CalcState state = CasementExample();
        state.method = c.method;
        const auto row = RateGlassRow(state, "4/16/4 Float,Acme,0.5,0.5,", kSpacer);
        ASSERT_TRUE(row.has_value());
        EXPECT_NEAR(row->psi, 0.04, 1e-15);
        EXPECT_NEAR(row->uBr443, 1.0000220, 5e-8);
        EXPECT_NEAR(row->uEn14351, 0.9048561, 5e-8);
        EXPECT_NEAR(row->uDocL, 0.9338014, 5e-8);
        // Unrounded frame fraction 0.3107009, gasket 0.0197209:
        // 0.6695782 x 98.37 - 1.0000220 x 68.5 = 65.8664 - 68.5015
        EXPECT_NEAR(row->rating, -2.635106, 5e-6);
        EXPECT_EQ(row->band, "B");
        EXPECT_EQ(row->shownBand, "B");
        EXPECT_EQ(row->shownU, c.shownU);
        EXPECT_EQ(row->shownPsi, "0.040");
    }
}

TEST(RateGlassRow, FrameFractionSolarGainAndInputsOfTheState) {
    struct Case {
        const char* name;
        ProductType type;
        const char* airLeakage;
        const char* gasket;
        double rating;
        const char* band;
        int solarGain;
    };
    const Case cases[] = {
        {"casement", ProductType::Casement, "0", "5", 9.70415, "A", 1},  // 78.20415 - 68.5
        // fixed frame fraction: (1 - 0.217623 - 0.005) x 98.37 - 68.5
        {"vertical slider", ProductType::VerticalSlider, "0", "5", 7.970575, "A", 1},
        // no solar term, door scale: -68.5 truncates to -68, at least -70
        {"hinge door single", ProductType::HingeDoorSingle, "0", "5", -68.5, "A++", 0},
        {"hinge door double", ProductType::HingeDoorDouble, "0", "5", 9.70415, "A", 1},
        // - 2 x 0.04191 x 68.5 = - 5.74167
        {"air leakage", ProductType::Casement, "2", "5", 3.96248, "A", 1},
        // low profile gaskets: 0.8 x 98.37 - 68.5
        {"no gasket", ProductType::Casement, "0", "0", 10.196, "A+", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcState state = SimpleState();
        state.type = c.type;
        state.airLeakageText = c.airLeakage;
        state.gasketWidthText = c.gasket;
        state.solarGain = 5;
        const auto row = RateGlassRow(state, "4/16/4 Float,Acme,1,0.5", kSpacer);
        ASSERT_TRUE(row.has_value());
        EXPECT_NEAR(row->rating, c.rating, 1e-6);
        EXPECT_EQ(row->band, c.band);
        EXPECT_EQ(state.solarGain, 5);  // rating a row only reads the state
        ApplyGlassRowEffects(state);
        EXPECT_EQ(state.solarGain, c.solarGain);
    }
}

TEST(RateGlassRow, ShownUValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1.0"}, {"0.999", "1.00"}, {"1.43", "1.4"}, {"0.948", "0.95"}};
    for (const auto& [ug, shown] : cases) {
        CalcState state = SimpleState();
        const auto row = RateGlassRow(state, std::string("4/16/4 F,A,") + ug + ",0.5", kSpacer);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->shownU, shown) << ug;
    }
}

TEST(RateGlassRow, NotDeterminedUnlessVerticalSlider) {
    CalcState state = SimpleState();
    state.performanceDetermined = false;
    auto row = RateGlassRow(state, "4/16/4 Float,Acme,1,0.5", kSpacer);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->shownBand, "npd");
    EXPECT_EQ(row->shownU, "npd");
    EXPECT_EQ(row->shownPsi, "0.040");
    EXPECT_EQ(row->band, "A");  // still rated
    EXPECT_FALSE(state.performanceDetermined);

    // A vertical slider's rows show their results; showing them marks the state determined.
    state.verticalSliderMode = true;
    row = RateGlassRow(state, "4/16/4 Float,Acme,1,0.5", kSpacer);
    EXPECT_FALSE(state.performanceDetermined);
    ApplyGlassRowEffects(state);
    EXPECT_TRUE(state.performanceDetermined);
    EXPECT_EQ(row->shownBand, "A");
    EXPECT_EQ(row->shownU, "1.0");
}

TEST(RateGlassRow, NothingWithoutAWindowArea) {
    CalcState state = SimpleState();
    state.windowAreaMm2 = 0;
    state.verticalSliderMode = true;
    state.performanceDetermined = false;
    state.solarGain = 5;
    EXPECT_FALSE(RateGlassRow(state, "4/16/4 Float,Acme,1,0.5", kSpacer).has_value());
    EXPECT_FALSE(GlassRowRater(state, ReadSpacerPsi(kSpacer)).Rate("4/16/4 F,A,1,0.5"));
    EXPECT_EQ(state.solarGain, 5);  // no side effects either
    EXPECT_FALSE(state.performanceDetermined);
    EXPECT_EQ(RatingSortKey(state, "4/16/4 Float,Acme,1,0.5", kSpacer), 0);
}

TEST(ReadGlassRowInput, UgAndG) {
    struct Case {
        const char* line;
        double ug, g;
    };
    const Case cases[] = {
        {"4/16/4 F,Acme,1.2,0.6,,Report", 1.2, 0.6},
        {"4/16/4 F,Acme, 1.2 , 0.6 ", 1.2, 0.6},  // trimmed
        {"4/16/4 F,Acme,abc,0.6", -1, 0.6},       // unreadable: -1
        {"4/16/4 F,Acme,1.2,.6", 1.2, -1},        // no leading point
        {"4/16/4 F,Acme,1.2", 1.2, 0},            // missing: 0
        {"4/16/4 F,Acme", 0, 0},
        {"4/16/4 F,Acme,1.2,,0.6", 1.2, 0},
        {"4/16/4 F,Acme,,0.6", 0, 0},  // the fields end at the first empty one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const GlassRowInput glass = ReadGlassRowInput(c.line);
        EXPECT_EQ(glass.ugWPerM2K, c.ug);
        EXPECT_EQ(glass.g, c.g);
    }
}

// The rater keeps texts by value; a second pass over the same rows reads them back. Every
// field must equal what RateGlassRow gives for the row on its own.
TEST(GlassRowRater, SameResultsAsRateGlassRow) {
    const char* lines[] = {
        "4/16/4 Float,Acme,1.1,0.6",
        "6/16/4 Float,Acme,1.1,0.6",
        "4/12/4/12/4 Triple,Acme,0.6,0.5",
        "4/16/4 Float,Crystal Units,1.4,0.7",
        "4/20/4 Float,Acme,0.999,0.6",
        "4/16/4 Float,Acme,abc,0.6",
        "4/16/4 Float,Acme",
        "6/16/4 Float,Acme,1.1,0.6",
    };
    for (UMethod method : {UMethod::BR443, UMethod::EN14351, UMethod::DocL}) {
        CalcState state = CasementExample();
        state.method = method;
        GlassRowRater rater(state, ReadSpacerPsi(kSpacer));
        for (int pass = 0; pass < 2; ++pass) {
            for (const char* line : lines) {
                SCOPED_TRACE(line);
                const auto expected = RateGlassRow(state, line, kSpacer);
                const auto row = rater.Rate(line);
                ASSERT_TRUE(expected && row);
                EXPECT_EQ(row->psi, expected->psi);
                EXPECT_EQ(row->uBr443, expected->uBr443);
                EXPECT_EQ(row->uEn14351, expected->uEn14351);
                EXPECT_EQ(row->uDocL, expected->uDocL);
                EXPECT_EQ(row->rating, expected->rating);
                EXPECT_EQ(row->band, expected->band);
                EXPECT_EQ(row->shownBand, expected->shownBand);
                EXPECT_EQ(row->shownU, expected->shownU);
                EXPECT_EQ(row->shownPsi, expected->shownPsi);
            }
        }
    }
}

TEST(RatingSortKey, FrameHeatLossWithoutPanelSplit) {
    struct Case {
        const char* name;
        ProductType type;
        const char* line;
        double key;
    };
    // psi 0.05 over 1 820.4 mm of edge: 1820.4 x 0.05 / 1 820 400 x 1000 = 0.05;
    // U = 0.2 + 0.8 Ug + 0.05
    const Case cases[] = {
        // U = 1.05: 78.20415 - 71.925
        {"casement", ProductType::Casement, "4/16/4 F,Acme,1,0.5", 6.27915},
        // 0.777377 x 98.37 - 71.925
        {"vertical slider", ProductType::VerticalSlider, "4/16/4 F,Acme,1,0.5", 4.545575},
        // unreadable Ug and g count as 0: U = 0.25, - 0.25 x 68.5
        {"unreadable", ProductType::Casement, "4/16/4 F,Acme,abc,x", -17.125},
        {"hinge door single", ProductType::HingeDoorSingle, "4/16/4 F,Acme,1,0.5", -71.925},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcState state = SimpleState();
        state.type = c.type;
        state.geometry.glassFraction = 0.5;  // not used: the key has its own U
        EXPECT_NEAR(RatingSortKey(state, c.line, "Spacer,Acme,0.05"), c.key, 1e-6);
    }
}

}  // namespace
}  // namespace daz
