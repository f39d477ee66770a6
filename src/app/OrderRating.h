// An order list rated at actual size: each line item's product built as the command line's
// `rate` builds it (app/ProductChoice), then re-laid at the item's width and height
// (calc/ActualSize) with its add-ons folded in, judged, and the job's area-weighted totals.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/OrderSchedule.h"
#include "calc/CalcState.h"
#include "calc/Compliance.h"
#include "calc/RulePack.h"
#include "core/Clock.h"
#include "core/DataFolders.h"
#include "dataset/Dataset.h"

namespace daz {

// The building work an order is for: new dwellings, or work in existing ones (replacement).
using OrderWork = Work;  // new dwellings, or work in existing ones
std::optional<OrderWork> OrderWorkFromWord(std::string_view word);  // "new", "existing"
std::string_view OrderWorkWord(OrderWork work);

// What decides which rule judges the job.
struct OrderJobOptions {
    Nation nation = Nation::England;
    OrderWork work = OrderWork::Existing;
    std::optional<DateNumber> application;
    std::optional<DateNumber> commencement;
    bool higherRisk = false;
    DateNumber today = 0;  // the commencement date when neither date is given
};

// The rule that judges the job: the pack in force for its nation, work and dates under each
// pack's transition rule. Without either date the work is taken to start today, with no
// application before it (as a product rated today is judged); a refusal when the dates given
// cannot decide.
RuleInForce JobRule(const RulePackSet& set, const OrderJobOptions& job);

// The columns a schedule may name, in the order the result files list them.
inline constexpr std::string_view kOrderColumns[] = {"reference",
                                                     "quantity",
                                                     "width_mm",
                                                     "height_mm",
                                                     "type",
                                                     "system",
                                                     "outer",
                                                     "vent",
                                                     "transom",
                                                     "bead",
                                                     "glass",
                                                     "glass_row",
                                                     "spacer",
                                                     "infill",
                                                     "panel",
                                                     "low_profile_gaskets",
                                                     "foam",
                                                     "coupler_psi",
                                                     "coupler_length_m",
                                                     "cill_u",
                                                     "cill_area_m2"};

// One line item rated at its size. Figures are of one item; the quantity multiplies them only in
// the job. nullopt: not known (an input it needs is missing), never guessed.
struct OrderItem {
    int line = 0;
    std::string reference;
    int quantity = 1;
    double widthMm = 0;
    double heightMm = 0;
    std::string type;    // as the type list names it
    std::string system;  // system name
    ProductKind kind = ProductKind::Window;

    double areaM2 = 0;  // W x H
    double frameAreaM2 = 0;
    double glazedAreaM2 = 0;
    double glazedEdgeM = 0;  // visible glass perimeter
    double frameFraction = 0;
    double windowU = 0;            // EN 14351-1 / ISO 10077-1 at this size, before add-ons
    std::optional<double> uValue;  // with the coupler and cill folded in, over the item's area
    std::optional<double> gValue;  // window g: the glass's g over the visible glass, x 0.9
    std::optional<double> glassG;  // the glass's own g (normal incidence)

    std::optional<double> couplerPsi, couplerLengthM, cillU, cillAreaM2;  // as given

    // The product's rating at its type's reference size (the label's), for comparison.
    double referenceRating = 0;
    std::string referenceBand;
    std::string ratingName;     // "DAZ" or "DSER"
    std::string referenceSize;  // "1230 x 1480 mm"
    std::string fingerprint;    // of the reference product's calculation

    ComplianceVerdict verdict;
    std::vector<std::string> notKnown;  // what is not known and why
};

struct OrderError {
    int line = 0;
    std::string message;
};

// The job: every rated item times its quantity.
struct OrderJobTotals {
    int items = 0;     // rated line items
    int quantity = 0;  // pieces
    double areaM2 = 0;
    std::optional<double> uAreaWeighted;  // not known when an item's U is not
    std::optional<double> gAreaWeighted;
    ComplianceVerdict verdict;
    std::string fingerprint;  // over the items' figures and fingerprints
};

struct OrderResult {
    std::vector<OrderItem> items;
    std::vector<OrderError> errors;  // rows that could not be rated, by line
    OrderJobTotals job;
    std::string rule;      // the pack's file key ("england-2022"), "" when none
    std::string ruleName;  // "Approved Document L 2021 (England)", or why there is none
    OrderWork work = OrderWork::Existing;
};

// Rates schedules against the dataset of a program folder. The dataset file is read once, when
// the first product is built; each distinct product is built once on a fresh form (a fresh
// user's settings, as `rate` does) over its own copy of it, so one item's choices never leak
// into another's.
class OrderRater {
  public:
    OrderRater(DataFolders folders, const Clock& clock);
    OrderRater(const std::filesystem::path& folder, const Clock& clock)
        : OrderRater(SingleDataFolder(folder), clock) {}
    ~OrderRater();
    OrderRater(const OrderRater&) = delete;
    OrderRater& operator=(const OrderRater&) = delete;

    // After each row `progress(done, total)`; returning false stops the rating there (the
    // result then holds the rows done). The verdicts point into `rules`, which must outlive them.
    OrderResult Rate(const OrderSchedule& schedule, const OrderJobOptions& job,
                     const RulePackSet& rules,
                     const std::function<bool(size_t, size_t)>& progress = {});

    struct Reference;

  private:
    const Reference& ReferenceFor(const OrderRow& row, std::string& error);
    // The dataset, read at the first call; nullopt when it cannot be (loadDetail_ says why).
    const std::optional<Dataset>& LoadedDataset();

    DataFolders folders_;
    const Clock& clock_;
    bool loadTried_ = false;
    std::optional<Dataset> dataset_;
    std::string loadDetail_;
    std::map<std::string, std::unique_ptr<Reference>> cache_;
};

// The job's sums over rated items (exposed for the tests' worked example).
OrderJobTotals SumJob(const std::vector<OrderItem>& items);

}  // namespace daz
