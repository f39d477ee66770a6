// Every value of the settings section: its name, how it is encoded and its default.
// Settings reads its defaults from here; no default is written anywhere else.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace daz {

// One enumerator per value, named as the value is named in the store.
enum class Setting {
    LastType,           // product type list text, with its "*" prefix when it has one
    LastSystemForType,  // pattern: "Last" + type list text ("LastCasement") holds the whole
                        // system header line last chosen for that type
    LastSystem,         // system list text; readers use the part before the first comma
    LastOuterFrame,
    LastVentFrame,
    LastTransomFrame,
    LastBeadFrame,
    LastGlass,      // the glass line one row above the selected one, followed by ","
    LastSupplier,   // glass supplier list text
    LastSpacerBar,  // spacer list text; restored when still offered
    LastColor,      // "Print in colour"
    LastHeader,     // reserved, always written empty
    LastCompany,    // report company field
    LastProject,    // report project field
    LastCompany1,   // label fields
    LastProject1,
    LastDate1,
    Lastpanel,           // door panel: "0" Glazed, "1" Half Glazed, "2" Full Panel
    LastGlassLine,       // the selected glass line itself ("": none, or an older version's)
    LastLowProfile,      // "Low Profile Gaskets"
    LastDoorPanel,       // the chosen door panel record ("": the first)
    BR443,               // "Yes" / "No": calculation method preference
    Hints,               // "NotDone" until the first-run hints are confirmed ("Done1")
    HintsAddedPanel,     // "NotDone" until the door panel announcement is confirmed ("DoneIt")
    AutoUpdate,          // "1" / "0": automatic daily update check
    LastUpdateCheck,     // "yyyymmdd" of the last update check
    UpdateCheckOveride,  // name of the program package asked for (set outside the program)
    MarginLeft,          // printer margin calibration
    MarginRight,
    MarginTop,
    MarginBottom,
    AutoA5,            // switch the printer to A5 for the label and the calibration sheet
    MAN,               // manufacturer's name
    COMPANY,           // manufacturer's company name
    SIM,               // manufacturer details line of the printed label
    BFRC,              // manufacturer's scheme number
    LastLabelFolder,   // folder of the last saved label picture or exported file
    LogoFile,          // the manufacturer's logo, a file name in the program folder ("": none)
    UpdateIndex,       // the update index's address ("": the environment's, else the maker's)
    SendUsageReport,   // "Send anonymous usage report" in the About window
    RegulationNation,  // whose building regulations the product is judged by: "england" ...
    // Size caps of the update's downloads in MiB; a value may raise a cap, never lower it.
    DownloadCapIndexMiB,
    DownloadCapDatasetMiB,
    DownloadCapProgramMiB,
    WindowSize,  // "WIDTHxHEIGHT": the main window's last size when not maximised ("": none yet)
    // The systems whose products an update's impact covers, names separated by ";" or line
    // breaks ("": every system).
    ImpactSystems,
};
// Counts through the last enumerator; a value added after ImpactSystems must move this.
inline constexpr std::size_t kSettingCount = static_cast<std::size_t>(Setting::ImpactSystems) + 1;

enum class SettingKind {
    Text,     // stored as it is
    Integer,  // decimal text (see SettingsInteger.h)
    YesNo,    // integer 1 or 0; any non-zero integer reads as yes
};

struct SettingSpec {
    Setting id;
    // The value name; for Setting::LastSystemForType the prefix put before the type list text.
    std::string_view name;
    SettingKind kind;
    std::string_view defaultText;  // Text values
    int defaultInteger;            // Integer and YesNo values
};

// All values, in the order of the enumeration.
std::span<const SettingSpec> SettingsTable();

const SettingSpec& SpecOf(Setting id);

}  // namespace daz
