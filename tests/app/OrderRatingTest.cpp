// Order lists rated at actual size: the reference-size identity over the sample data, the frame
// fraction as a window grows, a worked example by hand, the job's sums and rows that cannot be
// rated.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "SampleFormTest.h"
#include "app/OrderRating.h"
#include "app/OrderSchedule.h"
#include "app/ProductChoice.h"
#include "calc/ActualSize.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/Text.h"
#include "core/Utf8Path.h"

namespace daz {
namespace {

class OrderRatingTest : public SampleFormTest {
  protected:
    // Every type and system the sample offers (marked and legacy ones too), chosen with the
    // defaults `rate` takes, as (type, system) pairs.
    std::vector<std::pair<std::string, std::string>> AllProducts() {
        MainForm& f = StartForm();
        f.ShowAllData();
        f.ShowLegacyChange(true);
        std::vector<std::pair<std::string, std::string>> out;
        for (size_t t = 0; t < f.product().types.items.size(); ++t) {
            f.TypeChange(static_cast<int>(t));
            for (const std::string& system : f.product().systems.items)
                out.emplace_back(f.product().types.items[t], FieldAt(system, 0));
        }
        return out;
    }

    OrderResult RateCsv(const std::string& csv, OrderJobOptions job = {}) {
        OrderRater rater(dir.path(), clock);
        RulePackSet rules = LoadRulePacks(dir.path() / "rules");
        return rater.Rate(ReadScheduleCsv(csv), job, rules);
    }
};

TEST_F(OrderRatingTest, AtTheReferenceSizeEveryProductIsItsEn14351UValueExactly) {
    CopySample();
    int rated = 0;
    for (const auto& [type, system] : AllProducts()) {
        // A door with a panel choice in each of its infills.
        for (const std::optional<Infill> infill :
             {std::optional<Infill>(), std::optional(Infill::Glazed),
              std::optional(Infill::HalfGlazed)}) {
            SCOPED_TRACE(type + " / " + system + " / " +
                         (infill ? std::string(InfillWord(*infill)) : "default"));
            MainForm& f = StartForm();
            ProductChoice choice;
            choice.type = type;
            choice.system = system;
            choice.showAll = choice.showLegacy = true;
            choice.infill = infill;
            choice.glassLine = f.dataset().Lines(Section::GlassFull)[0];
            ASSERT_FALSE(ApplyProductChoice(f, choice).has_value());
            const CalcState& s = f.calc().State();
            if (!s.performanceDetermined || (infill && !s.panelChoiceShown))
                continue;
            const double ug = ReadNumber(Trim(s.glassUgText), 0);
            const double psi = s.records[0].psi;
            const SizeMm ref = ReferenceSize(s.type);
            const ActualSize a = RateAtSize(s, ug, psi, ref.width, ref.height);
            EXPECT_TRUE(a.determined);
            EXPECT_EQ(a.uValue, UValueEN14351(s, ug, psi));
            EXPECT_EQ(a.frameFraction, IsCasementFamily(s.type) ? s.geometry.frameFractionEN
                                                                : s.geometry.frameFraction);
            ++rated;
        }
    }
    EXPECT_GE(rated, 16);  // every type of the sample, several systems of some, door infills
}

TEST_F(OrderRatingTest, FrameFractionFallsAsAProductGrows) {
    CopySample();
    for (const auto& [type, system] : AllProducts()) {
        SCOPED_TRACE(type + " / " + system);
        MainForm& f = StartForm();
        ProductChoice choice;
        choice.type = type;
        choice.system = system;
        choice.showAll = choice.showLegacy = true;
        choice.glassLine = f.dataset().Lines(Section::GlassFull)[0];
        ASSERT_FALSE(ApplyProductChoice(f, choice).has_value());
        const CalcState& s = f.calc().State();
        if (!s.performanceDetermined)
            continue;
        const SizeMm ref = ReferenceSize(s.type);
        double last = 1;
        for (double scale : {0.8, 1.0, 1.5, 2.0, 3.0}) {
            const ActualSize a = RateAtSize(s, 1.0, 0.05, ref.width * scale, ref.height * scale);
            ASSERT_TRUE(a.determined) << scale;
            EXPECT_LT(a.frameFraction, last) << scale;
            last = a.frameFraction;
        }
    }
}

TEST(OrderWorkedExample, CasementByHandAndTheJobsSums) {
    // A casement framed by a 70 mm vent frame of Uf 1.3, glass Ug 1.0, edge psi 0.05, at
    // 1000 x 1200 mm: the light is 860 x 1060 mm = 0.9116 m², the frame 1.2 - 0.9116 = 0.2884 m²,
    // the glass edge 2 (0.86 + 1.06) = 3.84 m;
    // U = (0.9116 x 1.0 + 0.2884 x 1.3 + 3.84 x 0.05) / 1.2 = 1.47852 / 1.2 = 1.2321.
    CalcState s;
    s.type = ProductType::Casement;
    s.records[1].uf = 1.3;
    s.records[1].widthMm = 70;
    s.geometry.ventUf = 1.3;
    const ActualSize a = RateAtSize(s, 1.0, 0.05, 1000, 1200);
    ASSERT_TRUE(a.determined);
    EXPECT_NEAR(a.windowAreaM2, 1.2, 1e-12);
    EXPECT_NEAR(a.glazedAreaM2, 0.9116, 1e-12);
    EXPECT_NEAR(a.frameAreaM2, 0.2884, 1e-12);
    EXPECT_NEAR(a.glazedEdgeM, 3.84, 1e-12);
    EXPECT_NEAR(a.frameFraction, 0.2884 / 1.2, 1e-12);
    EXPECT_NEAR(a.uValue, 1.2321, 1e-12);

    // Job: 2 of those (U 1.2321, g 0.5) and 1 door of 0.54 m² (U 1.5, g 0.3).
    // Area 2 x 1.2 + 0.54 = 2.94 m²;
    // U = (2.4 x 1.2321 + 0.54 x 1.5) / 2.94 = (2.95704 + 0.81) / 2.94 = 3.76704 / 2.94
    // = 1.281306... g = (2.4 x 0.5 + 0.54 x 0.3) / 2.94 = 1.362 / 2.94 = 0.463265...
    OrderItem window;
    window.quantity = 2;
    window.areaM2 = 1.2;
    window.uValue = 1.2321;
    window.gValue = 0.5;
    OrderItem door;
    door.areaM2 = 0.54;
    door.uValue = 1.5;
    door.gValue = 0.3;
    const OrderJobTotals job = SumJob({window, door});
    EXPECT_EQ(job.items, 2);
    EXPECT_EQ(job.quantity, 3);
    EXPECT_NEAR(job.areaM2, 2.94, 1e-12);
    ASSERT_TRUE(job.uAreaWeighted && job.gAreaWeighted);
    EXPECT_NEAR(*job.uAreaWeighted, 3.76704 / 2.94, 1e-12);
    EXPECT_NEAR(*job.gAreaWeighted, 1.362 / 2.94, 1e-12);

    // One item whose U is not known leaves the job's U not known, never a guess.
    door.uValue.reset();
    EXPECT_FALSE(SumJob({window, door}).uAreaWeighted.has_value());
}

TEST_F(OrderRatingTest, ItemsAreRatedAtTheirSizeWithTheirAddOns) {
    CopySample(true);
    const OrderResult r = RateCsv(
        "reference,quantity,width_mm,height_mm,type,system,coupler_psi,coupler_length_m,cill_u,"
        "cill_area_m2\n"
        "W1,2,1230,1480,Casement,Ventra 70,,,,\n"
        "W2,1,1230,1480,Casement,Ventra 70,0.04,1.48,1.6,0.185\n"
        "W3,1,600,900,Casement,Ventra 70,0.04,,,\n");
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].message;
    ASSERT_EQ(r.items.size(), 3u);
    const OrderItem& w1 = r.items[0];
    const OrderItem& w2 = r.items[1];
    EXPECT_EQ(w1.line, 2);
    ASSERT_TRUE(w1.uValue && w2.uValue);
    // The add-ons' heat loss over the window's own area.
    EXPECT_NEAR(*w2.uValue, *w1.uValue + (0.04 * 1.48 + 1.6 * 0.185) / 1.8204, 1e-12);
    EXPECT_EQ(w1.windowU, w2.windowU);
    // A coupler without its length: the U is not known, and says why.
    EXPECT_FALSE(r.items[2].uValue.has_value());
    ASSERT_FALSE(r.items[2].notKnown.empty());
    EXPECT_NE(r.items[2].notKnown[0].find("length"), std::string::npos);
    // The smaller window has more frame for its size.
    EXPECT_GT(r.items[2].frameFraction, w1.frameFraction);
    EXPECT_EQ(w1.referenceSize, "1230 x 1480 mm");
    EXPECT_FALSE(w1.referenceBand.empty());
    EXPECT_EQ(r.job.quantity, 4);
    EXPECT_FALSE(r.job.uAreaWeighted.has_value());
}

TEST_F(OrderRatingTest, NewDwellingsAreJudgedOnTheUValueAtSizeAlone) {
    CopySample(true);
    // A wide window with a coupler and a poor cill: U above both the 1.4 limit of replacement
    // work and the 1.6 limit of new dwellings, reference band B.
    const std::string csv =
        "width_mm,height_mm,type,system,coupler_psi,coupler_length_m,cill_u,cill_area_m2\n"
        "2400,1200,Casement,Ventra 70,0.04,1.2,3.0,0.6\n"
        "1000,2100,Hinge Door Single,Ventra Door,,,,\n";
    OrderJobOptions job;
    job.today = ToDateNumber(2026, 12, 12);
    job.work = OrderWork::Existing;
    const OrderResult existing = RateCsv(csv, job);
    job.work = OrderWork::New;
    const OrderResult fresh = RateCsv(csv, job);
    ASSERT_EQ(existing.items.size(), 2u);
    ASSERT_EQ(fresh.items.size(), 2u);
    ASSERT_GT(*existing.items[0].uValue, 1.65);
    EXPECT_EQ(existing.items[0].referenceBand, "B");
    EXPECT_EQ(existing.items[0].verdict.verdict, Verdict::Pass);  // by its band
    EXPECT_EQ(existing.items[0].verdict.decidedBy, Decider::Band);
    EXPECT_EQ(fresh.items[0].verdict.verdict, Verdict::Fail);
    // ... against the pack for new dwellings in force on the day.
    EXPECT_EQ(fresh.rule, "england-2022-new");
    EXPECT_EQ(existing.rule, "england-2022");
    // A full panel door has no glass: no solar gain, not the named glass's g.
    EXPECT_EQ(fresh.items[1].glassG, 0.0);
    EXPECT_EQ(fresh.items[1].gValue, 0.0);
}

// The job's dates choose the pack under its transition: a new dwelling applied for before the
// 2026 rules and started within their transition keeps the 2021 rules.
TEST_F(OrderRatingTest, TheJobsDatesChooseThePackInForce) {
    CopySample(true);
    const std::string csv = "width_mm,height_mm,type,system\n1230,1480,Casement,Ventra 70\n";
    struct Case {
        OrderWork work;
        std::optional<DateNumber> application, commencement;
        bool higherRisk;
        std::string rule;  // "" when no pack may judge (the reason is in the rule's name)
    };
    const Case cases[] = {
        {OrderWork::New, std::nullopt, std::nullopt, false, "england-2022-new"},  // today
        {OrderWork::New, 20270110, 20270501, false, "england-2022-new"},
        {OrderWork::New, 20270110, 20280324, false, "england-2026-new"},
        {OrderWork::New, 20270324, 20270501, false, "england-2026-new"},
        {OrderWork::New, 20270401, 20270501, true, "england-2022-new"},
        {OrderWork::New, 20271001, 20271101, true, "england-2026-new"},
        {OrderWork::New, 20270110, std::nullopt, false, ""},  // the start decides: not given
        {OrderWork::Existing, std::nullopt, 20280101, false, "england-2022"},
    };
    for (const Case& c : cases) {
        OrderJobOptions job;
        job.today = ToDateNumber(2026, 12, 12);
        job.work = c.work;
        job.application = c.application;
        job.commencement = c.commencement;
        job.higherRisk = c.higherRisk;
        const OrderResult r = RateCsv(csv, job);
        EXPECT_EQ(r.rule, c.rule) << r.ruleName << " for " << job.application.value_or(0) << " / "
                                  << job.commencement.value_or(0);
        if (c.rule.empty()) {
            EXPECT_NE(r.ruleName.find("not judged"), std::string::npos) << r.ruleName;
        }
    }
}

TEST_F(OrderRatingTest, BadRowsAreReportedByLineAndTheOthersStillRated) {
    CopySample(true);
    const OrderResult r = RateCsv(
        "reference,width_mm,height_mm,type,system\n"
        "\"Kitchen, left\",1000,1200,Casement,Ventra 70\n"   // line 2: quoted comma, rated
        "B,1000,1200,Casement,Nowhere 99\n"                  // 3: unknown system
        "C,0,1200,Casement,Ventra 70\n"                      // 4: width 0
        "D,1000,-5,Casement,Ventra 70\n"                     // 5: negative
        "E,wide,1200,Casement,Ventra 70\n"                   // 6: text in a number column
        "F,100,100,Casement,Ventra 70\n"                     // 7: smaller than its frame
        "\"G\nsecond line\",1000,1200,Casement,Ventra 70\n"  // 8-9: a line break in quotes
        "H,1000,1200,Casement,Ventra 70,extra\n");           // 10: more fields than columns
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].reference, "Kitchen, left");
    EXPECT_EQ(r.items[1].line, 8);
    struct Expected {
        int line;
        const char* says;
    };
    const Expected expected[] = {
        {3, "system \"Nowhere 99\" is not offered for Casement; offered: "},
        {4, "width_mm must be above 0, not \"0\""},
        {5, "height_mm must be above 0, not \"-5\""},
        {6, "width_mm \"wide\" is not a number"},
        {7, "100 x 100 mm is too small for the frame sections of Casement, Ventra 70"},
        {10, "more fields than the header names: \"extra\""},
    };
    ASSERT_EQ(r.errors.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(r.errors[i].line, expected[i].line);
        EXPECT_NE(r.errors[i].message.find(expected[i].says), std::string::npos)
            << r.errors[i].message;
    }
    // The job never passes over rows nobody rated.
    EXPECT_NE(r.job.verdict.verdict, Verdict::Pass);
}

