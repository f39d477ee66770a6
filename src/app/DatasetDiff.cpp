/*
 * Compares the catalogues of two datasets under one filter and reports which products' shown
 * figures changed and which exist on one side only. Frames are matched by a key of type, system
 * and sections. Glass lines are matched by name and supplier, and spacer bars by name, each key
 * numbered by its occurrence. Products on one side only are listed whole: a system, a
 * frame-section combination, a glass line or a spacer bar, each with its product count. Matched
 * frame pairs are compared on worker threads; each worker rates the old frame first to record its
 * figures by glass and spacer bar, then rates the new frame and looks each row up. Results are
 * taken back through RunOrdered into the summary tallies and the `changed` callback.
 */
#include "app/DatasetDiff.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "app/ProductFingerprint.h"
#include "calc/Compliance.h"
#include "calc/SchemeLabel.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/OrderedWork.h"
#include "output/FigureTexts.h"
#include "selection/ProductModel.h"

namespace daz {

namespace {

// Joins the parts of a key, so that type "A" with system "BC" and type "AB" with system "C" give
// different keys, as long as no name holds this character.
constexpr char kSeparator = '\x1f';

// A product's figures as the catalogue rater gives them, kept for the frame being compared.
struct Cell {
    double rating = 0;
    double uShown = 0;
    double psi = 0;
    std::string_view band;  // valid while the rater stays on its frame
    std::string_view sel;
    ProductKind kind = ProductKind::Window;
    bool hasU = false;
    bool rated = false;
};

// The views keep pointing into the rater's data, so a Cell is usable only while that rater stays
// on the same frame.
Cell CellOf(const CatalogueRow& row) {
    Cell c;
    c.rating = row.rating;
    c.uShown = row.uShown;
    c.psi = row.psi;
    c.band = row.band;
    c.sel = row.sel;
    c.kind = row.kind;
    c.hasU = row.hasU;
    c.rated = row.rated;
    return c;
}

bool SameDouble(double a, double b) {
    // Compares bits, so -0.0 and 0.0 differ; such a difference still passes through SameShown,
    // which decides on the texts.
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Whether the rater's figures are the same to the bit: most pairs end here.
bool SameFigures(const Cell& a, const Cell& b) {
    // U is compared only when both rows have one, and rating, band and SEL only when both rows are
    // rated.
    if (a.hasU != b.hasU || a.rated != b.rated || a.kind != b.kind)
        return false;
    if (a.hasU && !SameDouble(a.uShown, b.uShown))
        return false;
    if (a.rated && (!SameDouble(a.rating, b.rating) || a.band != b.band || a.sel != b.sel))
        return false;
    return true;
}

DiffFigures FiguresOf(const Cell& c, const RuleInForce& rule) {
    DiffFigures f;
    f.rated = c.rated;
    if (c.rated) {
        f.rating = RatingText(c.rating);
        f.band = std::string(c.band);
        f.sel = std::string(c.sel);
    }
    if (c.hasU)
        f.u = UValueText(c.uShown);
    // The verdict is judged on the new figures, so a change of verdict alone also counts as a
    // shown change.
    const ComplianceVerdict v =
        JudgeInForce(rule, c.kind, c.hasU ? std::optional<double>(c.uShown) : std::nullopt,
                     c.rated ? c.band : std::string_view());
    f.verdict = std::string(VerdictKey(v.verdict));
    return f;
}

bool SameShown(const DiffFigures& a, const DiffFigures& b) {
    // Figures whose bits differ but whose texts read the same are not reported.
    return a.rated == b.rated && a.rating == b.rating && a.band == b.band && a.u == b.u &&
           a.sel == b.sel && a.verdict == b.verdict;
}

// No rating counts as below the lowest band.
int RankOf(const DiffFigures& f) {
    // Lower ranks are better bands. An unrated row or an unknown band ranks 9, so a move from a
    // rated band to no rating counts as Worse.
    const int rank = f.rated ? BandRank(f.band) : -1;
    return rank < 0 ? 9 : rank;
}

BandMove MoveOf(const DiffFigures& before, const DiffFigures& after) {
    const int a = RankOf(before);
    const int b = RankOf(after);
    // For example, rank 2 before and rank 0 after give Better.
    return a == b ? BandMove::Same : b < a ? BandMove::Better : BandMove::Worse;
}

std::string FrameKey(const CatalogueFrame& f) {
    // Names are compared after StripMarker, so frames whose names differ only in what it strips
    // still match.
    std::string key = StripMarker(f.type);
    key += kSeparator;
    key += StripMarker(FieldAt(f.systemLine, 0));
    for (const std::string_view section : f.sections) {
        key += kSeparator;
        key += StripMarker(section);
    }
    return key;
}

std::string SystemKey(const CatalogueFrame& f) {
    // Decides whether a whole system exists on one side only.
    return StripMarker(f.type) + kSeparator + StripMarker(FieldAt(f.systemLine, 0));
}

// Keys numbered by their occurrence, so that two lines of one name each meet their own.
std::vector<std::string> OccurrenceKeys(std::vector<std::string> keys) {
    std::map<std::string, int> seen;
    for (std::string& key : keys) {
        // For example, "a", "b", "a" become "a", "b", and "a" followed by the separator and "1",
        // so the second line of a name meets the second line on the other side.
        const int n = seen[key]++;
        if (n > 0)
            key += kSeparator + std::to_string(n);
    }
    return keys;
}

std::vector<std::string> GlassKeys(const CataloguePlan& plan) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < plan.GlassCount(); ++i)
        keys.push_back(FieldAt(plan.GlassLine(i), 0) + kSeparator + FieldAt(plan.GlassLine(i), 1));
    return OccurrenceKeys(std::move(keys));
}

std::vector<std::string> SpacerKeys(const CataloguePlan& plan) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < plan.SpacerCount(); ++i)
        keys.push_back(plan.SpacerName(i));
    return OccurrenceKeys(std::move(keys));
}

