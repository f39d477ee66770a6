#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "../support/TempFolder.h"
#include "calc/Compliance.h"
#include "calc/RulePack.h"
#include "core/Utf8Path.h"

namespace daz {
namespace {

const RulePackSet& ShippedPacks() {
    static const RulePackSet set = LoadRulePacks(std::string(DAZ_SAMPLE_DATA_DIR) + "/rules");
    return set;
}

// Every pack file of the folder reads without an error and is used.
TEST(ShippedRulePacks, ReadWithoutErrors) {
    for (const RulePackError& e : ShippedPacks().errors)
        ADD_FAILURE() << e.Text();
    size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(DAZ_SAMPLE_DATA_DIR) + "/rules"))
        files += entry.path().extension() == ".rules";
    EXPECT_EQ(ShippedPacks().packs.size(), files);
    EXPECT_GE(files, 11u);
}

TEST(ShippedRulePacks, ThePackInForceChangesOnEachInForceDate) {
    struct Case {
        Nation nation;
        DateNumber date;
        const char* id;  // "" for none
    };
    const Case cases[] = {
        {Nation::England, 20100930, ""},
        {Nation::England, 20101001, "england-2010"},
        {Nation::England, 20140405, "england-2010"},
        {Nation::England, 20140406, "england-2014"},
        {Nation::England, 20220614, "england-2014"},
        {Nation::England, 20220615, "england-2022"},
        {Nation::England, 20301231, "england-2022"},
        {Nation::Wales, 20221122, ""},
        {Nation::Wales, 20221123, "wales-2022"},
        {Nation::Scotland, 20230131, ""},
        {Nation::Scotland, 20230201, "scotland-2023"},
        {Nation::Ireland, 20221024, ""},
        {Nation::Ireland, 20221025, "ireland-2022"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NationKey(c.nation)) + " " + std::to_string(c.date));
        const RulePack* pack = PackInForce(ShippedPacks().packs, c.nation, c.date);
        EXPECT_EQ(pack ? pack->id : "", c.id);
        // The window, rate and batch judge by RuleOn: the same packs, work in existing dwellings.
        const RuleInForce rule = RuleOn(ShippedPacks(), c.nation, c.date);
        EXPECT_EQ(rule.refusal, nullptr);
        EXPECT_EQ(rule.pack, pack);
    }
}

TEST(NationFromKey, KeysNamesAndIreland) {
    EXPECT_EQ(NationFromKey("wales"), Nation::Wales);
    EXPECT_EQ(NationFromKey(" Scotland "), Nation::Scotland);
    EXPECT_EQ(NationFromKey("ireland"), Nation::Ireland);
    EXPECT_EQ(NationFromKey("ROI"), Nation::Ireland);
    EXPECT_EQ(NationFromKey("Republic of Ireland"), Nation::Ireland);
    EXPECT_EQ(NationFromKey("northern ireland"), std::nullopt);
    EXPECT_EQ(NationKeyList(), "england, wales, scotland or ireland");
    EXPECT_EQ(WorkFromKey("New"), Work::New);
    EXPECT_EQ(WorkFromKey("replacement"), std::nullopt);
    EXPECT_EQ(WorkName(Work::New), "new dwellings");
    EXPECT_EQ(WorkText(Work::Existing, Building::NonDomestic),
              "work in existing buildings other than dwellings");
}

std::optional<DateNumber> D(const char* iso) {
    return ParseIsoDate(iso);
}

// The id of the pack for a job, "none", or "refused: why".
std::string JobRule(const RulePackSet& set, const JobContext& job) {
    const RuleInForce rule = RuleForJob(set, job);
    if (rule.refusal) {
        std::string why = rule.refusal->Text();
        std::replace(why.begin(), why.end(), '\\', '/');
        return "refused: " + why;
    }
    return rule.pack ? rule.pack->id : "none";
}

