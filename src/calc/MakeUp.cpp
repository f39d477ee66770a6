// Reading the make-up "pane/cavity/pane[/cavity/pane]" at the start of a glass specification.
// The rule is the one the glass list and the glass dialog share: up to five numbers, each ended
// by whichever of "/", "-" or a space comes first; the first component that is neither a number
// nor "X" ends the make-up and everything from it on is the description.
#include "calc/MakeUp.h"

#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

MakeUpView ParseMakeUpView(std::string_view specification) {
    MakeUpView m;
    std::string_view rest = specification;
    for (size_t k = 0; k < m.components.size(); ++k) {
        const size_t separator = rest.find_first_of("/- ");
        // Text without a separator ends the make-up: a bare "4/16/6" keeps "6" as description.
        const std::string_view text = separator == std::string_view::npos
                                          ? std::string_view()
                                          : TrimView(rest.substr(0, separator));
        const std::optional<double> value = ParseNumber(text);
        // "X" stands for a value not given (the dialog writes it for an empty cavity); it keeps
        // its place and the make-up goes on after it.
        if (!value && text != "X")
            break;
        m.components[k] = text;
        m.valuesMm[k] = value;
        rest = TrimView(rest.substr(separator + 1));
    }
    if (m.components[0].empty()) {
        m.components[0] = "4";
        m.valuesMm[0] = 4;
    }
    if (m.components[1].empty())
        m.components[1] = "X";
    if (m.components[2].empty()) {
        m.components[2] = "4";
        m.valuesMm[2] = 4;
    }
    m.description = rest;
    m.triple = m.valuesMm[4].has_value();
    return m;
}

MakeUp ParseMakeUp(std::string_view specification) {
    const MakeUpView view = ParseMakeUpView(specification);
    MakeUp m;
    for (size_t k = 0; k < m.components.size(); ++k)
        m.components[k] = std::string(view.components[k]);
    m.description = std::string(view.description);
    m.triple = view.triple;
    return m;
}

std::optional<double> FirstPaneMm(const MakeUpView& m) {
    return m.valuesMm[0];
}

std::optional<double> LastPaneMm(const MakeUpView& m) {
    return m.triple ? m.valuesMm[4] : m.valuesMm[2];
}

std::optional<double> FirstPaneMm(const MakeUp& m) {
    return ParseNumber(m.components[0]);
}

std::optional<double> LastPaneMm(const MakeUp& m) {
    return ParseNumber(m.triple ? m.components[4] : m.components[2]);
}

std::string NormalisedName(const MakeUp& m) {
    const size_t count = m.triple ? 5 : 3;
    std::string name = m.components[0];
    for (size_t k = 1; k < count; ++k) {
        name += '/';
        name += m.components[k];
    }
    name += "  ";
    name += m.description;
    return name;
}

std::optional<double> GlassThicknessMm(std::string_view specification) {
    std::string_view makeUp = specification.substr(0, specification.find(' '));
    double totalMm = 0;
    while (true) {
        const size_t slash = makeUp.find('/');
        const auto part = ParseNumber(makeUp.substr(0, slash));
        if (!part)
            return std::nullopt;
        totalMm += *part;
        if (slash == std::string_view::npos)
            return totalMm;
        makeUp.remove_prefix(slash + 1);
    }
}

}  // namespace daz
