/*
 * Tests reading the report field at the end of a glass line into stem, status and optional expiry,
 * rewriting that expiry, and rating the expiry against a fixed day. ReadReportMark splits the
 * field into a ReportMark. ReportDueOn, ReportDueText and ReportRowText turn a mark or field into
 * a due state and its texts. ReportDueOfLine does the same for a whole comma-separated glass line,
 * and gives a value only for the states listed here. CheckDataset is shown to report an expiry
 * date that does not parse.
 */
#include "dataset/ReportMark.h"

#include <gtest/gtest.h>

#include "dataset/DatasetCheck.h"

namespace daz {
namespace {

// Every due case below is measured from 12 Dec 2026.
constexpr DateTime kToday{2026, 12, 12, 9, 0, 0};

TEST(ReportMark, OlderMarksReadAsBefore) {
    const ReportMark plain = ReadReportMark("20240202-0001[+20240209]");
    EXPECT_EQ(plain.stem, "20240202-0001");
    EXPECT_EQ(plain.status, "+20240209");
    EXPECT_FALSE(plain.hasExpiry);
    EXPECT_EQ(ReportDueOn(plain, kToday), ReportDue::None);
    EXPECT_EQ(ReportDueText(plain, kToday), "");
    EXPECT_EQ(ReportRowText("20240202-0001[+20240209]", kToday), "");
    // A line whose field has no expiry is not listed.
    EXPECT_FALSE(ReportDueOfLine("4/16/4 X,S,1.1,0.6,,20240202-0001", kToday).has_value());
}

TEST(ReportMark, ExpiryFollowsTheStatusOrStandsAlone) {
    const ReportMark both = ReadReportMark("20240202-0001[-20240209][expires 20270105]");
    EXPECT_EQ(both.stem, "20240202-0001");
    EXPECT_EQ(both.status, "-20240209");
    ASSERT_TRUE(both.expiry.has_value());
    EXPECT_EQ(FormatDateCompact(*both.expiry), "20270105");

    // The keyword matches in capitals and with no space before the date.
    const ReportMark alone = ReadReportMark("20240202-0001[EXPIRES20270105]");
    EXPECT_EQ(alone.stem, "20240202-0001");
    EXPECT_EQ(alone.status, "");
    EXPECT_TRUE(alone.expiry.has_value());

    // A date that is not one: the mark says so, and no due state is made up from it.
    for (const char* bad : {"[expires 20270230]", "[expires 2027-01-05]", "[expires]"}) {
        // hasExpiry records that an expiry bracket is there even when its date does not parse.
        // Examples are 30 February, a date with dashes and a bracket with no date at all.
        const ReportMark m = ReadReportMark(std::string("R") + bad);
        EXPECT_TRUE(m.hasExpiry) << bad;
        EXPECT_FALSE(m.expiry.has_value()) << bad;
        EXPECT_EQ(ReportDueOn(m, kToday), ReportDue::None) << bad;
    }
}

TEST(ReportMark, SettingTheExpiryKeepsStemAndStatus) {
    const DateTime day{2027, 3, 5};
    EXPECT_EQ(WithReportExpiry("20240202-0001[+20240209]", day),
              "20240202-0001[+20240209][expires 20270305]");
    // An existing expiry is replaced, not added a second time.
    EXPECT_EQ(WithReportExpiry("20240202-0001[+20240209][expires 20250101]", day),
              "20240202-0001[+20240209][expires 20270305]");
    // With no day given, the expiry bracket is dropped wherever it stands, and the status is kept.
    EXPECT_EQ(WithReportExpiry("20240202-0001[expires 20250101][+20240209]", std::nullopt),
              "20240202-0001[+20240209]");
}

// The expiry day is the first day the report no longer stands; 30 days before it is due.
TEST(ReportMark, DueOnBothSidesOfTheEdges) {
    struct Case {
        const char* expiry;
        ReportDue due;
        const char* text;
        const char* row;
    };
    // Traced from 12/12/2026: 11 Dec is past and 12 Dec is the expiry day itself, so both are
    // Expired. 13 Dec is 1 day off and reads "tomorrow". 11 Jan 2027 is 30 days off and still Due.
    // 12 Jan is 31 days off and Current. Dates show as DD/MM/YYYY.
    const Case cases[] = {
        {"20261211", ReportDue::Expired, "Test report expired on 11/12/2026",
         "R, expired 11/12/2026"},
        {"20261212", ReportDue::Expired, "Test report expired on 12/12/2026",
         "R, expired 12/12/2026"},
        {"20261213", ReportDue::Due, "Test report expires on 13/12/2026, tomorrow",
         "R, expires 13/12/2026"},
        {"20270111", ReportDue::Due, "Test report expires on 11/01/2027, in 30 days",
         "R, expires 11/01/2027"},
        {"20270112", ReportDue::Current, "Test report expires on 12/01/2027",
         "R, expires 12/01/2027"},
    };
    for (const Case& c : cases) {
        const std::string field = std::string("R[expires ") + c.expiry + "]";
        const ReportMark mark = ReadReportMark(field);
        EXPECT_EQ(ReportDueOn(mark, kToday), c.due) << c.expiry;
        EXPECT_EQ(ReportDueText(mark, kToday), c.text) << c.expiry;
        EXPECT_EQ(ReportRowText(field, kToday), c.row) << c.expiry;
        const auto listed = ReportDueOfLine("4/16/4 X,S,1.1,0.6,," + field, kToday);
        // With the default reach, only Expired and Due lines are listed.
        EXPECT_EQ(listed.has_value(), c.due != ReportDue::Current) << c.expiry;
    }
    // A wider reach lists the 31st day too.
    EXPECT_TRUE(ReportDueOfLine("X,S,1,0.6,,R[expires 20270112]", kToday, 31).has_value());
    // The specification is the first field trimmed of spaces. days is negative in the past: 2 Dec
    // is 10 days before 12 Dec.
    const auto past = ReportDueOfLine(" 4/16/4 X , S ,1,0.6,,R[expires 20261202]", kToday);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->specification, "4/16/4 X");
    EXPECT_EQ(past->days, -10);
    EXPECT_EQ(ReportDueLineText(*past), "expired on 02/12/2026 (10 days ago)");
}

TEST(ReportMark, CheckFindsAnExpiryThatIsNotADate) {
    Dataset d;
    d.SetLines(Section::GlassFull, {"4/16/4 A,S,1.1,0.6,,R[expires 20271340]",
                                    "4/16/4 B,S,1.1,0.6,,R[expires 20271130]"});
    std::vector<CheckFinding> findings;
    for (auto& f : CheckDataset(d)) {
        if (f.section == Section::GlassFull)
            findings.push_back(f);
    }
    // Only line A's month 13 is reported. Line B's 30 November is a real date.
    ASSERT_EQ(findings.size(), 1u);
    // sectionLine counts from 1, so A, the first line, is 1.
    EXPECT_EQ(findings[0].sectionLine, 1);
    EXPECT_NE(findings[0].message.find("\"20271340\" is not a date"), std::string::npos);
}

}  // namespace
}  // namespace daz
