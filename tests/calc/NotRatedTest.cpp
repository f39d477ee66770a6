#include "calc/NotRated.h"

#include <gtest/gtest.h>

namespace daz {
namespace {

// The edges of what a glass can be rated with: Ug above 0 (from 0.1, the lowest the calculation
// takes) and at most 10 W/m²K, g from 0 to 1; a field may carry blanks.
TEST(GlassNotRatedReason, EdgesOfAGlassThatCanBeRated) {
    const struct {
        const char* ug;
        const char* g;
        const char* why;
    } cases[] = {
        {"1.2", "0.6", ""},
        {" 10 ", " 1 ", ""},
        {"0.1", "0", ""},
        {"", "0.6", "the glass has no centre-pane U value"},
        {"-999", "0.6", "the glass has no centre-pane U value"},  // the dataset's "no value"
        {"1,2", "0.6", "the glass's centre-pane U value \"1,2\" is not a number"},
        {"0", "0.6", "the centre-pane U value 0 is outside 0 to 10 W/m\u00b2K"},
        {"10.01", "0.6", "the centre-pane U value 10.01 is outside 0 to 10 W/m\u00b2K"},
        {"0.09", "0.6",
         "the centre-pane U value 0.09 is below 0.1 W/m\u00b2K, the lowest the calculation takes"},
        {"1.2", " ", "the glass has no g value"},
        {"1.2", ".6", "the glass's g value \".6\" is not a number"},
        {"1.2", "-0.01", "the g value -0.01 is outside 0 to 1"},
        {"1.2", "1.01", "the g value 1.01 is outside 0 to 1"},
        {"abc", "7", "the glass's centre-pane U value \"abc\" is not a number"},  // Ug first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ug) + " / " + c.g);
        EXPECT_EQ(GlassNotRatedReason(c.ug, c.g), c.why);
    }
}

}  // namespace
}  // namespace daz