// For each key of `after`, its index in `before`, or -1.
std::vector<int64_t> MatchKeys(const std::vector<std::string>& before,
                               const std::vector<std::string>& after) {
    std::unordered_map<std::string, int64_t> index;
    for (size_t i = 0; i < before.size(); ++i)
        index.emplace(before[i], static_cast<int64_t>(i));
    std::vector<int64_t> out;
    out.reserve(after.size());
    for (const std::string& key : after) {
        const auto it = index.find(key);
        out.push_back(it == index.end() ? -1 : it->second);
    }
    return out;
}

// What the frame's figures stand on besides the glass and the spacer bar.
struct FrameInputs {
    std::string records;  // the frame records the totals read
    std::string lines;    // the frame data lines the sections found
};

FrameInputs FrameInputsOf(const CatalogueRater& rater) {
    // Record 0's psi is the glazing edge of the probe glass and first spacer bar; the rows' own
    // psi is compared on its own.
    CalcState state = rater.FrameState();
    state.records[0].psi = 0;
    FrameInputs in;
    for (const std::string& r : FrameRecordsOf(state))
        in.records += r + '\n';
    // The section lines are read from the rater's own state, not from the copy with the zeroed
    // psi.
    for (const std::string& l : FrameLinesOf(rater.FrameState(), rater.FrameModel()))
        in.lines += l + '\n';
    return in;
}

// A pair of frames to compare: `before` and `after` index the plans' frames.
struct Unit {
    uint64_t before = 0;
    uint64_t after = 0;
};

struct UnitResult {
    std::vector<ChangedProduct> changed;
    uint64_t compared = 0;
};

// The match tables are built once and then only read, and Compare is const, so one Comparer serves
// every worker thread.
class Comparer {
  public:
    Comparer(const CataloguePlan& before, const CataloguePlan& after, const RuleInForce& rule)
        : before_(before), after_(after), rule_(rule) {
        glassOf_ = MatchKeys(GlassKeys(before), GlassKeys(after));
        spacerOf_ = MatchKeys(SpacerKeys(before), SpacerKeys(after));
    }

    const std::vector<int64_t>& GlassMatch() const { return glassOf_; }
    const std::vector<int64_t>& SpacerMatch() const { return spacerOf_; }

