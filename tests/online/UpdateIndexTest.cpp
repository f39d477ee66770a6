#include "online/UpdateIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/Sha256.h"

namespace daz::online {
namespace {

constexpr const char* kIndex =
    "DAZ.DAT\t120\thttps://h/a1\n"
    "daz.dat\t125\thttps://h/a2\r\n"
    "DAZ.DAT\t123\thttps://h/a3\n"
    "7ZR.EXE\t1\thttps://h/7zr\n"
    "DAZLog\tnot a number\thttps://h/log\n";

TEST(UpdateIndex, LookUpTakesNewestAboveLocal) {
    struct Case {
        const char* name;
        std::int64_t local;
        std::string expected;
    } cases[] = {
        {"DAZ.DAT", 121, "https://h/a2"},  // a later, lower entry does not replace the best
        {"DAZ.DAT", 125, "Info: Verified Current"},
        {"DAZ.DAT", 999, "Info: Verified Current"},
        {"Daz.Dat", 0, "https://h/a2"},
        {"DAZ.7Z", 20240202, "Info: Unable Verify Online"},
        {"7ZR.EXE", -1, "https://h/7zr"},
        {"DAZLog", -1, "https://h/log"},  // unreadable version reads 0, above -1
        {"DAZLog", 0, "Info: Verified Current"},
        {"DAZ", -1, "Info: Unable Verify Online"},  // whole names only
    };
    const ParsedIndex parsed(kIndex);
    for (const auto& c : cases) {
        EXPECT_EQ(LookUp(kIndex, c.name, c.local).Text(), c.expected) << c.name << " " << c.local;
        EXPECT_EQ(parsed.Find(c.name, c.local).Text(), c.expected) << c.name << " " << c.local;
    }
}

TEST(UpdateIndex, ReadVersion) {
    EXPECT_EQ(ReadVersion(" 125 "), 125);
    EXPECT_EQ(ReadVersion("+7"), 7);
    EXPECT_EQ(ReadVersion("-3"), -3);
    for (const char* bad : {"", "12a", "1.5", "0x10", "99999999999999999999999", "- 1"})
        EXPECT_EQ(ReadVersion(bad), 0) << bad;
}

TEST(UpdateIndex, ShortLinesAndDigests) {
    const std::string digest(64, 'A');
    const std::string index =
        "DAZ.DAT\n"           // one field: listed, version 0
        "DAZ.7Z\t20250101\n"  // two fields: empty address
        "7ZR.EXE\t5\thttps://h/x\t" +
        digest +
        "\n"
        "DAZLog\t5\thttps://h/y\tnot-a-digest\n";
    EXPECT_EQ(LookUp(index, "DAZ.DAT", -1).kind, LookupResult::Kind::Newer);
    EXPECT_EQ(LookUp(index, "DAZ.DAT", 0).Text(), "Info: Verified Current");
    const auto program = LookUp(index, "DAZ.7Z", 20240202);
    EXPECT_EQ(program.kind, LookupResult::Kind::Newer);
    EXPECT_EQ(program.Text(), "");
    EXPECT_EQ(LookUp(index, "7ZR.EXE", -1).entry.sha256, std::string(64, 'a'));
    EXPECT_EQ(LookUp(index, "DAZLog", -1).kind, LookupResult::Kind::Refused);
}

// A digest field that is there but not 64 hex digits refuses its entry (checking is never
// turned off by a damaged field), naming the line; an older entry is not taken instead.
TEST(UpdateIndex, AMalformedDigestRefusesTheEntryNamingTheLine) {
    const std::string good(64, 'b');
    const std::string index = "DAZ.DAT\t41\thttps://h/41\t" + good +
                              "\n"
                              "DAZ.DAT\t43\thttps://h/43\t" +
                              good.substr(1) + "g\n" + "DAZ.DAT\t42\thttps://h/42\t" +
                              good.substr(2) +
                              "\n"
                              "DAZ.7Z\t5\thttps://h/p\t" +
                              good + " \n";
    const ParsedIndex parsed(index);
    for (const LookupResult& r : {LookUp(index, "DAZ.DAT", 40), parsed.Find("DAZ.DAT", 40)}) {
        EXPECT_EQ(r.kind, LookupResult::Kind::Refused);
        EXPECT_EQ(r.Text(),
                  "Info: Update index line 2: the SHA-256 field is not 64 hex digits (64 "
                  "characters), so its entry is refused");
    }
    // Nothing above build 43; above 41 the malformed line 2 is still the newest.
    EXPECT_EQ(LookUp(index, "DAZ.DAT", 43).kind, LookupResult::Kind::Current);
    EXPECT_NE(parsed.Find("DAZ.DAT", 41).Text().find("line 2"), std::string::npos);
    EXPECT_EQ(LookUp(index, "DAZ.7Z", 1).entry.sha256, good);  // spaces around it are fine
}

TEST(UpdateIndex, BadBytesGiveAClearResult) {
    std::mt19937 random(14);
    std::string noise(1 << 20, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    EXPECT_EQ(LookUp(noise, "DAZ.DAT", 0).Text(), "Info: Unable Verify Online");
    EXPECT_EQ(ParsedIndex(noise).Find("DAZ.DAT", 0).Text(), "Info: Unable Verify Online");

    const std::string megabyteLine = "DAZ.DAT\t130\t" + std::string(1 << 20, 'x');
    const auto r = LookUp(megabyteLine + "\nDAZ.DAT\t131\tok\n", "DAZ.DAT", 0);
    EXPECT_EQ(r.Text(), "ok");
    EXPECT_EQ(r.entry.version, 131);
}

TEST(Sha256, KnownVectors) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Fed in uneven pieces across block edges: the same digest as in one piece.
    const std::string million(1000000, 'a');
    Sha256 pieces;
    for (size_t at = 0, step = 1; at < million.size(); at += step, step = step % 97 + 1)
        pieces.Add(std::string_view(million).substr(at, step));
    EXPECT_EQ(pieces.HexDigest(),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
}  // namespace daz::online
