// "daz-cli label", "scheme-label" and "report": the rating label, the scheme label and the
// report of one product, written as picture or PDF files.
#include <QImage>

#include "app/ManufacturerDetailsForm.h"
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "app/SettingsMarginStore.h"
#include "cli/Cli.h"
#include "cli/GuiApp.h"
#include "cli/OutputFiles.h"
#include "cli/ProductOptions.h"
#include "core/Fields.h"
#include "core/Text.h"
#include "core/Utf8Path.h"
#include "output/PrintLayouts.h"
#include "output/Report.h"
#include "qt/Artwork.h"
#include "qt/DocumentFiles.h"
#include "qt/ProductFiles.h"
#include "qt/QtCanvas.h"
#include "qt/QtSettingsStore.h"
#include "settings/Settings.h"

namespace daz::cli {

namespace {

// A product to draw, with the user's manufacturer details and printer margins and Qt ready.
// The form keeps its own fresh settings for the choices; only these values come from the user.
struct Drawing {
    std::unique_ptr<Product> product;
    std::unique_ptr<SettingsStore> userStore;
};

std::optional<Drawing> PrepareDrawing(const Args& args, CliContext& ctx) {
    for (const char* option : {"--manufacturer", "--company", "--details"}) {
        const auto text = args.Value(option);
        if (const auto problem = text ? ManufacturerDetailsForm::Problem(*text) : std::nullopt)
            throw UsageError{std::string(option) + ": " + *problem};
    }
    auto product = BuildProduct(args, ctx);
    if (!product)
        return std::nullopt;
    EnsureGuiApplication();
    std::string settingsProblem;
    Drawing d{std::move(product), OpenUserSettings(&settingsProblem)};
    if (!settingsProblem.empty())
        ctx.err << "daz-cli: warning: " << settingsProblem << "\n";
    const Settings user(*d.userStore);
    Settings& form = d.product->form->settings();
    form.SetManufacturer(user.Manufacturer());
    form.SetCompany(user.Company());
    form.SetManufacturerDetails(user.ManufacturerDetails());
    form.SetSchemeNumber(user.SchemeNumber());
    // The manufacturer's texts given for this run only; the user's settings keep theirs.
    for (const auto& [option, set] : {std::pair{"--manufacturer", &Settings::SetManufacturer},
                                      std::pair{"--company", &Settings::SetCompany},
                                      std::pair{"--details", &Settings::SetManufacturerDetails}}) {
        if (const auto text = args.Value(option))
            (form.*set)(Trim(*text));
    }
    // The manufacturer's logo, as the window shows it.
    if (const std::string logo = user.LogoFile(); !logo.empty())
        UseManufacturerLogo(UserFile(d.product->form->Folders(), Utf8ToPath(logo)));
    return d;
}

// A document that needs a rating is not made for a product without one: false, with why.
bool Refused(const char* what, const MainForm& form, CliContext& ctx) {
    if (ProductRated(form))
        return false;
    ctx.out << what << ": " << NotAvailableMessage(form) << "\n";
    return true;
}

bool WriteData(const QByteArray& data, const std::string& path, CliContext& ctx) {
    return WriteBytes(std::string(data.constData(), static_cast<size_t>(data.size())), path, ctx);
}

int Label(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".png", ".bmp", ".pdf", ".svg"});
    double scale = 1;
    if (const auto s = args.Value("--scale")) {
        const auto v = ParseNumber(*s);
        if (!v || *v < 0.1 || *v > 20)
            throw UsageError{"--scale takes a number from 0.1 to 20, not \"" + *s + "\""};
        scale = *v;
    }
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    if (Refused("Label", *drawing->product->form, ctx))
        return kExitNotAvailable;
    MainForm& form = *drawing->product->form;
    return WriteData(
               RatingLabelFile(RatingLabelInputs(form), RatingLabelContextOf(form, form.settings()),
                               ProductAboutOf(form, form.settings()), *FileKindOf(out), scale),
               out, ctx)
               ? kExitOk
               : kExitFindings;
}

int SchemeLabelCommand(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".png", ".bmp", ".pdf", ".svg"});
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    if (Refused("Scheme Label", *drawing->product->form, ctx))
        return kExitNotAvailable;
    MainForm& form = *drawing->product->form;
    const auto file = SchemeLabelFile(SchemeLabelRequestOf(form, form.settings()),
                                      ProductAboutOf(form, form.settings()), *FileKindOf(out));
    if (!file) {
        ctx.out << "Scheme Label: Not available\n";
        return kExitNotAvailable;
    }
    return WriteData(*file, out, ctx) ? kExitOk : kExitFindings;
}

