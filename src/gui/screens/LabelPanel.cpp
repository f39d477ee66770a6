#include "gui/screens/LabelPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/PictureTexts.h"
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "gui/screens/PictureView.h"
#include "output/RatingLabel.h"
#include "output/SchemeLabel.h"
#include "qt/Artwork.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

LabelPanel::LabelPanel(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(BuildRatingColumn());
    schemePanel_ = BuildSchemePanel();
    row->addWidget(schemePanel_, 1);
    schemePanel_->hide();
}

QWidget* LabelPanel::BuildRatingColumn() {
    // The rating label with the building-regulation verdict and the band targets under it, in a
    // scroll area: on a low screen (1280 x 720 at 150 %) it scrolls rather than make the window
    // taller than the screen.
    auto* column = new QWidget(this);
    auto* ratingColumn = new QVBoxLayout(column);
    ratingColumn->setContentsMargins(0, 0, 0, 0);
    rating_ = new PictureView(4, column);
    ratingColumn->addWidget(rating_);
    compliance_ = new QLabel(column);
    compliance_->setObjectName("complianceCaption");
    compliance_->setWordWrap(true);
    compliance_->setContentsMargins(6, 2, 6, 0);
    compliance_->setMaximumWidth(kRatingLabelPictureWidth);
    ratingColumn->addWidget(compliance_);
    targets_ = new QLabel(column);
    targets_->setWordWrap(true);
    targets_->setContentsMargins(6, 0, 6, 2);
    targets_->setMaximumWidth(kRatingLabelPictureWidth);
    targets_->setToolTip(
        tr("Each value alone, the other inputs held: the highest centre-pane Ug, the highest "
           "glass edge psi and the lowest g with which the product reaches the next better band, "
           "and the highest Ug whose U value meets the limit of the building regulation in force"));
    ratingColumn->addWidget(targets_);
    ratingColumn->addStretch();
    ratingScroll_ = new QScrollArea(this);
    ratingScroll_->setWidget(column);
    ratingScroll_->setWidgetResizable(true);
    ratingScroll_->setFrameShape(QFrame::NoFrame);
    ratingScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ratingScroll_->setFixedWidth(PreviewWidth());
    return ratingScroll_;
}

QWidget* LabelPanel::BuildSchemePanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    notAvailable_ = new QLabel(panel);
    notAvailable_->setAlignment(Qt::AlignCenter);
    notAvailable_->setWordWrap(true);
    scheme_ = new PictureView(4, panel);
    auto* scroll = new QScrollArea(panel);
    scroll->setWidget(scheme_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    schemeScroll_ = scroll;
    auto* buttons = new QHBoxLayout();
    print_ = new QPushButton(tr("&Print Scheme Label..."), panel);
    save_ = new QPushButton(tr("&Save Label..."), panel);
    stationery_ = new QPushButton(tr("Print &on Stationery..."), panel);
    print_->setToolTip(tr("Print the scheme label (Ctrl+P)"));
    save_->setToolTip(tr("Save the scheme label as a bitmap (Ctrl+S)"));
    stationery_->setToolTip(tr("The rating label on pre-printed A5 label stationery"));
    buttons->addWidget(stationery_);
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(save_);
    // Only one of the two shows, in the whole height: the label, or why there is none.
    column->addWidget(notAvailable_, 1);
    column->addWidget(scroll, 1);
    column->addLayout(buttons);
    connect(print_, &QPushButton::clicked, this, &LabelPanel::printSchemeLabel);
    connect(save_, &QPushButton::clicked, this, &LabelPanel::saveSchemeLabel);
    connect(stationery_, &QPushButton::clicked, this, &LabelPanel::printStationery);
    return panel;
}

int LabelPanel::PreviewWidth() const {
    return kRatingLabelPictureWidth + 8 + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
}

