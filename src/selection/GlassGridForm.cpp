#include "selection/GlassGridForm.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "calc/GlassRow.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "core/Utf8Path.h"
#include "dataset/Pictures.h"

namespace daz {

namespace {

// The upper-cased names of the files in a folder, read once for a whole list of lookups.
std::set<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entryError;
        if (it->is_regular_file(entryError))
            names.insert(ToUpperAscii(PathToUtf8(it->path().filename())));
    }
    return names;
}

bool OrderByLinesAlone(int sortTag) {
    return sortTag != 5 && sortTag != 6;  // psi and rating depend on the product
}

// The order of the whole dataset glass by `tag`, a tag whose order reads the lines alone, and
// whether it keeps lines that sort as equal in place; none where lines would come back as other
// texts (they are sorted when chosen).
struct WholeListOrder {
    std::vector<size_t> from;
    bool tied = false;
};
std::optional<WholeListOrder> OrderOfWholeList(const LineStore& glass, int tag, bool reversed) {
    const LineList lines = glass.ToList();  // the list as choosing "All Glass" makes it
    GlassSortKeys keys(lines);
    GlassSortOrder order = keys.OrderByLines(lines, tag);
    if (!order.texts.empty())
        return std::nullopt;
    if (reversed)
        std::reverse(order.from.begin(), order.from.end());
    return WholeListOrder{std::move(order.from), order.tiesByPlace};
}

}  // namespace

std::vector<std::string> SupplierTabsOf(const std::vector<std::string_view>& distinctSuppliers) {
    std::vector<std::string> collected;
    std::string text;  // the collected names, searched as one text
    for (const std::string_view supplier : distinctSuppliers) {
        if (Contains(text, supplier))
            continue;
        collected.emplace_back(supplier);
        text.append(supplier).push_back('\n');
    }
    std::sort(collected.begin(), collected.end());
    collected.insert(collected.begin(), "User Glass");
    collected.push_back("All Glass");
    return collected;
}

std::vector<std::string> SupplierTabs(const LineStore& datasetGlass) {
    return SupplierTabsOf(DistinctSuppliers(datasetGlass));
}

void GlassGridForm::FillSuppliers(const LineStore& datasetGlass) {
    const std::vector<std::string_view> suppliers = DistinctSuppliers(datasetGlass);
    supplierChoice.Clear();
    supplierChoice.items = SupplierListOf(suppliers);
    supplierChoice.SelectIndex(0);
    supplierTabs = SupplierTabsOf(suppliers);
}

void GlassGridForm::SortPending(GlassGridContext& ctx) {
    if (orderPending_)
        Sort(ctx);
}

namespace {

// A 64-bit hash of a line, quick enough to tell on every sort whether the lines are still the
// ones the sort keys were read from: two lanes of eight bytes, each step a bijection of the state.
uint64_t LineHash(std::string_view text) {
    constexpr uint64_t kMul = 0xFF51AFD7ED558CCDULL;
    uint64_t lanes[2] = {0x9E3779B97F4A7C15ULL ^ text.size(), 0xC4CEB9FE1A85EC53ULL};
    size_t i = 0;
    for (; i + 16 <= text.size(); i += 16) {
        for (size_t k = 0; k < 2; ++k) {
            uint64_t word;
            std::memcpy(&word, text.data() + i + 8 * k, 8);
            lanes[k] = (lanes[k] ^ word) * kMul;
            lanes[k] ^= lanes[k] >> 32;
        }
    }
    unsigned char tail[16] = {};
    std::memcpy(tail, text.data() + i, text.size() - i);
    for (size_t k = 0; k < 2; ++k) {
        uint64_t word;
        std::memcpy(&word, tail + 8 * k, 8);
        lanes[k] = (lanes[k] ^ word) * kMul;
        lanes[k] ^= lanes[k] >> 32;
    }
    uint64_t h = (lanes[0] ^ (lanes[1] * 0x9E3779B97F4A7C15ULL)) * kMul;
    return h ^ (h >> 29);
}

// `items` in the order `from` (item i of the result was item from[i]).
template <typename T>
void Reorder(std::vector<T>& items, const std::vector<size_t>& from) {
    std::vector<T> reordered;
    reordered.reserve(from.size());
    for (const size_t i : from)
        reordered.push_back(std::move(items[i]));
    items = std::move(reordered);
}

template <typename Lines>
std::vector<uint64_t> LineHashes(const Lines& lines) {
    std::vector<uint64_t> hashes;
    hashes.reserve(lines.size());
    // The lines' texts lie wherever they were made, out of the order of a sorted list: each is
    // asked for a few lines ahead, so that reading them waits on the memory once, not per line.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i + kAhead < lines.size())
            __builtin_prefetch(std::string_view(lines[i + kAhead]).data());
        hashes.push_back(LineHash(lines[i]));
    }
    return hashes;
}

}  // namespace

