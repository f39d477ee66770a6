#include "gui/print/PrintCommands.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cctype>

#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "app/SettingsMarginStore.h"
#include "core/AtomicFile.h"
#include "core/Utf8Path.h"
#include "gui/main/Dialogs.h"
#include "qt/Artwork.h"

namespace daz::gui {

namespace fs = std::filesystem;

namespace {

// A PDF printer takes any paper; a real one only what its driver lists.
bool OffersA5(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return true;
    const QPrinterInfo info(printer);
    for (const QPageSize& size : info.supportedPageSizes()) {
        if (size.id() == QPageSize::A5)
            return true;
    }
    return false;
}

bool IsReport(PrintedPage page) {
    return page == PrintedPage::Report || page == PrintedPage::UValueReport;
}

bool OnA5(PrintedPage page) {
    return page == PrintedPage::StationeryLabel || page == PrintedPage::CalibrationSheet;
}

struct ExportName {
    QString title;
    QString file;
};

ExportName NameOf(ExportedFile file, const Screens& screens) {
    switch (file) {
        case ExportedFile::Report:
            return {"Export " + QString::fromStdString(screens.ReportName(false)),
                    "Energy Rating Report"};
        case ExportedFile::UValueReport:
            return {"Export U Value Certificate", "U Value Certificate"};
        case ExportedFile::RatingLabel:
            return {"Export Label", "Energy Rating Label"};
        case ExportedFile::SchemeLabel:
            break;
    }
    return {"Export Scheme Label", "Scheme Label"};
}

}  // namespace

PrintCommands::PrintCommands(QWidget* window, MainForm& form, SettingsStore& store,
                             Dialogs& dialogs, std::function<QImage()> schemeLabel)
    : window_(window),
      form_(form),
      store_(store),
      dialogs_(dialogs),
      schemeLabel_(std::move(schemeLabel)) {
    // The logo chosen in an earlier run; a file gone since falls back to the neutral artwork.
    const std::string logo = form_.settings().LogoFile();
    if (!logo.empty())
        UseManufacturerLogo(UserFile(form_.Folders(), Utf8ToPath(logo)));
}

void PrintCommands::ShowError(const QString& title, const QString& text) {
    dialogs_.Tell(window_->isVisible() ? window_ : nullptr, QMessageBox::Critical, title, text);
}

ReportRequest PrintCommands::ReportOf(PrintedPage page) const {
    return ReportRequestOf(form_, form_.settings(), form_.reportNotes(),
                           ProductCompliance(ComplianceInputsOf(form_)),
                           page == PrintedPage::UValueReport);
}

PrintedPage PrintCommands::ShownReport() const {
    return form_.screens().uValueReport ? PrintedPage::UValueReport : PrintedPage::Report;
}

QString PrintCommands::PrintTitle(PrintedPage page) const {
    switch (page) {
        case PrintedPage::Report:
            return "Print " + QString::fromStdString(form_.screens().ReportName(false));
        case PrintedPage::UValueReport:
            return "Print " + QString::fromStdString(form_.screens().ReportName(true));
        case PrintedPage::CalibrationSheet:
            return "Print Calibration Sheet";
        case PrintedPage::StationeryLabel:
        case PrintedPage::SchemeLabel:
            break;
    }
    return "Print Label";
}

bool PrintCommands::Available(PrintedPage page, QString* why) const {
    // Nothing that shows the product's figures is printed without a rating.
    if (page != PrintedPage::CalibrationSheet && !ProductRated(form_)) {
        *why = QString::fromStdString(NotAvailableMessage(form_));
        return false;
    }
    switch (page) {
        case PrintedPage::StationeryLabel:
            if (!StationeryLabelAvailable(PrintedLabelOf(form_, form_.settings()))) {
                *why = "Not available";
                return false;
            }
            break;
        case PrintedPage::SchemeLabel:
            if (schemeLabel_().isNull()) {
                *why = "Scheme Label: Not available";
                return false;
            }
            break;
        case PrintedPage::Report:
        case PrintedPage::UValueReport:
        case PrintedPage::CalibrationSheet:
            break;
    }
    return true;
}

void PrintCommands::PreparePaper(PrintedPage page, QPrinter& printer) const {
    // A printer without A5 paper keeps the paper it has.
    if (OnA5(page) && ReadAutoA5(SettingsMarginStore(store_)) && OffersA5(printer))
        printer.setPageSize(QPageSize(QPageSize::A5));
}

void PrintCommands::Paint(PrintedPage page, QPrinter& printer) const {
    QPainter painter(&printer);
    switch (page) {
        case PrintedPage::Report:
        case PrintedPage::UValueReport:
            PaintReportPage(painter, ReportOf(page));
            break;
        case PrintedPage::StationeryLabel:
            PaintStationeryLabel(painter, PrintedLabelOf(form_, form_.settings()),
                                 ReadPrinterMargins(SettingsMarginStore(store_)));
            break;
        case PrintedPage::SchemeLabel:
            PaintSchemeLabelPage(painter, schemeLabel_());
            break;
        case PrintedPage::CalibrationSheet:
            PaintCalibrationSheet(painter);
            break;
    }
}

void PrintCommands::Print(PrintedPage page) {
    QString why;
    if (!Available(page, &why)) {
        ShowError(PrintTitle(page), why);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (IsReport(page))
        printer.setPageSize(QPageSize(QPageSize::A4));
    if (!dialogs_.ChoosePrinter(window_, printer))
        return;
    PreparePaper(page, printer);
    Paint(page, printer);
}

void PrintCommands::Preview(PrintedPage page) {
    QString why;
    if (!Available(page, &why)) {
        ShowError("Print Preview", why);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(IsReport(page) ? QPageSize::A4 : QPageSize::A5));
    PreparePaper(page, printer);
    dialogs_.Preview(window_, printer, [this, page](QPrinter& p) { Paint(page, p); });
}

void PrintCommands::Export(ExportedFile file, FileKind kind) {
    const ExportName name = NameOf(file, form_.screens());
    if (!ProductRated(form_)) {
        ShowError(name.title, QString::fromStdString(NotAvailableMessage(form_)));
        return;
    }
    const bool pdf = kind == FileKind::Pdf;
    std::optional<QByteArray> bytes;
    switch (file) {
        case ExportedFile::Report:
            bytes =
                ReportPdf(ReportOf(PrintedPage::Report), ProductAboutOf(form_, form_.settings()));
            break;
        case ExportedFile::UValueReport:
            bytes = ReportPdf(ReportOf(PrintedPage::UValueReport),
                              ProductAboutOf(form_, form_.settings()));
            break;
        case ExportedFile::RatingLabel:
            bytes = RatingLabelFile(RatingLabelInputs(form_),
                                    RatingLabelContextOf(form_, form_.settings()),
                                    ProductAboutOf(form_, form_.settings()), kind);
            break;
        case ExportedFile::SchemeLabel:
            bytes = SchemeLabelFile(SchemeLabelRequestOf(form_, form_.settings()),
                                    ProductAboutOf(form_, form_.settings()), kind);
            break;
    }
    if (!bytes) {
        ShowError(name.title, "Scheme Label: Not available");
        return;
    }
    const QString extension = pdf ? ".pdf" : ".svg";
    const QString path = dialogs_.SaveFileName(
        window_, name.title, QDir(StartFolder()).filePath(name.file + extension),
        pdf ? "PDF document (*.pdf)" : "SVG picture (*.svg)");
    WriteChosen(path, extension, *bytes, name.title, "The file was not written:\n");
}

void PrintCommands::SaveSchemeLabel() {
    if (!ProductRated(form_)) {
        ShowError("Save Label", QString::fromStdString(NotAvailableMessage(form_)));
        return;
    }
    const QImage image = schemeLabel_();
    if (image.isNull()) {
        ShowError("Save Label", "Scheme Label: Not available");
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    WriteChosen(dialogs_.SaveFileName(window_, "Save Label", StartFolder(), "Bitmap (*.bmp)"),
                ".bmp", bytes, "Save Label", "The label was not saved:\n");
}

QString PrintCommands::StartFolder() const {
    const QString folder = QString::fromStdString(form_.settings().LastLabelFolder());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

void PrintCommands::WriteChosen(QString path, const QString& extension, const QByteArray& bytes,
                                const QString& title, const QString& failure) {
    if (path.isEmpty())
        return;
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    std::string error;
    if (!WriteFileAtomically(Utf8ToPath(path.toStdString()),
                             std::string(bytes.constData(), static_cast<size_t>(bytes.size())),
                             &error)) {
        ShowError(title, failure + QString::fromStdString(error));
        return;
    }
    form_.settings().SetLastLabelFolder(QFileInfo(path).absolutePath().toStdString());
}

void PrintCommands::ChooseLogo() {
    const QString chosen =
        dialogs_.OpenFileName(window_, "Manufacturer Logo",
                              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                              "Pictures (*.png *.jpg *.jpeg *.svg)");
    if (chosen.isEmpty())
        return;
    const fs::path source = Utf8ToPath(chosen.toStdString());
    std::string error;
    // Read and tried first: a file that is not a picture changes nothing.
    const auto bytes = ReadFileBytes(source, &error);
    if (!bytes || !UseManufacturerLogo(source, &error)) {
        ShowError("Manufacturer Logo",
                  "The logo was not changed:\n" + QString::fromStdString(error));
        return;
    }
    std::string extension = PathToUtf8(source.extension());
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string name = "ManufacturerLogo" + extension;
    const fs::path copy = form_.UserFolder() / name;
    if (!WriteFileAtomically(copy, *bytes, &error) || !UseManufacturerLogo(copy, &error)) {
        // Back to what was in use before.
        const std::string previous = form_.settings().LogoFile();
        UseManufacturerLogo(previous.empty() ? fs::path()
                                             : UserFile(form_.Folders(), Utf8ToPath(previous)));
        ShowError("Manufacturer Logo",
                  "The logo was not changed:\n" + QString::fromStdString(error));
        return;
    }
    form_.settings().SetLogoFile(name);
    if (redraw)
        redraw();
}

void PrintCommands::RemoveLogo() {
    UseManufacturerLogo({});
    form_.settings().SetLogoFile("");
    if (redraw)
        redraw();
}

void PrintCommands::PrinterCalibration() {
    SettingsMarginStore margins(store_);
    PrinterSetupForm setup(margins);
    setup.printCalibrationSheet = [this] { Print(PrintedPage::CalibrationSheet); };
    dialogs_.EditPrinterMargins(window_, setup);
}

}  // namespace daz::gui
