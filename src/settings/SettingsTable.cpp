#include "settings/SettingsTable.h"

#include <array>

namespace daz {

namespace {

constexpr SettingSpec TextValue(Setting id, std::string_view name, std::string_view def) {
    return {id, name, SettingKind::Text, def, 0};
}
constexpr SettingSpec IntegerValue(Setting id, std::string_view name, int def) {
    return {id, name, SettingKind::Integer, "", def};
}
constexpr SettingSpec YesNoValue(Setting id, std::string_view name, bool def) {
    return {id, name, SettingKind::YesNo, "", def ? 1 : 0};
}

using S = Setting;

constexpr std::array<SettingSpec, kSettingCount> kTable{{
    TextValue(S::LastType, "LastType", "Casement"),
    TextValue(S::LastSystemForType, "Last", ""),
    TextValue(S::LastSystem, "LastSystem", ""),
    TextValue(S::LastOuterFrame, "LastOuterFrame", ""),
    TextValue(S::LastVentFrame, "LastVentFrame", ""),
    TextValue(S::LastTransomFrame, "LastTransomFrame", ""),
    TextValue(S::LastBeadFrame, "LastBeadFrame", ""),
    TextValue(S::LastGlass, "LastGlass",
              "4/20/4 Optiwhite/Optitherm S4+,Pilkingtons,1.198,0.7426,"),
    TextValue(S::LastSupplier, "LastSupplier", "Pilkingtons"),
    TextValue(S::LastSpacerBar, "LastSpacerBar", "BLANK"),
    YesNoValue(S::LastColor, "LastColor", false),
    // Never read; written empty. Its default is the general empty one.
    TextValue(S::LastHeader, "LastHeader", ""),
    TextValue(S::LastCompany, "LastCompany", ""),
    TextValue(S::LastProject, "LastProject", ""),
    TextValue(S::LastCompany1, "LastCompany1", "Company"),
    TextValue(S::LastProject1, "LastProject1", "Project"),
    TextValue(S::LastDate1, "LastDate1", "Date"),
    TextValue(S::Lastpanel, "Lastpanel", "2"),
    TextValue(S::LastGlassLine, "LastGlassLine", ""),
    YesNoValue(S::LastLowProfile, "LastLowProfile", false),
    TextValue(S::LastDoorPanel, "LastDoorPanel", ""),
    TextValue(S::BR443, "BR443", "Yes"),
    TextValue(S::Hints, "Hints", "NotDone"),
    TextValue(S::HintsAddedPanel, "HintsAddedPanel", "NotDone"),
    TextValue(S::AutoUpdate, "AutoUpdate", "1"),
    TextValue(S::LastUpdateCheck, "LastUpdateCheck", ""),
    TextValue(S::UpdateCheckOveride, "UpdateCheckOveride", "DAZ.7Z"),
    IntegerValue(S::MarginLeft, "MarginLeft", 30),
    IntegerValue(S::MarginRight, "MarginRight", 30),
    IntegerValue(S::MarginTop, "MarginTop", 30),
    IntegerValue(S::MarginBottom, "MarginBottom", 30),
    YesNoValue(S::AutoA5, "AutoA5", true),
    // The manufacturer's details read as empty when missing; the usage report alone asks for
    // COMPANY and BFRC with a default of its own.
    TextValue(S::MAN, "MAN", ""),
    TextValue(S::COMPANY, "COMPANY", ""),
    TextValue(S::SIM, "SIM", ""),
    TextValue(S::BFRC, "BFRC", ""),
    TextValue(S::LastLabelFolder, "LastLabelFolder", ""),
    TextValue(S::LogoFile, "LogoFile", ""),
    TextValue(S::UpdateIndex, "UpdateIndex", ""),
    YesNoValue(S::SendUsageReport, "SendUsageReport", true),
    TextValue(S::RegulationNation, "RegulationNation", "england"),
    IntegerValue(S::DownloadCapIndexMiB, "DownloadCapIndexMiB", 1),
    IntegerValue(S::DownloadCapDatasetMiB, "DownloadCapDatasetMiB", 64),
    IntegerValue(S::DownloadCapProgramMiB, "DownloadCapProgramMiB", 1024),
    TextValue(S::WindowSize, "WindowSize", ""),
    TextValue(S::ImpactSystems, "ImpactSystems", ""),
}};

// SpecOf indexes the table by enumerator, so each row must sit at its enumerator's position.
constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    }
    return true;
}
static_assert(RowsInEnumOrder(), "settings table rows must follow the Setting enumeration");

}  // namespace

std::span<const SettingSpec> SettingsTable() {
    return kTable;
}

const SettingSpec& SpecOf(Setting id) {
    return kTable[static_cast<std::size_t>(id)];
}

}  // namespace daz
