// The main window's logic without a display: start-up in the window's order on the sample
// dataset, the marker files, the missing dataset, the close prompt and the last selection.
#include "app/MainForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeMainHost.h"
#include "core/Fields.h"
#include "settings/MemorySettingsStore.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override { CopySample(); }

    void CopySample() {
        fs::copy_file(fs::path(DAZ_SAMPLE_DATA_DIR) / "DAZ.DAT", dir.path() / "DAZ.DAT",
                      fs::copy_options::overwrite_existing);
    }

    // A form started as the window starts: shown, then its first timer tick.
    std::unique_ptr<MainForm> Start(const DateTime& today = DateTime{2026, 12, 12, 9, 0, 0}) {
        clock = std::make_unique<FixedClock>(today);
        auto form = std::make_unique<MainForm>(dir.path(), store, *clock, host);
        form->FormShow();
        form->LoadOnFirstTick();
        return form;
    }

    testing::TempFolder dir;
    MemorySettingsStore store;
    FakeHost host;
    std::unique_ptr<FixedClock> clock;
};

TEST_F(MainFormTest, FirstStartOnAFreshSettingsStore) {
    auto form = Start();
    EXPECT_TRUE(form->lifecycle().datasetLoaded());
    EXPECT_TRUE(form->lifecycle().initialised());
    EXPECT_FALSE(form->lifecycle().loading());
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(host.busyDepth, 0);  // every hourglass was taken down again
    EXPECT_GT(host.pumps, 0);
    EXPECT_TRUE(host.progressClosed);

    // The door panel announcement of a first start: "Hinge Door Single" with "Full Panel".
    EXPECT_TRUE(form->hints().Visible(HintPanels::DoorPanels));
    EXPECT_TRUE(form->hints().Visible(HintPanels::SpacerBar));
    EXPECT_EQ(form->product().types.Text(), "Hinge Door Single");
    EXPECT_EQ(form->calc().State().infill, Infill::FullPanel);
    EXPECT_EQ(form->screens().menu[1], "DSER Report");
    EXPECT_EQ(form->screens().menu[3], "DSER Label");

    // Report fields, date, caption and the spacer with the lowest psi.
    EXPECT_EQ(form->reportNotes().note(ReportNotes::Company).heading, "Company");
    EXPECT_EQ(form->reportNotes().note(ReportNotes::Project).heading, "Project");
    EXPECT_EQ(form->reportNotes().note(ReportNotes::Date).heading, "Date");
    EXPECT_EQ(form->reportNotes().note(ReportNotes::Date).text, "12 Dec 2026");
    EXPECT_EQ(form->Caption(), "Tarvo Dodiru Zuduvo Rovozizori 20240202 (Build 0042)");
    double lowest = 99;
    for (const auto& line : form->dataset().Lines(Section::Spacer))
        lowest = std::min(lowest, ReadNumber(FieldAt(line, 2), 0.111));
    EXPECT_EQ(ReadNumber(FieldAt(form->product().spacers.Text(), 2), 0.111), lowest);

    // A product is rated end to end with the glass the start-up picked.
    EXPECT_TRUE(form->calc().State().performanceDetermined);
    EXPECT_NE(form->calc().State().storedRating, kNotAvailable)
        << "system " << form->product().systems.Text() << " glass " << form->glass().specText()
        << " cp " << form->calc().State().glassUgText << " g " << form->calc().State().glassGText
        << " U " << form->calc().State().uBr443Text << " F "
        << form->calc().State().frameFractionText << " AL " << form->calc().State().airLeakageText
        << " gasket " << form->calc().State().gasketWidthText;
    EXPECT_FALSE(form->glass().specText().empty());
    EXPECT_EQ(form->outputs().labelState().LabelRating, form->calc().State().storedRating);
}

TEST_F(MainFormTest, TheFirstTimerTickLoadsOnce) {
    auto form = Start();
    const int shown = host.progressShown;
    form->LoadOnFirstTick();
    EXPECT_EQ(host.progressShown, shown);
    EXPECT_FALSE(form->lifecycle().loadTimerEnabled());
}

