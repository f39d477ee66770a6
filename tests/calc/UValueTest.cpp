#include <gtest/gtest.h>

#include "TotalsTestFixture.h"
#include "calc/UValue.h"

namespace daz {
namespace {

using test::CasementExample;

// The worked casement with Ug 1.1 and psi 0.04 (totals in TotalsTestFixture.h).
TEST(UValue, ThreeMethodsOnTheWorkedCasement) {
    const CalcState state = CasementExample();
    // BR443: (0.90584 + 1.1 x 1.2548 + 0.04 x 7.18) / 1.8204 = 2.57332 / 1.8204
    EXPECT_NEAR(UValueBR443(state, 1.1, 0.04), 1.4136014, 5e-8);
    // EN 14351-1: (1 - 0.2757636) x 1.1 + 0.2757636 x 1.6 + 0.04 x 2.5379038
    //           = 0.7966601 + 0.4412217 + 0.1015162
    EXPECT_NEAR(UValueEN14351(state, 1.1, 0.04), 1.3393979, 5e-8);
    // Doc L at 1537.5 x 1480: areas (3017.5 - 120) 60 = 173 850, (3017.5 - 200 - 50) 100 =
    // 276 750, (1480 - 120) 70 = 95 200, (1480 - 100) 50 = 69 000 -> 0.6148 m²;
    // Σ area·Uf = 0.260775 + 0.4428 + 0.16184 + 0.1173 = 0.982715 W/K;
    // E = 1280 + 1360 + (3017.5 - 400 - 100) + (3017.5 - 240 - 140) = 7 795 mm;
    // U = (1.6607 x 1.1 + 0.982715 + 0.001 x 7795 x 0.04) / 2.2755 = 3.121285 / 2.2755
    EXPECT_NEAR(UValueDocL(state, 1.1, 0.04), 1.3716919, 5e-8);

    EXPECT_EQ(UValueByMethod(state, UMethod::BR443, 1.1, 0.04), UValueBR443(state, 1.1, 0.04));
    EXPECT_EQ(UValueByMethod(state, UMethod::EN14351, 1.1, 0.04), UValueEN14351(state, 1.1, 0.04));
    EXPECT_EQ(UValueByMethod(state, UMethod::DocL, 1.1, 0.04), UValueDocL(state, 1.1, 0.04));
}

TEST(UValue, BR443AddsThePanelTerms) {
    CalcState state;
    WindowGeometry& g = state.geometry;
    g.meanUf = 1.5;
    g.frameFraction = 0.3;
    g.glassFraction = 0.42;
    g.edgeDensity = 2;
    g.panelU = 0.8;
    g.panelAreaFraction = 0.28;
    g.panelPsi = 0.05;
    g.panelEdgeDensity = 1;
    // 0.45 + 1.2 x 0.42 + 0.04 x 2 + 0.8 x 0.28 + 0.05 x 1 = 0.45 + 0.504 + 0.08 + 0.224 + 0.05
    EXPECT_NEAR(UValueBR443(state, 1.2, 0.04), 1.308, 1e-12);
}

TEST(UValue, EN14351IsTheBR443ValueForOtherTypes) {
    CalcState state = CasementExample();
    state.type = ProductType::Patio;
    EXPECT_EQ(UValueEN14351(state, 1.1, 0.04), UValueBR443(state, 1.1, 0.04));
}

// A product of 1000 x 2000 mm (2 m²) with record widths w0..w6 = 100, 80, 60, 50, 40, 30,
// 20 mm and Uf 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0; Ug 1, psi 0.1. Then
// U = (2 - A_f + H_f + 0.001·E·0.1) / 2 with A_f = Σ area, H_f = Σ area·Uf in m².
struct AtSizeCase {
    const char* name;
    ProductType type;
    double w5, w6;  // lock box widths where they matter
    double u;
};

TEST(UValueAtSize, EveryProductTypeLayout) {
    const AtSizeCase cases[] = {
        // areas (3000 - 200) 100 = 280 000, (3000 - 160 - 50) 80 = 223 200,
        // (2000 - 200) 60 = 108 000, (2000 - 80) 50 = 96 000 -> A_f 0.7072, H_f 1.0708;
        // E = 1840 + 1800 + (3000 - 320 - 100) + (3000 - 400 - 120) = 8 700
        // U = (2 - 0.7072 + 1.0708 + 0.87) / 2
        {"Casement", ProductType::Casement, 30, 20, 1.6168},
        {"Tilt Turn", ProductType::TiltTurn, 30, 20, 1.6168},
        // (2000 - 140) 100 = 186 000, 500 x 80 = 40 000, 500 x 60 = 30 000, 500 x 50 = 25 000,
        // (2000 - 80) 40 = 76 800, 500 x 30 = 15 000, (2000 - 110) 20 = 37 800
        // -> A_f 0.4106, H_f 0.186 + 0.06 + 0.06 + 0.0625 + 0.2304 + 0.0525 + 0.1512 = 0.8026;
        // E = 2 (1920) + 2 (1860) + 2 (1000 - 160) = 9 240; U = (1.5894 + 0.8026 + 0.924) / 2
        {"Patio", ProductType::Patio, 30, 20, 1.658},
        // 4000 x 100 = 400 000, 800 x 80 = 64 000, 2 (1870) 60 = 224 400, 800 x 50 = 40 000
        // -> A_f 0.7284, H_f 0.4 + 0.096 + 0.4488 + 0.1 = 1.0448;
        // E = 6 (1870) + 2 (1000 - 200 - 120) = 12 580; U = (1.2716 + 1.0448 + 1.258) / 2
        {"BiFold", ProductType::BiFold, 30, 20, 1.7872},
        // 1000 x 100 = 100 000, 1800 x 80 = 144 000, 1900 x 60 = 114 000, 1000 x 50 = 50 000,
        // (1000 - 140) 40 = 34 400 -> A_f 0.4424, H_f 0.1 + 0.216 + 0.228 + 0.125 + 0.1032 =
        // 0.7722; E = 2 (2000 - 190) + 2 (880) + 2 (840) = 7 060; U = (1.5576 + 0.7722 + 0.706) / 2
        {"Vertical Slider", ProductType::VerticalSlider, 30, 20, 1.5179},
        // no lock box: (4000 + 1000 - 200) 100 = 480 000, 800 x 80 = 64 000 -> A_f 0.544,
        // H_f 0.48 + 0.096 = 0.576; E = 2 (800) + 2 (2000 - 180) = 5 240;
        // U = (1.456 + 0.576 + 0.524) / 2
        {"Hinge Door Single", ProductType::HingeDoorSingle, 0, 20, 1.278},
        // lock box (w5 30): (4800 - 254) 100 = 454 600, 64 000, 2 x 40 x 800 = 64 000,
        // 254 x 30 = 7 620 -> A_f 0.59022, H_f 0.4546 + 0.096 + 0.192 + 0.02667 = 0.76927;
        // E = 4 (800) + 2 (800 - 30) + 2 (2000 - 180 - 80) = 8 220;
        // U = (1.40978 + 0.76927 + 0.822) / 2
        {"Hinge Door Single, lock box", ProductType::HingeDoorSingle, 30, 20, 1.500525},
        // no lock box: 480 000, 64 000, (2000 - 150) 60 = 111 000 -> A_f 0.655,
        // H_f 0.48 + 0.096 + 0.222 = 0.798; E = 2 (800 - 60) + 4 (1820) = 8 760;
        // U = (1.345 + 0.798 + 0.876) / 2
        {"Hinge Door Double", ProductType::HingeDoorDouble, 30, 0, 1.5095},
        // lock box (w6 20): 480 000, 64 000, (1850 - 254) 60 = 95 760, 64 000, 254 x 20 = 5 080
        // -> A_f 0.70884, H_f 0.48 + 0.096 + 0.19152 + 0.192 + 0.02032 = 0.97984;
        // E = 4 (740) + 2 (800 - 80) + 4 (2000 - 180 - 40) = 11 520;
        // U = (1.29116 + 0.97984 + 1.152) / 2
        {"Hinge Door Double, lock box", ProductType::HingeDoorDouble, 30, 20, 1.7115},
        {"Other", ProductType::Other, 30, 20, 0},  // no layout: 0
    };
    for (const AtSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CalcState state;
        state.type = c.type;
        const double widthsMm[] = {100, 80, 60, 50, 40, c.w5, c.w6};
        for (size_t i = 0; i < 7; ++i) {
            state.records[i].widthMm = widthsMm[i];
            state.records[i].uf = 1.0 + 0.5 * static_cast<double>(i);
        }
        state.records[7].uf = 9;  // no layout uses records 7-9
        EXPECT_NEAR(UValueAtSize(state, 1, 0.1, 1000, 2000), c.u, 1e-12);
    }
}

// A layout applies only when every width it needs is above 0.
TEST(UValueAtSize, MissingRequiredWidthGivesZero) {
    struct Case {
        const char* name;
        ProductType type;
        std::array<double, 7> widthsMm;
    };
    const Case cases[] = {
        {"Casement w3", ProductType::Casement, {100, 80, 60, 0, 40, 30, 20}},
        {"Casement w0 negative", ProductType::Casement, {-1, 80, 60, 50, 40, 30, 20}},
        {"Patio w6", ProductType::Patio, {100, 80, 60, 50, 40, 30, 0}},
        {"BiFold w2", ProductType::BiFold, {100, 80, 0, 50, 0, 0, 0}},
        {"Vertical Slider w4", ProductType::VerticalSlider, {100, 80, 60, 50, 0, 30, 20}},
        {"Hinge Door Single w4", ProductType::HingeDoorSingle, {100, 80, 60, 50, 0, 0, 20}},
        {"Hinge Door Single lock box w4",
         ProductType::HingeDoorSingle,
         {100, 80, 60, 50, 0, 30, 20}},
        {"Hinge Door Single negative lock box",
         ProductType::HingeDoorSingle,
         {100, 80, 60, 50, 40, -30, 20}},
        {"Hinge Door Double w2", ProductType::HingeDoorDouble, {100, 80, 0, 50, 40, 30, 0}},
        {"Hinge Door Double lock box w4",
         ProductType::HingeDoorDouble,
         {100, 80, 60, 50, 0, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcState state;
        state.type = c.type;
        for (size_t i = 0; i < 7; ++i) {
            state.records[i].widthMm = c.widthsMm[i];
            state.records[i].uf = 1.5;
        }
        EXPECT_EQ(UValueAtSize(state, 1.2, 0.04, 1000, 2000), 0);
    }
    // A size of 0 has no area either.
    CalcState state;
    state.records[0].widthMm = 100;
    EXPECT_EQ(UValueAtSize(state, 1.2, 0.04, 0, 1480), 0);
}

TEST(UValueAtSize, PanelTakesItsShareOfTheInfill) {
    // The Casement case above as a full panel, panel U 0.8, panel psi 0.05:
    // U = (1.2928 x 0.8 + 1.0708 + 0.001 x 8700 x 0.05) / 2 = (1.03424 + 1.0708 + 0.435) / 2
    CalcState state;
    const double widthsMm[] = {100, 80, 60, 50};
    for (size_t i = 0; i < 4; ++i) {
        state.records[i].widthMm = widthsMm[i];
        state.records[i].uf = 1.0 + 0.5 * static_cast<double>(i);
    }
    state.geometry.panelShare = 1;
    state.geometry.panelEdgeShare = 1;
    state.geometry.panelU = 0.8;
    state.geometry.panelPsi = 0.05;
    EXPECT_NEAR(UValueAtSize(state, 1, 0.1, 1000, 2000), 1.27002, 1e-12);
    // Half the area and a quarter of the edge: glass 0.6464 x 1 + panel 0.6464 x 0.8, edge
    // 0.75 x 0.87 + 0.25 x 0.435 -> (0.6464 + 0.51712 + 1.0708 + 0.6525 + 0.10875) / 2
    state.geometry.panelShare = 0.5f;
    state.geometry.panelEdgeShare = 0.25f;
    EXPECT_NEAR(UValueAtSize(state, 1, 0.1, 1000, 2000), 1.497785, 1e-12);
}

TEST(UValueDocL, TypeWithoutALayoutGivesZero) {
    CalcState state = CasementExample();
    state.type = ProductType::Other;
    EXPECT_EQ(UValueDocL(state, 1.1, 0.04), 0);
}

TEST(UValueText, TwoDecimalsBelowOne) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},    {0.999, "1.00"}, {1.43, "1.4"},
        {0.948, "0.95"}, {1.05, "1.1"},  // half away from zero
        {0.5, "0.50"},
    };
    for (const auto& [u, text] : cases)
        EXPECT_EQ(UValueText(u), text) << u;
}

}  // namespace
}  // namespace daz
