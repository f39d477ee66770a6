// Building-regulation rule packs: for one regulation of one nation, the date it came into force
// and the limits a replacement window or door must meet (a U value no worse than a limit, or an
// energy rating band no worse than a band), each with the document and clause it comes from.
// The packs are plain text files shipped beside the program (see ReadRulePack for the format).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daz {

enum class Nation { England, Wales, Scotland };
inline constexpr std::array<Nation, 3> kNations{Nation::England, Nation::Wales, Nation::Scotland};
std::string_view NationKey(Nation nation);                  // "england", "wales", "scotland"
std::string_view NationName(Nation nation);                 // "England", "Wales", "Scotland"
std::optional<Nation> NationFromKey(std::string_view key);  // case-blind; also the name

// What kind of product a limit applies to. Doors are split as the regulations split them: a
// door whose internal face is mostly glazed has a band limit of its own.
enum class ProductKind { Window, GlazedDoor, Door, Rooflight };
inline constexpr std::array<ProductKind, 4> kProductKinds{
    ProductKind::Window, ProductKind::GlazedDoor, ProductKind::Door, ProductKind::Rooflight};
std::string_view ProductKindKey(ProductKind kind);   // "window", "glazed-door", "door", "rooflight"
std::string_view ProductKindName(ProductKind kind);  // "window", "glazed door", "door", "rooflight"

// A date as yyyymmdd (20220615), so dates compare as numbers.
using DateNumber = int;
DateNumber ToDateNumber(int year, int month, int day);
// "2022-06-15" to 20220615; nothing for any other text or an impossible day.
std::optional<DateNumber> ParseIsoDate(std::string_view text);
std::string FormatIsoDate(DateNumber date);

// The limits of one product kind. A kind with neither limit has no rule in the pack (its note
// says why, for example that no figure was found).
struct KindLimits {
    std::optional<double> uMax;  // W/m²K, "no worse than"
    std::string uSource;         // document, clause and where it was found
    std::string bandMin;         // "" or "A++" .. "G": this band or a better one
    std::string bandSource;
    std::string note;
    bool HasLimit() const { return uMax.has_value() || !bandMin.empty(); }
};

struct RulePack {
    std::string id;    // "england-2022"
    std::string name;  // "Approved Document L 2021 (England)"
    Nation nation = Nation::England;
    DateNumber inForce = 0;
    std::string document;  // the regulation document the figures come from
    std::string note;
    std::array<KindLimits, kProductKinds.size()> limits;

    const KindLimits& Limits(ProductKind kind) const { return limits[static_cast<size_t>(kind)]; }
};

// A pack file that cannot be read: the file, the line (0 for the file as a whole) and why.
struct RulePackError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const;  // "file:line: message"
};

// Reads one pack from its text (UTF-8, with or without a byte-order mark; lines end in LF,
// CR LF or CR alone). The format:
//   # a comment line; blank lines are ignored
//   key = value                   the pack's own keys before the first section:
//                                 id, name, nation, in-force (yyyy-mm-dd), document, note
//   [window]                      a section per product kind: window, glazed-door, door,
//                                 rooflight; in it: u-max (W/m²K), u-source, band-min
//                                 (A++ .. G), band-source, note
// Every limit needs its source; id, name, nation and in-force are required; a key may appear
// once per section; every line is UTF-8. `file` names the text in the errors. Only the first
// kListedPackErrors errors are listed, then one more saying how many were left out.
// A pack with errors still tells its nation and in-force date where their lines read cleanly,
// so that the verdicts it would have given can be refused rather than left to an older pack.
inline constexpr size_t kListedPackErrors = 20;
struct RulePackRead {
    std::optional<RulePack> pack;
    std::vector<RulePackError> errors;
    std::optional<Nation> nation;       // none: no nation line, or one that cannot be read
    std::optional<DateNumber> inForce;  // none: no in-force line, or one that cannot be read
    int inForceLine = 0;                // the line of in-force, 0 without one
};
RulePackRead ReadRulePack(std::string_view text, const std::string& file);

// A pack file that is not used: it cannot be read, or another pack of its nation comes into
// force on the same day. It refuses the verdicts of its nation from its in-force date on; of
// every nation when its nation cannot be read, and on every date when its date cannot be read.
struct RefusedRulePack {
    std::optional<Nation> nation;
    std::optional<DateNumber> inForce;
    RulePackError error;  // the first reason, "rules/x.rules:12: why"
    bool Covers(Nation n, DateNumber date) const {
        return (!nation || *nation == n) && (!inForce || *inForce <= date);
    }
};

// Every "*.rules" file of a folder, in name order; a missing folder gives no packs and one error.
// A pack is read only from a regular file of at most kMostRulePackBytes; anything else (a folder,
// a pipe, a device, a larger file) is refused as a pack that cannot be read.
// Two packs of the same nation and in-force date are both refused (which would be in force?).
inline constexpr std::uintmax_t kMostRulePackBytes = 1 << 20;
struct RulePackSet {
    std::vector<RulePack> packs;
    std::vector<RulePackError> errors;
    std::vector<RefusedRulePack> refused;
};
RulePackSet LoadRulePacks(const std::filesystem::path& folder);

// The pack of `nation` in force on `date` among `packs`: the one with the latest in-force date
// not after it; nullptr before the first. Knows nothing of refused packs: judge through RuleOn.
const RulePack* PackInForce(const std::vector<RulePack>& packs, Nation nation, DateNumber date);

// The rule that judges a nation's products on a date: the pack in force, none, or a refusal
// (a pack of the nation that could be in force cannot be used, so no older pack may judge in its
// place). Points into the set, which must outlive it. A bare pack converts to one.
struct RuleInForce {
    RuleInForce() = default;
    RuleInForce(const RulePack* inForce) : pack(inForce) {}  // NOLINT: a pack is a rule
    const RulePack* pack = nullptr;          // null when refused or none is in force
    const RulePackError* refusal = nullptr;  // why no verdict is given; null when not refused
};
RuleInForce RuleOn(const RulePackSet& set, Nation nation, DateNumber date);

}  // namespace daz