// "Delete Glass" asks first, naming the unit; No leaves the list and the file as they were, Yes
// removes the unit and writes the file at once.
TEST_F(MainFormTest, DeleteGlassAsksAndNoChangesNothing) {
    auto form = Start();
    const std::string unit = "4/16/4 Mine,Own Glass Co,1.1,0.62";
    form->SaveUserGlassRecord(unit, false);
    ASSERT_EQ(form->glass().grid().CurrentLine(), unit);
    ASSERT_TRUE(form->SaveUserGlass());
    const fs::path file = dir.path() / "UserGlass1.DAT";
    const auto written = fs::last_write_time(file);
    const size_t count = form->glass().userGlass().size();

    host.confirm = false;
    form->DeleteGlass();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "Delete Glass: Delete the glass unit 4/16/4 Mine (Own Glass Co)?");
    EXPECT_EQ(form->glass().userGlass().size(), count);
    EXPECT_EQ(form->glass().grid().CurrentLine(), unit);
    EXPECT_EQ(fs::last_write_time(file), written);

    host.confirm = true;
    form->DeleteGlass();
    EXPECT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(std::count(form->glass().userGlass().begin(), form->glass().userGlass().end(), unit),
              0);
    EXPECT_EQ(dir.Read("UserGlass1.DAT").find("Mine"), std::string::npos);

    // A unit without a supplier is named without the brackets.
    EXPECT_EQ(DeleteGlassQuestion("4/16/4 Bare,,1.2,0.6"), "Delete the glass unit 4/16/4 Bare?");
}

// A U value on screen names the method it was worked out by, and the grid's U column follows
// a method change at once (it used to keep the last method's values under the new caption).
TEST_F(MainFormTest, UValuesNameTheirMethodAndTheGridFollowsIt) {
    auto form = Start();
    form->TypeChange(0);  // Casement: all three methods
    const int line = form->glass().grid().row - 1;
    const CalcState& s = form->calc().State();
    for (const UMethod method : {UMethod::BR443, UMethod::EN14351, UMethod::DocL}) {
        form->MethodChange(method);
        const std::string shown = form->glass().grid().Cell(line, 7);
        form->TypeChange(0);  // the whole product again, the method kept
        ASSERT_EQ(s.method, method);
        EXPECT_EQ(shown, form->glass().grid().Cell(line, 7)) << UMethodName(method);
    }
    EXPECT_EQ(UValueWithMethod("1.3", s), "U 1.3 W/m²K (Doc L)");

    // A door is never rated by EN 14351-1: a method left over from a window is named BR443.
    CalcState door;
    door.type = ProductType::HingeDoorSingle;
    door.method = UMethod::EN14351;
    EXPECT_EQ(UValueWithMethod("1.4", door), "U 1.4 W/m²K (BR443)");
    door.method = UMethod::DocL;
    EXPECT_EQ(ShownUMethodName(door), "Doc L");

    // The File menu's report names follow the product, not the report screen last viewed.
    EXPECT_EQ(form->screens().ReportName(false), "DAZ Report");
    EXPECT_EQ(form->screens().ReportName(true), "U Value Certificate");
    form->TabChange(Screens::kUValueReport);
    EXPECT_EQ(form->screens().ReportName(false), "DAZ Report");
    form->screens().SetRatingName(true);
    EXPECT_EQ(form->screens().ReportName(false), "DSER Report");
}

TEST_F(MainFormTest, MissingDatasetSaysSoAndClosesWithoutStoringAnything) {
    fs::remove(dir.path() / "DAZ.DAT");
    auto form = Start();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "Error: " + MissingDatasetMessage());
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(form->lifecycle().initialised());
    EXPECT_TRUE(form->FormCloseQuery());
    form->FormClose();
    EXPECT_EQ(store.ReadText("LastType", "unset"), "unset");
}

TEST_F(MainFormTest, MarkerFiles) {
    {
        auto form = Start();
        EXPECT_FALSE(form->lifecycle().developerMode());
        EXPECT_FALSE(form->lifecycle().watchTimerEnabled());
        EXPECT_EQ(form->screens().menu.size(), 5u);
        EXPECT_EQ(form->screens().SettingsTab(), -1);
        EXPECT_EQ(host.quits, 0);
    }
    dir.Write("DO_NOT_COPY_THIS_FILE.TXT", "");
    auto developer = Start();
    EXPECT_TRUE(developer->lifecycle().developerMode());
    EXPECT_TRUE(developer->lifecycle().watchTimerEnabled());
    EXPECT_EQ(developer->screens().menu.back(), "Settings");
    EXPECT_EQ(developer->screens().SettingsTab(), 4);
    developer->WatchForcedClose();
    EXPECT_EQ(host.quits, 0);
    // The forced-close watch sees the file appear: quit, no prompt, nothing stored.
    dir.Write("FORCE_CLOSE.TXT", "");
    developer->WatchForcedClose();
    EXPECT_EQ(host.quits, 1);
    EXPECT_FALSE(developer->lifecycle().watchTimerEnabled());

    // Present at start: the program ends at once.
    MainForm forced(dir.path(), store, FixedClock(DateTime{}), host);
    EXPECT_TRUE(forced.lifecycle().quitRequested());
    EXPECT_EQ(host.quits, 2);
}

