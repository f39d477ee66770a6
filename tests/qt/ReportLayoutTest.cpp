// The report page drawn with real fonts at the sizes the program draws it: the screen picture,
// PDF files and printer pages. Each text is measured in the font it was drawn with and held
// against the box it belongs in.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include <functional>
#include <string>
#include <vector>

#include "MeasuringCanvas.h"
#include "output/Report.h"
#include "qt/QtCanvas.h"

namespace daz {
namespace {

// A rated half-glazed door, the longest page (glazing, spacer and panel blocks), with long notes
// and a dataset build number of the longest usual form.
struct Page {
    Page() {
        state.type = ProductType::HingeDoorDouble;
        state.doorsetRating = true;
        state.panelChoiceShown = true;
        state.infill = Infill::HalfGlazed;
        state.geometry.productType = "Hinge Door Double";
        state.geometry.panelDescription = "28mm";
        state.glassUgText = "1.1";
        state.glassGText = "0.6";
        state.storedRating = -95.2;
        state.performanceDetermined = true;
        request.datasetBuild = "004217";
        request.notes[0].lines = {"Example Windows Ltd", "Unit 4, Long Industrial Estate Road",
                                  std::string(52, 'W'), "01234 567890", "sales@example.org"};
        request.notes[1].lines = {"Project one", "Project two", "Project three"};
        request.notes[2].lines = {"12 December 2026", "a", "b", "c", "d"};
    }
    CalcState state;
    ReportRequest request{state};
};

// Draws the page on each device the program draws it on and hands the measurements to `check`.
void OnEveryDevice(const Page& page, const std::function<void(MeasuringCanvas&)>& check) {
    {
        SCOPED_TRACE("screen picture 630 x 891");
        ImageCanvas image(kReportScreenWidth, kReportScreenHeight);
        MeasuringCanvas canvas(image);
        DrawReportPage(canvas, page.request, kReportScreenWidth, kReportScreenHeight);
        check(canvas);
    }
    for (const int dpi : {1200, 600, 300}) {
        SCOPED_TRACE("A4 page at " + std::to_string(dpi) + " dpi");
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QtCanvas pdf(painter);
        MeasuringCanvas canvas(pdf);
        DrawReportPage(canvas, page.request, pdf.Width(), pdf.Height());
        check(canvas);
    }
}

bool Inside(const RectI& inner, const RectI& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(ReportLayout, FooterLinesFitTheirBox) {
    for (const bool uValueReport : {false, true}) {
        Page page;
        page.request.uValueReport = uValueReport;
        OnEveryDevice(page, [](MeasuringCanvas& canvas) {
            ASSERT_GE(canvas.rects.size(), 3u);
            const RectI footer = canvas.rects[2];  // after the page and the title bar
            for (const char* start :
                 {"Calculated in accordance", "BS EN ISO 10077-2", "Calculation of thermal"}) {
                const DrawnText* line = canvas.Find(start);
                ASSERT_NE(line, nullptr) << start;
                EXPECT_TRUE(Inside(line->box, footer))
                    << line->text << ": " << line->box.left << "," << line->box.top << " - "
                    << line->box.right << "," << line->box.bottom << " outside " << footer.left
                    << "," << footer.top << " - " << footer.right << "," << footer.bottom;
            }
            EXPECT_NE(canvas.Find("Calculation of thermal")->text.find("(Build 004217)"),
                      std::string::npos);
        });
    }
}

TEST(ReportLayout, TitleKeepsTheSpaceBetweenItsTwoParts) {
    for (const bool uValueReport : {false, true}) {
        Page page;
        page.request.uValueReport = uValueReport;
        OnEveryDevice(page, [uValueReport](MeasuringCanvas& canvas) {
            const DrawnText* first = canvas.Find(uValueReport ? "U Value: " : "DSER: Doorset ");
            const DrawnText* second =
                canvas.Find(uValueReport ? "Certificate" : "Energy Performance Certificate");
            ASSERT_NE(first, nullptr);
            ASSERT_NE(second, nullptr);
            EXPECT_TRUE(first->bold);
            EXPECT_FALSE(second->bold);
            // The first part's bold width includes its trailing space.
            EXPECT_EQ(second->box.left, first->box.right);
        });
    }
}

TEST(ReportLayout, NotesAreClippedAboveTheFirstBlockAndInsideThePage) {
    const Page page;
    OnEveryDevice(page, [](MeasuringCanvas& canvas) {
        ASSERT_GE(canvas.rects.size(), 4u);
        const RectI energyBlock = canvas.rects[3];
        const DrawnText* longLine = canvas.Find(std::string(52, 'W'));
        ASSERT_NE(longLine, nullptr);
        for (const char* start : {"Company", "Example Windows Ltd", "Project three", "d"}) {
            const DrawnText* note = canvas.Find(start);
            ASSERT_NE(note, nullptr) << start;
            EXPECT_TRUE(note->clipped) << start;
            EXPECT_LE(note->clip.bottom, energyBlock.top) << start;
            EXPECT_LE(note->clip.right, canvas.Width()) << start;
        }
        EXPECT_GT(longLine->box.right, longLine->clip.right);  // it would run off without the clip
    });
}

}  // namespace
}  // namespace daz