    // One worker's raters and the cells of the frame it compares.
    // Rows of one frame with one figures index have the same figures (CatalogueRow), so the old
    // figures are kept once per index and a pair of indexes is compared once per frame.
    struct Worker {
        // oldStamp starts at 0 and stamps start at 1, so no figures index counts as filled before
        // its first frame.
        Worker(const CataloguePlan& b, const CataloguePlan& a)
            : before(b),
              after(a),
              oldFigures(b.FiguresCount()),
              oldStamp(b.FiguresCount(), 0),
              same(a.FiguresCount()) {}
        // Marks a glass and spacer bar pair for which the old frame gave no row.
        static constexpr uint32_t kNone = UINT32_MAX;
        CatalogueRater before;
        CatalogueRater after;
        // Raising the stamp for each frame marks old entries stale without clearing the vectors.
        uint64_t stamp = 0;                  // one per frame compared
        std::vector<uint32_t> figuresOfRow;  // the old figures index by glass and spacer bar
        std::vector<Cell> oldFigures;        // by old figures index, for the frame of oldStamp
        std::vector<uint64_t> oldStamp;
        struct Same {
            uint64_t stamp = 0;
            uint32_t before = 0;  // the old figures index compared with
            bool same = false;
        };
        std::vector<Same> same;  // by new figures index
    };

    void Compare(Worker& w, const Unit& unit, UnitResult& out) const {
        const CatalogueFrame fb = before_.Frame(unit.before);
        const CatalogueFrame fa = after_.Frame(unit.after);
        const size_t spacersBefore = before_.SpacerCount();
        const uint64_t stamp = ++w.stamp;
        // The table is reset for each unit and indexed by glassIndex × spacer count + spacerIndex
        // of the old plan.
        w.figuresOfRow.assign(before_.GlassCount() * spacersBefore, Worker::kNone);
        for (uint64_t item = fb.firstItem; item < fb.endItem; ++item) {
            w.before.RateItem(item, [&](const CatalogueRow& row) {
                w.figuresOfRow[row.glassIndex * spacersBefore + row.spacerIndex] = row.figuresIndex;
                // Only the first row of each figures index is copied, since rows of one index
                // share their figures.
                if (w.oldStamp[row.figuresIndex] != stamp) {
                    w.oldStamp[row.figuresIndex] = stamp;
                    w.oldFigures[row.figuresIndex] = CellOf(row);
                }
            });
        }
        std::optional<FrameInputs> inputsBefore;
        std::optional<FrameInputs> inputsAfter;
        std::map<std::string, std::pair<std::string, std::string>, std::less<>> selOfBand;
        const bool systemLineChanged = fb.systemLine != fa.systemLine;
        for (uint64_t item = fa.firstItem; item < fa.endItem; ++item) {
            w.after.RateItem(item, [&](const CatalogueRow& row) {
                // The new plan's glass and spacer indexes are mapped to the old plan's; unmatched
                // ones are reported by AddOneSideLists instead.
                const int64_t g = glassOf_[row.glassIndex];
                const int64_t s = spacerOf_[row.spacerIndex];
                if (g < 0 || s < 0)
                    return;
                const uint32_t before =
                    w.figuresOfRow[static_cast<size_t>(g) * spacersBefore + static_cast<size_t>(s)];
                if (before == Worker::kNone)
                    return;
                ++out.compared;
                const Cell& old = w.oldFigures[before];
                Worker::Same& memo = w.same[row.figuresIndex];
                // The comparison is reused while the frame and the old index stay the same. For
                // example, new index 3 against old index 5 is compared once, and compared again
                // only if a later row pairs index 3 with another old index.
                if (memo.stamp != stamp || memo.before != before) {
                    memo.stamp = stamp;
                    memo.before = before;
                    memo.same = SameFigures(old, CellOf(row));
                }
                if (memo.same)
                    return;
                const Cell now = CellOf(row);
                ChangedProduct p;
                p.before = FiguresOf(old, rule_);
                p.after = FiguresOf(now, rule_);
                if (SameShown(p.before, p.after))
                    return;
                // The frame inputs are computed at most once per unit, and only once a product has
                // actually changed.
                if (!inputsBefore) {
                    inputsBefore = FrameInputsOf(w.before);
                    inputsAfter = FrameInputsOf(w.after);
                }
                p.type = StripMarker(row.type);
                p.system = std::string(row.system);
                for (size_t k = 0; k < 4; ++k)
                    p.sections[k] = std::string(row.sections[k]);
                p.glass = FieldAt(row.glassLine, 0);
                p.supplier = FieldAt(row.glassLine, 1);
                p.spacer = std::string(row.spacer);
                p.band = MoveOf(p.before, p.after);
                if (inputsBefore->records != inputsAfter->records)
                    p.inputs |= kDiffFrameRecords;
                if (inputsBefore->lines != inputsAfter->lines)
                    p.inputs |= kDiffSectionLines;
                if (systemLineChanged)
                    p.inputs |= kDiffSystemLine;
                if (before_.GlassLine(static_cast<size_t>(g)) != row.glassLine)
                    p.inputs |= kDiffGlassLine;
                if (!SameDouble(old.psi, now.psi))
                    p.inputs |= kDiffSpacerPsi;
                // SEL numbers are looked up for both bands, once per band per unit; a difference
                // under either band marks the SEL line.
                for (const std::string& band : {p.before.band, p.after.band}) {
                    if (band.empty())
                        continue;
                    auto it = selOfBand.find(band);
                    if (it == selOfBand.end()) {
                        it = selOfBand
                                 .emplace(band, std::pair(SelOn(before_, fb, band),
                                                          SelOn(after_, fa, band)))
                                 .first;
                    }
                    if (it->second.first != it->second.second)
                        p.inputs |= kDiffSelLine;
                }
                out.changed.push_back(std::move(p));
            });
        }
    }

