/*
 * Ties the MainForm model to its Qt widgets. Clicks, menu commands and shortcuts call a form
 * handler and pass its FormChanges on through Apply, and Sync updates only the widgets whose flags
 * are set; the form in turn reaches the window through the MainHost methods for messages,
 * questions, the busy cursor and the progress window. Start-up runs in steps: the constructor
 * builds the forms, widgets, menus and connections, the first show calls FormShow and starts a
 * one-shot timer that loads the dataset and then calls onLoaded. A three-second watch timer and an
 * idle glass-sorting timer run beside it, and the destructor takes the widgets down before the
 * forms they read.
 */
#include "gui/main/MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <iostream>

#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "app/Substitution.h"
#include "gui/about/AboutWindow.h"
#include "gui/catalogue/CatalogueExportCommand.h"
#include "gui/dialogs/GlassDialog.h"
#include "gui/dialogs/ManufacturerDialog.h"
#include "gui/glass/GlassPanel.h"
#include "gui/glass/PanelGrid.h"
#include "gui/main/Dialogs.h"
#include "gui/main/GlassDialogHost.h"
#include "gui/main/OnlineServices.h"
#include "gui/main/TopMenu.h"
#include "gui/main/WebLinksMenu.h"
#include "gui/order/OrderListDialog.h"
#include "gui/print/PrintCommands.h"
#include "gui/screens/LabelPanel.h"
#include "gui/screens/ReportScreen.h"
#include "gui/selection/ProductPanel.h"
#include "gui/settings/SettingsPanel.h"
#include "qt/QtOnline.h"