// A list reads the dataset once: its products come from that reading, also one built after the
// file has gone, and the same as a list read whole gives; without the file every row says why.
TEST_F(OrderRatingTest, TheListReadsTheDatasetOnceForAllItsProducts) {
    CopySample(true);
    const OrderSchedule schedule = ReadScheduleCsv(
        "reference,width_mm,height_mm,type,system\n"
        "A,1000,1200,Casement,Ventra 70\n"
        "B,2400,2100,Patio,Glidemaster 65\n"
        "C,900,2100,Hinge Door Single,Ventra Door\n");
    const RulePackSet rules = LoadRulePacks(dir.path() / "rules");
    const OrderResult expected = OrderRater(dir.path(), clock).Rate(schedule, {}, rules);
    ASSERT_EQ(expected.items.size(), 3u);

    const std::filesystem::path file = dir.path() / "DAZ.DAT";
    OrderRater rater(dir.path(), clock);
    const OrderResult r = rater.Rate(schedule, {}, rules, [&](size_t done, size_t) {
        if (done == 1)
            std::filesystem::remove(file);
        return true;
    });
    ASSERT_TRUE(r.errors.empty()) << r.errors[0].message;
    ASSERT_EQ(r.items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.items[i].uValue, expected.items[i].uValue);
        EXPECT_EQ(r.items[i].fingerprint, expected.items[i].fingerprint);
    }
    EXPECT_EQ(r.job.fingerprint, expected.job.fingerprint);

    const OrderResult missing = OrderRater(dir.path(), clock).Rate(schedule, {}, rules);
    EXPECT_TRUE(missing.items.empty());
    ASSERT_EQ(missing.errors.size(), 3u);
    for (const OrderError& e : missing.errors)
        EXPECT_EQ(e.message,
                  "the dataset cannot be loaded (" + PathToUtf8(file) + ": no such file)");
}

