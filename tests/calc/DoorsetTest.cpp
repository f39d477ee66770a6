#include <gtest/gtest.h>

#include "calc/Doorset.h"
#include "calc/PaneGeometry.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "dataset/DatasetFile.h"

namespace daz {
namespace {

using Row8 = std::array<double, kDoorSectionRows>;

DoorSectionGrid GridOf(const Row8& widthsMm, const Row8& uf = {}) {
    DoorSectionGrid grid;
    for (size_t j = 0; j < grid.width.size(); ++j) {
        grid.width[j] = FormatGeneral(widthsMm[j]);
        grid.uf[j] = FormatGeneral(uf[j]);
    }
    return grid;
}

// A glazed door with Ug 1.2, g 0.5, air leakage 1 (term 0.04191), a 5 mm gasket and psi 0.04.
CalcState DoorState(ProductType type) {
    CalcState s;
    s.type = type;
    SetReferenceSize(s.geometry, type);
    s.glassUgText = "1.2";
    s.glassGText = "0.5";
    s.airLeakageText = "1";
    s.gasketWidthText = "5";
    for (auto& r : s.records)
        r.psi = 0.04;
    return s;
}

double Number(const std::string& text) {
    return ReadNumber(text, -12345);
}

struct ShapeCase {
    const char* name;
    ProductType type;
    Row8 widthsMm;
    Row8 areasM2;  // expected, hand computed below
    double edgeM;
    bool lockBox;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class DoorsetShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(DoorsetShapes, SectionAreasAndEdgeLength) {
    const ShapeCase& c = GetParam();
    CalcState state = DoorState(c.type);
    DoorSectionGrid grid = GridOf(c.widthsMm, {1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5});
    const DoorsetResult result = CalculateDoorset(state, grid);

    for (size_t j = 0; j < kFrameRecordCount; ++j) {
        SCOPED_TRACE(j);
        const FrameRecord& r = state.records[j];
        EXPECT_EQ(r.name, "Section " + std::to_string(j + 1));
        const double area = j < 8 ? c.areasM2[j] : 0;
        EXPECT_NEAR(r.areaMm2, area * 1e6, 1e-6);
        EXPECT_EQ(r.widthMm, j < 8 ? c.widthsMm[j] : 0);
        EXPECT_EQ(r.uf, j < 8 ? 1.5 : 0);
        EXPECT_NEAR(r.lengthMm, j == 0 ? c.edgeM * 1000 : 0, 1e-9);
        if (j < 8) {
            EXPECT_NEAR(Number(grid.areaText[j]), area, 1e-12);
        }
    }
    const bool determined = c.edgeM > 0;
    EXPECT_EQ(state.performanceDetermined, determined);
    EXPECT_EQ(result.lockBox, c.lockBox ? "*254mm Lock Box" : "");
    EXPECT_EQ(result.dser.empty(), !determined);
}

INSTANTIATE_TEST_SUITE_P(
    PerType, DoorsetShapes,
    testing::Values(
        // D = 1230 - 2*60 = 1110; a1 = (1110 + 4360) * 60 = 328200 mm², a2 = 1110 * 100,
        // a5 = 80 * 1110; E = 4*1110 + 2*(2180 - 60 - 100 - 80) = 4440 + 3880 = 8320 mm.
        ShapeCase{"HingeDoorSingle",
                  ProductType::HingeDoorSingle,
                  {60, 100, 0, 0, 80, 0, 0, 0},
                  {0.3282, 0.111, 0, 0, 0.0888, 0, 0, 0},
                  8.32,
                  false},
        // a1 = (1110 + 4360 - 254) * 60 = 312960, a5 = 2*80*1110 = 177600, a6 = 254*50 = 12700;
        // E = 4440 + 2*(1110 - 50) + 2*(2180 - 60 - 100 - 160) = 4440 + 2120 + 3720 = 10280.
        ShapeCase{"HingeDoorSingleLockBox",
                  ProductType::HingeDoorSingle,
                  {60, 100, 0, 0, 80, 50, 0, 0},
                  {0.31296, 0.111, 0, 0, 0.1776, 0.0127, 0, 0},
                  10.28,
                  true},
        // The set without lock box needs w5 > 0.
        ShapeCase{"HingeDoorSingleWithoutFifthSection",
                  ProductType::HingeDoorSingle,
                  {60, 100, 0, 0, 0, 0, 0, 0},
                  {},
                  0,
                  false},
        // F = 2000 - 140 = 1860; a1 = 6220*70 = 435400, a2 = 1860*110 = 204600,
        // a3 = (2180 - 70 - 50)*90 = 185400; E = 2*(1860 - 90) + 4*(2180 - 70 - 110) = 11540.
        ShapeCase{"HingeDoorDouble",
                  ProductType::HingeDoorDouble,
                  {70, 110, 90, 50, 0, 0, 0, 0},
                  {0.4354, 0.2046, 0.1854, 0, 0, 0, 0, 0},
                  11.54,
                  false},
        // a3 = (2180 - 70 - 50 - 254)*90 = 162540, a5 = 2*80*1860 = 297600, a7 = 254*40 = 10160;
        // E = 4*(1860 - 90) + 2*(1860 - 110) + 4*(2180 - 70 - 110 - 80) = 7080 + 3500 + 7680.
        ShapeCase{"HingeDoorDoubleLockBox",
                  ProductType::HingeDoorDouble,
                  {70, 110, 90, 50, 80, 0, 40, 0},
                  {0.4354, 0.2046, 0.16254, 0, 0.2976, 0, 0.01016, 0},
                  18.26,
                  true},
        ShapeCase{"HingeDoorDoubleLockBoxWithoutFifthSection",
                  ProductType::HingeDoorDouble,
                  {70, 110, 90, 50, 0, 0, 40, 0},
                  {},
                  0,
                  false},
        // W/2 = 1000; a1 = (2180 - 150)*60 = 121800, a5 = (2180 - 165)*65 = 130975,
        // a7 = (2180 - 315/2)*100 = 202250; E = 2*1775 + 2*2030 + 2*2015 = 11640.
        ShapeCase{"Patio",
                  ProductType::Patio,
                  {60, 70, 80, 90, 65, 75, 100, 0},
                  {0.1218, 0.07, 0.08, 0.09, 0.130975, 0.075, 0.20225, 0},
                  11.64,
                  false},
        ShapeCase{"PatioWithoutSeventhSection",
                  ProductType::Patio,
                  {60, 70, 80, 90, 65, 75, 0, 0},
                  {},
                  0,
                  false},
        // a1 = 4360*60, a2 = 2380*70, a3 = 2*2055*110 = 452100, a4 = 2380*55;
        // E = 2*(2500 - 120 - 220) + 6*(2180 - 55 - 70) = 4320 + 12330 = 16650.
        ShapeCase{"BiFold",
                  ProductType::BiFold,
                  {60, 70, 110, 55, 0, 0, 0, 0},
                  {0.2616, 0.1666, 0.4521, 0.1309, 0, 0, 0, 0},
                  16.65,
                  false},
        ShapeCase{"BiFoldNegativeWidth",
                  ProductType::BiFold,
                  {60, 70, -110, 55, 0, 0, 0, 0},
                  {},
                  0,
                  false},
        // a2 = 1336*95 = 126920, a3 = 1396*94 = 131224, a5 = 1041*66 = 68706;
        // E = 2*1040 + 2*1042 + 2*1300 = 6764.
        ShapeCase{"VerticalSlider",
                  ProductType::VerticalSlider,
                  {72, 95, 94, 42, 66, 0, 0, 0},
                  {0.08856, 0.12692, 0.131224, 0.05166, 0.068706, 0, 0, 0},
                  6.764,
                  false},
        ShapeCase{"CasementHasNoDoorFormulas",
                  ProductType::Casement,
                  {60, 100, 70, 50, 80, 0, 0, 0},
                  {},
                  0,
                  false}),
    [](const testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

struct RatingCase {
    const char* name;
    ProductType type;
    Row8 widthsMm;
    Row8 uf;
    double frame, edge, meanUf, ud, dser;  // expected, computed by hand from the areas above
    const char* band;
};

void PrintTo(const RatingCase& c, std::ostream* os) {
    *os << c.name;
}

class DoorsetRatings : public testing::TestWithParam<RatingCase> {};

TEST_P(DoorsetRatings, UValueAndDser) {
    const RatingCase& c = GetParam();
    CalcState state = DoorState(c.type);
    DoorSectionGrid grid = GridOf(c.widthsMm, c.uf);
    const DoorsetResult r = CalculateDoorset(state, grid);
    EXPECT_TRUE(state.performanceDetermined);
    EXPECT_NEAR(Number(r.frame), c.frame, 1e-12);
    EXPECT_NEAR(Number(r.glass), 1 - c.frame, 1e-12);
    EXPECT_NEAR(Number(r.edge), c.edge, 1e-12);
    EXPECT_NEAR(Number(r.meanUf), c.meanUf, 1e-12);
    EXPECT_EQ(r.ug, "1.2");
    EXPECT_EQ(r.psi, "0.04");
    EXPECT_NEAR(Number(r.ud), c.ud, 1e-12);
    EXPECT_NEAR(Number(r.dser), c.dser, 1e-10);
    EXPECT_EQ(r.dserBand, c.band);
}

INSTANTIATE_TEST_SUITE_P(
    PerType, DoorsetRatings,
    testing::Values(
        // A_w = 1.23*2.18 = 2.6814, A_f = 0.528, H_f = 1.4*0.3282 + 1.5*0.111 + 1.6*0.0888 =
        // 0.76806; U = (0.76806 + 1.2*2.1534 + 0.04*8.32) / 2.6814 = 1.374259715;
        // no solar term: DSER = -(1.374259715 + 0.04191) * 68.5 = -97.0076; door scale "B".
        RatingCase{"HingeDoorSingleNoSolarTerm",
                   ProductType::HingeDoorSingle,
                   {60, 100, 0, 0, 80, 0, 0, 0},
                   {1.4, 1.5, 0, 0, 1.6, 0, 0, 0},
                   0.19691206086372792,
                   3.102856716640561,
                   1.4546590909090908,
                   1.3742597150742148,
                   -97.00762548258372,
                   "B"},
        // A_w = 5.45, A_f = 1.0112, all Uf 2; U = (2.0224 + 1.2*4.4388 + 0.04*16.65) / 5.45;
        // gasket fraction over the door area: 16.65*5*0.001/5.45 = 0.0152752;
        // DSER = 218.6*0.5*0.9*(1 - 0.1855413 - 0.0152752) - (U + 0.04191)*68.5 = -24.99,
        // window scale "D".
        RatingCase{"BiFoldSolarTerm",
                   ProductType::BiFold,
                   {60, 70, 110, 55, 0, 0, 0, 0},
                   {2, 2, 2, 2, 0, 0, 0, 0},
                   0.18554128440366974,
                   16.65 / 5.45,
                   2,
                   1.4706348623853212,
                   -24.99364353211007,
                   "D"},
        // The vertical slider shows its real frame fraction (0.25658) but rates with 0.217623:
        // A_w = 1.8204, A_f = 0.46707, all Uf 2.5, gasket fraction 6.764*5*0.001/1.8204;
        // DSER = 98.37*(1 - 0.217623 - 0.0185783) - (1.6821748 + 0.04191)*68.5 = -42.96, "E".
        RatingCase{"VerticalSliderFixedFrameFraction",
                   ProductType::VerticalSlider,
                   {72, 95, 94, 42, 66, 0, 0, 0},
                   {2.5, 2.5, 2.5, 2.5, 2.5, 0, 0, 0},
                   0.2565754779169413,
                   6.764 / 1.8204,
                   2.5,
                   1.6821747967479674,
                   -42.964933845310924,
                   "E"}),
    [](const testing::TestParamInfo<RatingCase>& p) { return std::string(p.param.name); });

TEST(Doorset, NoGlassOrNoSectionsEmptiesTheResults) {
    CalcState state = DoorState(ProductType::HingeDoorSingle);
    DoorSectionGrid grid = GridOf({60, 100, 0, 0, 80, 50, 0, 0}, {1.4, 1.5, 0, 0, 1.6, 2, 0, 0});
    ASSERT_FALSE(CalculateDoorset(state, grid).dser.empty());

    state.glassUgText = "";  // no glass chosen: Ug reads 0
    DoorsetResult r = CalculateDoorset(state, grid);
    EXPECT_FALSE(state.performanceDetermined);
    for (const std::string* box :
         {&r.frame, &r.glass, &r.edge, &r.meanUf, &r.ug, &r.psi, &r.ud, &r.dser, &r.dserBand})
        EXPECT_EQ(*box, "");
    EXPECT_EQ(r.lockBox, "*254mm Lock Box");  // the label is not a result box
    EXPECT_EQ(grid.areaText[5], "0.0127");

    // Unreadable widths read 0: no areas at all.
    state.glassUgText = "1.2";
    grid.width[0] = "sixty";
    r = CalculateDoorset(state, grid);
    EXPECT_FALSE(state.performanceDetermined);
    EXPECT_EQ(grid.areaText[0], "0");
    EXPECT_EQ(state.records[0].lengthMm, 0);
}

Dataset WithDoorData(LineList lines) {
    Dataset d;
    d.SetLines(Section::DoorData, std::move(lines));
    return d;
}

TEST(DoorData, FetchTakesTheLastLineWithEitherKey) {
    const Dataset d = WithDoorData({
        "AP402+AP501+AP603,1,10,1,10,1,10,1,10,1,10,1,10,1,10",
        "AP402+AP501+AP603+AP501,2.77,58.6,2.21,60.6,2.5,64.1,2.28,74,2.4,71.8,2.18,89.2,2.94,107."
        "9",
        "ap402+ap501+ap603,9,90",   // field 0 is compared as written
        "AP402+AP501+AP6030,9,90",  // a longer key is another key
        "AP402+AP501+AP603 ,9,90",
    });
    const DoorSectionGrid g = FetchDoorSections(d, "AP402", "AP501", "AP603");
    const std::array<std::string, 8> uf = {"2.77", "2.21", "2.5",  "2.28",
                                           "2.4",  "2.18", "2.94", "107.9"};
    const std::array<std::string, 8> width = {"58.6", "60.6", "64.1",  "74",
                                              "71.8", "89.2", "107.9", "107.9"};
    EXPECT_EQ(g.uf, uf);
    EXPECT_EQ(g.width, width);

    const Dataset later = WithDoorData({"K+T+S+T,1,10", "K+T+S,2,20"});
    EXPECT_EQ(FetchDoorSections(later, "K", "T", "S").uf[0], "2");
}

TEST(DoorData, ShortRecordRepeatsItsLastFieldAndMissingRecordIsEmpty) {
    const Dataset d = WithDoorData({"K+T+S,1.4,60,1.5,100"});
    const DoorSectionGrid g = FetchDoorSections(d, "K", "T", "S");
    EXPECT_EQ(g.uf[0], "1.4");
    EXPECT_EQ(g.width[1], "100");
    for (size_t r = 2; r < 8; ++r) {
        EXPECT_EQ(g.uf[r], "100");
        EXPECT_EQ(g.width[r], "100");
    }
    const DoorSectionGrid none = FetchDoorSections(d, "K", "T", "X");
    for (size_t r = 0; r < 8; ++r)
        EXPECT_TRUE(none.uf[r].empty() && none.width[r].empty());
}

// The sample's door data end with a line saved by the editor after an older one with the same
// key: the fetch finds the saved line, and saving the fetched grid writes it again byte for byte.
TEST(DoorData, SaveLineRoundTripsTheSampleSavedLine) {
    const auto loaded = LoadDataset(DAZ_SAMPLE_DATA_DIR);
    ASSERT_TRUE(loaded.dataset);
    const DoorSectionGrid g = FetchDoorSections(*loaded.dataset, "AD401", "AD501", "AD601");
    EXPECT_EQ(g.uf[0], "2.38");
    EXPECT_EQ(DoorSaveLine("AD401", "AD501", "AD601", g),
              "AD401+AD501+AD601,2.38,64,2.71,96.5,0,0,0,0,2.45,108,0,0,0,0,0,0,,");

    DoorSectionGrid edited;
    edited.uf[0] = "1.4";
    edited.width[7] = "55";
    EXPECT_EQ(DoorSaveLine("K", "", "S", edited), "K++S,1.4,,,,,,,,,,,,,,,55,,");
}

}  // namespace
}  // namespace daz