void GlassGridForm::ApplySupplier(const LineStore& datasetGlass, const LineList& userGlass,
                                  GlassGridContext& ctx) {
    if (RowCount() > 1)
        row = 1;
    const bool all = supplierChoice.Text() == "All Glass";
    Park();
    if (all && Restore(datasetGlass)) {
        // The row a fresh choice makes current: that of the list's first line.
        KeepCurrent(datasetGlass.empty() ? std::string() : std::string(datasetGlass[0]));
        return;
    }
    if (all && showsRows && TakeRememberedAll(datasetGlass))
        return;
    workingLines = FilterBySupplier(datasetGlass, userGlass, supplierChoice.Text(),
                                    supplierChoice.index, supplierChoice.Text());
    showsAll_ = all && showsRows;
    // The sort keeps the first line current (KeepCurrent), so without a grid the order can wait
    // until something reads it. Not when the sort could hand the current line back as another
    // text (only a line with a "#" can), nor for the orders that depend on the product, which
    // must be read against the product as it is now.
    if (!showsRows && OrderByLinesAlone(sortTag) && CurrentLine().find('#') == std::string::npos) {
        orderPending_ = true;
        return;
    }
    Sort(ctx);  // false in showsAll_ where lines came back as other texts
    orderAsChosen_ = true;
    if (showsAll_)
        shownSource_ = datasetGlass;
}

bool GlassGridForm::TakeRememberedAll(const LineStore& datasetGlass) {
    if (!OrderByLinesAlone(sortTag))
        return false;
    TakeAhead(datasetGlass.size() == aheadLines_);
    // The lines sorted apart, if they are still the dataset glass, are taken as they are.
    const bool asSortedApart = !aheadHashes_.empty() && aheadSource_ == datasetGlass;
    std::vector<uint64_t> hashes =
        asSortedApart ? std::move(aheadHashes_) : LineHashes(datasetGlass);
    aheadHashes_.clear();
    LineStore source = asSortedApart ? std::move(aheadSource_) : LineStore();
    aheadSource_ = LineStore();
    const SortMemo* memo = RememberedOrder(hashes);
    // Keys read from the list as it comes are kept by the sort: that is its path.
    if (!memo || hashes == sortKeyHashes_)
        return false;
    // The lines made in the order they are shown, so that whatever reads them in that order
    // (the looks, the groups, a screenful of cells) reads one line after the next in memory.
    orderPending_ = false;
    lastSortTied_ = memo->tied;
    workingLines.clear();
    workingLines.reserve(memo->from.size());
    for (const size_t i : memo->from)
        workingLines.emplace_back(datasetGlass[i]);
    sortKeyHashes_.clear();  // the keys are of another list: read again when needed
    // The row a fresh choice makes current: that of the list's first line, as the sort keeps it.
    KeepCurrent(datasetGlass.empty() ? std::string() : std::string(datasetGlass[0]));
    showsAll_ = true;
    orderAsChosen_ = true;
    if (asSortedApart)
        shownSource_ = std::move(source);
    else
        shownSource_ = datasetGlass;
    return true;
}

