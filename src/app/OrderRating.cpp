#include "app/OrderRating.h"

#include <algorithm>
#include <cmath>

#include "app/ProductChoice.h"
#include "app/ProductFingerprint.h"
#include "app/ProductOutputs.h"
#include "app/SilentMainHost.h"
#include "calc/ActualSize.h"
#include "core/Fields.h"
#include "core/Fingerprint.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "dataset/DatasetFile.h"
#include "settings/MemorySettingsStore.h"

namespace daz {

// A product built from a row's choices, kept for every item of the same choices.
struct OrderRater::Reference {
    std::string error;  // why it cannot be rated; "" when it can
    CalcState state;
    double ug = 0;
    double psi = 0;
    std::optional<double> glassG;
    double gasketMm = 0;
    double rating = kNotAvailable;
    std::string band;
    std::string ratingName;
    std::string type;
    std::string system;
    std::string fingerprint;
    ProductKind kind = ProductKind::Window;
};

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A row's cells read into what they mean, or the first reason they cannot be.
struct RowInputs {
    std::string error;
    ProductChoice choice;
    std::optional<int> glassRow;
    std::string reference;
    int quantity = 1;
    double widthMm = 0;
    double heightMm = 0;
    std::optional<double> couplerPsi, couplerLengthM, cillU, cillAreaM2;
};

std::optional<bool> YesNo(std::string_view text) {
    const std::string word = Lower(text);
    if (word == "yes" || word == "y" || word == "true" || word == "1")
        return true;
    if (word == "no" || word == "n" || word == "false" || word == "0")
        return false;
    return std::nullopt;
}

RowInputs ReadRow(const OrderRow& row) {
    RowInputs in;
    auto fail = [&](std::string why) {
        if (in.error.empty())
            in.error = std::move(why);
    };
    if (!row.error.empty()) {
        fail(row.error);
        return in;
    }
    for (const auto& [name, text] : row.cells) {
        const bool known = std::find(std::begin(kOrderColumns), std::end(kOrderColumns), name) !=
                           std::end(kOrderColumns);
        if (name.empty() && !text.empty())
            fail("more fields than the header names: " + Quoted(text));
        else if (!name.empty() && !known)
            fail("unknown column " + Quoted(name));
    }
    const auto required = [&](std::string_view column) -> std::string {
        const std::string* cell = row.Cell(column);
        if (!cell)
            fail(std::string(column) + " is not given");
        return cell ? *cell : std::string();
    };
    // A size or add-on figure: a decimal number; sizes above 0, add-ons 0 or more.
    const auto number = [&](std::string_view column, bool positive) -> std::optional<double> {
        const std::string* cell = row.Cell(column);
        if (!cell)
            return std::nullopt;
        const auto value = ParseNumber(*cell);
        if (!value || !std::isfinite(*value)) {
            fail(std::string(column) + " " + Quoted(*cell) + " is not a number");
            return std::nullopt;
        }
        if (positive ? !(*value > 0) : *value < 0) {
            fail(std::string(column) + " must be " + (positive ? "above 0" : "0 or more") +
                 ", not " + Quoted(*cell));
            return std::nullopt;
        }
        return value;
    };

    if (const std::string* ref = row.Cell("reference"))
        in.reference = *ref;
    if (const std::string* q = row.Cell("quantity")) {
        const auto n = ParseWholeNumber(*q);
        if (!n || *n < 1)
            fail("quantity " + Quoted(*q) + " is not a whole number from 1");
        else
            in.quantity = *n;
    }
    required("width_mm");
    required("height_mm");
    in.widthMm = number("width_mm", true).value_or(0);
    in.heightMm = number("height_mm", true).value_or(0);
    in.choice.type = required("type");
    in.choice.system = required("system");
    const char* const lists[] = {"outer", "vent", "transom", "bead"};
    for (size_t k = 0; k < 4; ++k) {
        if (const std::string* code = row.Cell(lists[k]))
            in.choice.sections[k] = *code;
    }
    if (const std::string* glass = row.Cell("glass"))
        in.choice.glassLine = *glass;
    if (const std::string* glassRow = row.Cell("glass_row")) {
        const auto n = ParseWholeNumber(*glassRow);
        if (!n || *n < 0)
            fail("glass_row " + Quoted(*glassRow) + " is not a whole number from 0");
        else
            in.glassRow = *n;
        if (in.choice.glassLine)
            fail("give glass or glass_row, not both");
    }
    if (const std::string* spacer = row.Cell("spacer"))
        in.choice.spacer = *spacer;
    if (const std::string* infill = row.Cell("infill")) {
        in.choice.infill = InfillFromWord(Lower(*infill));
        if (!in.choice.infill)
            fail("infill takes glazed, half or panel, not " + Quoted(*infill));
    }
    if (const std::string* panel = row.Cell("panel")) {
        const auto n = ParseWholeNumber(*panel);
        if (!n || *n < 0)
            fail("panel " + Quoted(*panel) + " is not a whole number from 0");
        else
            in.choice.panel = *n;
    }
    for (const auto& [column, flag] :
         {std::pair{"low_profile_gaskets", &in.choice.lowProfileGaskets},
          std::pair{"foam", &in.choice.withFoam}}) {
        if (const std::string* cell = row.Cell(column)) {
            const auto value = YesNo(*cell);
            if (!value)
                fail(std::string(column) + " takes yes or no, not " + Quoted(*cell));
            else
                *flag = *value;
        }
    }
    in.couplerPsi = number("coupler_psi", false);
    in.couplerLengthM = number("coupler_length_m", false);
    in.cillU = number("cill_u", false);
    in.cillAreaM2 = number("cill_area_m2", false);
    return in;
}

// The key of a product: every choice that builds it.
std::string ChoiceKey(const RowInputs& in) {
    const ProductChoice& c = in.choice;
    std::string key = c.type + '\x1f' + c.system;
    for (const auto& section : c.sections)
        key += '\x1f' + (section ? "=" + *section : std::string("-"));
    key += '\x1f' + (c.glassLine ? "=" + *c.glassLine : std::string("-"));
    key += '\x1f' + (in.glassRow ? std::to_string(*in.glassRow) : std::string("-"));
    key += '\x1f' + (c.spacer ? "=" + *c.spacer : std::string("-"));
    key += '\x1f' + (c.infill ? std::string(InfillWord(*c.infill)) : std::string("-"));
    key += '\x1f' + (c.panel ? std::to_string(*c.panel) : std::string("-"));
    key += c.lowProfileGaskets ? "\x1fL" : "\x1f-";
    key += c.withFoam ? "\x1f"
                        "F"
                      : "\x1f-";
    return key;
}

std::string SizeText(double widthMm, double heightMm) {
    return FormatGeneral(widthMm) + " x " + FormatGeneral(heightMm) + " mm";
}

}  // namespace

