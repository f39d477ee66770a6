#include "calc/WindowDataIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/Text.h"

namespace daz {

namespace {

// The first 8 bytes of `s` as a big-endian number, zero padded: comparing two heads orders the
// texts as a byte-wise comparison would, except that equal heads leave the order open.
uint64_t HeadOf(std::string_view s) {
    if (s.size() >= 8) {
        uint64_t head = 0;
        std::memcpy(&head, s.data(), 8);
        if constexpr (std::endian::native == std::endian::little) {
#if defined(__GNUC__)
            return __builtin_bswap64(head);
#else
            uint64_t swapped = 0;
            for (int i = 0; i < 8; ++i, head >>= 8)
                swapped = (swapped << 8) | (head & 0xFF);
            return swapped;
#endif
        }
        return head;
    }
    uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i) {
        head <<= 8;
        if (i < s.size())
            head |= static_cast<unsigned char>(s[i]);
    }
    return head;
}

// The bits of a head that hold the first `bytes` bytes.
uint64_t HeadMask(size_t bytes) {
    if (bytes >= 8)
        return ~uint64_t{0};
    if (bytes == 0)
        return 0;
    return ~uint64_t{0} << (8 * (8 - bytes));
}

// Calls `visit` with each index k of `heads`, from the last, whose head `wanted` accepts, until
// `visit` returns true. Eight heads are tested at a time without a branch for each: nearly every
// block of eight holds no match.
template <typename Wanted, typename Visit>
void ForEachHeadNewestFirst(const std::vector<uint64_t>& heads, Wanted wanted, Visit visit) {
    size_t k = heads.size();
    while (k > 0) {
        if (k >= 8) {
            bool any = false;
            for (size_t j = k - 8; j < k; ++j)
                any |= wanted(heads[j]);
            if (!any) {
                k -= 8;
                continue;
            }
        }
        const size_t stop = k >= 8 ? k - 8 : 0;
        while (k > stop) {
            --k;
            if (wanted(heads[k]) && visit(k))
                return;
        }
    }
}

int32_t TreeMax(const std::vector<int32_t>& tree, size_t n, size_t lo, size_t hi) {
    int32_t best = -1;
    for (lo += n, hi += n; lo < hi; lo >>= 1, hi >>= 1) {
        if (lo & 1)
            best = std::max(best, tree[lo++]);
        if (hi & 1)
            best = std::max(best, tree[--hi]);
    }
    return best;
}

// The lines upper-cased, the whole text in one pass.
LineStore UpperCaseLines(const LineStore& lines) {
    // Without a branch, so that the compiler works on many bytes at a time.
    return lines.MappedBytes([](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 32 : 0));
    });
}

bool HasPercent(std::string_view line) {
    return line.find('%') != std::string_view::npos;
}

// The tail of `line` (a line of `store`) from `from` on.
SortedTails::Tail TailOf(const LineStore& store, std::string_view line, size_t from, size_t index) {
    const auto pos = static_cast<size_t>(line.data() - store.Text().data()) + from;
    return {static_cast<uint32_t>(pos), static_cast<uint32_t>(line.size() - from),
            static_cast<int32_t>(index), HasPercent(line)};
}

}  // namespace

SortedTails::SortedTails(std::string_view text, const std::vector<Tail>& tails) : text_(text) {
    entries_.reserve(tails.size());
    for (const Tail& t : tails) {
        Entry e;
        e.pos = t.pos;
        e.size = t.size;
        e.line = t.line;
        e.percent = t.percent;
        const std::string_view tail = TextOf(e);
        e.head = HeadOf(tail);
        e.next = tail.size() > 8 ? HeadOf(tail.substr(8)) : 0;
        e.third = tail.size() > 16 ? HeadOf(tail.substr(16)) : 0;
        entries_.push_back(e);
    }
    // Zero padding orders a shorter text before a longer one with the same bytes, as the text
    // comparison does, except where a text holds zero bytes itself: equal heads fall back to it.
    std::sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        if (a.third != b.third)
            return a.third < b.third;
        return TextOf(a) < TextOf(b);
    });

    const size_t n = entries_.size();
    maxWithPercent_.assign(2 * n, -1);
    maxWithoutPercent_.assign(2 * n, -1);
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        auto& leaf = e.percent ? maxWithPercent_ : maxWithoutPercent_;
        leaf[n + i] = e.line;
    }
    for (size_t i = n; i-- > 1;) {
        maxWithPercent_[i] = std::max(maxWithPercent_[2 * i], maxWithPercent_[2 * i + 1]);
        maxWithoutPercent_[i] = std::max(maxWithoutPercent_[2 * i], maxWithoutPercent_[2 * i + 1]);
    }
}