namespace daz::gui {

namespace {
const QColor kBackground(242, 247, 255);
}  // namespace

MainWindow::MainWindow(const DataFolders& folders, SettingsStore& store, const Clock& clock,
                       Dialogs* dialogs) {
    // Without a Dialogs from the caller the window owns real Qt ones; a caller can pass its own to
    // answer instead.
    if (dialogs == nullptr) {
        ownDialogs_ = std::make_unique<QtDialogs>();
        dialogs = ownDialogs_.get();
    }
    dialogs_ = dialogs;
    setWindowTitle(tr("DAZ"));
    // The About window exists before the form: the form's constructor may already use it.
    store_ = &store;
    clock_ = &clock;
    aboutForm_ = std::make_unique<AboutForm>(store, folders);
    aboutWindow_ = new AboutWindow(*aboutForm_, *dialogs_, this);
    aboutWindow_->updateCheckNow = [this] { UpdateCheckNow(); };
    form_ = std::make_unique<MainForm>(folders, store, clock, *this);

    // The label image is fetched only when printing asks for it, and label_ is still null until
    // BuildWidgets runs, so an empty image is returned then.
    printing_ = std::make_unique<PrintCommands>(this, *form_, store, *dialogs_, [this] {
        return label_ != nullptr ? label_->SchemeLabelImage() : QImage();
    });
    printing_->redraw = [this] { Sync(FormChanges::All()); };
    catalogue_ = std::make_unique<CatalogueExportCommand>(this, *form_, *dialogs_);

    // Widgets are built after the form because they read it, and Connect needs the widgets; the
    // full Sync then fills every widget once.
    BuildWidgets();
    BuildMenuBar();
    BuildShortcuts();
    Connect();
    Sync(FormChanges::All());

    // Started from the first showEvent, so the dataset loads 10 ms after the window has first
    // appeared rather than inside the constructor.
    timer1_.setSingleShot(true);
    timer1_.setInterval(10);
    connect(&timer1_, &QTimer::timeout, this, [this] {
        form_->LoadOnFirstTick();
        if (online_)
            online_->AfterLoad();
        Sync(FormChanges::All());
        // onLoaded runs only after a successful load; a failed load never calls it.
        if (form_->lifecycle().datasetLoaded() && onLoaded)
            onLoaded();
    });
    // With a zero interval the sort runs once the event loop is free, and each restart from Sync
    // pushes it back, so a burst of changes gives one sort.
    idleWork_.setSingleShot(true);
    idleWork_.setInterval(0);
    connect(&idleWork_, &QTimer::timeout, this, [this] { form_->GlassSortAhead(); });
    // Repeats every 3 seconds and stops itself once the form turns the watch off; it starts only
    // if the watch is on at construction.
    timer2_.setInterval(3000);
    connect(&timer2_, &QTimer::timeout, this, [this] {
        form_->WatchForcedClose();
        if (!form_->lifecycle().watchTimerEnabled())
            timer2_.stop();
        if (form_->lifecycle().quitRequested() && online_)
            online_->Log("Forced Close");
    });
    if (form_->lifecycle().watchTimerEnabled())
        timer2_.start();
}

MainWindow::~MainWindow() {
    // The widgets read the forms (models, delegates, the About box), and the forms are members
    // destroyed before QWidget deletes its children: take the children down first.
    timer1_.stop();
    timer2_.stop();
    idleWork_.stop();
    // takeCentralWidget hands back ownership of the whole widget tree, deleted here while the
    // forms still exist.
    delete takeCentralWidget();
    delete aboutWindow_;
    aboutWindow_ = nullptr;
}

void MainWindow::BuildWidgets() {
    // The central widget stacks three rows: the top menu; a body holding the lists column,
    // panelMain (the scrolled product panel and hidden settings, beside the label) and the
    // reports; and the bottom buttons.
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette palette = central->palette();
    palette.setColor(QPalette::Window, kBackground);
    central->setPalette(palette);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    topMenu_ = new TopMenu(form_->screens(), central);
    column->addWidget(topMenu_);

    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    product_ = new ProductPanel(*form_, central);
    product_->ListsColumn()->setObjectName("PanelSystems");
    // Only the panel's lists column sits in the body directly; the panel itself goes into the
    // scroll area below.
    body->addWidget(product_->ListsColumn());

    panelMain_ = new QWidget(central);
    panelMain_->setObjectName("PanelMain");
    auto* mainRow = new QHBoxLayout(panelMain_);
    mainRow->setContentsMargins(0, 0, 0, 0);
    middle_ = new QWidget(panelMain_);
    middle_->setObjectName("Panel6");
    auto* middleColumn = new QVBoxLayout(middle_);
    middleColumn->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(middle_);
    scroll->setWidget(product_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    middleColumn->addWidget(scroll, 1);
    productScroll_ = scroll;
    // The settings panel's edits go straight to Sync; with both shown, it takes three shares of
    // the height to the scroll area's one.
    settings_ = new SettingsPanel(
        *form_, [this](const FormChanges& changes) { Sync(changes); }, middle_);
    settings_->hide();
    middleColumn->addWidget(settings_, 3);
    mainRow->addWidget(middle_, 1);
    label_ = new LabelPanel(panelMain_);
    label_->setObjectName("Panel3");
    mainRow->addWidget(label_);
    body->addWidget(panelMain_, 1);

    reports_ = new ReportScreen(central);
    reports_->setObjectName("PanelReports");
    body->addWidget(reports_, 1);
    column->addLayout(body, 1);

    auto* bottom = new QHBoxLayout();
    auto* reportsButton = new QPushButton(tr("REPORTS"), central);
    auto* backButton = new QPushButton("<  DAZ", central);
    reportsButton->setObjectName("Panel15");
    backButton->setObjectName("Panel16");
    reportsButton_ = reportsButton;
    backButton_ = backButton;
    bottom->addWidget(reportsButton);
    bottom->addWidget(backButton);
    bottom->addStretch();
    column->addLayout(bottom);
    // Both buttons switch screens through the form, like any other tab change.
    connect(reportsButton, &QPushButton::clicked, this,
            [this] { Apply(form_->TabChange(Screens::kDazReport)); });
    connect(backButton, &QPushButton::clicked, this,
            [this] { Apply(form_->TabChange(Screens::kSpecification)); });
    setCentralWidget(central);
}

void MainWindow::BuildShortcuts() {
    const auto add = [this](const QKeySequence& keys, std::function<void()> run) {
        auto* shortcut = new QShortcut(keys, this);
        // Active while any widget of this window has focus, but not in separate dialogs.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    add(Qt::Key_Escape, [this] { EscapePressed(); });
    add(Qt::CTRL | Qt::Key_F8, [this] { Apply(form_->OpenDeveloperSettings()); });
    add(Qt::CTRL | Qt::Key_F4, [this] { Apply(form_->ShowAllData()); });
    // Ctrl+1 to Ctrl+4 give entries 0 to 3 through the consecutive digit key codes; the about flag
    // is dropped, so a shortcut never opens the About box the way a click does.
    for (int i = 0; i < 4; ++i) {
        add(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)), [this, i] {
            bool about = false;
            Apply(form_->MenuEntryClick(i, &about));
        });
    }
}

void MainWindow::EscapePressed() {
    // Esc closes what is open in front of the window first: a menu, a list's pop-up, a dialog
    // or the menu bar's keyboard mode. Only with nothing open does it close the window.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    // The main window itself is excluded, so Esc on it falls through to closing.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
        modal->close();
        return;
    }
    if (menuBar()->activeAction() != nullptr) {
        menuBar()->setActiveAction(nullptr);
        return;
    }
    close();
}

