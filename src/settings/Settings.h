// Typed access to the values of the settings section over a SettingsStore. Names, kinds and
// defaults come from SettingsTable; every read and write goes straight to the store.
#pragma once

#include <string>
#include <string_view>

#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace daz {

class Settings {
  public:
    explicit Settings(SettingsStore& store) : store_(store) {}

    // By table entry, with the table's default. Text() is for Text values, Integer() for
    // Integer and YesNo values (the stored number itself), YesNo() for YesNo values.
    std::string Text(Setting id) const;
    // A Text value with the caller's own default in place of the table's (the usage report
    // reads COMPANY and BFRC with "-").
    std::string TextOr(Setting id, std::string_view defaultValue) const;
    void SetText(Setting id, std::string_view text);
    int Integer(Setting id) const;
    void SetInteger(Setting id, int value);
    bool YesNo(Setting id) const;
    void SetYesNo(Setting id, bool yes);

    // The last selection, written at close and restored at start-up.
    std::string LastType() const { return Text(Setting::LastType); }
    void SetLastType(std::string_view text) { SetText(Setting::LastType, text); }
    // Kept per product type under "Last" + type list text, the "*" prefix included.
    std::string LastSystemForType(std::string_view typeListText) const;
    void SetLastSystemForType(std::string_view typeListText, std::string_view systemHeaderLine);
    std::string LastSystem() const { return Text(Setting::LastSystem); }
    void SetLastSystem(std::string_view text) { SetText(Setting::LastSystem, text); }
    std::string LastOuterFrame() const { return Text(Setting::LastOuterFrame); }
    void SetLastOuterFrame(std::string_view text) { SetText(Setting::LastOuterFrame, text); }
    std::string LastVentFrame() const { return Text(Setting::LastVentFrame); }
    void SetLastVentFrame(std::string_view text) { SetText(Setting::LastVentFrame, text); }
    std::string LastTransomFrame() const { return Text(Setting::LastTransomFrame); }
    void SetLastTransomFrame(std::string_view text) { SetText(Setting::LastTransomFrame, text); }
    std::string LastBeadFrame() const { return Text(Setting::LastBeadFrame); }
    void SetLastBeadFrame(std::string_view text) { SetText(Setting::LastBeadFrame, text); }
    std::string LastGlass() const { return Text(Setting::LastGlass); }
    void SetLastGlass(std::string_view text) { SetText(Setting::LastGlass, text); }
    std::string LastSupplier() const { return Text(Setting::LastSupplier); }
    void SetLastSupplier(std::string_view text) { SetText(Setting::LastSupplier, text); }
    std::string LastSpacerBar() const { return Text(Setting::LastSpacerBar); }
    void SetLastSpacerBar(std::string_view text) { SetText(Setting::LastSpacerBar, text); }
    bool LastColor() const { return YesNo(Setting::LastColor); }
    void SetLastColor(bool yes) { SetYesNo(Setting::LastColor, yes); }
    std::string LastHeader() const { return Text(Setting::LastHeader); }
    void SetLastHeader(std::string_view text) { SetText(Setting::LastHeader, text); }
    std::string LastCompany() const { return Text(Setting::LastCompany); }
    void SetLastCompany(std::string_view text) { SetText(Setting::LastCompany, text); }
    std::string LastProject() const { return Text(Setting::LastProject); }
    void SetLastProject(std::string_view text) { SetText(Setting::LastProject, text); }
    std::string LastCompany1() const { return Text(Setting::LastCompany1); }
    void SetLastCompany1(std::string_view text) { SetText(Setting::LastCompany1, text); }
    std::string LastProject1() const { return Text(Setting::LastProject1); }
    void SetLastProject1(std::string_view text) { SetText(Setting::LastProject1, text); }
    std::string LastDate1() const { return Text(Setting::LastDate1); }
    void SetLastDate1(std::string_view text) { SetText(Setting::LastDate1, text); }
    std::string Lastpanel() const { return Text(Setting::Lastpanel); }
    void SetLastpanel(std::string_view text) { SetText(Setting::Lastpanel, text); }
    std::string LastGlassLine() const { return Text(Setting::LastGlassLine); }
    void SetLastGlassLine(std::string_view line) { SetText(Setting::LastGlassLine, line); }
    bool LastLowProfile() const { return YesNo(Setting::LastLowProfile); }
    void SetLastLowProfile(bool yes) { SetYesNo(Setting::LastLowProfile, yes); }
    std::string LastDoorPanel() const { return Text(Setting::LastDoorPanel); }
    void SetLastDoorPanel(std::string_view line) { SetText(Setting::LastDoorPanel, line); }