void GlassGridForm::Park() {
    const size_t n = workingLines.size();
    if (!showsAll_ || !orderAsChosen_ || !showsRows || !OrderByLinesAlone(sortTag) ||
        slotOf_.size() != n || inputs_.size() != n || lineCells_.size() != n ||
        lineMade_.size() != n || looks.size() != n)
        return;
    parked_.kept = true;
    parked_.source = std::move(shownSource_);
    parked_.sortTag = sortTag;
    parked_.sortReversed = sortReversed;
    parked_.lines = std::move(workingLines);
    parked_.looks = std::move(looks);
    parked_.looksFrom = std::move(looksFrom_);
    parked_.slotOf = std::move(slotOf_);
    parked_.inputs = std::move(inputs_);
    parked_.lineCells = std::move(lineCells_);
    parked_.lineMade = std::move(lineMade_);
    parked_.resultCells = std::move(resultCells_);
    parked_.sortKeys = std::move(sortKeys_);
    parked_.sortKeyHashes = std::move(sortKeyHashes_);
    parked_.tagOrders = std::move(tagOrders_);
    parked_.supplierCells = std::move(supplierCells_);
    parked_.revision = listRevision;
    supplierCells_ = {};
    workingLines.clear();
    looks.clear();
    looksFrom_ = {};
    slotOf_.clear();
    inputs_.clear();
    lineCells_.clear();
    lineMade_.clear();
    resultCells_.clear();
    resultMade_.clear();
    sortKeys_ = {};
    sortKeyHashes_.clear();
    tagOrders_ = {};
    showsAll_ = false;
}

bool GlassGridForm::Restore(const LineStore& datasetGlass) {
    if (!parked_.kept || parked_.sortTag != sortTag || parked_.sortReversed != sortReversed ||
        !(parked_.source == datasetGlass))
        return false;
    parked_.kept = false;
    shownSource_ = std::move(parked_.source);
    workingLines = std::move(parked_.lines);
    looks = std::move(parked_.looks);
    looksFrom_ = std::move(parked_.looksFrom);
    slotOf_ = std::move(parked_.slotOf);
    inputs_ = std::move(parked_.inputs);
    lineCells_ = std::move(parked_.lineCells);
    lineMade_ = std::move(parked_.lineMade);
    resultCells_ = std::move(parked_.resultCells);
    resultMade_.clear();
    sortKeys_ = std::move(parked_.sortKeys);
    sortKeyHashes_ = std::move(parked_.sortKeyHashes);
    tagOrders_ = std::move(parked_.tagOrders);
    // The supplier texts found for it hold for the same lines.
    const bool suppliersKnown =
        parked_.supplierCells.key[0] == static_cast<size_t>(parked_.revision);
    supplierCells_ = std::move(parked_.supplierCells);
    ++listRevision;
    if (suppliersKnown)
        supplierCells_.key[0] = static_cast<size_t>(listRevision);
    showsAll_ = true;
    orderAsChosen_ = true;
    restored_ = true;
    return true;
}

const GlassGridForm::SortMemo* GlassGridForm::RememberedOrder(
    const std::vector<uint64_t>& hashes) const {
    if (!OrderByLinesAlone(sortTag))
        return nullptr;
    for (const SortMemo* memo : {&longestMemo_, &sortMemos_[0], &sortMemos_[1]}) {
        if (memo->tag == sortTag && memo->reversed == sortReversed &&
            memo->from.size() == hashes.size() && memo->hashes == hashes)
            return memo;
    }
    return nullptr;
}

void GlassGridForm::Remember(std::vector<uint64_t> hashes, std::vector<size_t> from, bool tied) {
    SortMemo* memo = &sortMemos_[nextSortMemo_];
    nextSortMemo_ = (nextSortMemo_ + 1) % sortMemos_.size();
    if (hashes.size() >= longestMemo_.hashes.size()) {
        *memo = std::move(longestMemo_);  // the longest before is kept as one of the last two
        memo = &longestMemo_;
    }
    memo->hashes = std::move(hashes);
    memo->tag = sortTag;
    memo->reversed = sortReversed;
    memo->tied = tied;
    memo->from = std::move(from);
}

