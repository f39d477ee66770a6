// A product described by its choices, as a user makes them in the window after start-up: type,
// system, the four sections, options, glass, spacer bar, door infill and panel, and the U value
// method. Applying it drives the main form's own handlers, so the command line and the window
// rate the same choices the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"

namespace daz {

struct ProductChoice {
    std::string type;    // with or without its "*"
    std::string system;  // system name, with or without its marker
    // An empty system keeps the one the type change chose, as a click on the type would (the
    // window's --type given alone); otherwise an empty system is not offered.
    bool systemFromType = false;
    std::optional<std::string> sections[4];  // outer, vent, transom, bead codes
    std::optional<std::string> glassLine;    // a whole glass record line
    std::optional<std::string> spacer;       // spacer bar name (field 0)
    bool lowProfileGaskets = false;
    bool withFoam = false;  // asks for the foam variant; off keeps what the outer frame says
    std::optional<Infill> infill;
    std::optional<int> panel;  // door panel record, from 0
    std::optional<UMethod> method;
    bool showAll = false;
    bool showLegacy = false;
};

// The words the command line and the screenshot option use: "glazed", "half", "panel";
// "br443", "en14351", "docl". nullopt for any other word.
std::optional<Infill> InfillFromWord(std::string_view word);
std::optional<UMethod> MethodFromWord(std::string_view word);
// The same words the other way round.
std::string_view InfillWord(Infill infill);
std::string_view MethodWord(UMethod method);

// A choice that is not offered, with what is offered instead.
struct ChoiceError {
    enum class What { Type, System, Outer, Vent, Transom, Bead, Spacer, Panel };
    What what;
    std::string given;
    // type and section list texts, system and spacer names, door panel numbers (from 0)
    std::vector<std::string> offered;
};
// The choice's key as the command line's options and an order list's columns name it: "type",
// "system", "outer", "vent", "transom", "bead", "spacer", "panel".
std::string_view ChoiceErrorKey(ChoiceError::What what);

// `items` quoted and joined with ", " as the messages list what is offered; "none" for none.
std::string OfferedList(const std::vector<std::string>& items);

// What the command-line options of a product choice name in `e`, for a message: the option
// ("--system \"X\""), why it is not taken and what is offered instead, in the form's terms.
std::string DescribeChoiceError(const ChoiceError& e, const MainForm& form);

// Applies `choice` to a started form in the window's order (options that show more entries,
// spacer, glass, type, system, sections, options, door infill and panel, method). Returns the
// first choice that is not offered, leaving the form as far as it got.
std::optional<ChoiceError> ApplyProductChoice(MainForm& form, const ProductChoice& choice);

}  // namespace daz
