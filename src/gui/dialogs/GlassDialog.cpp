#include "gui/dialogs/GlassDialog.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Utf8Path.h"
#include "gui/glass/ReportDueLook.h"
#include "gui/main/Dialogs.h"
#include "gui/main/WindowColours.h"
#include "qt/Artwork.h"

namespace daz::gui {

namespace {

// The make-up row keeps the form's pixel places (box i at 24 (i - 1) + 16, 22 wide; the
// description where the form puts it), scaled up where the font is wider than the one they were
// laid out for, so that a laminated pane such as "10.8" fits its box.
constexpr int kMakeUpOrigin = 16;
constexpr int kMakeUpStep = 24;
constexpr int kMakeUpBoxWidth = 22;
constexpr int kRowHeight = 22;
constexpr int kPictureSize = 32;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Message texts end their lines with CR LF or a lone CR, as the platform's message boxes take
// them; a Qt box wants LF.
QString MessageText(const std::string& text) {
    QString shown = Text(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QLineEdit* Box(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

void SetText(QLineEdit* edit, const std::string& text) {
    // Only a real change is written, so that the cursor stays where the user types.
    const QString wanted = Text(text);
    if (edit->text() != wanted) {
        const QSignalBlocker block(edit);
        edit->setText(wanted);
    }
}

void SetColour(QLineEdit* edit, BoxColour colour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour == BoxColour::Red ? QColor(255, 0, 0) : Qt::white);
    edit->setPalette(palette);
}

QLabel* Picture(QWidget* parent, daz::Picture picture) {
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(RenderPicture(picture, QSize(kPictureSize, kPictureSize))));
    label->setFixedSize(kPictureSize, kPictureSize);
    return label;
}

QLabel* Note(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

GlassDialog::GlassDialog(std::filesystem::path programFolder, const Clock& clock,
                         GlassSpecHost& host, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), form_(std::move(programFolder), clock, host, *this), dialogs_(dialogs) {
    setObjectName("glassDialog");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    BuildGlazing(layout);
    BuildMakeUp(layout);
    BuildPerformance(layout);
    BuildReport(layout);
    BuildDownload(layout);
    BuildButtons(layout);
    SetTabOrder();
    Connect();
    Sync(GlassSpecChanges::All());
}

// Double or triple glazing.
void GlassDialog::BuildGlazing(QVBoxLayout* layout) {
    auto* glazing = new QHBoxLayout();
    doubleGlaze_ = new QRadioButton(Text(form_.doubleGlazing.caption), this);
    doubleGlaze_->setObjectName("RadioButton1");
    tripleGlaze_ = new QRadioButton(Text(form_.tripleGlazing.caption), this);
    tripleGlaze_->setObjectName("RadioButton2");
    glazing->addWidget(doubleGlaze_);
    glazing->addWidget(tripleGlaze_);
    glazing->addStretch();
    layout->addLayout(glazing);
}

// The make-up boxes and the description, placed as the form places them.
void GlassDialog::BuildMakeUp(QVBoxLayout* layout) {
    layout->addWidget(new QLabel(tr("Make-up (mm) and description"), this));
    auto* makeUpRow = new QWidget(this);
    const int widest = fontMetrics().horizontalAdvance("10.8") + 6;
    makeUpScale_ = std::max(1.0, static_cast<double>(widest) / kMakeUpBoxWidth);
    makeUpRow->setFixedSize(
        MakeUpPixels(form_.descriptionLeftPx + form_.descriptionWidthPx - kMakeUpOrigin),
        kRowHeight);
    for (size_t i = 0; i < makeUp_.size(); ++i) {
        const std::string name = "Memo" + std::to_string(i + 1);
        QLineEdit* box = Box(makeUpRow, name.c_str(), 10);
        box->setGeometry(MakeUpPixels(static_cast<int>(i) * kMakeUpStep), 0,
                         MakeUpPixels(kMakeUpBoxWidth), kRowHeight);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        makeUp_[i] = box;
        const int number = static_cast<int>(i) + 1;
        connect(box, &QLineEdit::textEdited, this, [this, number](const QString& text) {
            Apply(form_.MakeUpBoxChange(number, text.toStdString()));
        });
    }
    description_ = Box(makeUpRow, "EditSpecClean", 500);
    layout->addWidget(makeUpRow);
}

// Supplier, centre-pane U value and g value.
void GlassDialog::BuildPerformance(QVBoxLayout* layout) {
    auto* boxes = new QGridLayout();
    supplier_ = Box(this, "EditSupplier", 200);
    centrePane_ = Box(this, "EditCP", 20);
    gValue_ = Box(this, "Memog", 20);
    centrePane_->setFixedWidth(80);
    gValue_->setFixedWidth(80);
    boxes->addWidget(new QLabel(tr("Supplier"), this), 0, 0);
    boxes->addWidget(supplier_, 0, 1, 1, 2);
    boxes->addWidget(
        Note(this, tr("Performance of glazing must be certified by glazing supplier: ")), 1, 0, 1,
        3);
    boxes->addWidget(Note(this, tr("Centre Pane thermal performance of glazing W/m²K ")), 2, 0, 1,
                     2);
    boxes->addWidget(centrePane_, 2, 2, Qt::AlignRight);
    boxes->addWidget(new QLabel(tr("g Value"), this), 3, 0, 1, 2);
    boxes->addWidget(gValue_, 3, 2, Qt::AlignRight);
    boxes->setColumnStretch(1, 1);
    layout->addLayout(boxes);
    layout->addWidget(
        Note(this, tr("The determination of the energy transmittance g-value shall be "
                      "carried out in accordance with EN 410")));
}

// The test report: its icons and texts, and the four report buttons.
void GlassDialog::BuildReport(QVBoxLayout* layout) {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* report = new QHBoxLayout();
    reportPicture_ = Picture(this, daz::Picture::IconPdf);
    warnPicture_ = Picture(this, daz::Picture::IconWarning);
    report->addWidget(reportPicture_);
    report->addWidget(warnPicture_);
    auto* reportTexts = new QVBoxLayout();
    reportAdded_ = new QLabel(this);
    reportAdded_->setObjectName("LabelAdded");
    reportValid_ = new QLabel(this);
    reportValid_->setObjectName("LabelValid");
    reportExpiry_ = new QLabel(this);
    reportExpiry_->setObjectName("expiryLabel");
    reportTexts->addWidget(reportAdded_);
    reportTexts->addWidget(reportValid_);
    reportTexts->addWidget(reportExpiry_);
    report->addLayout(reportTexts, 1);
    addReport_ = new QPushButton(Text(form_.addReportButton.caption), this);
    addReport_->setObjectName("ButtonAdd");
    openReport_ = new QPushButton(Text(form_.openReportButton.caption), this);
    openReport_->setObjectName("ButtonOpen");
    validate_ = new QPushButton(Text(form_.validateButton.caption), this);
    validate_->setObjectName("ButtonValidate");
    invalidate_ = new QPushButton(Text(form_.invalidateButton.caption), this);
    invalidate_->setObjectName("ButtonInvalid");
    for (QPushButton* button : {addReport_, openReport_, validate_, invalidate_}) {
        button->setAutoDefault(false);
        report->addWidget(button);
    }
    layout->addLayout(report);
}

// The glazing suppliers' link.
void GlassDialog::BuildDownload(QVBoxLayout* layout) {
    layout->addWidget(
        Note(this, tr("For glazing suppliers databases and latest default values, click the "
                      "following link:")));
    auto* download = new QHBoxLayout();
    download->addWidget(new QLabel(tr("Download"), this));
    link_ = new QLabel(this);
    link_->setObjectName("Label34");
    link_->setTextFormat(Qt::RichText);
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    download->addWidget(link_, 1);
    layout->addLayout(download);
}

void GlassDialog::BuildButtons(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    save_ = new QPushButton(Text(form_.saveButton.caption), this);
    save_->setObjectName("BtnSave");
    save_->setDefault(true);
    cancel_ = new QPushButton(Text(form_.cancelButton.caption), this);
    cancel_->setObjectName("Button13");
    cancel_->setAutoDefault(false);
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
}

void GlassDialog::SetTabOrder() {
    // The make-up boxes sit in their own row widget; the keyboard goes through the dialog in
    // reading order all the same.
    QWidget* order[] = {doubleGlaze_, tripleGlaze_, makeUp_[0],   makeUp_[1], makeUp_[2],
                        makeUp_[3],   makeUp_[4],   description_, supplier_,  centrePane_,
                        gValue_,      addReport_,   openReport_,  validate_,  invalidate_,
                        link_,        save_,        cancel_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void GlassDialog::Connect() {
    connect(tripleGlaze_, &QRadioButton::toggled, this,
            [this](bool triple) { Apply(form_.GlazingChange(triple)); });
    connect(description_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Apply(form_.DescriptionChange(text.toStdString())); });
    connect(supplier_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Apply(form_.SupplierChange(text.toStdString())); });
    connect(centrePane_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Apply(form_.UgChange(text.toStdString())); });
    connect(gValue_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Apply(form_.GValueChange(text.toStdString())); });
    connect(save_, &QPushButton::clicked, this, [this] { Apply(form_.SaveClick()); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Apply(form_.CancelClick()); });
    connect(addReport_, &QPushButton::clicked, this, [this] { Apply(form_.AddReportClick()); });
    connect(openReport_, &QPushButton::clicked, this, [this] { Apply(form_.OpenReportClick()); });
    connect(validate_, &QPushButton::clicked, this,
            [this] { Apply(form_.ValidateReportClick(true)); });
    connect(invalidate_, &QPushButton::clicked, this,
            [this] { Apply(form_.ValidateReportClick(false)); });
    connect(link_, &QLabel::linkHovered, this,
            [this](const QString& link) { Apply(form_.WebLinkHover(!link.isEmpty())); });
    connect(link_, &QLabel::linkActivated, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const GlassSpecChanges changes = form_.WebLinkClick();
        QApplication::restoreOverrideCursor();
        Apply(changes);
    });
}

bool GlassDialog::ExecAdd() {
    Sync(form_.OpenForAdd());
    return exec() == QDialog::Accepted;
}

bool GlassDialog::ExecEdit(const CurrentGlass& current, bool userGlassShown) {
    Sync(form_.OpenForEdit(current, userGlassShown));
    return exec() == QDialog::Accepted;
}

void GlassDialog::Apply(const GlassSpecChanges& changes) {
    Sync(changes);
    switch (changes.close) {
        case GlassSpecClose::Saved:
            QDialog::accept();
            break;
        case GlassSpecClose::Cancelled:
            QDialog::reject();
            break;
        case GlassSpecClose::Stay:
            break;
    }
}

void GlassDialog::reject() {
    Apply(form_.CloseRequest());
}

void GlassDialog::showEvent(QShowEvent* event) {
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

int GlassDialog::MakeUpPixels(int designed) const {
    return static_cast<int>(designed * makeUpScale_);
}

void GlassDialog::Sync(const GlassSpecChanges& changes) {
    if (changes.boxes)
        SyncBoxes();
    if (changes.colours)
        SyncColours();
    if (changes.report)
        SyncReport();
    if (changes.link)
        SyncLink();
}

void GlassDialog::SyncBoxes() {
    setWindowTitle(Text(form_.windowTitle));
    {
        const QSignalBlocker blockDouble(doubleGlaze_);
        const QSignalBlocker blockTriple(tripleGlaze_);
        doubleGlaze_->setChecked(form_.doubleGlazing.checked);
        tripleGlaze_->setChecked(form_.tripleGlazing.checked);
    }
    const EditBox* boxes[] = {&form_.pane1MmBox, &form_.cavity1MmBox, &form_.pane2MmBox,
                              &form_.cavity2MmBox, &form_.pane3MmBox};
    for (size_t i = 0; i < makeUp_.size(); ++i) {
        SetText(makeUp_[i], boxes[i]->text);
        makeUp_[i]->setVisible(boxes[i]->visible);
    }
    SetText(description_, form_.descriptionBox.text);
    description_->setGeometry(MakeUpPixels(form_.descriptionLeftPx - kMakeUpOrigin), 0,
                              MakeUpPixels(form_.descriptionWidthPx), kRowHeight);
    SetText(supplier_, form_.supplierBox.text);
    SetText(centrePane_, form_.ugBox.text);
    SetText(gValue_, form_.gBox.text);
    save_->setVisible(form_.saveButton.visible);
    cancel_->setText(Text(form_.cancelButton.caption));
}

void GlassDialog::SyncColours() {
    SetColour(description_, form_.descriptionBox.colour);
    SetColour(supplier_, form_.supplierBox.colour);
    SetColour(centrePane_, form_.ugBox.colour);
    SetColour(gValue_, form_.gBox.colour);
}

void GlassDialog::SyncReport() {
    reportAdded_->setText(Text(form_.reportAddedLabel.caption));
    reportAdded_->setVisible(form_.reportAddedLabel.visible);
    reportValid_->setText(Text(form_.reportStatusLabel.caption));
    reportValid_->setVisible(form_.reportStatusLabel.visible);
    reportExpiry_->setText(Text(form_.expiryLabel.caption));
    reportExpiry_->setToolTip(Text(form_.expiryLabel.caption));
    reportExpiry_->setVisible(form_.expiryLabel.visible);
    // An expired or due report stands out in bold and colour; its words say which.
    const bool due = form_.expiryDue == ReportDue::Expired || form_.expiryDue == ReportDue::Due;
    reportExpiry_->setStyleSheet(
        due ? QString::fromStdString(
                  "font-weight: bold; color: " + Css(ReportDueColour(form_.expiryDue, false)) + ";")
            : QString());
    reportPicture_->setVisible(form_.reportIconShown);
    warnPicture_->setVisible(form_.noReportIconShown);
    addReport_->setVisible(form_.addReportButton.visible);
    openReport_->setVisible(form_.openReportButton.visible);
    validate_->setVisible(form_.validateButton.visible);
    invalidate_->setVisible(form_.invalidateButton.visible);
}

void GlassDialog::SyncLink() {
    const QString address = Text(form_.webLink.caption).toHtmlEscaped();
    link_->setText(QStringLiteral("<a href=\"%1\" style=\"color: #0000ff; text-decoration: %2\">"
                                  "%1</a>")
                       .arg(address, form_.webLink.underlined ? "underline" : "none"));
}

void GlassDialog::ShowMessage(const std::string& caption, const std::string& text,
                              Buttons buttons) {
    dialogs_.Tell(this, QMessageBox::Critical, Text(caption), MessageText(text),
                  buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                               : QMessageBox::StandardButtons(QMessageBox::Ok));
}

std::optional<std::filesystem::path> GlassDialog::ChoosePdf() {
    const QString chosen = dialogs_.OpenPdf(this, tr("Add Report"));
    if (chosen.isEmpty())
        return std::nullopt;
    return Utf8ToPath(chosen.toStdString());
}

bool GlassDialog::OpenDocument(const std::filesystem::path& file) {
    return dialogs_.OpenUrl(QUrl::fromLocalFile(Text(PathToUtf8(file))));
}

bool GlassDialog::OpenAddress(const std::string& address) {
    return dialogs_.OpenUrl(QUrl(Text(address)));
}

void GlassDialog::ShowNow() {
    Sync(GlassSpecChanges::All());
    repaint();
}

}  // namespace daz::gui
