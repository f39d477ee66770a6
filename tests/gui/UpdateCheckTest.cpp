// The window's online services: "Update Check Now" in the About window against a local HTTP
// server (the newer dataset is downloaded and in use at once, the status lines say so, the usage
// report follows its box), the superseded notice, and the outward links of the menus.
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <fstream>
#include <sstream>

#include "../qt/LocalHttpServer.h"
#include "WindowFixture.h"
#include "app/UpdateImpact.h"
#include "gui/about/AboutWindow.h"
#include "gui/main/OnlineServices.h"
#include "online/WebLinks.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

// No extra state is needed; each test configures its own server and store entries.
class UpdateCheckTest : public WindowFixture {};

TEST_F(UpdateCheckTest, UpdateCheckNowTakesTheNewerDataset) {
    // The file is read in binary so its CRLF line ends stay intact for the replacements and
    // comparisons.
    std::ifstream in(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    std::string next = read.str();
    // The search starts at "<MemoVersion>", so only the version line's "0042" is replaced; 8 is
    // the length of "\r\n0042\r\n".
    next.replace(next.find("\r\n0042\r\n", next.find("<MemoVersion>")), 8, "\r\n0043\r\n");
    testing::LocalHttpServer server;
    // Each index line is a name, a number and an address separated by tabs and ended by CRLF; 43
    // is the number of the served dataset.
    server.Serve("/index", {200,
                            "DAZ.DAT\t43\t" + server.Url("/data") + "\r\nDAZLog\t1\t" +
                                server.Url("/log") + "\r\n",
                            {},
                            0,
                            false});
    server.Serve("/data", {200, next, {}, 0, false});
    server.Serve("/log", {200, "", {}, 0, false});
    store.WriteText("UpdateIndex", server.Url("/index"));
    store.WriteText("AutoUpdate", "0");  // the start-up does not check: the button does
    // The empty log is created before the start; the check at the end expects the start's "Open"
    // line to be in it.
    dir.Write("DAZ.Log", "");

    auto window = Start(true);
    ASSERT_TRUE(window->form().lifecycle().datasetLoaded());
    // With AutoUpdate at "0", starting the window sends no request.
    EXPECT_TRUE(server.Asked().empty());
    EXPECT_EQ(window->form().dataset().Lines(Section::Version)[2], "0042");

    auto* about = window->findChild<gui::AboutWindow*>();
    ASSERT_NE(about, nullptr);
    QPushButton* button = nullptr;
    QCheckBox* report = nullptr;
    for (auto* b : about->findChildren<QPushButton*>())
        if (b->text() == "Update Check Now")
            button = b;
    for (auto* c : about->findChildren<QCheckBox*>())
        if (c->text() == "Send anonymous usage report")
            report = c;
    ASSERT_NE(button, nullptr);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isChecked());
    // Unchecking the box stores "0" at once, which is why "/log" is never requested by the check
    // below.
    report->click();  // no report from now on
    EXPECT_EQ(store.ReadText("SendUsageReport", "?"), "0");

    // The check has finished by the time click() returns, so the dataset already reads 0043.
    button->click();
    EXPECT_EQ(window->form().dataset().Lines(Section::Version)[2], "0043");
    EXPECT_EQ(window->online()->service().labelBuild, "Update Downloaded");
    const auto asked = server.Asked();
    EXPECT_EQ(asked, (std::vector<std::string>{"/index", "/data"}));  // no "/log"

    // The log has the start's "Open" line with the build of the time.
    std::ifstream log(dir.path() / "DAZ.Log", std::ios::binary);
    std::ostringstream logText;
    logText << log.rdbuf();
    // The line records 0042, the build the window started with, and not the 0043 that was
    // downloaded later.
    EXPECT_NE(logText.str().find("(Open) - Sample 2024.1 (0042)"), std::string::npos)
        << logText.str();
    EXPECT_TRUE(errors.empty());
}

