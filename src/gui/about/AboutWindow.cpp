/*
 * Builds a frameless, always-on-top About window over an AboutForm. Sync copies the form's texts,
 * visibility flags, progress and option ticks into the widgets, while toggles, link clicks, help
 * and the update button go back to the form or the Dialogs helper. A 2 ms timer drives the form's
 * simulations count-up only while the window is visible and the form is counting; each tick hands
 * the form a random digit source and shows the new count. Key and mouse presses close the window
 * only when the form allows it, so the same window can stay up during loading.
 */
#include "gui/about/AboutWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Utf8Path.h"
#include "gui/main/Dialogs.h"
#include "online/WebLinks.h"

namespace daz::gui {

namespace {

// A read-only value field, named by its caption for a screen reader.
QLineEdit* Field(QWidget* parent, const QString& name) {
    // Read-only, frameless and out of the tab order, so the value reads as text while keeping an
    // accessible name.
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

}  // namespace

AboutWindow::AboutWindow(AboutForm& form, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), form_(form), dialogs_(dialogs) {
    setWindowTitle(tr("About DAZ"));
    // With no frame, the stylesheet's one-pixel border draws the window's only edge.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(
        "QDialog { background: white; border: 1px solid rgb(0, 68, 125); }"
        "QLineEdit { background: white; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);

    // The order of these calls is the order of the rows from top to bottom.
    BuildValues(layout);
    BuildNotes(layout);
    BuildProgressAndOptions(layout);
    BuildButtons(layout);

    // The count-up ticks while the window shows and the form has a count to race to.
    countUp_.setInterval(2);
    connect(&countUp_, &QTimer::timeout, this, &AboutWindow::CountUp);
    // Fills the widgets before the first show. The RunCountUp inside does not start the timer yet,
    // because the window is not visible.
    Sync();
}

// The title and the version, build, date and simulations fields.
void AboutWindow::BuildValues(QVBoxLayout* layout) {
    auto* title = new QLabel(tr("Dodiru Zuduvo Rovozizori"), this);
    title->setStyleSheet("font-size: 20pt; font-weight: bold; color: rgb(0, 68, 125);");
    layout->addWidget(title);

    auto* grid = new QGridLayout();
    version_ = Field(this, tr("Version"));
    build_ = Field(this, tr("Build"));
    date_ = Field(this, tr("Date"));
    simulations_ = Field(this, tr("Simulations"));
    grid->addWidget(new QLabel(tr("Version"), this), 0, 0);
    grid->addWidget(version_, 0, 1);
    grid->addWidget(new QLabel(tr("Build"), this), 1, 0);
    grid->addWidget(build_, 1, 1);
    grid->addWidget(new QLabel(tr("Date"), this), 2, 0);
    grid->addWidget(date_, 2, 1);
    grid->addWidget(new QLabel(tr("Simulations"), this), 3, 0);
    grid->addWidget(simulations_, 3, 1);
    layout->addLayout(grid);
}

// The standards the figures follow, the invitation to submit data and the product page's link.
void AboutWindow::BuildNotes(QVBoxLayout* layout) {
    // QT_TR_NOOP only marks the strings for translation; tr(note) below translates each one at run
    // time.
    for (const char* note :
         {QT_TR_NOOP("Thermal performance calculated to Frame calculations to BS EN 10077-2"),
          QT_TR_NOOP("Spacer bar data in accordance with ift -Guideline WA-08"),
          QT_TR_NOOP("Glazing performance data must be obtained from glazing supplier to EN410"),
          QT_TR_NOOP("Window Energy Rating calculated in accordance with UK Building regulations"),
          QT_TR_NOOP("DAZ = 196.7 ((1-f)x g) - 68.5 x (U +(0.0165 x AL))"),
          QT_TR_NOOP("U Value calculated in accordance with the methods and conventions set out in "
                     "BR443")}) {
        auto* label = new QLabel(tr(note), this);
        label->setStyleSheet("color: rgb(80, 80, 80);");
        layout->addWidget(label);
    }
    auto* submit = new QLabel(
        tr("System companies are invited to submit their thermal data to the DAZ technical "
           "department for inclusion in the dataset."),
        this);
    submit->setWordWrap(true);
    layout->addWidget(submit);

    const QString page = QString::fromStdString(online::ProductPageAddress());
    auto* productPage = new QLabel("<a href=\"" + page + "\">" + page + "</a>", this);
    productPage->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                         Qt::LinksAccessibleByKeyboard);
    // Activated links go to the Dialogs helper's desktop opener rather than being opened by the
    // label itself.
    connect(productPage, &QLabel::linkActivated, this,
            [this](const QString& link) { dialogs_.OpenWithDesktop(link.toStdString()); });
    layout->addWidget(productPage);