void GlassGridForm::NewSortKeys(std::vector<uint64_t> hashes) {
    sortKeys_ = GlassSortKeys(workingLines);
    sortKeyHashes_ = std::move(hashes);
    tagOrders_.baseAt.resize(sortKeyHashes_.size());
    for (size_t i = 0; i < tagOrders_.baseAt.size(); ++i)
        tagOrders_.baseAt[i] = i;
    for (auto& order : tagOrders_.byTag)
        order.clear();
}

void GlassGridForm::PermuteSortKeys(const std::vector<size_t>& from) {
    sortKeys_.Permute(from);
    Reorder(sortKeyHashes_, from);
    Reorder(tagOrders_.baseAt, from);
}

bool GlassGridForm::SortLines(GlassGridContext& ctx, std::vector<size_t>& from) {
    // Waited for by the list it is for: the rest of its work is less than sorting it again.
    TakeAhead(workingLines.size() == aheadLines_);
    std::vector<uint64_t> hashes = LineHashes(workingLines);
    if (const SortMemo* memo = RememberedOrder(hashes)) {
        lastSortTied_ = memo->tied;
        from = memo->from;
        Reorder(workingLines, from);
        if (hashes == sortKeyHashes_)
            PermuteSortKeys(from);
        else
            sortKeyHashes_.clear();  // the keys are of another list: read again when needed
        return true;
    }
    const bool byLinesAlone = OrderByLinesAlone(sortTag);
    std::vector<uint64_t> cameAs;
    if (byLinesAlone)
        cameAs = hashes;
    if (hashes != sortKeyHashes_)
        NewSortKeys(std::move(hashes));
    const size_t tag = static_cast<size_t>(sortTag);
    std::vector<size_t>* known =
        byLinesAlone && tag < tagOrders_.byTag.size() ? &tagOrders_.byTag[tag] : nullptr;
    lastSortTied_ = false;
    if (known && known->size() == workingLines.size() && !known->empty()) {
        // The order found before, from the base order to the list's order now.
        std::vector<size_t> workingAt(known->size());
        for (size_t i = 0; i < workingAt.size(); ++i)
            workingAt[tagOrders_.baseAt[i]] = i;
        from.resize(known->size());
        for (size_t k = 0; k < from.size(); ++k)
            from[k] = workingAt[(*known)[k]];
    } else {
        GlassSortOrder order = sortKeys_.Order(workingLines, sortTag, ctx);
        if (!order.texts.empty()) {
            if (sortReversed) {
                // The same order read from the end: sorted position i becomes n - 1 - i.
                std::reverse(order.from.begin(), order.from.end());
                for (auto& [at, text] : order.texts)
                    at = order.from.size() - 1 - at;
            }
            from = std::move(order.from);
            Reorder(workingLines, from);
            for (auto& [at, text] : order.texts)
                workingLines[at] = std::move(text);
            sortKeyHashes_.clear();  // read again next time
            return false;
        }
        lastSortTied_ = order.tiesByPlace;
        if (known && !order.tiesByPlace) {
            known->resize(order.from.size());
            for (size_t k = 0; k < order.from.size(); ++k)
                (*known)[k] = tagOrders_.baseAt[order.from[k]];
        }
        from = std::move(order.from);
    }
    if (sortReversed)
        std::reverse(from.begin(), from.end());  // the same order read from the end
    Reorder(workingLines, from);
    PermuteSortKeys(from);
    if (byLinesAlone)
        Remember(std::move(cameAs), from, lastSortTied_);
    return true;
}

