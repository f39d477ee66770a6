// The rating label drawn with real fonts on each device the program draws it on: the screen
// picture, the picture at twice its size, and the vector PDF. No text may run into another text
// or across the border of the right-hand column, whatever the product's texts.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <string>
#include <vector>

#include "MeasuringCanvas.h"
#include "output/FigureTexts.h"
#include "output/RatingLabel.h"
#include "qt/QtCanvas.h"

namespace daz {
namespace {

struct Label {
    LabelInputs request;
    RatingLabelContext context;
};

// Draws the label on every device and hands the measured texts to `check`.
void OnEveryDevice(const Label& label, const std::function<void(const MeasuringCanvas&)>& check) {
    const auto draw = [&](Canvas& canvas, double scale) {
        MeasuringCanvas measuring(canvas, scale);
        DrawRatingLabel(measuring, label.request, label.context);
        check(measuring);
    };
    {
        SCOPED_TRACE("screen picture");
        ImageCanvas image(kRatingLabelPictureWidth, kRatingLabelPictureHeight);
        draw(image, 0);
    }
    {
        SCOPED_TRACE("picture at 2x");
        QImage image(2 * kRatingLabelPictureWidth, 2 * kRatingLabelPictureHeight,
                     QImage::Format_RGB32);
        QPainter painter(&image);
        painter.scale(2, 2);
        QtCanvas canvas(painter, kRatingLabelPictureWidth, kRatingLabelPictureHeight);
        draw(canvas, 2);
    }
    {
        SCOPED_TRACE("vector PDF");
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(
            QSizeF(kRatingLabelPictureWidth * 25.4 / 96, kRatingLabelPictureHeight * 25.4 / 96),
            QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.scale(1200.0 / 96, 1200.0 / 96);
        QtCanvas canvas(painter, kRatingLabelPictureWidth, kRatingLabelPictureHeight);
        draw(canvas, 1200.0 / 96);
    }
}

bool Overlap(const RectI& a, const RectI& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const DrawnText& t) {
    return "\"" + t.text + "\" " + std::to_string(t.box.left) + "," + std::to_string(t.box.top) +
           " - " + std::to_string(t.box.right) + "," + std::to_string(t.box.bottom);
}

TEST(RatingLabelLayout, NoTextRunsIntoAnotherOrAcrossTheColumn) {
    const struct {
        const char* name;
        bool doorset;
        double rating, u, g, airLeakage;
        std::string header, glass, manufacturer;
    } cases[] = {
        {"window", false, 12.34, 1.46, 0.4567, 0.5, "VN101", "1.1", "Acme Windows"},
        // An air leakage term of two decimals below 1 once ran into its unit ("0.04W/m²K").
        {"doorset", true, -97.14, 1.38, 0.46, 0.95, "VD401", "1.1", "Acme Doors"},
        {"door without glass", true, -97.14, 1.38, kFigureNotApplicable, 0.95, "VD401", "", "Acme"},
        {"long texts", false, -150.04, 0.99, 0.55, 9.9, "VN101 Outer Frame 70mm Sculptured Foam",
         "4/20/4 Planitherm One Argon Warm Edge", "Northern Counties Window and Door Ltd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label label;
        label.request.header1 = label.request.header2 = label.request.header3 = c.header;
        label.request.glassU = c.glass;
        label.request.glassG = c.glass.empty() ? "" : "0.63";
        label.request.glassPsi = c.glass.empty() ? "" : "0.052";
        label.request.rating = c.rating;
        label.request.uValue = c.u;
        label.request.gWindow = c.g;
        label.request.airLeakage = c.airLeakage;
        label.context.doorsetRating = c.doorset;
        label.context.manufacturer = c.manufacturer;
        label.context.fingerprint = "Calc. fingerprint EF42TH5D6F";
        OnEveryDevice(label, [](const MeasuringCanvas& canvas) {
            ASSERT_GT(canvas.texts.size(), 20u);
            for (size_t i = 0; i < canvas.texts.size(); ++i) {
                const DrawnText& t = canvas.texts[i];
                if (t.text.empty())
                    continue;
                const bool inColumn = t.box.right > 228;
                EXPECT_TRUE(inColumn ? t.box.left > 228 && t.box.right < 348 : true)
                    << Describe(t) << " crosses the column's border";
                for (size_t j = i + 1; j < canvas.texts.size(); ++j) {
                    if (!canvas.texts[j].text.empty()) {
                        EXPECT_FALSE(Overlap(t.box, canvas.texts[j].box))
                            << Describe(t) << " runs into " << Describe(canvas.texts[j]);
                    }
                }
            }
        });
    }
}

}  // namespace
}  // namespace daz
