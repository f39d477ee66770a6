// What the window asks of the user and of the desktop, in one interface: message boxes, the file,
// print and preview dialogs, the margins and catalogue dialogs, progress, opening an address and
// starting a program. The window and its commands and dialogs reach these only here; `QtDialogs`
// shows the real ones, and the window tests answer with their own.
#pragma once

#include <QMessageBox>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/MainHost.h"

class QPrinter;
class QProgressDialog;
class QUrl;
class QWidget;

namespace daz {
class CatalogueExportForm;
class PrinterSetupForm;
}  // namespace daz

namespace daz::gui {

class Dialogs {
  public:
    using Answer = MainHost::Answer;

    virtual ~Dialogs() = default;

    // A message box over `parent` (none: over no window); its answer is not asked for.
    virtual void Tell(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text,
                      QMessageBox::StandardButtons buttons = QMessageBox::Ok) = 0;
    // A question with Yes, No and Cancel; Cancel is the default.
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& title, const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text,
                          QMessageBox::StandardButton defaultButton) = 0;

    // What a dataset update changes, before it is installed: Show (the list), Accept, or Keep
    // the current data (the default, and the answer when the box is closed).
    enum class ImpactAnswer { Show, Accept, Keep };
    virtual ImpactAnswer AskUpdateImpact(QWidget* parent, const QString& text) = 0;
    // A long text to read, with a Close button.
    virtual void ShowText(QWidget* parent, const QString& title, const QString& text) = 0;

    // The save and open dialogs: a file name, or empty when cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& path,
                                 const QString& filter) = 0;
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    // An existing PDF file (the glass dialog's test reports); empty when cancelled.
    virtual QString OpenPdf(QWidget* parent, const QString& title) = 0;

    // The print dialog; true when the user chose to print.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // The preview dialog, which calls `paint` for its pages.
    virtual void Preview(QWidget* parent, QPrinter& printer,
                         const std::function<void(QPrinter&)>& paint) = 0;
    // The printer margin calibration dialog, modal.
    virtual void EditPrinterMargins(QWidget* parent, PrinterSetupForm& setup) = 0;
    // The catalogue's filter dialog; false when cancelled.
    virtual bool EditCatalogueChoices(QWidget* parent, CatalogueExportForm& choices) = 0;

    // A long task's progress in thousandths with what it is doing; false when the user
    // cancelled. `EndProgress` closes the display.
    virtual bool ShowProgress(QWidget* parent, const QString& text, int permille) = 0;
    virtual void EndProgress() = 0;

    // Opens an address or a local file with the desktop's handler, through Qt's desktop services
    // (`OpenUrl`) or the platform's own opener (`OpenWithDesktop`); false when it could not.
    virtual bool OpenUrl(const QUrl& url) = 0;
    virtual bool OpenWithDesktop(const std::string& address) = 0;
    // Starts a program (the newly installed version) on its own; false when it could not.
    virtual bool StartProgram(const std::filesystem::path& program) = 0;
};

// The real dialogs of the platform.
class QtDialogs : public Dialogs {
  public:
    QtDialogs();
    ~QtDialogs() override;

    void Tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
              QMessageBox::StandardButtons buttons) override;
    Answer AskYesNoCancel(QWidget* parent, const QString& title, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text,
                  QMessageBox::StandardButton defaultButton) override;
    ImpactAnswer AskUpdateImpact(QWidget* parent, const QString& text) override;
    void ShowText(QWidget* parent, const QString& title, const QString& text) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& path,
                         const QString& filter) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override;
    QString OpenPdf(QWidget* parent, const QString& title) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
    void Preview(QWidget* parent, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override;
    void EditPrinterMargins(QWidget* parent, PrinterSetupForm& setup) override;
    bool EditCatalogueChoices(QWidget* parent, CatalogueExportForm& choices) override;
    bool ShowProgress(QWidget* parent, const QString& text, int permille) override;
    void EndProgress() override;
    bool OpenUrl(const QUrl& url) override;
    bool OpenWithDesktop(const std::string& address) override;
    bool StartProgram(const std::filesystem::path& program) override;

  private:
    std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace daz::gui
