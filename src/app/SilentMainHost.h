// The main form's platform where there is no window (the command line, tests): errors go to a
// stream when one is given; nothing is asked, shown or waited for, the save prompt's answer
// is Cancel and a confirmation's No.
#pragma once

#include <ostream>
#include <string>

#include "app/MainHost.h"

namespace daz {

class SilentMainHost final : public MainHost {
  public:
    explicit SilentMainHost(std::ostream* errors = nullptr) : errors_(errors) {}

    void ShowError(const std::string&, const std::string& text) override {
        if (errors_)
            *errors_ << text << "\n";
    }
    Answer AskYesNoCancel(const std::string&, const std::string&) override {
        return Answer::Cancel;
    }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void SetBusy(bool) override {}
    void ProcessPendingEvents() override {}
    void RequestQuit() override {}
    void CloseMainWindow() override {}
    void ShowProgressWindow() override {}
    void SetProgress(int, int) override {}
    void FinishProgressWindow(bool) override {}

  private:
    std::ostream* errors_;
};

}  // namespace daz
