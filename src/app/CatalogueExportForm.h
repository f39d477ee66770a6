// The "Export Catalogue..." dialog as plain state: which part of the catalogue to rate (type,
// system, glass supplier, spacer bar; each "All ..." or one), the U value method and gasket
// option, and whether to open the file once written; then the export itself, cancellable,
// writing the file whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/CatalogueExport.h"
#include "app/ProductView.h"
#include "calc/RulePack.h"
#include "core/Clock.h"
#include "selection/ListChoice.h"
#include "settings/Settings.h"

namespace daz {

class CatalogueExportForm {
  public:
    // The lists from the product's dataset and what it offers now; the method and the gasket
    // option start as the window has them. The rows are judged by the rule packs for the nation
    // of the settings on the clock's day at the time of the export.
    CatalogueExportForm(const ProductView& product, const RulePackSet& rules,
                        const Settings& settings, const Clock& clock);

    ListChoice types;  // "All types", then the type list
    ListChoice
        systems;  // "All systems", then the systems of the chosen type (all types: every name)
    ListChoice suppliers;  // "All suppliers", then the glass suppliers
    ListChoice spacers;    // "All spacer bars", then the spacer bar names
    UMethod method = UMethod::DocL;
    bool lowProfileGaskets = false;
    bool openWhenDone = false;

    // A type chosen: the system list follows it ("All systems" selected).
    void TypeChange(int index);

    CatalogueFilter Filter() const;

    // Opens a written file with the program the system associates with it (the view's; tests
    // record the call instead). True when it was opened.
    std::function<bool(const std::filesystem::path& file)> openFile;

    struct Outcome {
        bool written = false;
        bool cancelled = false;
        bool opened = false;
        uint64_t rows = 0;
        std::string message;  // what to tell the user: rows written, why not, or nothing matched
    };

    // Rates the chosen part on every core into `file` (CSV unless it ends in ".jsonl"), with
    // `progress` after each part (false cancels: nothing is left of the file), and opens the
    // file when asked.
    Outcome Export(const std::filesystem::path& file, const CatalogueProgress& progress);

  private:
    ProductView product_;
    const RulePackSet& rules_;
    const Settings& settings_;
    const Clock& clock_;
};

}  // namespace daz
