#include "app/ProductFingerprint.h"

#include "app/ProductChoice.h"
#include "core/Fields.h"
#include "core/Fingerprint.h"

namespace daz {

namespace {

// The layout of the fields below; a new field or a new meaning takes a new name.
constexpr std::string_view kLayout = "daz calculation fingerprint 2";

std::string VersionLine(const Dataset& dataset, size_t index) {
    const auto& lines = dataset.Lines(Section::Version);
    return index < lines.size() ? std::string(lines[index]) : std::string();
}

void AddList(FingerprintBuilder& b, const std::vector<std::string>& texts) {
    b.Add(std::to_string(texts.size()));
    for (const std::string& text : texts)
        b.Add(text);
}

}  // namespace

std::vector<std::string> FrameLinesOf(const CalcState& s, const ProductModel& m) {
    std::vector<std::string> lines;
    if (s.doorStyleCalc) {
        for (size_t r = 0; r < m.doorGrid.uf.size(); ++r)
            lines.push_back(m.doorGrid.uf[r] + "," + m.doorGrid.width[r]);
    } else if (!s.verticalSliderMode) {
        lines.assign(m.lookup.lines.begin(), m.lookup.lines.end());
    }
    return lines;
}

std::vector<std::string> FrameRecordsOf(const CalcState& s) {
    std::vector<std::string> records;
    for (size_t i = 0; i < s.records.size(); ++i) {
        const FrameRecord& r = s.records[i];
        if (r.areaMm2 == 0 && r.lengthMm == 0)
            continue;
        records.push_back("record " + std::to_string(i) + ": " + FingerprintNumber(r.uf) + ", " +
                          FingerprintNumber(r.psi) + ", " + FingerprintNumber(r.widthMm));
    }
    return records;
}

FingerprintInputs FingerprintInputsOf(const ProductView& form) {
    const CalcState& s = form.calc.State();
    const ProductModel& m = form.product;
    FingerprintInputs in;
    in.programVersion = std::string(kProgramVersion);
    in.datasetName = VersionLine(form.dataset, 1);
    in.datasetBuild = VersionLine(form.dataset, 2);
    in.type = StripMarker(m.types.Text());
    in.system = FieldAt(m.systems.Text(), 0);
    in.airLeakage = s.airLeakageText;
    for (size_t k = 0; k < 4; ++k)
        in.sections[k] = m.sections[k].Text();
    in.frameLines = FrameLinesOf(s, m);
    in.frameRecords = FrameRecordsOf(s);
    in.glassSpecification = m.glassSpec;
    in.glassSupplier = m.glassSupplier;
    in.glassUg = s.glassUgText;
    in.glassG = s.glassGText;
    in.spacer = FieldAt(m.spacers.Text(), 0);
    in.spacerPsi = FingerprintNumber(s.records[0].psi);
    // Infill and panel decide the figures only where the type offers the choice.
    if (s.panelChoiceShown) {
        in.infill = InfillWord(s.infill);
        if (s.infill != Infill::Glazed) {
            in.panel = s.geometry.panelDescription;
            in.panelU = FingerprintNumber(s.geometry.panelU);
            in.panelPsi = FingerprintNumber(s.geometry.panelPsi);
        }
    }
    in.method = MethodWord(s.method);
    in.lowProfileGaskets = m.lowProfileGaskets;
    in.withFoam = m.withFoam;
    return in;
}

std::string FingerprintCode(const FingerprintInputs& in) {
    FingerprintBuilder b(kLayout);
    b.Add(in.programVersion).Add(in.datasetName).Add(in.datasetBuild);
    b.Add(in.type).Add(in.system).Add(in.airLeakage);
    for (const auto& section : in.sections)
        b.Add(section);
    AddList(b, in.frameLines);
    AddList(b, in.frameRecords);
    b.Add(in.glassSpecification).Add(in.glassSupplier).Add(in.glassUg).Add(in.glassG);
    b.Add(in.spacer).Add(in.spacerPsi);
    b.Add(in.infill).Add(in.panel).Add(in.panelU).Add(in.panelPsi).Add(in.method);
    b.Add(in.lowProfileGaskets ? "low profile gaskets" : "5 mm gaskets");
    b.Add(in.withFoam ? "with foam" : "without foam");
    return b.Code();
}

}  // namespace daz