// The transition rule on both sides of every date of the shipped packs: new dwellings in England
// (2022: applied before 15 June 2022 and commenced before 15 June 2023 keeps the earlier rules;
// 2026: 24 March 2027 and 24 March 2028, higher-risk buildings 24 September 2027 and 2028), work
// in existing dwellings, a pack without a transition, and the dates that leave it open.
TEST(RuleForJob, TheTransitionDecidesFromTheJobsDates) {
    const std::nullopt_t none = std::nullopt;
    const std::string needed2026 =
        "refused: the commencement date is needed: Approved Document L 2026, new dwellings "
        "(England) applies to new dwellings unless the application was made before 2027-03-24 "
        "and the work commenced before 2028-03-24";
    struct Case {
        Nation nation;
        Work work;
        std::optional<DateNumber> application, commencement;
        bool higherRisk;
        std::string rule;
        Building building = Building::Dwelling;
    };
    const Nation E = Nation::England;
    const Work N = Work::New;
    const Work X = Work::Existing;
    const Case cases[] = {
        // No date at all, or dates in the wrong order: nothing can be chosen.
        {E, N, none, none, false,
         "refused: the job has no date: the application date or the commencement date is needed"},
        {E, N, D("2023-01-02"), D("2023-01-01"), false,
         "refused: the commencement date 2023-01-01 is before the application date 2023-01-02"},
        // 2022 edges: before the first new-dwelling pack there is no rule.
        {E, N, none, D("2022-06-14"), false, "none"},
        {E, N, none, D("2022-06-15"), false, "england-2022-new"},
        {E, N, D("2022-06-14"), D("2023-06-14"), false, "none"},
        {E, N, D("2022-06-14"), D("2023-06-15"), false, "england-2022-new"},
        {E, N, D("2022-06-15"), D("2022-06-15"), false, "england-2022-new"},
        // An application before 2027 without a commencement date: 2026 applies if the work
        // starts from 24 March 2028, so the date is needed.
        {E, N, D("2022-06-14"), none, false, needed2026},
        {E, N, D("2027-03-23"), none, false, needed2026},
        // 2026 edges.
        {E, N, D("2027-03-23"), D("2028-03-23"), false, "england-2022-new"},
        {E, N, D("2027-03-23"), D("2028-03-24"), false, "england-2026-new"},
        {E, N, D("2027-03-24"), none, false, "england-2026-new"},
        {E, N, D("2027-03-24"), D("2027-03-24"), false, "england-2026-new"},
        {E, N, none, D("2027-03-23"), false, "england-2022-new"},
        {E, N, none, D("2027-03-24"), false, "england-2026-new"},
        // Unstarted older applications are caught by the newest pack once its transition ends.
        {E, N, D("2022-01-01"), D("2028-03-24"), false, "england-2026-new"},
        {E, N, D("2022-01-01"), D("2028-03-23"), false, "england-2022-new"},
        // Higher-risk buildings: six months later on both dates.
        {E, N, D("2027-03-24"), D("2027-04-01"), true, "england-2022-new"},
        {E, N, D("2027-09-23"), D("2028-09-23"), true, "england-2022-new"},
        {E, N, D("2027-09-23"), D("2028-09-24"), true, "england-2026-new"},
        {E, N, D("2027-09-24"), none, true, "england-2026-new"},
        {E, N, none, D("2027-09-23"), true, "england-2022-new"},
        {E, N, none, D("2027-09-24"), true, "england-2026-new"},
        {E, N, D("2027-09-23"), none, true,
         "refused: the commencement date is needed: Approved Document L 2026, new dwellings "
         "(England) applies to new dwellings (higher-risk) unless the application was made "
         "before 2027-09-24 and the work commenced before 2028-09-24"},
        // Work in existing dwellings: replacement work has no application, so the date of the
        // work decides; an extension applied for in time keeps the 2014 figures.
        {E, X, none, D("2022-06-14"), false, "england-2014"},
        {E, X, none, D("2022-06-15"), false, "england-2022"},
        {E, X, D("2022-06-14"), D("2023-06-14"), false, "england-2014"},
        {E, X, D("2022-06-14"), D("2023-06-15"), false, "england-2022"},
        {E, X, D("2022-06-15"), none, false, "england-2022"},
        {E, X, none, D("2030-01-01"), false, "england-2022"},
        {E, X, D("2022-06-14"), none, false,
         "refused: the commencement date is needed: Approved Document L 2021 (England) applies "
         "to work in existing dwellings unless the application was made before 2022-06-15 and "
         "the work commenced before 2023-06-15"},
        // A pack without a transition judges work from its in-force date on.
        {Nation::Wales, X, D("2022-01-01"), D("2022-11-22"), false, "none"},
        {Nation::Wales, X, D("2022-01-01"), D("2022-11-23"), false, "wales-2022"},
        {Nation::Wales, X, D("2022-11-23"), none, false, "wales-2022"},
        {Nation::Wales, X, D("2022-11-22"), none, false,
         "refused: the commencement date is needed: Approved Document L 2022 (Wales) applies to "
         "work in existing dwellings commenced from 2022-11-23"},
        // Each nation, work and building has its own packs.
        {Nation::Wales, N, none, D("2025-01-01"), false, "none"},
        {Nation::Scotland, N, none, D("2025-01-01"), false, "none"},
        {Nation::Scotland, N, none, D("2023-01-31"), false, "none", Building::NonDomestic},
        {Nation::Scotland, N, none, D("2023-02-01"), false, "scotland-2023-non-domestic-new",
         Building::NonDomestic},
        {Nation::Scotland, X, none, D("2023-02-01"), false, "scotland-2023-non-domestic-existing",
         Building::NonDomestic},
        {Nation::Ireland, N, none, D("2022-10-24"), false, "none"},
        {Nation::Ireland, N, none, D("2022-10-25"), false, "ireland-2022-new"},
        {Nation::Ireland, X, none, D("2022-10-25"), false, "ireland-2022"},
    };
    for (const Case& c : cases) {
        JobContext job{c.nation, c.work, c.application, c.commencement, c.higherRisk, c.building};
        SCOPED_TRACE(std::string(NationKey(c.nation)) + " " + std::string(WorkKey(c.work)) +
                     " applied " + (c.application ? FormatIsoDate(*c.application) : "-") +
                     " commenced " + (c.commencement ? FormatIsoDate(*c.commencement) : "-") +
                     (c.higherRisk ? " higher-risk" : ""));
        EXPECT_EQ(JobRule(ShippedPacks(), job), c.rule);
    }
}

