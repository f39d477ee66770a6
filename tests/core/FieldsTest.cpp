#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/Fields.h"
#include "core/Text.h"

namespace daz {
namespace {

struct FieldCase {
    const char* line;
    int index;
    const char* field;
    const char* strict;
};

TEST(FieldReader, LastFieldAndStrictEmptyPastTheEnd) {
    const FieldCase cases[] = {
        {"a,b,c", 0, "a", "a"},
        {"a,b,c", 2, "c", "c"},
        {"a,b,c", 5, "c", ""},  // past the end: the last field, strictly nothing
        {"a,b,c", 3, "c", ""},
        {"a,,c", 1, "", ""},
        {"", 0, "", ""},
        {"", 3, "", ""},
        {"x,y,", 2, "", ""},
        {"x,y,", 7, "", ""},
        {" 1.2 ,b", 0, " 1.2 ", " 1.2 "},  // never trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " #" + std::to_string(c.index));
        EXPECT_EQ(FieldAt(c.line, c.index), c.field);
        EXPECT_EQ(StrictFieldAt(c.line, c.index), c.strict);
        EXPECT_EQ(StrictFieldViewAt(c.line, c.index), c.strict);
    }
}

TEST(FieldReader, KeepsOnly1000CharactersAfterEachSkippedComma) {
    const std::string longTail(1500, 'x');
    const std::string line = "a," + longTail + ",b";
    EXPECT_EQ(FieldAt(line, 1), std::string(1000, 'x'));
    // The comma before "b" lies beyond the window, so field 2 is the window itself.
    EXPECT_EQ(FieldAt(line, 2), std::string(1000, 'x'));
    EXPECT_EQ(StrictFieldAt(line, 2), std::string(1000, 'x'));  // the appended comma is cut off too
    // Field 0 is not cut.
    EXPECT_EQ(FieldAt(longTail + ",b", 0), longTail);
}

TEST(FieldReader, WindowCountsCharactersNotBytes) {
    // "é" is one character of the original single-byte text but two UTF-8 bytes.
    std::string tail;
    for (int i = 0; i < 999; ++i)
        tail += "\xC3\xA9";
    const std::string line = "a," + tail + "z,next";
    EXPECT_EQ(FieldAt(line, 1), tail + "z");
    EXPECT_EQ(FieldAt("a," + tail + "zz", 1), tail + "z");
}

TEST(FieldReader, StrictFieldCount) {
    EXPECT_EQ(StrictFieldCount("a,b,c"), 3);
    EXPECT_EQ(StrictFieldCount("a,b,c,"), 3);
    EXPECT_EQ(StrictFieldCount("a, ,c"), 1);  // the first blank field ends the count
    EXPECT_EQ(StrictFieldCount(""), 0);
}

struct NumberCase {
    const char* text;
    double expected;  // the default is -1
};

TEST(NumberReader, ReadsPlainDecimalsAndFallsBackOtherwise) {
    const NumberCase cases[] = {
        {"1.163", 1.163},
        {"2", 2},
        {" 0.74 ", 0.74},
        {"-0.5", -0.5},
        {"+1.5", 1.5},
        {"0042", 42},
        {"1.12345678", 1.12345678},
        {"-999", -1},
        {"-999.5", -1},
        {"-999.0", -1},
        {".5", -1},
        {"1e3", -1},
        {"1.5e3", -1},
        {"1,5", -1},
        {"abc", -1},
        {"", -1},
        {"   ", -1},
        {"1.", -1},
        {"1.2.3", -1},
        {"1.1234567x", -1},
        {"--1", -1},
        {"0x1E", -1},
        {"1 .5", -1},
        {"99999999999", -1},  // too large to read as a whole number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ReadNumber(c.text, -1), c.expected);
    }
}

TEST(NumberReader, MinusZeroStaysANumber) {
    const auto v = ParseNumber("-0");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, 0.0);
}

TEST(MarkerStrip, RemovesOneLeadingNonAlphanumeric) {
    EXPECT_EQ(StripMarker("~Legacy 60"), "Legacy 60");
    EXPECT_EQ(StripMarker("*Casement"), "Casement");
    EXPECT_EQ(StripMarker(" AB11"), "AB11");  // a leading space is a marker too
    EXPECT_EQ(StripMarker("**x"), "*x");
    EXPECT_EQ(StripMarker("AB12"), "AB12");
    EXPECT_EQ(StripMarker("70mm"), "70mm");
    EXPECT_EQ(StripMarker(""), "");
    EXPECT_FALSE(HasMarker("\xC3\x89lite"));  // an accented first letter is a letter
}

}  // namespace
}  // namespace daz

namespace daz {
namespace {

TEST(FieldReader, HugeLinesStayLinear) {
    // Many short fields after a long first field: counting must not rescan the line per field,
    // and a window that ends without a comma must not count for ever.
    std::string line(1 << 20, 'x');
    for (int i = 0; i < 100000; ++i)
        line += ",a";
    // The window after the first comma holds "a," 500 times: 500 more fields, then nothing.
    EXPECT_EQ(StrictFieldCount(line), 501);
    EXPECT_EQ(FieldAt(line, 1), "a");
    EXPECT_EQ(FieldAt(line, 500), "a");
    EXPECT_EQ(FieldAt(line, 100000), "");
}

// The code lists of a system block: trimmed fields up to the first empty one. A line that runs
// out of commas inside the window ends with its last field instead of repeating it for ever.
TEST(FieldReader, StrictFieldsUntilEmpty) {
    using Fields = std::vector<std::string>;
    EXPECT_EQ(StrictFieldsUntilEmpty(" a, b ,c,"), (Fields{"a", "b", "c"}));
    EXPECT_EQ(StrictFieldsUntilEmpty("a,,c"), (Fields{"a"}));
    EXPECT_EQ(StrictFieldsUntilEmpty(""), Fields{});
    std::string line = "x," + std::string(995, 'y') + ",zzzzzzzz";  // cut to "zzzz"
    const Fields cut = StrictFieldsUntilEmpty(line);
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[2], "zzzz");
    EXPECT_EQ(cut[2], Trim(StrictFieldAt(line, 2)));
    EXPECT_EQ(StrictFieldAt(line, 3), "zzzz");  // what the field reader gives for every later field
}

TEST(FieldReader, AppendedCommaCountsInsideTheWindow) {
    const std::string tail999(999, 'y');
    const std::string tail1000(1000, 'y');
    EXPECT_EQ(StrictFieldAt("a," + tail999, 2), "");         // the appended comma fits the window
    EXPECT_EQ(StrictFieldAt("a," + tail1000, 2), tail1000);  // it is the 1001st character
    EXPECT_EQ(StrictFieldViewAt("a," + tail1000, 2), tail1000);
}

// Fields read in one walk are the fields read one by one, also where the commas run out or
// lie past a 1000-character window.
TEST(FieldReader, FieldsInOneWalkAreTheFieldsOneByOne) {
    const std::string x1500(1500, 'x');
    const std::string e999(999, '\xE9');
    for (const std::string& line :
         {std::string(), std::string("a"), std::string("a,b,,c"), std::string(",,"),
          "a," + x1500 + ",b", "a,b," + e999 + "\xC3\xA9,c", std::string(" 4/16/4 , Acme ,1.1")}) {
        std::array<std::string_view, 6> fields;
        FieldViewsAt(line, fields);
        for (size_t n = 0; n < fields.size(); ++n)
            EXPECT_EQ(fields[n], FieldViewAt(line, static_cast<int>(n))) << line.substr(0, 20) << n;
    }
}

}  // namespace
}  // namespace daz
