// Indexes of the window data section for the section lookup, which asks "which is the last line
// (highest index) whose upper-case text begins with this key?" over and over: the Uf matrices of
// one large system ask it thousands of times of tens of thousands of lines.
//
// Both indexes are dataset views (`dataset.Get<...>()`), so they are built on first use and
// dropped whenever the window data change; answers are always those of a plain scan of the
// section as it is now.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LineStore.h"
#include "dataset/Section.h"

namespace daz {

// Which lines a query considers: the mullion lookup files a line under a different combination
// depending on whether it contains "%".
enum class PercentFilter { Any, WithPercent, WithoutPercent };

// Tails of upper-case lines (from some position to the end of the line) in sorted order, so that
// all tails that begin with a key form one run, and the highest line index in the run is found
// with a range-maximum tree.
class SortedTails {
  public:
    // A tail: where it starts in `text`, its length (to the end of its line), its line and
    // whether that line holds a "%".
    struct Tail {
        uint32_t pos = 0;
        uint32_t size = 0;
        int32_t line = 0;
        bool percent = false;
    };

    SortedTails() = default;
    // `text` holds the lines; it must outlive this object.
    SortedTails(std::string_view text, const std::vector<Tail>& tails);

    // Highest line index of a tail that begins with `key`; -1 when none.
    int LastBeginningWith(std::string_view key, PercentFilter filter) const;

  private:
    struct Entry {
        uint64_t head = 0;   // the first 8 bytes of the tail, big-endian, zero padded
        uint64_t next = 0;   // bytes 8 to 15 the same way: keys share long prefixes
        uint64_t third = 0;  // and bytes 16 to 23: half the window data share their first 16
        uint32_t pos = 0;
        uint32_t size = 0;
        int32_t line = 0;
        bool percent = false;  // the line holds a "%"
    };
    std::string_view TextOf(const Entry& e) const { return text_.substr(e.pos, e.size); }

    std::string_view text_;
    std::vector<Entry> entries_;
    // Iterative segment trees over entries_ (leaves at [n, 2n)): highest line index of the lines
    // with and without "%", -1 where none.
    std::vector<int32_t> maxWithPercent_;
    std::vector<int32_t> maxWithoutPercent_;
};

// Lines of 8 bytes or more grouped by their first 8 bytes, each group's tails past those bytes
// sorted the first time a key with its head is asked about: the Uf matrices of one system ask
// about a hundred of the thousands of heads, so most lines are never sorted. Safe to query from
// many threads.
class TailsByHead {
  public:
    // `lines` and `heads` (each line's first 8 bytes) must outlive this object, as must `text`.
    TailsByHead(std::string_view text, const std::vector<SortedTails::Tail>& lines,
                const std::vector<uint64_t>& heads);

    TailsByHead(const TailsByHead&) = delete;
    TailsByHead& operator=(const TailsByHead&) = delete;

    // Highest line index of a line that begins with `key`, which holds 8 bytes or more; -1 when
    // none.
    int LastBeginningWith(std::string_view key, PercentFilter filter) const;

  private:
    // The group of `head`; kNoGroup when no line has it.
    uint32_t GroupOf(uint64_t head) const;
    // The group of `head`, made (the next number) when there is none yet.
    uint32_t GroupOrNew(uint64_t head);
    const SortedTails& Group(uint32_t group) const;