void MainWindow::Connect() {
    connect(topMenu_, &TopMenu::entryClicked, this, [this](int entry) {
        bool about = false;
        Apply(form_->MenuEntryClick(entry, &about));
        // The About box opens after the click's changes are applied.
        if (about)
            ShowAbout();
    });
    connect(product_, &ProductPanel::typeChosen, this,
            [this](int i) { Apply(form_->TypeChange(i)); });
    connect(product_, &ProductPanel::systemChosen, this,
            [this](int i) { Apply(form_->SystemChange(i)); });
    connect(product_, &ProductPanel::sectionChosen, this,
            [this](int list, int i) { Apply(form_->SectionChange(list, i)); });
    connect(product_, &ProductPanel::optionsChosen, this,
            [this](bool low, bool foam) { Apply(form_->OptionsChange(low, foam)); });
    connect(product_, &ProductPanel::legacyChosen, this,
            [this](bool legacy) { Apply(form_->ShowLegacyChange(legacy)); });
    connect(product_, &ProductPanel::methodChosen, this,
            [this](UMethod m) { Apply(form_->MethodChange(m)); });
    connect(product_, &ProductPanel::spacerChosen, this,
            [this](int i) { Apply(form_->SpacerChange(i)); });
    connect(product_, &ProductPanel::supplierChosen, this,
            [this](int i) { Apply(form_->SupplierChange(i)); });
    connect(product_, &ProductPanel::infillChosen, this,
            [this](Infill infill) { Apply(form_->InfillChange(infill)); });
    connect(product_, &ProductPanel::hintConfirmed, this,
            [this](int panel) { Apply(form_->HintOk(panel)); });
    connect(product_, &ProductPanel::hintRequested, this,
            [this](int panel) { Apply(form_->ShowHint(panel)); });
    GlassPanel* glass = product_->Glass();
    connect(glass, &GlassPanel::rowChosen, this,
            [this](int row) { Apply(form_->GlassRowClick(row)); });
    connect(glass, &GlassPanel::headerClicked, this,
            [this](int column) { Apply(form_->GlassHeaderClick(column)); });
    connect(glass, &GlassPanel::supplierTabClicked, this,
            [this](const QString& caption) { Apply(form_->GlassClick(caption.toStdString())); });
    connect(product_->Panels(), &PanelGrid::rowChosen, this,
            [this](int row) { Apply(form_->PanelChange(row)); });
    connect(glass, &GlassPanel::addGlass, this, &MainWindow::AddGlass);
    connect(glass, &GlassPanel::editGlass, this, &MainWindow::EditGlass);
    connect(glass, &GlassPanel::deleteGlass, this, [this] { Apply(form_->DeleteGlass()); });
    connect(glass, &GlassPanel::checkSubstitution, this, &MainWindow::CheckSubstitution);
    connect(reports_, &ReportScreen::reportChosen, this, [this](bool uValue) {
        // true picks the U value report, false the rating report.
        Apply(form_->TabChange(uValue ? Screens::kUValueReport : Screens::kDazReport));
    });
    // Notes and colour go to the form without FormChanges and redraw only the report.
    connect(reports_, &ReportScreen::notesChanged, this,
            [this](int g, const std::string& heading, const std::string& text, bool ticked) {
                form_->ReportNotesChange(g, heading, text, ticked);
                reports_->Redraw(*form_);
            });
    connect(reports_, &ReportScreen::colourChanged, this, [this](bool colour) {
        form_->PrintInColourClick(colour);
        reports_->Redraw(*form_);
    });
    connect(label_, &LabelPanel::saveSchemeLabel, this, &MainWindow::SaveSchemeLabel);
    connect(label_, &LabelPanel::printSchemeLabel, this, &MainWindow::PrintSchemeLabel);
    connect(reports_, &ReportScreen::printReport, this,
            [this] { printing_->Print(printing_->ShownReport()); });
    connect(label_, &LabelPanel::printStationery, this, &MainWindow::PrintStationeryLabel);
}