TEST_F(OrderRatingTest, SchedulesThatCannotBeReadSayWhere) {
    CopySample(true);
    EXPECT_EQ(RateCsv("reference,width_mm\n\"open,1\n").errors.at(0).message,
              "line 2: a quoted field is not closed");
    EXPECT_NE(RateCsv("width_mm,height_mm,type,system,colour\n1000,1000,Casement,Ventra 70,red\n")
                  .errors.at(0)
                  .message.find("unknown column \"colour\""),
              std::string::npos);

    const OrderSchedule json = ReadScheduleJson(
        "{\"items\": [\n"
        "  {\"reference\": \"A\", \"width_mm\": 1000, \"height_mm\": 1200,\n"
        "   \"type\": \"Casement\", \"system\": \"Ventra 70\", \"foam\": false},\n"
        "  {\"reference\": \"B\", \"width_mm\": [1], \"height_mm\": 1200}\n"
        "]}");
    ASSERT_TRUE(json.error.empty()) << json.error;
    OrderRater rater(dir.path(), clock);
    const OrderResult r = rater.Rate(json, {}, LoadRulePacks(dir.path() / "rules"));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].line, 2);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].line, 4);
    EXPECT_EQ(ReadScheduleJson("[{\"a\": 1,}]").error, "line 1: expected a quoted key");
}

}  // namespace
}  // namespace daz