    static constexpr uint32_t kNoGroup = ~uint32_t{0};
    std::string_view text_;
    const std::vector<SortedTails::Tail>& lines_;
    // An open-addressing table from head to group: slots_ holds group + 1, 0 where empty.
    std::vector<uint32_t> slots_;
    int slotBits_ = 0;
    std::vector<uint64_t> groupHeads_;
    // The lines of group g are members_[starts_[g]] to members_[starts_[g + 1]], in order.
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> members_;
    std::unique_ptr<std::once_flag[]> sortOnce_;
    mutable std::vector<std::unique_ptr<SortedTails>> sorted_;
};

// The window data lines in upper case, and their starts in sorted order: "the last line that
// begins with K" for any key K, commas and all. The sort waits for the first queries: one product
// asks about a hundred, which the lines with the key's first 8 bytes, found by a scan of the
// heads, answer in less time than any sort takes, so a command that rates one product never
// sorts. Past those, keys of 8 bytes or more (all the Uf matrices' thousands) are answered by
// the lines grouped by head, each group sorted when first asked about; only a shorter key sorts
// all the lines. Safe to query from many threads.
struct WindowDataIndex {
    static constexpr Section kSection = Section::WindowData;
    explicit WindowDataIndex(const LineStore& lines);

    WindowDataIndex(const WindowDataIndex&) = delete;
    WindowDataIndex& operator=(const WindowDataIndex&) = delete;

    size_t LineCount() const { return upper_.size() + appended_.size(); }
    std::string_view UpperLine(int index) const;

    // Highest index of a line that begins with `keyUpper`; -1 when none.
    int LastBeginningWith(std::string_view keyUpper,
                          PercentFilter filter = PercentFilter::Any) const;

    // Groups the lines by head now, for a caller about to ask thousands of queries.
    void SortNow() const;

    // A line appended to the section: kept beside the sorted lines and searched first (it is the
    // newest, so it wins any match). False once so many are kept that a rebuild is cheaper
    // than searching them.
    bool Append(std::string_view line);

  private:
    int LastByHeads(std::string_view keyUpper, PercentFilter filter) const;
    // The non-empty lines whose first 8 bytes are `head`, newest first, each with its bytes 8 to
    // 15 as heads_ hold 0 to 7: found by one scan of heads_ the first time that head is asked
    // about, and kept. One product asks about a dozen heads, so a command that rates it reads no
    // other line; an index sorted at once (the Uf matrices) finds none this way.
    struct HeadLine {
        int32_t rank = 0;
        uint64_t next = 0;
    };
    const std::vector<HeadLine>& LinesWithHead(uint64_t head) const;
    const SortedTails& Sorted() const;
    const TailsByHead& Grouped() const;

    LineStore upper_;  // the lines in upper case
    // Empty lines have no tail (a file may hold millions): only an empty key finds them.
    int lastEmptyLine_ = -1;
    // The non-empty lines in order (their "%" left out until the sort), with the first 8 bytes
    // of each for the look-ups.
    std::vector<SortedTails::Tail> tails_;
    std::vector<uint64_t> heads_;
    // LinesWithHead's answers by head (the map's entries never move, nor change once made).
    mutable std::mutex headsMutex_;
    mutable std::unordered_map<uint64_t, std::vector<HeadLine>> linesByHead_;
    mutable std::atomic<uint32_t> scans_{0};
    mutable std::atomic<bool> pastScans_{false};  // set once the look-ups by heads are over
    mutable std::once_flag groupOnce_;
    mutable std::unique_ptr<TailsByHead> byHead_;
    mutable std::once_flag sortOnce_;
    mutable SortedTails lineStarts_;
    std::deque<std::string> appended_;  // upper case; a deque keeps views of them valid
};

// The tails of the window data lines that start at a "+" after the first character: "the last
// line that contains K somewhere after its first character" for a key K beginning with "+".
// Only the lookup with an empty bead needs it, so it is a view of its own, built when first asked.
struct WindowDataInnerIndex {
    static constexpr Section kSection = Section::WindowData;
    explicit WindowDataInnerIndex(const LineStore& lines);

    WindowDataInnerIndex(const WindowDataInnerIndex&) = delete;
    WindowDataInnerIndex& operator=(const WindowDataInnerIndex&) = delete;

    // Highest index of a line in which `keyUpper` occurs at a position after the first
    // character; -1 when none. Keys that do not begin with "+" are answered by a plain scan.
    int LastContainingAfterFirst(std::string_view keyUpper) const;

  private:
    LineStore upper_;
    SortedTails plusTails_;
};

}  // namespace daz