// Work in existing dwellings with only its date is what RuleOn judges: the two never differ.
TEST(RuleForJob, ReplacementWorkOnADateIsRuleOn) {
    for (Nation nation : kNations) {
        for (DateNumber date : {20100930, 20101001, 20140406, 20220614, 20220615, 20221123,
                                20230201, 20270324, 20300101}) {
            SCOPED_TRACE(std::string(NationKey(nation)) + " " + std::to_string(date));
            const RuleInForce job =
                RuleForJob(ShippedPacks(), {nation, Work::Existing, std::nullopt, date});
            const RuleInForce on = RuleOn(ShippedPacks(), nation, date);
            EXPECT_EQ(job.pack, on.pack);
            EXPECT_EQ(job.refusal, on.refusal);
        }
    }
}

// A pack put together in code, without higher-risk dates, holds higher-risk buildings to its
// general dates rather than to none.
TEST(RuleForJob, AHandMadePackGivesHigherRiskBuildingsItsOwnDates) {
    RulePackSet set;
    set.packs.emplace_back();
    set.packs[0].id = "made";
    set.packs[0].inForce = 20200101;
    for (const bool higherRisk : {false, true}) {
        SCOPED_TRACE(higherRisk);
        EXPECT_EQ(JobRule(set, {Nation::England, Work::Existing, std::nullopt, D("2019-12-31"),
                                higherRisk, Building::Dwelling}),
                  "none");
        EXPECT_EQ(JobRule(set, {Nation::England, Work::Existing, std::nullopt, D("2020-01-01"),
                                higherRisk, Building::Dwelling}),
                  "made");
    }
}

// A job's refusal is judged "not judged" with its reason, and travels with copies of the rule.
TEST(RuleForJob, AnUndecidedJobIsNotJudged) {
    RuleInForce copy;
    {
        JobContext job;
        job.work = Work::New;
        const RuleInForce rule = RuleForJob(ShippedPacks(), job);
        copy = rule;
    }
    const ComplianceVerdict v = JudgeInForce(copy, ProductKind::Window, 1.0, "A");
    EXPECT_EQ(v.verdict, Verdict::NotJudged);
    EXPECT_EQ(v.Summary(),
              "not judged: the job has no date: the application date or the "
              "commencement date is needed");
}

// The figures themselves, so that a changed pack is a deliberate change here too.
TEST(ShippedRulePacks, Figures) {
    struct Case {
        const char* id;
        ProductKind kind;
        double uMax;       // 0: none
        const char* band;  // "": none
    };
    const Case cases[] = {
        {"england-2010", ProductKind::Window, 1.6, "C"},
        {"england-2010", ProductKind::Door, 1.8, ""},
        {"england-2010", ProductKind::GlazedDoor, 1.8, ""},
        {"england-2014", ProductKind::Window, 1.6, "C"},
        {"england-2014", ProductKind::Door, 1.8, "E"},
        {"england-2022", ProductKind::Window, 1.4, "B"},
        {"england-2022", ProductKind::GlazedDoor, 1.4, "C"},
        {"england-2022", ProductKind::Door, 1.4, "B"},
        {"england-2022", ProductKind::Rooflight, 2.2, ""},
        {"wales-2022", ProductKind::Window, 1.4, "B"},
        {"wales-2022", ProductKind::GlazedDoor, 1.4, "C"},
        {"wales-2022", ProductKind::Door, 1.4, "B"},
        {"scotland-2023", ProductKind::Window, 1.4, "B"},
        {"scotland-2023", ProductKind::Door, 0, ""},
        {"england-2022-new", ProductKind::Window, 1.6, ""},
        {"england-2022-new", ProductKind::Door, 1.6, ""},
        {"england-2022-new", ProductKind::Rooflight, 2.2, ""},
        {"england-2026-new", ProductKind::Window, 1.6, ""},
        {"england-2026-new", ProductKind::GlazedDoor, 1.6, ""},
        {"england-2026-new", ProductKind::Rooflight, 0, ""},
        {"scotland-2023-non-domestic-new", ProductKind::Window, 1.6, ""},
        {"scotland-2023-non-domestic-new", ProductKind::Door, 1.4, ""},
        {"scotland-2023-non-domestic-new", ProductKind::Rooflight, 2.2, ""},
        {"scotland-2023-non-domestic-existing", ProductKind::Window, 1.6, "B"},
        {"scotland-2023-non-domestic-existing", ProductKind::GlazedDoor, 1.4, ""},
        {"ireland-2022", ProductKind::Window, 1.4, ""},
        {"ireland-2022", ProductKind::Door, 1.4, ""},
        {"ireland-2022-new", ProductKind::Window, 1.4, ""},
        {"ireland-2022-new", ProductKind::Rooflight, 1.4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::string(ProductKindKey(c.kind)));
        const RulePack* pack = nullptr;
        for (const RulePack& p : ShippedPacks().packs) {
            if (p.id == c.id)
                pack = &p;
        }
        ASSERT_NE(pack, nullptr);
        const KindLimits& limits = pack->Limits(c.kind);
        EXPECT_EQ(limits.uMax.value_or(0), c.uMax);
        EXPECT_EQ(limits.bandMin, c.band);
    }
}

