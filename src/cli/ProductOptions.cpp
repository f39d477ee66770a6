#include "cli/ProductOptions.h"

#include <map>
#include <ostream>

#include "app/ProductChoice.h"
#include "app/SilentMainHost.h"
#include "cli/DataFolder.h"
#include "core/Fields.h"
#include "core/Text.h"
#include "core/Utf8Path.h"
#include "dataset/DatasetFile.h"
#include "dataset/UserFiles.h"

namespace daz::cli {

namespace {

int ParseIndex(const std::string& option, const std::string& text) {
    const auto n = ParseWholeNumber(text);
    if (!n || *n < 0)
        throw UsageError{option + " takes a whole number from 0, not \"" + text + "\""};
    return *n;
}

}  // namespace

void AddProductOptions(OptionSpec& spec) {
    for (const char* f : {"--low-profile-gaskets", "--foam", "--show-all", "--legacy"})
        spec.flags.insert(f);
    for (const char* v :
         {"--data-dir", "--type", "--system", "--outer", "--vent", "--transom", "--bead", "--glass",
          "--glass-row", "--spacer", "--infill", "--panel", "--method"}) {
        spec.valued.insert(v);
    }
}

OptionSpec ProductSpec(std::initializer_list<const char*> flags,
                       std::initializer_list<const char*> valued) {
    OptionSpec spec;
    AddProductOptions(spec);
    for (const char* f : flags)
        spec.flags.insert(f);
    for (const char* v : valued)
        spec.valued.insert(v);
    return spec;
}

std::unique_ptr<Product> BuildProduct(const Args& args, CliContext& ctx,
                                      const ProductOverrides& overrides) {
    const auto type = args.Value("--type");
    const auto system = args.Value("--system");
    if (!type)
        throw UsageError{"--type is required"};
    if (!system)
        throw UsageError{"--system is required"};
    if (args.Value("--glass") && args.Value("--glass-row"))
        throw UsageError{"give --glass or --glass-row, not both"};

    ProductChoice choice;
    choice.type = *type;
    choice.system = *system;
    const char* const listOptions[] = {"--outer", "--vent", "--transom", "--bead"};
    for (size_t k = 0; k < 4; ++k)
        choice.sections[k] = args.Value(listOptions[k]);
    choice.spacer = overrides.spacer ? overrides.spacer : args.Value("--spacer");
    choice.lowProfileGaskets = args.Flag("--low-profile-gaskets");
    choice.withFoam = args.Flag("--foam");
    choice.showAll = args.Flag("--show-all");
    choice.showLegacy = args.Flag("--legacy");
    if (const auto infill = args.Value("--infill")) {
        choice.infill = InfillFromWord(*infill);
        if (!choice.infill)
            throw UsageError{"--infill takes glazed, half or panel, not \"" + *infill + "\""};
    }
    // Without --panel the panel grid's first row stays, as it applies at start-up.
    if (args.Value("--panel"))
        choice.panel = ParseIndex("--panel", *args.Value("--panel"));
    if (const auto method = args.Value("--method")) {
        choice.method = MethodFromWord(*method);
        if (!choice.method)
            throw UsageError{"--method takes br443, en14351 or docl, not \"" + *method + "\""};
    }
    std::optional<int> glassRow;
    if (args.Value("--glass-row"))
        glassRow = ParseIndex("--glass-row", *args.Value("--glass-row"));

    auto p = std::make_unique<Product>();
    p->host = std::make_unique<SilentMainHost>(&ctx.err);
    p->form = std::make_unique<MainForm>(CommandFolders(args, ctx), p->store, ctx.clock, *p->host);
    MainForm& form = *p->form;
    form.glass().HideRows();  // no command reads the form's grid rows
    form.FormShow();
    form.LoadOnFirstTick();
    if (!form.lifecycle().datasetLoaded()) {
        if (!form.lifecycle().loadDetail().empty())
            ctx.err << "(" << form.lifecycle().loadDetail() << ")\n";
        return nullptr;
    }

    // The glass: a whole line, or a line of the dataset's glass list (the first by default).
    const auto& glass = form.dataset().Lines(Section::GlassFull);
    if (overrides.glassLine) {
        p->glassLine = *overrides.glassLine;
    } else if (const auto line = args.Value("--glass")) {
        p->glassLine = *line;
    } else if (glass.empty()) {
        ctx.err << "daz-cli: " << DatasetFileText(form.UserFolder())
                << " has no glass lines: give the glass with --glass LINE\n";
        return nullptr;
    } else {
        const int row = glassRow.value_or(0);
        if (row >= static_cast<int>(glass.size())) {
            throw UsageError{"--glass-row " + std::to_string(row) +
                             " is past the last glass line (" + std::to_string(glass.size()) +
                             " lines)"};
        }
        p->glassLine = glass[static_cast<size_t>(row)];
    }
    choice.glassLine = p->glassLine;

    if (const auto error = ApplyProductChoice(form, choice))
        throw UsageError{DescribeChoiceError(*error, form)};
    return p;
}

}  // namespace daz::cli
