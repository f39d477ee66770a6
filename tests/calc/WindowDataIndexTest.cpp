#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlainLineScan.h"
#include "calc/WindowDataIndex.h"
#include "core/Text.h"

namespace daz {
namespace {

constexpr PercentFilter kFilters[] = {PercentFilter::Any, PercentFilter::WithPercent,
                                      PercentFilter::WithoutPercent};

// Random window data built from pieces the real keys share, so that thousands of lines have the
// same first 8 or 16 bytes and differ late: lower case, "%", commas, empty lines, lines shorter
// than 8 bytes, exactly 8 bytes, and a zero byte now and then (a zero-padded head must not make
// a short line match a longer key).
class RandomWindowData {
  public:
    explicit RandomWindowData(unsigned seed) : rng_(seed) {}

    std::string Line() {
        static const char* const kPieces[] = {"VNB28+VN", "VN1", "VN12",  "+", "%",    ",1.2",
                                              "vnb28+vn", "B",   "FOAM+", "0", "~VN2", ","};
        const int pieces = Pick(8);
        std::string line;
        for (int i = 0; i < pieces; ++i)
            line += kPieces[Pick(std::size(kPieces))];
        if (Pick(20) == 0)
            line.push_back('\0');
        if (Pick(6) == 0)
            line.resize(static_cast<size_t>(Pick(line.size() + 1)));  // short, empty, 8 exactly
        return line;
    }

    // A key of 0 to 30 bytes: mostly the beginning of a line of the section (found), else that
    // beginning with a byte changed or added, or a line of its own (mostly not found).
    std::string Key(const LineList& lines) {
        std::string key = ToUpperAscii(lines[static_cast<size_t>(Pick(lines.size()))]);
        if (Pick(4) == 0)
            key = ToUpperAscii(Line());
        key.resize(std::min(key.size(), static_cast<size_t>(Pick(31))));
        if (Pick(5) == 0)
            key.push_back("+%,0V\0"[Pick(6)]);
        return key;
    }

    PercentFilter Filter() { return kFilters[Pick(3)]; }

  private:
    int Pick(size_t n) { return static_cast<int>(rng_() % n); }
    std::mt19937 rng_;
};

struct Query {
    std::string key;
    PercentFilter filter = PercentFilter::Any;
    int expected = -1;
};

std::vector<Query> RandomQueries(RandomWindowData& random, const LineList& lines, size_t count) {
    std::vector<Query> queries(count);
    for (Query& q : queries) {
        q.key = random.Key(lines);
        q.filter = random.Filter();
        q.expected = PlainLineScan(lines, q.key, q.filter);
    }
    return queries;
}

// Asks every query, from `threads` threads at once, each going through the list from its own
// place, so that groups are sorted on first use by whichever thread comes first.
void ExpectAnswers(const WindowDataIndex& index, const std::vector<Query>& queries, int threads) {
    std::vector<std::vector<int>> answers(static_cast<size_t>(threads));
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            std::vector<int>& mine = answers[static_cast<size_t>(t)];
            mine.assign(queries.size(), -2);
            const size_t start = queries.size() * static_cast<size_t>(t) / threads;
            for (size_t n = 0; n < queries.size(); ++n) {
                const size_t i = (start + n) % queries.size();
                mine[i] = index.LastBeginningWith(queries[i].key, queries[i].filter);
            }
        });
    }
    for (std::thread& t : running)
        t.join();
    for (size_t i = 0; i < queries.size(); ++i) {
        for (int t = 0; t < threads; ++t) {
            EXPECT_EQ(answers[static_cast<size_t>(t)][i], queries[i].expected)
                << "key '" << queries[i].key << "' filter " << static_cast<int>(queries[i].filter)
                << " thread " << t;
        }
    }
}

// Random sections of a few thousand lines against a literal scan: through the look-ups before
// the sort, through the head groups and sorted tails after it (sorted on demand by several
// threads at once, or at once by SortNow), and with appended lines.
TEST(WindowDataIndex, AgreesWithAPlainScanOnRandomLines) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomWindowData random(seed);
        LineList lines(3000);
        for (std::string& line : lines)
            line = random.Line();
        const std::vector<Query> queries = RandomQueries(random, lines, 1500);

        const LineStore store(lines);
        {
            const WindowDataIndex index(store);  // the first 256 by heads, then the rest
            ExpectAnswers(index, queries, 1);
        }
        {
            const WindowDataIndex index(store);
            ExpectAnswers(index, queries, 3);
        }
        const WindowDataIndex index(store);
        index.SortNow();
        ExpectAnswers(index, queries, 2);

        WindowDataIndex appended(store);
        appended.SortNow();
        for (int i = 0; i < 40; ++i) {
            lines.push_back(random.Line());
            ASSERT_TRUE(appended.Append(lines.back()));
        }
        ExpectAnswers(appended, RandomQueries(random, lines, 800), 1);
    }
}

// Sections without a line of 8 bytes or more have no head group; a long key finds nothing and
// a short one still finds its line, after SortNow as before it.
TEST(WindowDataIndex, AnswersWithoutAnyLineOf8Bytes) {
    for (const LineStore& lines : {LineStore{}, LineStore{"", "ab%", "ABCDEFG", ""}}) {
        const WindowDataIndex index(lines);
        index.SortNow();
        EXPECT_EQ(index.LastBeginningWith("ABCDEFGH"), -1);
        EXPECT_EQ(index.LastBeginningWith("ABCDEFG"), lines.empty() ? -1 : 2);
        EXPECT_EQ(index.LastBeginningWith("AB", PercentFilter::WithPercent),
                  lines.empty() ? -1 : 1);
    }
}

}  // namespace
}  // namespace daz