int SortedTails::LastBeginningWith(std::string_view key, PercentFilter filter) const {
    // Sign of (the tail cut to the key's length) compared with the key. The entries are sorted
    // by tail, so they are sorted by this too, and the tails that begin with the key are the
    // run where it is 0.
    const uint64_t mask = HeadMask(key.size());
    const uint64_t keyHead = HeadOf(key) & mask;
    const auto compare = [&](const Entry& e) {
        const uint64_t head = e.head & mask;
        if (head != keyHead)
            return head < keyHead ? -1 : 1;
        return TextOf(e).substr(0, key.size()).compare(key);
    };
    const auto first = std::partition_point(entries_.begin(), entries_.end(),
                                            [&](const Entry& e) { return compare(e) < 0; });
    const auto last = std::partition_point(first, entries_.end(),
                                           [&](const Entry& e) { return compare(e) == 0; });
    if (first == last)
        return -1;

    const size_t n = entries_.size();
    const auto lo = static_cast<size_t>(first - entries_.begin());
    const auto hi = static_cast<size_t>(last - entries_.begin());
    switch (filter) {
        case PercentFilter::WithPercent:
            return TreeMax(maxWithPercent_, n, lo, hi);
        case PercentFilter::WithoutPercent:
            return TreeMax(maxWithoutPercent_, n, lo, hi);
        case PercentFilter::Any:
            break;
    }
    return std::max(TreeMax(maxWithPercent_, n, lo, hi), TreeMax(maxWithoutPercent_, n, lo, hi));
}

namespace {

size_t SlotOf(uint64_t head, int slotBits) {
    return static_cast<size_t>((head * 0x9E3779B97F4A7C15ULL) >> (64 - slotBits));
}

}  // namespace

TailsByHead::TailsByHead(std::string_view text, const std::vector<SortedTails::Tail>& lines,
                         const std::vector<uint64_t>& heads)
    : text_(text), lines_(lines) {
    // Each line's group, then the members of each group in order by counting. Neighbouring
    // lines mostly share their head, so the table is asked only when it changes.
    std::vector<uint32_t> groupOfLine(lines.size(), kNoGroup);
    std::vector<uint32_t> counts;
    uint32_t group = kNoGroup;
    for (size_t k = 0; k < lines.size(); ++k) {
        // A key of 8 bytes or more never begins a shorter line.
        if (lines[k].size < 8)
            continue;
        if (group == kNoGroup || heads[k] != groupHeads_[group]) {
            group = GroupOrNew(heads[k]);
            if (group == counts.size())
                counts.push_back(0);
        }
        ++counts[group];
        groupOfLine[k] = group;
    }
    starts_.resize(counts.size() + 1);
    for (size_t g = 0; g < counts.size(); ++g)
        starts_[g + 1] = starts_[g] + counts[g];
    members_.resize(starts_.back());
    std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (size_t k = 0; k < lines.size(); ++k) {
        if (groupOfLine[k] != kNoGroup)
            members_[next[groupOfLine[k]]++] = static_cast<uint32_t>(k);
    }
    sortOnce_ = std::make_unique<std::once_flag[]>(counts.size());
    sorted_.resize(counts.size());
}

uint32_t TailsByHead::GroupOrNew(uint64_t head) {
    // The table grows to stay at most half full, so that a probe meets few other heads.
    if (2 * (groupHeads_.size() + 1) > slots_.size()) {
        slotBits_ = std::max(slotBits_ + 1, 10);
        slots_.assign(size_t{1} << slotBits_, 0);
        const size_t mask = slots_.size() - 1;
        for (size_t g = 0; g < groupHeads_.size(); ++g) {
            size_t s = SlotOf(groupHeads_[g], slotBits_);
            while (slots_[s] != 0)
                s = (s + 1) & mask;
            slots_[s] = static_cast<uint32_t>(g + 1);
        }
    }
    const size_t mask = slots_.size() - 1;
    for (size_t s = SlotOf(head, slotBits_);; s = (s + 1) & mask) {
        if (slots_[s] == 0) {
            groupHeads_.push_back(head);
            slots_[s] = static_cast<uint32_t>(groupHeads_.size());
            return slots_[s] - 1;
        }
        if (groupHeads_[slots_[s] - 1] == head)
            return slots_[s] - 1;
    }
}

