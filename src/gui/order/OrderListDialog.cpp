#include "gui/order/OrderListDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "app/ProductCompliance.h"
#include "core/AtomicFile.h"
#include "core/Utf8Path.h"
#include "gui/main/Dialogs.h"
#include "gui/order/OrderListModel.h"
#include "qt/OrderFiles.h"

namespace daz::gui {

namespace {

QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::filesystem::path PathOf(const QString& path) {
    return Utf8ToPath(path.toStdString());
}

// Lists shorter than this rate before a progress display would be worth showing.
constexpr size_t kProgressFromRows = 200;

}  // namespace

OrderListDialog::OrderListDialog(MainForm& form, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName("orderListDialog");
    setWindowTitle(tr("Rate Order List"));
    OrderJobOptions job;
    job.nation = ComplianceChoiceOf(form.settings(), form.clock()).nation;
    job.today = TodayOf(form.clock());
    list_ = std::make_unique<OrderListForm>(form.Folders(), form.clock(), job);

    auto* layout = new QVBoxLayout(this);
    auto* options = new QHBoxLayout;
    auto* open = new QPushButton(tr("&Open..."), this);
    open->setObjectName("orderOpen");
    options->addWidget(open);
    auto* workLabel = new QLabel(tr("&Work:"), this);
    work_ = new QComboBox(this);
    work_->setObjectName("orderWork");
    work_->addItem(tr("Existing dwellings (replacement)"));
    work_->addItem(tr("New dwellings"));
    workLabel->setBuddy(work_);
    options->addWidget(workLabel);
    options->addWidget(work_);
    // Both dates start at today: the rules in force today, for work applied for and started
    // today. A job's own dates choose the pack under its transition rule.
    const DateTime now = form.clock().Now();
    const auto addDate = [&](const QString& caption, const char* name) {
        auto* label = new QLabel(caption, this);
        auto* date = new QDateEdit(this);
        date->setObjectName(name);
        date->setCalendarPopup(true);
        date->setDisplayFormat("yyyy-MM-dd");
        date->setDate(QDate(now.year, now.month, now.day));
        label->setBuddy(date);
        options->addWidget(label);
        options->addWidget(date);
        return date;
    };
    date_ = addDate(tr("&Application date:"), "orderApplicationDate");
    commencement_ = addDate(tr("Co&mmencement date:"), "orderCommencementDate");
    options->addStretch();
    layout->addLayout(options);

    model_ = new OrderListModel(*list_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName("orderGrid");
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);

    summary_ = new QLabel(this);
    summary_->setObjectName("orderSummary");
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdict_ = new QLabel(this);
    verdict_->setObjectName("orderVerdict");
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = verdict_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    layout->addWidget(summary_);
    layout->addWidget(verdict_);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& caption, const char* name, auto handler) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        exports_.push_back(b);
    };
    button(tr("Export &Result..."), "orderExportResult", [this] { ExportResult(); });
    button(tr("Export &PDF Report..."), "orderExportPdf", [this] { ExportReport(); });
    button(tr("Export &HEM..."), "orderExportHem", [this] { ExportHem(); });
    button(tr("Export &SAP..."), "orderExportSap", [this] { ExportSap(); });
    buttons->addStretch();
    auto* close = new QPushButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(open, &QPushButton::clicked, this, [this] { OpenSchedule(); });
    new QShortcut(QKeySequence::Open, this, [this] { OpenSchedule(); });
    connect(work_, &QComboBox::currentIndexChanged, this, [this] { Rerate(); });
    connect(date_, &QDateEdit::dateChanged, this, [this] { Rerate(); });
    connect(commencement_, &QDateEdit::dateChanged, this, [this] { Rerate(); });
    resize(1100, 560);

    ReadJobChoices();
    Sync();
}

OrderListDialog::~OrderListDialog() = default;

bool OrderListDialog::ShowProgress(size_t done, size_t total) {
    if (total < kProgressFromRows)
        return true;
    // Every 50 rows: a cancel is seen within a few milliseconds all the same.
    if (done % 50 != 0 && done != total)
        return true;
    return dialogs_.ShowProgress(this,
                                 tr("Rating the order list: %1 of %2 items")
                                     .arg(static_cast<qulonglong>(done))
                                     .arg(static_cast<qulonglong>(total)),
                                 static_cast<int>(done * 1000 / total));
}