  private:
    static std::string SelOn(const CataloguePlan& plan, const CatalogueFrame& f,
                             std::string_view band) {
        return SchemeLabelNumber(plan.dataset(), SchemeSystemName(f.systemLine), f.type, band);
    }

    const CataloguePlan& before_;
    const CataloguePlan& after_;
    RuleInForce rule_;
    std::vector<int64_t> glassOf_;
    std::vector<int64_t> spacerOf_;
};

// An empty list selects every system; names are compared after StripMarker.
bool SystemWanted(const CatalogueFrame& f, const std::vector<std::string>& systems) {
    if (systems.empty())
        return true;
    const std::string name = StripMarker(FieldAt(f.systemLine, 0));
    return std::any_of(systems.begin(), systems.end(),
                       [&](const std::string& s) { return StripMarker(s) == name; });
}

// The frames of one plan that the other lacks, as entries: a whole system once, else each
// frame-section combination.
void AddOneSideFrames(const CataloguePlan& plan, const std::vector<uint64_t>& frames,
                      const std::set<std::string>& otherSystems, OneSideProducts::Side side,
                      std::vector<OneSideProducts>& out, uint64_t& count) {
    // Every frame carries one product for each glass line and spacer bar; for example, 10 glass
    // lines and 3 spacer bars give 30.
    const uint64_t perFrame = plan.GlassCount() * plan.SpacerCount();
    std::map<std::string, size_t> systemEntry;  // system key -> index in out
    for (const uint64_t index : frames) {
        const CatalogueFrame f = plan.Frame(index);
        const std::string system = SystemKey(f);
        count += perFrame;
        // A system missing entirely from the other side gets a single entry that sums its frames;
        // otherwise each frame gets its own entry.
        if (!otherSystems.count(system)) {
            const auto [it, added] = systemEntry.emplace(system, out.size());
            if (added) {
                OneSideProducts e;
                e.side = side;
                e.what = OneSideProducts::What::System;
                e.type = StripMarker(f.type);
                e.system = FieldAt(f.systemLine, 0);
                out.push_back(std::move(e));
            }
            out[it->second].products += perFrame;
            continue;
        }
        OneSideProducts e;
        e.side = side;
        e.what = OneSideProducts::What::Sections;
        e.type = StripMarker(f.type);
        e.system = FieldAt(f.systemLine, 0);
        for (size_t k = 0; k < 4; ++k)
            e.sections[k] = std::string(f.sections[k]);
        e.products = perFrame;
        out.push_back(std::move(e));
    }
}