// Every limit of every shipped pack: met at the limit, missed just past it.
TEST(Judge, AtEachLimitAndJustPastIt) {
    for (const RulePack& pack : ShippedPacks().packs) {
        for (ProductKind kind : kProductKinds) {
            SCOPED_TRACE(pack.id + " " + std::string(ProductKindKey(kind)));
            const KindLimits& limits = pack.Limits(kind);
            if (!limits.HasLimit()) {
                EXPECT_EQ(Judge(pack, kind, 1.0, "A").verdict, Verdict::NoLimit);
                continue;
            }
            if (limits.uMax) {
                const double u = *limits.uMax;
                const ComplianceVerdict at = Judge(pack, kind, u, "G");
                EXPECT_EQ(at.verdict, Verdict::Pass);
                EXPECT_EQ(at.decidedBy, Decider::U);
                // Declared to two figures: 1.449 is declared 1.4, 1.45 is 1.5.
                EXPECT_EQ(Judge(pack, kind, u + 0.049, "G").verdict, Verdict::Pass);
                EXPECT_EQ(Judge(pack, kind, u + 0.05, "G").verdict, Verdict::Fail);
                EXPECT_EQ(Judge(pack, kind, u + 0.1, "").verdict, Verdict::Fail);
            }
            if (!limits.bandMin.empty()) {
                const int rank = BandRank(limits.bandMin);
                const ComplianceVerdict at = Judge(pack, kind, 9.0, limits.bandMin);
                EXPECT_EQ(at.verdict, Verdict::Pass);
                EXPECT_EQ(at.decidedBy, Decider::Band);
                const char* worse[] = {"A++", "A+", "A", "B", "C", "D", "E", "F", "G"};
                EXPECT_EQ(Judge(pack, kind, 9.0, worse[rank + 1]).verdict, Verdict::Fail);
                EXPECT_EQ(Judge(pack, kind, std::nullopt, worse[rank + 1]).verdict, Verdict::Fail);
            }
            EXPECT_EQ(Judge(pack, kind, std::nullopt, "npd").verdict, Verdict::NotRated);
        }
    }
}

TEST(Judge, VerdictTexts) {
    const RulePack* pack = PackInForce(ShippedPacks().packs, Nation::England, 20250101);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(Judge(*pack, ProductKind::Window, 1.3, "C").Summary(),
              "Approved Document L 2021 (England), window: pass (U <= 1.4 W/m2K)");
    EXPECT_EQ(Judge(*pack, ProductKind::Window, 1.6, "B").Summary(),
              "Approved Document L 2021 (England), window: pass (band B or better)");
    EXPECT_EQ(Judge(*pack, ProductKind::Door, 1.6, "C").Summary(),
              "Approved Document L 2021 (England), door: fail (needs U <= 1.4 W/m2K or band B "
              "or better)");
    EXPECT_EQ(JudgeInForce(nullptr, ProductKind::Window, 1.0, "A").verdict, Verdict::NoRule);
}

TEST(ProductKindOf, DoorsBySinglePanelInfill) {
    EXPECT_EQ(ProductKindOf(ProductType::Casement, Infill::FullPanel), ProductKind::Window);
    EXPECT_EQ(ProductKindOf(ProductType::VerticalSlider, Infill::Glazed), ProductKind::Window);
    EXPECT_EQ(ProductKindOf(ProductType::Patio, Infill::Glazed), ProductKind::GlazedDoor);
    EXPECT_EQ(ProductKindOf(ProductType::HingeDoorSingle, Infill::Glazed), ProductKind::GlazedDoor);
    EXPECT_EQ(ProductKindOf(ProductType::HingeDoorSingle, Infill::HalfGlazed), ProductKind::Door);
}

