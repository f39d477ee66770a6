// Whether replacing one component of a licensed product (its sealed unit, or its spacer bar)
// keeps it within the licence, by the scheme's substitution rules: under a simplified licence
// the product stays in its band or a better one, under a detailed licence its rating (the
// energy index) does not fall, and a spacer bar is replaced only by one of equal or lower psi.
// A change of sealed-unit supplier is allowed or not by the same rules, but must be reported to
// the scheme within 10 days: the answer says so. Both sides are rated as the glass grid rates a
// row, against the product as it stands, so the window and the command line give one answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/MainForm.h"

namespace daz {

enum class Licence { Simplified, Detailed };
// "simplified", "detailed"; nullopt for any other word.
std::optional<Licence> LicenceFromWord(std::string_view word);
std::string_view LicenceWord(Licence licence);

enum class SubstitutionKind { Glass, Spacer };

// One side of a substitution: the product with this glass and spacer bar.
struct SubstitutionSide {
    std::string glassLine;
    std::string spacerName;  // field 0 of the spacer record, "" when none
    std::string supplier;    // the glass line's supplier (field 1)
    bool rated = false;
    std::string notRatedBecause;  // why not, when not rated
    double rating = 0;            // as the labels print it: rounded to one decimal
    std::string ratingText;       // "12.3"
    std::string band;             // "A", "B", ...; "" when not rated
    double psi = 0;               // the glass edge psi with this spacer, W/mK
    std::string psiText;          // "0.000"
};

struct SubstitutionAnswer {
    SubstitutionKind kind = SubstitutionKind::Glass;
    Licence licence = Licence::Simplified;
    SubstitutionSide from, to;
    bool allowed = false;
    std::string rule;    // the rule applied, in a sentence
    std::string source;  // where the scheme publishes it
    std::string reason;  // why the answer is what it is, with the figures
    // Non-empty when the sealed-unit supplier changes: the 10-day notice to the scheme.
    std::string supplierNotice;
};

// The rule itself, on two sides already rated: testable without a product.
SubstitutionAnswer JudgeSubstitution(SubstitutionKind kind, Licence licence, SubstitutionSide from,
                                     SubstitutionSide to);

// A side rated against `state` (a copy: the grid's row effects are applied to it, as showing
// the grid does) with the glass line and spacer record given.
SubstitutionSide RateSubstitutionSide(const CalcState& state, std::string_view glassLine,
                                      std::string_view spacerLine);

// The form's product with `fromGlass` replaced by `toGlass` (its spacer bar as chosen).
SubstitutionAnswer CheckGlassSubstitution(const MainForm& form, std::string_view fromGlass,
                                          std::string_view toGlass, Licence licence);
// The form's product with `glassLine` and spacer record `fromSpacer` replaced by `toSpacer`.
SubstitutionAnswer CheckSpacerSubstitution(const MainForm& form, std::string_view glassLine,
                                           std::string_view fromSpacer, std::string_view toSpacer,
                                           Licence licence);

// The answer in a few lines for a message box or a terminal: the verdict, both sides' rating,
// band and psi, the rule and its source, and the supplier notice.
std::string SubstitutionText(const SubstitutionAnswer& answer);

// The window's answer for replacing the current glass `fromGlass` by `toGlass`: both licences'
// verdicts in one message (the window does not know which licence the product holds).
struct SubstitutionMessage {
    bool sameGlass = false;  // nothing to compare: the text says how to choose another row
    bool allowedUnderBoth = false;
    std::string text;
};
SubstitutionMessage GlassSubstitutionMessage(const MainForm& form, std::string_view fromGlass,
                                             std::string_view toGlass);

}  // namespace daz
