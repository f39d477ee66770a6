#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Cp1252.h"
#include "core/LineStore.h"
#include "core/Lines.h"
#include "support/SeededNumbers.h"

namespace daz {
namespace {

TEST(Lines, EveryLineEndingEndsALine) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (LineList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n"), (LineList{"a"}));
    EXPECT_EQ(SplitLines("a\n\nb"), (LineList{"a", "", "b"}));
    EXPECT_EQ(SplitLines("\r\r\n"), (LineList{"", ""}));
    EXPECT_EQ(SplitLines(""), LineList{});
    EXPECT_EQ(JoinLinesCrlf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// Every mix of CR, LF and CR LF splits as a plain character-by-character reading does, and
// each line is marked as having a byte above ASCII exactly when it has one: lines of every length
// around the sixteen and eight bytes the scanner reads at once, the end anywhere in them.
TEST(Lines, AnyMixOfEndingsSplitsAsReadCharacterByCharacter) {
    using Marked = std::vector<std::pair<std::string, bool>>;
    const auto reference = [](const std::string& text) {
        Marked lines;
        std::string line;
        bool high = false;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n') {
                line += text[i];
                high = high || static_cast<unsigned char>(text[i]) >= 0x80;
                continue;
            }
            lines.emplace_back(line, high);
            line.clear();
            high = false;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
        if (!line.empty())
            lines.emplace_back(line, high);
        return lines;
    };
    testing::SeededNumbers numbers(12345u);
    const auto next = [&](unsigned n) { return numbers.Below(n); };
    for (int trial = 0; trial < 4000; ++trial) {
        std::string text;
        const unsigned length = next(trial % 2 == 0 ? 40 : 120);
        // Line ends and high bytes from often to seldom, so that lines run past 16 bytes too.
        const unsigned spread = 4 + next(40);
        for (unsigned i = 0; i < length; ++i) {
            const unsigned pick = next(spread);
            text += pick < 4 ? "\r\n\xE9\x80"[pick] : static_cast<char>('a' + pick % 26);
        }
        Marked split;
        ForEachLineMarked(text, [&](std::string_view line, bool high) {
            split.emplace_back(std::string(line), high);
        });
        ASSERT_EQ(split, reference(text)) << ::testing::PrintToString(text);
        LineList plain;
        for (const auto& [line, high] : split)
            plain.push_back(line);
        ASSERT_EQ(SplitLines(text), plain);
        ASSERT_TRUE(SplitLinesToStore(text) == plain);  // the section editor's split
    }
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = DecodeCp1252(all);
    EXPECT_EQ(EncodeCp1252(utf8), all);
    EXPECT_EQ(DecodedCp1252Size(all + all), 2 * utf8.size());
}

// The ASCII runs are skipped in blocks: a high byte is found wherever it stands in a block.
TEST(Cp1252, AHighByteAnywhereInALongTextIsFound) {
    for (const size_t at : {0u, 7u, 8u, 63u, 64u, 65u, 127u, 128u, 199u}) {
        std::string bytes(200, 'a');
        bytes[at] = '\xE9';
        const std::string utf8 = DecodeCp1252(bytes);
        EXPECT_EQ(utf8.substr(at, 3), "\xC3\xA9" + std::string(at < 199 ? "a" : "")) << at;
        EXPECT_EQ(utf8.size(), 201u) << at;
        EXPECT_FALSE(IsAscii(utf8)) << at;
        EXPECT_EQ(EncodeCp1252(utf8), bytes) << at;
    }
    EXPECT_TRUE(IsAscii(std::string(200, 'a')));
}

// Runs of empty and filled lines across the 64-line words of the store, read back every way the
// callers read: by index, by walking, by jumping, after a replacement and after appending.
TEST(LineStore, HoldsWhatALineListHolds) {
    LineList lines;
    testing::SeededNumbers numbers(7u);
    for (int i = 0; i < 300; ++i) {
        const unsigned r = numbers.Below(5);
        lines.push_back(r < 2 ? std::string()
                              : std::string(r * (i % 7), static_cast<char>('a' + i % 26)));
    }
    lines[63] = "";
    lines[64] = "x";
    LineStore store(lines);
    ASSERT_EQ(store.size(), lines.size());
    EXPECT_EQ(store, lines);
    LineList visited(lines.size());
    size_t visits = 0;
    store.ForEachNonEmpty([&](size_t i, std::string_view line) {
        visited.at(i) = line;
        ++visits;
    });
    EXPECT_EQ(visited, lines);  // each non-empty line at its index
    EXPECT_EQ(visits, store.NonEmptyCount());
    EXPECT_EQ(store.ToList(), lines);
    for (size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(store[i], lines[i]) << i;
    for (const size_t jump : {0u, 1u, 63u, 64u, 65u, 200u, 299u}) {
        const auto it = store.begin() + static_cast<std::ptrdiff_t>(jump);
        EXPECT_EQ(*it, lines[jump]) << jump;
        if (jump + 1 < lines.size()) {
            EXPECT_EQ(*std::next(it), lines[jump + 1]) << jump;
        }
        if (jump > 0) {
            EXPECT_EQ(*std::prev(it), lines[jump - 1]) << jump;
        }
    }
    EXPECT_EQ(LineList(store.end() - 3, store.end()), LineList(lines.end() - 3, lines.end()));

    for (const size_t at : {0u, 64u, 150u, 299u}) {
        store.Set(at, "replaced");
        lines[at] = "replaced";
    }
    store.Set(5, "");
    lines[5] = "";
    store.push_back("");
    store.push_back("last");
    lines.push_back("");
    lines.push_back("last");
    EXPECT_EQ(store, lines);
    EXPECT_EQ(store, LineStore(lines));
    EXPECT_NE(store, LineStore(LineList(lines.begin(), lines.end() - 1)));
    EXPECT_EQ(store.back(), "last");
    EXPECT_EQ(LineStore({"", " a ", " \t", "", "b"}).NonBlankList(), (LineList{" a ", "b"}));
    LineStore filled({" a ", "b", "c,d"});  // nothing to leave out
    LineStore kept = filled.NonBlank();
    kept.push_back("e");
    EXPECT_EQ(kept, (LineList{" a ", "b", "c,d", "e"}));
    EXPECT_EQ(filled, (LineList{" a ", "b", "c,d"}));
    EXPECT_THROW(store.at(store.size()), std::out_of_range);
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(DecodeCp1252("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(DecodeCp1252("\xB2"), "\xC2\xB2");      // superscript two (W/m²K)
    EXPECT_EQ(DecodeCp1252("\x96"), "\xE2\x80\x93");  // en dash
    EXPECT_EQ(EncodeCp1252("m\xC2\xB2"), "m\xB2");
    EXPECT_EQ(EncodeCp1252("\xE4\xB8\xAD"), "?");  // no Windows-1252 byte for it
    EXPECT_EQ(EncodeCp1252("a\xC3"), "a?");        // cut short
    EXPECT_EQ(EncodeCp1252("\xFF"
                           "b"),
              "?b");  // not UTF-8 at all
}

}  // namespace
}  // namespace daz