TEST(ReadRulePack, ErrorsNameFileAndLine) {
    const std::string head = "id = x\nname = X\nnation = england\nin-force = 2022-06-15\n";
    struct Case {
        std::string text;
        const char* error;  // "" for none
    };
    const Case cases[] = {
        {head + "[window]\nu-max = 1.4\nu-source = Table 4.2\n", ""},
        {head + "[window]\nu-max = 1.4\n", "p.rules:6: u-max in [window] has no u-source"},
        {head + "[window]\nband-min = B\n", "p.rules:6: band-min in [window] has no band-source"},
        {head + "[window]\nu-max = 1,4\nu-source = s\n",
         "p.rules:6: u-max \"1,4\" is not a U value in W/m2K (for example 1.4)"},
        {head + "[window]\nband-min = H\nband-source = s\n",
         "p.rules:6: band-min \"H\" is not a band A++, A+, A, B, C, D, E, F or G"},
        {head + "[windows]\n", "p.rules:5: unknown section [windows]"},
        {head + "[window\n", "p.rules:5: a section line ends in \"]\""},
        {head + "[window]\nnote = a\nnote = b\n", "p.rules:7: \"note\" appears twice in [window]"},
        {head + "[door]\n[door]\n", "p.rules:6: section [door] appears twice"},
        {head + "colour = red\n", "p.rules:5: unknown key \"colour\" before the first section"},
        {head + "just words\n", "p.rules:5: expected a key, an equals sign and a value"},
        {"id = x\nname = X\nnation = england\nin-force = 2022-02-30\n",
         "p.rules:4: in-force \"2022-02-30\" is not a date yyyy-mm-dd"},
        {"id = x\nname = X\nnation = ulster\nin-force = 2022-06-15\n",
         "p.rules:3: nation \"ulster\" is not england, wales, scotland or ireland"},
        {head + "work = refurbishment\n",
         "p.rules:5: work \"refurbishment\" is not new or existing"},
        {head + "building = house\n",
         "p.rules:5: building \"house\" is not dwelling or non-domestic"},
        {head + "transition-commenced-before = 2023-06-15\n",
         "p.rules:5: the transition dates have no transition-source"},
        {head + "work = new\ntransition-commenced-before = 2023-06-15\ntransition-applied-before = "
                "2022-06-15\n",
         "p.rules:6: the transition dates have no transition-source"},
        {head + "transition-source = s\n",
         "p.rules:5: transition-source without a transition date"},
        {head + "transition-commenced-before = 2023-6-15\ntransition-source = s\n",
         "p.rules:5: transition-commenced-before \"2023-6-15\" is not a date yyyy-mm-dd"},
        {head + "transition-applied-before = 2022-06-15\ntransition-source = s\n",
         "p.rules:5: transition-applied-before without transition-commenced-before"},
        {head + "transition-commenced-before = 2022-06-15\ntransition-source = s\n",
         "p.rules:5: transition-commenced-before 2022-06-15 is not after the in-force date "
         "2022-06-15"},
        {head + "transition-applied-before = 2024-01-01\ntransition-commenced-before = "
                "2023-06-15\ntransition-source = s\n",
         "p.rules:5: transition-applied-before 2024-01-01 is after transition-commenced-before "
         "2023-06-15"},
        {head + "transition-commenced-before = 2023-06-15\nhigher-risk-in-force = 2022-12-01\n"
                "transition-source = s\n",
         "p.rules:6: higher-risk-in-force without higher-risk-commenced-before"},
        {head + "higher-risk-commenced-before = 2023-06-15\ntransition-source = s\n",
         "p.rules:5: a higher-risk transition date without higher-risk-in-force"},
        {head + "higher-risk-in-force = 2022-01-01\ntransition-source = s\n",
         "p.rules:5: higher-risk-in-force 2022-01-01 is before in-force 2022-06-15"},
        {head + "work = new\ntransition-commenced-before = 2023-06-15\nhigher-risk-in-force = "
                "2022-12-01\nhigher-risk-commenced-before = 2023-12-01\ntransition-source = s\n",
         ""},
        {head + "[window]\nu-notional = 1.2\n",
         "p.rules:6: u-notional in [window] has no u-notional-source"},
        {head + "[window]\nu-notional = 1,2\nu-notional-source = s\n",
         "p.rules:6: u-notional \"1,2\" is not a U value in W/m2K"},
        {head + "[window]\nu-basis = average\n",
         "p.rules:6: u-basis \"average\" is not each or area-weighted"},
        {head + "[window]\nu-basis = area-weighted\n",
         "p.rules:6: u-basis in [window] without a u-max"},
        {"name = X\nnation = wales\nin-force = 2022-06-15\n", "p.rules: the pack has no \"id\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RulePackRead read = ReadRulePack(c.text, "p.rules");
        if (c.error[0] == 0) {
            EXPECT_TRUE(read.pack.has_value());
            EXPECT_TRUE(read.errors.empty());
            continue;
        }
        EXPECT_FALSE(read.pack.has_value());
        ASSERT_FALSE(read.errors.empty());
        EXPECT_EQ(read.errors[0].Text().substr(0, std::string(c.error).size()), c.error);
    }
}

// The same pack as Notepad and other editors save it: a byte-order mark, and lines ending in
// CR LF, a CR alone or LF. An error is still found on its own line.
TEST(ReadRulePack, ByteOrderMarkAndEveryLineEnding) {
    const std::vector<std::string> lines{
        "# comment",      "id = x", "name = X",    "nation = wales", "in-force = 2022-11-23",
        "[window]",       "",       "u-max = 1.4", "u-source = s",   "band-min = B",
        "band-source = s"};
    for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
        for (const std::string end : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE((bom.empty() ? "" : "BOM ") + std::to_string(end.size()) + " " +
                         std::to_string(static_cast<int>(end[0])));
            std::string text = bom;
            for (const std::string& line : lines)
                text += line + end;
            const RulePackRead read = ReadRulePack(text, "p.rules");
            for (const RulePackError& e : read.errors)
                ADD_FAILURE() << e.Text();
            ASSERT_TRUE(read.pack.has_value());
            EXPECT_EQ(read.pack->id, "x");
            EXPECT_EQ(read.pack->nation, Nation::Wales);
            EXPECT_EQ(read.pack->inForce, 20221123);
            EXPECT_EQ(read.pack->Limits(ProductKind::Window).uMax, 1.4);
            EXPECT_EQ(read.pack->Limits(ProductKind::Window).bandMin, "B");

            const RulePackRead bad = ReadRulePack(text + "band-min C" + end, "p.rules");
            ASSERT_FALSE(bad.errors.empty());
            EXPECT_EQ(bad.errors[0].Text().substr(0, 10), "p.rules:12");
        }
    }
}