void MainWindow::Sync(const FormChanges& changes) {
    MainForm& f = *form_;
    // A new dataset or list, or another sort column: "All Glass" is sorted ahead once idle.
    if (changes.lists || changes.grid)
        idleWork_.start();
    if (changes.caption)
        setWindowTitle(f.lifecycle().datasetLoaded() ? QString::fromStdString(f.Caption())
                                                     : tr("DAZ"));
    product_->Sync(f, changes);
    if (changes.results || changes.lists)
        label_->Redraw(f);
    // The report page is drawn while it is on screen; a change meanwhile waits for it to show.
    reportStale_ = reportStale_ || changes.screen || changes.results || changes.report;
    if (reportStale_ && f.screens().reportScreenVisible) {
        reports_->Sync(f);
        reportStale_ = false;
    }
    // The settings panel is synced only for the changes it shows.
    if (changes.settings || changes.sections || changes.screen || changes.results)
        settings_->Sync(changes);
    // Skipped while the menu actions do not exist yet, before BuildMenuBar has run.
    if (changes.caption && reportActions_.print) {
        // "DAZ &Report": the access key stays on "Report" whatever the rating's name.
        const QString report =
            QString::fromStdString(f.screens().ReportName(false)).replace("Report", "&Report");
        reportActions_.print->setText(tr("Print %1...").arg(report));
        reportActions_.preview->setText(report);
        reportActions_.exportPdf->setText(report + "...");
    }
    if (changes.screen || changes.caption) {
        const Screens& s = f.screens();
        panelMain_->setVisible(s.productScreensVisible);
        reports_->setVisible(s.reportScreenVisible);
        product_->ListsColumn()->setVisible(s.systemListVisible);
        middle_->setVisible(s.selectionAreaVisible);
        settings_->setVisible(s.settingsOpen);
        product_->ShowGlass(!s.settingsOpen);
        // The section lists stay above the panel; the panel takes the rest of the height.
        productScroll_->setMaximumHeight(s.settingsOpen ? product_->sizeHint().height() + 4
                                                        : QWIDGETSIZE_MAX);
        reportsButton_->setVisible(s.reportsButtonVisible);
        backButton_->setVisible(s.backButtonVisible);
        label_->ShowSchemeLabel(s.labelFillsWindow);
        topMenu_->Sync();
        // Label visibility depends on both the screen and the width, so it is worked out again
        // here and on each resize.
        ApplyLayoutRules();
    }
}

