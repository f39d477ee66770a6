#include "gui/catalogue/CatalogueExportCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QMessageBox>
#include <memory>

#include "core/Utf8Path.h"
#include "gui/main/Dialogs.h"

namespace daz::gui {

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

void Fill(QComboBox* box, const ListChoice& list) {
    box->clear();
    for (const auto& item : list.items)
        box->addItem(Text(item));
    box->setCurrentIndex(list.index);
}

// The filter dialog: four lists, the method, the gasket option and "open when done".
}  // namespace

bool RunCatalogueChoicesDialog(QWidget* parent, CatalogueExportForm& f) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Export Catalogue");
    dialog.setMinimumWidth(380);
    auto* layout = new QFormLayout(&dialog);
    auto* type = new QComboBox;
    auto* system = new QComboBox;
    auto* supplier = new QComboBox;
    auto* spacer = new QComboBox;
    auto* method = new QComboBox;
    Fill(type, f.types);
    Fill(system, f.systems);
    Fill(supplier, f.suppliers);
    Fill(spacer, f.spacers);
    method->addItems({"BR443", "EN 14351-1", "Doc L"});
    method->setCurrentIndex(f.method == UMethod::BR443 ? 0 : f.method == UMethod::EN14351 ? 1 : 2);
    auto* gaskets = new QCheckBox("Low profile gaskets");
    gaskets->setChecked(f.lowProfileGaskets);
    auto* open = new QCheckBox("Open the file when it is written");
    open->setChecked(f.openWhenDone);
    QObject::connect(type, &QComboBox::currentIndexChanged, &dialog, [&f, system](int index) {
        f.TypeChange(index);
        Fill(system, f.systems);
    });
    layout->addRow("Type:", type);
    layout->addRow("System:", system);
    layout->addRow("Glass supplier:", supplier);
    layout->addRow("Spacer bar:", spacer);
    layout->addRow("U value shown:", method);
    layout->addRow(gaskets);
    layout->addRow(open);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    f.systems.SelectIndex(system->currentIndex());
    f.suppliers.SelectIndex(supplier->currentIndex());
    f.spacers.SelectIndex(spacer->currentIndex());
    const UMethod methods[] = {UMethod::BR443, UMethod::EN14351, UMethod::DocL};
    f.method = methods[std::max(0, method->currentIndex())];
    f.lowProfileGaskets = gaskets->isChecked();
    f.openWhenDone = open->isChecked();
    return true;
}

CatalogueExportCommand::CatalogueExportCommand(QWidget* window, MainForm& form, Dialogs& dialogs)
    : window_(window), form_(form), dialogs_(dialogs) {}

std::optional<CatalogueExportForm::Outcome> CatalogueExportCommand::Run() {
    CatalogueExportForm choices(form_, form_.outputs().rulePacks(), form_.settings(),
                                form_.clock());
    if (!dialogs_.EditCatalogueChoices(window_, choices))
        return std::nullopt;
    const QString path =
        dialogs_.SaveFileName(window_, "Export Catalogue", QDir::home().filePath("catalogue.csv"),
                              "CSV (*.csv);;JSON lines (*.jsonl)");
    if (path.isEmpty())
        return std::nullopt;
    std::filesystem::path file = Utf8ToPath(path.toStdString());
    if (!CatalogueFormatFor(file))
        file += ".csv";
    choices.openFile = [this](const std::filesystem::path& written) {
        return dialogs_.OpenUrl(QUrl::fromLocalFile(Text(PathToUtf8(written))));
    };
    const auto outcome = choices.Export(file, [this](uint64_t done, uint64_t total) {
        return dialogs_.ShowProgress(window_,
                                     QString("Rating the catalogue: %1 of %2 products")
                                         .arg(static_cast<qulonglong>(done))
                                         .arg(static_cast<qulonglong>(total)),
                                     total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
    });
    dialogs_.EndProgress();
    if (!outcome.opened)
        dialogs_.Tell(window_, QMessageBox::Information, "Export Catalogue", Text(outcome.message));
    return outcome;
}

}  // namespace daz::gui
