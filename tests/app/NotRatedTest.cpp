// A product is rated everywhere or nowhere: the result, the grid and door-panel rows of the
// chosen glass, the rating label, the report, the stationery label and the regulation verdict
// give one answer, for glasses that cannot be rated, no glass at all, and valid glass.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SampleFormTest.h"
#include "app/ProductChoice.h"
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "output/RatingLabel.h"
#include "output/Report.h"
#include "support/RecordingCanvas.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

class NotRatedTest : public SampleFormTest {
  protected:
    void SetUp() override { CopySample(true); }

    MainForm& Start(const char* type, const char* system) {
        StartForm();
        ProductChoice choice;
        choice.type = type;
        choice.system = system;
        EXPECT_FALSE(ApplyProductChoice(*form, choice).has_value());
        return *form;
    }

    // The glass as the only user glass, chosen as its row (replacing the one chosen before).
    void ChooseUserGlass(const std::string& line) {
        form->SaveUserGlassRecord(line, form->UserGlassShown());
        ASSERT_EQ(form->glass().grid().CurrentLine(), line);
    }

    static bool Drawn(const RecordingCanvas& canvas, std::string_view part) {
        for (const auto& call : canvas.Calls()) {
            if (call.text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // Every place that shows the product's rating agrees with `why` ("" for a rated product);
    // `gridRow`: the grid's current row holds the glass rated.
    void ExpectOneAnswer(const std::string& why, bool gridRow = true) {
        MainForm& f = *form;
        const bool rated = why.empty();
        EXPECT_EQ(NotRatedBecause(f), why);
        EXPECT_EQ(f.calc().State().storedRating != kNotAvailable, rated);
        const std::string band = ProductBand(f);
        EXPECT_EQ(band.empty(), !rated);

        // The grid row of the chosen glass, and the door panel row of the chosen panel.
        const auto line = static_cast<size_t>(f.glass().grid().row - 1);
        if (gridRow) {
            EXPECT_EQ(f.glass().grid().Cell(line, 6), rated ? band : "npd");
            EXPECT_EQ(f.glass().grid().Cell(line, 7) == "npd", !rated);
        }
        if (f.calc().State().panelChoiceShown && f.calc().State().infill != Infill::Glazed) {
            const auto& panel =
                f.glass().panels().rows.at(static_cast<size_t>(f.glass().panels().row - 1));
            EXPECT_EQ(panel.cells[5], rated ? band : "npd");
        }

        RecordingCanvas label;
        DrawRatingLabel(label, RatingLabelInputs(f), RatingLabelContextOf(f, f.settings()));
        EXPECT_EQ(Drawn(label, "Not available"), !rated);
        EXPECT_EQ(Drawn(label, "W/m\u00b2K"), rated);  // no U value without a rating

        RecordingCanvas page(kReportScreenWidth, kReportScreenHeight);
        DrawReportPage(page,
                       ReportRequestOf(f, f.settings(), f.reportNotes(),
                                       ProductCompliance(ComplianceInputsOf(f)), false),
                       kReportScreenWidth, kReportScreenHeight);
        EXPECT_EQ(Drawn(page, "Not available"), !rated);
        EXPECT_EQ(Drawn(page, "Heat Transfer:"), rated);
        EXPECT_TRUE(rated || Drawn(page, why));

        EXPECT_EQ(StationeryLabelAvailable(PrintedLabelOf(f, f.settings())), rated);

        const ComplianceVerdict verdict = ProductCompliance(ComplianceInputsOf(f));
        EXPECT_EQ(verdict.verdict == Verdict::NotRated, !rated);
        if (!rated) {
            EXPECT_NE(ComplianceCaption(ComplianceInputsOf(f)).find(": not judged: " + why),
                      std::string::npos)
                << ComplianceCaption(ComplianceInputsOf(f));
            const auto rows = ComplianceReportRows(verdict);
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_TRUE(rows[1].ends_with(":=Not judged")) << rows[1];
            EXPECT_EQ(rows[2], ":" + why);
        }
    }
};

struct BadGlass {
    const char* line;
    const char* why;
};

const BadGlass kBadGlass[] = {
    {"4/16/4 Bad,Test,-1,0.6,", "the centre-pane U value -1 is outside 0 to 10 W/m\u00b2K"},
    {"4/16/4 Abc,Test,abc,0.6,", "the glass's centre-pane U value \"abc\" is not a number"},
    {",,,,", "no glass is chosen"},
    {"4/16/4 Big,Test,1.2,7,", "the g value 7 is outside 0 to 1"},
    {"4/16/4 Huge,Test,12,0.6,", "the centre-pane U value 12 is outside 0 to 10 W/m\u00b2K"},
};

TEST_F(NotRatedTest, AGlassThatCannotBeRatedIsNotRatedAnywhere) {
    for (const auto& [type, system] :
         {std::pair{"Casement", "Ventra 70"}, std::pair{"Hinge Door Single", "Ventra Door"}}) {
        SCOPED_TRACE(type);
        Start(type, system);
        ChooseUserGlass("4/16/4 Ok,Test,1.2,0.6,");
        ExpectOneAnswer("");
        const double rating = form->calc().State().storedRating;
        for (const BadGlass& bad : kBadGlass) {
            SCOPED_TRACE(bad.line);
            ChooseUserGlass(bad.line);
            ExpectOneAnswer(bad.why);
        }
        // A valid glass again: the same figures as before.
        ChooseUserGlass("4/16/4 Ok,Test,1.2,0.6,");
        ExpectOneAnswer("");
        EXPECT_EQ(form->calc().State().storedRating, rating);
    }
}

// Typing a glass that cannot be rated into the glass dialog, and deleting the only user glass,
// leave no rating behind (the last one used to stay on the screen and the label).
TEST_F(NotRatedTest, LiveEditAndDeletingTheOnlyGlassLeaveNoRating) {
    Start("Casement", "Ventra 70");
    ChooseUserGlass("4/16/4 Ok,Test,1.2,0.6,");
    // The grid keeps showing the stored line while the dialog is open.
    form->LiveGlassEdit("1.2", "");
    ExpectOneAnswer("the glass has no g value", false);
    form->LiveGlassEdit("1.2", "0.6");
    ExpectOneAnswer("", false);

    form->DeleteGlass();
    EXPECT_TRUE(form->glass().grid().workingLines.empty());
    EXPECT_EQ(NotRatedBecause(*form), "no glass is chosen");
    EXPECT_EQ(form->calc().State().storedRating, kNotAvailable);
    EXPECT_EQ(ProductBand(*form), "");
    EXPECT_EQ(ProductCompliance(ComplianceInputsOf(*form)).verdict, Verdict::NotRated);
    EXPECT_FALSE(StationeryLabelAvailable(PrintedLabelOf(*form, form->settings())));
    EXPECT_FALSE(RatingIsValid(RatingLabelInputs(*form).rating));
}

// A glass line's field 4 is the psi of a unit with its own spacer; a line of four fields has
// none, and keeps the spacer list (the field reader would give its g value instead).
TEST_F(NotRatedTest, OnlyAFifthFieldGivesAGlassItsOwnSpacer) {
    Start("Casement", "Ventra 70");
    const struct {
        const char* line;
        bool ownSpacer;
        const char* report;
    } cases[] = {{"4/16/4 Four,Test,1.1,0.65", false, ""},
                 {"4/16/4 Five,Test,1.1,0.65,", false, ""},
                 {"4/16/4 Own,Test,1.1,0.65,0.04", true, ""},
                 {"4/16/4 Rep,Test,1.1,0.65,,R1", false, "R1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        form->SelectGlassLine(c.line);
        EXPECT_EQ(form->glass().spacerBoxShown(), c.ownSpacer);
        EXPECT_EQ(form->glass().spacerPsiText(), c.ownSpacer ? "0.04" : "");
        EXPECT_EQ(form->glass().reportText(), c.report);
        EXPECT_EQ(ReportRequestOf(*form, form->settings(), form->reportNotes(),
                                  ProductCompliance(ComplianceInputsOf(*form)), false)
                      .spacerEditShown,
                  c.ownSpacer);
        ExpectOneAnswer("", false);
    }
}

}  // namespace
}  // namespace daz
