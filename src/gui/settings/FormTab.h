// A tab of the settings panel: a view over part of the main form that hands each user event to
// a form handler and passes what the handler changed to `apply` (the window's sync).
#pragma once

#include <QWidget>
#include <functional>

#include "app/MainForm.h"

namespace daz::gui {

class FormTab : public QWidget {
  public:
    using Apply = std::function<void(const FormChanges&)>;

    FormTab(MainForm& form, Apply apply, QWidget* parent)
        : QWidget(parent), form_(form), apply_(std::move(apply)) {}

    // Brings the widgets in line with the form.
    virtual void Sync() = 0;

  protected:
    MainForm& form_;
    Apply apply_;
};

}  // namespace daz::gui