// A pack with errors still tells the nation and date it would have judged, where their lines
// read cleanly: those verdicts are refused, not left to an older pack.
TEST(ReadRulePack, ABrokenPackKeepsTheNationAndDateItCanRead) {
    struct Case {
        std::string text;
        std::optional<Nation> nation;
        std::optional<DateNumber> inForce;
    };
    const Case cases[] = {
        {"nation = england\nin-force = 2022-06-15\nname = X\n", Nation::England, 20220615},
        {"id = x\nnation = englnd\nin-force = 2022-06-15\n", std::nullopt, 20220615},
        {"id = x\nnation = wales\nin-force = 2022-6-15\n", Nation::Wales, std::nullopt},
        {"id = x\nname = X\nin-force = 2022-06-15\n[window]\nu-max = 1,4\n", std::nullopt,
         20220615},
        {"id = x\nnation = wales\nnation = england\nin-force = 2022-06-15\n", std::nullopt,
         20220615},
        {"id = x\nnation = wales\nin-force = 2022-06-15\nin-force = 2023-06-15\n", Nation::Wales,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RulePackRead read = ReadRulePack(c.text, "p.rules");
        EXPECT_FALSE(read.pack.has_value());
        EXPECT_EQ(read.nation, c.nation);
        EXPECT_EQ(read.inForce, c.inForce);
    }
}

// A Latin-1 byte (a name typed in a Windows code page) refuses the pack with its line and
// column; the nation and date still read, and no error text carries the broken byte.
TEST(ReadRulePack, TextThatIsNotUtf8IsAnErrorOnItsLine) {
    const RulePackRead read = ReadRulePack(
        "id = x\nname = Caf\xE9 rules\nnation = wales\nin-force = 2022-11-23\nnote \xE9\n",
        "p.rules");
    EXPECT_FALSE(read.pack.has_value());
    ASSERT_EQ(read.errors.size(), 3u);
    EXPECT_EQ(read.errors[0].Text(),
              "p.rules:2: byte 0xE9 at column 11 is not UTF-8 text; save the pack as UTF-8");
    EXPECT_EQ(read.errors[1].line, 5);
    EXPECT_EQ(read.errors[2].Text(),
              "p.rules:5: expected a key, an equals sign and a value, a [section] or a # comment: "
              "\"note \xEF\xBF\xBD\"");
    EXPECT_EQ(read.nation, Nation::Wales);
    EXPECT_EQ(read.inForce, 20221123);
}

// Garbage gives an error on nearly every line: the first ones are listed, then how many more.
TEST(ReadRulePack, ErrorsPastTheFirstFewAreCounted) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "garbage\n";
    const RulePackRead read = ReadRulePack(text, "p.rules");
    ASSERT_EQ(read.errors.size(), kListedPackErrors + 1);
    EXPECT_EQ(read.errors[kListedPackErrors - 1].line, static_cast<int>(kListedPackErrors));
    // 1000 lines and four missing keys, less the 20 listed.
    EXPECT_EQ(read.errors.back().Text(), "p.rules: 984 more errors not listed");
}

class RuleFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(dir.path() / "rules");
        std::filesystem::copy_file(
            std::filesystem::path(DAZ_SAMPLE_DATA_DIR) / "rules" / "england-2014.rules",
            dir.path() / "rules" / "england-2014.rules");
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / "rules" / name, std::ios::binary) << text;
    }
    RulePackSet Load() const { return LoadRulePacks(dir.path() / "rules"); }

    static std::string Pack(const std::string& id, const std::string& nation,
                            const std::string& date) {
        return "id = " + id + "\nname = " + id + "\nnation = " + nation + "\nin-force = " + date +
               "\n[window]\nu-max = 1.4\nu-source = s\n";
    }
    // A text naming pack files, with "/" between folder and file whatever the platform writes.
    static std::string Slashed(std::string text) {
        std::replace(text.begin(), text.end(), '\\', '/');
        return text;
    }
    static std::string Rule(const RulePackSet& set, Nation nation, DateNumber date) {
        const RuleInForce rule = RuleOn(set, nation, date);
        if (rule.refusal)
            return "refused: " + Slashed(rule.refusal->Text());
        return rule.pack ? rule.pack->id : "none";
    }

    testing::TempFolder dir;
};

