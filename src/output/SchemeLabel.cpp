#include "output/SchemeLabel.h"

#include <cmath>

#include "calc/Rating.h"
#include "calc/SchemeLabel.h"
#include "output/TextFit.h"
#include "output/Truncate.h"

namespace daz {

namespace {

std::string CutBeforeSlash(const std::string& caption) {
    return caption.substr(0, caption.find('/'));
}

// The marker arrows of the template, A, B and C, in label units.
constexpr RectI kArrows[3] = {{450, 205, 600, 270}, {450, 270, 600, 335}, {450, 335, 600, 400}};

constexpr RectI kHeaderClip{50, 80, 626, 190};
// The template's heading band and the room below its maker mark, in label units.
constexpr RectI kHeadingBand{20, 0, 656, 76};
constexpr RectI kDisclaimerBox{30, 864, 646, 934};
constexpr Rgb kDisclaimerGrey{66, 66, 66};

}  // namespace

int SchemeLabelArrow(double storedRating, int solarGain) {
    const std::string_view band =
        storedRating == 999 ? std::string_view("G") : RatingBandText(storedRating, solarGain);
    if (band == "A")
        return 0;
    if (band == "B")
        return 1;
    if (band == "C")
        return 2;
    return -1;
}

std::string SchemeFrameLine(const SchemeLabelTexts& texts) {
    std::string line = CutBeforeSlash(texts.outerCaption) + ", " +
                       CutBeforeSlash(texts.ventCaption) + ", " +
                       CutBeforeSlash(texts.transomCaption);
    if (!texts.glassU.empty() || !texts.glassG.empty() || !texts.glassPsi.empty())
        line += " (" + texts.glassU + ", " + texts.glassG + ", " + texts.glassPsi + ")";
    return line;
}

std::string SchemeLabelHeading(bool doorset) {
    return doorset ? "Energy Doorset" : "Energy Window";
}

std::vector<std::string> SchemeLabelDisclaimer(bool doorset) {
    return {std::string("The rating is for a ") + (doorset ? "doorset" : "window") +
                " of the standard reference size.",
            "Actual energy performance depends on the installation,",
            "the local climate and the way the building is used."};
}

bool DrawSchemeLabel(Canvas& canvas, double storedRating, int solarGain,
                     const SchemeLabelTexts& texts) {
    const int arrow = SchemeLabelArrow(storedRating, solarGain);
    if (arrow < 0)
        return false;

    canvas.SetBrush({kWhite, true});
    canvas.SetPen({kWhite, 1});
    canvas.Rectangle({0, 0, 1000, 1000});
    canvas.StretchDraw({0, 0, kSchemeLabelWidth, kSchemeLabelHeight}, Picture::SchemeLabelTemplate);

    // Only the marker of the product's band stays visible.
    for (int i = 0; i < 3; ++i) {
        if (i != arrow)
            canvas.Rectangle(kArrows[i]);
    }
    // The manufacturer's logo, where there is one, covers the template's neutral maker mark.
    canvas.StretchDraw({504, 700, 644, 812}, Picture::ManufacturerLogo);

    const auto centred = [&canvas](int y, std::string_view text) {
        const int x = TruncateToInt(338 - canvas.TextWidth(text) / 2.0);
        canvas.TextRect(kHeaderClip, x, y, text);
    };
    canvas.SetBrush({kWhite, false});

    // The heading in the template's band and the disclaimer at its foot, where the template
    // leaves room for them, in the template's own type.
    const std::string heading = SchemeLabelHeading(texts.doorset);
    canvas.SetFont({"Arial", 57, true, kWhite});
    ShrinkFontToFit(canvas, heading, kHeadingBand.right - kHeadingBand.left);
    canvas.TextRect(kHeadingBand, 338 - canvas.TextWidth(heading) / 2,
                    (kHeadingBand.top + kHeadingBand.bottom - canvas.TextHeight(heading)) / 2,
                    heading);
    const std::vector<std::string> disclaimer = SchemeLabelDisclaimer(texts.doorset);
    canvas.SetFont({"Arial", 21, false, kDisclaimerGrey});
    ShrinkFontToFit(canvas, disclaimer, kDisclaimerBox.right - kDisclaimerBox.left);
    for (size_t i = 0; i < disclaimer.size(); ++i) {
        canvas.TextRect(kDisclaimerBox, 338 - canvas.TextWidth(disclaimer[i]) / 2,
                        kDisclaimerBox.top + static_cast<int>(i) * 22, disclaimer[i]);
    }

    canvas.SetFont({"Arial", 29, false, kBlack});
    centred(90, texts.company);
    canvas.SetFont({"Arial", 29, true, kBlack});
    centred(120, SchemeSystemName(texts.systemCaption));
    canvas.SetFont({"Arial", 20, false, kBlack});
    centred(150, SchemeFrameLine(texts));

    canvas.SetFont({"Arial", 32, false, kNavy});
    canvas.TextRect({175, 675, 475, 850}, 190, 800, kSchemeWebAddress);

    // Right-aligned under the band arrows, above the divider.
    if (!texts.fingerprint.empty()) {
        canvas.SetFont({"Arial", 16, false, kBlack});
        canvas.TextOut(650 - canvas.TextWidth(texts.fingerprint), 640, texts.fingerprint);
    }
    return true;
}

RectI PrepareSchemeLabelPage(Canvas& page) {
    page.SetBrush({kWhite, true});
    page.SetPen({kBlack, 1});
    page.SetFont({"Arial", page.CurrentFont().height, false, kBlack});
    const auto part = [](int size, double share) { return TruncateToInt(size * share); };
    return {part(page.Width(), 0.2), part(page.Height(), 0.2), part(page.Width(), 0.8),
            part(page.Height(), 0.8)};
}

}  // namespace daz
