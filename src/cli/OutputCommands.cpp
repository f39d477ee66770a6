// "daz-cli label", "scheme-label" and "report": the rating label, the scheme label and the
// report of one product, written as picture or PDF files.
#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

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
#include "output/RecordingCanvas.h"
#include "output/Report.h"
#include "output/SchemeLabel.h"
#include "qt/QtCanvas.h"
#include "qt/QtSettingsStore.h"

namespace daz::cli {

namespace {

// A product to draw, with the user's settings (manufacturer names, margins) and Qt ready.
struct Drawing {
    std::unique_ptr<Product> product;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Settings> settings;
};

std::optional<Drawing> PrepareDrawing(const Args& args, CliContext& ctx) {
    auto product = BuildProduct(args, ctx);
    if (!product)
        return std::nullopt;
    EnsureGuiApplication();
    Drawing d{std::move(product), OpenUserSettings(), nullptr};
    d.settings = std::make_unique<Settings>(*d.store);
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
    Product* const p = drawing->product.get();
    const Settings& settings = *drawing->settings;
    const CalcState& s = p->calc.State();
    QImage image(static_cast<int>(kRatingLabelPictureWidth * scale),
                 static_cast<int>(kRatingLabelPictureHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        QtCanvas canvas(painter, kRatingLabelPictureWidth, kRatingLabelPictureHeight);
        const LabelInputs inputs = p->calc.Label().value_or(LabelInputs{});
        DrawRatingLabel(canvas, inputs,
                        RatingLabelContext{s.doorsetRating, s.solarGain, settings.Manufacturer()});
    }
    return WriteImage(image, out, ctx) ? kExitOk : kExitFindings;
}

SchemeLabelTexts SchemeTexts(Product& p, const Settings& settings) {
    const CalcState& s = p.calc.State();
    const ProductModel& m = *p.model;
    return SchemeLabelTexts{settings.Company(),
                            m.systems.Text(),
                            m.sections[0].Text(),
                            m.sections[1].Text(),
                            m.sections[2].Text(),
                            s.editCP,
                            s.memog,
                            FormatGeneral(s.records[0].psi)};
}

int SchemeLabelCommand(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".png", ".bmp"});
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    Product* const p = drawing->product.get();
    const Settings& settings = *drawing->settings;
    const CalcState& s = p->calc.State();
    if (SchemeLabelArrow(s.storedRating, s.solarGain) < 0) {
        ctx.out << "Scheme Label: Not available\n";
        return kExitNotAvailable;
    }
    ImageCanvas canvas(kSchemeLabelWidth, kSchemeLabelHeight);
    DrawSchemeLabel(canvas, s.storedRating, s.solarGain, SchemeTexts(*p, settings));
    return WriteImage(canvas.TakeImage(), out, ctx) ? kExitOk : kExitFindings;
}

std::vector<std::string> NoteLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find("\\n", start);
        lines.push_back(text.substr(start, nl == std::string::npos ? nl : nl - start));
        if (nl == std::string::npos)
            break;
        start = nl + 2;
    }
    return lines;
}

int ReportCommand(const Args& args, CliContext& ctx) {
    const std::string out = RequiredOut(args, {".pdf", ".png"});
    auto drawing = PrepareDrawing(args, ctx);
    if (!drawing)
        return kExitFindings;
    Product* const p = drawing->product.get();
    const Settings& settings = *drawing->settings;
    const CalcState& s = p->calc.State();
    const ProductModel& m = *p->model;

    ReportRequest request(s);
    request.uValueReport = args.Flag("--u-value");
    request.colour = args.Flag("--colour");
    request.systemCaption = m.systems.Text();
    request.sectionTexts = {m.sections[0].Text(), m.sections[1].Text(), m.sections[2].Text()};
    request.glassSupplier = m.glassSupplier;
    request.glassSpecification = m.glassSpec;
    request.spacerCaption = m.spacers.Text();
    // The spacer list gives way to the glass's own psi or the fixed "Crystal Units" psi.
    request.spacerEditShown =
        m.glassSupplier == "Crystal Units" || ReadNumber(FieldAt(p->glassLine, 4), 0) > 0;
    const std::string today = FormatDateDayMonthName(ctx.clock.Now());
    request.notes[0].lines = NoteLines(args.Value("--company-notes").value_or(""));
    request.notes[1].lines = NoteLines(args.Value("--project-notes").value_or(""));
    request.notes[2].lines = NoteLines(args.Value("--date-notes").value_or(today));
    request.frameSupplier = settings.Company();
    request.manufacturer = settings.Manufacturer();
    const std::string schemeName = SchemeSystemName(m.systems.Text());
    request.schemeSystemCode = schemeName;
    if (s.storedRating != kNotAvailable) {
        request.schemeLabelNumber = SchemeLabelNumber(p->dataset, schemeName, m.types.Text(),
                                                      RatingBandText(s.storedRating, s.solarGain));
    }
    const auto& version = p->dataset.Lines(Section::Version);
    request.datasetBuild = version.size() > 2 ? version[2] : std::string();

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
    Product* const p = drawing->product.get();
    const Settings& settings = *drawing->settings;
    const CalcState& s = p->calc.State();
    // The label state is what the rating label last drew.
    RecordingCanvas scratch(kRatingLabelPictureWidth, kRatingLabelPictureHeight);
    const LabelState state =
        DrawRatingLabel(scratch, p->calc.Label().value_or(LabelInputs{}),
                        RatingLabelContext{s.doorsetRating, s.solarGain, settings.Manufacturer()});
    const PrintedLabel label = PrintedLabelFrom(state, s.solarGain, settings.ManufacturerDetails());
    if (!StationeryLabelAvailable(label)) {
        ctx.out << "Print Label: Not available\n";
        return kExitNotAvailable;
    }
    const SettingsMarginStore margins(*drawing->store);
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