// A broken pack refuses its nation's verdicts from its in-force date on; the older pack judges
// only the days before it, and other nations are not touched.
TEST_F(RuleFolder, ABrokenPackRefusesItsNationFromItsDateOn) {
    Write("england-2022.rules", Pack("england-2022", "england", "2022-06-15") + "band-min B\n");
    const RulePackSet set = Load();
    const std::string refused =
        "refused: rules/england-2022.rules:8: expected a key, an equals sign and a value, a "
        "[section] or a # "
        "comment: \"band-min B\"";
    EXPECT_EQ(Rule(set, Nation::England, 20220614), "england-2014");
    EXPECT_EQ(Rule(set, Nation::England, 20220615), refused);
    EXPECT_EQ(Rule(set, Nation::England, 20300101), refused);
    EXPECT_EQ(Rule(set, Nation::Wales, 20300101), "none");
    // Judged by that rule: no verdict, the reason, never the older pack's pass.
    const ComplianceVerdict v =
        JudgeInForce(RuleOn(set, Nation::England, 20250101), ProductKind::Window, 1.5, "C");
    EXPECT_EQ(v.verdict, Verdict::NotJudged);
    EXPECT_EQ(v.pack, nullptr);
    EXPECT_EQ("refused: " + Slashed(v.reason), refused);
    EXPECT_EQ(Slashed(v.Summary()), "not judged: " + refused.substr(9));
}

TEST_F(RuleFolder, AnUnknownNationOrDateRefusesMore) {
    // No readable nation: every nation is refused from its date on.
    Write("england-2022.rules", "id = x\nname = X\nnation = englnd\nin-force = 2022-06-15\n");
    RulePackSet set = Load();
    EXPECT_EQ(Rule(set, Nation::Scotland, 20220614), "none");
    EXPECT_EQ(
        Rule(set, Nation::Scotland, 20220615).rfind("refused: rules/england-2022.rules:3:", 0), 0u);
    EXPECT_EQ(Rule(set, Nation::England, 20220615).rfind("refused: ", 0), 0u);
    // No readable date: its nation is refused on every date.
    Write("england-2022.rules", "id = x\nname = X\nnation = england\nin-force = 15/06/2022\n");
    set = Load();
    EXPECT_EQ(Rule(set, Nation::England, 20150101).rfind("refused: rules/england-2022.rules:4:", 0),
              0u);
    EXPECT_EQ(Rule(set, Nation::Wales, 20250101), "none");
}

// A broken pack refuses the jobs of its own work and building only; one whose work cannot be
// read refuses both; a job whose dates could reach it (no commencement date given) is refused.
TEST_F(RuleFolder, ABrokenPackRefusesTheJobsItCouldReach) {
    Write("england-2026-new.rules",
          "id = n\nname = N\nnation = england\nwork = new\n"
          "in-force = 2027-03-24\ncolour = red\n");
    RulePackSet set = Load();
    const auto job = [&](Work work, std::optional<DateNumber> applied,
                         std::optional<DateNumber> commenced) {
        const RuleInForce rule = RuleForJob(set, {Nation::England, work, applied, commenced});
        return rule.refusal ? "refused: " + Slashed(rule.refusal->Text())
                            : (rule.pack ? rule.pack->id : "none");
    };
    const std::string refused = "refused: rules/england-2026-new.rules:6: unknown key \"colour\"";
    EXPECT_EQ(job(Work::New, std::nullopt, D("2027-03-24")).rfind(refused, 0), 0u);
    EXPECT_EQ(job(Work::New, D("2027-01-01"), std::nullopt).rfind(refused, 0), 0u);
    EXPECT_EQ(job(Work::New, D("2027-01-01"), D("2027-03-23")), "none");
    EXPECT_EQ(job(Work::Existing, std::nullopt, D("2030-01-01")), "england-2014");
    EXPECT_EQ(Rule(set, Nation::England, 20300101), "england-2014");
    // Work that cannot be read: every kind of work is refused from its date on.
    Write("england-2026-new.rules",
          "id = n\nname = N\nnation = england\nwork = newbuild\nin-force = 2027-03-24\n");
    set = Load();
    EXPECT_EQ(job(Work::Existing, std::nullopt, D("2027-03-24"))
                  .rfind("refused: rules/england-2026-new.rules:4: work \"newbuild\"", 0),
              0u);
    EXPECT_EQ(Rule(set, Nation::England, 20270323), "england-2014");
    EXPECT_EQ(Rule(set, Nation::England, 20270324).rfind("refused: ", 0), 0u);
}

// Packs of one nation and date for different work are no clash; for the same work they are.
TEST_F(RuleFolder, PacksOfOneDateClashOnlyForTheSameWork) {
    Write("new.rules",
          "id = new\nname = new\nnation = england\nwork = new\n"
          "in-force = 2014-04-06\n");
    RulePackSet set = Load();
    EXPECT_TRUE(set.errors.empty());
    EXPECT_EQ(set.packs.size(), 2u);
    Write("other.rules",
          "id = other\nname = other\nnation = england\nwork = new\n"
          "in-force = 2014-04-06\n");
    set = Load();
    ASSERT_EQ(set.errors.size(), 2u);
    EXPECT_NE(set.errors[0].message.find("for England, new dwellings: neither is used"),
              std::string::npos)
        << set.errors[0].Text();
    EXPECT_EQ(Rule(set, Nation::England, 20200101), "england-2014");
}

