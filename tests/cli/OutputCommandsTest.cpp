#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CliRunner.h"

namespace daz {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

const std::string kSample = DAZ_SAMPLE_DATA_DIR;

class OutputCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("daz_out_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A settings file of the test's own, never the user's.
        const fs::path ini = dir_ / "settings.ini";
        std::ofstream(ini) << "[General]\nMAN=Example Windows Ltd\nCOMPANY=Example Windows Ltd\n";
        qputenv("DAZ_SETTINGS_FILE", QByteArray::fromStdString(ini.string()));
    }
    void TearDown() override {
        qunsetenv("DAZ_SETTINGS_FILE");
        fs::remove_all(dir_);
    }
    std::vector<std::string> Product(const std::string& command, const std::string& type,
                                     const std::string& system, const std::string& out) {
        return {command, "--data-dir",         kSample, "--type", type, "--system", system,
                "--out", (dir_ / out).string()};
    }
    static bool NotBlank(const QImage& image) {
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3) {
                if (image.pixel(x, y) != first)
                    return true;
            }
        }
        return false;
    }
    fs::path dir_;
};

TEST_F(OutputCommands, RatingLabelPictureAndScale) {
    ASSERT_EQ(RunCommand(Product("label", "Casement", "Ventra 70", "l.png")).status, 0);
    const QImage label((dir_ / "l.png").c_str());
    EXPECT_EQ(label.size(), QSize(381, 566));
    EXPECT_TRUE(NotBlank(label));
    auto args = Product("label", "Casement", "Ventra 70", "big.bmp");
    args.insert(args.end(), {"--scale", "2"});
    ASSERT_EQ(RunCommand(args).status, 0);
    EXPECT_EQ(QImage((dir_ / "big.bmp").c_str()).size(), QSize(762, 1132));
    EXPECT_EQ(RunCommand(Product("label", "Casement", "Ventra 70", "l.jpg")).status, 2);
}

TEST_F(OutputCommands, SchemeLabelOnlyForBandsAToC) {
    // The default casement rates B with the sample's first glass.
    ASSERT_EQ(RunCommand(Product("scheme-label", "Casement", "Ventra 70", "s.png")).status, 0);
    const QImage scheme((dir_ / "s.png").c_str());
    EXPECT_EQ(scheme.size(), QSize(676, 949));
    EXPECT_TRUE(NotBlank(scheme));
    // The aluminium casement of the sample rates E: no scheme label, no file.
    const auto run = RunCommand(Product("scheme-label", "Casement", "Aluline 50", "none.png"));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "Scheme Label: Not available\n");
    EXPECT_FALSE(fs::exists(dir_ / "none.png"));
}

TEST_F(OutputCommands, ReportAsPictureAndPdf) {
    ASSERT_EQ(RunCommand(Product("report", "Patio", "Glidemaster 65", "r.png")).status, 0);
    const QImage page((dir_ / "r.png").c_str());
    EXPECT_EQ(page.size(), QSize(630, 891));
    EXPECT_TRUE(NotBlank(page));
    auto args = Product("report", "Casement", "Ventra 70", "r.pdf");
    args.insert(args.end(), {"--u-value", "--company-notes", "Acme Ltd\\nUnit 4"});
    ASSERT_EQ(RunCommand(args).status, 0);
    std::ifstream in(dir_ / "r.pdf", std::ios::binary);
    const std::string pdf(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_GT(pdf.size(), 2000u);
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

TEST_F(OutputCommands, StationeryLabelAndCalibrationSheetOnA5) {
    ASSERT_EQ(RunCommand(Product("print-label", "Casement", "Ventra 70", "label.pdf")).status, 0);
    ASSERT_EQ(RunCommand({"calibration-sheet", "--out", (dir_ / "cal.pdf").string()}).status, 0);
    for (const char* name : {"label.pdf", "cal.pdf"}) {
        std::ifstream in(dir_ / name, std::ios::binary);
        const std::string pdf(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << name;
        // A5 portrait in points: 420 x 595.
        EXPECT_NE(pdf.find("/MediaBox [0 0 420"), std::string::npos) << name;
    }
    EXPECT_EQ(RunCommand({"calibration-sheet", "--out", (dir_ / "cal.png").string()}).status, 2);
}

}  // namespace
}  // namespace daz