bool GlassGridForm::TakeAhead(bool wait) {
    if (!ahead_.valid())
        return true;
    if (!wait && ahead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    AheadOrder found;
    try {
        found = ahead_.get();
    } catch (const std::exception&) {
        // Work ahead that failed (out of memory) leaves the order to the sort.
    }
    ahead_ = {};
    // Kept as an order by its own tag only while that is still the sort's.
    if (found.found && found.tag == sortTag && found.reversed == sortReversed) {
        aheadHashes_ = found.hashes;
        aheadSource_ = std::move(found.source);
        Remember(std::move(found.hashes), std::move(found.from), found.tied);
    }
    return true;
}

void GlassGridForm::SortAheadInBackground(const LineStore& datasetGlass) {
    if (!showsRows || !OrderByLinesAlone(sortTag))
        return;
    TakeAhead(true);  // one at a time: a reload's waits for the last load's
    const int tag = sortTag;
    const bool reversed = sortReversed;
    auto work = [lines = datasetGlass, tag, reversed]() mutable {
        AheadOrder out;
        out.tag = tag;
        out.reversed = reversed;
        out.hashes = LineHashes(lines);
        std::optional<WholeListOrder> order = OrderOfWholeList(lines, tag, reversed);
        if (!order)
            return out;
        out.found = true;
        out.tied = order->tied;
        out.from = std::move(order->from);
        out.source = std::move(lines);
        return out;
    };
    try {
        ahead_ = std::async(std::launch::async, std::move(work)).share();
        aheadLines_ = datasetGlass.size();
    } catch (const std::system_error&) {
        // No thread to be had: the window's idle work sorts it ahead instead.
    }
}

void GlassGridForm::SortAhead(const LineStore& datasetGlass) {
    if (!TakeAhead(false))
        return;  // being worked out apart
    if (!OrderByLinesAlone(sortTag))
        return;
    std::vector<uint64_t> hashes = LineHashes(datasetGlass);
    if (RememberedOrder(hashes))
        return;
    if (std::optional<WholeListOrder> order = OrderOfWholeList(datasetGlass, sortTag, sortReversed))
        Remember(std::move(hashes), std::move(order->from), order->tied);
}

void GlassGridForm::KeepCurrent(const std::string& current) {
    row = std::min(row, RowCount() - 1);
    if (!current.empty()) {
        const auto it = std::find(workingLines.begin(), workingLines.end(), current);
        if (it != workingLines.end())
            row = static_cast<int>(it - workingLines.begin()) + 1;
    }
}

void GlassGridForm::Sort(GlassGridContext& ctx) {
    orderPending_ = false;
    const std::string current = CurrentLine();
    std::vector<size_t> from;
    if (!SortLines(ctx, from))
        showsAll_ = false;
    orderAsChosen_ = false;  // ApplySupplier says when it is
    KeepCurrent(current);
}

bool GlassGridForm::HeaderClick(int column, GlassGridContext& ctx) {
    if (column < 0 || column >= 8)
        return false;  // the SEL column keeps the order
    const int tag = column == 0 ? 9 : column;
    // A second click on the sort column reverses the order; another column starts in its own.
    sortReversed = tag == sortTag && !sortReversed;
    sortTag = tag;
    // The same lines in a new order: what was worked out for each line moves with it.
    const size_t lines = workingLines.size();
    const std::string current = CurrentLine();
    std::vector<size_t> from;
    const bool sameTexts = SortLines(ctx, from);
    // Lines that sort as equal keep the order they had: only an order without such lines is the
    // one a fresh choice of the list would give.
    orderAsChosen_ = sameTexts && !lastSortTied_;
    showsAll_ = showsAll_ && sameTexts;
    KeepCurrent(current);
    if (looks.size() == lines) {
        Reorder(looks, from);  // the validity and the icon; the groups are worked out below
    }
    if (!sameTexts) {
        inputs_.clear();  // lines to read again (RateRows)
        lineCells_.clear();
        lineMade_.clear();
        resultCells_.clear();
        resultMade_.clear();
        slotOf_.clear();
    } else if (slotOf_.size() == lines) {
        Reorder(slotOf_, from);  // what was worked out stays where it is
    }
    // The same lines: the supplier cells found before still hold.
    const bool suppliersKnown = supplierCells_.key[0] == static_cast<size_t>(listRevision);
    ++listRevision;
    if (suppliersKnown && sameTexts)
        supplierCells_.key[0] = static_cast<size_t>(listRevision);
    Group();
    return true;
}

bool GlassGridForm::RowsInStep() const {
    const size_t lines = workingLines.size();
    return slotOf_.size() == lines && inputs_.size() == lines && lineCells_.size() == lines &&
           lineMade_.size() == lines && resultCells_.size() == lines && looks.size() == lines;
}

// The group shading and lines of a list, worked out line by line in its order.
class GlassGridForm::GroupWalk {
  public:
    // Groups of equal centre-pane values (one decimal; unreadable reads as -99.0), shown only
    // while the list is in centre-pane order.
    explicit GroupWalk(int sortTag) : grouped(sortTag == 0 || sortTag == 3) {}
    const bool grouped;

    // Line i, its centre-pane field `text` (read only where grouped), after line i - 1.
    void Step(std::vector<GlassRowLook>& rowLooks, size_t i, std::string_view text) {
        GlassRowLook& look = rowLooks[i];
        look.evenGroup = look.groupStart = look.groupEnd = false;
        if (!grouped)
            return;
        // Neighbours in centre-pane order mostly have the same text, and so the same value.
        if (i > 0 && text == previousText_) {
            look.evenGroup = group_ % 2 == 0;
            return;
        }
        previousText_ = text;
        // A list has few distinct values: each is formatted once.
        const double number = ReadNumber(text, -99);
        auto [known, added] = valueTexts_.try_emplace(std::bit_cast<uint64_t>(number));
        if (added)
            known->second = FormatFloat(number, "0.0");
        const std::string& value = known->second;
        if (i == 0 || value != previous_) {
            ++group_;
            look.groupStart = true;
            if (i > 0)
                rowLooks[i - 1].groupEnd = true;
        }
        look.evenGroup = group_ % 2 == 0;
        previous_ = value;
    }
    void End(std::vector<GlassRowLook>& rowLooks) const {
        if (grouped && !rowLooks.empty())
            rowLooks.back().groupEnd = true;
    }

  private:
    std::string previous_;
    std::string_view previousText_;
    std::unordered_map<uint64_t, std::string> valueTexts_;
    int group_ = 0;
};

// Each text once, in the order they first occur.
class GlassGridForm::SupplierTexts {
  public:
    void Add(std::string_view text) {
        // Neighbours mostly share a supplier.
        if (!texts_.empty() && text == previous_)
            return;
        previous_ = text;
        if (seen_.insert(text).second)
            texts_.push_back(text);
    }
    std::vector<std::string> Texts() const { return {texts_.begin(), texts_.end()}; }

  private:
    std::vector<std::string_view> texts_;
    std::unordered_set<std::string_view> seen_;
    std::string_view previous_;
};

void GlassGridForm::RefreshRows(const LineList& userGlass,
                                const std::filesystem::path& glassFolder) {
    if (!showsRows) {
        ++listRevision;
        inputs_.clear();
        lineCells_.clear();
        lineMade_.clear();
        slotOf_.clear();
        looks.clear();
        return;
    }
    LooksFrom from{FileNamesIn(glassFolder), clock != nullptr, 0, 0, 0, userGlass};
    const DateTime today = clock ? clock->Now() : DateTime{};
    if (clock)
        std::tie(from.year, from.month, from.day) = std::tie(today.year, today.month, today.day);
    const bool restored = std::exchange(restored_, false);
    if (restored && from == looksFrom_)
        return;  // put back whole, what it shows still holds
    if (!restored)
        ReadLines();
    looksFrom_ = std::move(from);
    const std::set<std::string>& files = looksFrom_.files;
    const GlassValidity validity(userGlass);
    looks.assign(workingLines.size(), GlassRowLook{});
    // One walk of the lines for their looks, groups and supplier texts: in a sorted list of
    // thousands each line is read from wherever it lies, so it is read once while it is at hand.
    GroupWalk walk(sortTag);
    SupplierTexts suppliers;
    for (size_t i = 0; i < workingLines.size(); ++i) {
        const std::string& line = workingLines[i];
        suppliers.Add(StrictFieldViewAt(line, 1));
        GlassRowLook& look = looks[i];
        look.invalid = validity.Invalid(line);
        // The report field is looked at in place, and only where it counts: most lines have no
        // report in the folder and no expiry, and a list can hold tens of thousands of lines.
        const bool marks = clock && line.find('[') != std::string::npos;
        const std::string_view report =
            !files.empty() || marks ? FieldViewAt(line, 5) : std::string_view();
        // As the glass dialog finds the report: an empty stem, or one that is not a plain file
        // name, names no report whatever the folder holds. With no report in the folder none is
        // found.
        bool found = false;
        if (!files.empty()) {
            const std::string_view stem = report.substr(0, report.find('['));
            const std::string file = ToUpperAscii(stem) + ".PDF";
            found = !stem.empty() && IsPlainFileName(file) && files.count(file) > 0;
        }
        look.icon = look.invalid ? ReportIcon::Invalid
                    : found      ? ReportIcon::Pdf
                                 : ReportIcon::Warning;
        if (clock && report.find('[') != std::string_view::npos) {
            const ReportMark mark = ReadReportMark(report);
            look.reportDue = ReportDueOn(mark, today);
            look.reportDueText = ReportDueText(mark, today);
        }
        walk.Step(looks, i, walk.grouped ? FieldViewAt(line, 2) : std::string_view());
    }
    walk.End(looks);
    listSuppliers_.first = static_cast<size_t>(listRevision);
    listSuppliers_.second = suppliers.Texts();
}

void GlassGridForm::Group() {
    GroupWalk walk(sortTag);
    for (size_t i = 0; i < looks.size() && i < workingLines.size(); ++i)
        walk.Step(looks, i, walk.grouped ? FieldViewAt(workingLines[i], 2) : std::string_view());
    walk.End(looks);
}

void GlassGridForm::ReadLines() {
    ++listRevision;
    inputs_.Assign(workingLines.size());
    lineCells_.Assign(workingLines.size());
    lineMade_.assign(workingLines.size(), 0);
    slotOf_.resize(workingLines.size());
    for (size_t i = 0; i < slotOf_.size(); ++i)
        slotOf_[i] = static_cast<uint32_t>(i);
}

void GlassGridForm::MakeLine(size_t line, uint8_t parts) const {
    // The parsed input alone serves rating a row (and judging it): the cells are made only for
    // a row that shows them.
    const size_t slot = slotOf_[line];
    const uint8_t missing = static_cast<uint8_t>(parts & ~lineMade_[slot]);
    if (missing & kInputMade)
        inputs_[slot] = ReadGlassRowInput(workingLines[line]);
    if (missing & kCellsMade)
        lineCells_[slot] = GlassLineCells(workingLines[line]);
    lineMade_[slot] |= missing;
}

// A copy of the product, so that rows worked out later read what RateRows read; one rater and
// one scheme label look-up per band for the whole list.
struct GlassGridForm::RowRating {
    explicit RowRating(const GlassGridContext& from)
        : state(from.state),
          ctx{state, from.dataset, from.spacerLine, from.schemeSystemName, from.typeCaption},
          rater(state, ReadSpacerPsi(from.spacerLine)) {}

    CalcState state;
    GlassGridContext ctx;
    GlassRowRater rater;
    std::vector<std::pair<std::string, std::string>> sel;
    GlassRowResult result;
};

void GlassGridForm::RateRows(GlassGridContext& ctx) {
    header = GlassGridHeader(ctx.state);
    if (!showsRows) {
        resultCells_.clear();
        resultMade_.clear();
        rating_.reset();
        rated_ = false;
        return;
    }
    if (inputs_.size() != workingLines.size() || slotOf_.size() != workingLines.size()) {
        ReadLines();
        looks.resize(workingLines.size());
    }
    resultCells_.Resize(workingLines.size());
    resultMade_.assign(workingLines.size(), 0);
    rated_ = ctx.state.windowAreaMm2 != 0;
    rating_.reset();
    if (rated_)
        rating_ = std::make_shared<RowRating>(ctx);
}

void GlassGridForm::MakeResult(size_t line) const {
    const size_t slot = slotOf_[line];
    resultMade_[slot] = 1;
    MakeLine(line, kInputMade);
    RowRating& r = *rating_;
    if (r.rater.RateInto(inputs_[slot], r.result))
        resultCells_[slot] = GlassResultCells(r.ctx, workingLines[line], r.result, r.sel);
    else
        resultCells_[slot] = {};
}

bool GlassGridForm::Shows(size_t line) const {
    if (!rated_ || line >= slotOf_.size())
        return false;
    const size_t slot = slotOf_[line];
    return slot < lineCells_.size() && slot < resultCells_.size() && slot < resultMade_.size() &&
           slot < lineMade_.size();
}

const std::string& GlassGridForm::Cell(size_t line, int column) const {
    static const std::string none;
    if (!Shows(line) || column < 0 || column > 8)
        return none;
    const size_t slot = slotOf_[line];
    if (column < 5) {
        MakeLine(line, kCellsMade);
        return lineCells_[slot][static_cast<size_t>(column)];
    }
    if (!resultMade_[slot] && rating_)
        MakeResult(line);
    return resultCells_[slot][static_cast<size_t>(column - 5)];
}

std::array<size_t, 4> GlassGridForm::SupplierCellsKey(size_t rows) const {
    return {static_cast<size_t>(listRevision), rows, workingLines.size(), rated_ ? 1u : 0u};
}

const std::vector<std::string>& GlassGridForm::DistinctSupplierCells(size_t rows) const {
    const std::array<size_t, 4> key = SupplierCellsKey(rows);
    if (key == supplierCells_.key && key[0] != 0)
        return supplierCells_.texts;
    rows = std::min(rows, workingLines.size());
    // Every row of a list in step shows its line's supplier: RefreshRows found the texts.
    const bool allShown =
        rated_ && rows == workingLines.size() && RowsInStep() && resultMade_.size() == rows;
    if (allShown && listSuppliers_.first == static_cast<size_t>(listRevision) && rows > 0) {
        supplierCells_.key = key;
        supplierCells_.texts = listSuppliers_.second;
        return supplierCells_.texts;
    }
    SupplierTexts texts;
    for (size_t line = 0; line < rows; ++line) {
        // The supplier cell is the line's strict field 1 as it stands (GlassLineCells).
        texts.Add(Shows(line) ? StrictFieldViewAt(workingLines[line], 1) : std::string_view());
    }
    supplierCells_.key = key;
    supplierCells_.texts = texts.Texts();
    return supplierCells_.texts;
}

std::string GlassGridForm::CurrentLine() const {
    const int line = row - 1;
    return line >= 0 && line < static_cast<int>(workingLines.size())
               ? workingLines[static_cast<size_t>(line)]
               : std::string();
}

int GlassGridForm::RowCount() const {
    return std::max<int>(static_cast<int>(workingLines.size()) + 1, 2);
}

bool GlassGridForm::DeleteCurrent(LineList& userGlass) {
    const int line = row - 1;
    if (line < 0 || line >= static_cast<int>(workingLines.size()))
        return false;
    const std::string glass = workingLines[static_cast<size_t>(line)];
    workingLines.erase(workingLines.begin() + line);
    showsAll_ = false;
    if (static_cast<size_t>(line) < slotOf_.size())
        slotOf_.erase(slotOf_.begin() + line);  // the other lines keep what was worked out
    std::erase(userGlass, glass);
    row = std::min(row, RowCount() - 1);
    return true;
}

}  // namespace daz