TEST_F(MainFormTest, ClosePromptOnlyAfterAnEditAndEachAnswer) {
    auto form = Start();
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_TRUE(host.questions.empty());

    form->developer().MarkDataChanged();
    host.answer = MainHost::Answer::Cancel;
    EXPECT_FALSE(form->FormCloseQuery());
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "Save Data: Do you wish to save new thermal data?\n\n+Version 12/12/2026 "
              "Build(0043)");

    host.answer = MainHost::Answer::No;
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_NE(dir.Read("DAZ.DAT").find("\r\n0042\r\n"), std::string::npos);  // not saved

    host.answer = MainHost::Answer::Yes;
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_NE(dir.Read("DAZ.DAT").find("\r\n0043\r\n"), std::string::npos);
    EXPECT_FALSE(form->developer().thermalDataChanged());
}

TEST_F(MainFormTest, FailedSaveKeepsTheWindowOpenAndSaysWhy) {
    auto form = Start();
    form->developer().MarkDataChanged();
    host.answer = MainHost::Answer::Yes;
    fs::remove(dir.path() / "DAZ.DAT");
    fs::create_directories(dir.path() / "DAZ.DAT");  // a folder in the file's place
    EXPECT_FALSE(form->FormCloseQuery());
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("not saved"), std::string::npos) << host.errors[0];
    EXPECT_TRUE(form->developer().thermalDataChanged());
}

TEST_F(MainFormTest, LastSelectionIsRestoredAtTheNextStart) {
    std::string system, outer, glass;
    {
        auto form = Start();
        form->HintOk(61);
        const auto& types = form->product().types.items;
        const auto casement = std::find(types.begin(), types.end(), "Casement") - types.begin();
        form->TypeChange(static_cast<int>(casement));
        form->SystemChange(static_cast<int>(form->product().systems.items.size()) - 1);
        form->SectionChange(0, static_cast<int>(form->product().sections[0].items.size()) - 1);
        form->GlassRowClick(5);
        form->reportNotes().SetText(ReportNotes::Company, "Example Windows Ltd");
        system = form->product().systems.Text();
        outer = form->product().sections[0].Text();
        glass = form->glass().specText();
        ASSERT_TRUE(form->FormCloseQuery());
        form->FormClose();
    }
    auto again = Start();
    EXPECT_FALSE(again->hints().Visible(HintPanels::DoorPanels));
    EXPECT_EQ(again->product().types.Text(), "Casement");
    EXPECT_EQ(again->product().systems.Text(), system);
    EXPECT_EQ(again->product().sections[0].Text(), outer);
    EXPECT_EQ(again->glass().grid().row, 5);
    EXPECT_EQ(again->glass().specText(), glass);
    EXPECT_EQ(again->reportNotes().note(ReportNotes::Company).text, "Example Windows Ltd");
}

