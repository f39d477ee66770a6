// The product options shared by the commands that rate a product (rate, grid, and later the
// label and report commands), and building that product as a user would choose it.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "app/MainForm.h"
#include "cli/Cli.h"
#include "settings/MemorySettingsStore.h"

namespace daz::cli {

// Adds the product options to a command's option set.
void AddProductOptions(OptionSpec& spec);
// The product options plus a command's own flags and valued options.
OptionSpec ProductSpec(std::initializer_list<const char*> flags,
                       std::initializer_list<const char*> valued);
inline constexpr const char* kProductSynopsis =
    "[--data-dir DIR] --type TYPE --system NAME [--outer CODE] [--vent CODE] [--transom CODE] "
    "[--bead CODE] [--glass LINE | --glass-row N] [--spacer NAME] [--low-profile-gaskets] "
    "[--foam] [--infill glazed|half|panel] [--panel N] [--method br443|en14351|docl] "
    "[--show-all] [--legacy]";

// What a product option that is not given means, for the commands' --help.
inline constexpr const char* kProductDefaults =
    "An option not given takes what the program selects on a first start:\n"
    "  --outer --vent --transom --bead  the first section the system offers in each list\n"
    "  --glass --glass-row              glass row 0 (the first line of the glass list)\n"
    "  --spacer                         the spacer bar with the lowest psi\n"
    "  --infill                         panel: \"Full Panel\", as a first start selects "
    "(doors only)\n"
    "  --panel                          door panel 0 (the first line of the panel list)\n"
    "  --method                         docl: the U value shown is the Doc L one; en14351 "
    "applies to\n"
    "                                   Casement, Tilt Turn and Top Swing, other types show Doc "
    "L\n"
    "  --low-profile-gaskets            off (5 mm gaskets)\n"
    "  --foam                           as the outer frame chosen: on for a foam section\n"
    "  --show-all --legacy              off: marked and legacy systems and sections are not "
    "offered\n";

// A product chosen from the options: the main window's form started on the data folder with a
// fresh user's settings (in memory, never the user's own), then the choices applied as a user
// makes them.
struct Product {
    MemorySettingsStore store;
    std::unique_ptr<MainHost> host;
    std::unique_ptr<MainForm> form;
    std::string glassLine;  // the glass asked for
};

// Choices a command takes from its own options in place of --glass and --spacer.
struct ProductOverrides {
    std::optional<std::string> glassLine;
    std::optional<std::string> spacer;
};

// Loads the dataset of the data folder and chooses the product. Throws UsageError on a wrong
// option value; returns nullptr (message written) when the dataset cannot be loaded or has no
// glass to rate with.
std::unique_ptr<Product> BuildProduct(const Args& args, CliContext& ctx,
                                      const ProductOverrides& overrides = {});

}  // namespace daz::cli
