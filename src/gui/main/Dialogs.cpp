/*
 * Answers the Dialogs interface with real Qt dialogs: message boxes through QMessageBox, file
 * pickers through QFileDialog, the print and preview dialogs, and the program's margins and
 * catalogue dialogs. Each method blocks in a modal exec or static helper until the user answers,
 * then maps Qt's result onto the interface's answers. The one piece of state is the progress
 * dialog: the first ShowProgress call creates it, later calls update it, and EndProgress destroys
 * it, so the next task starts on a fresh dialog.
 */
#include "gui/main/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Utf8Path.h"
#include "gui/catalogue/CatalogueExportCommand.h"
#include "gui/dialogs/PrinterSetupDialog.h"
#include "qt/QtOnline.h"

namespace daz::gui {

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

void QtDialogs::Tell(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                     const QString& text, QMessageBox::StandardButtons buttons) {
    // Only the plain Ok case uses the static helpers; any other button set builds a box with
    // exactly those buttons.
    if (buttons != QMessageBox::Ok) {
        QMessageBox box(icon, title, text, buttons, parent);
        box.exec();
        return;
    }
    switch (icon) {
        case QMessageBox::Critical:
            QMessageBox::critical(parent, title, text);
            break;
        case QMessageBox::Warning:
            QMessageBox::warning(parent, title, text);
            break;
        // Every icon other than Critical and Warning, Question and NoIcon included, shows the
        // information box.
        default:
            QMessageBox::information(parent, title, text);
            break;
    }
}

Dialogs::Answer QtDialogs::AskYesNoCancel(QWidget* parent, const QString& title,
                                          const QString& text) {
    const auto answer = QMessageBox::question(
        parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Cancel);
    // Any result other than Yes or No, such as Esc or closing the box, counts as Cancel.
    return answer == QMessageBox::Yes  ? Answer::Yes
           : answer == QMessageBox::No ? Answer::No
                                       : Answer::Cancel;
}

bool QtDialogs::AskYesNo(QWidget* parent, const QString& title, const QString& text,
                         QMessageBox::StandardButton defaultButton) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 defaultButton) == QMessageBox::Yes;
}

Dialogs::ImpactAnswer QtDialogs::AskUpdateImpact(QWidget* parent, const QString& text) {
    // NoButton starts the box empty so that only the three buttons added below appear.
    QMessageBox box(QMessageBox::Question, "Dataset Update", text, QMessageBox::NoButton, parent);
    QPushButton* show = box.addButton("&Show...", QMessageBox::ActionRole);
    QPushButton* accept = box.addButton("&Accept", QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton("&Keep the current data", QMessageBox::RejectRole);
    // Keep is both the default and the escape button, so Enter, Esc or closing the box all answer
    // Keep.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() == show)
        return ImpactAnswer::Show;
    // Any button other than Show or Accept maps to Keep.
    return box.clickedButton() == accept ? ImpactAnswer::Accept : ImpactAnswer::Keep;
}

void QtDialogs::ShowText(QWidget* parent, const QString& title, const QString& text) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    // The layout and widgets are parented to the dialog on the stack and are deleted with it when
    // the method returns.
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QPlainTextEdit(text, &dialog);
    view->setReadOnly(true);
    // NoWrap keeps long lines whole and scrolls sideways instead.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so it emits rejected, which closes the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(900, 500);
    dialog.exec();
}

QString QtDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& path,
                                const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, path, filter);
}

QString QtDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtDialogs::OpenPdf(QWidget* parent, const QString& title) {
    QFileDialog picker(parent, title);
    picker.setFileMode(QFileDialog::ExistingFile);
    // Both spellings of the suffix are listed so files named in capitals show up on case-sensitive
    // file systems.
    picker.setNameFilter(QFileDialog::tr("PDF files (*.pdf *.PDF)"));
    picker.setDefaultSuffix("pdf");
    // An empty string when cancelled, or if no file came back.
    return picker.exec() == QDialog::Accepted && !picker.selectedFiles().isEmpty()
               ? picker.selectedFiles().front()
               : QString();
}

bool QtDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    // The dialog edits the caller's printer in place, so the choices stay in it after a true
    // return.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::Preview(QWidget* parent, QPrinter& printer,
                        const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    // Preview emits paintRequested each time it needs its pages; capturing paint by reference
    // holds because exec blocks until the dialog is gone.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
}

void QtDialogs::EditPrinterMargins(QWidget* parent, PrinterSetupForm& setup) {
    PrinterSetupDialog dialog(setup, *this, parent);
    dialog.exec();
}

bool QtDialogs::EditCatalogueChoices(QWidget* parent, CatalogueExportForm& choices) {
    return RunCatalogueChoicesDialog(parent, choices);
}

bool QtDialogs::ShowProgress(QWidget* parent, const QString& text, int permille) {
    // Created once, by the first call; the parent passed to later calls is not used until
    // EndProgress has removed this dialog.
    if (!progress_) {
        progress_ =
            std::make_unique<QProgressDialog>(text, QProgressDialog::tr("Cancel"), 0, 1000, parent);
        progress_->setWindowModality(Qt::WindowModal);
        // A task that ends within 300 ms never shows the dialog.
        progress_->setMinimumDuration(300);
        // It stays until the task ends, also at 100 %: the result may still be being finished.
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
    }
    progress_->setLabelText(text);
    progress_->setValue(permille);
    // Lets the dialog paint and take a click on Cancel while the task runs in the caller's loop.
    QApplication::processEvents();
    // The cancelled flag stays set for the rest of the task, so each later call also returns false
    // until EndProgress.
    return !progress_->wasCanceled();
}

void QtDialogs::EndProgress() {
    progress_.reset();
}

bool QtDialogs::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool QtDialogs::OpenWithDesktop(const std::string& address) {
    return daz::OpenWithDesktop(address);
}

bool QtDialogs::StartProgram(const std::filesystem::path& program) {
    // Started detached, with no arguments, so the program runs apart from this process; the path
    // goes through UTF-8 so non-ASCII folder names survive.
    return QProcess::startDetached(QString::fromStdString(PathToUtf8(program)), {});
}

}  // namespace daz::gui