std::optional<OrderWork> OrderWorkFromWord(std::string_view word) {
    return WorkFromKey(Trim(word));
}

std::string_view OrderWorkWord(OrderWork work) {
    return WorkKey(work);
}

RuleInForce JobRule(const RulePackSet& set, const OrderJobOptions& job) {
    JobContext context;
    context.nation = job.nation;
    context.work = job.work;
    context.application = job.application;
    context.commencement = job.commencement;
    context.higherRisk = job.higherRisk;
    if (!context.application && !context.commencement)
        context.commencement = job.today;
    return RuleForJob(set, context);
}

OrderRater::OrderRater(DataFolders folders, const Clock& clock)
    : folders_(std::move(folders)), clock_(clock) {}

OrderRater::~OrderRater() = default;

const std::optional<Dataset>& OrderRater::LoadedDataset() {
    if (!loadTried_) {
        loadTried_ = true;
        LoadResult loaded = LoadDataset(folders_.user);
        dataset_ = std::move(loaded.dataset);
        loadDetail_ = std::move(loaded.detail);
    }
    return dataset_;
}

const OrderRater::Reference& OrderRater::ReferenceFor(const OrderRow& row, std::string& error) {
    static const Reference kUnread;
    const RowInputs in = ReadRow(row);
    if (!in.error.empty()) {
        error = in.error;
        return kUnread;
    }
    std::unique_ptr<Reference>& slot = cache_[ChoiceKey(in)];
    if (!slot) {
        slot = std::make_unique<Reference>();
        Reference& ref = *slot;
        const std::optional<Dataset>& dataset = LoadedDataset();
        MemorySettingsStore store;
        SilentMainHost host;
        MainForm form(folders_, store, clock_, host);
        form.glass().HideRows();  // the product alone is read, never its grid rows
        form.FormShow();
        if (dataset)
            form.OpenLoadedDataset(*dataset);
        ProductChoice choice = in.choice;
        const auto& glass = form.dataset().Lines(Section::GlassFull);
        if (!dataset) {
            ref.error = "the dataset cannot be loaded" +
                        (loadDetail_.empty() ? std::string() : " (" + loadDetail_ + ")");
        } else if (!choice.glassLine && glass.empty()) {
            ref.error = "the dataset has no glass lines: give the glass in the glass column";
        } else if (!choice.glassLine && in.glassRow.value_or(0) >= static_cast<int>(glass.size())) {
            ref.error = "glass_row " + std::to_string(*in.glassRow) +
                        " is past the last glass line (" + std::to_string(glass.size()) + " lines)";
        } else {
            if (!choice.glassLine)
                choice.glassLine = glass[static_cast<size_t>(in.glassRow.value_or(0))];
            if (const auto e = ApplyProductChoice(form, choice)) {
                ref.error =
                    std::string(ChoiceErrorKey(e->what)) + " " + Quoted(e->given) +
                    " is not offered" +
                    (e->what == ChoiceError::What::System ? " for " + form.product().types.Text()
                                                          : std::string()) +
                    "; offered: " + OfferedList(e->offered);
            } else if (const std::string why = NotRatedBecause(form); !why.empty()) {
                ref.error = "not rated: " + why;
            } else {
                const CalcState& s = form.calc().State();
                ref.state = s;
                ref.ug = ReadNumber(Trim(s.glassUgText), 0);
                ref.psi = s.records[0].psi;
                ref.glassG = ParseNumber(Trim(s.glassGText));
                ref.gasketMm = ReadNumber(s.gasketWidthText, 0);
                ref.rating = s.storedRating;
                ref.band = ProductBand(form);
                ref.ratingName = s.doorsetRating ? "DSER" : "DAZ";
                ref.type = StripMarker(form.product().types.Text());
                ref.system = StripMarker(FieldAt(form.product().systems.Text(), 0));
                ref.fingerprint = ProductFingerprint(form);
                ref.kind = ProductKindOf(s);
            }
        }
    }
    error = slot->error;
    return *slot;
}

