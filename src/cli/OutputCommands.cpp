// "daz-cli label", "scheme-label" and "report": the rating label, the scheme label and the
// report of one product, written as picture or PDF files.
#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <functional>

#include <cmath>

#include "app/ProductOutputs.h"
#include "app/Settings.h"
#include "app/SettingsMarginStore.h"
#include "calc/Rating.h"
#include "calc/SchemeLabel.h"
#include "cli/Cli.h"
#include "cli/GuiApp.h"
#include "cli/OutputFiles.h"
#include "cli/ProductOptions.h"
#include "core/AtomicFile.h"
#include "core/DateFormat.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "output/PrintLayouts.h"
#include "output/RatingLabel.h"
#include "output/Report.h"
#include "output/SchemeLabel.h"
#include "qt/DocumentFiles.h"
#include "qt/QtCanvas.h"
#include "qt/QtSettingsStore.h"

namespace daz::cli {

namespace {

// A product to draw, with the user's manufacturer details and printer margins and Qt ready.
// The form keeps its own fresh settings for the choices; only these values come from the user.
struct Drawing {
    std::unique_ptr<Product> product;
    std::unique_ptr<SettingsStore> userStore;
};

std::optional<Drawing> PrepareDrawing(const Args& args, CliContext& ctx) {
    auto product = BuildProduct(args, ctx);
    if (!product)
        return std::nullopt;
    EnsureGuiApplication();
    Drawing d{std::move(product), OpenUserSettings()};
    const Settings user(*d.userStore);
    Settings& form = d.product->form->settings();
    form.SetManufacturer(user.Manufacturer());
    form.SetCompany(user.Company());
    form.SetManufacturerDetails(user.ManufacturerDetails());
    form.SetSchemeNumber(user.SchemeNumber());
    return d;
}

DocumentInfo InfoOf(const Drawing& d, std::string title) {
    return {std::move(title), ProductSummary(*d.product->form),
            Settings(*d.userStore).Manufacturer()};
}

bool WriteData(const QByteArray& data, const std::string& path, CliContext& ctx) {
    return WriteBytes(std::string(data.constData(), static_cast<size_t>(data.size())), path, ctx);
}

// A picture of width x height pixels written as `out` says: a vector PDF or SVG of its designed
// size, or a PNG or BMP at `scale` tagged to print at that size.
bool WritePicture(const std::string& out, int width, int height, double scale,
                  const DocumentInfo& info, const std::function<void(QtCanvas&)>& draw,
                  CliContext& ctx) {
    if (EndsWithIgnoringCase(out, ".pdf"))
        return WriteData(PictureAsPdf(width, height, info, draw), out, ctx);
    if (EndsWithIgnoringCase(out, ".svg"))
        return WriteData(PictureAsSvg(width, height, info, draw), out, ctx);
    QImage image(static_cast<int>(width * scale), static_cast<int>(height * scale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        QtCanvas canvas(painter, width, height);
        draw(canvas);
    }
    TagPrintResolution(image, scale);
    return WriteImage(image, out, ctx);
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
    MainForm& form = *drawing->product->form;
    const LabelInputs inputs = RatingLabelInputs(form);
    const RatingLabelContext context = RatingLabelContextOf(form);
    return WritePicture(
               out, kRatingLabelPictureWidth, kRatingLabelPictureHeight, scale,
               InfoOf(*drawing, "Energy Rating Label"),
               [&](QtCanvas& canvas) { DrawRatingLabel(canvas, inputs, context); }, ctx)
               ? kExitOk
               : kExitFindings;
}

int SchemeLabelCommand(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".png", ".bmp", ".pdf", ".svg"});
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    MainForm& form = *drawing->product->form;
    const CalcState& s = form.calc.State();
    if (SchemeLabelArrow(s.storedRating, s.solarGain) < 0) {
        ctx.out << "Scheme Label: Not available\n";
        return kExitNotAvailable;
    }
    const SchemeLabelTexts texts = SchemeLabelTextsOf(form);
    return WritePicture(
               out, kSchemeLabelWidth, kSchemeLabelHeight, 1, InfoOf(*drawing, "Scheme Label"),
               [&](QtCanvas& canvas) {
                   DrawSchemeLabel(canvas, s.storedRating, s.solarGain, texts);
               },
               ctx)
               ? kExitOk
               : kExitFindings;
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
    form.checkBox2 = args.Flag("--colour");
    form.memoSim = MemoText(args.Value("--company-notes").value_or(""));
    form.memoPro = MemoText(args.Value("--project-notes").value_or(""));
    if (const auto date = args.Value("--date-notes"))
        form.memoDate = MemoText(*date);
    const ReportRequest request = ReportRequestOf(form, args.Flag("--u-value"));

