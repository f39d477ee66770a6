#include "cli/ProductOptions.h"

#include <map>

#include "cli/DataFolder.h"
#include "core/Fields.h"
#include "core/Text.h"
#include "dataset/DatasetFile.h"
#include "dataset/UserFiles.h"

namespace daz::cli {

namespace {

std::string Offered(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ", ") + ("\"" + item + "\"");
    return out.empty() ? "none" : out;
}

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

std::unique_ptr<Product> BuildProduct(const Args& args, CliContext& ctx) {
    const auto type = args.Value("--type");
    const auto system = args.Value("--system");
    if (!type)
        throw UsageError{"--type is required"};
    if (!system)
        throw UsageError{"--system is required"};
    if (args.Value("--glass") && args.Value("--glass-row"))
        throw UsageError{"give --glass or --glass-row, not both"};

    const auto folder = DataFolder(args, ctx);
    auto loaded = LoadForCommand(folder, ctx);
    if (!loaded.dataset)
        return nullptr;

    auto p = std::make_unique<Product>();
    p->dataset = std::move(*loaded.dataset);
    p->userGlass = LoadUserGlass(folder, p->dataset.Lines(Section::GlassFull));
    p->model = std::make_unique<ProductModel>(p->dataset, p->calc);
    ProductModel& m = *p->model;
    // A fresh settings store: the remembered system per type lives only for this run.
    auto memory = std::make_shared<std::map<std::string, std::string>>();
    m.readSetting = [memory](const std::string& name) {
        const auto it = memory->find(name);
        return it == memory->end() ? std::string() : it->second;
    };
    m.writeSetting = [memory](const std::string& name, const std::string& text) {
        (*memory)[name] = text;
    };
    m.visibility.showAllData = args.Flag("--show-all");
    m.visibility.showLegacy = args.Flag("--legacy");
    m.visibility.userSections = LoadUserSections(folder);

    // Glass and spacer first, so every recalculation below uses them.
    const auto& glass = p->dataset.Lines(Section::GlassFull);
    if (const auto line = args.Value("--glass")) {
        p->glassLine = *line;
    } else if (!args.Value("--glass-row") && glass.empty()) {
        ctx.err << "daz-cli: " << (folder / std::string(kDatasetFileName)).string()
                << " has no glass lines: give the glass with --glass LINE\n";
        return nullptr;
    } else {
        const int row =
            args.Value("--glass-row") ? ParseIndex("--glass-row", *args.Value("--glass-row")) : 0;
        if (row >= static_cast<int>(glass.size())) {
            throw UsageError{"--glass-row " + std::to_string(row) +
                             " is past the last glass line (" + std::to_string(glass.size()) +
                             " lines)"};
        }
        p->glassLine = glass[static_cast<size_t>(row)];
    }
    m.LoadSpacers();
    if (const auto spacer = args.Value("--spacer")) {
        bool found = false;
        for (size_t i = 0; i < m.spacers.items.size() && !found; ++i) {
            if (FieldAt(m.spacers.items[i], 0) == *spacer) {
                m.spacers.SelectIndex(static_cast<int>(i));
                found = true;
            }
        }
        if (!found) {
            std::vector<std::string> names;
            for (const auto& s : m.spacers.items)
                names.push_back(FieldAt(s, 0));
            throw UsageError{"--spacer \"" + *spacer +
                             "\" is not a spacer bar; offered: " + Offered(names)};
        }
    }
    m.SelectGlass(p->glassLine);

    CalcState& state = p->calc.State();
    if (const auto infill = args.Value("--infill")) {
        if (*infill == "glazed")
            state.infill = Infill::Glazed;
        else if (*infill == "half")
            state.infill = Infill::HalfGlazed;
        else if (*infill == "panel")
            state.infill = Infill::FullPanel;
        else
            throw UsageError{"--infill takes glazed, half or panel, not \"" + *infill + "\""};
    }
    const int panel = args.Value("--panel") ? ParseIndex("--panel", *args.Value("--panel")) : 0;
    if (panel >= static_cast<int>(p->dataset.Lines(Section::Panel).size()) && args.Value("--panel"))
        throw UsageError{"--panel " + std::to_string(panel) + " is past the last door panel"};
    m.SelectPanel(panel);

    if (const auto method = args.Value("--method")) {
        if (*method == "br443")
            state.method = UMethod::BR443;
        else if (*method == "en14351")
            state.method = UMethod::EN14351;
        else if (*method == "docl")
            state.method = UMethod::DocL;
        else
            throw UsageError{"--method takes br443, en14351 or docl, not \"" + *method + "\""};
    }
    const UMethod wantedMethod = state.method;

    // Type, then system, then the four lists, as the user picks them.
    m.LoadTypes(*type);
    if (StripMarker(m.types.Text()) != StripMarker(*type)) {
        throw UsageError{"--type \"" + *type +
                         "\" is not offered; offered: " + Offered(m.types.items)};
    }
    int systemIndex = -1;
    std::vector<std::string> systemNames;
    for (size_t i = 0; i < m.systems.items.size(); ++i) {
        const std::string name = FieldAt(m.systems.items[i], 0);
        systemNames.push_back(name);
        if (systemIndex < 0 && (name == *system || StripMarker(name) == *system))
            systemIndex = static_cast<int>(i);
    }
    if (systemIndex < 0) {
        throw UsageError{"--system \"" + *system + "\" is not offered for " + m.types.Text() +
                         "; offered: " + Offered(systemNames)};
    }
    m.systems.SelectIndex(systemIndex);
    m.SystemChange();
    const char* const listOptions[] = {"--outer", "--vent", "--transom", "--bead"};
    for (int k = 0; k < 4; ++k) {
        const auto code = args.Value(listOptions[k]);
        if (code && !m.SelectSection(k, *code)) {
            throw UsageError{
                std::string(listOptions[k]) + " \"" + *code +
                "\" is not offered; offered: " + Offered(m.sections[static_cast<size_t>(k)].items)};
        }
    }
    if (args.Flag("--low-profile-gaskets") || args.Flag("--foam")) {
        m.lowProfileGaskets = args.Flag("--low-profile-gaskets");
        if (args.Flag("--foam"))
            m.withFoam = true;
        m.OptionsChange();
    }
    // A window type keeps the method asked for; EN 14351-1 falls back to Doc L elsewhere.
    state.method = wantedMethod;
    p->calc.SetProductType(state.type);
    m.SpacerChange(false);
    m.FrameSectionChange(false);
    return p;
}

}  // namespace daz::cli