// Glass lines and spacer bars of one side only, over the frames both have.
void AddOneSideLists(const CataloguePlan& plan, const std::vector<int64_t>& glassMatchedOnOther,
                     const std::vector<int64_t>& spacerMatchedOnOther, uint64_t frames,
                     OneSideProducts::Side side, std::vector<OneSideProducts>& out,
                     uint64_t& count) {
    uint64_t glassShared = 0;
    for (const int64_t m : glassMatchedOnOther)
        glassShared += m >= 0 ? 1 : 0;
    for (size_t i = 0; i < glassMatchedOnOther.size(); ++i) {
        // With no shared frames nothing is listed, since these counts cover only the frames both
        // sides have.
        if (glassMatchedOnOther[i] >= 0 || frames == 0)
            continue;
        OneSideProducts e;
        e.side = side;
        e.what = OneSideProducts::What::Glass;
        e.glass = FieldAt(plan.GlassLine(i), 0);
        e.supplier = FieldAt(plan.GlassLine(i), 1);
        // For example, with 4 shared frames, 10 glass lines of which 8 are shared, and 3 spacer
        // bars, each unshared glass line counts 4 × 3 = 12 and an unshared spacer bar counts 4 × 8
        // = 32, so no product is counted twice.
        e.products = frames * plan.SpacerCount();
        count += e.products;
        out.push_back(std::move(e));
    }
    for (size_t i = 0; i < spacerMatchedOnOther.size(); ++i) {
        if (spacerMatchedOnOther[i] >= 0 || frames == 0)
            continue;
        OneSideProducts e;
        e.side = side;
        e.what = OneSideProducts::What::Spacer;
        e.spacer = plan.SpacerName(i);
        e.products = frames * glassShared;  // those of a new glass line are counted there
        count += e.products;
        out.push_back(std::move(e));
    }
}

// For each index of `from`, whether `to` has it (the inverse of a match).
std::vector<int64_t> Inverse(const std::vector<int64_t>& match, size_t size) {
    // Turns the new-to-old match into old-to-new, so the old plan's lists can be checked with the
    // same rule.
    std::vector<int64_t> out(size, -1);
    for (size_t i = 0; i < match.size(); ++i)
        if (match[i] >= 0)
            out[static_cast<size_t>(match[i])] = static_cast<int64_t>(i);
    return out;
}

}  // namespace

// Names follow the table's order and are joined by "; ". For example, frame records plus glass
// line give "frame records; glass line", and 0 gives "".
std::string DiffInputText(unsigned inputs) {
    static constexpr std::pair<unsigned, std::string_view> kNames[] = {
        {kDiffFrameRecords, "frame records"}, {kDiffSectionLines, "section lines"},
        {kDiffSystemLine, "system line"},     {kDiffGlassLine, "glass line"},
        {kDiffSpacerPsi, "spacer psi"},       {kDiffSelLine, "SEL line"}};
    std::string out;
    for (const auto& [bit, name] : kNames) {
        if (!(inputs & bit))
            continue;
        if (!out.empty())
            out += "; ";
        out += name;
    }
    return out;
}

std::string_view BandMoveWord(BandMove move) {
    switch (move) {
        case BandMove::Better:
            return "better";
        case BandMove::Worse:
            return "worse";
        case BandMove::Same:
            break;
    }
    return "same";
}

std::string_view OneSideWord(OneSideProducts::Side side) {
    return side == OneSideProducts::Side::Removed ? "removed" : "added";
}

std::string_view OneSideWhatWord(OneSideProducts::What what) {
    switch (what) {
        case OneSideProducts::What::System:
            return "system";
        case OneSideProducts::What::Sections:
            return "sections";
        case OneSideProducts::What::Glass:
            return "glass";
        case OneSideProducts::What::Spacer:
            break;
    }
    return "spacer";
}

