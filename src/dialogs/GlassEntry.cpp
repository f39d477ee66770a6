#include "dialogs/GlassEntry.h"

#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"

namespace daz {

namespace {

bool HasRecordBreak(std::string_view text) {
    return text.find_first_of(",\r\n") != std::string_view::npos;
}

}  // namespace

std::string ComposeSpecification(const std::array<std::string, 5>& boxes, bool triple,
                                 std::string_view description) {
    const size_t count = triple ? 5 : 3;
    std::string spec;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            spec += '/';
        // Zero or a negative width is no make-up: written back it would also read as a "-"
        // separator and end the make-up when the name is parsed again.
        const double mm = ReadNumber(boxes[i], -1);
        if (mm > 0)
            spec += FormatGeneral(mm);
        else
            spec += (i == 0 || i + 1 == count) ? "4" : "X";
    }
    spec += "  ";
    spec += description;
    return spec;
}

GlassEntryCheck CheckGlassEntry(std::string_view description, std::string_view supplier,
                                std::string_view gValue, std::string_view centrePane) {
    GlassEntryCheck check;
    if (TrimView(description).empty()) {
        check.descriptionOk = false;
        check.messages += kSpecificationMissing;
    } else if (HasRecordBreak(description)) {
        check.descriptionOk = false;
        check.messages += kSpecificationBadCharacter;
    }
    if (TrimView(supplier).empty()) {
        check.supplierOk = false;
        check.messages += kSupplierMissing;
    } else if (HasRecordBreak(supplier)) {
        check.supplierOk = false;
        check.messages += kSupplierBadCharacter;
    }
    const double g = ReadNumber(gValue, -1);
    if (!(g > 0) || g >= 100) {
        check.gValueOk = false;
        check.messages += kGValueOutOfRange;
    }
    const double ug = ReadNumber(centrePane, -1);
    if (!(ug > 0.1) || ug >= 6) {
        check.centrePaneOk = false;
        check.messages += kCentrePaneOutOfRange;
    }
    return check;
}

std::string LiveGValue(std::string_view gValue) {
    double g = ReadNumber(gValue, -1);
    if (g > 1 && g < 100)
        g /= 100;
    if (!(g > 0 && g < 1))
        g = -1;
    return FormatGeneral(g);
}

std::string SavedGValue(std::string_view gValue) {
    const double g = ReadNumber(gValue, -1);
    return g > 1 ? FormatGeneral(g * 0.01) : std::string(gValue);
}

std::string GlassRecord(std::string_view spec, std::string_view supplier,
                        std::string_view centrePane, std::string_view gValue,
                        std::string_view report) {
    std::string record(spec);
    for (const std::string_view field : {supplier, centrePane, gValue, std::string_view()}) {
        record += ',';
        record += field;
    }
    record += ',';
    record += report;
    return record;
}

}  // namespace daz
