#include "selection/ProductModel.h"

#include <optional>
#include <utility>

#include "calc/GlassEdgePsi.h"
#include "calc/PaneGeometry.h"
#include "calc/Totals.h"
#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

namespace {
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
}  // namespace

ProductModel::ProductModel(const Dataset& dataset, Calculation& calculation)
    : dataset_(dataset), calc_(calculation) {}

const SystemBlock* ProductModel::CurrentBlock() const {
    for (const auto& b : dataset_.Get<SystemTable>().blocks) {
        if (b.header == systems.Text())
            return &b;
    }
    return nullptr;
}

void ProductModel::LoadTypes(std::string_view preferred) {
    // Read before the list is cleared: callers pass the current type's own text.
    const std::string wanted = StripMarker(preferred);
    types.Clear();
    for (const auto& b : dataset_.Get<SystemTable>().blocks) {
        const std::string marker = HasMarker(b.name) ? "*" : "";
        bool exists = false;
        for (auto& entry : types.items) {
            if (StripMarkerView(entry) == b.type) {
                exists = true;
                if (marker.empty())
                    entry = b.type;  // an unmarked system removes the "*"
            }
        }
        if (exists)
            continue;
        if (visibility.showAllData)
            types.items.push_back(marker + b.type);
        else if (marker.empty())
            types.items.push_back(b.type);
        else if (SystemOffered(b.name, visibility))
            types.items.push_back("*" + b.type);
    }
    types.SelectIndex(0);
    for (size_t i = 0; i < types.items.size(); ++i) {
        if (StripMarker(types.items[i]) == wanted) {
            types.SelectIndex(static_cast<int>(i));
            break;
        }
    }
    TypeChange();
}

void ProductModel::TypeChange() {
    const std::string type = StripMarker(types.Text());
    calc_.SetProductType(ProductTypeFromName(type));
    calc_.State().geometry.productType = type;
    systems.Clear();
    for (const auto& b : dataset_.Get<SystemTable>().blocks) {
        if (b.type == type && SystemOffered(b.name, visibility))
            systems.items.push_back(b.header);
    }
    const std::string last = lastSystemFor ? lastSystemFor(types.Text()) : std::string();
    if (!systems.SelectText(last))
        systems.SelectIndex(0);
    SystemChange();
}

void ProductModel::SystemChange() {
    if (rememberSystemFor)
        rememberSystemFor(types.Text(), systems.Text());
    CalcState& s = calc_.State();
    if (s.type == ProductType::VerticalSlider) {
        s.verticalSliderMode = true;
        SetVerticalSlider(s.records);
        calc_.Recalculate();
    } else {
        s.verticalSliderMode = false;
        calc_.SetWindowRecordNames();
    }
    for (auto& list : sections)
        list.Clear();
    const SystemBlock* block = CurrentBlock();
    if (block) {
        for (size_t k = 0; k < 4; ++k) {
            for (const auto& name : block->List(k)) {
                if (SectionOffered(name, visibility))
                    sections[k].items.push_back(name);
            }
        }
    }
    for (auto& list : sections)
        list.SelectIndex(0);
    s.airLeakageText = block ? FieldAt(block->header, 1) : std::string();
    FrameSectionChange(false);
    if (afterSystemChange)
        afterSystemChange();
}

void ProductModel::SetCaptions() {
    for (size_t k = 0; k < 3; ++k)
        calc_.captions[k] = sections[k].Text();
}

void ProductModel::FrameSectionChange(bool fromOuterList) {
    CalcState& s = calc_.State();
    lookup = SectionLookupResult{};
    s.performanceDetermined = false;
    ClearTotals(s);
    SetCaptions();
    if (s.doorStyleCalc) {
        doorGrid =
            FetchDoorSections(dataset_, sections[0].Text(), sections[1].Text(), sections[2].Text());
        doorResult = calc_.RunDoorset(doorGrid);
    } else if (!s.verticalSliderMode) {
        lookup = SectionLookup(dataset_, sections[0].Text(), sections[1].Text(), sections[2].Text(),
                               sections[3].Text());
        calc_.FillWindowRecords(lookup.lines);
        s.performanceDetermined = !lookup.lines[0].empty() && !lookup.lines[1].empty() &&
                                  !lookup.lines[2].empty() && !lookup.lines[3].empty();
        calc_.Recalculate();
    }
    if (fromOuterList)
        HuntNPD();
    SyncFoam();
    if (afterFrameSectionChange)
        afterFrameSectionChange();
}

void ProductModel::SyncFoam() {
    const std::string& outer = sections[0].Text();
    withFoam = EndsWith(outer, "F") || outer.rfind("EF", 0) == 0 || outer.rfind("UL", 0) == 0;
}

void ProductModel::OptionsChange() {
    calc_.State().gasketWidthText = lowProfileGaskets ? "0" : "5";
    const std::string outer = sections[0].Text();
    if (withFoam && !Contains(outer, "F")) {
        for (size_t k = 0; k < 3; ++k)
            sections[k].SelectText(sections[k].Text() + "F");
    } else if (!withFoam && Contains(outer, "F")) {
        for (size_t k = 0; k < 3; ++k) {
            const std::string& text = sections[k].Text();
            if (!text.empty())
                sections[k].SelectText(std::string_view(text).substr(0, text.size() - 1));
        }
    }
    SyncFoam();
    FrameSectionChange(false);
}

