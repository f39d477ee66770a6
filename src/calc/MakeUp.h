// The make-up at the start of a glass specification: pane / cavity / pane [/ cavity / pane] in
// millimetres, then a description, e.g. "4/20/4 Optiwhite/Optitherm S4+".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace daz {

struct MakeUp {
    std::array<std::string, 5> components;  // after defaults: 1 "4", 2 "X", 3 "4" when empty
    std::string description;                // what follows the make-up
    bool triple = false;                    // component 5 is a number
};

MakeUp ParseMakeUp(std::string_view specification);

// The same parse without copies: views into the specification (defaults are literals). For the
// glass grid, which reads the make-up of every row.
struct MakeUpView {
    std::array<std::string_view, 5> components;
    std::array<std::optional<double>, 5> valuesMm;  // the components that are numbers
    std::string_view description;
    bool triple = false;
};

MakeUpView ParseMakeUpView(std::string_view specification);

// First and last pane thickness in mm (the last is component 5 for triple glazing, else 3);
// nullopt when the component is not a number.
std::optional<double> FirstPaneMm(const MakeUp& m);
std::optional<double> LastPaneMm(const MakeUp& m);
std::optional<double> FirstPaneMm(const MakeUpView& m);
std::optional<double> LastPaneMm(const MakeUpView& m);

// Components joined by "/" (five for triple glazing), two spaces, the description.
std::string NormalisedName(const MakeUp& m);

// Sum of the "/" parts of the specification up to its first space; nullopt when any part is not
// a number (4/20/4 -> 28, 4/X/4 -> none).
std::optional<double> GlassThicknessMm(std::string_view specification);

}  // namespace daz
