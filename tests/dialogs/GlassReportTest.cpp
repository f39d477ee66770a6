// The glass dialog's test reports: attaching a PDF (copied into the glass folder under the day's
// next free name), what a failed copy says and leaves behind, opening the report, and marking it
// validated or invalid.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Fields.h"
#include "core/Utf8Path.h"
#include "dialogs/GlassSpecFakes.h"
#include "dialogs/GlassSpecForm.h"
#include "dialogs/ReportAttach.h"
#include "dialogs/ReportReference.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// A small PDF the user picks from outside the program folder.
constexpr std::string_view kFixturePdf =
    "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";

class GlassReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.Write("picked/Test report.pdf", std::string(kFixturePdf));
        ui.pdf = dir.path() / "picked" / "Test report.pdf";
    }

    fs::path Glass() const { return dir.path() / "Glass"; }
    std::vector<std::string> GlassFolderNames() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Glass(), ec))
            names.push_back(PathToUtf8(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TempFolder dir;
    FixedClock clock{DateTime{2024, 2, 2, 10, 0, 0}};
    testing::FakeGlassHost host;
    testing::FakeGlassUi ui;
    GlassSpecForm form{dir.path(), clock, host, ui};
};

TEST_F(GlassReportTest, AttachingCopiesThePdfUnderTheDaysNextNumber) {
    form.OpenForAdd();
    // While the copy runs the dialog says so.
    std::string shownWhileCopying;
    ui.onShowNow = [&] { shownWhileCopying = form.reportAddedLabel.caption; };
    form.AddReportClick();
    EXPECT_EQ(shownWhileCopying, "Adding Report: Please wait");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(form.reportReference, "20240202-0001");
    EXPECT_EQ(dir.Read("Glass/20240202-0001.pdf"), kFixturePdf);
    EXPECT_EQ(GlassFolderNames(), std::vector<std::string>{"20240202-0001.pdf"});
    EXPECT_EQ(form.reportAddedLabel.caption, "Report Added 02/02/2024");
    EXPECT_EQ(form.reportStatusLabel.caption, "");
    EXPECT_TRUE(form.openReportButton.visible && form.validateButton.visible &&
                form.invalidateButton.visible && form.reportIconShown);
    EXPECT_FALSE(form.addReportButton.visible || form.noReportIconShown);

    // The reference reaches the user glass list only with the save.
    EXPECT_TRUE(host.userGlass.empty());
    form.DescriptionChange("Low-E");
    form.SupplierChange("Pilkington");
    form.UgChange("1.2");
    form.GValueChange("0.6");
    form.SaveClick();
    ASSERT_EQ(host.userGlass.size(), 1u);
    EXPECT_EQ(host.userGlass[0], "4/X/4  Low-E,Pilkington,1.2,0.6,,20240202-0001");

    // The next unit of the same day gets the next number.
    form.OpenForAdd();
    form.AddReportClick();
    EXPECT_EQ(form.reportReference, "20240202-0002");

    // A cancelled picker changes nothing.
    form.OpenForAdd();
    ui.pdf.reset();
    form.AddReportClick();
    EXPECT_EQ(form.reportReference, "");
    EXPECT_TRUE(form.addReportButton.visible);
    EXPECT_EQ(GlassFolderNames().size(), 2u);
}

// A copy that fails says why, leaves no partial file and gives the dialog back: "Add Report..."
// shows again and the reference is unchanged.
TEST_F(GlassReportTest, AFailedCopyIsSaidAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;  // part of the message
    };
    const Case cases[] = {
        {"the picked PDF vanished", [&] { fs::remove(*ui.pdf); }, "no such file"},
        {"the picked PDF is a folder", [&] { ui.pdf = dir.path(); }, "is a folder"},
        {"a file stands where the glass folder belongs",
         [&] { dir.Write("Glass", "not a folder"); }, "cannot create the folder"},
        {"every report name of the day is taken",
         [&] {
             for (int n = 1; n <= kLastReportNumber; ++n)
                 dir.Write("Glass/" + ReportStemFor(clock.Now(), n) + ".pdf", "");
         },
         "no free report name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Glass());
        dir.Write("picked/Test report.pdf", std::string(kFixturePdf));
        ui.pdf = dir.path() / "picked" / "Test report.pdf";
        ui.messages.clear();
        c.arrange();
        const size_t filesBefore = GlassFolderNames().size();

        form.OpenForEdit({"4/16/4 Low-E", "Pilkington", "1.2", "0.6", "20231231-0007"}, true);
        form.AddReportClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].rfind("Error: The test report was not attached: ", 0), 0u)
            << ui.messages[0];
        EXPECT_NE(ui.messages[0].find(c.reason), std::string::npos) << ui.messages[0];
        EXPECT_EQ(form.reportReference, "20231231-0007");
        EXPECT_TRUE(form.addReportButton.visible);
        EXPECT_EQ(form.reportAddedLabel.caption, "Report Added 31/12/2023");
        EXPECT_EQ(GlassFolderNames().size(), filesBefore);
        EXPECT_TRUE(form.visible);
    }
}

