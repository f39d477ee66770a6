// What the glass specification dialog needs from the main window, whose current glass and user
// glass list it reads and changes. The main window implements it (it owns those lists).
#pragma once

#include <string>

namespace daz {

// The main window's current glass, as the edit mode takes it into the dialog.
struct CurrentGlass {
    std::string spec;        // make-up and description
    std::string supplier;    // supplier
    std::string centrePane;  // Ug in W/m²K, as text
    std::string gValue;      // g as a fraction, as text
    std::string report;      // test report reference
};

class GlassSpecHost {
  public:
    virtual ~GlassSpecHost() = default;

    // While the dialog is open, after each change of its supplier, centre-pane or g box: the
    // centre-pane text and the g value into the main window's current glass (`glassUgText`,
    // `glassGText`), so the window rates what is being typed. `gValue` is a fraction ("0.74"), or
    // "-1" when the box does not hold a g value.
    virtual void LiveEdit(const std::string& centrePane, const std::string& gValue) = 0;

    // Cancel, Esc, Validate and Invalidate: the glass grid's current row becomes the current
    // glass again, which undoes the live edits in the main window.
    virtual void ReselectCurrentRow() = 0;

    // A valid save. With `replaceSelected` the selected grid glass is deleted first, as "Delete
    // Glass" does (its line leaves the working list, every equal line the user glass list).
    // Then `record` is appended to the user glass list, the supplier list goes to "User Glass",
    // the grid is filtered and sorted again, and the row holding `record` becomes current.
    virtual void SaveGlass(const std::string& record, bool replaceSelected) = 0;

    // Right after SaveGlass: writes the user glass list to its file, so that a crash loses
    // nothing saved. False with the reason in *error when the file could not be written; the
    // list in memory keeps the record either way.
    virtual bool WriteUserGlassFile(std::string* error) = 0;
};

}  // namespace daz
