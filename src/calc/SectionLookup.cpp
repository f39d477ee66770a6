// The section lookup. The four codes may each hold "/"-separated alternatives; they are walked
// nested (outer frame, vent frame, transom, bead), each alternative taken off the front of its
// list. An inner list is therefore used up by the first pass of the loops around it: later
// alternatives of an outer list meet empty inner lists and try no key at all. With single codes
// only the bead list has two alternatives (the chosen bead, then the generic "BEAD").
//
// For each combination every line of the window data is tested against the key forms, and a
// later match replaces an earlier one: the last matching line of the last combination that
// matched wins. The window data index answers "the last line that begins with K" directly, so a
// combination costs a few index queries instead of a pass over the section.
#include "calc/SectionLookup.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "calc/WindowDataIndex.h"
#include "core/Text.h"

namespace daz {

namespace {

enum Slot { kFixedLight = 0, kOpeningLight = 1, kMullionFixed = 2, kMullionTwoVents = 3 };

// A "/"-terminated list of alternatives, consumed from the front.
class Alternatives {
  public:
    explicit Alternatives(std::string text) : text_(std::move(text)) {}

    // The next alternative; nullopt once no "/" is left.
    std::optional<std::string_view> Take() {
        const size_t slash = text_.find('/', pos_);
        if (slash == std::string::npos)
            return std::nullopt;
        const std::string_view alternative = std::string_view(text_).substr(pos_, slash - pos_);
        pos_ = slash + 1;
        return alternative;
    }

  private:
    std::string text_;
    size_t pos_ = 0;
};

struct Match {
    int line = -1;
    std::string key;
};

// The best match of one combination for one result. Rules are offered in the order in which the
// lookup tests them on a line, so on the same line the later rule's key is the one remembered.
void Offer(Match& best, int line, std::string key) {
    if (line >= 0 && line >= best.line) {
        best.line = line;
        best.key = std::move(key);
    }
}

// Codes joined by "+", as the keys of the window data are written.
std::string Join(std::initializer_list<std::string_view> codes) {
    std::string key;
    bool first = true;
    for (std::string_view c : codes) {
        if (!first)
            key += '+';
        key += c;
        first = false;
    }
    return key;
}

class Lookup {
  public:
    explicit Lookup(const Dataset& dataset)
        : dataset_(dataset), index_(dataset.Get<WindowDataIndex>()) {}

    // Runs the lookup for the results whose flag is set in `wanted`.
    void Run(std::string_view c1, std::string_view c2, std::string_view c3, std::string_view bead,
             const std::array<bool, 4>& wanted) {
        Alternatives outer(ToUpperAscii(c1) + "/");
        Alternatives vent(ToUpperAscii(c2) + "/");
        Alternatives transom(ToUpperAscii(c3) + "/");
        Alternatives beads(ToUpperAscii(bead) + "/BEAD/");
        while (const auto f = outer.Take()) {
            while (const auto g = vent.Take()) {
                while (const auto h = transom.Take()) {
                    while (const auto t = beads.Take())
                        Combination(*f, *g, *h, *t, wanted);
                }
            }
        }
    }

    const Match& Result(int slot) const { return results_[static_cast<size_t>(slot)]; }

    std::string_view Line(int slot) const { return index_.UpperLine(Result(slot).line); }

  private:
    void Combination(std::string_view f, std::string_view g, std::string_view h, std::string_view t,
                     const std::array<bool, 4>& wanted) {
        std::array<Match, 4> best;
        // The foam variant of an outer frame code ending in "F" is also keyed as "FOAM+" and the
        // code without its "F".
        const bool foam = !f.empty() && f.back() == 'F';
        const std::string_view plainOuter = foam ? f.substr(0, f.size() - 1) : f;

        if (wanted[kFixedLight]) {
            OfferPrefix(best[kFixedLight], Join({f, t}));
            if (foam)
                OfferPrefix(best[kFixedLight], Join({"FOAM", plainOuter, t}));
        }
        if (wanted[kOpeningLight]) {
            OfferPrefix(best[kOpeningLight], Join({f, g, t}));
            if (foam)
                OfferPrefix(best[kOpeningLight], Join({"FOAM", plainOuter, g, t}));
        }
        if (wanted[kMullionFixed] || wanted[kMullionTwoVents]) {
            // The older shape h+g+t: a line with "%" is the mullion beside a fixed light, one
            // without it the mullion between two opening lights.
            const std::string older = Join({h, g, t});
            if (wanted[kMullionFixed]) {
                Offer(best[kMullionFixed],
                      index_.LastBeginningWith(older, PercentFilter::WithPercent), older + "%");
            }
            if (wanted[kMullionTwoVents]) {
                Offer(best[kMullionTwoVents],
                      index_.LastBeginningWith(older, PercentFilter::WithoutPercent), older);
            }
        }
        // Each mullion shape is tried with and without its closing bead; a line that begins with
        // the long form also begins with the short one, so the short form alone finds the line.
        // With an empty bead the keys begin with "+" and may stand anywhere after the first
        // character of the line.
        if (wanted[kMullionFixed]) {
            const std::string shortKey = Join({t, h, g});
            Offer(best[kMullionFixed], LastMullion(shortKey, t), Join({t, h, g, t}));
        }
        if (wanted[kMullionTwoVents]) {
            const std::string shortKey = Join({t, g, h, g});
            Offer(best[kMullionTwoVents], LastMullion(shortKey, t), Join({t, g, h, g, t}));
        }

        for (size_t s = 0; s < best.size(); ++s) {
            if (best[s].line >= 0)
                results_[s] = std::move(best[s]);
        }
    }

    void OfferPrefix(Match& best, std::string key) const {
        const int line = index_.LastBeginningWith(key);
        Offer(best, line, std::move(key));
    }

    int LastMullion(std::string_view key, std::string_view bead) const {
        int line = index_.LastBeginningWith(key);
        if (bead.empty()) {
            const auto& inner = dataset_.Get<WindowDataInnerIndex>();
            line = std::max(line, inner.LastContainingAfterFirst(key));
        }
        return line;
    }

    const Dataset& dataset_;
    const WindowDataIndex& index_;
    std::array<Match, 4> results_;
};

}  // namespace

SectionLookupResult SectionLookup(const Dataset& dataset, std::string_view c1, std::string_view c2,
                                  std::string_view c3, std::string_view bead) {
    Lookup lookup(dataset);
    lookup.Run(c1, c2, c3, bead, {true, true, true, true});
    SectionLookupResult result;
    for (int s = 0; s < 4; ++s) {
        if (lookup.Result(s).line < 0)
            continue;
        result.lines[static_cast<size_t>(s)] = std::string(lookup.Line(s));
        result.keys[static_cast<size_t>(s)] = lookup.Result(s).key;
    }
    return result;
}

std::string SectionLookupLine(const Dataset& dataset, int mode, std::string_view c1,
                              std::string_view c2, std::string_view c3, std::string_view bead) {
    if (mode < 1 || mode > 4)
        return "?";
    std::array<bool, 4> wanted{};
    wanted[static_cast<size_t>(mode - 1)] = true;
    Lookup lookup(dataset);
    lookup.Run(c1, c2, c3, bead, wanted);
    if (lookup.Result(mode - 1).line < 0)
        return "?";
    return std::string(lookup.Line(mode - 1));
}

}  // namespace daz
