/*
 * Runs the substitute and reports commands through RunCommand and checks their exit statuses and
 * output text. substitute compares a from and a to glass, or two spacer bars under one glass, for
 * a casement in the sample data; it exits 0 when the change is allowed, 3 when it is not, and 2 on
 * a usage mistake. reports and dataset check read a small dataset and user glass file written into
 * a fresh temporary folder per test, list test reports already expired or due within a window of
 * days, and exit 1 when any are listed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliRunner.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

const std::string kSample = DAZ_SAMPLE_DATA_DIR;
// Dataset-style glass lines: specification, supplier, centre-pane U, g, an empty field and a
// test-report reference; kCrystal has a different supplier and no report.
const std::string kKestrel =
    "4/16/4  Kestrel E1 Argon Certified,Kestrel Glass,1.1,0.69,,20240202-0001";
const std::string kKestrelE2 =
    "4/20/4  Kestrel E2 Argon Certified,Kestrel Glass,1.04,0.66,,20240202-0002[+20240209]";
const std::string kCrystal = "4/16/4 Ultra Clear/CU Warmcoat Plus Argon,Crystal Units,1.1,0.65,";

// Fixes type and system to a casement in the sample data; the given options follow them.
std::vector<std::string> Substitute(std::vector<std::string> more) {
    std::vector<std::string> args{"substitute", "--data-dir", kSample,    "--type",
                                  "Casement",   "--system",   "Ventra 70"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Exit 0 allowed, 3 not allowed; the answer names both sides, the rule and its source.
TEST(SubstituteCommand, AnswersWithTheExitStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"--from-glass", kKestrel, "--to-glass", kKestrelE2}, 0, "Allowed: the band stays B"},
        {{"--from-glass", kKestrel, "--to-glass", kCrystal},
         3,
         "Not allowed: the band falls from B to C"},
        {{"--from-glass", kCrystal, "--to-glass", kKestrel},
         0,
         "Allowed: the band rises from C to B"},
        {{"--from-glass", kKestrel, "--to-glass", kKestrel, "--licence", "detailed"},
         0,
         "Allowed: the rating stays"},
        {{"--from-glass", kKestrel, "--to-glass", kKestrelE2, "--licence", "detailed"},
         3,
         "Not allowed: the rating falls"},
        {{"--glass", kKestrel, "--from-spacer", "Thermobar TS", "--to-spacer", "Aluminium Spacer"},
         3,
         "psi 0.078 is above the current 0.034"},
        {{"--glass", kKestrel, "--from-spacer", "Aluminium Spacer", "--to-spacer", "Thermobar TS"},
         0,
         "psi 0.034 is not above the current 0.078"},
    };
    for (const Case& c : cases) {
        const auto run = RunCommand(Substitute(c.args));
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        // Every answer, allowed or not, cites the rules it applied.
        EXPECT_NE(run.out.find("Source: BFRC substitution rules"), std::string::npos);
        // Only a change between Kestrel and Crystal Units units changes the supplier.
        const bool supplierChanges =
            c.args[0] == "--from-glass" && (c.args[1] == kCrystal) != (c.args[3] == kCrystal);
        EXPECT_EQ(run.out.find("within 10 days") != std::string::npos, supplierChanges) << run.out;
    }
}

TEST(SubstituteCommand, ASupplierChangeCarriesTheTenDayNotice) {
    const auto run =
        RunCommand(Substitute({"--from-glass", kCrystal, "--to-glass", kKestrel, "--json"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"allowed\":true"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"supplier_changed\":true"), std::string::npos);
    EXPECT_NE(run.out.find("within 10 days"), std::string::npos);
    // The from object must begin with the glass text exactly as given; band C and band B are the
    // two sides of the change.
    EXPECT_NE(run.out.find("\"from\":{\"glass\":\"" + kCrystal), std::string::npos);
    EXPECT_NE(run.out.find("\"band\":\"C\""), std::string::npos);
    EXPECT_NE(run.out.find("\"band\":\"B\""), std::string::npos);
}

TEST(SubstituteCommand, UsageMistakes) {
    // Refused with status 2 and the usage line: no options, a from without a to, a glass change
    // together with a spacer change, --glass alongside from and to glasses, an unknown licence and
    // an unknown spacer.
    const std::vector<std::vector<std::string>> wrong{
        {},
        {"--from-glass", kKestrel},
        {"--from-spacer", "Thermobar TS"},
        {"--from-glass", kKestrel, "--to-glass", kCrystal, "--from-spacer", "Thermobar TS",
         "--to-spacer", "Aluminium Spacer"},
        {"--from-glass", kKestrel, "--to-glass", kCrystal, "--glass", kCrystal},
        {"--from-glass", kKestrel, "--to-glass", kCrystal, "--licence", "full"},
        {"--from-spacer", "Thermobar TS", "--to-spacer", "Nonesuch"},
    };
    for (const auto& args : wrong) {
        const auto run = RunCommand(Substitute(args));
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("usage: daz-cli substitute"), std::string::npos);
    }
    // An unknown spacer's message also lists the spacer bars that are offered.
    EXPECT_NE(RunCommand(Substitute({"--from-spacer", "Thermobar TS", "--to-spacer", "Nonesuch"}))
                  .err.find("\"Nonesuch\" is not a spacer bar; offered: "),
              std::string::npos);
}

// Writes five dataset glass lines whose report references carry expiry marks around the runner's
// fixed today, plus one user glass file, so each report falls on a known side of the window.
class ReportsCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // Today is 12/12/2026 (CliRunner's clock).
        std::ofstream(dir_ / "DAZ.DAT", std::ios::binary)
            << "<MemoGlassFull>\r\n"
               "4/16/4 Old,Kestrel Glass,1.1,0.69,,20240202-0001[+20240209]\r\n"
               "4/16/4 Yesterday,Kestrel Glass,1.1,0.69,,20240202-0002[expires 20261211]\r\n"
               "4/16/4 Today,Kestrel Glass,1.1,0.69,,20240202-0003[+20240209][expires "
               "20261212]\r\n"
               "4/16/4 Thirty,Kestrel Glass,1.1,0.69,,20240202-0004[expires 20270111]\r\n"
               "4/16/4 ThirtyOne,Kestrel Glass,1.1,0.69,,20240202-0005[expires 20270112]\r\n"
               "</MemoGlassFull>\r\n";
        std::ofstream(dir_ / "UserGlass1.DAT", std::ios::binary)
            << "4/20/4 Mine,Me,1.0,0.6,,20250101-0001[expires 20261220]\r\n";
    }
    // temp_ is declared before dir_, so it is built first and dir_ can take its path.
    const testing::TempFolder temp_;
    const fs::path dir_ = temp_.path();
};

// With the default 30-day window, reports already expired or expiring in up to 30 days are listed;
// ThirtyOne, one day further, and Old, which has no expiry mark, are not.
TEST_F(ReportsCommand, ListsWhatHasExpiredOrIsDue) {
    const auto run = RunCommand({"reports", "--data-dir", dir_.string()});
    EXPECT_EQ(run.status, 1) << run.err;
    for (const char* listed :
         {"4/16/4 Yesterday (Kestrel Glass): test report 20240202-0002[expires 20261211] "
          "expired on 11/12/2026 (yesterday)",
          "Today (Kestrel Glass): test report 20240202-0003[+20240209][expires 20261212] expired "
          "on 12/12/2026 (today)",
          "Thirty (Kestrel Glass): test report 20240202-0004[expires 20270111] expires on "
          "11/01/2027 (in 30 days)",
          "UserGlass1.DAT:1: 4/20/4 Mine (Me)",
          "4 reports expired or expiring within 30 days of 12/12/2026"}) {
        EXPECT_NE(run.out.find(listed), std::string::npos) << listed << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("ThirtyOne"), std::string::npos);
    EXPECT_EQ(run.out.find("Old"), std::string::npos);

    // --within 31 brings ThirtyOne in; the JSON gives days until expiry, negative once expired,
    // e.g. -1 for the report that expired yesterday.
    const auto wider =
        RunCommand({"reports", "--data-dir", dir_.string(), "--within", "31", "--json"});
    EXPECT_EQ(wider.status, 1);
    EXPECT_NE(wider.out.find("\"expires\":\"12/01/2027\",\"days\":31,\"expired\":false"),
              std::string::npos)
        << wider.out;
    EXPECT_NE(wider.out.find("\"days\":-1,\"expired\":true"), std::string::npos);

    // A clock years earlier puts every expiry far outside the window, so nothing is listed and the
    // exit is 0.
    const auto none =
        RunCommand({"reports", "--data-dir", dir_.string()}, DateTime{2020, 1, 1, 9, 0, 0});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.out.find("0 reports expired"), std::string::npos);
    // A negative window is a usage error.
    EXPECT_EQ(RunCommand({"reports", "--data-dir", dir_.string(), "--within", "-1"}).status, 2);
}

TEST_F(ReportsCommand, TheDatasetCheckListsThemAmongTheGlassFindings) {
    const auto run = RunCommand({"dataset", "check", "--data-dir", dir_.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("DAZ.DAT:3: Glass Data line 2: test report 20240202-0002[expires "
                           "20261211] expired on 11/12/2026 (yesterday)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("expires on 11/01/2027 (in 30 days)"), std::string::npos);
    EXPECT_EQ(run.out.find("Mine"), std::string::npos);  // the user glass is not the dataset's
}

}  // namespace
}  // namespace daz
