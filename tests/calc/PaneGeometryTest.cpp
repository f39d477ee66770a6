#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/PaneGeometry.h"

namespace daz {
namespace {

TEST(CasementPanes, RecordAreasAndLengthsOfTheWorkedExample) {
    FrameRecords records;
    const double widthsMm[] = {60, 100, 70, 50};
    for (size_t i = 0; i < 4; ++i)
        records[i].widthMm = widthsMm[i];
    records[5].areaMm2 = 999;  // left over from an earlier product: must be cleared
    records[5].lengthMm = 999;
    std::vector<MemberQuad> quads;
    AddCasementPanes(records, &quads);

    // Pane 1 (fixed, 615 x 1480): top/bottom/left record 0 (60), right record 2 (70), whose two
    // corners run through. Inner opening 485 x 1360.
    //   top, bottom: trapezoid 615 outside, 555 inside (mitre at the left only) x 60 = 35 100
    //   left: 1480 outside, 1360 inside x 60 = 85 200; right: rectangle 70 x 1360 = 95 200
    // Pane 2 (opening): record 1 (100) at top, right, bottom, record 3 (50) at the left, all
    // mitred. Inner opening 465 x 1280.
    //   top, bottom: (615 + 465)/2 x 100 = 54 000; right (1480 + 1280)/2 x 100 = 138 000
    //   left: (1480 + 1280)/2 x 50 = 69 000
    // Lengths are the inner edges: record 0 485 + 485 + 1360, record 1 465 + 1280 + 465.
    struct Expected {
        double areaMm2, lengthMm;
    };
    const Expected expected[] = {
        {35100 + 35100 + 85200, 485 + 485 + 1360},   // 155 400, 2 330
        {54000 + 138000 + 54000, 465 + 1280 + 465},  // 246 000, 2 210
        {95200, 1360},
        {69000, 1280},
    };
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(records[i].areaMm2, i < 4 ? expected[i].areaMm2 : 0);
        EXPECT_DOUBLE_EQ(records[i].lengthMm, i < 4 ? expected[i].lengthMm : 0);
    }