uint32_t TailsByHead::GroupOf(uint64_t head) const {
    if (slots_.empty())
        return kNoGroup;
    const size_t mask = slots_.size() - 1;
    for (size_t s = SlotOf(head, slotBits_);; s = (s + 1) & mask) {
        if (slots_[s] == 0)
            return kNoGroup;
        if (groupHeads_[slots_[s] - 1] == head)
            return slots_[s] - 1;
    }
}

const SortedTails& TailsByHead::Group(uint32_t group) const {
    // Every line of the group begins with its head, so only the tails past it are sorted, and
    // asked about without the key's first 8 bytes.
    std::call_once(sortOnce_[group], [&] {
        std::vector<SortedTails::Tail> tails;
        tails.reserve(starts_[group + 1] - starts_[group]);
        for (uint32_t m = starts_[group]; m < starts_[group + 1]; ++m) {
            SortedTails::Tail t = lines_[members_[m]];
            t.percent = HasPercent(text_.substr(t.pos, t.size));
            t.pos += 8;
            t.size -= 8;
            tails.push_back(t);
        }
        sorted_[group] = std::make_unique<SortedTails>(text_, tails);
    });
    return *sorted_[group];
}

int TailsByHead::LastBeginningWith(std::string_view key, PercentFilter filter) const {
    const uint32_t group = GroupOf(HeadOf(key));
    if (group == kNoGroup)
        return -1;
    return Group(group).LastBeginningWith(key.substr(8), filter);
}

WindowDataIndex::WindowDataIndex(const LineStore& lines) : upper_(UpperCaseLines(lines)) {
    // Whether a line holds a "%" is looked up only for a line a scan finds, and for all of them
    // when they are sorted: a command that rates one product reads no line in whole.
    tails_.reserve(upper_.NonEmptyCount());
    heads_.reserve(upper_.NonEmptyCount());
    const char* const text = upper_.Text().data();
    size_t next = 0;  // the line after the last non-empty one so far
    upper_.ForEachNonEmpty([&](size_t i, std::string_view line) {
        if (i > next)
            lastEmptyLine_ = static_cast<int>(i - 1);
        next = i + 1;
        tails_.push_back({static_cast<uint32_t>(line.data() - text),
                          static_cast<uint32_t>(line.size()), static_cast<int32_t>(i), false});
        heads_.push_back(HeadOf(line));
    });
    if (upper_.size() > next)
        lastEmptyLine_ = static_cast<int>(upper_.size() - 1);
}

const SortedTails& WindowDataIndex::Sorted() const {
    std::call_once(sortOnce_, [this] {
        std::vector<SortedTails::Tail> tails = tails_;
        const std::string_view text = upper_.Text();
        for (SortedTails::Tail& t : tails)
            t.percent = HasPercent(text.substr(t.pos, t.size));
        lineStarts_ = SortedTails(text, tails);
    });
    return lineStarts_;
}

const TailsByHead& WindowDataIndex::Grouped() const {
    std::call_once(groupOnce_, [this] {
        byHead_ = std::make_unique<TailsByHead>(upper_.Text(), tails_, heads_);
    });
    return *byHead_;
}

void WindowDataIndex::SortNow() const {
    Grouped();
    pastScans_.store(true, std::memory_order_relaxed);
}

const std::vector<WindowDataIndex::HeadLine>& WindowDataIndex::LinesWithHead(uint64_t head) const {
    const std::lock_guard lock(headsMutex_);
    const auto found = linesByHead_.try_emplace(head);
    std::vector<HeadLine>& lines = found.first->second;
    if (found.second) {
        ForEachHeadNewestFirst(
            heads_, [&](uint64_t h) { return h == head; },
            [&](size_t k) {
                const SortedTails::Tail& t = tails_[k];
                const std::string_view line = upper_.Text().substr(t.pos, t.size);
                lines.push_back(
                    {static_cast<int32_t>(k), line.size() > 8 ? HeadOf(line.substr(8)) : 0});
                return false;
            });
    }
    return lines;
}