DatasetDiff CompareDatasets(const Dataset& before, const Dataset& after, const DiffOptions& options,
                            const std::function<bool(const ChangedProduct&)>& changed) {
    DatasetDiff result;
    // Both plans use the same filter, so their glass and spacer lists are comparable.
    const CataloguePlan planBefore(before, options.filter);
    const CataloguePlan planAfter(after, options.filter);
    Comparer comparer(planBefore, planAfter, options.rule);

    // Frames matched by their names; those of one side only are listed as such.
    std::unordered_map<std::string, uint64_t> beforeFrames;
    std::set<std::string> beforeSystems;
    std::set<std::string> afterSystems;
    for (uint64_t i = 0; i < planBefore.FrameCount(); ++i) {
        const CatalogueFrame f = planBefore.Frame(i);
        if (!SystemWanted(f, options.systems))
            continue;
        // With a repeated key, emplace keeps the first old frame.
        beforeFrames.emplace(FrameKey(f), i);
        beforeSystems.insert(SystemKey(f));
    }
    std::vector<Unit> units;
    std::vector<uint64_t> afterOnly;
    std::vector<bool> beforeMatched(planBefore.FrameCount(), false);
    for (uint64_t i = 0; i < planAfter.FrameCount(); ++i) {
        const CatalogueFrame f = planAfter.Frame(i);
        if (!SystemWanted(f, options.systems))
            continue;
        afterSystems.insert(SystemKey(f));
        const auto it = beforeFrames.find(FrameKey(f));
        if (it == beforeFrames.end()) {
            afterOnly.push_back(i);
            continue;
        }
        // The repeated frame is also not listed as added.
        if (beforeMatched[it->second]) {  // a repeated combination: compared once
            continue;
        }
        beforeMatched[it->second] = true;
        units.push_back(Unit{it->second, i});
    }
    std::vector<uint64_t> beforeOnly;
    for (const auto& [key, index] : beforeFrames)
        if (!beforeMatched[index])
            beforeOnly.push_back(index);
    // The map loses the plan's order, so sorting restores it for the removed entries.
    std::sort(beforeOnly.begin(), beforeOnly.end());

    DiffSummary& sum = result.summary;
    // Product counts go into sum.removed and sum.added as the entries are made.
    AddOneSideFrames(planBefore, beforeOnly, afterSystems, OneSideProducts::Side::Removed,
                     result.oneSide, sum.removed);
    AddOneSideLists(planBefore, Inverse(comparer.GlassMatch(), planBefore.GlassCount()),
                    Inverse(comparer.SpacerMatch(), planBefore.SpacerCount()), units.size(),
                    OneSideProducts::Side::Removed, result.oneSide, sum.removed);
    AddOneSideFrames(planAfter, afterOnly, beforeSystems, OneSideProducts::Side::Added,
                     result.oneSide, sum.added);
    AddOneSideLists(planAfter, comparer.GlassMatch(), comparer.SpacerMatch(), units.size(),
                    OneSideProducts::Side::Added, result.oneSide, sum.added);

    if (units.empty())
        return result;
    // The job count is clamped to between 1 and the number of units. For example, jobs 0 with 5
    // units gives 1, and jobs 16 with 5 units gives 5.
    const int jobs = static_cast<int>(std::max<uint64_t>(
        1, std::min<uint64_t>(units.size(), static_cast<uint64_t>(std::max(options.jobs, 1)))));
    // One worker for each thread, each with its own raters, indexed by the thread's worker number.
    std::vector<std::unique_ptr<Comparer::Worker>> workers;
    for (int w = 0; w < jobs; ++w)
        workers.push_back(std::make_unique<Comparer::Worker>(planBefore, planAfter));
    // Each unit's result is written by the thread that makes it and read once it is taken.
    std::vector<UnitResult> results(units.size());
    uint64_t done = 0;
    // The first callback compares a unit on a worker thread; the second takes units in their
    // order, so changes reach `changed` in the order of the new plan's frames.
    sum.finished = RunOrdered(
        units.size(), jobs,
        [&](int worker, uint64_t unit, std::string&) {
            comparer.Compare(*workers[static_cast<size_t>(worker)], units[unit], results[unit]);
        },
        [&](uint64_t unit, std::string&) {
            // Moved out so that each unit's list is freed once it has been tallied.
            UnitResult r = std::move(results[unit]);
            sum.compared += r.compared;
            for (const ChangedProduct& p : r.changed) {
                ++sum.changed;
                if (p.band != BandMove::Same)
                    ++sum.bandChanged;
                sum.better += p.band == BandMove::Better ? 1 : 0;
                sum.worse += p.band == BandMove::Worse ? 1 : 0;
                // Counts products that had a SEL number before and have none after.
                sum.lostSel += !p.before.sel.empty() && p.after.sel.empty() ? 1 : 0;
                sum.lostPass += p.before.verdict == "pass" && p.after.verdict != "pass" ? 1 : 0;
                // A false return stops the run, and `finished` then reads false.
                if (changed && !changed(p))
                    return false;
            }
            ++done;
            return !options.progress || options.progress(done, units.size());
        });
    return result;
}

DatasetDiffList CompareDatasets(const Dataset& before, const Dataset& after,
                                const DiffOptions& options) {
    DatasetDiffList list;
    // The callback always returns true, so only the progress callback can stop this run.
    list.diff = CompareDatasets(before, after, options, [&](const ChangedProduct& p) {
        list.changed.push_back(p);
        return true;
    });
    return list;
}

}  // namespace daz
