// The glass dialog's view of the main window: its live edits, saves and cancels go to the main
// form's handlers, and the window shows what changed.
#pragma once

#include <functional>

#include "app/MainForm.h"
#include "dialogs/GlassSpecHost.h"

namespace daz::gui {

class GlassDialogHost final : public GlassSpecHost {
  public:
    GlassDialogHost(MainForm& form, std::function<void(const FormChanges&)> sync)
        : form_(form), sync_(std::move(sync)) {}

    void LiveEdit(const std::string& centrePane, const std::string& gValue) override {
        sync_(form_.LiveGlassEdit(centrePane, gValue));
    }
    void ReselectCurrentRow() override { sync_(form_.GlassRowClick(form_.glass().grid().row)); }
    void SaveGlass(const std::string& record, bool replaceSelected) override {
        sync_(form_.SaveUserGlassRecord(record, replaceSelected));
    }
    bool WriteUserGlassFile(std::string* error) override { return form_.WriteUserGlassFile(error); }

  private:
    MainForm& form_;
    std::function<void(const FormChanges&)> sync_;
};

}  // namespace daz::gui