void MainWindow::ApplyLayoutRules() {
    const Screens& s = form_->screens();
    // Whether the preview fits is decided by the form's screens from the current window width.
    label_->setVisible(s.LabelPreviewVisible(width()));
    if (s.labelFillsWindow)
        label_->setMaximumWidth(QWIDGETSIZE_MAX);
    else
        label_->setFixedWidth(label_->PreviewWidth());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Skipped while form_ is not yet built.
    if (form_)
        ApplyLayoutRules();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show starts the load; later shows, such as after a restore from minimised, do
    // nothing.
    if (shown_)
        return;
    shown_ = true;
    form_->FormShow();
    timer1_.start();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When quitting, when a quit was requested, or before a dataset has loaded, the window closes
    // without the close query.
    if (quitting_ || form_->lifecycle().quitRequested() || !form_->lifecycle().datasetLoaded()) {
        event->accept();
        return;
    }
    // Pending settings edits are flushed first so the close query sees them.
    settings_->FlushEdits();
    // A false answer, for example the user cancelling, keeps the window open.
    if (!form_->FormCloseQuery()) {
        event->ignore();
        return;
    }
    form_->FormClose();
    if (online_)
        online_->Log("Close");
    event->accept();
}

// --- MainHost ------------------------------------------------------------------------------------

void MainWindow::ShowError(const std::string& title, const std::string& text) {
    // Off interactive, the error goes to stderr instead of waiting on a box.
    if (!interactive) {
        std::cerr << title << ": " << text << "\n";
        return;
    }
    // While the window is hidden the box has no parent rather than one that is not on screen.
    dialogs_->Tell(isVisible() ? this : nullptr, QMessageBox::Critical,
                   QString::fromStdString(title), QString::fromStdString(text));
}

MainHost::Answer MainWindow::AskYesNoCancel(const std::string& title, const std::string& text) {
    // Off interactive, every question answers Cancel so no step waits for a user.
    if (!interactive)
        return Answer::Cancel;
    return dialogs_->AskYesNoCancel(this, QString::fromStdString(title),
                                    QString::fromStdString(text));
}

bool MainWindow::AskYesNo(const std::string& title, const std::string& text) {
    // Off interactive the answer is No, which is also the box's default.
    if (!interactive)
        return false;
    return dialogs_->AskYesNo(this, QString::fromStdString(title), QString::fromStdString(text),
                              QMessageBox::No);
}

