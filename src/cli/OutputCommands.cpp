// "daz-cli label", "scheme-label" and "report": the rating label, the scheme label and the
// report of one product, written as picture or PDF files.
#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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

int Label(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".png", ".bmp"});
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
    QImage image(static_cast<int>(kRatingLabelPictureWidth * scale),
                 static_cast<int>(kRatingLabelPictureHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        QtCanvas canvas(painter, kRatingLabelPictureWidth, kRatingLabelPictureHeight);
        DrawRatingLabel(canvas, RatingLabelInputs(form), RatingLabelContextOf(form));
    }
    return WriteImage(image, out, ctx) ? kExitOk : kExitFindings;
}

int SchemeLabelCommand(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".png", ".bmp"});
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    MainForm& form = *drawing->product->form;
    const CalcState& s = form.calc.State();
    if (SchemeLabelArrow(s.storedRating, s.solarGain) < 0) {
        ctx.out << "Scheme Label: Not available\n";
        return kExitNotAvailable;
    }
    ImageCanvas canvas(kSchemeLabelWidth, kSchemeLabelHeight);
    DrawSchemeLabel(canvas, s.storedRating, s.solarGain, SchemeLabelTextsOf(form));
    return WriteImage(canvas.TakeImage(), out, ctx) ? kExitOk : kExitFindings;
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
        return WriteImage(canvas.TakeImage(), out, ctx) ? kExitOk : kExitFindings;
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(request.uValueReport ? "U Value Report" : "Energy Rating Report");
        QPainter painter(&writer);
        QtCanvas canvas(painter);
        DrawReportPage(canvas, request, canvas.Width(), canvas.Height());
    }
    return WriteBytes(std::string(pdf.constData(), static_cast<size_t>(pdf.size())), out, ctx)
               ? kExitOk
               : kExitFindings;
}

// Draws on an A5 PDF page as a printer would get it (1200 dpi, no unprintable border).
template <typename Draw>
bool WriteA5Pdf(const std::string& out, const char* title, CliContext& ctx, Draw draw) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        QPainter painter(&writer);
        QtCanvas canvas(painter);
        draw(canvas);
    }
    return WriteBytes(std::string(pdf.constData(), static_cast<size_t>(pdf.size())), out, ctx);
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
    return WriteA5Pdf(out, "Energy Label", ctx,
                      [&](QtCanvas& canvas) {
                          DrawStationeryLabel(canvas, label, m, canvas.Width(), canvas.Height());
                      })
               ? kExitOk
               : kExitFindings;
}

int CalibrationSheet(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".pdf"});
    EnsureGuiApplication();
    return WriteA5Pdf(out, "Printer Calibration", ctx,
                      [](QtCanvas& canvas) {
                          Font font;
                          font.height = canvas.Height() / 60;
                          canvas.SetFont(font);
                          DrawCalibrationSheet(canvas, canvas.Width(), canvas.Height());
                      })
               ? kExitOk
               : kExitFindings;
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
         std::string(kProductSynopsis) + " [--scale S] --out FILE.png|.bmp",
         "the rating label as drawn on the 381 x 566 picture (S times larger with --scale)",
         WithProduct({}, {"--scale"}),
         Label,
         kProductDefaults},
        {{"scheme-label"},
         std::string(kProductSynopsis) + " --out FILE.png|.bmp",
         "the 676 x 949 scheme label; bands other than A, B, C: \"Not available\", exit 3",
         WithProduct({}, {}),
         SchemeLabelCommand,
         kProductDefaults},
        {{"report"},
         std::string(kProductSynopsis) +
             " [--u-value] [--colour] [--company-notes TEXT] [--project-notes TEXT] "
             "[--date-notes TEXT] --out FILE.pdf|.png",
         "the rating report (or the U value report) as an A4 PDF or a 630 x 891 picture",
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