QString OrderListDialog::SummaryText() const {
    return summary_->text() + "\n" + verdict_->text();
}

void OrderListDialog::Sync() {
    model_->Reload();
    grid_->resizeColumnsToContents();
    summary_->setText(Text(list_->Summary()));
    verdict_->setText(Text(list_->VerdictLine()));
    for (QPushButton* b : exports_)
        b->setEnabled(list_->HasResult());
    const QString name =
        list_->HasResult() ? QFileInfo(Text(PathToUtf8(list_->Schedule()))).fileName() : "";
    setWindowTitle(name.isEmpty() ? tr("Rate Order List") : tr("Rate Order List - %1").arg(name));
}

bool OrderListDialog::Open(const QString& path) {
    const bool read = list_->Open(
        PathOf(path), [this](size_t done, size_t total) { return ShowProgress(done, total); });
    dialogs_.EndProgress();
    Sync();
    if (!read)
        dialogs_.Tell(this, QMessageBox::Warning, tr("Rate Order List"), Text(list_->OpenError()));
    return read;
}

bool OrderListDialog::OpenSchedule() {
    const QString folder = list_->HasResult()
                               ? QFileInfo(Text(PathToUtf8(list_->Schedule()))).absolutePath()
                               : QDir::homePath();
    const QString path = dialogs_.OpenFileName(this, tr("Rate Order List"), folder,
                                               tr("Order lists (*.csv *.json);;All files (*)"));
    return !path.isEmpty() && Open(path);
}

void OrderListDialog::ReadJobChoices() {
    list_->job.work = work_->currentIndex() == 1 ? OrderWork::New : OrderWork::Existing;
    const auto number = [](const QDate& d) { return ToDateNumber(d.year(), d.month(), d.day()); };
    list_->job.application = number(date_->date());
    list_->job.commencement = number(commencement_->date());
}

void OrderListDialog::Rerate() {
    ReadJobChoices();
    if (list_->HasResult())
        Open(Text(PathToUtf8(list_->Schedule())));
}

QString OrderListDialog::Suggested(const QString& suffix) const {
    const QFileInfo schedule(Text(PathToUtf8(list_->Schedule())));
    return schedule.absoluteDir().filePath(schedule.completeBaseName() + suffix);
}

bool OrderListDialog::Report(const std::string& error, const QString& title, const QString&) {
    if (error.empty())
        return true;
    dialogs_.Tell(this, QMessageBox::Warning, title, Text(error));
    return false;
}

bool OrderListDialog::ExportResult() {
    QString path = dialogs_.SaveFileName(this, tr("Export Result"), Suggested("-rated.csv"),
                                         tr("CSV (*.csv);;JSON (*.json)"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(".csv", Qt::CaseInsensitive) && !path.endsWith(".json", Qt::CaseInsensitive))
        path += ".csv";
    return Report(list_->ExportResult(PathOf(path)), tr("Export Result"), path);
}

bool OrderListDialog::ExportReport() {
    QString path = dialogs_.SaveFileName(this, tr("Export PDF Report"), Suggested("-report.pdf"),
                                         tr("PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive))
        path += ".pdf";
    const QByteArray pdf = OrderReportPdf(list_->Report());
    std::string error;
    WriteFileAtomically(PathOf(path), std::string(pdf.constData(), static_cast<size_t>(pdf.size())),
                        &error);
    return Report(error, tr("Export PDF Report"), path);
}

bool OrderListDialog::ExportHem() {
    QString path = dialogs_.SaveFileName(this, tr("Export Home Energy Model Input"),
                                         Suggested("-hem.json"), tr("JSON (*.json)"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(".json", Qt::CaseInsensitive))
        path += ".json";
    return Report(list_->ExportHem(PathOf(path)), tr("Export HEM"), path);
}

bool OrderListDialog::ExportSap() {
    QString path = dialogs_.SaveFileName(this, tr("Export SAP Input"), Suggested("-sap.csv"),
                                         tr("CSV (*.csv)"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(".csv", Qt::CaseInsensitive))
        path += ".csv";
    return Report(list_->ExportSap(PathOf(path)), tr("Export SAP"), path);
}

void RateOrderList(QWidget* window, MainForm& form, Dialogs& dialogs) {
    OrderListDialog dialog(form, dialogs, window);
    if (!dialog.OpenSchedule())
        return;
    dialog.exec();
}

}  // namespace daz::gui