    if (EndsWithIgnoringCase(out, ".png")) {
        ImageCanvas canvas(kReportScreenWidth, kReportScreenHeight);
        DrawReportPage(canvas, request, kReportScreenWidth, kReportScreenHeight);
        QImage image = canvas.TakeImage();
        TagPrintResolution(image, 1);
        return WriteImage(image, out, ctx) ? kExitOk : kExitFindings;
    }
    const DocumentInfo info =
        InfoOf(*drawing, request.uValueReport ? "U Value Report" : "Energy Rating Report");
    const QByteArray pdf =
        PdfPage(QPageSize(QPageSize::A4), OfficePrinterMargins(), info, [&](QtCanvas& canvas) {
            DrawReportPage(canvas, request, canvas.Width(), canvas.Height());
        });
    return WriteData(pdf, out, ctx) ? kExitOk : kExitFindings;
}

// An A5 PDF page as a printer gets it: no unprintable border, so the stored margins place the
// drawing exactly as on the stationery.
QByteArray A5Page(const DocumentInfo& info, const std::function<void(QtCanvas&)>& draw) {
    return PdfPage(QPageSize(QPageSize::A5), QMarginsF(0, 0, 0, 0), info, draw);
}

int PrintLabel(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".pdf"});
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    const PrintedLabel label = PrintedLabelOf(*drawing->product->form);
    if (!StationeryLabelAvailable(label)) {
        ctx.out << "Print Label: Not available\n";
        return kExitNotAvailable;
    }
    const SettingsMarginStore margins(*drawing->userStore);
    const PrinterMargins m = ReadPrinterMargins(margins);
    const QByteArray pdf = A5Page(InfoOf(*drawing, "Energy Label"), [&](QtCanvas& canvas) {
        DrawStationeryLabel(canvas, label, m, canvas.Width(), canvas.Height());
    });
    return WriteData(pdf, out, ctx) ? kExitOk : kExitFindings;
}

int CalibrationSheet(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".pdf"});
    EnsureGuiApplication();
    const QByteArray pdf = A5Page({"Printer Calibration", "", ""}, [](QtCanvas& canvas) {
        Font font;
        font.height = canvas.Height() / 60;
        canvas.SetFont(font);
        DrawCalibrationSheet(canvas, canvas.Width(), canvas.Height());
    });
    return WriteData(pdf, out, ctx) ? kExitOk : kExitFindings;
}

OptionSpec WithProduct(std::initializer_list<const char*> flags,
                       std::initializer_list<const char*> valued) {
    OptionSpec spec = ProductSpec(flags, valued);
    spec.valued.insert("--out");
    return spec;
}

}  // namespace

std::vector<Command> OutputCommands() {
    return {
        {{"label"},
         std::string(kProductSynopsis) + " [--scale S] --out FILE.png|.bmp|.pdf|.svg",
         "the rating label as drawn on the 381 x 566 picture (S times larger with --scale), or "
         "as a vector PDF or SVG of its printed size",
         WithProduct({}, {"--scale"}),
         Label,
         kProductDefaults},
        {{"scheme-label"},
         std::string(kProductSynopsis) + " --out FILE.png|.bmp|.pdf|.svg",
         "the 676 x 949 scheme label (or a PDF or SVG of it); bands other than A, B, C: "
         "\"Not available\", exit 3",
         WithProduct({}, {}),
         SchemeLabelCommand,
         kProductDefaults},
        {{"report"},
         std::string(kProductSynopsis) +
             " [--u-value] [--colour] [--company-notes TEXT] [--project-notes TEXT] "
             "[--date-notes TEXT] --out FILE.pdf|.png",
         "the rating report (or the U value report) as an A4 PDF (inside a 5 mm printable "
         "border) or a 630 x 891 picture",
         WithProduct({"--u-value", "--colour"},
                     {"--company-notes", "--project-notes", "--date-notes"}),
         ReportCommand,
         kProductDefaults},
        {{"print-label"},
         std::string(kProductSynopsis) + " --out FILE.pdf",
         "the label on A5 stationery as a printer gets it, with the stored printer margins; "
         "a product without a rating: \"Not available\", exit 3",
         WithProduct({}, {}),
         PrintLabel,
         kProductDefaults},
        {{"calibration-sheet"},
         "[--data-dir DIR] --out FILE.pdf",
         "the printer margin calibration sheet on A5",
         {{}, {"--out"}, {}},
         CalibrationSheet,
         {}},
    };
}

}  // namespace daz::cli
