// The rules of a user glass entry: the specification composed from the make-up boxes, the checks
// of the four entry boxes with their messages, the g value as a fraction, and the saved record.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace daz {

// The messages of the entry check, in the order they are collected.
inline constexpr std::string_view kSpecificationMissing = "Specification must be specified\n";
inline constexpr std::string_view kSupplierMissing = "Supplier must be specified\n";
inline constexpr std::string_view kGValueOutOfRange = "g Value must be between 0 and 1\n";
inline constexpr std::string_view kCentrePaneOutOfRange =
    "Centre Pane Value must be between 0.1 and 6";
// A comma or a line break would split the saved record line and shift its fields.
inline constexpr std::string_view kSpecificationBadCharacter =
    "Specification must not contain a comma or a line break\n";
inline constexpr std::string_view kSupplierBadCharacter =
    "Supplier must not contain a comma or a line break\n";
inline constexpr std::string_view kInvalidEntryHeading = "ERROR Invalid Entry:\n\n";

// The make-up boxes (pane, cavity, pane[, cavity, pane]) joined by "/", two spaces, then the
// description: 4, 16, 4 and "Low-E" give "4/16/4  Low-E". Each box is written back as plain
// decimal text ("6.40" -> "6.4"); a box without a positive number becomes "X" in a cavity's
// place and "4" in the first or last pane's.
std::string ComposeSpecification(const std::array<std::string, 5>& boxes, bool triple,
                                 std::string_view description);

// Which of the four boxes pass, and the messages of those that fail.
struct GlassEntryCheck {
    bool descriptionOk = true;
    bool supplierOk = true;
    bool gValueOk = true;
    bool centrePaneOk = true;
    std::string messages;
};

// g passes above 0 and below 100 (above 1 it is read as a percentage); Ug above 0.1 and below 6.
GlassEntryCheck CheckGlassEntry(std::string_view description, std::string_view supplier,
                                std::string_view gValue, std::string_view centrePane);

// The g value the main window gets while the user types: a percentage (above 1, below 100) as a
// fraction; "-1" for anything that is not above 0 and below 1 then.
std::string LiveGValue(std::string_view gValue);

// The g value as saved: above 1 it is a percentage and becomes its fraction ("74" -> "0.74");
// otherwise the text stays as typed.
std::string SavedGValue(std::string_view gValue);

// One line of the user glass list; field 4 (a unit's own spacer psi) stays empty.
std::string GlassRecord(std::string_view spec, std::string_view supplier,
                        std::string_view centrePane, std::string_view gValue,
                        std::string_view report);

}  // namespace daz