// Two packs of one nation in force on the same day: both are refused, whichever name sorts
// first, each naming the other.
TEST_F(RuleFolder, TwoPacksInForceOnOneDayAreBothRefused) {
    for (const std::string other : {"a-local.rules", "zz-local.rules"}) {
        SCOPED_TRACE(other);
        std::filesystem::remove_all(dir.path() / "rules");
        SetUp();
        Write("england-2022.rules", Pack("england-2022", "england", "2022-06-15"));
        Write(other, Pack("local", "England", "2022-06-15"));
        const RulePackSet set = Load();
        ASSERT_EQ(set.packs.size(), 1u);
        EXPECT_EQ(set.packs[0].id, "england-2014");
        ASSERT_EQ(set.errors.size(), 2u);
        for (const RulePackError& e : set.errors) {
            EXPECT_EQ(e.line, 4);
            EXPECT_NE(Slashed(e.message).find("comes into force on 2022-06-15 as rules/"),
                      std::string::npos)
                << e.Text();
        }
        EXPECT_EQ(Rule(set, Nation::England, 20220614), "england-2014");
        EXPECT_EQ(Rule(set, Nation::England, 20220615).rfind("refused: rules/", 0), 0u);
    }
}

// What is not a regular file of a pack's size is never read (a pipe would wait for ever, a device
// never end) and is refused like a broken pack: every nation, every date, saying what it is.
TEST_F(RuleFolder, OnlyRegularFilesOfAPacksSizeAreRead) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"folder.rules", [](const auto& p) { std::filesystem::create_directory(p); },
         "is a folder, not a file"},
        {"large.rules",
         [](const auto& p) {
             std::ofstream(p, std::ios::binary)
                 << Pack("big", "wales", "2022-11-23")
                 << std::string(static_cast<size_t>(kMostRulePackBytes), '#');
         },
         "is larger than 1048576 bytes"},
#ifndef _WIN32
        {"pipe.rules", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is not a regular file (a pipe, a device or a socket)"},
        {"zero.rules", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is not a regular file (a pipe, a device or a socket)"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path() / "rules" / c.name;
        c.make(path);
        const RulePackSet set = Load();
        ASSERT_EQ(set.errors.size(), 1u);
        EXPECT_EQ(
            Slashed(set.errors[0].Text()).rfind("rules/" + std::string(c.name) + ": " + c.why, 0),
            0u)
            << set.errors[0].Text();
        EXPECT_EQ(Rule(set, Nation::Scotland, 20000101).rfind("refused: rules/", 0), 0u);
        std::filesystem::remove_all(path);
    }
}

// The user's own packs join the program's: a new pack counts, a pack of the same nation and
// in-force date as a shipped one refuses both (named so that the two cannot be mixed up), and a
// user folder not made yet adds nothing.
TEST_F(RuleFolder, TheUsersOwnFolderAddsToTheProgramsPacks) {
    const std::filesystem::path own = dir.path() / "own";
    EXPECT_TRUE(LoadRulePacks({dir.path() / "rules", own}).errors.empty());

    std::filesystem::create_directory(own);
    std::ofstream(own / "wales-2030.rules", std::ios::binary)
        << Pack("wales-2030", "wales", "2030-01-01");
    const RulePackSet added = LoadRulePacks({dir.path() / "rules", own});
    EXPECT_TRUE(added.errors.empty());
    EXPECT_EQ(Rule(added, Nation::Wales, 20300101), "wales-2030");
    EXPECT_EQ(Rule(added, Nation::England, 20200101), Rule(Load(), Nation::England, 20200101));

    const RulePackSet shipped = Load();
    const RulePack& england = shipped.packs.front();
    std::ofstream(own / "mine.rules", std::ios::binary)
        << Pack("mine", "england", FormatIsoDate(england.inForce));
    const RulePackSet clash = LoadRulePacks({dir.path() / "rules", own});
    const std::string refused = Rule(clash, Nation::England, england.inForce);
    EXPECT_EQ(refused.rfind("refused: ", 0), 0u) << refused;
    EXPECT_NE(refused.find(Slashed(PathToUtf8(own / "mine.rules"))), std::string::npos) << refused;
}

TEST(LoadRulePacks, AMissingFolderIsOneError) {
    const RulePackSet none = LoadRulePacks("/nonexistent/rules");
    EXPECT_TRUE(none.packs.empty());
    ASSERT_EQ(none.errors.size(), 1u);
    // The system's reason follows in brackets, in its own words.
    EXPECT_EQ(none.errors[0].Text().rfind("/nonexistent/rules: no building-regulation rules (", 0),
              0u);
}

}  // namespace
}  // namespace daz
