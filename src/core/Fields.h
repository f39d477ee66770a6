// Readers for the comma-separated record lines of the dataset and user files.
// The rules are deliberately lenient and a little odd (last field for an index past the end,
// 1000-character windows, -999 as "no value"); callers rely on every one of them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace daz {

// Field n (from 0) of a record line: skips n commas, keeping only the next 1000 characters
// after each skipped comma; when the commas run out first, the last remaining field is returned.
std::string FieldAt(std::string_view line, int n);
// The same as a view into `line`.
std::string_view FieldViewAt(std::string_view line, int n);
// Fields 0 to fields.size() - 1 of `line`, each as FieldViewAt reads it, in one walk of the line.
void FieldViewsAt(std::string_view line, std::span<std::string_view> fields);

// As FieldAt on the line with a "," appended, so an index past the last field gives "".
std::string StrictFieldAt(std::string_view line, int n);
// The same as a view into `line`.
std::string_view StrictFieldViewAt(std::string_view line, int n);

// The first n whose trimmed strict field is empty.
int StrictFieldCount(std::string_view line);

// The trimmed strict fields 0, 1, ... before the first empty one, read in one pass. Past its
// 1000-character window a line can run out of commas: the field reader would then give its last
// field for every later number, so the list ends there instead of repeating it.
std::vector<std::string> StrictFieldsUntilEmpty(std::string_view line);

// The number reader: a decimal number with "." as the point, no leading point, no exponent,
// not -999 (the dataset's "no value"). nullopt where the reader would fall back to its default.
std::optional<double> ParseNumber(std::string_view text);

// The number reader with the caller's default.
inline double ReadNumber(std::string_view text, double defaultValue) {
    return ParseNumber(text).value_or(defaultValue);
}

// A whole number in decimal text with an optional sign (surrounding blanks allowed);
// nullopt when the text is not one or does not fit in 32 bits.
std::optional<int> ParseWholeNumber(std::string_view text);

// Removes a leading marker character ("~", "*", ...: anything but a letter or a digit).
std::string StripMarker(std::string_view name);
std::string_view StripMarkerView(std::string_view name);  // the same, a view into `name`
bool HasMarker(std::string_view name);

}  // namespace daz