TEST_F(GlassReportTest, AReadOnlyGlassFolderIsSaid) {
    fs::create_directories(Glass());
    fs::permissions(Glass(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // An administrator may write there anyway; then there is nothing to see.
    const bool writable = [&] {
        dir.Write("Glass/probe", "");
        return fs::exists(Glass() / "probe") && fs::remove(Glass() / "probe");
    }();
    form.OpenForAdd();
    form.AddReportClick();
    fs::permissions(Glass(), fs::perms::owner_all, fs::perm_options::add);
    if (writable)
        GTEST_SKIP() << "the glass folder stays writable for this user";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("cannot create"), std::string::npos) << ui.messages[0];
    EXPECT_TRUE(GlassFolderNames().empty());
    EXPECT_TRUE(form.addReportButton.visible);
}

TEST_F(GlassReportTest, OpeningTheReportOrSayingItIsGone) {
    form.OpenForAdd();
    form.AddReportClick();
    form.OpenReportClick();
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], Glass() / "20240202-0001.pdf");
    EXPECT_TRUE(ui.messages.empty());

    ui.opens = false;  // no viewer for PDFs on this desktop
    form.OpenReportClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("No program could open"), std::string::npos);

    // The file vanished while the dialog was open.
    ui.messages.clear();
    fs::remove(Glass() / "20240202-0001.pdf");
    form.OpenReportClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Error: Unable to find report file\r\n\r" +
                                  PathToUtf8(Glass() / "20240202-0001.pdf"));
    EXPECT_EQ(ui.lastButtons, GlassSpecUi::Buttons::OkCancel);
    EXPECT_EQ(ui.opened.size(), 2u);
    EXPECT_TRUE(form.addReportButton.visible);  // a new report can be attached
    EXPECT_FALSE(form.openReportButton.visible);

    // A glass whose report never reached this folder opens with "Add Report...".
    form.OpenForEdit({"4/16/4 Low-E", "Pilkington", "1.2", "0.6", "20230101-0001[+20230102]"},
                     true);
    EXPECT_TRUE(form.addReportButton.visible && form.noReportIconShown);
    EXPECT_FALSE(form.reportStatusLabel.visible);
}

// A reference from a glass file that is not a plain name ("../x", an absolute path) names no
// report, even where a PDF lies at the place it points to: nothing outside the glass folder is
// tested, opened or marked.
TEST_F(GlassReportTest, AReferenceOutsideTheGlassFolderNamesNoReport) {
    dir.Write("outside.pdf", std::string(kFixturePdf));
    dir.Write("Glass/inside.pdf", std::string(kFixturePdf));
    for (const std::string& reference :
         std::vector<std::string>{"../outside", "..\\outside", PathToUtf8(dir.path() / "outside"),
                                  "sub/../../outside[+20240305]"}) {
        SCOPED_TRACE(reference);
        EXPECT_FALSE(ReportFile(Glass(), reference).has_value());
        ui.messages.clear();
        form.OpenForEdit({"4/16/4 Low-E", "Pilkington", "1.2", "0.6", reference}, true);
        EXPECT_TRUE(form.addReportButton.visible);
        EXPECT_FALSE(form.openReportButton.visible);
        form.OpenReportClick();
        EXPECT_TRUE(ui.opened.empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].find("does not name a file in the glass folder"),
                  std::string::npos)
            << ui.messages[0];
        form.ValidateReportClick(true);
        EXPECT_EQ(form.reportReference, reference);
    }
    form.OpenForEdit({"4/16/4 Low-E", "Pilkington", "1.2", "0.6", "inside"}, true);
    EXPECT_TRUE(form.openReportButton.visible);
}