void LabelPanel::Redraw(MainForm& form) {
    const LabelInputs inputs = RatingLabelInputs(form);
    const RatingLabelContext context = RatingLabelContextOf(form, form.settings());
    rating_->SetImage(
        rating_->Drawn(kRatingLabelPictureWidth, kRatingLabelPictureHeight,
                       [&](QtCanvas& canvas) { DrawRatingLabel(canvas, inputs, context); }));
    const PictureText ratingText = RatingLabelText(form);
    rating_->SetText(ratingText.name, ratingText.description);

    const ComplianceInputs judgedOn = ComplianceInputsOf(form);
    const ComplianceVerdict verdict = ProductCompliance(judgedOn);
    const bool judged = verdict.verdict == Verdict::Pass || verdict.verdict == Verdict::Fail;
    compliance_->setText(QString::fromStdString(ComplianceCaption(judgedOn, verdict)));
    // Set only when it changes: a new style sheet polishes the caption again.
    const QString look = !judged            ? "color: #404040;"
                         : verdict.Passed() ? "color: #006000; font-weight: bold;"
                                            : "color: #c00000; font-weight: bold;";
    if (compliance_->styleSheet() != look)
        compliance_->setStyleSheet(look);
    targets_->setText(QString::fromStdString(BandTargetsCaption(ProductBandTargets(judgedOn))));

    const CalcState& s = form.calc().State();
    schemeAvailable_ = SchemeLabelArrow(s.storedRating, s.solarGain) >= 0 && ProductRated(form);
    if (schemeAvailable_) {
        // Only what it would show is kept here: the picture is drawn when the Label screen shows
        // it or it is printed or saved, not on every event of the selection screen.
        schemeWanted_ =
            SchemeShown{s.storedRating, s.solarGain, SchemeLabelTextsOf(form, form.settings()),
                        ManufacturerLogoChanges(), scheme_->devicePixelRatioF()};
        if (schemePanel_->isVisibleTo(this))
            DrawSchemeLabelIfChanged();
    }
    // Outside A to C, and without a rating, the picture hides and neither "Save" nor "Print" is
    // offered: what it kept belongs to an earlier product. A product without a rating says why.
    // A rated product outside A to C says which bands the label has.
    const std::string notRatedBecause = NotRatedBecause(form);
    QString why;
    if (!notRatedBecause.empty())
        why = tr("The product is not rated because %1.")
                  .arg(QString::fromStdString(notRatedBecause).toHtmlEscaped());
    else if (ProductRated(form))
        why = tr("The scheme label shows bands A, B and C; this product is band %1.")
                  .arg(QString::fromStdString(ProductBand(form)).toHtmlEscaped());
    notAvailable_->setText(tr("<h2>Scheme Label</h2><p>Not available</p>") +
                           (why.isEmpty() ? QString() : "<p>" + why + "</p>"));
    const PictureText schemeText = SchemeLabelText(form);
    scheme_->SetText(schemeText.name, schemeText.description);
    schemeScroll_->setVisible(schemeAvailable_);
    notAvailable_->setVisible(!schemeAvailable_);
    print_->setEnabled(schemeAvailable_);
    save_->setEnabled(schemeAvailable_);
}

void LabelPanel::DrawSchemeLabelIfChanged() {
    // Drawn again only when what it shows changes. The picture saved and printed is the label's
    // own size; the screen's is drawn at the screen's pixel ratio.
    if (!schemeWanted_ || schemeWanted_ == schemeShown_)
        return;
    const SchemeShown& shown = *schemeWanted_;
    const auto draw = [&](QtCanvas& canvas) {
        DrawSchemeLabel(canvas, shown.rating, shown.solarGain, shown.texts);
    };
    ImageCanvas scheme(kSchemeLabelWidth, kSchemeLabelHeight);
    draw(scheme);
    schemeImage_ = scheme.TakeImage();
    scheme_->SetImage(shown.pixelRatio > 1
                          ? scheme_->Drawn(kSchemeLabelWidth, kSchemeLabelHeight, draw)
                          : schemeImage_);
    schemeShown_ = schemeWanted_;
}

void LabelPanel::ShowSchemeLabel(bool shown) {
    if (shown && schemeAvailable_)
        DrawSchemeLabelIfChanged();
    schemePanel_->setVisible(shown);
}

QImage LabelPanel::SchemeLabelImage() {
    if (!schemeAvailable_)
        return QImage();
    DrawSchemeLabelIfChanged();
    return schemeImage_;
}

}  // namespace daz::gui
