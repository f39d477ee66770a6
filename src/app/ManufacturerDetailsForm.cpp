#include "app/ManufacturerDetailsForm.h"

#include "core/Text.h"

namespace daz {

namespace {

// Characters of a UTF-8 text (every byte that does not continue a character).
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return true;
    }
    return false;
}

}  // namespace

std::string_view ManufacturerDetailsForm::Caption(Field field) {
    switch (field) {
        case Field::Name:
            return "Manufacturer name";
        case Field::Company:
            return "Company line";
        case Field::Details:
            break;
    }
    return "Details line";
}

std::string_view ManufacturerDetailsForm::WhereShown(Field field) {
    switch (field) {
        case Field::Name:
            return "The rating label's Manufacturer row and the report's manufacturer.";
        case Field::Company:
            return "The scheme label's company line and the report's frame supplier.";
        case Field::Details:
            break;
    }
    return "The line under the values of the label printed on stationery.";
}

std::optional<std::string> ManufacturerDetailsForm::Problem(std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    if (HasControlCharacter(trimmed))
        return "type the text on one line, without tabs or line breaks.";
    if (const std::size_t n = CharacterCount(trimmed); n > kMaxCharacters) {
        return "at most " + std::to_string(kMaxCharacters) +
               " characters fit on the documents; this text has " + std::to_string(n) + ".";
    }
    return std::nullopt;
}

void ManufacturerDetailsForm::FormShow() {
    SetText(Field::Name, settings_.Manufacturer());
    SetText(Field::Company, settings_.Company());
    SetText(Field::Details, settings_.ManufacturerDetails());
    error.clear();
    errorField.reset();
    closeRequested = false;
}

bool ManufacturerDetailsForm::OkClick() {
    error.clear();
    errorField.reset();
    std::array<std::string, 3> trimmed;
    for (const Field field : kFields) {
        if (const auto problem = Problem(Text(field))) {
            error = std::string(Caption(field)) + ": " + *problem;
            errorField = field;
            return false;
        }
        trimmed[Index(field)] = Trim(Text(field));
    }
    texts_ = trimmed;
    settings_.SetManufacturer(Text(Field::Name));
    settings_.SetCompany(Text(Field::Company));
    settings_.SetManufacturerDetails(Text(Field::Details));
    closeRequested = true;
    return true;
}

std::string ManufacturerDetailsForm::LogoText() const {
    const std::string logo = settings_.LogoFile();
    return logo.empty() ? "Neutral logo" : logo;
}

}  // namespace daz