// A notes option's text with "\n" (backslash n) for each line break, as memo text.
std::string MemoText(const std::string& option) {
    std::string text;
    for (size_t i = 0; i < option.size(); ++i) {
        if (option[i] == '\\' && i + 1 < option.size() && option[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += option[i];
        }
    }
    return text;
}

int ReportCommand(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".pdf", ".png"});
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    MainForm& form = *drawing->product->form;
    if (Refused("Report", form, ctx))
        return kExitNotAvailable;
    // The options' notes over the panel's as the settings left them; the form keeps its own.
    ReportNotes notes = form.reportNotes();
    notes.SetPrintInColour(args.Flag("--colour"));
    notes.SetText(ReportNotes::Company, MemoText(args.Value("--company-notes").value_or("")));
    notes.SetText(ReportNotes::Project, MemoText(args.Value("--project-notes").value_or("")));
    if (const auto date = args.Value("--date-notes"))
        notes.SetText(ReportNotes::Date, MemoText(*date));
    const ReportRequest request =
        ReportRequestOf(form, form.settings(), notes, ProductCompliance(ComplianceInputsOf(form)),
                        args.Flag("--u-value"));

    if (EndsWithIgnoringCase(out, ".png")) {
        ImageCanvas canvas(kReportScreenWidth, kReportScreenHeight);
        DrawReportPage(canvas, request, kReportScreenWidth, kReportScreenHeight);
        QImage image = canvas.TakeImage();
        TagPrintResolution(image, 1);
        return WriteImage(image, out, ctx) ? kExitOk : kExitFindings;
    }
    return WriteData(ReportPdf(request, ProductAboutOf(form, form.settings())), out, ctx)
               ? kExitOk
               : kExitFindings;
}

int PrintLabel(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".pdf"});
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    MainForm& form = *drawing->product->form;
    if (Refused("Print Label", form, ctx))
        return kExitNotAvailable;
    const PrintedLabel label = PrintedLabelOf(form, form.settings());
    if (!StationeryLabelAvailable(label)) {
        ctx.out << "Print Label: Not available\n";
        return kExitNotAvailable;
    }
    const SettingsMarginStore margins(*drawing->userStore);
    return WriteData(StationeryLabelPdf(label, ReadPrinterMargins(margins),
                                        ProductAboutOf(form, form.settings())),
                     out, ctx)
               ? kExitOk
               : kExitFindings;
}

int CalibrationSheet(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".pdf"});
    EnsureGuiApplication();
    return WriteData(CalibrationSheetPdf(), out, ctx) ? kExitOk : kExitFindings;
}

OptionSpec WithProduct(std::initializer_list<const char*> flags,
                       std::initializer_list<const char*> valued) {
    OptionSpec spec = ProductSpec(flags, valued);
    for (const char* v : {"--out", "--manufacturer", "--company", "--details"})
        spec.valued.insert(v);
    return spec;
}

// The manufacturer options of the document commands, for their synopsis and --help.
constexpr const char* kManufacturerSynopsis =
    " [--manufacturer TEXT] [--company TEXT] [--details TEXT]";

std::string DocumentDefaults() {
    return std::string(kProductDefaults) +
           "  --manufacturer --company --details\n"
           "                                   the manufacturer's name (rating label, report), "
           "company\n"
           "                                   line (scheme label, report's frame supplier) and "
           "details\n"
           "                                   line (printed label), for this run; not given: "
           "the\n"
           "                                   settings' MAN, COMPANY and SIM (File > "
           "Manufacturer\n"
           "                                   Details... in the window)\n";
}

}  // namespace

std::vector<Command> OutputCommands() {
    return {
        {{"label"},
         std::string(kProductSynopsis) + kManufacturerSynopsis +
             " [--scale S] --out FILE.png|.bmp|.pdf|.svg",
         "the rating label as drawn on the 381 x 566 picture (S times larger with --scale), or "
         "as a vector PDF or SVG of its printed size; a product without a rating: \"Not "
         "available\" and why, exit 3",
         WithProduct({}, {"--scale"}),
         Label,
         DocumentDefaults()},
        {{"scheme-label"},
         std::string(kProductSynopsis) + kManufacturerSynopsis + " --out FILE.png|.bmp|.pdf|.svg",
         "the 676 x 949 scheme label (or a PDF or SVG of it); bands other than A, B, C and a "
         "product without a rating: \"Not available\", exit 3",
         WithProduct({}, {}),
         SchemeLabelCommand,
         DocumentDefaults()},
        {{"report"},
         std::string(kProductSynopsis) + kManufacturerSynopsis +
             " [--u-value] [--colour] [--company-notes TEXT] [--project-notes TEXT] "
             "[--date-notes TEXT] --out FILE.pdf|.png",
         "the rating report (or the U value report) as an A4 PDF (inside a 5 mm printable "
         "border) or a 630 x 891 picture; a product without a rating: \"Not available\" and "
         "why, exit 3",
         WithProduct({"--u-value", "--colour"},
                     {"--company-notes", "--project-notes", "--date-notes"}),
         ReportCommand,
         DocumentDefaults()},
        {{"print-label"},
         std::string(kProductSynopsis) + kManufacturerSynopsis + " --out FILE.pdf",
         "the label on A5 stationery as a printer gets it, with the stored printer margins; "
         "a product without a rating: \"Not available\" and why, exit 3",
         WithProduct({}, {}),
         PrintLabel,
         DocumentDefaults()},
        {{"calibration-sheet"},
         "[--data-dir DIR] --out FILE.pdf",
         "the printer margin calibration sheet on A5",
         {{}, {"--out"}, {}},
         CalibrationSheet,
         {}},
    };
}

}  // namespace daz::cli
