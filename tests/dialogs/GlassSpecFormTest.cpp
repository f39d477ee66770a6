// The glass dialog's entry side: opening for a new or the current glass, the make-up boxes, the
// checks with their messages and colours, the live edit of the main window, save and cancel.
#include "dialogs/GlassSpecForm.h"

#include <gtest/gtest.h>

#include "dialogs/GlassEntry.h"
#include "dialogs/GlassSpecFakes.h"
#include "support/TempFolder.h"

namespace daz {
namespace {

class GlassSpecFormTest : public ::testing::Test {
  protected:
    // The four checked boxes as a user types them.
    void Type(const std::string& description, const std::string& supplier,
              const std::string& centrePane, const std::string& gValue) {
        form.DescriptionChange(description);
        form.SupplierChange(supplier);
        form.UgChange(centrePane);
        form.GValueChange(gValue);
    }

    testing::TempFolder dir;
    FixedClock clock{DateTime{2024, 2, 2, 10, 0, 0}};
    testing::FakeGlassHost host;
    testing::FakeGlassUi ui;
    GlassSpecForm form{dir.path(), clock, host, ui};
};

TEST_F(GlassSpecFormTest, AddOpensAnEmptyDoubleGlazedUnitToBeSavedAsNew) {
    form.OpenForAdd();
    EXPECT_EQ(form.windowTitle, "Add Glass Specification");
    EXPECT_EQ(form.pane1MmBox.text, "4");
    EXPECT_EQ(form.cavity1MmBox.text, "X");
    EXPECT_EQ(form.pane2MmBox.text, "4");
    EXPECT_TRUE(form.doubleGlazing.checked);
    EXPECT_FALSE(form.cavity2MmBox.visible);
    EXPECT_EQ(form.descriptionBox.text, "");
    EXPECT_EQ(form.supplierBox.text, "");
    EXPECT_TRUE(form.saveAsNew);
    EXPECT_TRUE(form.visible);
    EXPECT_TRUE(host.liveEdits.empty());        // filling the boxes is not typing
    EXPECT_TRUE(form.addReportButton.visible);  // no report yet
    EXPECT_TRUE(form.noReportIconShown);
    EXPECT_FALSE(form.openReportButton.visible);
}

TEST_F(GlassSpecFormTest, EditTakesTheCurrentGlassAndReplacesOnlyAUserGlass) {
    const CurrentGlass current{"6/12/4/12/6.4 Triple Low-E", "Pilkington", "0.6", "0.5", ""};
    form.OpenForEdit(current, /*userGlassShown=*/true);
    EXPECT_EQ(form.windowTitle, "Edit Glass Specification");
    EXPECT_TRUE(form.tripleGlazing.checked);
    EXPECT_TRUE(form.pane3MmBox.visible);
    EXPECT_EQ(form.pane3MmBox.text, "6.4");
    EXPECT_EQ(form.descriptionBox.text, "Triple Low-E");
    EXPECT_EQ(form.descriptionLeftPx, 136);
    EXPECT_EQ(form.descriptionWidthPx, 321);
    EXPECT_EQ(form.ugBox.text, "0.6");
    EXPECT_FALSE(form.saveAsNew);  // a user glass is replaced

    form.OpenForEdit(current, /*userGlassShown=*/false);
    EXPECT_TRUE(form.saveAsNew);  // a dataset glass stays and a user glass is added

    // Opening again starts from white boxes, whatever the last visit left.
    form.OpenForAdd();
    form.SaveClick();
    ASSERT_EQ(form.supplierBox.colour, BoxColour::Red);
    form.OpenForEdit(current, true);
    EXPECT_EQ(form.supplierBox.colour, BoxColour::White);
    EXPECT_EQ(form.descriptionLeftPx, 136);
}

TEST_F(GlassSpecFormTest, TheGlazingChoiceShowsTwoMoreBoxesAndMovesTheDescription) {
    form.OpenForAdd();
    form.GlazingChange(true);
    EXPECT_TRUE(form.cavity2MmBox.visible && form.pane3MmBox.visible);
    EXPECT_EQ(form.descriptionLeftPx, 136);
    EXPECT_EQ(form.descriptionWidthPx, 321);
    form.GlazingChange(false);
    EXPECT_FALSE(form.cavity2MmBox.visible || form.pane3MmBox.visible);
    EXPECT_TRUE(form.doubleGlazing.checked);
    EXPECT_EQ(form.descriptionLeftPx, 88);
    EXPECT_EQ(form.descriptionWidthPx, 369);
}

// "Set": boxes written back as plain numbers, a missing cavity as "X", a missing pane as "4";
// and the composed name reads back ("Get") into the same boxes.
TEST_F(GlassSpecFormTest, BoxesComposeASpecificationThatReadsBack) {
    struct Case {
        std::array<std::string, 5> boxes;
        bool triple;
        std::string expected;
    };
    const Case cases[] = {
        {{"4", "16", "4", "", ""}, false, "4/16/4  Low-E"},
        {{"6.40", " 20 ", "4.0", "", ""}, false, "6.4/20/4  Low-E"},
        {{"", "", "", "", ""}, false, "4/X/4  Low-E"},
        {{"4", "", "4", "12", ""}, true, "4/X/4/12/4  Low-E"},
        {{"4", "12", "4", "", "6"}, true, "4/12/4/X/6  Low-E"},
        // Junk, zero and negative widths are not a make-up; a "-" would end it on reading.
        {{"abc", "0", "-6", "", ""}, false, "4/X/4  Low-E"},
        {{"4,5", "-1", "1e3", "", ""}, false, "4/X/4  Low-E"},
    };
    for (const Case& c : cases) {
        form.OpenForAdd();
        form.GlazingChange(c.triple);
        for (int box = 1; box <= 5; ++box)
            form.MakeUpBoxChange(box, c.boxes[static_cast<size_t>(box - 1)]);
        form.DescriptionChange("Low-E");
        form.SetMakeUpClick();
        EXPECT_EQ(form.specOut, c.expected) << c.expected;

        form.specIn = form.specOut;
        form.GetMakeUpClick();
        form.SetMakeUpClick();
        EXPECT_EQ(form.specOut, c.expected) << "read back";
        EXPECT_EQ(form.tripleGlazing.checked, c.triple) << c.expected;
        EXPECT_EQ(form.descriptionBox.text, "Low-E");
    }
}

// Every message of the entry check, through "Save" as the user meets them.
TEST_F(GlassSpecFormTest, InvalidEntriesAreListedInAnErrorBoxAndNothingIsSaved) {
    struct Case {
        std::string description;
        std::string supplier;
        std::string centrePane;
        std::string gValue;
        std::string messages;  // empty: saved
    };
    const std::string spec(kSpecificationMissing), supplier(kSupplierMissing), g(kGValueOutOfRange),
        ug(kCentrePaneOutOfRange);
    const Case cases[] = {
        {"", "", "", "", spec + supplier + g + ug},
        {"  ", " ", "1.2", "0.6", spec + supplier},
        {"Low-E", "Pilkington", "1.2", "0.6", ""},
        // g: above 0 and below 100, a percentage above 1.
        {"Low-E", "Pilkington", "1.2", "0", g},
        {"Low-E", "Pilkington", "1.2", "-0.5", g},
        {"Low-E", "Pilkington", "1.2", "100", g},
        {"Low-E", "Pilkington", "1.2", "99.9", ""},
        {"Low-E", "Pilkington", "1.2", "0.6x", g},
        {"Low-E", "Pilkington", "1.2", "0,6", g},
        // Ug: above 0.1 and below 6.
        {"Low-E", "Pilkington", "0.1", "0.6", ug},
        {"Low-E", "Pilkington", "6", "0.6", ug},
        {"Low-E", "Pilkington", "0.11", "0.6", ""},
        {"Low-E", "Pilkington", "5.99", "0.6", ""},
        {"Low-E", "Pilkington", "abc", "0.6", ug},
        {"Low-E", "Pilkington", "-999", "0.6", ug},
        // A comma or line break would split the record line.
        {"Low-E, soft coat", "Pilkington", "1.2", "0.6", std::string(kSpecificationBadCharacter)},
        {"Low-E", "Pilkington\r\nLtd", "1.2", "0.6", std::string(kSupplierBadCharacter)},
        {std::string(200, 'w'), "Pilkington", "1.2", "0.6", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description + "|" + c.supplier + "|" + c.centrePane + "|" + c.gValue);
        ui.messages.clear();
        host.saves = 0;
        form.OpenForAdd();
        Type(c.description, c.supplier, c.centrePane, c.gValue);
        const GlassSpecChanges changes = form.SaveClick();
        if (c.messages.empty()) {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(host.saves, 1);
            EXPECT_EQ(changes.close, GlassSpecClose::Saved);
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], "Error: ERROR Invalid Entry:\n\n" + c.messages);
        EXPECT_EQ(host.saves, 0);
        EXPECT_EQ(changes.close, GlassSpecClose::Stay);
        EXPECT_TRUE(form.visible);
        // Each failing box red, each passing one white.
        const auto red = [&](std::string_view message) {
            return c.messages.find(message) != std::string::npos ? BoxColour::Red
                                                                 : BoxColour::White;
        };
        EXPECT_EQ(form.supplierBox.colour, red("Supplier must"));
        EXPECT_EQ(form.gBox.colour, red(kGValueOutOfRange));
        EXPECT_EQ(form.ugBox.colour, red(kCentrePaneOutOfRange));
        EXPECT_EQ(form.descriptionBox.colour, red("Specification must"));
    }
}

// Typing turns a box white as soon as it passes, but only a button paints a box red.
TEST_F(GlassSpecFormTest, ColoursFollowTypingAndButtons) {
    form.OpenForAdd();
    Type("", "", "7", "0.6");
    EXPECT_EQ(form.ugBox.colour, BoxColour::White);  // wrong, but nobody pressed a button
    form.SaveClick();
    EXPECT_EQ(form.ugBox.colour, BoxColour::Red);
    EXPECT_EQ(form.supplierBox.colour, BoxColour::Red);
    EXPECT_EQ(form.descriptionBox.colour, BoxColour::Red);
    EXPECT_EQ(form.gBox.colour, BoxColour::White);

    form.UgChange("1.2");
    EXPECT_EQ(form.ugBox.colour, BoxColour::White);
    EXPECT_EQ(form.supplierBox.colour, BoxColour::Red);  // still empty: keeps its red
    form.GValueChange("0");
    EXPECT_EQ(form.gBox.colour, BoxColour::White);  // newly wrong, no button yet
    form.DescriptionChange(" ");
    EXPECT_EQ(form.descriptionBox.colour, BoxColour::Red);
    form.DescriptionChange("Low-E");
    EXPECT_EQ(form.descriptionBox.colour, BoxColour::White);

    // Cancel paints without a message.
    ui.messages.clear();
    form.CancelClick();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(form.gBox.colour, BoxColour::Red);
}

// While the dialog shows, the main window rates what is typed: the centre-pane text as it is,
// the g value as a fraction, or -1 when it is none.
TEST_F(GlassSpecFormTest, LiveEditSendsTheTypedValuesToTheMainWindow) {
    form.OpenForEdit({"4/16/4 Low-E", "Pilkington", "1.2", "0.6", ""}, true);
    const std::pair<const char*, const char*> cases[] = {
        {"74", "0.74"}, {"0.5", "0.5"}, {"1", "-1"},   {"100", "-1"},
        {"150", "-1"},  {"0", "-1"},    {"abc", "-1"}, {"99.5", "0.995"},
    };
    for (const auto& [typed, sent] : cases) {
        form.GValueChange(typed);
        ASSERT_FALSE(host.liveEdits.empty());
        EXPECT_EQ(host.liveEdits.back(), std::make_pair(std::string("1.2"), std::string(sent)))
            << typed;
    }
    form.UgChange("1.4x");
    EXPECT_EQ(host.liveEdits.back().first, "1.4x");
    const size_t before = host.liveEdits.size();
    form.SupplierChange("Guardian");
    EXPECT_EQ(host.liveEdits.size(), before + 1);
    // The description and the make-up do not reach the main window.
    form.DescriptionChange("Other");
    form.MakeUpBoxChange(2, "20");
    EXPECT_EQ(host.liveEdits.size(), before + 1);

    // A closed dialog sends nothing.
    form.CancelClick();
    form.UgChange("1.0");
    EXPECT_EQ(host.liveEdits.size(), before + 1);
}

TEST_F(GlassSpecFormTest, SavingANewGlassAddsItsRecordAndWritesTheFile) {
    host.userGlass = {"4/16/4  Old,Guardian,1.1,0.6,,"};
    form.OpenForAdd();
    form.MakeUpBoxChange(2, "20");
    Type("Optiwhite/Optitherm S4+", "Pilkington", "1.1", "74");
    const GlassSpecChanges changes = form.SaveClick();
    EXPECT_EQ(changes.close, GlassSpecClose::Saved);
    EXPECT_FALSE(form.visible);
    EXPECT_EQ(form.gBox.text, "0.74");  // a percentage is saved as a fraction
    EXPECT_EQ(host.liveEdits.back().second, "0.74");
    const std::vector<std::string> expected{
        "4/16/4  Old,Guardian,1.1,0.6,,", "4/20/4  Optiwhite/Optitherm S4+,Pilkington,1.1,0.74,,"};
    EXPECT_EQ(host.userGlass, expected);
    EXPECT_EQ(host.writes, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GlassSpecFormTest, SavingAnEditedUserGlassReplacesEveryCopyOfIt) {
    const std::string old = "4/16/4  Low-E,Pilkington,1.2,0.6,,20240101-0001[+20240105]";
    host.userGlass = {old, "6/16/6  Other,Guardian,1.0,0.5,,", old};
    host.selected = old;
    form.OpenForEdit({"4/16/4  Low-E", "Pilkington", "1.2", "0.6", "20240101-0001[+20240105]"},
                     true);
    form.UgChange("1.1");
    form.GlazingChange(true);
    form.MakeUpBoxChange(4, "16");
    form.SaveClick();
    const std::vector<std::string> expected{
        "6/16/6  Other,Guardian,1.0,0.5,,",
        "4/16/4/16/4  Low-E,Pilkington,1.1,0.6,,20240101-0001[+20240105]"};
    EXPECT_EQ(host.userGlass, expected);
    EXPECT_EQ(host.selected, expected[1]);

    // The same glass edited from the dataset's list is added beside it.
    host.selected = expected[1];
    form.OpenForEdit({"4/16/4/16/4  Low-E", "Pilkington", "1.1", "0.6", ""}, false);
    form.SaveClick();
    EXPECT_EQ(host.userGlass.size(), 3u);
}

TEST_F(GlassSpecFormTest, AFailedFileWriteIsSaidAndTheGlassStaysInTheList) {
    host.writeError = "UserGlass1.DAT: write failed (disk full?)";
    form.OpenForAdd();
    Type("Low-E", "Pilkington", "1.2", "0.6");
    EXPECT_EQ(form.SaveClick().close, GlassSpecClose::Saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              "Error: Your glass list was not saved: UserGlass1.DAT: write failed (disk full?)");
    EXPECT_EQ(host.userGlass.size(), 1u);
}

TEST_F(GlassSpecFormTest, CancelEscAndTheLinkCloseWithoutSavingAndRestoreTheRow) {
    form.OpenForAdd();
    Type("Low-E", "Pilkington", "1.2", "0.6");
    EXPECT_EQ(form.CancelClick().close, GlassSpecClose::Cancelled);
    EXPECT_EQ(host.reselects, 1);

    form.OpenForAdd();
    EXPECT_EQ(form.CloseRequest().close, GlassSpecClose::Cancelled);
    EXPECT_EQ(host.reselects, 2);

    form.OpenForAdd();
    EXPECT_TRUE(form.WebLinkHover(true).link);
    EXPECT_TRUE(form.webLink.underlined);
    EXPECT_FALSE(form.WebLinkHover(true).link);  // nothing new to draw
    form.WebLinkHover(false);
    EXPECT_FALSE(form.webLink.underlined);
    EXPECT_EQ(form.WebLinkClick().close, GlassSpecClose::Cancelled);
    EXPECT_EQ(ui.addresses, std::vector<std::string>{std::string(kGlassDataWebAddress)});
    EXPECT_EQ(host.reselects, 3);
    EXPECT_FALSE(form.visible);
    EXPECT_EQ(host.saves, 0);
    EXPECT_EQ(host.writes, 0);
}

}  // namespace
}  // namespace daz
