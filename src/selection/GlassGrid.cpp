#include "selection/GlassGrid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "calc/GlassEdgePsi.h"
#include "calc/GlassRow.h"
#include "calc/MakeUp.h"
#include "calc/SchemeLabel.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "dataset/ReportMark.h"

namespace daz {

namespace {

constexpr double kUnreadable = -99;

std::string FormatIfNumber(const std::string& field, const char* pattern) {
    const double v = ReadNumber(Trim(field), kUnreadable);
    return v == kUnreadable ? field : FormatFloat(v, pattern);
}

bool MarkedInvalid(std::string_view reportField) {
    const ReportMark mark = ReadReportMark(reportField);
    if (mark.hasExpiry)
        return !mark.status.empty() && mark.status.front() == '-';
    const size_t bracket = reportField.find('[');
    return bracket != std::string_view::npos && bracket + 1 < reportField.size() &&
           reportField[bracket + 1] == '-';
}

}  // namespace

std::array<std::string, 5> GlassLineCells(std::string_view line) {
    // Each cell starts from the record field of the column's place in the header order
    // Specification 0 .. g Value 3, Thk 8.
    std::array<std::string, 5> cells{StrictFieldAt(line, 8), StrictFieldAt(line, 0),
                                     StrictFieldAt(line, 1), StrictFieldAt(line, 2),
                                     StrictFieldAt(line, 3)};
    cells[3] = FormatIfNumber(cells[3], "0.0");
    cells[4] = FormatIfNumber(cells[4], "0.00");
    const auto thickness = GlassThicknessMm(cells[1]);
    cells[0] = thickness ? FormatFloat(*thickness, "0.#") + "mm" : std::string();
    return cells;
}

std::array<std::string, 4> GlassResultCells(
    GlassGridContext& ctx, std::string_view glassLine, const GlassRowResult& row,
    std::vector<std::pair<std::string, std::string>>& selByBand) {
    // Like every data cell, SEL starts from the record field of its place in the header order.
    std::array<std::string, 4> cells{row.shownPsi, row.shownBand, row.shownU,
                                     StrictFieldAt(glassLine, 7)};
    if (row.rated) {
        auto it = std::find_if(selByBand.begin(), selByBand.end(),
                               [&](const auto& entry) { return entry.first == row.band; });
        if (it == selByBand.end()) {
            selByBand.emplace_back(
                std::string(row.band),
                SchemeLabelNumber(ctx.dataset, ctx.schemeSystemName, ctx.typeCaption, row.band));
            it = selByBand.end() - 1;
        }
        cells[3] = it->second;
    }
    return cells;
}

std::array<std::string, 9> GlassGridHeader(const CalcState& state) {
    std::array<std::string, 9> h;
    for (size_t i = 0; i < h.size(); ++i)
        h[i] = std::string(kGlassGridHeaders[i]);
    if (state.doorsetRating)
        h[6] = "DSER";
    return h;
}

namespace {

// A row's cells from its line and its results (nullopt while the window has no area).
std::array<std::string, 9> CellsOf(GlassGridContext& ctx, std::string_view line,
                                   const std::optional<GlassRowResult>& row,
                                   std::vector<std::pair<std::string, std::string>>& sel) {
    std::array<std::string, 9> cells;
    if (!row)
        return cells;
    const auto fixed = GlassLineCells(line);
    const auto results = GlassResultCells(ctx, line, *row, sel);
    std::move(fixed.begin(), fixed.end(), cells.begin());
    std::move(results.begin(), results.end(), cells.begin() + 5);
    return cells;
}

}  // namespace

std::array<std::string, 9> GlassRowCells(GlassGridContext& ctx, std::string_view line) {
    if (ctx.state.windowAreaMm2 == 0)
        return {};
    std::vector<std::pair<std::string, std::string>> sel;
    return CellsOf(ctx, line, RateGlassRow(ctx.state, line, ctx.spacerLine), sel);
}

std::vector<GlassRowInput> ReadGlassRowInputs(const LineList& lines) {
    std::vector<GlassRowInput> inputs;
    inputs.reserve(lines.size());
    for (const auto& line : lines)
        inputs.push_back(ReadGlassRowInput(line));
    return inputs;
}

std::vector<std::array<std::string, 9>> GlassGridCells(GlassGridContext& ctx, const LineList& lines,
                                                       const std::vector<GlassRowInput>& inputs) {
    std::vector<std::array<std::string, 9>> rows;
    rows.reserve(lines.size());
    GlassRowRater rater(ctx.state, ReadSpacerPsi(ctx.spacerLine));
    std::vector<std::pair<std::string, std::string>> sel;
    for (size_t i = 0; i < lines.size() && i < inputs.size(); ++i)
        rows.push_back(CellsOf(ctx, lines[i], rater.Rate(inputs[i]), sel));
    return rows;
}

namespace {

constexpr std::string_view kKeySeparator = "####";

// The text the sort hands back for a line: what follows the first "####" of key + "####" + line,
// nullopt when that is the line itself (the key holds no "#" that starts an earlier "####").
std::optional<std::string> TextAfterKey(std::string_view key, std::string_view line) {
    if (key.find('#') == std::string_view::npos)
        return std::nullopt;
    const std::string head = std::string(key) + std::string(kKeySeparator);
    const size_t at = head.find(kKeySeparator);  // the separator itself at the latest
    if (at == key.size())
        return std::nullopt;
    return head.substr(at + kKeySeparator.size()) + std::string(line);
}

// Eight bytes of `text` from `offset` as a big-endian number, 0 past its end: numbers compare as
// the bytes do.
uint64_t WordAt(std::string_view text, size_t offset) {
    unsigned char b[8] = {};
    if (offset + 8 <= text.size())
        std::memcpy(b, text.data() + offset, 8);
    else if (offset < text.size())
        std::memcpy(b, text.data() + offset, text.size() - offset);
    return uint64_t{b[0]} << 56 | uint64_t{b[1]} << 48 | uint64_t{b[2]} << 40 |
           uint64_t{b[3]} << 32 | uint64_t{b[4]} << 24 | uint64_t{b[5]} << 16 |
           uint64_t{b[6]} << 8 | uint64_t{b[7]};
}

struct Ranked {
    uint64_t word;   // of the text at the current depth
    uint32_t index;  // of the text
};

// Puts items[begin, end), whose texts agree in their first `offset` bytes, in byte order of the
// texts, equal texts by index: sorted by the next eight bytes, then each run that agrees in them
// too the same way from eight bytes on. Texts that share long beginnings (a list's lines do) are
// so never compared from their first byte again. `equal` becomes true where two texts are equal.
void SortFrom(std::vector<Ranked>& items, size_t begin, size_t end, size_t offset,
              const std::vector<std::string_view>& texts, bool& equal) {
    for (size_t i = begin; i < end; ++i)
        items[i].word = WordAt(texts[items[i].index], offset);
    std::sort(items.begin() + static_cast<ptrdiff_t>(begin),
              items.begin() + static_cast<ptrdiff_t>(end),
              [](const Ranked& a, const Ranked& b) { return a.word < b.word; });
    for (size_t run = begin; run < end;) {
        size_t runEnd = run + 1;
        while (runEnd < end && items[runEnd].word == items[run].word)
            ++runEnd;
        if (runEnd - run > 1) {
            // A text that ends within these bytes is the beginning of every longer one in the
            // run, so it goes first; those that end are in order of length, then of index.
            const auto first = items.begin() + static_cast<ptrdiff_t>(run);
            const auto last = items.begin() + static_cast<ptrdiff_t>(runEnd);
            const auto ends = [&](const Ranked& item) {
                return texts[item.index].size() <= offset + 8;
            };
            const auto rest = std::partition(first, last, ends);
            std::sort(first, rest, [&](const Ranked& a, const Ranked& b) {
                const size_t sa = texts[a.index].size();
                const size_t sb = texts[b.index].size();
                return sa != sb ? sa < sb : a.index < b.index;
            });
            // Ending here with the same bytes so far, texts of one length are equal.
            for (auto it = first; it != rest && !equal; ++it)
                equal = it != first && texts[it->index].size() == texts[(it - 1)->index].size();
            if (last - rest > 1)
                SortFrom(items, static_cast<size_t>(rest - items.begin()), runEnd, offset + 8,
                         texts, equal);
        }
        run = runEnd;
    }
}

// The order of `texts` by their bytes (unsigned), equal texts in their given order; `equal` says
// whether any two are equal.
// `joined` upper-cased in place, and views of the texts it holds back to back: text i from
// at[i], ended by one separator byte before at[i + 1].
std::vector<std::string_view> UpperCasedPieces(std::string& joined, const std::vector<size_t>& at) {
    ToUpperAnsiInto(joined, joined.data());
    std::vector<std::string_view> texts(at.size() - 1);
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = std::string_view(joined).substr(at[i], at[i + 1] - at[i] - 1);
    return texts;
}

std::vector<uint32_t> ByteOrder(const std::vector<std::string_view>& texts, bool& equal) {
    std::vector<Ranked> items(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        items[i].index = static_cast<uint32_t>(i);
    equal = false;
    if (!items.empty())
        SortFrom(items, 0, items.size(), 0, texts, equal);
    std::vector<uint32_t> order(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].index;
    return order;
}

// FormatFloat of many values that repeat, each distinct value formatted once.
class FormatMemo {
  public:
    explicit FormatMemo(const char* pattern) : pattern_(pattern) {}
    const std::string& operator()(double value) {
        auto [it, added] = texts_.try_emplace(std::bit_cast<uint64_t>(value));
        if (added)
            it->second = FormatFloat(value, pattern_);
        return it->second;
    }

  private:
    const char* pattern_;
    std::unordered_map<uint64_t, std::string> texts_;
};

}  // namespace

GlassSortKeys::GlassSortKeys(const LineList& lines) : lines_(lines.size()) {
    for (size_t i = 0; i < lines.size(); ++i)
        lines_[i].field0 = static_cast<uint32_t>(std::min(lines[i].find(','), lines[i].size()));
}

void GlassSortKeys::ReadTexts(const LineList& lines) {
    // Ug and g keys by the field text: a list has few distinct values.
    std::unordered_map<std::string_view, std::string> ugKeys;
    std::unordered_map<std::string_view, std::string> gKeys;
    texts_.clear();
    for (size_t i = 0; i < lines.size() && i < lines_.size(); ++i) {
        const std::string& line = lines[i];
        std::array<std::string_view, 4> fields;
        FieldViewsAt(line, fields);
        const std::string_view supplier = fields[1];
        const std::string_view ug = fields[2];
        const std::string_view g = fields[3];
        auto [u, newUg] = ugKeys.try_emplace(ug);
        if (newUg) {
            const auto value = ParseNumber(ug);
            u->second = value ? FormatFloat(*value, "00.0") : std::string(ug);
        }
        auto [k, newG] = gKeys.try_emplace(g);
        if (newG) {
            const auto value = ParseNumber(g);
            k->second = value ? FormatFloat(1000 - *value, "00.00") : std::string(g);
        }
        Line& entry = lines_[i];
        entry.texts = static_cast<uint32_t>(texts_.size());
        entry.supplier = static_cast<uint32_t>(supplier.size());
        entry.ug = static_cast<uint32_t>(u->second.size());
        entry.g = static_cast<uint32_t>(k->second.size());
        texts_ += supplier;
        texts_ += u->second;
        texts_ += k->second;
    }
    textsRead_ = true;
}

void GlassSortKeys::ReadThickness(const LineList& lines) {
    for (size_t i = 0; i < lines.size() && i < lines_.size(); ++i) {
        const std::string_view line = lines[i];
        lines_[i].thicknessKey =
            1000 - GlassThicknessMm(line.substr(0, lines_[i].field0)).value_or(0);
    }
    thicknessRead_ = true;
}

void GlassSortKeys::ReadEdges(const LineList& lines, bool ugAndG) {
    const size_t n = std::min(lines.size(), lines_.size());
    if (ugAndG) {
        edges_.resize(n);
        for (size_t i = 0; i < n; ++i)
            edges_[i] = ReadRatingSortInput(lines[i]);
        ugAndGRead_ = true;
    } else {
        edges_.assign(n, RatingSortInput{});
        for (size_t i = 0; i < n; ++i) {
            const std::string_view line = lines[i];
            edges_[i].edge =
                ReadGlassEdgeInput(line.substr(0, lines_[i].field0), FieldViewAt(line, 1));
        }
    }
}

void GlassSortKeys::ReadLineRanks(const LineList& lines) {
    const size_t n = std::min(lines.size(), lines_.size());
    std::string joined;
    std::vector<size_t> at(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        at[i] = joined.size();
        joined.append(lines[i]).push_back('\n');
    }
    at[n] = joined.size();
    const std::vector<std::string_view> texts = UpperCasedPieces(joined, at);
    bool equal = false;
    const std::vector<uint32_t> sorted = ByteOrder(texts, equal);
    lineRanks_.assign(n, 0);
    lineRanksTied_ = false;
    for (size_t k = 0; k < n; ++k) {
        lineRanks_[sorted[k]] = static_cast<uint32_t>(k);
        if (equal && k > 0 && texts[sorted[k]] == texts[sorted[k - 1]] &&
            lines[sorted[k]] != lines[sorted[k - 1]])
            lineRanksTied_ = true;
    }
    lineRanksRead_ = true;
}

bool GlassSortKeys::OrderByNumber(const std::vector<double>& keys,
                                  std::vector<size_t>& from) const {
    if (lineRanksTied_ || lineRanks_.size() != keys.size())
        return false;
    // Each distinct key's text, formatted once (a list has few), and its place among them.
    FormatMemo format("0000.00");
    std::unordered_map<const std::string*, uint32_t> keyIds;
    std::vector<const std::string*> keyTexts;
    std::vector<uint32_t> ids(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string* text = &format(keys[i]);
        auto [it, added] = keyIds.try_emplace(text, static_cast<uint32_t>(keyTexts.size()));
        if (added)
            keyTexts.push_back(text);
        ids[i] = it->second;
    }
    // Key, "####" and line compare as key, then line, while no key holds a byte up to "#": a
    // key that begins another then meets "#" where the other goes on with a greater byte.
    std::vector<std::pair<std::string, uint32_t>> byText;
    byText.reserve(keyTexts.size());
    for (size_t k = 0; k < keyTexts.size(); ++k) {
        std::string upper = ToUpperAnsi(*keyTexts[k]);
        for (const char c : upper) {
            if (static_cast<unsigned char>(c) <= static_cast<unsigned char>('#'))
                return false;
        }
        byText.emplace_back(std::move(upper), static_cast<uint32_t>(k));
    }
    std::sort(byText.begin(), byText.end());
    std::vector<uint32_t> keyRank(keyTexts.size());
    uint32_t rank = 0;
    for (size_t k = 0; k < byText.size(); ++k) {
        if (k > 0 && byText[k].first != byText[k - 1].first)
            ++rank;
        keyRank[byText[k].second] = rank;
    }
    std::vector<std::pair<uint64_t, uint32_t>> items(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        items[i] = {uint64_t{keyRank[ids[i]]} << 32 | lineRanks_[i], static_cast<uint32_t>(i)};
    std::sort(items.begin(), items.end());
    from.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        from[i] = items[i].second;
    return true;
}

GlassSortOrder GlassSortKeys::Order(const LineList& lines, int tag, GlassGridContext& ctx) {
    return OrderOf(lines, tag, &ctx);
}

GlassSortOrder GlassSortKeys::OrderByLines(const LineList& lines, int tag) {
    if (tag == 5 || tag == 6)
        throw std::logic_error("the psi and rating orders read the product");
    return OrderOf(lines, tag, nullptr);
}

GlassSortOrder GlassSortKeys::OrderOf(const LineList& lines, int tag, GlassGridContext* ctx) {
    // Only the psi and rating orders read the product (`ctx`), and only they are given none.
    const size_t n = std::min(lines.size(), lines_.size());
    const bool byTexts = tag == 0 || tag == 2 || tag == 3 || tag == 4 || tag == 7;
    if (byTexts && !textsRead_)
        ReadTexts(lines);
    if (tag == 9 && !thicknessRead_)
        ReadThickness(lines);
    if ((tag == 5 && edges_.size() != lines_.size()) || (tag == 6 && !ugAndGRead_))
        ReadEdges(lines, tag == 6);

    if ((tag == 5 || tag == 6 || tag == 9) && n == lines.size()) {
        // A number key: the lines' texts are ordered once, and each order by a number puts the
        // keys in order and the lines of one key in that order.
        if (!lineRanksRead_)
            ReadLineRanks(lines);
        std::vector<double> keys(n);
        if (tag == 5) {
            const SpacerPsi spacer = ReadSpacerPsi(ctx->spacerLine);
            for (size_t i = 0; i < n; ++i)
                keys[i] = GlassEdgePsi(edges_[i].edge, spacer);
        } else if (tag == 6) {
            const RatingSortKeys rating(ctx->state, ctx->spacerLine);
            for (size_t i = 0; i < n; ++i)
                keys[i] = 1000 - rating.Of(edges_[i]);
        } else {
            for (size_t i = 0; i < n; ++i)
                keys[i] = lines_[i].thicknessKey;
        }
        GlassSortOrder order;
        if (OrderByNumber(keys, order.from))
            return order;
    }

    // What the sort compares, one after the other: key, "####", line, and a line feed between
    // one line's and the next's, so that upper-casing them all at once is upper-casing each
    // piece on its own (no letter pair of two bytes runs across a "#" or a line feed).
    GlassSortOrder order;
    std::string joined;
    std::vector<size_t> at(n + 1, 0);
    size_t total = 0;
    for (size_t i = 0; i < n; ++i)
        total += lines[i].size() + kKeySeparator.size() + 24;
    joined.reserve(total);
    FormatMemo format("0000.00");
    std::optional<SpacerPsi> spacer;
    std::optional<RatingSortKeys> rating;
    if (tag == 5)
        spacer = ReadSpacerPsi(ctx->spacerLine);
    if (tag == 6)
        rating.emplace(ctx->state, ctx->spacerLine);
    for (size_t i = 0; i < n; ++i) {
        const Line& line = lines_[i];
        const std::string& text = lines[i];
        at[i] = joined.size();
        if (byTexts) {
            const std::string_view supplier(texts_.data() + line.texts, line.supplier);
            const std::string_view ug(supplier.data() + supplier.size(), line.ug);
            const std::string_view g(ug.data() + ug.size(), line.g);
            if (tag == 2)
                joined += supplier;
            if (tag == 4)
                joined.append(g).append(ug);
            else
                joined.append(ug).append(g);
        } else if (tag == 5) {
            joined += format(GlassEdgePsi(edges_[i].edge, *spacer));
        } else if (tag == 6) {
            joined += format(1000 - rating->Of(edges_[i]));
        } else if (tag == 9) {
            joined += format(line.thicknessKey);
        } else {
            joined.append(text, 0, line.field0);
        }
        const std::string_view key(joined.data() + at[i], joined.size() - at[i]);
        if (auto shown = TextAfterKey(key, text))
            order.texts.emplace_back(i, std::move(*shown));  // moved to its sorted place below
        joined.append(kKeySeparator).append(text).push_back('\n');
    }
    at[n] = joined.size();
    const std::vector<std::string_view> texts = UpperCasedPieces(joined, at);

    bool equal = false;
    const std::vector<uint32_t> sorted = ByteOrder(texts, equal);
    order.from.assign(sorted.begin(), sorted.end());
    for (size_t i = 1; equal && i < n && !order.tiesByPlace; ++i) {
        order.tiesByPlace =
            texts[sorted[i]] == texts[sorted[i - 1]] && lines[sorted[i]] != lines[sorted[i - 1]];
    }
    if (!order.texts.empty()) {
        std::vector<size_t> to(n);
        for (size_t i = 0; i < n; ++i)
            to[order.from[i]] = i;
        for (auto& [place, shown] : order.texts)
            place = to[place];
    }
    return order;
}

void GlassSortKeys::Permute(const std::vector<size_t>& from) {
    std::vector<Line> lines(from.size());
    for (size_t i = 0; i < from.size(); ++i)
        lines[i] = lines_[from[i]];
    lines_ = std::move(lines);
    if (!lineRanks_.empty()) {
        std::vector<uint32_t> ranks(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            ranks[i] = lineRanks_[from[i]];
        lineRanks_ = std::move(ranks);
    }
    if (!edges_.empty()) {
        std::vector<RatingSortInput> edges(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            edges[i] = edges_[from[i]];
        edges_ = std::move(edges);
    }
}

LineList SortGlassLines(const LineList& lines, int tag, GlassGridContext& ctx) {
    GlassSortKeys keys(lines);
    const GlassSortOrder order = keys.Order(lines, tag, ctx);
    LineList sorted;
    sorted.reserve(order.from.size());
    for (const size_t from : order.from)
        sorted.push_back(lines[from]);
    for (const auto& [at, text] : order.texts)
        sorted[at] = text;
    return sorted;
}

std::vector<std::string_view> DistinctSuppliers(const LineStore& glassLines) {
    // Views into the lines: a list of thousands names a few dozen suppliers.
    std::vector<std::string_view> names;
    std::unordered_set<std::string_view> met;
    std::string_view last;  // a supplier's lines mostly follow one another: met already
    bool any = false;
    for (const auto& line : glassLines) {
        const std::string_view supplier = FieldViewAt(line, 1);
        if (any && supplier == last)
            continue;
        any = true;
        last = supplier;
        if (met.insert(supplier).second)
            names.push_back(supplier);
    }
    return names;
}

std::vector<std::string> SupplierListOf(std::vector<std::string_view> distinctSuppliers) {
    std::sort(distinctSuppliers.begin(), distinctSuppliers.end());
    std::vector<std::string> list{"User Glass"};
    list.insert(list.end(), distinctSuppliers.begin(), distinctSuppliers.end());
    list.push_back("All Glass");
    return list;
}

std::vector<std::string> SupplierList(const LineStore& glassLines) {
    return SupplierListOf(DistinctSuppliers(glassLines));
}

LineList FilterBySupplier(const LineStore& datasetGlass, const LineList& userGlass,
                          std::string_view choice, int supplierIndex,
                          std::string_view supplierText) {
    if (choice == "User Glass")
        return userGlass;
    if (choice == "All Glass")
        return datasetGlass.ToList();
    const std::string needle =
        supplierIndex <= 0 ? ",Crystal Units," : "," + std::string(supplierText) + ",";
    const bool keepMatches = supplierIndex > 0;
    // Only the kept lines are copied: the dataset's glass may be far larger than a supplier's.
    // The lines stand back to back in one text, searched once from start to end rather than
    // line by line; a match that runs on from one line into the next is in neither. The search
    // looks for what follows the needle's "," (its first letter is far rarer than the commas of
    // every line), then at the byte before it.
    const std::string_view text = datasetGlass.Text();
    const std::string_view tail = std::string_view(needle).substr(1);
    // The first match that starts at or after `at` (npos: none).
    const auto firstMatch = [&](size_t at) {
        for (size_t p = text.find(tail, at + 1); p != std::string_view::npos;
             p = text.find(tail, p + 1)) {
            if (text[p - 1] == ',')
                return p - 1;
        }
        return std::string_view::npos;
    };
    size_t match = firstMatch(0);  // the first match at or after the start of the current line
    LineList working;
    for (const std::string_view line : datasetGlass) {
        bool found = false;
        if (!line.empty()) {
            const auto begin = static_cast<size_t>(line.data() - text.data());
            if (match < begin)
                match = firstMatch(begin);  // that one ran on past the end of an earlier line
            found = match != std::string_view::npos && match + needle.size() <= begin + line.size();
        }
        if (found == keepMatches)
            working.emplace_back(line);
    }
    return working;
}

namespace {

// A field marked invalid holds a "[": a line without one is not marked, and its fields need not
// be read (the whole list is judged on every supplier change).
bool MarkedLine(std::string_view line) {
    return line.find('[') != std::string_view::npos && MarkedInvalid(StrictFieldViewAt(line, 5));
}

}  // namespace

GlassValidity::GlassValidity(const LineList& userGlass) {
    for (const auto& user : userGlass) {
        if (!MarkedLine(user))
            continue;
        auto& fields = markedUserFields_.emplace_back();
        for (int f = 0; f < 5; ++f)
            fields[static_cast<size_t>(f)] = StrictFieldAt(user, f);
    }
}

bool GlassValidity::Invalid(std::string_view line) const {
    if (MarkedLine(line))
        return true;
    for (const auto& fields : markedUserFields_) {
        bool same = true;
        for (int f = 0; f < 5 && same; ++f)
            same = StrictFieldViewAt(line, f) == fields[static_cast<size_t>(f)];
        if (same)
            return true;
    }
    return false;
}

bool GlassInvalid(std::string_view line, const LineList& userGlass) {
    return GlassValidity(userGlass).Invalid(line);
}

}  // namespace daz
