#include "calc/SchemeLabel.h"

#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

std::string SchemeSystemName(std::string_view systemListText) {
    std::string name = ToUpperAscii(Trim(FieldAt(systemListText, 0)));
    if (const size_t paren = name.find('('); paren != std::string::npos)
        name.resize(paren);
    return name;
}

std::string SchemeLabelNumber(const Dataset& dataset, std::string_view systemName,
                              std::string_view typeCaption, std::string_view bandText) {
    int column = 0;
    if (bandText == "A")
        column = 1;
    else if (bandText == "B")
        column = 2;
    else if (bandText == "C")
        column = 3;
    const auto& rows = dataset.Get<SelTable>().rows;
    const std::string withType =
        ToUpperAscii(std::string(systemName) + "+" + std::string(typeCaption));
    const std::string alone = ToUpperAscii(systemName);
    const SelRecord* found = nullptr;
    for (const auto& r : rows) {
        if (r.keyUpper == withType)
            found = &r;
    }
    if (!found) {
        for (const auto& r : rows) {
            if (r.keyUpper == alone)
                found = &r;
        }
    }
    if (!found || column == 0)
        return "";
    return found->values[static_cast<size_t>(column - 1)];
}

}  // namespace daz