OrderJobTotals SumJob(const std::vector<OrderItem>& items) {
    OrderJobTotals job;
    double uArea = 0;
    double gArea = 0;
    bool uKnown = !items.empty();
    bool gKnown = !items.empty();
    FingerprintBuilder fp("order-job-1");
    for (const OrderItem& item : items) {
        const double area = item.quantity * item.areaM2;
        ++job.items;
        job.quantity += item.quantity;
        job.areaM2 += area;
        uKnown = uKnown && item.uValue.has_value();
        gKnown = gKnown && item.gValue.has_value();
        if (item.uValue)
            uArea += area * *item.uValue;
        if (item.gValue)
            gArea += area * *item.gValue;
        fp.Add(item.fingerprint)
            .Add(std::to_string(item.quantity))
            .Add(FingerprintNumber(item.widthMm))
            .Add(FingerprintNumber(item.heightMm))
            .Add(item.uValue ? FingerprintNumber(*item.uValue) : "-");
    }
    if (uKnown && job.areaM2 > 0)
        job.uAreaWeighted = uArea / job.areaM2;
    if (gKnown && job.areaM2 > 0)
        job.gAreaWeighted = gArea / job.areaM2;
    job.fingerprint = fp.Code();
    return job;
}

OrderResult OrderRater::Rate(const OrderSchedule& schedule, const OrderJobOptions& job,
                             const RulePackSet& rules,
                             const std::function<bool(size_t, size_t)>& progress) {
    OrderResult result;
    result.work = job.work;
    const RuleInForce rule = JobRule(rules, job);
    if (rule.pack) {
        result.rule = rule.pack->id;
        result.ruleName = rule.pack->name;
    } else if (rule.refusal) {
        result.ruleName = "not judged: " + rule.refusal->Text();
    } else {
        result.ruleName = "no rule in force";
    }
    if (!schedule.error.empty()) {
        result.errors.push_back({0, schedule.error});
        return result;
    }
    const size_t total = schedule.rows.size();
    for (size_t r = 0; r < total; ++r) {
        const OrderRow& row = schedule.rows[r];
        std::string error;
        const Reference& ref = ReferenceFor(row, error);
        if (error.empty()) {
            const RowInputs in = ReadRow(row);
            const ActualSize size = RateAtSize(ref.state, ref.ug, ref.psi, in.widthMm, in.heightMm);
            if (!size.determined) {
                error = SizeText(in.widthMm, in.heightMm) +
                        " is too small for the frame sections of " + ref.type + ", " + ref.system;
            } else {
                OrderItem item;
                item.line = row.line;
                item.reference = in.reference;
                item.quantity = in.quantity;
                item.widthMm = in.widthMm;
                item.heightMm = in.heightMm;
                item.type = ref.type;
                item.system = ref.system;
                item.kind = ref.kind;
                item.areaM2 = size.windowAreaM2;
                item.frameAreaM2 = size.frameAreaM2;
                item.glazedAreaM2 = size.glazedAreaM2;
                item.glazedEdgeM = size.glazedEdgeM;
                item.frameFraction = size.frameFraction;
                item.windowU = size.uValue;
                item.couplerPsi = in.couplerPsi;
                item.couplerLengthM = in.couplerLengthM;
                item.cillU = in.cillU;
                item.cillAreaM2 = in.cillAreaM2;
                // The add-ons' heat loss is carried by the item's own area: the schedule, the
                // assessor's files and the job's area stay W x H.
                double heatLoss = size.uValue * size.windowAreaM2;
                bool uKnown = true;
                if (in.couplerPsi.has_value() != in.couplerLengthM.has_value()) {
                    uKnown = false;
                    item.notKnown.push_back(in.couplerPsi ? "U: the coupler's length is not given"
                                                          : "U: the coupler's psi is not given");
                } else if (in.couplerPsi) {
                    heatLoss += *in.couplerPsi * *in.couplerLengthM;
                }
                if (in.cillU.has_value() != in.cillAreaM2.has_value()) {
                    uKnown = false;
                    item.notKnown.push_back(in.cillU ? "U: the cill's area is not given"
                                                     : "U: the cill's U is not given");
                } else if (in.cillU) {
                    heatLoss += *in.cillU * *in.cillAreaM2;
                }
                if (uKnown)
                    item.uValue = heatLoss / size.windowAreaM2;
                // A door without glass lets no sun in, whatever glass the product names.
                item.glassG = size.glazedAreaM2 > 0 ? ref.glassG : std::optional<double>(0.0);
                if (item.glassG) {
                    const double gasketAreaM2 = size.glazedEdgeM * ref.gasketMm * 1e-3;
                    const double seen = std::max(0.0, size.glazedAreaM2 - gasketAreaM2);
                    item.gValue = 0.9 * *item.glassG * seen / size.windowAreaM2;
                } else {
                    item.notKnown.push_back("g: the glass has no g value");
                }
                item.referenceRating = ref.rating;
                item.referenceBand = ref.band;
                item.ratingName = ref.ratingName;
                const SizeMm refSize = ReferenceSize(ref.state.type);
                item.referenceSize = SizeText(refSize.width, refSize.height);
                item.fingerprint = ref.fingerprint;
                // The reference band is the replacement-work route only: new dwellings are
                // judged on the U value at size.
                item.verdict = JudgeInForce(
                    rule, item.kind, item.uValue,
                    job.work == OrderWork::Existing ? std::string_view(item.referenceBand) : "");
                result.items.push_back(std::move(item));
            }
        }
        if (!error.empty())
            result.errors.push_back({row.line, error});
        if (progress && !progress(r + 1, total))
            break;
    }

    result.job = SumJob(result.items);
    ComplianceVerdict& verdict = result.job.verdict;
    // A limit on the area-weighted U (new dwellings under the newer rules) judges the job as a
    // whole; any other limit judges every item on its own.
    const bool areaWeighted = job.work == OrderWork::New &&
                              (!rule.pack || rule.pack->Limits(ProductKind::Window).uAreaWeighted);
    if (areaWeighted) {
        verdict = JudgeInForce(rule, ProductKind::Window, result.job.uAreaWeighted, "");
    } else {
        verdict = JudgeInForce(rule, ProductKind::Window, result.job.uAreaWeighted, "");
        const auto any = [&](Verdict v) {
            return std::any_of(result.items.begin(), result.items.end(),
                               [v](const OrderItem& i) { return i.verdict.verdict == v; });
        };
        if (verdict.verdict == Verdict::Pass || verdict.verdict == Verdict::Fail ||
            verdict.verdict == Verdict::NoLimit) {
            if (any(Verdict::Fail))
                verdict.verdict = Verdict::Fail;
            else if (!result.items.empty() &&
                     std::all_of(result.items.begin(), result.items.end(),
                                 [](const OrderItem& i) { return i.verdict.Passed(); }))
                verdict.verdict = Verdict::Pass;
            verdict.decidedBy = Decider::None;
        }
    }
    if (!result.errors.empty() && verdict.verdict == Verdict::Pass) {
        // A pass may not stand for rows nobody rated.
        verdict.verdict = Verdict::NotRated;
        verdict.reason = std::to_string(result.errors.size()) +
                         (result.errors.size() == 1 ? " row" : " rows") + " could not be rated";
    }
    return result;
}

}  // namespace daz