    // Top-right joint of pane 1 (code 2): the top member is square at that end and the mullion
    // member starts below it.
    ASSERT_EQ(quads.size(), 8u);
    const MemberQuad& top = quads[0];
    const MemberQuad& mullion = quads[1];
    EXPECT_EQ(top.record, 0);
    EXPECT_EQ(top.colour, PaneColour::Red);
    EXPECT_DOUBLE_EQ(top.corners[1].x, 815);
    EXPECT_DOUBLE_EQ(top.corners[2].x, 815);  // inner corner moved out to the frame edge
    EXPECT_DOUBLE_EQ(top.corners[2].y, 260);
    EXPECT_EQ(mullion.record, 2);
    EXPECT_EQ(mullion.colour, PaneColour::Blue);
    EXPECT_DOUBLE_EQ(mullion.corners[0].y, 260);   // 200 + top width 60
    EXPECT_DOUBLE_EQ(mullion.corners[1].y, 1620);  // 1680 - bottom width 60
    EXPECT_EQ(quads[7].record, 3);                 // opening light's left side: mullion share
    EXPECT_EQ(quads[7].colour, PaneColour::Blue);
    EXPECT_EQ(quads[4].colour, PaneColour::Green);
}

// One 100 x 200 pane with a different record and width on each side: top 10, right 20,
// bottom 30, left 40 mm. Inner opening (100 - 20 - 40) x (200 - 10 - 30) = 40 x 160.
// Mitred members: top (100 + 40)/2 x 10 = 700, right (200 + 160)/2 x 20 = 3600,
// bottom (100 + 40)/2 x 30 = 2100, left (200 + 160)/2 x 40 = 7200; total 13 600.
// A joint gives the member that runs through the other half of the corner square.
TEST(AddPaneSections, JointsMoveCornerAreaBetweenMembersOnly) {
    struct Case {
        const char* name;
        std::array<int, 4> joints;      // top-left, top-right, bottom-right, bottom-left
        std::array<double, 4> areaMm2;  // top, right, bottom, left
    };
    const Case cases[] = {
        {"mitres", {0, 0, 0, 0}, {700, 3600, 2100, 7200}},
        // vertical through at top-left: half of 40 x 10 moves from top to left
        {"top-left 1", {1, 0, 0, 0}, {700 - 200, 3600, 2100, 7200 + 200}},
        // horizontal through at top-left: to the top
        {"top-left 2", {2, 0, 0, 0}, {700 + 200, 3600, 2100, 7200 - 200}},
        // top-right 20 x 10: half is 100
        {"top-right 1", {0, 1, 0, 0}, {700 - 100, 3600 + 100, 2100, 7200}},
        {"top-right 2", {0, 2, 0, 0}, {700 + 100, 3600 - 100, 2100, 7200}},
        // bottom-right 20 x 30: half is 300
        {"bottom-right 1", {0, 0, 1, 0}, {700, 3600 + 300, 2100 - 300, 7200}},
        {"bottom-right 2", {0, 0, 2, 0}, {700, 3600 - 300, 2100 + 300, 7200}},
        // bottom-left 40 x 30: half is 600
        {"bottom-left 1", {0, 0, 0, 1}, {700, 3600, 2100 - 600, 7200 + 600}},
        {"bottom-left 2", {0, 0, 0, 2}, {700, 3600, 2100 + 600, 7200 - 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameRecords records;
        const double widthsMm[] = {10, 20, 30, 40};
        for (size_t i = 0; i < 4; ++i)
            records[i].widthMm = widthsMm[i];
        const std::array<PointMm, 4> outline{PointMm{0, 0}, PointMm{100, 0}, PointMm{100, 200},
                                             PointMm{0, 200}};
        AddPaneSections(outline,
                        {PaneColour::Red, PaneColour::Red, PaneColour::Red, PaneColour::Red},
                        {0, 1, 2, 3}, records, c.joints);
        const double lengthsMm[] = {40, 160, 40, 160};  // the inner edges, whatever the joints
        for (size_t side = 0; side < 4; ++side) {
            EXPECT_DOUBLE_EQ(records[side].areaMm2, c.areaMm2[side]) << "side " << side;
            EXPECT_DOUBLE_EQ(records[side].lengthMm, lengthsMm[side]) << "side " << side;
        }
    }
}

TEST(AddPaneSections, AddsToWhatTheRecordsHold) {
    FrameRecords records;
    records[0].widthMm = 10;
    records[0].areaMm2 = 5;
    records[0].lengthMm = 1;
    const std::array<PointMm, 4> outline{PointMm{0, 0}, PointMm{100, 0}, PointMm{100, 100},
                                         PointMm{0, 100}};
    AddPaneSections(outline, {}, {0, 0, 0, 0}, records, {0, 0, 0, 0});
    // 100 x 100 less the 80 x 80 opening = 3 600; inner edges 4 x 80 = 320.
    EXPECT_DOUBLE_EQ(records[0].areaMm2, 5 + 3600);
    EXPECT_DOUBLE_EQ(records[0].lengthMm, 1 + 320);
}

TEST(VerticalSlider, BuiltInSectionsAndTheirAreas) {
    FrameRecords records;
    records[7].areaMm2 = 50;  // cleared
    SetVerticalSlider(records);
    // W 1230, H 1480; widths head 72.1, upper jamb 94.8, lower jamb 94.6, interlock 41.8,
    // cill 65.9. Jamb height 1480 - 72.1 - 65.9 = 1342; interlock length 1230 - 94.8 - 94.6 =
    // 1040.6; glazed jamb height 1480 - 72.1 - 41.8 - 65.9 = 1300.2.
    struct Expected {
        const char* name;
        double uf, widthMm, areaMm2, lengthMm;
    };
    const Expected expected[] = {
        {"Head", 2.685, 72.1, 1230 * 72.1, 1230 - 2 * 94.8},    // 88 683, 1 040.4
        {"UpperJamb", 2.775, 94.8, 1342 * 94.8, 1300.2},        // 127 221.6
        {"LowerJamb", 2.81, 94.6, 1342 * 94.6, 1300.2},         // 126 953.2
        {"Interlock", 4.856, 41.8, 1040.6 * 41.8, 2 * 1040.6},  // 43 497.08, 2 081.2
        {"Cill", 2.72, 65.9, 1230 * 65.9, 1230 - 2 * 94.6},     // 81 057, 1 040.8
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(records[i].name, expected[i].name);
        EXPECT_DOUBLE_EQ(records[i].uf, expected[i].uf);
        EXPECT_DOUBLE_EQ(records[i].widthMm, expected[i].widthMm);
        EXPECT_NEAR(records[i].areaMm2, expected[i].areaMm2, 1e-6);
        EXPECT_NEAR(records[i].lengthMm, expected[i].lengthMm, 1e-9);
    }
    EXPECT_EQ(records[7].areaMm2, 0);
}

TEST(ReferenceSize, SetsTheGeometryOfTheType) {
    struct Case {
        ProductType type;
        double widthMm, heightMm;
        const char* name;
    };
    const Case cases[] = {
        {ProductType::TopSwing, 1230, 1480, "Top Swing"},
        {ProductType::BiFold, 2500, 2180, "BiFold"},
        {ProductType::HingeDoorSingle, 1230, 2180, "Hinge Door Single"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowGeometry geometry;
        SetReferenceSize(geometry, c.type);
        EXPECT_EQ(geometry.refWidthMm, c.widthMm);
        EXPECT_EQ(geometry.refHeightMm, c.heightMm);
        EXPECT_EQ(geometry.productType, c.name);
    }
}

}  // namespace
}  // namespace daz
