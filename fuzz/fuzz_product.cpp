// Any bytes as a dataset, then offered products rated as the window would: the lists, the
// lookup, the doorset path, the glass rows, the label and the report drawn on a recording
// canvas. Outside data must never crash the calculation or the drawing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "calc/Calculation.h"
#include "calc/GlassRow.h"
#include "core/Cp1252.h"
#include "dataset/DatasetFile.h"
#include "output/PrintLayouts.h"
#include "output/RatingLabel.h"
#include "output/Report.h"
#include "selection/GlassGrid.h"
#include "selection/ProductModel.h"
#include "support/RecordingCanvas.h"

namespace {

// A door and a slider with their frame data fit in 2 KB; a larger input mostly makes the lists
// longer, and the missing-data search tries every pair of two of them with a whole recalculation
// each, so each run is slower and fewer inputs are tried.
constexpr size_t kMostInput = 2048;

// Printer margins from the input's first 16 bytes: stored margins are outside data too.
daz::PrinterMargins MarginsFrom(const std::string& bytes) {
    int values[4] = {30, 30, 30, 30};
    if (bytes.size() >= sizeof values)
        std::memcpy(values, bytes.data(), sizeof values);
    return {values[0], values[1], values[2], values[3]};
}

// What a run does is chosen by the input's last bytes: one product rated (half the time after
// another, as a user changes the choice), its glass grid sorted by one key, and one of the
// documents drawn, instead of every type and system and everything drawn. Each run is short, so
// many more inputs are tried, and the fuzzer reaches every choice by changing those bytes.
struct Choice {
    unsigned type = 0;
    unsigned system = 0;
    bool lastSection = false;
    bool foam = false;
    bool changeFirst = false;  // rate another product first
    unsigned drawing = 0;      // 0 the rating label, 1 the stationery label, 2 the report, 3 all
};

Choice ChoiceAt(const std::string& bytes, size_t fromEnd) {
    const auto at = [&](size_t k) -> unsigned {
        return bytes.size() > fromEnd + k
                   ? static_cast<unsigned char>(bytes[bytes.size() - 1 - fromEnd - k])
                   : 0u;
    };
    return {at(0), at(1), (at(2) & 1) != 0, (at(2) & 2) != 0, (at(2) & 4) != 0, (at(2) >> 3) & 3};
}

// Chooses the product in the model as the window would: its type, or nullptr when the type has no
// system to rate.
const std::string* Choose(daz::ProductModel& model, const std::vector<std::string>& types,
                          const Choice& c) {
    const std::string& type = types[c.type % types.size()];
    model.LoadTypes(type);
    if (model.systems.items.empty())
        return nullptr;
    // The type's change has chosen a system already; choosing the same one again would only
    // repeat the same recalculation.
    const auto system = static_cast<int>(c.system % model.systems.items.size());
    if (system != model.systems.index) {
        model.systems.SelectIndex(system);
        model.SystemChange();
    }
    if (c.lastSection && !model.sections[0].items.empty())
        model.SelectSection(0, model.sections[0].items.back());
    // The options are worked out again only when the choice changes them: the same product
    // either way, one recalculation fewer per run.
    if (model.withFoam != c.foam) {
        model.withFoam = c.foam;
        model.OptionsChange();
    }
    return &type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMostInput)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const daz::PrinterMargins margins = MarginsFrom(bytes);
    const daz::Dataset dataset(daz::SplitSections(daz::SplitCp1252Lines(bytes)));
    daz::Calculation calc;
    daz::ProductModel model(dataset, calc);
    model.visibility.showAllData = true;
    model.LoadSpacers();
    const auto& glass = dataset.Lines(daz::Section::GlassFull);
    if (!glass.empty())
        model.SelectGlass(glass.front());
    model.SelectPanel(0);
    model.LoadTypes("");
    const auto types = model.types.items;
    if (types.empty())
        return 0;
    const Choice choice = ChoiceAt(bytes, 0);
    if (choice.changeFirst)
        Choose(model, types, ChoiceAt(bytes, 3));
    const std::string* type = Choose(model, types, choice);
    if (!type)
        return 0;

    daz::ApplyGlassRowEffects(calc.State());
    daz::GlassGridContext grid{calc.State(), dataset, model.spacers.Text(), "", *type};
    const daz::LineList rows(glass.begin(),
                             glass.begin() + static_cast<long>(std::min<size_t>(glass.size(), 8)));
    daz::GlassGridCells(grid, rows, daz::ReadGlassRowInputs(rows));
    // The sort the user picked: every key of the glass grid, by one more byte of the input.
    constexpr int kSortTags[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    daz::SortGlassLines(rows, kSortTags[ChoiceAt(bytes, 6).type % std::size(kSortTags)], grid);

    if (choice.drawing != 2) {
        daz::RecordingCanvas canvas(381, 566);
        const daz::LabelState label = daz::DrawRatingLabel(
            canvas, calc.Label().value_or(daz::LabelInputs{}),
            daz::RatingLabelContext{calc.State().doorsetRating, calc.State().solarGain, "M",
                                    "ABCDEFGHJK"});
        if (choice.drawing == 1 || choice.drawing == 3) {
            daz::RecordingCanvas stationery(1748, 2480);
            daz::DrawStationeryLabel(
                stationery, daz::PrintedLabelFrom(label, calc.State().solarGain, "Details"),
                margins, 1748, 2480);
        }
    }
    if (choice.drawing >= 2) {
        daz::ReportRequest request(calc.State());
        daz::RecordingCanvas page(630, 891);
        daz::DrawReportPage(page, request, 630, 891);
    }
    return 0;
}
