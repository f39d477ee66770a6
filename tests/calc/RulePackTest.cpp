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

namespace daz {
namespace {

const RulePackSet& ShippedPacks() {
    static const RulePackSet set = LoadRulePacks(std::string(DAZ_SAMPLE_DATA_DIR) + "/rules");
    return set;
}

TEST(ShippedRulePacks, ReadWithoutErrors) {
    for (const RulePackError& e : ShippedPacks().errors)
        ADD_FAILURE() << e.Text();
    EXPECT_EQ(ShippedPacks().packs.size(), 5u);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NationKey(c.nation)) + " " + std::to_string(c.date));
        const RulePack* pack = PackInForce(ShippedPacks().packs, c.nation, c.date);
        EXPECT_EQ(pack ? pack->id : "", c.id);
    }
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
        {"id = x\nname = X\nnation = ireland\nin-force = 2022-06-15\n",
         "p.rules:3: nation \"ireland\" is not england, wales or scotland"},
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