// A newer dataset that changes the user's products asks first: Show lists them, Keep the current
// data leaves every file as it was and the window on the current data; Accept installs it.
TEST_F(UpdateCheckTest, AnUpdateThatChangesProductsAsksFirst) {
    std::ifstream in(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string sample = read.str();
    std::string next = sample;
    next.replace(next.find("\r\n0042\r\n", next.find("<MemoVersion>")), 8, "\r\n0043\r\n");
    // The glass figure changes from 1.1 to 1.6, so the update alters a product in the stored
    // ImpactSystems list.
    const std::string glass = "4/20/4 Toughened/CU Warmcoat Argon,Crystal Units,1.1,";
    next.replace(next.find(glass), glass.size(),
                 "4/20/4 Toughened/CU Warmcoat Argon,Crystal Units,1.6,");
    testing::LocalHttpServer server;
    server.Serve("/index", {200, "DAZ.DAT\t43\t" + server.Url("/data") + "\r\n", {}, 0, false});
    server.Serve("/data", {200, next, {}, 0, false});
    store.WriteText("UpdateIndex", server.Url("/index"));
    store.WriteText("AutoUpdate", "0");
    store.WriteText("ImpactSystems", "Halcyon 60");

    auto window = Start(true);
    ASSERT_TRUE(window->form().lifecycle().datasetLoaded());
    std::vector<std::string> impactQuestions;
    // Replies are taken from the front: Show lists the products and the question is asked again,
    // and Keep ends it, so two questions are expected.
    std::vector<gui::Dialogs::ImpactAnswer> answers{gui::Dialogs::ImpactAnswer::Show,
                                                    gui::Dialogs::ImpactAnswer::Keep};
    dialogs.askUpdateImpact = [&](const QString& text) {
        impactQuestions.push_back(text.toStdString());
        const auto reply = answers.front();
        answers.erase(answers.begin());
        return reply;
    };
    // Counting the folder's entries proves that Keep leaves no downloaded or temporary file
    // behind.
    const auto filesBefore = std::distance(fs::directory_iterator(dir.path()), {});
    window->online()->CheckNow();
    ASSERT_EQ(impactQuestions.size(), 2u);
    EXPECT_TRUE(
        impactQuestions[0].starts_with("The new dataset changes the figures of your products:"))
        << impactQuestions[0];
    // The summary counts products by change band; with this glass change, none is better.
    EXPECT_NE(impactQuestions[0].find(" change band: 0 better, "), std::string::npos)
        << impactQuestions[0];
    ASSERT_EQ(dialogs.shownTexts.size(), 1u);
    EXPECT_NE(dialogs.shownTexts[0].find("Casement, Halcyon 60, HL101/HL201/HL301/HLB20, 4/20/4 "
                                         "Toughened/CU Warmcoat Argon (Crystal Units)"),
              std::string::npos);
    EXPECT_EQ(window->form().dataset().Lines(Section::Version)[2], "0042");
    EXPECT_EQ(window->online()->service().labelBuild, kImpactKept);
    std::ifstream kept(dir.path() / "DAZ.DAT", std::ios::binary);
    std::ostringstream keptText;
    keptText << kept.rdbuf();
    EXPECT_EQ(keptText.str(), sample);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), filesBefore);

    // Cancelled part way: asked all the same, with what was found so far.
    dialogs.showProgress = [](const QString&, int) { return false; };
    answers = {gui::Dialogs::ImpactAnswer::Keep};
    window->online()->CheckNow();
    ASSERT_EQ(impactQuestions.size(), 3u);
    EXPECT_NE(impactQuestions[2].find("(the comparison was stopped before the end)"),
              std::string::npos)
        << impactQuestions[2];
    EXPECT_EQ(window->form().dataset().Lines(Section::Version)[2], "0042");
    dialogs.showProgress = nullptr;

    // With Accept, the same newer dataset is installed and comes into use.
    answers = {gui::Dialogs::ImpactAnswer::Accept};
    window->online()->CheckNow();
    EXPECT_EQ(impactQuestions.size(), 4u);
    EXPECT_EQ(window->form().dataset().Lines(Section::Version)[2], "0043");
    EXPECT_EQ(window->online()->service().labelBuild, "Update Downloaded");
    EXPECT_TRUE(errors.empty());
}

// A dataset past its superseded date asks at start whether to update; No goes on normally.
TEST_F(UpdateCheckTest, ASupersededDatasetAsksAtStart) {
    std::ifstream in(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    // The superseded date moves from 2099 to 2020, before the fixed clock's 12/12/2026, so the
    // dataset counts as expired.
    text.replace(text.find("31/12/2099"), 10, "01/01/2020");
    dir.Write("DAZ.DAT", text);
    testing::LocalHttpServer server;
    // The index offers number 42, no newer than the current dataset, and the question still comes;
    // it names the site address and not this entry's.
    server.Serve("/index", {200, "DAZ.DAT\t42\tx\r\n", {}, 0, false});
    store.WriteText("UpdateIndex", server.Url("/index"));
    store.WriteText("AutoUpdate", "0");
    // A check recorded for the clock's own day; the index is requested anyway because the dataset
    // is superseded.
    store.WriteText("LastUpdateCheck", "20261212");
    std::vector<std::string> asked;
    // The question is asked during the start, so the reply has to be set in `prepare`; Start
    // assigns its own askYesNo before calling `prepare`, so this one takes its place.
    auto window = Start(true, [&](gui::MainWindow&) {
        dialogs.askYesNo = [&](const QString& title, const QString& question) {
            asked.push_back((title + ": " + question).toStdString());
            return false;
        };
    });
    ASSERT_TRUE(window->form().lifecycle().datasetLoaded());
    EXPECT_EQ(server.Asked(), std::vector<std::string>{"/index"});  // superseded: checked
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Update Available: Current Version Expired\r\n" + window->form().Caption() +
                            "\r\n\r\nUpdate Available at:\r\nhttps://example.invalid/daz/"
                            "\r\n\r\nDo you want to update now?");
    // Answering No leaves the window running normally.
    EXPECT_FALSE(window->form().lifecycle().quitRequested());
}

TEST_F(UpdateCheckTest, MenuLinksOpenTheirAddresses) {
    auto window = Start();
    std::vector<std::string> opened;
    // Each address is recorded and reported as opened, so no desktop program starts.
    dialogs.openWithDesktop = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    // Menus and items are matched on their exact text, including the & mnemonics; an item that is
    // not found fails with its name instead of crashing.
    const auto trigger = [&](const QString& menu, const QString& item) {
        for (QAction* top : window->menuBar()->actions()) {
            if (top->text() != menu)
                continue;
            for (QAction* a : top->menu()->actions()) {
                if (a->text() == item) {
                    a->trigger();
                    return;
                }
            }
        }
        ADD_FAILURE() << item.toStdString();
    };
    trigger("&Web Links", "www.pilkington.com");
    trigger("&Web Links", "Thermoseal Group...");
    trigger("&Web Links", "&Building Regulations");
    trigger("&Help", "DAZ &Product Page");
    trigger("&Help", "Document &Library");
    // The Thermoseal item has no fixed address and opens a search for its name, with the space
    // encoded as %20.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "http://www.pilkington.com",
                          "https://www.google.com/search?q=Thermoseal%20Group.&btnI",
                          online::BuildingRegulationsAddress(),
                          online::ProductPageAddress(),
                          online::SupportLinkAddress(online::SupportLink::DocumentLibrary, ""),
                      }));
}

}  // namespace
}  // namespace daz
