// daz: the desktop program. Opens the main window on the dataset of its data folders; with
// --screenshot it renders the window into a picture once the product is chosen, and quits. On a
// machine without a display it does that by itself and says where the picture went.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/ProductChoice.h"
#include "app/WindowPlacement.h"
#include "core/Clock.h"
#include "core/PlatformFiles.h"
#include "core/Utf8Path.h"
#include "dataset/UserDataFolder.h"
#include "gui/main/MainWindow.h"
#include "gui/settings/SettingsPanel.h"
#include "qt/PlatformMessages.h"
#include "qt/QtSettingsStore.h"
#include "settings/MemorySettingsStore.h"
#include "settings/Settings.h"

namespace {

// Pairs a --screen word with the tab number that the loaded callback hands to the form's
// TabChange; kSettingsScreen lies outside those tabs and is handled on its own, by opening the
// developer settings instead.
struct Screen {
    const char* name;
    int tab;
};
// The developer settings panel over the specification screen.
constexpr int kSettingsScreen = -2;
// The loop in main compares each name with the --screen value, so an unknown word leaves
// screenFound false and the run stops with 2; the names match the list in that error text.
constexpr Screen kScreens[] = {{"specification", daz::Screens::kSpecification},
                               {"daz-report", daz::Screens::kDazReport},
                               {"u-value-report", daz::Screens::kUValueReport},
                               {"label", daz::Screens::kLabel},
                               {"settings", kSettingsScreen}};

// On Linux, true only when DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset or empty, so
// setting QT_QPA_PLATFORM yourself (for example to offscreen) counts as having a display and no
// picture is forced; other systems always report a display.
bool NoDisplay() {
#if defined(__linux__)
    return qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return false;
#endif
}

// The product options as daz-cli takes them; "" where not given.
daz::ProductChoice ChoiceFrom(const QCommandLineParser& p, QString* error) {
    // Fields that no option sets keep ProductChoice's own defaults.
    daz::ProductChoice c;
    // An option that is not set and has no default gives "", so type and system are empty strings
    // when absent.
    const auto text = [&p](const char* name) { return p.value(name).toStdString(); };
    c.type = text("type");
    c.system = text("system");
    // --type alone shows the type as a click on it would, with the system the window picks.
    c.systemFromType = !p.isSet("system");
    // Each check here writes *error and parsing carries on, so when several options are wrong the
    // caller reports the last one found.
    if (p.isSet("system") && !p.isSet("type"))
        *error = "--system needs --type: the type decides which systems are offered";
    // The index k is the slot in c.sections: 0 outer, 1 vent, 2 transom, 3 bead; the loop bound of
    // 4 must stay equal to this array's length.
    const char* lists[] = {"outer", "vent", "transom", "bead"};
    for (size_t k = 0; k < 4; ++k) {
        if (p.isSet(lists[k]))
            c.sections[k] = text(lists[k]);
    }
    if (p.isSet("glass"))
        c.glassLine = text("glass");
    if (p.isSet("spacer"))
        c.spacer = text("spacer");
    // Plain switches: present means true, absent false.
    c.lowProfileGaskets = p.isSet("low-profile-gaskets");
    c.withFoam = p.isSet("foam");
    c.showAll = p.isSet("show-all");
    c.showLegacy = p.isSet("legacy");
    if (p.isSet("infill")) {
        // An empty result marks a word the parser does not know, which becomes the error below.
        c.infill = daz::InfillFromWord(text("infill"));
        if (!c.infill)
            *error = "--infill takes glazed, half or panel, not \"" + p.value("infill") + "\"";
    }
    if (p.isSet("panel"))
        c.panel = p.value("panel").toInt();
    if (p.isSet("method")) {
        c.method = daz::MethodFromWord(text("method"));
        if (!c.method)
            *error = "--method takes br443, en14351 or docl, not \"" + p.value("method") + "\"";
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    // Decided before QApplication is built, because Qt picks its platform plugin from
    // QT_QPA_PLATFORM when the application object is constructed.
    const bool noDisplay = NoDisplay();
    if (noDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    daz::QuietHarmlessPlatformNotices();
    QApplication app(argc, argv);
    daz::platform::RemoveNewFilesOnInterrupt();
    QApplication::setApplicationName("DAZ");
    QApplication::setApplicationDisplayName("DAZ");
    QApplication::setWindowIcon(QIcon(":/artwork/daz-icon.svg"));

    QCommandLineParser parser;
    parser.setApplicationDescription("DAZ: window and door energy rating calculator");
    parser.addHelpOption();
    parser.addOptions({
        {"data-dir",
         "The one folder for all data (default: DAZ_HOME, else the program's folder, with the "
         "user's files in the per-user data folder where the program folder is read-only).",
         "DIR"},
        {"screenshot", "Render the window into FILE.png at 1600 x 1000 and quit.", "FILE"},
        {"size", "The window size of the screenshot.", "WxH", "1600x1000"},
        {"screen",
         "The screen to render: specification, daz-report, u-value-report, label, settings.",
         "NAME", "specification"},
        {"settings-tab", "With --screen settings: the panel's tab to show (its caption).", "TAB"},
        {"type", "Product type to choose (alone: with the system the window picks for it).",
         "TYPE"},
        {"system", "System to choose, with --type.", "NAME"},
        {"outer", "Outer frame section.", "CODE"},
        {"vent", "Vent frame section.", "CODE"},
        {"transom", "Transom section.", "CODE"},
        {"bead", "Bead section.", "CODE"},
        {"glass", "A whole glass line.", "LINE"},
        {"glass-row", "A line of the dataset's glass list, from 0.", "N"},
        {"spacer", "Spacer bar name.", "NAME"},
        {"infill", "Door infill: glazed, half or panel.", "INFILL"},
        {"panel", "Door panel, from 0.", "N"},
        {"method", "U value shown: br443, en14351 or docl.", "METHOD"},
        {"low-profile-gaskets", "Low profile gaskets."},
        {"foam", "With foam."},
        {"show-all", "Offer marked systems and sections."},
        {"legacy", "Offer legacy systems."},
        {"quit-when-ready", "Quit once the loaded window has painted (start-up timing)."},
        {"empty-window", "Show an empty window and quit once it has painted (timing floor)."},
    });
    // Handles --help and unknown options itself, printing and exiting before any of the checks
    // below.
    parser.process(app);

    QString screenshot = parser.value("screenshot");
    // Without a display, a run with no --screenshot gets a path in the temp folder, so every later
    // branch treats it as a screenshot run.
    if (noDisplay && screenshot.isEmpty()) {
        screenshot = QDir::temp().filePath("daz-window.png");
        std::cout << "No display here: the window is rendered into " << screenshot.toStdString()
                  << " instead.\n";
    }
    // Stays -1 only until a name matches; each name appears once, so at most one match sets it.
    int tab = -1;
    bool screenFound = false;
    for (const Screen& s : kScreens) {
        if (parser.value("screen") == s.name) {
            tab = s.tab;
            screenFound = true;
        }
    }
    if (!screenFound) {
        std::cerr << "daz: --screen takes specification, daz-report, u-value-report, label or "
                     "settings\n";
        return 2;
    }
    // "1280x800" splits into "1280" and "800", giving 1280 by 800; "1280" alone gives a second
    // value of 0 and "1x2x3" gives three parts, and both are rejected below, as is any side under
    // 200.
    const QStringList size = parser.value("size").split('x');
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());
    if (size.size() != 2 || windowSize.width() < 200 || windowSize.height() < 200) {
        std::cerr << "daz: --size takes WIDTHxHEIGHT, for example 1280x800\n";
        return 2;
    }
    QString choiceError;
    daz::ProductChoice choice = ChoiceFrom(parser, &choiceError);
    // Set only when --glass-row is given; the row is looked up once the dataset has loaded,
    // because the glass list is not known before.
    std::optional<int> glassRow;
    if (parser.isSet("glass-row")) {
        bool number = false;
        glassRow = parser.value("glass-row").toInt(&number);
        // "-1" and "abc" are both refused; the check against giving --glass too runs only for a
        // valid number, and either message replaces any error from ChoiceFrom.
        if (!number || *glassRow < 0)
            choiceError = "--glass-row takes a whole number from 0, not \"" +
                          parser.value("glass-row") + "\"";
        else if (parser.isSet("glass"))
            choiceError = "give --glass or --glass-row, not both";
    }
    // Any option error stops the run with 2 before data folders, settings or the window are
    // touched.
    if (!choiceError.isEmpty()) {
        std::cerr << "daz: " << choiceError.toStdString() << "\n";
        return 2;
    }

    // Absent, the folder is left to StartUpDataFolders to choose; argv[0] is passed along with it.
    const std::optional<std::filesystem::path> dataDir =
        parser.isSet("data-dir")
            ? std::optional(daz::Utf8ToPath(parser.value("data-dir").toStdString()))
            : std::nullopt;
    std::string folderProblem;
    const daz::DataFolders folders = daz::StartUpDataFolders(dataDir, argv[0], &folderProblem);
    // A folder problem is only a warning: start-up goes on with the folders that were returned.
    if (!folderProblem.empty())
        std::cerr << "daz: warning: " << folderProblem << "\n";

    // A screenshot never touches the user's own last selection: it runs on fresh settings that
    // only borrow the manufacturer's details.
    std::string settingsProblem;
    // Opened on screenshot runs as well, because the manufacturer's details are copied from it
    // below.
    auto userStore = daz::OpenUserSettings(&settingsProblem);
    if (!settingsProblem.empty())
        std::cerr << "daz: warning: " << settingsProblem << "\n";
    daz::MemorySettingsStore freshStore;
    // Everything later, the window and the saved window size, works through this reference: the
    // user's store on normal runs, the in-memory one on screenshot runs.
    daz::SettingsStore& store = screenshot.isEmpty() ? *userStore : freshStore;
    // The three manufacturer texts are copied into the in-memory store, so reports and labels in
    // the picture carry the user's company while the product selection starts from defaults.
    if (!screenshot.isEmpty()) {
        const daz::Settings user(*userStore);
        daz::Settings fresh(freshStore);
        fresh.SetManufacturer(user.Manufacturer());
        fresh.SetCompany(user.Company());
        fresh.SetManufacturerDetails(user.ManufacturerDetails());
    }

    // A bare window with no dataset and no MainWindow: repaint paints it at once, and the
    // zero-delay quit runs as soon as exec starts its loop.
    if (parser.isSet("empty-window")) {
        QMainWindow empty;
        empty.show();
        empty.repaint();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return QApplication::exec();
    }

    const daz::SystemClock clock;
    daz::gui::MainWindow window(folders, store, clock);
    // If --screenshot is also given, the assignment further down replaces this callback, so that
    // run takes the picture instead.
    if (parser.isSet("quit-when-ready")) {
        window.onLoaded = [&] {
            window.repaint();
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        };
    }
    // A rendering or smoke-test run stays off the network.
    if (screenshot.isEmpty() && !parser.isSet("quit-when-ready"))
        window.EnableOnlineServices();
    // Written by the loaded callback: 2 for a bad glass row or product choice, 1 when the picture
    // cannot be written.
    int status = 0;
    if (!screenshot.isEmpty()) {
        // With interactive off, errors go to stderr and the window's questions answer Cancel or No
        // instead of waiting for a user.
        window.interactive = false;
        window.onLoaded = [&] {
            daz::MainForm& form = window.form();
            // Opening the panel offers every marked entry and so reloads the lists: it opens
            // before the choices are made.
            if (tab == kSettingsScreen)
                form.OpenDeveloperSettings();
            // For example, --glass-row 5 on a list of 5 lines is past the end: status becomes 2,
            // the product choice is skipped, and the picture is still taken.
            if (glassRow) {
                // As daz-cli takes it: a line of the dataset's glass list.
                const auto& glass = form.dataset().Lines(daz::Section::GlassFull);
                if (*glassRow < static_cast<int>(glass.size())) {
                    choice.glassLine = std::string(glass[static_cast<size_t>(*glassRow)]);
                } else {
                    std::cerr << "daz: --glass-row " << *glassRow
                              << " is past the last glass line (" << glass.size() << " lines)\n";
                    status = 2;
                }
            }
            // The choice is applied only when --type was given, so section or glass options
            // without a type change nothing.
            if (!choice.type.empty() && status == 0) {
                if (const auto error = daz::ApplyProductChoice(form, choice)) {
                    std::cerr << "daz: " << daz::DescribeChoiceError(*error, form) << "\n";
                    status = 2;
                }
            }
            // Sync comes first so the settings panel is filled before its tab captions are
            // compared; a --settings-tab with no exact match leaves the current tab.
            if (tab == kSettingsScreen) {
                window.Sync(daz::FormChanges::All());
                QTabWidget* tabs = window.settingsPanel()->Tabs();
                for (int i = 0; i < tabs->count(); ++i) {
                    if (tabs->tabText(i) == parser.value("settings-tab"))
                        tabs->setCurrentIndex(i);
                }
            } else {
                // The changes TabChange returns are not used here; the full Sync below redraws
                // everything.
                form.TabChange(tab);
            }
            window.Sync(daz::FormChanges::All());
            // Sized again after the choices, and processEvents lets layouts and painting settle so
            // grab renders the finished window.
            window.resize(windowSize);
            QApplication::processEvents();
            // The picture's format follows the file name's suffix.
            if (!window.grab().save(screenshot)) {
                std::cerr << "daz: cannot write " << screenshot.toStdString() << "\n";
                status = 1;
            }
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        };
        // Sized and shown normally, not maximised, so the first paint already has the requested
        // size.
        window.resize(windowSize);
        window.show();
    } else {
        // Restored from maximised, the window takes its last size, else 90 % of the screen.
        const QRect free = window.screen()->availableGeometry();
        const daz::WindowSizePx opening = daz::OpeningWindowSize(daz::Settings(store).WindowSize(),
                                                                 {free.width(), free.height()});
        window.resize(opening.width, opening.height);
        window.move(free.center() - window.rect().center());
        // The resize and move above set the normal geometry, which is what un-maximising returns
        // to.
        window.showMaximized();
    }
    const int loop = QApplication::exec();
    if (screenshot.isEmpty()) {
        // The normal, unmaximised size is saved even when the window closed maximised, and only
        // for normal runs, never into the in-memory store.
        const QSize last = window.normalGeometry().size();
        daz::Settings(store).SetWindowSize(daz::WindowSizeText({last.width(), last.height()}));
    }
    // A screenshot run whose dataset never loaded exits with 1, since the loaded callback never
    // ran.
    if (!screenshot.isEmpty() && !window.form().lifecycle().datasetLoaded())
        return 1;
    // A failure recorded by the loaded callback takes priority over the event loop's own exit
    // code.
    return status != 0 ? status : loop;
}
