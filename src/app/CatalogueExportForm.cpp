/*
 * Builds the lists of the export dialog from the product's dataset, turns the chosen entries into
 * a CatalogueFilter, and runs the export through WriteCatalogueFile. Each list is built by
 * WithAll, with its "All ..." entry at index 0 and selected, so Chosen maps that entry to "no
 * restriction". The systems list depends on the chosen type, so the constructor calls
 * TypeChange(0) before the form is used. Export reads the rule from the settings and the clock at
 * the time it is called and turns the file result into the message for the user.
 */
#include "app/CatalogueExportForm.h"

#include <set>

#include "app/ProductCompliance.h"
#include "core/Fields.h"
#include "core/OrderedWork.h"
#include "core/Utf8Path.h"
#include "selection/GlassGrid.h"

namespace daz {

namespace {

constexpr const char* kAllTypes = "All types";
constexpr const char* kAllSystems = "All systems";
constexpr const char* kAllSuppliers = "All suppliers";
constexpr const char* kAllSpacers = "All spacer bars";

// The "All ..." entry goes first and is selected, so a fresh list restricts nothing until the user
// picks another entry.
ListChoice WithAll(const char* all, std::vector<std::string> items) {
    ListChoice list;
    list.items.push_back(all);
    list.items.insert(list.items.end(), items.begin(), items.end());
    list.SelectIndex(0);
    return list;
}

// The choice of a list, nothing for its "All ..." entry.
std::optional<std::string> Chosen(const ListChoice& list) {
    // Index 0 is the "All ..." entry; an index below zero also gives no restriction.
    if (list.index <= 0)
        return std::nullopt;
    return list.Text();
}

}  // namespace

CatalogueExportForm::CatalogueExportForm(const ProductView& form, const RulePackSet& rules,
                                         const Settings& settings, const Clock& clock)
    : product_(form), rules_(rules), settings_(settings), clock_(clock) {
    types = WithAll(kAllTypes, form.product.types.items);
    std::vector<std::string> names;
    // The two names compared here are left out of the supplier list.
    for (const std::string& supplier : SupplierList(form.glass.datasetGlass())) {
        if (supplier != "User Glass" && supplier != "All Glass")
            names.push_back(supplier);
    }
    suppliers = WithAll(kAllSuppliers, names);
    names.clear();
    // Only the first field of each spacer line is offered, as the name the filter matches.
    for (const std::string& line : form.product.spacers.items)
        names.push_back(FieldAt(line, 0));
    spacers = WithAll(kAllSpacers, names);
    method = form.calc.State().method;
    lowProfileGaskets = form.product.lowProfileGaskets;
    // Index 0 is "All types", so the system list starts with the offered systems of every type.
    TypeChange(0);
}

void CatalogueExportForm::TypeChange(int index) {
    types.SelectIndex(index);
    const std::optional<std::string> type = Chosen(types);
    const Visibility& v = product_.product.visibility;
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& block : product_.dataset.Get<SystemTable>().blocks) {
        // The chosen text is compared after StripMarker, so a type entry that carries a marker
        // still matches its blocks.
        if (type && block.type != StripMarker(*type))
            continue;
        // A system offered under several blocks is listed once, at its first place in the table;
        // hidden systems are left out by the visibility settings.
        if (SystemOffered(block.name, v) && seen.insert(block.name).second)
            names.push_back(block.name);
    }
    systems = WithAll(kAllSystems, names);
}

CatalogueFilter CatalogueExportForm::Filter() const {
    const Visibility& v = product_.product.visibility;
    CatalogueFilter filter;
    filter.type = Chosen(types);
    filter.system = Chosen(systems);
    filter.supplier = Chosen(suppliers);
    filter.spacer = Chosen(spacers);
    filter.method = method;
    filter.lowProfileGaskets = lowProfileGaskets;
    filter.showAll = v.showAllData;
    filter.showLegacy = v.showLegacy;
    filter.userSections = v.userSections;
    return filter;
}

CatalogueExportForm::Outcome CatalogueExportForm::Export(const std::filesystem::path& file,
                                                         const CatalogueProgress& progress) {
    Outcome outcome;
    CataloguePlan plan(product_.dataset, Filter());
    const ComplianceChoice choice = ComplianceChoiceOf(settings_, clock_);
    // The window's own rule: the nation chosen in its menu, today.
    plan.SetRule(RuleOn(rules_, choice.nation, choice.date));
    // Any name other than ".csv" or ".jsonl" is written as CSV.
    const CatalogueFormat format = CatalogueFormatFor(file).value_or(CatalogueFormat::Csv);
    const CatalogueFileResult result =
        WriteCatalogueFile(file, plan, format, HardwareJobs(), progress);
    outcome.written = result.written;
    outcome.cancelled = result.cancelled;
    outcome.rows = result.rows;
    // A cancel is reported before the written check, so a cancelled export never shows the error
    // text.
    if (result.cancelled) {
        outcome.message = "The export was cancelled; no file was written.";
        return outcome;
    }
    if (!result.written) {
        outcome.message = "The catalogue was not written: " + result.error;
        return outcome;
    }
    // For example, 0 rows with an empty-plan reason give "0 products written to out.csv
    // (reason)."; with no reason the message ends with a plain full stop.
    outcome.message = std::to_string(result.rows) + " products written to " + PathToUtf8(file) +
                      (plan.EmptyReason().empty() ? "." : " (" + plan.EmptyReason() + ").");
    // The file is opened only when the user asked and a callback is set; otherwise `opened` stays
    // false.
    if (openWhenDone && openFile)
        outcome.opened = openFile(file);
    return outcome;
}

}  // namespace daz
