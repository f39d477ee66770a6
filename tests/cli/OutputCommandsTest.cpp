#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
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
    // A name that is all extension would be a hidden file with no name.
    const auto noName = RunCommand(Product("label", "Casement", "Ventra 70", ".png"));
    EXPECT_EQ(noName.status, 2);
    EXPECT_NE(noName.err.find("needs a file name before .png"), std::string::npos) << noName.err;
    EXPECT_FALSE(fs::exists(dir_ / ".png"));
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

// What a poppler tool prints for `args`; nullopt when the tool is not installed.
std::optional<std::string> ToolOutput(const char* name, const QStringList& args) {
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}

// The text of a PDF as pdftotext reads it; nullopt when pdftotext is not installed.
std::optional<std::string> PdfText(const fs::path& pdf) {
    return ToolOutput("pdftotext", {QString::fromStdString(pdf.string()), "-"});
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The labels as vector files of their printed size, saying what they show and who made them;
// pictures tagged to print at their designed size.
TEST_F(OutputCommands, LabelsAsPdfAndSvgWithDocumentInformation) {
    struct Case {
        const char* command;
        const char* title;
        const char* pageSize;  // points: 96 pixels to the inch
        const char* viewBox;
        const char* text;  // a text the drawing writes, kept as text in the SVG
    };
    const Case cases[] = {
        {"label", "Energy Rating Label", "286 x 424 pts", "viewBox=\"0 0 381 566\"", ">Energy<"},
        {"scheme-label", "Scheme Label", "507 x 712 pts", "viewBox=\"0 0 676 949\"", ">VENTRA 70<"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(RunCommand(Product(c.command, "Casement", "Ventra 70", "v.pdf")).status, 0);
        ASSERT_EQ(RunCommand(Product(c.command, "Casement", "Ventra 70", "v.svg")).status, 0);
        const std::string svg = FileText(dir_ / "v.svg");
        EXPECT_NE(svg.find(c.viewBox), std::string::npos) << svg.substr(0, 400);
        EXPECT_NE(svg.find(c.text), std::string::npos) << c.text;
        EXPECT_NE(svg.find(std::string("<title>") + c.title + "</title>"), std::string::npos);
        EXPECT_NE(svg.find("Casement, Ventra 70: band B"), std::string::npos);
        const auto info =
            ToolOutput("pdfinfo", {QString::fromStdString((dir_ / "v.pdf").string())});
        if (!info)
            continue;
        for (const std::string& line : {std::string("Title:           ") + c.title,
                                        std::string("Page size:       ") + c.pageSize,
                                        std::string("Subject:         Casement, Ventra 70: band B"),
                                        std::string("Author:          Example Windows Ltd"),
                                        std::string("Creator:         DAZ ")})
            EXPECT_NE(info->find(line), std::string::npos) << line << "\n" << *info;
    }
    const auto text = PdfText(dir_ / "v.pdf");
    if (text) {
        EXPECT_NE(text->find("VENTRA 70"), std::string::npos) << *text;
    }

    auto big = Product("label", "Casement", "Ventra 70", "big.png");
    big.insert(big.end(), {"--scale", "3"});
    ASSERT_EQ(RunCommand(big).status, 0);
    const QImage picture((dir_ / "big.png").c_str());
    EXPECT_EQ(picture.size(), QSize(1143, 1698));
    EXPECT_NEAR(picture.dotsPerMeterX() * 0.0254, 288, 0.5);
}

// The report PDF keeps the 5 mm border that an office printer cannot print, and its lines are
// wide enough to show on paper.
TEST_F(OutputCommands, ReportPdfInsideThePrintableAreaWithVisibleLines) {
    ASSERT_EQ(RunCommand(Product("report", "Casement", "Ventra 70", "r.pdf")).status, 0);
    const fs::path stem = dir_ / "page";
    if (!ToolOutput("pdftoppm", {"-r", "144", "-png", "-singlefile",
                                 QString::fromStdString((dir_ / "r.pdf").string()),
                                 QString::fromStdString(stem.string())}))
        GTEST_SKIP() << "pdftoppm is not installed";
    const QImage page(QString::fromStdString(stem.string() + ".png"));
    ASSERT_NEAR(page.width(), 1190, 1);  // A4 at 144 dpi
    // 5 mm at 144 dpi is 28 pixels: nothing drawn there, something just inside it.
    auto inkIn = [&](int x0, int x1) {
        int ink = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = x0; x < x1; ++x)
                ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    };
    EXPECT_EQ(inkIn(0, 26), 0);
    EXPECT_GT(inkIn(28, 34), 0);
    // The page's outline, one unit wide, prints at least a quarter point wide: at 600 dpi at
    // least two dark pixels across (one device unit of 1200 dpi would be a hairline).
    const fs::path strip = dir_ / "strip";
    ASSERT_TRUE(
        ToolOutput("pdftoppm", {"-r", "600", "-gray", "-singlefile", "-x", "80", "-y", "3500", "-W",
                                "120", "-H", "1", QString::fromStdString((dir_ / "r.pdf").string()),
                                QString::fromStdString(strip.string())}));
    const QImage row(QString::fromStdString(strip.string() + ".pgm"));
    ASSERT_EQ(row.width(), 120);
    int dark = 0;
    for (int x = 0; x < row.width(); ++x)
        dark += qGray(row.pixel(x, 0)) < 128 ? 1 : 0;
    EXPECT_GE(dark, 2);
}

// A glass that cannot be rated gives a product without a rating: no document that carries its
// figures is made, and each command says why and writes nothing.
TEST_F(OutputCommands, ProductWithoutARatingGetsNoDocument) {
    const struct {
        const char* glass;
        const char* why;
    } glasses[] = {
        {"4/16/4 No Ug,Lumisol,,0.66", "the glass has no centre-pane U value"},
        {"4/16/4 Bad,Test,-1,0.6", "the centre-pane U value -1 is outside 0 to 10 W/m²K"},
        {"4/16/4 Big,Test,1.2,7", "the g value 7 is outside 0 to 1"},
        {",,,,", "no glass is chosen"},
    };
    const struct {
        const char* command;
        const char* what;
        const char* file;
    } documents[] = {{"label", "Label", "l.png"},
                     {"scheme-label", "Scheme Label", "s.png"},
                     {"report", "Report", "r.pdf"},
                     {"report", "Report", "r.png"},
                     {"print-label", "Print Label", "p.pdf"}};
    for (const auto& glass : glasses) {
        for (const auto& doc : documents) {
            SCOPED_TRACE(std::string(glass.glass) + " " + doc.file);
            auto args = Product(doc.command, "Casement", "Ventra 70", doc.file);
            args.insert(args.end(), {"--glass", glass.glass});
            const auto run = RunCommand(args);
            EXPECT_EQ(run.status, 3);
            EXPECT_EQ(run.out, std::string(doc.what) +
                                   ": Not available: the product is not rated because " +
                                   glass.why + "\n");
            EXPECT_FALSE(fs::exists(dir_ / doc.file));
        }
    }
}

// A single door is banded on the door scale; the stationery marker shows that band, the one
// "rate --json" reports, not a window band of the same number.
TEST_F(OutputCommands, DoorStationeryLabelShowsTheDoorsOwnBand) {
    auto rate = Product("rate", "Hinge Door Single", "Ventra Door", "");
    rate.resize(rate.size() - 2);
    rate.push_back("--json");
    const auto rated = RunCommand(rate);
    ASSERT_EQ(rated.status, 0);
    const size_t at = rated.out.find("\"band\":\"");
    ASSERT_NE(at, std::string::npos) << rated.out;
    const std::string band = rated.out.substr(at + 8, rated.out.find('"', at + 8) - at - 8);
    EXPECT_EQ(band, "B");  // -97.1 on the door scale; a window of -97.1 would be G

    ASSERT_EQ(
        RunCommand(Product("print-label", "Hinge Door Single", "Ventra Door", "door.pdf")).status,
        0);
    const auto text = PdfText(dir_ / "door.pdf");
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_NE(text->find("\n" + band + "\n"), std::string::npos) << *text;
    EXPECT_EQ(text->find("\nG\n"), std::string::npos) << *text;
}

// --manufacturer, --company and --details put the manufacturer's texts on each document for
// one run, leaving the settings as they are; a text no document can print is refused.
TEST_F(OutputCommands, ManufacturerOptionsForOneRun) {
    const auto with = [this](const char* command, const char* out) {
        auto args = Product(command, "Casement", "Ventra 70", out);
        args.insert(args.end(), {"--manufacturer", " Acme Frames ", "--company", "Acme Frames plc",
                                 "--details", "Tel 0113 496 0000"});
        return RunCommand(args);
    };
    ASSERT_EQ(with("label", "l.svg").status, 0);
    EXPECT_NE(FileText(dir_ / "l.svg").find(">Acme Frames<"), std::string::npos);
    ASSERT_EQ(with("scheme-label", "s.svg").status, 0);
    EXPECT_NE(FileText(dir_ / "s.svg").find("Acme Frames plc"), std::string::npos);
    ASSERT_EQ(with("report", "r.pdf").status, 0);
    ASSERT_EQ(with("print-label", "p.pdf").status, 0);
    if (const auto report = PdfText(dir_ / "r.pdf")) {
        EXPECT_NE(report->find("Acme Frames plc"), std::string::npos) << *report;
        EXPECT_NE(report->find("Acme Frames\n"), std::string::npos) << *report;
    }
    if (const auto stationery = PdfText(dir_ / "p.pdf")) {
        EXPECT_NE(stationery->find("Tel 0113 496 0000"), std::string::npos) << *stationery;
    }
    // The user's settings keep their own.
    EXPECT_NE(FileText(dir_ / "settings.ini").find("MAN=Example Windows Ltd"), std::string::npos);

    auto bad = Product("label", "Casement", "Ventra 70", "bad.png");
    bad.insert(bad.end(), {"--details", "two\nlines"});
    const auto refused = RunCommand(bad);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--details: type the text on one line"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(dir_ / "bad.png"));

    const auto help = RunCommand({"print-label", "--help"});
    for (const char* option : {"--manufacturer TEXT", "--company TEXT", "--details TEXT"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST_F(OutputCommands, StationeryLabelAndCalibrationSheetOnA5) {
    ASSERT_EQ(RunCommand(Product("print-label", "Casement", "Ventra 70", "label.pdf")).status, 0);
    ASSERT_EQ(RunCommand({"calibration-sheet", "--data-dir", kSample, "--out",
                          (dir_ / "cal.pdf").string()})
                  .status,
              0);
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
