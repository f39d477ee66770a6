// The program's main window: a thin Qt view over MainForm. It builds the widgets, forwards every
// user event to a form handler, and brings the widgets in line with what the handler reports as
// changed. It is also the form's MainHost: message boxes, the hourglass, event pumping, quitting
// and the About window as the progress window of the load.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/MainForm.h"
#include "dialogs/AboutForm.h"

class QAction;
class QWidget;

namespace daz::gui {

class AboutWindow;
class Dialogs;
class CatalogueExportCommand;
class OnlineServices;
class LabelPanel;
class PrintCommands;
class ProductPanel;
class ReportScreen;
class SettingsPanel;
class TopMenu;

class MainWindow : public QMainWindow, public MainHost {
    Q_OBJECT
  public:
    // `dialogs` answers every message box and platform dialog; none: the real ones.
    MainWindow(const DataFolders& folders, SettingsStore& store, const Clock& clock,
               Dialogs* dialogs = nullptr);
    // One folder for everything.
    MainWindow(const std::filesystem::path& folder, SettingsStore& store, const Clock& clock,
               Dialogs* dialogs = nullptr)
        : MainWindow(SingleDataFolder(folder), store, clock, dialogs) {}
    ~MainWindow() override;

    MainForm& form() { return *form_; }
    // Printing, print preview and export; its dialogs can be answered by tests.
    PrintCommands& printing() { return *printing_; }
    // "Export Catalogue..."; its dialogs can be answered by tests.
    CatalogueExportCommand& catalogueExport() { return *catalogue_; }
    SettingsPanel* settingsPanel() const { return settings_; }

    // Brings the widgets in line with the form.
    void Sync(const FormChanges& changes);

    // Off for the screenshot option: errors go to standard error and nothing is asked.
    bool interactive = true;

    // The update check, usage report and activity log of a real run (a screenshot and most
    // tests go without: they must not reach the network). Call before the window is shown.
    void EnableOnlineServices();
    OnlineServices* online() const { return online_.get(); }
    // "Update Check Now" of the About window.
    void UpdateCheckNow();

    // Runs once the first load and initialisation are done (the screenshot option waits here).
    std::function<void()> onLoaded;

    // The message boxes and platform dialogs of the window and its commands.
    Dialogs& dialogs() { return *dialogs_; }

    // MainHost.
    void ShowError(const std::string& title, const std::string& text) override;
    Answer AskYesNoCancel(const std::string& title, const std::string& text) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void SetBusy(bool busy) override;
    void ProcessPendingEvents() override;
    void RequestQuit() override;
    void CloseMainWindow() override;
    void ShowProgressWindow() override;
    void SetProgress(int position, int maximum) override;
    void FinishProgressWindow(bool close) override;

    // Esc: closes an open menu, pop-up or dialog, or the menu bar's keyboard mode; the window
    // only when nothing else is open.
    void EscapePressed();

    // The commands of the window, also reached by keyboard.
    void ShowAbout();
    void SaveSchemeLabel();
    void PrintSchemeLabel();
    // "Print Label...": the rating label on pre-printed A5 stationery, with the stored margins.
    // A product without a rating is refused with "Not available" and nothing is printed.
    void PrintStationeryLabel();
    // "Add User Glass" and "Edit Glass" (double-click, pop-up menu): the glass dialog, modal,
    // with the grids greyed meanwhile. `prepareGlassDialog` lets tests drive the dialog.
    void AddGlass();
    void EditGlass();
    // The glass grid's "Check Substitution...": the answer in a message box.
    void CheckSubstitution(const QString& fromLine, const QString& toLine);
    std::function<void(class GlassDialog& dialog)> prepareGlassDialog;
    // "Manufacturer Details...": the name, company and details lines every document shows, and
    // the logo; `prepareManufacturerDialog` lets tests drive the dialog.
    void EditManufacturerDetails();
    std::function<void(class ManufacturerDialog& dialog)> prepareManufacturerDialog;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildWidgets();
    void BuildShortcuts();
    void BuildMenuBar();
    void Connect();
    void Apply(const FormChanges& changes) { Sync(changes); }
    void ApplyLayoutRules();
    void RunGlassDialog(bool edit);

    SettingsStore* store_ = nullptr;
    const Clock* clock_ = nullptr;
    std::unique_ptr<Dialogs> ownDialogs_;  // the real ones, unless the caller gave its own
    Dialogs* dialogs_ = nullptr;
    std::unique_ptr<AboutForm> aboutForm_;
    AboutWindow* aboutWindow_ = nullptr;
    std::unique_ptr<MainForm> form_;
    std::unique_ptr<PrintCommands> printing_;            // reads the form: declared after it
    std::unique_ptr<CatalogueExportCommand> catalogue_;  // likewise
    std::unique_ptr<OnlineServices> online_;             // hooks into the form: likewise

    // The File menu's energy rating report commands, renamed with the product.
    struct ReportActions {
        QAction* print = nullptr;
        QAction* preview = nullptr;
        QAction* exportPdf = nullptr;
    } reportActions_;
    TopMenu* topMenu_ = nullptr;
    QWidget* panelMain_ = nullptr;
    QWidget* middle_ = nullptr;
    SettingsPanel* settings_ = nullptr;
    QWidget* productScroll_ = nullptr;
    ProductPanel* product_ = nullptr;
    LabelPanel* label_ = nullptr;
    ReportScreen* reports_ = nullptr;
    QWidget* reportsButton_ = nullptr;
    QWidget* backButton_ = nullptr;
    QTimer timer1_;
    QTimer timer2_;
    QTimer idleWork_;  // the form's work ahead (GlassSortAhead) once the events are handled
    bool shown_ = false;
    bool reportStale_ = true;  // the report page lags the form while another screen shows
    bool quitting_ = false;
    int busyDepth_ = 0;
};

}  // namespace daz::gui
