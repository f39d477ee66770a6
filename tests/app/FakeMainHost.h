// A main form host for tests: records what the form asked of the platform and answers the save
// prompt and the confirmations as told (a confirmation is agreed to unless a test says No).
#pragma once

#include <string>
#include <vector>

#include "app/MainHost.h"

namespace daz {

class FakeHost : public MainHost {
  public:
    void ShowError(const std::string& title, const std::string& text) override {
        errors.push_back(title + ": " + text);
    }
    Answer AskYesNoCancel(const std::string& title, const std::string& text) override {
        questions.push_back(title + ": " + text);
        return answer;
    }
    bool AskYesNo(const std::string& title, const std::string& text) override {
        questions.push_back(title + ": " + text);
        return confirm;
    }
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void ProcessPendingEvents() override { ++pumps; }
    void RequestQuit() override { ++quits; }
    void CloseMainWindow() override { ++closes; }
    void ShowProgressWindow() override { ++progressShown; }
    void SetProgress(int position, int maximum) override {
        lastProgress = position;
        progressMaximum = maximum;
    }
    void FinishProgressWindow(bool close) override { progressClosed = close; }

    std::vector<std::string> errors, questions;
    Answer answer = Answer::Cancel;
    bool confirm = true;
    int busyDepth = 0, pumps = 0, quits = 0, closes = 0, progressShown = 0;
    int lastProgress = 0, progressMaximum = 0;
    bool progressClosed = false;
};

}  // namespace daz
