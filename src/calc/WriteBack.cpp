// "Write Uf": the window data lines that the frame data editor appends for its edited boxes.
// Appended lines come after the older ones and so win every later lookup. Widths are typed in mm
// and stored in metres.
#include "calc/WriteBack.h"

#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {

namespace {

std::string Metres(double mm) {
    return FormatGeneral(mm / 1000);
}

// Collects the boxes that do not read as numbers, for one message naming them all.
class BoxCheck {
  public:
    double Read(const std::string& text, std::string_view what) {
        const auto value = ParseNumber(text);
        if (!value) {
            if (!problems_.empty())
                problems_ += "; ";
            problems_ += "the " + std::string(what) + " box holds \"" + text + "\"";
        }
        return value.value_or(0);
    }
    bool Failed() const { return !problems_.empty(); }
    std::string Message() const {
        return "Nothing was written to the window data: " + problems_ + ", which is not a number.";
    }

  private:
    std::string problems_;
};

}  // namespace

std::vector<std::string> WindowWriteBackLines(std::string_view c1, std::string_view c2,
                                              std::string_view c3, std::string_view beadText,
                                              const WindowEdits& e, std::string* refusal) {
    std::string bead = beadText.empty() ? std::string("BEAD") : std::string(beadText);
    bead = bead.substr(0, bead.find('/'));
    const std::string outer(c1), vent(c2), transom(c3);

    BoxCheck check;
    std::vector<std::string> lines;
    if (e.uf0Edited || e.width0Edited) {
        check.Read(e.uf0, "outer frame Uf");
        const double width = check.Read(e.width0, "outer frame width");
        lines.push_back(outer + "+" + bead + "," + e.uf0 + "," + Metres(width));
    }
    if (e.uf1Edited || e.width1Edited) {
        check.Read(e.uf1, "vent frame Uf");
        const double width = check.Read(e.width1, "vent frame width");
        lines.push_back(outer + "+" + vent + "+" + bead + "," + e.uf1 + "," + Metres(width));
    }
    if (e.uf2Edited || e.width2Edited || e.width3Edited) {
        // The mullion beside a fixed light is its fixed-side width (record 2) plus the vent-side
        // share (record 3); the mullion between two opening lights is twice that share and has
        // no Uf of its own ("-0").
        check.Read(e.uf2, "mullion Uf");
        const double fixedSide = check.Read(e.width2, "mullion width");
        const double ventSide = check.Read(e.width3, "mullion vent share width");
        lines.push_back(bead + "+" + transom + "+" + vent + "+" + bead + "," + e.uf2 + "," +
                        Metres(ventSide + fixedSide));
        lines.push_back(bead + "+" + vent + "+" + transom + "+" + vent + "+" + bead + ",-0," +
                        Metres(2 * ventSide));
    }
    if (check.Failed()) {
        if (refusal)
            *refusal = check.Message();
        return {};
    }
    if (refusal)
        refusal->clear();
    return lines;
}

}  // namespace daz
