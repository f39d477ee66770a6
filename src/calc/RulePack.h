// Building-regulation rule packs: for one regulation of one nation and one kind of building work,
// the date it came into force, its transition, and the limits a window or door must meet (a U
// value no worse than a limit, or an energy rating band no worse than a band), each with the
// document and clause it comes from. The packs are plain text files shipped beside the program
// (see ReadRulePack for the format).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daz {

enum class Nation { England, Wales, Scotland, Ireland };
inline constexpr std::array<Nation, 4> kNations{Nation::England, Nation::Wales, Nation::Scotland,
                                                Nation::Ireland};
// "england", "wales", "scotland", "ireland"; "England", "Wales", "Scotland", "Republic of Ireland".
std::string_view NationKey(Nation nation);
std::string_view NationName(Nation nation);
// Case-blind; also the name, and "roi" for the Republic of Ireland.
std::optional<Nation> NationFromKey(std::string_view key);
// "england, wales, scotland or ireland", for messages that list the choices.
std::string NationKeyList();

// The building work a pack is for: new buildings, or work in existing ones (replacement windows
// and doors, extensions). The regulations give the two their own limits.
enum class Work { New, Existing };
inline constexpr std::array<Work, 2> kWorks{Work::New, Work::Existing};
std::string_view WorkKey(Work work);   // "new", "existing"
std::string_view WorkName(Work work);  // "new dwellings", "work in existing dwellings"
std::optional<Work> WorkFromKey(std::string_view key);  // case-blind

// The kind of building: dwellings and buildings other than dwellings have their own documents.
enum class Building { Dwelling, NonDomestic };
inline constexpr std::array<Building, 2> kBuildings{Building::Dwelling, Building::NonDomestic};
std::string_view BuildingKey(Building building);                // "dwelling", "non-domestic"
std::optional<Building> BuildingFromKey(std::string_view key);  // case-blind
// "new dwellings", "work in existing dwellings", "new buildings other than dwellings", ...
std::string WorkText(Work work, Building building);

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
    // The limit is for the area-weighted U of a job's products of the kind, not for each one
    // alone: one product above it may be made up by others (judged alone, it still fails).
    bool uAreaWeighted = false;
    std::string bandMin;  // "" or "A++" .. "G": this band or a better one
    std::string bandSource;
    // The U value of the notional building the design is compared with (new buildings): shown
    // beside a job's result, never a pass or fail of its own.
    std::optional<double> uNotional;
    std::string uNotionalSource;
    std::string note;
    bool HasLimit() const { return uMax.has_value() || !bandMin.empty(); }
};

// Who may keep the earlier rules after a pack comes into force: work whose application (a building
// notice, an initial notice, full plans, a building warrant) was made before `appliedBefore` and
// which commenced before `commencedBefore`.
struct Transition {
    DateNumber appliedBefore = 0;
    DateNumber commencedBefore = 0;
};

struct RulePack {
    std::string id;    // "england-2022"
    std::string name;  // "Approved Document L 2021 (England)"
    Nation nation = Nation::England;
    Work work = Work::Existing;
    Building building = Building::Dwelling;
    DateNumber inForce = 0;
    std::optional<Transition> transition;  // none: the pack judges all work from its in-force date
    // Higher-risk buildings may have dates of their own; the general ones when the pack gives none.
    DateNumber higherRiskInForce = 0;  // as read: in-force unless the pack gives its own
    std::optional<Transition> higherRiskTransition;
    std::string transitionSource;  // where the transition dates were found
    std::string document;          // the regulation document the figures come from
    std::string note;
    std::array<KindLimits, kProductKinds.size()> limits;

    const KindLimits& Limits(ProductKind kind) const { return limits[static_cast<size_t>(kind)]; }
    // A pack put together by hand, without higher-risk dates, gives the general ones.
    DateNumber InForceFor(bool higherRisk) const {
        return higherRisk && higherRiskInForce != 0 ? higherRiskInForce : inForce;
    }
    const std::optional<Transition>& TransitionFor(bool higherRisk) const {
        return higherRisk && higherRiskInForce != 0 ? higherRiskTransition : transition;
    }
};

// A pack file that cannot be read: the file, the line (0 for the file as a whole) and why.
struct RulePackError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const;  // "file:line: message"; the message alone without a file
};

