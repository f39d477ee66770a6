// The building-regulation verdict of the main form's product and of its glass grid rows, with
// the nation from the settings and the date from the form's clock.
#include "app/ProductCompliance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "SampleFormTest.h"
#include "app/ProductChoice.h"
#include "core/Utf8Path.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

class ProductComplianceTest : public SampleFormTest {
  protected:
    void SetUp() override { CopySample(true); }

    MainForm& Start(const DateTime& today, const char* type, const char* system) {
        clock.Set(today);
        StartForm();
        ProductChoice choice;
        choice.type = type;
        choice.system = system;
        EXPECT_FALSE(ApplyProductChoice(*form, choice).has_value());
        return *form;
    }
};

TEST_F(ProductComplianceTest, NationSettingAndTodayChooseTheRule) {
    MainForm& f = Start({2023, 1, 31, 9, 0, 0}, "Casement", "Ventra 70");
    EXPECT_EQ(ProductCompliance(ComplianceInputsOf(f)).pack->id,
              "england-2022");  // England by default

    EXPECT_TRUE(SetRegulationNation(f.settings(), Nation::Scotland).results);
    EXPECT_EQ(store.ReadText("RegulationNation", ""), "scotland");
    // Scotland's pack comes into force on 1 February 2023: none the day before.
    EXPECT_EQ(ProductCompliance(ComplianceInputsOf(f)).verdict, Verdict::NoRule);
    EXPECT_EQ(ComplianceCaption(ComplianceInputsOf(f)),
              "Scotland: no building regulation rule in force");
    EXPECT_TRUE(ComplianceReportRows(ProductCompliance(ComplianceInputsOf(f))).empty());

    clock.Set({2023, 2, 1, 9, 0, 0});
    EXPECT_EQ(ProductCompliance(ComplianceInputsOf(f)).pack->id, "scotland-2023");
}

// The row of the current glass judges as the product does, though it reads its U and band
// back from the grid's texts; and a range of glass has rows that fail.
TEST_F(ProductComplianceTest, GridRowsJudgeAsTheProduct) {
    MainForm& f = Start({2026, 12, 12, 9, 0, 0}, "Casement", "Aluline 50");
    const ComplianceVerdict product = ProductCompliance(ComplianceInputsOf(f));
    ASSERT_TRUE(product.verdict == Verdict::Pass || product.verdict == Verdict::Fail);
    const std::vector<std::string> rows = GlassRowVerdicts(f.glass().grid(), ComplianceInputsOf(f));
    ASSERT_EQ(rows.size(), f.glass().grid().workingLines.size());
    const auto current = static_cast<size_t>(f.glass().grid().row - 1);
    ASSERT_LT(current, rows.size());
    EXPECT_EQ(rows[current], VerdictKey(product.verdict));
    EXPECT_NE(std::find(rows.begin(), rows.end(), "pass"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "fail"), rows.end());
    // Judged one row at a time as the grid asks, backwards here, the rows say the same.
    const GlassVerdicts lazy(f.glass().grid(), ComplianceInputsOf(f));
    ASSERT_EQ(lazy.size(), rows.size());
    for (size_t line = rows.size(); line-- > 0;)
        EXPECT_EQ(lazy.At(line), rows[line]) << line;
    EXPECT_EQ(lazy.At(rows.size()), "");
    EXPECT_TRUE(GlassVerdicts(f.glass().grid(), ComplianceInputsOf(f)).Any("fail"));
    EXPECT_FALSE(GlassVerdicts(f.glass().grid(), ComplianceInputsOf(f)).Any("not judged"));
}

// A broken newest pack: the window's caption, the report's rows and every grid row say the
// product is not judged and why; the band targets carry no U limit of an older pack.
TEST_F(ProductComplianceTest, BrokenPackIsNotJudgedOnScreenReportAndGrid) {
    const fs::path pack = dir.path() / "rules" / "england-2022.rules";
    std::ifstream in(pack, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string line = std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
    std::ofstream(pack, std::ios::app) << "band-min B\n";
    MainForm& f = Start({2026, 12, 12, 9, 0, 0}, "Casement", "Aluline 50");
    const ComplianceVerdict v = ProductCompliance(ComplianceInputsOf(f));
    EXPECT_EQ(v.verdict, Verdict::NotJudged);
    // The folder and file as the platform joins them ("rules\\england-2022.rules" on Windows).
    const std::string file = PathToUtf8(fs::path("rules") / "england-2022.rules");
    const std::string reason =
        file + ":" + line +
        ": expected a key, an equals sign and a value, a [section] or a # comment: "
        "\"band-min B\"";
    EXPECT_EQ(v.reason, reason);
    EXPECT_EQ(ComplianceCaption(ComplianceInputsOf(f)), "England: not judged: " + reason);
    EXPECT_EQ(
        ComplianceReportRows(v),
        (std::vector<std::string>{
            "Window:=Not judged", ":not judged: " + file + ":" + line + ": expected a key, an",
            ":equals sign and a value, a [section] or a # comment:", ":\"band-min B\""}));
    const std::vector<std::string> rows = GlassRowVerdicts(f.glass().grid(), ComplianceInputsOf(f));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "not judged"), static_cast<long>(rows.size()));
    const GlassVerdicts lazy(f.glass().grid(), ComplianceInputsOf(f));
    EXPECT_TRUE(lazy.Any("not judged"));
    EXPECT_FALSE(lazy.Any("pass"));
    EXPECT_FALSE(ProductBandTargets(ComplianceInputsOf(f)).uLimit.has_value());
}

}  // namespace
}  // namespace daz
