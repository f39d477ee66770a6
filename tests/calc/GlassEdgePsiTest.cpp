#include <gtest/gtest.h>

#include "calc/GlassEdgePsi.h"

namespace daz {
namespace {

TEST(GlassEdgePsi, SpacerPsiPlusPaneIncrements) {
    const char* spacer = "Warm Edge,Acme,0.041,0.036";
    struct Case {
        const char* specification;
        const char* supplier;
        const char* spacer;
        double psi;
    };
    const Case cases[] = {
        {"4/16/4 Float", "Acme", "", 0.11},  // no spacer selected
        {"4/16/4 Float", "Acme", spacer, 0.041},
        // first pane (ceil t1 - 4) x 0.001, last pane (ceil t2 - 4) x 0.002
        {"6/16/4 Float", "Acme", spacer, 0.041 + 0.002},
        {"4/16/6 Float", "Acme", spacer, 0.041 + 0.004},
        {"4.5/16/4 Float", "Acme", spacer, 0.041 + 0.001},  // 4.5 counts as 5
        {"4/16/4.1 Float", "Acme", spacer, 0.041 + 0.002},
        {"10/16/8 Float", "Acme", spacer, 0.041 + 0.006 + 0.008},
        {"3/16/3 Float", "Acme", spacer, 0.041},  // thinner panes take nothing off
        {"X/16/4 Float", "Acme", spacer, 0.041},
        {"4/16/X Float", "Acme", spacer, 0.041},
        // triple glazing: the spacer's fourth field, the third pane is the last
        {"4/12/4/12/4 Triple", "Acme", spacer, 0.036},
        {"6/12/4/12/6 Triple", "Acme", spacer, 0.036 + 0.002 + 0.004},
        {"4/12/4/12/4 Triple", "Acme", "Warm Edge,Acme,0.041", 0.041},  // no triple psi
        {"4/12/4/12/4 Triple", "Acme", "Warm Edge,Acme,0.041,", 0.11},  // empty triple psi
        {"4/16/4 Float", "Acme", "Warm Edge,Acme, 0.045 ", 0.045},
        {"4/16/4 Float", "Acme", "Warm Edge,Acme,n/a", 0.11},
        {"4/16/4 Float", "Crystal Units", spacer, 0.052},
        {"6/12/4/12/6 Triple", "Crystal Units", spacer, 0.052},
        {"4/16/4 Float", "Crystal Units ", spacer, 0.041},  // exactly, nothing trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.specification) + " | " + c.supplier + " | " + c.spacer);
        const double psi = GlassEdgePsi(c.specification, c.supplier, c.spacer);
        EXPECT_NEAR(psi, c.psi, 1e-12);
        // Read once and rated many times, as the glass grid does: the same value exactly.
        EXPECT_EQ(
            GlassEdgePsi(ReadGlassEdgeInput(c.specification, c.supplier), ReadSpacerPsi(c.spacer)),
            psi);
    }
}

}  // namespace
}  // namespace daz