void MainWindow::SetBusy(bool busy) {
    // Calls nest: two busy calls and one end keep the wait cursor, and the second end restores it;
    // an end at depth 0 is ignored.
    if (busy) {
        if (busyDepth_++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void MainWindow::ProcessPendingEvents() {
    // Repaint, but take no user input while a long step has the window's state half done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::RequestQuit() {
    // The flag lets the close that follows skip the close query; the quit is queued so the current
    // handler returns first.
    quitting_ = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void MainWindow::CloseMainWindow() {
    // Closed through the event loop, after the caller returns, with the flag set so closeEvent
    // accepts at once.
    quitting_ = true;
    QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::ShowProgressWindow() {
    // The progress window is the About window in its splash mode; repaint paints it at once, since
    // the load that follows may keep the event loop busy.
    aboutForm_->StartSplash();
    aboutWindow_->Sync();
    aboutWindow_->show();
    aboutWindow_->raise();
    aboutWindow_->repaint();
}

void MainWindow::SetProgress(int position, int maximum) {
    aboutForm_->progress = position;
    aboutForm_->progressMaximum = maximum;
    aboutWindow_->Sync();
}

void MainWindow::FinishProgressWindow(bool close) {
    // The version and dataset are shown first in both cases.
    aboutForm_->ShowVersion(kProgramVersion, form_->dataset());
    // A program download keeps the window open as its progress window until it ends.
    if (online_ && online_->service().Downloading()) {
        aboutWindow_->Sync();
        return;
    }
    aboutForm_->FinishLoad();
    aboutWindow_->Sync();
    if (close)
        aboutWindow_->hide();
}

// --- Commands ------------------------------------------------------------------------------------

void MainWindow::EnableOnlineServices() {
    // Calling again does nothing; the services are built once.
    if (online_)
        return;
    online_ = std::make_unique<OnlineServices>(*form_, *aboutForm_, *store_, *clock_, *dialogs_,
                                               [this] { aboutWindow_->Sync(); });
    // A quit already requested before the services existed is logged at once.
    if (form_->lifecycle().quitRequested())
        online_->Log("Forced Close");
}

void MainWindow::UpdateCheckNow() {
    // Without online services the check just reopens the dataset from its folders.
    if (online_)
        online_->CheckNow();
    else
        form_->OpenDataset(true);
    Sync(FormChanges::All());
}

void MainWindow::ShowAbout() {
    aboutForm_->ShowVersion(kProgramVersion, form_->dataset());
    aboutForm_->ShowAsAboutBox();
    aboutWindow_->Sync();
    // exec shows the About box modally.
    aboutWindow_->exec();
}

void MainWindow::SaveSchemeLabel() {
    printing_->SaveSchemeLabel();
}

void MainWindow::PrintSchemeLabel() {
    printing_->Print(PrintedPage::SchemeLabel);
}

void MainWindow::PrintStationeryLabel() {
    printing_->Print(PrintedPage::StationeryLabel);
}

void MainWindow::BuildMenuBar() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    const auto add = [this](QMenu* menu, const QString& text, auto run,
                            QKeySequence keys = QKeySequence()) {
        // Returns the action so the report actions can be kept; their empty texts are filled by
        // Sync when the caption changes.
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    // The reports by name (their texts follow the product: "DSER Report" for a doorset), so
    // each command prints the report it says, whichever report screen was viewed last.
    reportActions_.print = add(
        file, "", [this] { printing_->Print(PrintedPage::Report); },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    add(file, tr("Print &U Value Certificate..."),
        [this] { printing_->Print(PrintedPage::UValueReport); });
    add(
        file, tr("Print &Label..."), [this] { PrintStationeryLabel(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    add(
        file, tr("Print &Scheme Label..."), [this] { PrintSchemeLabel(); }, QKeySequence::Print);
    add(file, tr("Printer &Calibration..."), [this] { printing_->PrinterCalibration(); });
    add(file, tr("Manufacturer &Details..."), [this] { EditManufacturerDetails(); });
    add(file, tr("Manufacturer &Logo..."), [this] { printing_->ChooseLogo(); });
    add(file, tr("&Neutral Logo"), [this] { printing_->RemoveLogo(); });
    QMenu* preview = file->addMenu(tr("Print Pre&view"));
    reportActions_.preview = add(preview, "", [this] { printing_->Preview(PrintedPage::Report); });
    add(preview, tr("&U Value Certificate"),
        [this] { printing_->Preview(PrintedPage::UValueReport); });
    add(preview, tr("&Label on Stationery"),
        [this] { printing_->Preview(PrintedPage::StationeryLabel); });
    add(preview, tr("&Scheme Label"), [this] { printing_->Preview(PrintedPage::SchemeLabel); });
    add(preview, tr("&Calibration Sheet"),
        [this] { printing_->Preview(PrintedPage::CalibrationSheet); });
    file->addSeparator();
    QMenu* pdf = file->addMenu(tr("Export &PDF"));
    reportActions_.exportPdf =
        add(pdf, "", [this] { printing_->Export(ExportedFile::Report, FileKind::Pdf); });
    add(pdf, tr("&U Value Certificate..."),
        [this] { printing_->Export(ExportedFile::UValueReport, FileKind::Pdf); });
    add(pdf, tr("Rating &Label..."),
        [this] { printing_->Export(ExportedFile::RatingLabel, FileKind::Pdf); });
    add(pdf, tr("&Scheme Label..."),
        [this] { printing_->Export(ExportedFile::SchemeLabel, FileKind::Pdf); });
    QMenu* svg = file->addMenu(tr("Export S&VG"));
    add(svg, tr("Rating &Label..."),
        [this] { printing_->Export(ExportedFile::RatingLabel, FileKind::Svg); });
    add(svg, tr("&Scheme Label..."),
        [this] { printing_->Export(ExportedFile::SchemeLabel, FileKind::Svg); });
    add(
        file, tr("Save Scheme Label as &Bitmap..."), [this] { SaveSchemeLabel(); },
        QKeySequence::Save);
    file->addSeparator();
    // Whose building regulations judge the product; the rule in force is today's.
    QMenu* regulations = file->addMenu(tr("Building Re&gulations"));
    // A QActionGroup is exclusive, so ticking one nation unticks the others.
    auto* nations = new QActionGroup(regulations);
    // The ticked nation is read once, when the menu is built.
    const Nation chosen = ComplianceChoiceOf(form_->settings(), form_->clock()).nation;
    for (Nation nation : kNations) {
        QAction* action =
            add(regulations,
                QString::fromUtf8(NationName(nation).data(),
                                  static_cast<int>(NationName(nation).size())),
                [this, nation] { Apply(SetRegulationNation(form_->settings(), nation)); });
        action->setCheckable(true);
        action->setChecked(nation == chosen);
        nations->addAction(action);
    }
    add(file, tr("Export &Catalogue..."), [this] { catalogue_->Run(); });
    add(file, tr("Rate &Order List..."), [this] { RateOrderList(this, *form_, *dialogs_); });
    file->addSeparator();
    add(file, tr("E&xit"), [this] { close(); });
    // Addresses open through dialogs_, so the same replacement that answers the other dialogs can
    // receive them.
    const OpenAddress open = [this](const std::string& address) {
        dialogs_->OpenWithDesktop(address);
    };
    AddWebLinksMenu(*menuBar(), open);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    add(
        help, tr("&About DAZ"), [this] { ShowAbout(); }, QKeySequence(Qt::Key_F1));
    AddHelpLinks(*help, form_->ProgramFolder(), open);
}

void MainWindow::EditManufacturerDetails() {
    // The form works on the settings store; the details are written there.
    ManufacturerDetailsForm details(*store_);
    ManufacturerDialog dialog(details, *dialogs_, this);
    dialog.chooseLogo = [this] { printing_->ChooseLogo(); };
    dialog.neutralLogo = [this] { printing_->RemoveLogo(); };
    // The hook lets a caller set up or drive the dialog before it runs.
    if (prepareManufacturerDialog)
        prepareManufacturerDialog(dialog);
    // Only an accepted dialog triggers the full redraw.
    if (dialog.exec() == QDialog::Accepted)
        Sync(FormChanges::All());  // every document shows the new texts
}

void MainWindow::AddGlass() {
    RunGlassDialog(false);
}

void MainWindow::CheckSubstitution(const QString& fromLine, const QString& toLine) {
    const SubstitutionMessage m =
        GlassSubstitutionMessage(*form_, fromLine.toStdString(), toLine.toStdString());
    dialogs_->Tell(
        this, m.sameGlass || m.allowedUnderBoth ? QMessageBox::Information : QMessageBox::Warning,
        tr("Check Substitution"), QString::fromStdString(m.text));
}

void MainWindow::EditGlass() {
    RunGlassDialog(true);
}

void MainWindow::RunGlassDialog(bool edit) {
    MainForm& f = *form_;
    // The form prepares for the dialog before the host and dialog are built on it.
    f.OpenGlassDialog();
    // The host sends the dialog's live edits, saves and reselects through the form and syncs the
    // window with each change.
    GlassDialogHost host(f, [this](const FormChanges& changes) { Sync(changes); });
    GlassDialog dialog(f.UserFolder(), *clock_, host, *dialogs_, this);
    if (prepareGlassDialog)
        prepareGlassDialog(dialog);
    // The grids are greyed, and take no clicks, while the dialog is open.
    product_->setEnabled(false);
    if (edit) {
        // Edit passes the current glass texts and whether user glass is shown, so the dialog
        // starts from the selected row.
        dialog.ExecEdit(CurrentGlass{f.glass().specText(), f.glass().supplierText(),
                                     f.calc().State().glassUgText, f.calc().State().glassGText,
                                     f.glass().reportText()},
                        f.UserGlassShown());
    } else {
        dialog.ExecAdd();
    }
    // Re-enabled and fully synced however the dialog ended.
    product_->setEnabled(true);
    Sync(FormChanges::All());
}

}  // namespace daz::gui