    // Where the program reads and keeps its files: a user who looks for the dataset or the user
    // glass finds the folder here, and can copy it. A line each, unwrapped: a wrapped label is
    // not given its height by the dialog's layout, and a path reads best whole.
    QStringList lines;
    // One line per folderLines entry, joined with newlines.
    for (const std::string& line : form_.folderLines)
        lines << QString::fromStdString(line);
    auto* folders = new QLabel(lines.join('\n'), this);
    folders->setObjectName("dataFolders");
    folders->setAccessibleName(tr("Data folders"));
    folders->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    folders->setStyleSheet("color: rgb(80, 80, 80);");
    layout->addWidget(folders);
}

// The update status lines, the load's progress bar and the two options.
void AboutWindow::BuildProgressAndOptions(QVBoxLayout* layout) {
    statusVersion_ = new QLabel(this);
    statusBuild_ = new QLabel(this);
    layout->addWidget(statusVersion_);
    layout->addWidget(statusBuild_);

    progressPanel_ = new QWidget(this);
    auto* progressLayout = new QHBoxLayout(progressPanel_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar(progressPanel_);
    progress_->setTextVisible(false);
    progressLayout->addWidget(progress_);
    layout->addWidget(progressPanel_);

    autoUpdate_ = new QCheckBox(tr("Automatically check for updates"), this);
    layout->addWidget(autoUpdate_);
    // Only user toggles reach the form, because Sync blocks these signals while it sets the ticks
    // from the form.
    connect(autoUpdate_, &QCheckBox::toggled, this,
            [this](bool checked) { form_.AutoUpdateChange(checked); });
    sendReport_ = new QCheckBox(tr("Send anonymous usage report"), this);
    layout->addWidget(sendReport_);
    connect(sendReport_, &QCheckBox::toggled, this,
            [this](bool checked) { form_.UsageReportChange(checked); });
}

void AboutWindow::BuildButtons(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout();
    updateCheck_ = new QPushButton(tr("Update Check Now"), this);
    help_ = new QPushButton(tr("Help"), this);
    ok_ = new QPushButton(tr("OK"), this);
    ok_->setDefault(true);
    buttons->addWidget(updateCheck_);
    buttons->addStretch();
    buttons->addWidget(help_);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(updateCheck_, &QPushButton::clicked, this, [this] {
        // updateCheckNow is an optional callback; with none set the button does nothing.
        if (updateCheckNow)
            updateCheckNow();
    });
    connect(help_, &QPushButton::clicked, this, &AboutWindow::Help);
}

void AboutWindow::Sync() {
    version_->setText(QString::fromStdString(form_.edit3));
    build_->setText(QString::fromStdString(form_.edit1));
    date_->setText(QString::fromStdString(form_.edit2));
    simulations_->setText(QString::fromStdString(form_.edit4));
    statusVersion_->setText(QString::fromStdString(form_.labelVersion));
    statusBuild_->setText(QString::fromStdString(form_.labelBuild));
    progressPanel_->setVisible(form_.progressPanelVisible);
    // A progressMaximum of 0 gives Qt's busy indicator, since the range is then 0..0.
    progress_->setRange(0, form_.progressMaximum);
    progress_->setValue(form_.progress);
    ok_->setVisible(form_.button1Visible);
    help_->setVisible(form_.button2Visible);
    updateCheck_->setVisible(form_.buttonUpdateCheckVisible);
    // Blocking signals keeps the form from being told its own values back through the toggled
    // handlers.
    const QSignalBlocker block(autoUpdate_);
    autoUpdate_->setChecked(form_.checkBoxUpdate);
    const QSignalBlocker blockReport(sendReport_);
    sendReport_->setChecked(form_.checkBoxReport);
    // Each Sync may start or stop the count-up to match the form's countingUp.
    RunCountUp();
}

void AboutWindow::RunCountUp() {
    // The timer runs only while the form counts and the window is visible. An active timer is left
    // running rather than restarted.
    if (form_.countingUp && isVisible()) {
        if (!countUp_.isActive())
            countUp_.start();
    } else {
        countUp_.stop();
    }
}

void AboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing may be the first moment the count-up can start, since Sync in the constructor ran
    // while hidden.
    RunCountUp();
}

void AboutWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    countUp_.stop();
}

QString AboutWindow::SimulationsText() const {
    return simulations_->text();
}

void AboutWindow::CountUp() {
    // bounded(9) yields 0 to 8; the form decides what to do with each draw.
    form_.CountUpTick([] { return static_cast<int>(QRandomGenerator::global()->bounded(9)); });
    simulations_->setText(QString::fromStdString(form_.edit4));
    // The form clears countingUp when it is done, which stops the timer from the tick itself.
    if (!form_.countingUp)
        countUp_.stop();
}

void AboutWindow::Help() {
    // A local help document opens as a file URL. Without one, an information box shows the contact
    // text, and its button choice is not used.
    if (const auto document = form_.HelpDocument()) {
        dialogs_.OpenUrl(QUrl::fromLocalFile(QString::fromStdString(PathToUtf8(*document))));
        return;
    }
    dialogs_.Tell(this, QMessageBox::Information, tr("Tarvo Dodiru Zuduvo Rovozizori"),
                  QString::fromStdString(std::string(kHelpContactText)),
                  QMessageBox::Ok | QMessageBox::Cancel);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // Any key closes the About box; during the load the splash stays.
    if (form_.button1Visible)
        accept();
    else
        QDialog::keyPressEvent(event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
    // The form decides whether a click closes the window; the event is passed on to QDialog either
    // way.
    if (form_.PictureClickCloses())
        hide();
    QDialog::mousePressEvent(event);
}

}  // namespace daz::gui