TEST_F(GlassReportTest, ValidateAndInvalidateMarkTheReportOfToday) {
    form.OpenForEdit({"4/16/4  Low-E", "Pilkington", "1.2", "0.6", ""}, true);
    form.AddReportClick();
    clock.Set(DateTime{2024, 3, 5, 9, 0, 0});

    GlassSpecChanges changes = form.ValidateReportClick(true);
    EXPECT_EQ(changes.close, GlassSpecClose::Stay);
    EXPECT_EQ(form.reportReference, "20240202-0001[+20240305]");
    EXPECT_EQ(form.reportStatusLabel.caption, "Report Valid 05/03/2024");
    EXPECT_EQ(form.reportAddedLabel.caption, "Report Added 02/02/2024");
    EXPECT_TRUE(form.reportStatusLabel.visible);
    EXPECT_EQ(host.reselects, 1);
    EXPECT_TRUE(host.userGlass.empty());  // stored only by "Save"

    clock.Set(DateTime{2024, 3, 6, 9, 0, 0});
    changes = form.ValidateReportClick(false);
    EXPECT_EQ(form.reportReference, "20240202-0001[-20240306]");
    EXPECT_EQ(form.reportStatusLabel.caption, "Report Invalid 06/03/2024");
    EXPECT_TRUE(form.visible);

    form.SaveClick();
    ASSERT_EQ(host.userGlass.size(), 1u);
    EXPECT_EQ(host.userGlass[0], "4/16/4  Low-E,Pilkington,1.2,0.6,,20240202-0001[-20240306]");
}

// The dialog says how the report stands on the clock's day, and keeps the expiry through a
// validation and the save.
TEST_F(GlassReportTest, TheExpiryIsShownAndKept) {
    dir.Write("Glass/20240202-0001.pdf", std::string(kFixturePdf));
    form.OpenForEdit({"4/16/4  Low-E", "Pilkington", "1.2", "0.6", "20240202-0001"}, true);
    EXPECT_FALSE(form.expiryLabel.visible);
    EXPECT_EQ(form.expiryDue, ReportDue::None);

    clock.Set(DateTime{2027, 2, 3, 9, 0, 0});
    form.OpenForEdit(
        {"4/16/4  Low-E", "Pilkington", "1.2", "0.6", "20240202-0001[+20240305][expires 20270305]"},
        true);
    EXPECT_TRUE(form.expiryLabel.visible);
    EXPECT_EQ(form.expiryDue, ReportDue::Due);
    EXPECT_EQ(form.expiryLabel.caption, "Test report expires on 05/03/2027, in 30 days");

    clock.Set(DateTime{2027, 3, 5, 9, 0, 0});
    form.ValidateReportClick(true);
    EXPECT_EQ(form.reportReference, "20240202-0001[+20270305][expires 20270305]");
    EXPECT_EQ(form.expiryDue, ReportDue::Expired);
    EXPECT_EQ(form.expiryLabel.caption, "Test report expired on 05/03/2027");
    form.SaveClick();
    ASSERT_EQ(host.userGlass.size(), 1u);
    EXPECT_EQ(FieldAt(host.userGlass[0], 5), "20240202-0001[+20270305][expires 20270305]");
}

// References from a user glass file are read by position; junk gives odd dates, never a crash.
TEST(ReportReference, TextsOfOddReferences) {
    struct Case {
        const char* reference;
        const char* added;
        const char* status;
    };
    const Case cases[] = {
        {"20240202-0001", "Report Added 02/02/2024", ""},
        {"20240202-0001[+20240305]", "Report Added 02/02/2024", "Report Valid 05/03/2024"},
        {"20240202-0001[x20240305]", "Report Added 02/02/2024", "Report Invalid 05/03/2024"},
        {"2024", "Report Added //2024", ""},
        {"[", "Report Added //[", "Report Invalid //"},
        {"", "", ""},
        // The expiry is not a status, before or after one.
        {"20240202-0001[expires 20270101]", "Report Added 02/02/2024", ""},
        {"20240202-0001[+20240305][expires 20270101]", "Report Added 02/02/2024",
         "Report Valid 05/03/2024"},
        {"20240202-0001[expires 20270101][-20240305]", "Report Added 02/02/2024",
         "Report Invalid 05/03/2024"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportAddedText(c.reference), c.added) << c.reference;
        EXPECT_EQ(ReportStatusText(c.reference), c.status) << c.reference;
    }
    EXPECT_EQ(ReportFile("G", "20240202-0001[+20240305]"), fs::path("G") / "20240202-0001.pdf");
    EXPECT_FALSE(ReportFile("G", "[+20240305]").has_value());
    EXPECT_EQ(ReportFile("G", "20240202-0001[expires 20270101]"),
              fs::path("G") / "20240202-0001.pdf");
    // A new status keeps the expiry.
    EXPECT_EQ(WithReportStatus("20240202-0001[+20240305][expires 20270101]", false,
                               DateTime{2026, 12, 12}),
              "20240202-0001[-20261212][expires 20270101]");
}

}  // namespace
}  // namespace daz
