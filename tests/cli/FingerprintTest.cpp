#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "../support/TempFolder.h"
#include "CliRunner.h"
#include "app/ProductFingerprint.h"
#include "core/Fingerprint.h"

namespace daz {
namespace {

using testing::RunCommand;
using testing::TempFolder;

const std::string kSample = DAZ_SAMPLE_DATA_DIR;

std::vector<std::string> Product(const std::string& dataDir, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--data-dir", dataDir,    "--type",
                                  "Casement",   "--system", "Ventra 70"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> Command(const std::string& name, const std::vector<std::string>& rest) {
    std::vector<std::string> args{name};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

// The code of one sample product is fixed: a change of the byte layout, the hash or the base32
// text on any platform shows here.
TEST(Fingerprint, OneSampleProductHasAFixedCode) {
    const auto run = RunCommand(Command("rate", Product(kSample, {"--json"})));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(",\"fingerprint\":\"ZPI7ZKR5VX\"}"), std::string::npos) << run.out;
    // Runs again give the same code.
    EXPECT_EQ(RunCommand(Command("rate", Product(kSample, {"--json"}))).out, run.out);
}

TEST(Fingerprint, EveryInputChangesTheCode) {
    FingerprintInputs base;
    base.programVersion = "20240202";
    base.datasetName = "Sample 2024.1";
    base.datasetBuild = "0042";
    base.type = "Casement";
    base.system = "Ventra 70";
    base.sections = {"VN101", "VN201", "VN301", "VNB28"};
    base.glassSpecification = "4/16/4 Float";
    base.glassSupplier = "Crystal Units";
    base.glassUg = "1.1";
    base.glassG = "0.67";
    base.airLeakage = "0.5";
    base.frameLines = {"VN101+VNB28,1.21,0.0601", "VN101+VN201+VNB28,1.36,0.112"};
    base.frameRecords = {"record 0: 1.21, 0.052, 60.1", "record 1: 1.36, 0.052, 112"};
    base.spacer = "Thermobar TS";
    base.spacerPsi = "0.052";
    base.method = "docl";
    const std::vector<void (*)(FingerprintInputs&)> changes{
        [](FingerprintInputs& i) { i.programVersion = "20240203"; },
        [](FingerprintInputs& i) { i.datasetName = "Sample 2024.2"; },
        [](FingerprintInputs& i) { i.datasetBuild = "0043"; },
        [](FingerprintInputs& i) { i.type = "Tilt Turn"; },
        [](FingerprintInputs& i) { i.system = "Halcyon 60"; },
        [](FingerprintInputs& i) { i.airLeakage = "0.6"; },
        [](FingerprintInputs& i) { i.frameLines[1] = "VN101+VN201+VNB28,1.62,0.112"; },
        [](FingerprintInputs& i) { i.frameLines.pop_back(); },
        [](FingerprintInputs& i) { i.frameRecords[1] = "record 1: 1.62, 0.052, 112"; },
        [](FingerprintInputs& i) { i.frameRecords.push_back("record 4: 1.5, 0.052, 40"); },
        [](FingerprintInputs& i) { i.spacerPsi = "0.041"; },
        [](FingerprintInputs& i) { i.panelU = "0.8"; },
        [](FingerprintInputs& i) { i.panelPsi = "0.06"; },
        [](FingerprintInputs& i) { i.sections[0] = "VN102"; },
        [](FingerprintInputs& i) { i.sections[1] = "VN202"; },
        [](FingerprintInputs& i) { i.sections[2] = "VN302"; },
        [](FingerprintInputs& i) { i.sections[3] = "VNB36"; },
        [](FingerprintInputs& i) { i.glassSpecification = "4/20/4 Float"; },
        [](FingerprintInputs& i) { i.glassSupplier = "AGC Glass"; },
        [](FingerprintInputs& i) { i.glassUg = "1.2"; },
        [](FingerprintInputs& i) { i.glassG = "0.63"; },
        [](FingerprintInputs& i) { i.spacer = "Foamline S"; },
        [](FingerprintInputs& i) { i.infill = "half"; },
        [](FingerprintInputs& i) { i.panel = "28 Ashford-28"; },
        [](FingerprintInputs& i) { i.method = "br443"; },
        [](FingerprintInputs& i) { i.lowProfileGaskets = true; },
        [](FingerprintInputs& i) { i.withFoam = true; },
        // Texts run together differently: the lengths keep them apart.
        [](FingerprintInputs& i) {
            i.glassUg = "1.10";
            i.glassG = ".67";
        },
        // A line moved from one list to the next: the counts keep the lists apart.
        [](FingerprintInputs& i) {
            i.frameRecords.insert(i.frameRecords.begin(), i.frameLines.back());
            i.frameLines.pop_back();
        },
    };
    std::set<std::string> codes{FingerprintCode(base)};
    for (size_t n = 0; n < changes.size(); ++n) {
        FingerprintInputs changed = base;
        changes[n](changed);
        const std::string code = FingerprintCode(changed);
        EXPECT_EQ(code.size(), kFingerprintLength);
        EXPECT_TRUE(codes.insert(code).second) << "change " << n << " gives a code seen before";
    }
}

TEST(VerifyCommand, SameChoicesAgreeOtherChoicesAndOtherDataDoNot) {
    const std::string code = "ZPI7ZKR5VX";
    // The code as a user may type it, and the default choices spelled out.
    for (const auto& given : {code, std::string("zpi7z-kr5vx")}) {
        const auto run = RunCommand(Command("verify", [&] {
            auto args = Product(kSample, {"--outer", "VN101", "--glass-row", "0"});
            args.insert(args.begin(), given);
            return args;
        }()));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind("same: ZPI7ZKR5VX", 0), 0u) << run.out;
    }
    for (const auto& choice : std::vector<std::vector<std::string>>{{"--vent", "VN202"},
                                                                    {"--bead", "VNB36"},
                                                                    {"--glass-row", "1"},
                                                                    {"--spacer", "Thermobar TS"},
                                                                    {"--method", "en14351"},
                                                                    {"--low-profile-gaskets"}}) {
        auto args = Product(kSample, choice);
        args.insert(args.begin(), code);
        const auto run = RunCommand(Command("verify", args));
        EXPECT_EQ(run.status, 3) << choice[0];
        EXPECT_EQ(run.out.rfind("different: ", 0), 0u) << run.out;
    }

    // The same choices on another build of the dataset.
    TempFolder temp;
    std::ifstream in(std::filesystem::path(kSample) / "DAZ.DAT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t build = bytes.find("\r\n0042\r\n");
    ASSERT_NE(build, std::string::npos);
    bytes.replace(build, 8, "\r\n0043\r\n");
    temp.Write("DAZ.DAT", bytes);
    auto args = Product(temp.path().string());
    args.insert(args.begin(), code);
    EXPECT_EQ(RunCommand(Command("verify", args)).status, 3);

    EXPECT_EQ(RunCommand(Command("verify", Product(kSample))).status, 2);  // no code
    args = Product(kSample);
    args.insert(args.begin(), "ZPI7ZKR5V1");  // 1 is no base32 digit
    EXPECT_EQ(RunCommand(Command("verify", args)).status, 2);
}

// A frame record's Uf edited in a copy of the sample dataset, its build left as it was: the
// figures change, and so does the code. An edit of a line the product does not use, or none,
// keeps it.
TEST(VerifyCommand, AnEditedFigureOfTheDatasetGivesAnotherCode) {
    const std::string code = "ZPI7ZKR5VX";
    std::ifstream in(std::filesystem::path(kSample) / "DAZ.DAT", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string copy = bytes;
        const size_t at = copy.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            copy.replace(at, from.size(), to);
        return copy;
    };
    struct Case {
        const char* name;
        std::string dataset;
        int status;
        const char* answer;
    };
    const Case cases[] = {
        {"unchanged", bytes, 0, "same: "},
        {"another system's line", edited("\r\nHL101+BEAD,1.44,", "\r\nHL101+BEAD,2.44,"), 0,
         "same: "},
        // The vent frame's combination line (Uf 1.36) and the outer frame's sight width.
        {"vent frame Uf", edited("\r\nVN101+VN201+VNB28,1.36,", "\r\nVN101+VN201+VNB28,2.36,"), 3,
         "different: "},
        {"outer frame width", edited("\r\nVN101+VNB28,1.21,0.0601", "\r\nVN101+VNB28,1.21,0.0611"),
         3, "different: "},
        // The same figure written another way is another text as read: the code says the data
        // differs, though the figures do not.
        {"same Uf, other text", edited("\r\nVN101+VNB28,1.21,", "\r\nVN101+VNB28,1.210,"), 3,
         "different: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        temp.Write("DAZ.DAT", c.dataset);
        auto args = Product(temp.path().string());
        args.insert(args.begin(), code);
        const auto run = RunCommand(Command("verify", args));
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_EQ(run.out.rfind(c.answer, 0), 0u) << run.out;
        if (c.status == 0)
            continue;
        // rate --json gives the code verify compares with, and the changed figures.
        const auto rate = RunCommand(Command("rate", Product(temp.path().string(), {"--json"})));
        EXPECT_EQ(rate.out.find("\"fingerprint\":\"" + code + "\""), std::string::npos);
        EXPECT_NE(run.out.find(rate.out.substr(rate.out.find("\"fingerprint\":\"") + 15, 10)),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace daz
