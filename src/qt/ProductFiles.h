// The current product's labels and pages as files and printed pages, for the window and daz-cli
// alike: what each file holds, the document information it carries, and how each printed page
// is drawn on a printer's printable area.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>
#include <string_view>

#include "app/MainForm.h"
#include "output/PrintLayouts.h"
#include "output/Report.h"
#include "qt/DocumentFiles.h"

class QPainter;

namespace daz {

enum class FileKind { Png, Bmp, Pdf, Svg };

// The kind a file name asks for by its extension (any letter case); none for other names.
std::optional<FileKind> FileKindOf(std::string_view name);

// A file's document information for the current product: `title`, the product and its band, and
// the manufacturer from the settings as author.
DocumentInfo ProductDocumentInfo(MainForm& form, std::string title);

// The rating label as a file: a vector PDF or SVG of its printed size, or a picture drawn at
// `scale` and tagged to print at that size.
QByteArray RatingLabelFile(MainForm& form, FileKind kind, double scale = 1);

// The scheme label as a file of `kind`; none when the product's band has no scheme label.
std::optional<QByteArray> SchemeLabelFile(MainForm& form, FileKind kind);

// The report (or the U value certificate) as an A4 PDF inside an office printer's border.
QByteArray ReportPdf(MainForm& form, const ReportRequest& request);

// Printed pages, each drawn on the painter's whole device (a printer's printable page).
void PaintReportPage(QPainter& painter, const ReportRequest& request);
void PaintStationeryLabel(QPainter& painter, const PrintedLabel& label,
                          const PrinterMargins& margins);
// The calibration sheet ignores the margins: it is what they are measured on.
void PaintCalibrationSheet(QPainter& painter);
// The scheme label picture stretched over the middle 60 % of the page both ways.
void PaintSchemeLabelPage(QPainter& painter, const QImage& schemeLabel);

// The calibration sheet and the stationery label as A5 PDFs, drawn as a printer without an
// unprintable border gets them.
QByteArray CalibrationSheetPdf();
QByteArray StationeryLabelPdf(MainForm& form, const PrintedLabel& label,
                              const PrinterMargins& margins);

}  // namespace daz
