// The doorset path: door data sections (Uf and sight width in mm per section row) turned into
// frame areas and a glazing-edge length at the type's reference size, then the totals, the
// BR443 U value and the doorset energy rating (DSER).
//
// Each type has its own formulas for the areas a_j (m², mm products x 10^-6) of sections j = 1..8
// and the edge length E (m, mm sums x 0.001). Section 1 is the outer frame running round three
// sides; a hinge door's 254 mm lock box is taken out of the outer frame or the meeting section.
// A formula set applies only when its required widths are above 0; otherwise all areas and E stay
// 0 and the door is "not determined".
#include "calc/Doorset.h"

#include <algorithm>
#include <optional>

#include "calc/FrameAreas.h"
#include "calc/NotRated.h"
#include "calc/Rating.h"
#include "calc/Totals.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"

namespace daz {

namespace {

constexpr std::string_view kLockBoxText = "*254mm Lock Box";
constexpr int kSections = kFrameRecordCount;  // sections 9 and 10 have no grid row

// Section areas [1..10] and the glazing-edge length of the door at its reference size.
struct DoorShapeMm {
    std::array<double, kSections + 1> areaMm2{};
    double edgeMm = 0;
    bool lockBox = false;
};

struct DoorShape {
    std::array<double, kSections + 1> areaM2{};
    double edgeM = 0;
    bool lockBox = false;
};

// Widths w[1..8] in mm (w[0] unused).
using Widths = std::array<double, kDoorSectionRows + 1>;

bool AllAboveZero(const Widths& w, std::initializer_list<int> required) {
    for (int j : required) {
        if (!(w[static_cast<size_t>(j)] > 0))
            return false;
    }
    return true;
}

// The per-type formulas for a door of W x H mm (the reference size is the type's own); nothing
// when a required width is not above 0. Every length along the door scales with its size; sight
// widths and the lock box stay as they are.
std::optional<DoorShapeMm> ShapeMm(ProductType type, const Widths& w, double W, double H) {
    const double w1 = w[1], w2 = w[2], w3 = w[3], w4 = w[4], w5 = w[5], w6 = w[6], w7 = w[7];
    DoorShapeMm s;
    auto& a = s.areaMm2;
    switch (type) {
        case ProductType::Patio:
            if (!AllAboveZero(w, {1, 2, 3, 4, 5, 6, 7}))
                return std::nullopt;
            std::ranges::copy(PatioFrameAreasMm2({w1, w2, w3, w4, w5, w6, w7}, W, H),
                              a.begin() + 1);
            s.edgeMm = 2 * (W - w1 - w7 - w5) + 2 * (H - w2 - w3) + 2 * (H - w4 - w6);
            return s;
        case ProductType::BiFold:
            if (!AllAboveZero(w, {1, 2, 3, 4}))
                return std::nullopt;
            std::ranges::copy(BiFoldFrameAreasMm2({w1, w2, w3, w4}, W, H), a.begin() + 1);
            s.edgeMm = 2 * (W - 2 * w1 - 2 * w3) + 6 * (H - w4 - w2);
            return s;
        case ProductType::VerticalSlider:
            if (!AllAboveZero(w, {1, 2, 3, 4, 5}))
                return std::nullopt;
            std::ranges::copy(VerticalSliderFrameAreasMm2({w1, w2, w3, w4, w5}, W, H),
                              a.begin() + 1);
            s.edgeMm = 2 * (W - 2 * w2) + 2 * (W - 2 * w3) + 2 * (H - w1 - w5 - w4);
            return s;
        case ProductType::HingeDoorSingle: {
            const double D = W - 2 * w1;  // sash width inside the outer frame
            if (w6 != 0) {
                if (!AllAboveZero(w, {1, 2, 5, 6}))
                    return std::nullopt;
                a[1] = (D + 2 * H - kLockBoxMm) * w1;
                a[2] = D * w2;
                a[5] = 2 * w5 * D;
                a[6] = kLockBoxMm * w6;
                s.edgeMm = 4 * D + 2 * (D - w6) + 2 * (H - w1 - w2 - 2 * w5);
                s.lockBox = true;
                return s;
            }
            if (!AllAboveZero(w, {1, 2, 5}))
                return std::nullopt;
            a[1] = (D + 2 * H) * w1;
            a[2] = D * w2;
            a[5] = w5 * D;
            s.edgeMm = 4 * D + 2 * (H - w1 - w2 - w5);
            return s;
        }
        case ProductType::HingeDoorDouble: {
            const double F = W - 2 * w1;  // width of both leaves inside the outer frame
            if (w7 != 0) {
                if (!AllAboveZero(w, {1, 2, 3, 5, 7}))
                    return std::nullopt;
                a[1] = (F + 2 * H) * w1;
                a[2] = F * w2;
                a[3] = (H - w1 - w4 - kLockBoxMm) * w3;
                a[5] = 2 * w5 * F;
                a[7] = kLockBoxMm * w7;
                s.edgeMm = 4 * (F - w3) + 2 * (F - w2) + 4 * (H - w1 - w2 - w5);
                s.lockBox = true;
                return s;
            }
            if (!AllAboveZero(w, {1, 2, 3}))
                return std::nullopt;
            a[1] = (F + 2 * H) * w1;
            a[2] = F * w2;
            a[3] = (H - w1 - w4) * w3;
            s.edgeMm = 2 * (F - w3) + 4 * (H - w1 - w2);
            return s;
        }
        default:
            return std::nullopt;
    }
}

DoorShape Shape(ProductType type, const Widths& w, SizeMm size) {
    DoorShape shape;
    const auto mm = ShapeMm(type, w, size.width, size.height);
    if (!mm)
        return shape;
    for (size_t j = 0; j < shape.areaM2.size(); ++j)
        shape.areaM2[j] = mm->areaMm2[j] * 1e-6;
    shape.edgeM = mm->edgeMm * 0.001;
    shape.lockBox = mm->lockBox;
    return shape;
}

Widths WidthsOf(const DoorSectionGrid& grid) {
    Widths w{};
    for (size_t j = 1; j <= kDoorSectionRows; ++j)
        w[j] = ReadNumber(grid.width[j - 1], 0);
    return w;
}

// The section areas and edge length (record 0) exactly as the doorset path stores them.
void StoreShape(const DoorShape& shape, FrameRecords& records) {
    for (size_t j = 1; j <= kSections; ++j) {
        records[j - 1].areaMm2 = shape.areaM2[j] * 1e6;
        records[j - 1].lengthMm = 0;
    }
    records[0].lengthMm = shape.edgeM * 1000;
}

}  // namespace

double DoorFrameAreaMm2(ProductType type, const DoorSectionGrid& grid) {
    const DoorShape shape = Shape(type, WidthsOf(grid), ReferenceSize(type));
    // Summed as the frame records hold them, so the answer is the records' to the last bit.
    double areaMm2 = 0;
    for (size_t j = 1; j <= kSections; ++j)
        areaMm2 += shape.areaM2[j] * 1e6;
    return areaMm2;
}

bool LayDoorSections(ProductType type, FrameRecords& records, SizeMm size) {
    Widths w{};
    for (size_t j = 1; j <= kDoorSectionRows; ++j)
        w[j] = records[j - 1].widthMm;
    StoreShape(Shape(type, w, size), records);
    return ShapeMm(type, w, size.width, size.height).has_value();
}

DoorsetResult CalculateDoorset(CalcState& state, DoorSectionGrid& grid) {
    std::array<double, kSections + 1> uf{};
    for (size_t j = 1; j <= kDoorSectionRows; ++j)
        uf[j] = ReadNumber(grid.uf[j - 1], 0);
    const Widths w = WidthsOf(grid);
    const SizeMm size = ReferenceSize(state.type);
    const DoorShape shape = Shape(state.type, w, size);

    for (size_t j = 1; j <= kSections; ++j) {
        FrameRecord& r = state.records[j - 1];
        r.name = "Section " + std::to_string(j);
        r.uf = uf[j];
        r.widthMm = j < w.size() ? w[j] : 0;
    }
    StoreShape(shape, state.records);

    CalculateTotals(state);
    for (size_t j = 1; j <= kDoorSectionRows; ++j)
        grid.areaText[j - 1] = FormatGeneral(shape.areaM2[j]);

    const double windowArea = size.width * size.height * 1e-6;
    double frameArea = 0;
    double ufArea = 0;
    for (size_t j = 1; j <= kSections; ++j) {
        frameArea += shape.areaM2[j];
        ufArea += uf[j] * shape.areaM2[j];
    }
    const double glassArea = windowArea - frameArea;
    const double airLeakageTerm = ReadNumber(state.airLeakageText, -1) * 0.0165 * 2.54;
    const double ug = ReadNumber(state.glassUgText, 0);
    const double g = ReadNumber(state.glassGText, -1);
    const double gasketMm = ReadNumber(state.gasketWidthText, -1);
    const double psi = state.records[0].psi;

    DoorsetResult result;
    result.lockBox = shape.lockBox ? std::string(kLockBoxText) : std::string();
    if (windowArea == 0 || frameArea == 0 || ug == 0) {
        state.performanceDetermined = false;
        return result;
    }
    state.performanceDetermined = true;
    // The frame is determined, but a glass the rating cannot take gives no DSER to show.
    if (!GlassNotRatedReason(state.glassUgText, state.glassGText).empty())
        return result;
    // Over the door's own area, not the 1.8204 m² that the window rating uses.
    const double gasketFraction = shape.edgeM * gasketMm * 0.001 / windowArea;
    const double u = UValueBR443(state, ug, psi);
    const double frameFraction = state.type == ProductType::VerticalSlider
                                     ? kVerticalSliderFrameFraction
                                     : frameArea / windowArea;
    const bool noSolarTerm = state.type == ProductType::HingeDoorSingle;
    const double dser = noSolarTerm ? (u + airLeakageTerm) * -68.5
                                    : 218.6 * g * 0.9 * (1 - frameFraction - gasketFraction) -
                                          (u + airLeakageTerm) * 68.5;

    result.frame = FormatGeneral(frameArea / windowArea);
    result.glass = FormatGeneral(glassArea / windowArea);
    result.edge = FormatGeneral(shape.edgeM / windowArea);
    result.meanUf = FormatGeneral(ufArea / frameArea);
    result.ug = FormatGeneral(ug);
    result.psi = FormatGeneral(psi);
    result.ud = FormatGeneral(u);
    result.dser = FormatGeneral(dser);
    result.dserBand = std::string(RatingBand(dser, noSolarTerm));
    return result;
}

DoorSectionGrid FetchDoorSections(const Dataset& dataset, std::string_view c1, std::string_view c2,
                                  std::string_view c3) {
    const std::string key = std::string(c1) + "+" + std::string(c2) + "+" + std::string(c3);
    const std::string secondForm = key + "+" + std::string(c2);
    // Field 0 compared as written (not in upper case); the last matching line is the record.
    std::optional<std::string_view> record;
    for (const std::string_view line : dataset.Lines(Section::DoorData)) {
        const std::string_view field0 = FieldViewAt(line, 0);
        if (field0 == key || field0 == secondForm)
            record = line;
    }
    DoorSectionGrid grid;
    if (!record)
        return grid;
    for (int r = 1; r <= kDoorSectionRows; ++r) {
        grid.uf[static_cast<size_t>(r - 1)] = FieldAt(*record, 2 * r - 1);
        grid.width[static_cast<size_t>(r - 1)] = FieldAt(*record, 2 * r);
    }
    return grid;
}

std::string DoorSaveLine(std::string_view c1, std::string_view c2, std::string_view c3,
                         const DoorSectionGrid& grid) {
    std::string line = std::string(c1) + "+" + std::string(c2) + "+" + std::string(c3);
    for (size_t r = 0; r < kDoorSectionRows; ++r)
        line += "," + grid.uf[r] + "," + grid.width[r];
    // The editor writes one row past its last section row, which is always empty.
    line += ",,";
    return line;
}

}  // namespace daz