bool ProductModel::SelectSection(int list, std::string_view text) {
    if (list < 0 || list > 3 || !sections[static_cast<size_t>(list)].SelectText(text))
        return false;
    FrameSectionChange(list == 0);
    return true;
}

bool ProductModel::FrameDataFound() const {
    const CalcState& s = calc_.State();
    if (!s.doorStyleCalc)
        return s.performanceDetermined;
    // A door is determined only with a glass too: without one it still has its frame areas.
    double frameAreaMm2 = 0;
    for (const FrameRecord& r : s.records)
        frameAreaMm2 += r.areaMm2;
    return frameAreaMm2 > 0;
}

bool ProductModel::ProbeFrameData() const {
    const CalcState& s = calc_.State();
    if (s.doorStyleCalc) {
        const DoorSectionGrid grid =
            FetchDoorSections(dataset_, sections[0].Text(), sections[1].Text(), sections[2].Text());
        return DoorFrameAreaMm2(s.type, grid) > 0;
    }
    if (s.verticalSliderMode)
        return false;
    const SectionLookupResult found = SectionLookup(
        dataset_, sections[0].Text(), sections[1].Text(), sections[2].Text(), sections[3].Text());
    return !found.lines[0].empty() && !found.lines[1].empty() && !found.lines[2].empty() &&
           !found.lines[3].empty();
}

void ProductModel::HuntNPD() {
    if (FrameDataFound())
        return;
    auto& outer = sections[0];
    auto& vent = sections[1];
    auto& transom = sections[2];
    const int transomCount = static_cast<int>(transom.items.size());
    const int ventCount = static_cast<int>(vent.items.size());
    // Each combination is tried by its lookup alone; the product is worked out once, for the
    // combination tried last, which leaves it exactly as a recalculation per try would.
    bool found = false;
    std::optional<std::pair<int, int>> tried;  // the vent and transom of the last try
    const auto tryChoice = [&] {
        found = ProbeFrameData();
        tried = {vent.index, transom.index};
    };
    if (outer.index < transomCount) {
        for (int i = -1; i < transomCount && !found; ++i) {
            if (i >= 0)
                vent.SelectIndex(outer.index);
            tryChoice();
            transom.SelectIndex(i);
            for (int j = 0; j < ventCount && !found; ++j) {
                vent.SelectIndex(j);
                tryChoice();
            }
        }
    } else {
        for (int t = transomCount - 1; t >= 0 && !found; --t) {
            for (int v = ventCount - 1; v >= 0 && !found; --v) {
                transom.SelectIndex(t);
                vent.SelectIndex(v);
                tryChoice();
            }
        }
    }
    if (!tried)
        return;
    // The lists may have moved on after the last try (the transom is chosen after its first
    // try): they keep where the search left them.
    const int ventLeft = vent.index;
    const int transomLeft = transom.index;
    vent.index = tried->first;
    transom.index = tried->second;
    FrameSectionChange(false);
    vent.index = ventLeft;
    transom.index = transomLeft;
}

void ProductModel::LoadSpacers() {
    spacers.Clear();
    spacers.items = dataset_.Lines(Section::Spacer).NonBlankList();
    double lowest = 99;
    for (size_t i = 0; i < spacers.items.size(); ++i) {
        const double psi = ReadNumber(FieldAt(spacers.items[i], 2), 0.111);
        if (psi < lowest) {
            lowest = psi;
            spacers.index = static_cast<int>(i);
        }
    }
}

void ProductModel::SpacerChange(bool recalculate) {
    calc_.SetEdgePsi(GlassEdgePsi(glassSpec, glassSupplier, spacers.Text()));
    if (recalculate)
        Recalculate();
}

void ProductModel::Recalculate() {
    // The doorset's figures, and whether the door is determined at all, follow the glass, the
    // psi and the panel: they are worked out again from the door data the sections fetched, so
    // nothing of the glass chosen before survives.
    if (calc_.State().doorStyleCalc)
        doorResult = calc_.RunDoorset(doorGrid);
    else
        calc_.Recalculate();
}

void ProductModel::SelectGlass(std::string_view line) {
    // A field the line does not have is empty, never another field of it.
    glassSpec = StrictFieldAt(line, 0);
    glassSupplier = StrictFieldAt(line, 1);
    calc_.State().glassUgText = StrictFieldAt(line, 2);
    calc_.State().glassGText = StrictFieldAt(line, 3);
    glassReport = StrictFieldAt(line, 5);
    SpacerChange(true);
}

void ProductModel::SelectPanel(int index) {
    const auto& lines = dataset_.Lines(Section::Panel);
    const std::string line = index >= 0 && index < static_cast<int>(lines.size())
                                 ? std::string(lines[static_cast<size_t>(index)]) + ","
                                 : std::string();
    auto& g = calc_.State().geometry;
    g.panelPsi = ReadNumber(FieldAt(line, 4), 0);
    g.panelU = ReadNumber(FieldAt(line, 3), 0);
    g.panelDescription = FieldAt(line, 0) + " " + FieldAt(line, 1);
    SpacerChange(true);
}

void ProductModel::SetInfill(Infill infill) {
    calc_.State().infill = infill;
    CalculateTotals(calc_.State());
}

}  // namespace daz