int WindowDataIndex::LastByHeads(std::string_view keyUpper, PercentFilter filter) const {
    const uint64_t mask = HeadMask(keyUpper.size());
    const uint64_t keyHead = HeadOf(keyUpper) & mask;
    const std::string_view text = upper_.Text();
    // The line of rank k when it begins with the key and passes the filter.
    const auto matches = [&](size_t k) {
        const SortedTails::Tail& t = tails_[k];
        const std::string_view line = text.substr(t.pos, t.size);
        return line.starts_with(keyUpper) &&
               (filter == PercentFilter::Any ||
                HasPercent(line) == (filter == PercentFilter::WithPercent));
    };
    if (keyUpper.size() >= 8) {
        // Only lines whose first 8 bytes are the key's, newest first. Keys share long beginnings
        // (thousands of lines begin "VNB28+VN"): the next 8 bytes tell most of them apart before
        // a line is read.
        const size_t nextBytes = keyUpper.size() - 8;
        const uint64_t nextMask = HeadMask(nextBytes);
        const uint64_t keyNext = nextBytes ? HeadOf(keyUpper.substr(8)) & nextMask : 0;
        for (const HeadLine& l : LinesWithHead(keyHead)) {
            if ((l.next & nextMask) == keyNext && matches(static_cast<size_t>(l.rank)))
                return tails_[static_cast<size_t>(l.rank)].line;
        }
        return -1;
    }
    int found = -1;
    ForEachHeadNewestFirst(
        heads_, [&](uint64_t h) { return (h & mask) == keyHead; },
        [&](size_t k) {
            if (!matches(k))
                return false;
            found = tails_[k].line;
            return true;
        });
    return found;
}

std::string_view WindowDataIndex::UpperLine(int index) const {
    const auto i = static_cast<size_t>(index);
    if (i >= upper_.size())
        return appended_[i - upper_.size()];
    return upper_[i];
}

int WindowDataIndex::LastBeginningWith(std::string_view keyUpper, PercentFilter filter) const {
    for (size_t k = appended_.size(); k-- > 0;) {
        const std::string_view line = appended_[k];
        if (line.substr(0, keyUpper.size()) != keyUpper)
            continue;
        if (filter == PercentFilter::Any ||
            HasPercent(line) == (filter == PercentFilter::WithPercent))
            return static_cast<int>(upper_.size() + k);
    }
    // A look-up by heads reads the lines whose first 8 bytes are the key's (thousands for some
    // keys; every line's head for a shorter key), the sort each line some 16 times and more:
    // past this many look-ups (a few products' worth) the sorted groups and tails answer.
    constexpr uint32_t kScansBeforeSort = 256;
    const auto byHeads = [this] {
        if (pastScans_.load(std::memory_order_relaxed))
            return false;
        if (scans_.fetch_add(1, std::memory_order_relaxed) < kScansBeforeSort)
            return true;
        pastScans_.store(true, std::memory_order_relaxed);
        return false;
    };
    int found = -1;
    if (byHeads())
        found = LastByHeads(keyUpper, filter);
    else if (keyUpper.size() >= 8)
        found = Grouped().LastBeginningWith(keyUpper, filter);
    else
        found = Sorted().LastBeginningWith(keyUpper, filter);
    if (keyUpper.empty() && filter != PercentFilter::WithPercent)
        return std::max(found, lastEmptyLine_);
    return found;
}

bool WindowDataIndex::Append(std::string_view line) {
    // Each query reads the appended lines one by one: a few hundred cost less than a rebuild.
    constexpr size_t kMostAppended = 256;
    if (appended_.size() >= kMostAppended)
        return false;
    appended_.push_back(ToUpperAscii(line));
    return true;
}

WindowDataInnerIndex::WindowDataInnerIndex(const LineStore& lines) : upper_(UpperCaseLines(lines)) {
    std::vector<SortedTails::Tail> tails;
    for (size_t i = 0; i < upper_.size(); ++i) {
        const std::string_view line = upper_[i];
        for (size_t p = line.find('+', 1); p != std::string_view::npos; p = line.find('+', p + 1))
            tails.push_back(TailOf(upper_, line, p, i));
    }
    plusTails_ = SortedTails(upper_.Text(), tails);
}

int WindowDataInnerIndex::LastContainingAfterFirst(std::string_view keyUpper) const {
    if (!keyUpper.empty() && keyUpper.front() == '+')
        return plusTails_.LastBeginningWith(keyUpper, PercentFilter::Any);
    for (size_t i = upper_.size(); i-- > 0;) {
        const std::string_view line = upper_[i];
        if (line.size() > 1 && line.find(keyUpper, 1) != std::string_view::npos)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace daz