    // Preferences and one-time notices.
    std::string BR443() const { return Text(Setting::BR443); }
    void SetBR443(std::string_view text) { SetText(Setting::BR443, text); }
    std::string Hints() const { return Text(Setting::Hints); }
    void SetHints(std::string_view text) { SetText(Setting::Hints, text); }
    std::string HintsAddedPanel() const { return Text(Setting::HintsAddedPanel); }
    void SetHintsAddedPanel(std::string_view text) { SetText(Setting::HintsAddedPanel, text); }

    // Update check.
    std::string AutoUpdate() const { return Text(Setting::AutoUpdate); }
    void SetAutoUpdate(std::string_view text) { SetText(Setting::AutoUpdate, text); }
    std::string LastUpdateCheck() const { return Text(Setting::LastUpdateCheck); }
    void SetLastUpdateCheck(std::string_view yyyymmdd) {
        SetText(Setting::LastUpdateCheck, yyyymmdd);
    }
    std::string UpdateCheckOveride() const { return Text(Setting::UpdateCheckOveride); }
    void SetUpdateCheckOveride(std::string_view text) {
        SetText(Setting::UpdateCheckOveride, text);
    }
    std::string UpdateIndex() const { return Text(Setting::UpdateIndex); }
    std::string ImpactSystems() const { return Text(Setting::ImpactSystems); }
    void SetImpactSystems(std::string_view names) { SetText(Setting::ImpactSystems, names); }
    bool SendUsageReport() const { return YesNo(Setting::SendUsageReport); }
    void SetSendUsageReport(bool send) { SetYesNo(Setting::SendUsageReport, send); }

    // Printer margin calibration.
    int MarginLeft() const { return Integer(Setting::MarginLeft); }
    void SetMarginLeft(int value) { SetInteger(Setting::MarginLeft, value); }
    int MarginRight() const { return Integer(Setting::MarginRight); }
    void SetMarginRight(int value) { SetInteger(Setting::MarginRight, value); }
    int MarginTop() const { return Integer(Setting::MarginTop); }
    void SetMarginTop(int value) { SetInteger(Setting::MarginTop, value); }
    int MarginBottom() const { return Integer(Setting::MarginBottom); }
    void SetMarginBottom(int value) { SetInteger(Setting::MarginBottom, value); }
    bool AutoA5() const { return YesNo(Setting::AutoA5); }
    void SetAutoA5(bool yes) { SetYesNo(Setting::AutoA5, yes); }

    // The manufacturer whose products are rated; entered when the program is set up.
    std::string Manufacturer() const { return Text(Setting::MAN); }
    void SetManufacturer(std::string_view text) { SetText(Setting::MAN, text); }
    std::string Company() const { return Text(Setting::COMPANY); }
    void SetCompany(std::string_view text) { SetText(Setting::COMPANY, text); }
    std::string ManufacturerDetails() const { return Text(Setting::SIM); }
    void SetManufacturerDetails(std::string_view text) { SetText(Setting::SIM, text); }
    std::string SchemeNumber() const { return Text(Setting::BFRC); }
    void SetSchemeNumber(std::string_view text) { SetText(Setting::BFRC, text); }

    // The main window's size when it was last closed, not maximised ("WIDTHxHEIGHT").
    std::string WindowSize() const { return Text(Setting::WindowSize); }
    void SetWindowSize(std::string_view size) { SetText(Setting::WindowSize, size); }

    // Where "Save Label" opens: the folder the last label was saved in.
    std::string LastLabelFolder() const { return Text(Setting::LastLabelFolder); }
    void SetLastLabelFolder(std::string_view folder) { SetText(Setting::LastLabelFolder, folder); }

    // The manufacturer's logo on the report and the scheme label: a file name in the program
    // folder, "" for the neutral artwork.
    std::string LogoFile() const { return Text(Setting::LogoFile); }
    void SetLogoFile(std::string_view name) { SetText(Setting::LogoFile, name); }

    // The nation whose building regulations the product is judged by ("england", "wales",
    // "scotland", "ireland").
    std::string RegulationNation() const { return Text(Setting::RegulationNation); }
    void SetRegulationNation(std::string_view key) { SetText(Setting::RegulationNation, key); }
    int DownloadCapIndexMiB() const { return Integer(Setting::DownloadCapIndexMiB); }
    int DownloadCapDatasetMiB() const { return Integer(Setting::DownloadCapDatasetMiB); }
    int DownloadCapProgramMiB() const { return Integer(Setting::DownloadCapProgramMiB); }

  private:
    SettingsStore& store_;
};

}  // namespace daz
