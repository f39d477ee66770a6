// The window's colour pairs against the contrast a low-vision user needs: 4.5:1 for text, 3:1
// for focus frames and control outlines (relative luminance as the web accessibility
// guidelines define it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/glass/GridCells.h"
#include "gui/glass/ReportDueLook.h"
#include "gui/main/WindowColours.h"

namespace daz::gui {
namespace {

// Converts an 8-bit channel to linear light: scaled to 0..1, values up to 0.04045 are divided by
// 12.92 and higher ones raised to the 2.4 power, so 0 gives 0 and 255 gives 1.
double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1.0 and black 0.0.
double Luminance(Rgb c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

// The larger luminance always goes on top, so the ratio is at least 1 whatever the argument order;
// black on white gives 1.05 / 0.05 = 21.
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(WindowContrast, RatioFollowsTheDefinition) {
    EXPECT_NEAR(Contrast(kWindowBlack, kWindowWhite), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(kWindowWhite, kWindowWhite), 1.0, 1e-9);
    // For 118: 118/255 ≈ 0.4627, linear ≈ 0.181, ratio 1.05 / 0.231 ≈ 4.54, just above the 4.5
    // text threshold.
    EXPECT_NEAR(Contrast(Rgb{118, 118, 118}, kWindowWhite), 4.54, 0.01);
}

constexpr double kText = 4.5;
constexpr double kOutline = 3.0;

// Each entry is a foreground and a background drawn together, plus the threshold that applies to
// them; `what` names the pair in a failure message.
TEST(WindowContrast, EveryPairDrawnTogetherIsReadable) {
    const struct {
        const char* what;
        Rgb front, back;
        double needed;
    } pairs[] = {
        {"type names", kWindowWhite, kWindowBlue, kText},
        {"selected type name", kWindowWhite, kTypeSelectedBlue, kText},
        {"selected type's bar and focus frame", kWindowWhite, kTypeSelectedBlue, kOutline},
        {"system names", kWindowBlack, kWindowWhite, kText},
        {"selected system name", kWindowWhite, kWindowBlue, kText},
        {"legacy system name", kLegacyRed, kWindowWhite, kText},
        {"selected legacy system name", kLegacyRedSelected, kWindowBlue, kText},
        {"system list focus frame", kWindowBlue, kWindowWhite, kOutline},
        {"Legacy Systems caption", kWindowWhite, kWindowBlue, kText},
        {"Legacy Systems box outline and focus frame", kWindowWhite, kWindowBlue, kOutline},
        {"screen bar entries and focus frame", kWindowWhite, kWindowBlue, kText},
        {"screen bar entry shown and its focus frame", kWindowBlue, kTabHighlight, kText},
        {"product result", kWindowBlue, kWindowWhite, kText},
        {"hint panel text", kWindowBlack, kHintYellow, kText},
        {"grid text", kWindowBlack, kWhite, kText},
        {"grid text in an even group", kWindowBlack, kGridEvenGroup, kText},
        {"grid text in the selected row", kWindowWhite, kGridSelected, kText},
        {"invalid glass and a failed regulation in the grid", kGridErrorText, kWhite, kText},
        {"the same in an even group", kGridErrorText, kGridEvenGroup, kText},
        {"invalid glass in the selected row", kGridErrorTextSelected, kGridSelected, kText},
        {"expired report word", kReportExpiredRed, kWhite, kText},
        {"expired report word in an even group", kReportExpiredRed, kGridEvenGroup, kText},
        {"expired report word in the selected row", kReportExpiredRedSelected, kGridSelected,
         kText},
        {"due report word", kReportDueBrown, kWhite, kText},
        {"due report word in an even group", kReportDueBrown, kGridEvenGroup, kText},
        {"due report word in the selected row", kReportDueBrownSelected, kGridSelected, kText},
    };
    // EXPECT_GE keeps going after a failure, so every pair that falls short is reported in a
    // single run.
    for (const auto& p : pairs)
        EXPECT_GE(Contrast(p.front, p.back), p.needed) << p.what;
}

TEST(WindowContrast, StyleSheetColoursAreWrittenAsTheyAreNamed) {
    // Css writes the channels in decimal as "rgb(r, g, b)", with a comma and a space between them.
    EXPECT_EQ(Css(kWindowBlue), "rgb(0, 68, 125)");
    EXPECT_EQ(Css(kHintYellow), "rgb(255, 255, 225)");
}

}  // namespace
}  // namespace daz::gui
