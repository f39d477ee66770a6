// The window's online services: the update steps of each load (through the form's update hook),
// the superseded notice, the usage report, the activity log entries, "Update Check Now" and the
// program download polled every second while the window goes on. The logic is the plain update
// service; this class owns its Qt adapters and shows its status in the About window.
#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/MainForm.h"
#include "dialogs/AboutForm.h"
#include "online/UpdateService.h"
#include "qt/QtOnline.h"

namespace daz::gui {

class Dialogs;

class OnlineServices : public QObject {
    Q_OBJECT
  public:
    // `syncAbout` brings the About window in line with `about`.
    OnlineServices(MainForm& form, AboutForm& about, SettingsStore& store, const Clock& clock,
                   Dialogs& dialogs, std::function<void()> syncAbout);
    ~OnlineServices() override;

    // After a load (OpenDataset) has returned: the backup, the superseded notice, the usage
    // report and the tidy-up; the "Open" log entry after the first.
    void AfterLoad();
    // "Update Check Now": the whole load again, with the check forced.
    void CheckNow();
    // "Open", "Close", "Forced Close" into DAZ.Log when that file exists.
    void Log(const std::string& event);

    online::UpdateService& service() { return *service_; }

  private:
    void Poll();
    // Before a downloaded dataset replaces DAZ.DAT: what it changes for the user's systems, and
    // the user's answer (nullopt installs it).
    std::optional<std::string> AskImpact(const std::string& current, const std::string& downloaded);
    void ShowStatus();

    MainForm& form_;
    AboutForm& about_;
    Dialogs& dialogs_;
    Settings settings_;
    std::function<void()> syncAbout_;
    QtHttpFetcher http_;
    QtBackgroundFetcher download_;
    QtBackgroundFetcher report_;
    QtCommandRunner runner_;
    online::DiskFiles files_;
    std::unique_ptr<online::UpdateService> service_;
    QTimer poll_;
    bool checkNow_ = false;
    bool loggedOpen_ = false;
};

}  // namespace daz::gui
