#include "app/ProductChoice.h"

#include "core/Fields.h"

namespace daz {

namespace {

std::vector<std::string> FirstFields(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(FieldAt(line, 0));
    return out;
}

// The infill as the window's buttons name it.
std::string InfillText(const MainForm& form) {
    switch (form.calc().State().infill) {
        case Infill::Glazed:
            return "Glazed";
        case Infill::HalfGlazed:
            return "Half Glazed";
        case Infill::FullPanel:
            break;
    }
    return "Full Panel";
}

}  // namespace

std::string OfferedList(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ", ") + ("\"" + item + "\"");
    return out.empty() ? "none" : out;
}

std::string DescribeChoiceError(const ChoiceError& e, const MainForm& form) {
    const std::string given = "--" + std::string(ChoiceErrorKey(e.what)) + " \"" + e.given + "\"";
    switch (e.what) {
        case ChoiceError::What::Spacer:
            return given + " is not a spacer bar; offered: " + OfferedList(e.offered);
        case ChoiceError::What::System:
            return given + " is not offered for " + form.product().types.Text() +
                   "; offered: " + OfferedList(e.offered);
        case ChoiceError::What::Panel:
            return e.offered.empty()
                       ? "--panel " + e.given + " is not offered: " + form.product().types.Text() +
                             " " + InfillText(form) + " has no door panel to choose"
                       : "--panel " + e.given + " is not offered for " +
                             form.product().types.Text() + " " + InfillText(form) +
                             "; offered: " + OfferedList(e.offered);
        default:
            return given + " is not offered; offered: " + OfferedList(e.offered);
    }
}

std::optional<Infill> InfillFromWord(std::string_view word) {
    if (word == "glazed")
        return Infill::Glazed;
    if (word == "half")
        return Infill::HalfGlazed;
    if (word == "panel")
        return Infill::FullPanel;
    return std::nullopt;
}

std::optional<UMethod> MethodFromWord(std::string_view word) {
    if (word == "br443")
        return UMethod::BR443;
    if (word == "en14351")
        return UMethod::EN14351;
    if (word == "docl")
        return UMethod::DocL;
    return std::nullopt;
}

std::string_view InfillWord(Infill infill) {
    switch (infill) {
        case Infill::Glazed:
            return "glazed";
        case Infill::HalfGlazed:
            return "half";
        case Infill::FullPanel:
            break;
    }
    return "panel";
}

std::string_view MethodWord(UMethod method) {
    switch (method) {
        case UMethod::BR443:
            return "br443";
        case UMethod::EN14351:
            return "en14351";
        case UMethod::DocL:
            break;
    }
    return "docl";
}

std::string_view ChoiceErrorKey(ChoiceError::What what) {
    switch (what) {
        case ChoiceError::What::Type:
            return "type";
        case ChoiceError::What::System:
            return "system";
        case ChoiceError::What::Outer:
            return "outer";
        case ChoiceError::What::Vent:
            return "vent";
        case ChoiceError::What::Transom:
            return "transom";
        case ChoiceError::What::Bead:
            return "bead";
        case ChoiceError::What::Spacer:
            return "spacer";
        case ChoiceError::What::Panel:
            break;
    }
    return "panel";
}

std::optional<ChoiceError> ApplyProductChoice(MainForm& form, const ProductChoice& choice) {
    using What = ChoiceError::What;
    const ProductModel& m = form.product();
    if (choice.showAll)
        form.ShowAllData();
    if (choice.showLegacy)
        form.ShowLegacyChange(true);

    if (choice.spacer) {
        const auto names = FirstFields(m.spacers.items);
        const auto it = std::find(names.begin(), names.end(), *choice.spacer);
        if (it == names.end())
            return ChoiceError{What::Spacer, *choice.spacer, names};
        form.SpacerChange(static_cast<int>(it - names.begin()));
    }

    if (choice.glassLine) {
        // As a user finds it: under its supplier's tab when there is one.
        const std::string supplier = FieldAt(*choice.glassLine, 1);
        const auto& suppliers = form.glass().grid().supplierChoice.items;
        const auto it = std::find(suppliers.begin(), suppliers.end(), supplier);
        if (it != suppliers.end() && supplier != form.glass().grid().supplierChoice.Text())
            form.SupplierChange(static_cast<int>(it - suppliers.begin()));
        form.SelectGlassLine(*choice.glassLine);
    }

    int typeIndex = -1;
    for (size_t i = 0; i < m.types.items.size() && typeIndex < 0; ++i) {
        if (StripMarker(m.types.items[i]) == StripMarker(choice.type))
            typeIndex = static_cast<int>(i);
    }
    if (typeIndex < 0)
        return ChoiceError{What::Type, choice.type, m.types.items};
    form.TypeChange(typeIndex);

    if (!choice.system.empty() || !choice.systemFromType) {
        const auto systemNames = FirstFields(m.systems.items);
        int systemIndex = -1;
        for (size_t i = 0; i < systemNames.size() && systemIndex < 0; ++i) {
            if (systemNames[i] == choice.system || StripMarker(systemNames[i]) == choice.system)
                systemIndex = static_cast<int>(i);
        }
        if (systemIndex < 0)
            return ChoiceError{What::System, choice.system, systemNames};
        form.SystemChange(systemIndex);
    }

    const What lists[] = {What::Outer, What::Vent, What::Transom, What::Bead};
    for (size_t k = 0; k < 4; ++k) {
        if (!choice.sections[k])
            continue;
        const auto& items = m.sections[k].items;
        const auto it = std::find(items.begin(), items.end(), *choice.sections[k]);
        if (it == items.end())
            return ChoiceError{lists[k], *choice.sections[k], items};
        form.SectionChange(static_cast<int>(k), static_cast<int>(it - items.begin()));
    }

    if (choice.lowProfileGaskets || choice.withFoam)
        form.OptionsChange(choice.lowProfileGaskets, choice.withFoam || m.withFoam);

    if (choice.infill)
        form.InfillChange(*choice.infill);
    if (choice.panel) {
        // The panels the window's grid offers for this type and infill.
        const CalcState& s = form.calc().State();
        const size_t offered = OfferedPanelCount(s.panelChoiceShown, s.infill,
                                                 form.dataset().Lines(Section::Panel).size());
        if (*choice.panel < 0 || *choice.panel >= static_cast<int>(offered)) {
            std::vector<std::string> panels;
            for (size_t i = 0; i < offered; ++i)
                panels.push_back(std::to_string(i));
            return ChoiceError{What::Panel, std::to_string(*choice.panel), panels};
        }
        form.PanelChange(*choice.panel + 1);
    }
    if (choice.method)
        form.MethodChange(*choice.method);
    return std::nullopt;
}

}  // namespace daz
