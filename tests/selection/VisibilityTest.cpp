#include <gtest/gtest.h>

#include "selection/Visibility.h"

namespace daz {
namespace {

TEST(Visibility, MarkedNamesNeedAReason) {
    struct Case {
        const char* name;
        bool showAll, legacy;
        const char* userSections;
        bool system, section;
    };
    const Case cases[] = {
        {"Ventra 70", false, false, "", true, true},
        {"#Beta 70", false, false, "", false, false},
        {"#Beta 70", true, false, "", true, true},
        {"~Old 60", false, true, "", true, true},
        {"#Beta 70", false, true, "", false, false},  // legacy shows only "~"
        {"#Beta 70", false, false, "we have Beta 70 here", true, true},
        {" AB11", false, false, "", false, false},  // a leading space is a marker
        {" AB11", false, false, "AB11", true, true},
        {"#Corvex 2", false, false, "code DAL61", true, false},  // the unlock is for systems
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Visibility v{c.showAll, c.legacy, c.userSections};
        EXPECT_EQ(SystemOffered(c.name, v), c.system);
        EXPECT_EQ(SectionOffered(c.name, v), c.section);
    }
}

}  // namespace
}  // namespace daz
