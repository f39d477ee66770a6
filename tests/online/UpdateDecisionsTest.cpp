#include "online/UpdateDecisions.h"

#include <gtest/gtest.h>

namespace daz::online {
namespace {

TEST(UpdateDecisions, NumberedCopy) {
    EXPECT_TRUE(IsNumberedCopy("/p/DAZ(3).exe"));
    EXPECT_TRUE(IsNumberedCopy("/p/DAZ (old)"));
    EXPECT_FALSE(IsNumberedCopy("/p/DAZ.exe"));
    EXPECT_FALSE(IsNumberedCopy("/p/DAZ).exe"));
    EXPECT_FALSE(IsNumberedCopy("/p/DAZ(3)x.exe"));
}

TEST(UpdateDecisions, DaysSinceLastCheck) {
    const DateTime today{2024, 3, 1};
    EXPECT_EQ(DaysSinceLastCheck("20240229", today), 1);
    EXPECT_EQ(DaysSinceLastCheck("20240301", today), 0);
    EXPECT_EQ(DaysSinceLastCheck("20231231", today), 61);
    for (const char* none : {"", "2024-03-01", "20241301", "abc"})
        EXPECT_EQ(DaysSinceLastCheck(none, today), 1000) << none;
}

TEST(UpdateDecisions, ShouldRunCheck) {
    struct Case {
        CheckInputs in;
        bool expected;
    } cases[] = {
        {{.autoUpdate = true, .daysSinceLastCheck = 1}, true},
        {{.autoUpdate = true, .daysSinceLastCheck = 0}, false},
        {{.autoUpdate = false, .daysSinceLastCheck = 1000}, false},
        {{.autoUpdate = false, .daysSinceLastCheck = 0, .checkNowPressed = true}, true},
        {{.autoUpdate = false, .daysSinceLastCheck = 0, .noDatasetText = true}, true},
        {{.autoUpdate = false, .daysSinceLastCheck = 0, .superseded = true}, true},
        {{.autoUpdate = true, .daysSinceLastCheck = 5, .developerBuild = true}, false},
        {{.autoUpdate = false,
          .daysSinceLastCheck = 0,
          .checkNowPressed = true,
          .developerBuild = true},
         true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ShouldRunCheck(cases[i].in), cases[i].expected) << "case " << i;
}

TEST(UpdateDecisions, Superseded) {
    const DateTime now{2024, 3, 5, 9, 15, 0};
    struct Case {
        const char* date;
        const char* address;
        bool expected;
    } cases[] = {
        {"04/03/2024", "https://new", true},
        {" 5 / 3 / 2024 ", "https://new", true},  // same day, after midnight
        {"06/03/2024", "https://new", false},
        {"00/12/2020", "https://new", false},
        {"01/13/2020", "https://new", false},
        {"01/01/0", "https://new", false},
        {"04/03/2024", "  ", false},
        {"xx/03/2024", "https://new", false},
        {"04/03", "https://new", false},
        {"31/02/2024", "https://new", true},  // a day the month lacks: from 1 March
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSuperseded(c.date, c.address, now), c.expected) << c.date;
    EXPECT_FALSE(IsSuperseded("05/03/2024", "https://new", DateTime{2024, 3, 5, 0, 0, 0}));
    EXPECT_FALSE(IsSuperseded("31/02/2024", "https://new", DateTime{2024, 2, 29, 23, 0, 0}));
}

TEST(UpdateDecisions, ReadFromTheEarlyVersionBlock) {
    const LineList block = {"name", "label",      " 0042 ",     "14/03/2024",
                            "7",    "01/01/2024", "https://new"};
    EXPECT_EQ(BuildOf(block), 42);
    EXPECT_TRUE(IsSuperseded(block, DateTime{2024, 3, 5}));
    EXPECT_FALSE(IsSuperseded(LineList(block.begin(), block.end() - 1), DateTime{2024, 3, 5}));
    EXPECT_EQ(BuildOf({"name", "label", "draft"}), 0);
    EXPECT_EQ(BuildOf({}), 0);
}

}  // namespace
}  // namespace daz::online
