// "Write Uf": the window data lines that the frame data editor appends for its edited boxes.
// Appended lines come after the older ones and so win every later lookup. Widths are typed in mm
// and stored in metres; a width that does not read as a number is written as 0.
#include "calc/WriteBack.h"

#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {

namespace {

double Mm(const std::string& text) {
    return ReadNumber(text, 0);
}

std::string Metres(double mm) {
    return FormatGeneral(mm / 1000);
}

}  // namespace

std::vector<std::string> WindowWriteBackLines(std::string_view c1, std::string_view c2,
                                              std::string_view c3, std::string_view beadText,
                                              const WindowEdits& e) {
    std::string bead = beadText.empty() ? std::string("BEAD") : std::string(beadText);
    bead = bead.substr(0, bead.find('/'));
    const std::string outer(c1), vent(c2), transom(c3);

    std::vector<std::string> lines;
    if (e.uf0Edited || e.width0Edited)
        lines.push_back(outer + "+" + bead + "," + e.uf0 + "," + Metres(Mm(e.width0)));
    if (e.uf1Edited || e.width1Edited) {
        lines.push_back(outer + "+" + vent + "+" + bead + "," + e.uf1 + "," + Metres(Mm(e.width1)));
    }
    if (e.uf2Edited || e.width2Edited || e.width3Edited) {
        // The mullion beside a fixed light is its fixed-side width (record 2) plus the vent-side
        // share (record 3); the mullion between two opening lights is twice that share and has
        // no Uf of its own ("-0").
        lines.push_back(bead + "+" + transom + "+" + vent + "+" + bead + "," + e.uf2 + "," +
                        Metres(Mm(e.width3) + Mm(e.width2)));
        lines.push_back(bead + "+" + vent + "+" + transom + "+" + vent + "+" + bead + ",-0," +
                        Metres(2 * Mm(e.width3)));
    }
    return lines;
}

}  // namespace daz
