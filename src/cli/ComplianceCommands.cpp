// "daz-cli solve": the band targets of one product, and the compliance options and JSON shared
// with "rate".
#include <iostream>

#include "cli/Cli.h"
#include "cli/ComplianceOutput.h"
#include "cli/ProductOptions.h"
#include "core/FormatFloat.h"

namespace daz::cli {

ComplianceChoice ComplianceChoiceFrom(const Args& args, const Clock& clock) {
    ComplianceChoice choice{Nation::England, TodayOf(clock)};
    if (const auto nation = args.Value("--nation")) {
        const auto n = NationFromKey(*nation);
        if (!n)
            throw UsageError{"--nation takes " + NationKeyList() + ", not \"" + *nation + "\""};
        choice.nation = *n;
    }
    if (const auto date = args.Value("--date")) {
        const auto d = ParseIsoDate(*date);
        if (!d)
            throw UsageError{"--date takes a date YYYY-MM-DD, not \"" + *date + "\""};
        choice.date = *d;
    }
    return choice;
}

void WarnRulePackErrors(const RulePackSet& rules, std::ostream& err) {
    for (const std::string& error : RulePackErrors(rules))
        err << "daz-cli: warning: " << error << "\n";
}

void WriteComplianceJson(JsonWriter& j, const ComplianceVerdict& v, Nation nation) {
    j.Key("compliance").BeginObject();
    j.Key("nation").String(NationKey(nation));
    if (v.pack) {
        j.Key("rule").String(v.pack->id);
        j.Key("name").String(v.pack->name);
        j.Key("in_force").String(FormatIsoDate(v.pack->inForce));
    } else {
        j.Key("rule").Null();
    }
    j.Key("kind").String(ProductKindKey(v.kind));
    j.Key("verdict").String(VerdictKey(v.verdict));
    if (!v.reason.empty())
        j.Key("reason").String(v.reason);
    j.Key("decided_by")
        .String(v.decidedBy == Decider::U      ? "u"
                : v.decidedBy == Decider::Band ? "band"
                                               : "none");
    // The limit that decided a pass; both limits the product missed for a fail.
    j.Key("limit").BeginObject();
    if (v.pack) {
        const KindLimits& limits = v.pack->Limits(v.kind);
        if (limits.uMax && v.decidedBy != Decider::Band)
            j.Key("u_max").Number(*limits.uMax);
        if (!limits.bandMin.empty() && v.decidedBy != Decider::U)
            j.Key("band_min").String(limits.bandMin);
    }
    j.EndObject();
    j.EndObject();
}

namespace {

void WriteTargetJson(JsonWriter& j, std::string_view key, const InputTarget& t) {
    j.Key(key).BeginObject();
    j.Key("status").String(TargetStatusKey(t.status));
    if (t.HasValue()) {
        j.Key("value").Number(t.value);
        j.Key("text").String(FormatFloat(t.value, "0.000"));  // on the input's 0.001 step
    } else {
        j.Key("value").Null();
    }
    if (!t.reason.empty())
        j.Key("reason").String(t.reason);
    j.EndObject();
}

std::string TargetText(const InputTarget& t, std::string_view pattern) {
    switch (t.status) {
        case InputTarget::Status::Found:
            return FormatFloat(t.value, pattern);
        case InputTarget::Status::WholeRange:
            return "any (up to the range end " + FormatFloat(t.value, pattern) + ")";
        case InputTarget::Status::NotReachable:
        case InputTarget::Status::NotApplicable:
            break;
    }
    return t.reason;
}

int Solve(const Args& args, CliContext& ctx) {
    auto product = BuildProduct(args, ctx);
    if (!product)
        return kExitFindings;
    MainForm& form = *product->form;
    const ComplianceChoice choice = ComplianceChoiceFrom(args, form.clock());
    const ComplianceInputs in = ComplianceInputsOf(form, choice);
    WarnRulePackErrors(in.rules, ctx.err);
    const BandTargets t = ProductBandTargets(in);
    const RuleInForce rule = RuleInForceFor(in);
    const RulePack* pack = rule.pack;
    if (args.Flag("--json")) {
        JsonWriter j(ctx.out);
        j.BeginObject();
        j.Key("band").String(t.band);
        j.Key("target_band").String(t.targetBand);
        WriteTargetJson(j, "ug", t.ug);
        WriteTargetJson(j, "psi", t.psi);
        WriteTargetJson(j, "g", t.g);
        j.Key("rule").String(pack ? pack->id : "");
        if (rule.refusal)
            j.Key("rule_refused").String(rule.refusal->Text());
        if (t.uLimit)
            j.Key("u_limit").Number(*t.uLimit);
        else
            j.Key("u_limit").Null();
        WriteTargetJson(j, "ug_for_u_limit", t.ugForLimit);
        j.EndObject().Finish();
        return kExitOk;
    }
    std::ostream& os = ctx.out;
    os << "Band:               " << (t.band.empty() ? "no rating" : t.band) << "\n";
    if (!t.targetBand.empty()) {
        os << "To reach band " << t.targetBand << ", each alone:\n";
        os << "  highest Ug:       " << TargetText(t.ug, "0.000") << "\n";
        os << "  highest edge psi: " << TargetText(t.psi, "0.000") << "\n";
        os << "  lowest g:         " << TargetText(t.g, "0.000") << "\n";
    } else if (!t.band.empty()) {
        os << "No better band to reach.\n";
    }
    if (t.uLimit) {
        os << "U limit:            " << FormatGeneral(*t.uLimit) << " W/m2K (" << pack->name
           << ")\n  highest Ug:       " << TargetText(t.ugForLimit, "0.000") << "\n";
    } else if (rule.refusal) {
        os << "U limit:            not judged: " << rule.refusal->Text() << "\n";
    } else {
        os << "U limit:            none in force\n";
    }
    return kExitOk;
}

}  // namespace

std::vector<Command> ComplianceCommands() {
    return {
        {{"solve"},
         std::string(kProductSynopsis) + " " + kComplianceSynopsis + " [--json]",
         "band targets: the highest Ug and edge psi and the lowest g reaching the next better "
         "band, and the highest Ug meeting the U limit in force",
         ProductSpec({"--json"}, {"--nation", "--date"}),
         Solve,
         std::string(kProductDefaults) + kComplianceDefaults},
    };
}

}  // namespace daz::cli
