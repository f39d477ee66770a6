// The window's dialogs answered by the test: each answer is a replaceable function. Unset, a
// message box is recorded in `told` and every other dialog is cancelled, so nothing waits on a
// user and nothing reaches the desktop.
#pragma once

#include <QPrinter>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/main/Dialogs.h"

namespace daz::gui {

// Each override forwards to its function member when it is set, and otherwise falls back to a
// fixed answer of its own kind: false for a question, an empty QString for a file chooser, nothing
// for a void dialog, and true for progress, so that work is never stopped by default.
class ScriptedDialogs : public Dialogs {
  public:
    std::vector<std::string> told;  // "title: text" of each message box `tell` did not take
    // When set, this takes every message box and `told` is left empty, so a replacement that still
    // wants a record must push into `told` itself.
    std::function<void(QMessageBox::Icon icon, const QString& title, const QString& text)> tell;
    std::function<Answer(const QString& title, const QString& text)> askYesNoCancel;
    std::function<bool(const QString& title, const QString& text)> askYesNo;
    // The update impact question; Keep the current data when not set.
    std::function<ImpactAnswer(const QString& text)> askUpdateImpact;
    // ShowText has no replaceable answer, so every call is recorded here whether or not a test
    // looks at it.
    std::vector<std::string> shownTexts;  // "title: text" of each ShowText
    std::function<QString(const QString& title, const QString& path, const QString& filter)>
        saveFileName;
    std::function<QString(const QString& title, const QString& folder, const QString& filter)>
        openFileName;
    std::function<QString()> openPdf;
    std::function<bool(QPrinter&)> choosePrinter;
    std::function<void(QPrinter&, const std::function<void(QPrinter&)>& paint)> preview;
    std::function<void(QWidget* parent, PrinterSetupForm&)> editPrinterMargins;
    std::function<bool(CatalogueExportForm&)> editCatalogueChoices;
    // A false return asks the running work to stop; it is checked on each progress report, so a
    // test can cancel part way through.
    std::function<bool(const QString& text, int permille)> showProgress;
    std::function<void()> endProgress;
    std::function<bool(const QUrl&)> openUrl;
    std::function<bool(const std::string& address)> openWithDesktop;
    std::function<bool(const std::filesystem::path& program)> startProgram;

    // The icon and buttons are dropped from the record; a title "Saved" with text "Done" is stored
    // as "Saved: Done".
    void Tell(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
              QMessageBox::StandardButtons) override {
        if (tell)
            tell(icon, title, text);
        else
            told.push_back((title + ": " + text).toStdString());
    }
    Answer AskYesNoCancel(QWidget*, const QString& title, const QString& text) override {
        return askYesNoCancel ? askYesNoCancel(title, text) : Answer::Cancel;
    }
    bool AskYesNo(QWidget*, const QString& title, const QString& text,
                  QMessageBox::StandardButton) override {
        // The `&&` short-circuits, so an unset function is never called and the answer is No.
        return askYesNo && askYesNo(title, text);
    }
    ImpactAnswer AskUpdateImpact(QWidget*, const QString& text) override {
        return askUpdateImpact ? askUpdateImpact(text) : ImpactAnswer::Keep;
    }
    void ShowText(QWidget*, const QString& title, const QString& text) override {
        shownTexts.push_back((title + ": " + text).toStdString());
    }
    QString SaveFileName(QWidget*, const QString& title, const QString& path,
                         const QString& filter) override {
        return saveFileName ? saveFileName(title, path, filter) : QString();
    }
    QString OpenFileName(QWidget*, const QString& title, const QString& folder,
                         const QString& filter) override {
        return openFileName ? openFileName(title, folder, filter) : QString();
    }
    // The second argument is ignored because the replacement takes no parameters.
    QString OpenPdf(QWidget*, const QString&) override { return openPdf ? openPdf() : QString(); }
    bool ChoosePrinter(QWidget*, QPrinter& printer) override {
        return choosePrinter && choosePrinter(printer);
    }
    void Preview(QWidget*, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override {
        if (preview)
            preview(printer, paint);
    }
    // Unlike the other overrides, this one passes the parent on, so a test can open a real child
    // dialog on the window.
    void EditPrinterMargins(QWidget* parent, PrinterSetupForm& setup) override {
        if (editPrinterMargins)
            editPrinterMargins(parent, setup);
    }
    bool EditCatalogueChoices(QWidget*, CatalogueExportForm& choices) override {
        return editCatalogueChoices && editCatalogueChoices(choices);
    }
    bool ShowProgress(QWidget*, const QString& text, int permille) override {
        // The default is inverted here: unset returns true, meaning "carry on", so progress never
        // cancels work unless a test asks it to.
        return !showProgress || showProgress(text, permille);
    }
    void EndProgress() override {
        if (endProgress)
            endProgress();
    }
    // OpenUrl, OpenWithDesktop and StartProgram report failure when unset, so nothing is launched
    // outside the test.
    bool OpenUrl(const QUrl& url) override { return openUrl && openUrl(url); }
    bool OpenWithDesktop(const std::string& address) override {
        return openWithDesktop && openWithDesktop(address);
    }
    bool StartProgram(const std::filesystem::path& program) override {
        return startProgram && startProgram(program);
    }
};

}  // namespace daz::gui
