// "daz-cli substitute": whether replacing a product's sealed unit or spacer bar keeps it within
// its licence, by the scheme's substitution rules (app/Substitution).
#include "app/Substitution.h"
#include "cli/Cli.h"
#include "cli/Json.h"
#include "cli/ProductOptions.h"
#include "core/Fields.h"

namespace daz::cli {

namespace {

// kExitNotAllowed is 3, which sets a refused substitution apart from failure (kExitFindings) and
// usage errors.
constexpr int kExitNotAllowed = 3;

// WriteSide writes one side of a substitution. Rating and band are null unless that side is rated,
// and not_rated_because is null when it is rated. Psi is always written.
void WriteSide(JsonWriter& j, const SubstitutionSide& side) {
    j.BeginObject();
    j.Key("glass").String(side.glassLine);
    j.Key("supplier").String(side.supplier);
    j.Key("spacer").String(side.spacerName);
    j.Key("rated").Bool(side.rated);
    j.Key("not_rated_because");
    // The conditional operator is used only to pick which writer call runs, so exactly one value
    // is written per key.
    side.rated ? j.Null() : j.String(side.notRatedBecause);
    j.Key("rating");
    side.rated ? j.Number(side.rating) : j.Null();
    j.Key("band");
    side.rated ? j.String(side.band) : j.Null();
    j.Key("psi").Number(side.psi);
    j.EndObject();
}

void WriteJson(const SubstitutionAnswer& a, const MainForm& form, std::ostream& os) {
    JsonWriter j(os);
    j.BeginObject();
    j.Key("type").String(form.product().types.Text());
    j.Key("system").String(form.product().systems.Text());
    j.Key("component").String(a.kind == SubstitutionKind::Glass ? "glass" : "spacer");
    j.Key("licence").String(LicenceWord(a.licence));
    j.Key("allowed").Bool(a.allowed);
    j.Key("reason").String(a.reason);
    j.Key("from");
    WriteSide(j, a.from);
    j.Key("to");
    WriteSide(j, a.to);
    j.Key("rule").String(a.rule);
    j.Key("source").String(a.source);
    // supplier_changed is not a separate field of the answer: it is true whenever the supplier
    // notice text is non-empty.
    j.Key("supplier_changed").Bool(!a.supplierNotice.empty());
    j.Key("supplier_notice");
    a.supplierNotice.empty() ? j.Null() : j.String(a.supplierNotice);
    j.EndObject().Finish();
}

// The spacer record named `name` (field 0), as the product's spacer list offers it.
std::string SpacerLine(const MainForm& form, const std::string& option, const std::string& name) {
    // SpacerLine returns the first spacer line whose field 0 equals the name. On a miss, offered
    // lists every field 0, and "none" is shown when the product offers no spacers.
    std::string offered;
    for (const auto& line : form.product().spacers.items) {
        const std::string field = FieldAt(line, 0);
        if (field == name)
            return line;
        offered += (offered.empty() ? "\"" : ", \"") + field + "\"";
    }
    throw UsageError{option + " \"" + name +
                     "\" is not a spacer bar; offered: " + (offered.empty() ? "none" : offered)};
}

// The checks run in a fixed order: glass and spacer are never combined, one pair is required, and
// both halves of that pair must be given. The product's own --glass, --glass-row or --spacer may
// not appear with the pair that replaces it. All of this happens before any data is loaded.
int Substitute(const Args& args, CliContext& ctx) {
    const auto fromGlass = args.Value("--from-glass");
    const auto toGlass = args.Value("--to-glass");
    const auto fromSpacer = args.Value("--from-spacer");
    const auto toSpacer = args.Value("--to-spacer");
    const bool glass = fromGlass || toGlass;
    const bool spacer = fromSpacer || toSpacer;
    if (glass && spacer) {
        throw UsageError{
            "replace the glass or the spacer bar, not both: the rules allow one "
            "component at a time"};
    }
    if (!glass && !spacer)
        throw UsageError{"give --from-glass and --to-glass, or --from-spacer and --to-spacer"};
    if (glass && !(fromGlass && toGlass))
        throw UsageError{"give both --from-glass and --to-glass"};
    if (spacer && !(fromSpacer && toSpacer))
        throw UsageError{"give both --from-spacer and --to-spacer"};
    if (glass && (args.Value("--glass") || args.Value("--glass-row")))
        throw UsageError{"--from-glass is the product's glass: give it without --glass"};
    if (spacer && args.Value("--spacer"))
        throw UsageError{"--from-spacer is the product's spacer bar: give it without --spacer"};
    // The licence is simplified unless --licence names another that LicenceFromWord accepts.
    Licence licence = Licence::Simplified;
    if (const auto word = args.Value("--licence")) {
        const auto chosen = LicenceFromWord(*word);
        if (!chosen)
            throw UsageError{"--licence takes simplified or detailed, not \"" + *word + "\""};
        licence = *chosen;
    }

    // The product is built with the "from" component in place, so its current rating is the from
    // side of the comparison.
    ProductOverrides overrides;
    if (glass)
        overrides.glassLine = *fromGlass;
    else
        overrides.spacer = *fromSpacer;
    const auto product = BuildProduct(args, ctx, overrides);
    if (!product)
        return kExitFindings;
    const MainForm& form = *product->form;
    // For a spacer swap, both names must be offered by the built product. An unknown name throws
    // UsageError from SpacerLine before any check runs.
    const SubstitutionAnswer answer =
        glass ? CheckGlassSubstitution(form, *fromGlass, *toGlass, licence)
              : CheckSpacerSubstitution(form, product->glassLine,
                                        SpacerLine(form, "--from-spacer", *fromSpacer),
                                        SpacerLine(form, "--to-spacer", *toSpacer), licence);
    // The answer is printed before the exit status is chosen, so even the no-rating case shows its
    // output.
    if (args.Flag("--json")) {
        WriteJson(answer, form, ctx.out);
    } else {
        ctx.out << form.product().types.Text() << ", " << FieldAt(form.product().systems.Text(), 0)
                << "\n"
                << SubstitutionText(answer);
    }
    // For glass only, an unrated from side makes the exit kExitFindings whatever allowed says.
    // Spacer answers go straight to allowed or not.
    if (answer.kind == SubstitutionKind::Glass && !answer.from.rated) {
        ctx.err << "daz-cli: the product has no rating with the current glass ("
                << answer.from.notRatedBecause << "): there is no licensed figure to keep\n";
        return kExitFindings;
    }
    return answer.allowed ? kExitOk : kExitNotAllowed;
}

}  // namespace

// The help text gives the exit codes: 0 allowed, 3 not allowed, 1 for no current rating or
// unreadable data, 2 usage.
std::vector<Command> SubstituteCommands() {
    return {
        {{"substitute"},
         std::string(kProductSynopsis) +
             " (--from-glass LINE --to-glass LINE | --from-spacer NAME --to-spacer NAME) "
             "[--licence simplified|detailed] [--json]",
         "whether replacing the product's sealed unit or spacer bar keeps it within its licence",
         ProductSpec({"--json"},
                     {"--from-glass", "--to-glass", "--from-spacer", "--to-spacer", "--licence"}),
         Substitute,
         std::string(kProductDefaults) +
             "\nThe product is rated with each glass (or spacer bar) as the glass grid rates a "
             "row.\n"
             "  --licence simplified  (default) the band must stay the same or get better\n"
             "  --licence detailed    the rating (energy index) must not fall\n"
             "  a spacer bar          its psi must be equal or lower, whatever the licence\n"
             "A change of glass supplier is allowed or not by the same rule; the answer adds that "
             "the scheme must be told within 10 days.\n"
             "Exit status: 0 allowed, 3 not allowed, 1 the product has no rating with the "
             "current glass or the data cannot be read, 2 usage.\n"},
    };
}

}  // namespace daz::cli
