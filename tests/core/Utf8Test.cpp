// Strict UTF-8 checking and repair of text from outside.
#include <gtest/gtest.h>

#include <string>

#include "core/Utf8.h"

namespace daz {
namespace {

TEST(Utf8, FindsTheFirstInvalidByteAndReplacesEachWithTheReplacementCharacter) {
    const std::string kBad = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        size_t invalidAt;
        std::string repaired;
    };
    const Case cases[] = {
        {"plain ASCII", std::string::npos, "plain ASCII"},
        {"W/m\xC2\xB2K \xE2\x82\xAC \xF0\x9F\x98\x80", std::string::npos,
         "W/m\xC2\xB2K \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"Caf\xE9 Ltd", 3, "Caf" + kBad + " Ltd"},           // a Latin-1 byte
        {"end \xE2\x82", 4, "end " + kBad + kBad},           // cut short
        {"\xC0\xAF", 0, kBad + kBad},                        // an overlong "/"
        {"\xED\xA0\x80", 0, kBad + kBad + kBad},             // a surrogate
        {"\xF4\x90\x80\x80", 0, kBad + kBad + kBad + kBad},  // above U+10FFFF
        {std::string("a\0b", 3), std::string::npos, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvalidUtf8At(c.text), c.invalidAt) << c.text;
        EXPECT_EQ(ToValidUtf8(c.text), c.repaired) << c.text;
    }
}

}  // namespace
}  // namespace daz