// Reads one pack from its text (UTF-8, with or without a byte-order mark; lines end in LF,
// CR LF or CR alone). The format:
//   # a comment line; blank lines are ignored
//   key = value                   the pack's own keys before the first section:
//                                 id, name, nation, in-force (yyyy-mm-dd), document, note;
//                                 work (new|existing, default existing), building (dwelling|
//                                 non-domestic, default dwelling);
//                                 transition-applied-before, transition-commenced-before (dates:
//                                 work applied for before the first and commenced before the
//                                 second keeps the earlier rules; the first defaults to in-force),
//                                 higher-risk-in-force, higher-risk-applied-before,
//                                 higher-risk-commenced-before (the same for higher-risk
//                                 buildings), transition-source (required with any of them)
//   [window]                      a section per product kind: window, glazed-door, door,
//                                 rooflight; in it: u-max (W/m²K), u-source, u-basis (each|
//                                 area-weighted, default each), band-min (A++ .. G),
//                                 band-source, u-notional (W/m²K), u-notional-source, note
// Every limit and notional value needs its source; id, name, nation and in-force are required; a
// key may appear once per section; every line is UTF-8. `file` names the text in the errors.
// Only the first kListedPackErrors errors are listed, then one more saying how many were left out.
// A pack with errors still tells its nation, work, building and in-force date where their lines
// read cleanly, so that the verdicts it would have given can be refused rather than left to an
// older pack.
inline constexpr size_t kListedPackErrors = 20;
struct RulePackRead {
    std::optional<RulePack> pack;
    std::vector<RulePackError> errors;
    std::optional<Nation> nation;       // none: no nation line, or one that cannot be read
    std::optional<Work> work;           // none: a work line that cannot be read
    std::optional<Building> building;   // none: a building line that cannot be read
    std::optional<DateNumber> inForce;  // none: no in-force line, or one that cannot be read
    int inForceLine = 0;                // the line of in-force, 0 without one
};
RulePackRead ReadRulePack(std::string_view text, const std::string& file);

// A pack file that is not used: it cannot be read, or another pack of its nation, work and
// building comes into force on the same day. It refuses the verdicts of its nation, work and
// building from its in-force date on; of every nation (work, building) when that line cannot be
// read, and on every date when its date cannot be read.
struct RefusedRulePack {
    std::optional<Nation> nation;
    std::optional<DateNumber> inForce;
    RulePackError error;       // the first reason, "rules/x.rules:12: why"
    std::optional<Work> work;  // none: every kind of work
    std::optional<Building> building;
    bool Matches(Nation n, Work w, Building b) const {
        return (!nation || *nation == n) && (!work || *work == w) && (!building || *building == b);
    }
    // Work in existing dwellings on `date` (the products the window and `rate` judge).
    bool Covers(Nation n, DateNumber date) const {
        return Matches(n, Work::Existing, Building::Dwelling) && (!inForce || *inForce <= date);
    }
};

// Every "*.rules" file of a folder, in name order; a missing folder gives no packs and one error.
// A pack is read only from a regular file of at most kMostRulePackBytes; anything else (a folder,
// a pipe, a device, a larger file) is refused as a pack that cannot be read.
// Two packs of the same nation, work, building and in-force date are both refused (which would be
// in force?).
inline constexpr std::uintmax_t kMostRulePackBytes = 1 << 20;
struct RulePackSet {
    std::vector<RulePack> packs;
    std::vector<RulePackError> errors;
    std::vector<RefusedRulePack> refused;
};
RulePackSet LoadRulePacks(const std::filesystem::path& folder);
// The packs of several folders as one set (the program's, then the user's own): the clash rule
// holds across them. A later folder that does not exist adds nothing and no error.
RulePackSet LoadRulePacks(const std::vector<std::filesystem::path>& folders);

// The pack of `nation` for `work` in a `building` in force on `date` among `packs`: the one with
// the latest in-force date not after it; nullptr before the first. Transitions are not looked at
// and refused packs not known: judge through RuleOn or RuleForJob.
const RulePack* PackInForce(const std::vector<RulePack>& packs, Nation nation, DateNumber date,
                            Work work = Work::Existing, Building building = Building::Dwelling);

// The rule that judges a nation's products: the pack in force, none, or a refusal (a pack of the
// nation that could be in force cannot be used, so no older pack may judge in its place; or, for
// a job, its dates cannot tell which pack is in force). Points into the set, which must outlive
// it. A bare pack converts to one.
struct RuleInForce {
    RuleInForce() = default;
    RuleInForce(const RulePack* inForce) : pack(inForce) {}  // NOLINT: a pack is a rule
    const RulePack* pack = nullptr;          // null when refused or none is in force
    const RulePackError* refusal = nullptr;  // why no verdict is given; null when not refused
    // A refusal that is no pack's error (a job's missing date) is kept here; `refusal` points
    // into it, and copies share it.
    std::shared_ptr<const RulePackError> ownRefusal;
};
// Work in existing dwellings (the replacement products the window, `rate` and `batch` judge) of a
// nation on a date.
RuleInForce RuleOn(const RulePackSet& set, Nation nation, DateNumber date);

// A building job: whose regulations, what work, its dates. A job with no application date was
// not applied for (replacement work under a competent person scheme): no transition keeps the
// earlier rules for it, and its commencement date decides.
struct JobContext {
    Nation nation = Nation::England;
    Work work = Work::Existing;
    std::optional<DateNumber> application, commencement;
    bool higherRisk = false;  // a higher-risk building, which may have dates of its own
    Building building = Building::Dwelling;
};
// The pack in force for the job under each pack's transition: the newest pack of its nation, work
// and building that reaches the job (applied for on or after the pack's application date, or
// commenced on or after its in-force date without the transition's exemption). When the job's
// dates cannot tell (no date at all; only an application date made before a newer pack, whose
// transition then turns on the commencement date; a commencement before the application), a
// refusal saying which date is needed; never an older pack in its place. A refused pack of the
// job's nation, work and building that could be in force (its in-force date on or before one of
// the job's dates, or before a commencement date not given) refuses the job as RuleOn does.
RuleInForce RuleForJob(const RulePackSet& set, const JobContext& job);

}  // namespace daz
