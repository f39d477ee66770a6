// Judging one rated product against a rule pack: a replacement window or door complies when its
// U value is no worse than the pack's limit for its kind, or when its energy rating band is the
// pack's band or a better one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/CalcState.h"
#include "calc/RulePack.h"

namespace daz {

// 0 for "A++" .. 8 for "G"; -1 for any other text (no rating, "npd").
int BandRank(std::string_view band);

// The kind of product a type (and, for a single hinge door, its infill) is judged as: windows
// and vertical sliders are windows; bi-folds, patio doors, double doors and a glazed single door
// are doors mostly glazed; a single door with a panel is a door.
ProductKind ProductKindOf(ProductType type, Infill infill);
ProductKind ProductKindOf(const CalcState& state);

enum class Verdict {
    Pass,
    Fail,
    NotRated,   // neither a U value nor a band to judge
    NoLimit,    // the pack has no limit for this kind of product
    NoRule,     // no pack is in force for the nation on the date
    NotJudged,  // no verdict may be given; the reason says why (a rule pack that cannot be used)
};
// "pass", "fail", "not-rated", "no-limit", "no-rule", "not-judged"
std::string_view VerdictKey(Verdict verdict);

// Which limit decided: the U limit met, the band limit met, or neither (a fail: both missed).
enum class Decider { None, U, Band };

struct ComplianceVerdict {
    Verdict verdict = Verdict::NoRule;
    Decider decidedBy = Decider::None;
    const RulePack* pack = nullptr;  // the pack judged against; null for NoRule and NotJudged
    ProductKind kind = ProductKind::Window;
    // NotJudged: why, "rules/england-2022.rules:12: ..."; NotRated: why the product has no
    // rating, where the caller knows it ("the glass has no g value"); else "".
    std::string reason;

    bool Passed() const { return verdict == Verdict::Pass; }
    // The limits of the kind: "U <= 1.4 W/m2K or band B or better"; for a pass, the one met.
    std::string LimitText() const;
    // One line for the report and the window: "Approved Document L 2021 (England), window:
    // pass (U <= 1.4 W/m2K)"; "not judged: <reason>" when no verdict may be given.
    std::string Summary() const;
};

// The U value as judged: to two significant figures, as it is declared and shown
// ("1.44" -> 1.4, "0.987" -> 0.99), so a product shown as 1.4 meets a 1.4 limit.
double DeclaredU(double uWPerM2K);

// Judges a product of `kind` with U value `u` (none when not determined) and band `band` (""
// or "npd" when there is no rating). Cheap: no text is formatted or copied, so a catalogue can
// call it per row.
ComplianceVerdict Judge(const RulePack& pack, ProductKind kind, std::optional<double> u,
                        std::string_view band);
// Judge with a U value already declared (read back from its shown text, as the glass grid's and
// a catalogue's U cells are): no rounding, nothing formatted.
ComplianceVerdict JudgeDeclared(const RulePack& pack, ProductKind kind,
                                std::optional<double> declaredU, std::string_view band);
// Judge against the pack in force, or NoRule when `pack` is null.
ComplianceVerdict JudgeInForce(const RulePack* pack, ProductKind kind, std::optional<double> u,
                               std::string_view band);
// Judge by the rule of a nation and date: NotJudged with the refusal's reason when the rule is
// refused, never another pack's verdict.
ComplianceVerdict JudgeInForce(const RuleInForce& rule, ProductKind kind, std::optional<double> u,
                               std::string_view band);
// The verdict when no verdict may be given.
ComplianceVerdict NotJudged(ProductKind kind, std::string reason);

}  // namespace daz
