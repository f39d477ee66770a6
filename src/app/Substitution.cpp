#include "app/Substitution.h"

#include <array>

#include "calc/GlassRow.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "output/FigureTexts.h"

namespace daz {

namespace {

// Where the rules are published (see ARCHITECTURE.md, "Substitution of components").
constexpr const char* kGlazedUnitRulesSource =
    "BFRC substitution rules for glazed units, as published at "
    "n-e-g.co.uk/index.php/window-energy-ratings/bfrc-substitution-rules.html";
constexpr const char* kSpacerRuleSource =
    "BFRC substitution rules for glazed units, rule 4 (spacer bars), as published at "
    "n-e-g.co.uk/index.php/window-energy-ratings/bfrc-substitution-rules.html; restated in "
    "BFRC's statement on spacer bars, ggpmag.com/news/statement-from-bfrc-regarding-spacer-bars";

// 0 for the best band; bands the table does not know rank below every known one.
int BandRank(std::string_view band) {
    static constexpr std::array<std::string_view, 9> kBands{"A++", "A+", "A", "B", "C",
                                                            "D",   "E",  "F", "G"};
    for (size_t i = 0; i < kBands.size(); ++i) {
        if (kBands[i] == band)
            return static_cast<int>(i);
    }
    return static_cast<int>(kBands.size());
}

bool SameSupplier(std::string_view a, std::string_view b) {
    return ToUpperAscii(TrimView(a)) == ToUpperAscii(TrimView(b));
}

std::string Figures(const SubstitutionSide& side) {
    if (!side.rated)
        return "no rating (" + side.notRatedBecause + "), psi " + side.psiText;
    return "rating " + side.ratingText + ", band " + side.band + ", psi " + side.psiText;
}

}  // namespace

std::optional<Licence> LicenceFromWord(std::string_view word) {
    if (word == "simplified")
        return Licence::Simplified;
    if (word == "detailed")
        return Licence::Detailed;
    return std::nullopt;
}

std::string_view LicenceWord(Licence licence) {
    return licence == Licence::Detailed ? "detailed" : "simplified";
}

SubstitutionSide RateSubstitutionSide(const CalcState& state, std::string_view glassLine,
                                      std::string_view spacerLine) {
    CalcState rows = state;
    ApplyGlassRowEffects(rows);
    SubstitutionSide side;
    side.glassLine = std::string(glassLine);
    side.spacerName = FieldAt(spacerLine, 0);
    side.supplier = Trim(FieldAt(glassLine, 1));
    const auto result = RateGlassRow(rows, glassLine, spacerLine);
    if (!result) {
        side.notRatedBecause = "the product has no window area";
        return side;
    }
    side.psi = result->psi;
    side.psiText = FormatFloat(result->psi, "0.000");
    if (!result->rated) {
        side.notRatedBecause = "the product cannot be rated with this glass";
        return side;
    }
    side.rated = true;
    side.ratingText = RatingText(result->rating);
    side.rating = ReadNumber(side.ratingText, result->rating);
    side.band = std::string(result->band);
    return side;
}

SubstitutionAnswer JudgeSubstitution(SubstitutionKind kind, Licence licence, SubstitutionSide from,
                                     SubstitutionSide to) {
    SubstitutionAnswer a;
    a.kind = kind;
    a.licence = licence;
    a.from = std::move(from);
    a.to = std::move(to);
    if (kind == SubstitutionKind::Spacer) {
        a.rule =
            "A spacer bar may replace the licensed one only when its thermal performance is "
            "equal or better: here, an equal or lower edge psi (to three decimals).";
        a.source = kSpacerRuleSource;
        // Compared as shown, to three decimals, as the scheme compares conductivities.
        const double fromPsi = ReadNumber(a.from.psiText, a.from.psi);
        const double toPsi = ReadNumber(a.to.psiText, a.to.psi);
        a.allowed = toPsi <= fromPsi;
        a.reason = a.allowed ? "the new spacer bar's psi " + a.to.psiText +
                                   " is not above the current " + a.from.psiText
                             : "the new spacer bar's psi " + a.to.psiText +
                                   " is above the current " + a.from.psiText;
        return a;
    }
    a.source = kGlazedUnitRulesSource;
    if (licence == Licence::Simplified) {
        a.rule =
            "Under a simplified licence a new sealed unit is allowed when the product stays "
            "in the same band or a better one.";
    } else {
        a.rule =
            "Under a detailed licence a new sealed unit is allowed when the product's energy "
            "index (its rating) does not fall.";
    }
    if (!a.from.rated) {
        a.reason = "the product has no rating with the current glass (" + a.from.notRatedBecause +
                   "), so there is no licensed figure to keep";
    } else if (!a.to.rated) {
        a.reason = "the product has no rating with the new glass (" + a.to.notRatedBecause + ")";
    } else if (licence == Licence::Simplified) {
        const int fromRank = BandRank(a.from.band);
        const int toRank = BandRank(a.to.band);
        a.allowed = toRank <= fromRank;
        a.reason = toRank == fromRank ? "the band stays " + a.to.band
                   : a.allowed        ? "the band rises from " + a.from.band + " to " + a.to.band
                                      : "the band falls from " + a.from.band + " to " + a.to.band;
    } else {
        a.allowed = a.to.rating >= a.from.rating;
        a.reason = a.to.rating == a.from.rating ? "the rating stays " + a.to.ratingText
                   : a.allowed
                       ? "the rating rises from " + a.from.ratingText + " to " + a.to.ratingText
                       : "the rating falls from " + a.from.ratingText + " to " + a.to.ratingText;
    }
    if (!SameSupplier(a.from.supplier, a.to.supplier)) {
        a.supplierNotice = "The sealed-unit supplier changes from \"" + a.from.supplier +
                           "\" to \"" + a.to.supplier +
                           "\": the scheme must be told, with the new units' evidence of "
                           "compliance, within 10 days of the change.";
    }
    return a;
}

SubstitutionAnswer CheckGlassSubstitution(const MainForm& form, std::string_view fromGlass,
                                          std::string_view toGlass, Licence licence) {
    const std::string spacer = form.product().spacers.Text();
    const CalcState& state = form.calc().State();
    return JudgeSubstitution(SubstitutionKind::Glass, licence,
                             RateSubstitutionSide(state, fromGlass, spacer),
                             RateSubstitutionSide(state, toGlass, spacer));
}

SubstitutionAnswer CheckSpacerSubstitution(const MainForm& form, std::string_view glassLine,
                                           std::string_view fromSpacer, std::string_view toSpacer,
                                           Licence licence) {
    const CalcState& state = form.calc().State();
    return JudgeSubstitution(SubstitutionKind::Spacer, licence,
                             RateSubstitutionSide(state, glassLine, fromSpacer),
                             RateSubstitutionSide(state, glassLine, toSpacer));
}

std::string SubstitutionText(const SubstitutionAnswer& a) {
    const bool glass = a.kind == SubstitutionKind::Glass;
    std::string text = a.allowed ? "Allowed: " : "Not allowed: ";
    text += a.reason + ".\n\n";
    if (glass) {
        text += "Current glass: " + std::string(FieldAt(a.from.glassLine, 0)) + " (" +
                a.from.supplier + ")\n  " + Figures(a.from) + "\n";
        text += "New glass: " + std::string(FieldAt(a.to.glassLine, 0)) + " (" + a.to.supplier +
                ")\n  " + Figures(a.to) + "\n";
    } else {
        text += "Current spacer bar: " + a.from.spacerName + "\n  " + Figures(a.from) + "\n";
        text += "New spacer bar: " + a.to.spacerName + "\n  " + Figures(a.to) + "\n";
    }
    text += glass ? "\nRule (" + std::string(LicenceWord(a.licence)) + " licence): " : "\nRule: ";
    text += a.rule + "\n";
    text += "Source: " + a.source + "\n";
    if (!a.supplierNotice.empty())
        text += "\n" + a.supplierNotice + "\n";
    return text;
}

SubstitutionMessage GlassSubstitutionMessage(const MainForm& form, std::string_view fromGlass,
                                             std::string_view toGlass) {
    SubstitutionMessage m;
    if (fromGlass.empty() || fromGlass == toGlass) {
        m.sameGlass = true;
        m.text =
            "The row clicked is the current glass. Choose the glass the product is licensed "
            "with, then right-click the row of the glass that would replace it and choose "
            "Check Substitution.";
        return m;
    }
    const auto simplified = CheckGlassSubstitution(form, fromGlass, toGlass, Licence::Simplified);
    const auto detailed = CheckGlassSubstitution(form, fromGlass, toGlass, Licence::Detailed);
    m.allowedUnderBoth = simplified.allowed && detailed.allowed;
    const auto verdict = [](const SubstitutionAnswer& a) {
        return std::string(a.allowed ? "allowed" : "not allowed") + " (" + a.reason + ")";
    };
    m.text = "Simplified licence: " + verdict(simplified) +
             ".\nDetailed licence: " + verdict(detailed) + ".\n\n";
    m.text += "Current glass: " + std::string(FieldAt(fromGlass, 0)) + " (" +
              simplified.from.supplier + ")\n  " + Figures(simplified.from) + "\n";
    m.text += "New glass: " + std::string(FieldAt(toGlass, 0)) + " (" + simplified.to.supplier +
              ")\n  " + Figures(simplified.to) + "\n\n";
    m.text += simplified.rule + "\n" + detailed.rule + "\nSource: " + simplified.source + "\n";
    if (!simplified.supplierNotice.empty())
        m.text += "\n" + simplified.supplierNotice + "\n";
    return m;
}

}  // namespace daz
