// "Export Catalogue..." in the window: the filter dialog over CatalogueExportForm, the save
// dialog, the export under a progress dialog that can be cancelled, then the outcome. The
// dialogs and the opening of the written file go through `Dialogs`, so tests answer them and no
// viewer is started.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "app/CatalogueExportForm.h"
#include "app/MainForm.h"

class QWidget;

namespace daz::gui {

class Dialogs;

// The filter dialog over `choices`, modal; false when cancelled.
bool RunCatalogueChoicesDialog(QWidget* parent, CatalogueExportForm& choices);

class CatalogueExportCommand {
  public:
    CatalogueExportCommand(QWidget* window, MainForm& form, Dialogs& dialogs);

    // Runs the command; the outcome of the export, or nothing when a dialog was cancelled.
    std::optional<CatalogueExportForm::Outcome> Run();

  private:
    QWidget* window_;
    MainForm& form_;
    Dialogs& dialogs_;
};

}  // namespace daz::gui
