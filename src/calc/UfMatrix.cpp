// The Uf matrices of the frame data editor: every frame combination of one system looked up in
// the window data, showing field 1 (Uf) of the line found, or "?" (the field reader gives the
// whole "?" back) where there is none.
#include "calc/UfMatrix.h"

#include "calc/SectionLookup.h"
#include "core/Fields.h"
#include "core/Text.h"

namespace daz {

namespace {

// The comma fields of a list line, trimmed, up to the first empty one.
std::vector<std::string> CodeList(std::string_view line) {
    std::vector<std::string> codes;
    for (int n = 0;; ++n) {
        std::string code = Trim(StrictFieldAt(line, n));
        if (code.empty())
            break;
        codes.push_back(std::move(code));
    }
    return codes;
}

std::string UfOf(const std::string& line) {
    return FieldAt(line, 1);
}

}  // namespace

UfMatrices BuildUfMatrices(const Dataset& dataset, std::string_view systemName,
                           std::string_view bead) {
    UfMatrices m;
    m.systemName = std::string(systemName);
    // A name may head several blocks (one system offered as two product types): the first wins,
    // so the matrices of a name do not change when a later type reuses it.
    const SystemBlock* block = nullptr;
    for (const SystemBlock& b : dataset.Get<SystemTable>().blocks) {
        if (b.name == systemName) {
            block = &b;
            break;
        }
    }
    if (block == nullptr)
        return m;
    m.outerCodes = CodeList(block->listLines[0]);
    m.ventCodes = CodeList(block->listLines[1]);
    m.transomCodes = CodeList(block->listLines[2]);

    for (const std::string& outer : m.outerCodes)
        m.fixedLight.push_back(UfOf(SectionLookupLine(dataset, 1, outer, "", "", bead)));

    for (const std::string& outer : m.outerCodes) {
        auto& row = m.openingLight.emplace_back();
        for (const std::string& vent : m.ventCodes)
            row.push_back(UfOf(SectionLookupLine(dataset, 2, outer, vent, "", bead)));
    }

    // The mullion row of transom r is looked up with the outer frame code that stands in the
    // same row of the outer frame x vent frame matrix (empty below its last row). The mullion
    // keys hold no outer frame code, so the result is the same whichever code it is.
    for (size_t r = 0; r < m.transomCodes.size(); ++r) {
        const std::string_view outer =
            r < m.outerCodes.size() ? std::string_view(m.outerCodes[r]) : std::string_view();
        auto& row = m.mullion.emplace_back();
        for (const std::string& vent : m.ventCodes) {
            row.push_back(
                UfOf(SectionLookupLine(dataset, 3, outer, vent, m.transomCodes[r], bead)));
        }
    }
    return m;
}

}  // namespace daz