// Closing and starting again gives the product closed: not a foam sibling of its sections, the
// first and the last glass row, the gasket tick, the spacer bar and the door panel.
TEST_F(MainFormTest, ARestartRestoresExactlyWhatWasClosed) {
    const auto index = [](const std::vector<std::string>& items, std::string_view text) {
        const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
            return item == text || FieldAt(item, 0) == text;
        });
        return static_cast<int>(it - items.begin());
    };
    const auto product = [](MainForm& f) {
        const CalcState& s = f.calc().State();
        std::string out = f.product().types.Text() + "|" + f.product().systems.Text() + "|";
        for (const auto& list : f.product().sections)
            out += list.Text() + "|";
        out += f.glass().grid().CurrentLine() + "|" + f.product().spacers.Text() + "|" +
               s.gasketWidthText + "|" + s.geometry.panelDescription + "|" +
               std::to_string(s.storedRating);
        return out;
    };
    struct Case {
        const char* name;
        std::function<void(MainForm&)> choose;
    };
    const Case cases[] = {
        {"foam siblings",
         [&](MainForm& f) {
             f.TypeChange(index(f.product().types.items, "Casement"));
             f.SystemChange(index(f.product().systems.items, "Ventra 70"));
             f.SectionChange(0, index(f.product().sections[0].items, "VN101"));
             f.SectionChange(1, index(f.product().sections[1].items, "VN201"));
             f.SectionChange(2, index(f.product().sections[2].items, "VN301"));
             f.OptionsChange(true, false);
         }},
        {"first glass row", [](MainForm& f) { f.GlassRowClick(1); }},
        {"last glass row",
         [](MainForm& f) {
             f.GlassRowClick(static_cast<int>(f.glass().grid().workingLines.size()));
             f.SpacerChange(0);
         }},
        {"door panel",
         [](MainForm& f) {
             f.InfillChange(Infill::FullPanel);
             f.PanelChange(9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = MemorySettingsStore();
        std::string closed;
        {
            auto form = Start();
            form->HintOk(61);
            c.choose(*form);
            closed = product(*form);
            form->FormClose();
        }
        auto again = Start();
        EXPECT_EQ(product(*again), closed);
    }
}

// What an older version stored is still found: the glass line one row above the selected one,
// and section texts matched by what they contain when no entry is equal.
TEST_F(MainFormTest, AnOlderVersionsLastSelectionIsStillRestored) {
    std::string glass;
    {
        auto form = Start();
        form->GlassRowClick(4);
        glass = form->glass().grid().CurrentLine();
        form->FormClose();
    }
    store.WriteText("LastGlassLine", "");
    store.WriteText("HintsAddedPanel", "DoneIt");
    store.WriteText("LastType", "Casement");
    store.WriteText("LastSystem", "Ventra 70");
    store.WriteText("LastOuterFrame", "VN102");
    store.WriteText("LastVentFrame", "N20");
    auto again = Start();
    EXPECT_EQ(again->glass().grid().row, 4);
    EXPECT_EQ(again->glass().grid().CurrentLine(), glass);
    EXPECT_EQ(again->product().systems.Text().rfind("Ventra 70,", 0), 0u);
    EXPECT_EQ(again->product().sections[0].Text(), "VN102");
    EXPECT_EQ(again->product().sections[1].Text(), "VN204");  // the last that contains "N20"
}

TEST_F(MainFormTest, MethodRuleForWindowTypes) {
    store.WriteText("HintsAddedPanel", "DoneIt");
    store.WriteText("BR443", "No");
    auto after = Start(DateTime{2026, 12, 12});
    EXPECT_EQ(after->product().types.Text(), "Casement");
    EXPECT_EQ(after->calc().State().method, UMethod::DocL);  // "No" no longer counts
    auto before = Start(DateTime{2022, 6, 14});
    EXPECT_EQ(before->calc().State().method, UMethod::EN14351);
    auto onTheDay = Start(DateTime{2022, 6, 15});
    EXPECT_EQ(onTheDay->calc().State().method, UMethod::DocL);
}

TEST_F(MainFormTest, ScreensAndMenu) {
    auto form = Start();
    bool about = false;
    form->MenuEntryClick(1, &about);  // "DSER Report"
    EXPECT_EQ(form->screens().tabIndex, Screens::kDazReport);
    EXPECT_TRUE(form->screens().reportScreenVisible);
    EXPECT_TRUE(form->screens().MenuHighlighted(1));
    form->MenuEntryClick(2, &about);
    EXPECT_TRUE(form->screens().uValueReport);
    form->MenuEntryClick(3, &about);
    EXPECT_EQ(form->screens().tabIndex, Screens::kLabel);
    EXPECT_TRUE(form->screens().LabelPreviewVisible(1000));  // the label screen always shows it
    form->MenuEntryClick(0, &about);
    EXPECT_FALSE(form->screens().LabelPreviewVisible(1200));
    EXPECT_TRUE(form->screens().LabelPreviewVisible(1201));
    form->MenuEntryClick(4, &about);
    EXPECT_TRUE(about);

    // Ctrl+F8 without the marker file: the "Settings" tab appears and all data shows.
    form->OpenDeveloperSettings();
    EXPECT_TRUE(form->screens().settingsOpen);
    EXPECT_EQ(form->screens().tabIndex, 4);
    EXPECT_TRUE(form->product().visibility.showAllData);
    EXPECT_TRUE(form->developer().settingsShown());
    form->OpenDeveloperSettings();
    EXPECT_FALSE(form->screens().settingsOpen);
    EXPECT_EQ(form->screens().SettingsTab(), 4);  // the tab stays for the run

    // During the load, clicks do nothing.
    form->lifecycle().BeginLoading();
    form->MenuEntryClick(1, &about);
    EXPECT_EQ(form->screens().tabIndex, 4);
}

TEST_F(MainFormTest, HintPanelsStoreTheirFlags) {
    auto form = Start();
    form->HintOk(45);
    EXPECT_FALSE(form->hints().Visible(HintPanels::SpacerBar));
    EXPECT_TRUE(form->hints().Visible(HintPanels::UValue));
    form->HintOk(44);
    EXPECT_EQ(store.ReadText("Hints", ""), "Done1");
    form->HintOk(61);
    EXPECT_EQ(store.ReadText("HintsAddedPanel", ""), "DoneIt");
}

TEST_F(MainFormTest, AReloadKeepsTheProductModelOnTheNewData) {
    auto form = Start();
    const std::string type = form->product().types.Text();
    ASSERT_TRUE(form->OpenDataset(true));
    EXPECT_EQ(form->product().types.Text(), type);  // no second restore of the last selection
    EXPECT_FALSE(host.progressClosed);              // the update button keeps the About box open
    form->SystemChange(0);
    EXPECT_TRUE(form->calc().State().performanceDetermined);
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

// A dataset with the gaps real files have: a type whose only system is marked (so no system is
// offered), a system with empty section lists, a section no frame data mentions, no thumbnails
// anywhere; blank lines among the glass and spacer lines (no rows of their own); settings of the
// wrong kind; a user glass file that cannot be written.
TEST_F(MainFormTest, BadInputKeepsTheWindowUsable) {
    dir.Write("DAZ.DAT",
              "<MemoGlassFull>\r\n\r\n  \r\n4/16/4 Clear,Sup,1.1,0.6,\r\n\r\n</MemoGlassFull>\r\n"
              "<MemoSystem>\r\nAlpha,1,,Casement\r\nA1,A2\r\nV1\r\nT1\r\nB1\r\n"
              "Empty,1,,Casement\r\n\r\n\r\n\r\n\r\n"
              "~Old,1,,Patio\r\nP1\r\nP2\r\nP3\r\nP4\r\n</MemoSystem>\r\n"
              "<Memo1>\r\nA1+B1,1.3,0.06\r\nA1+V1+B1,1.4,0.1\r\nB1+T1+V1+B1,1.5,0.12\r\n"
              "B1+V1+T1+V1+B1,1.5,0.1\r\n</Memo1>\r\n"
              "<MemoSpacer>\r\n \r\nS1,X,0.04\r\n\r\n</MemoSpacer>\r\n"
              "<MemoVersion>\r\nf\r\nl\r\n0007\r\nd\r\n0\r\n31/12/2099\r\nx\r\n</MemoVersion>\r\n");
    store.WriteText("HintsAddedPanel", "DoneIt");
    store.WriteText("LastColor", "not a number");
    store.WriteText("Lastpanel", "7");
    store.WriteText("LastType", "Patio");  // only a legacy system offers it: not listed
    auto form = Start();
    ASSERT_TRUE(form->lifecycle().datasetLoaded());
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(form->product().types.Text(), "Casement");
    EXPECT_FALSE(form->reportNotes().printInColour());
    EXPECT_EQ(form->glass().datasetGlass(), LineList{"4/16/4 Clear,Sup,1.1,0.6,"});
    EXPECT_EQ(form->product().spacers.items, LineList{"S1,X,0.04"});

    // The system with empty lists: nothing to rate, "npd", no crash.
    const auto& systems = form->product().systems.items;
    const auto empty = std::find_if(systems.begin(), systems.end(),
                                    [](const std::string& s) { return s.rfind("Empty,", 0) == 0; });
    ASSERT_NE(empty, systems.end());
    form->SystemChange(static_cast<int>(empty - systems.begin()));
    EXPECT_EQ(form->product().sections[0].Text(), "");  // an empty list line offers one empty name
    EXPECT_FALSE(form->calc().State().performanceDetermined);
    EXPECT_EQ(form->calc().State().storedRating, kNotAvailable);

    // A section no frame data mentions; then back to a rated one.
    form->SystemChange(0);
    form->SectionChange(0, 1);  // A2: no data, the search finds none either
    EXPECT_FALSE(form->calc().State().performanceDetermined);
    form->SectionChange(0, 0);
    EXPECT_TRUE(form->calc().State().performanceDetermined);
    EXPECT_FALSE(form->thumbnails().Missing().empty());  // listed, not reported

    // The legacy type appears with the box ticked, and its system is rated without data.
    form->ShowLegacyChange(true);
    const auto& types = form->product().types.items;
    ASSERT_NE(std::find(types.begin(), types.end(), "*Patio"), types.end());

    // Closing with a user glass that cannot be written says so and still stores the rest.
    fs::create_directories(dir.path() / "UserGlass1.DAT");
    form->OpenGlassDialog();
    form->FormClose();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("not saved"), std::string::npos);
    EXPECT_EQ(store.ReadText("LastType", ""), form->product().types.Text());
}

}  // namespace
}  // namespace daz
