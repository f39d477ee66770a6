// What the main window's logic needs from the platform: message boxes, the hourglass, pumping
// pending events during long steps, closing the window or the whole program, and the progress
// window of the load. The Qt view implements it; tests record the calls and script the answers.
#pragma once

#include <string>

namespace daz {

class MainHost {
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~MainHost() = default;

    // A modal box with the error icon and an OK button.
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
    // A modal question with Yes, No and Cancel.
    virtual Answer AskYesNoCancel(const std::string& title, const std::string& text) = 0;
    // A modal confirmation with Yes and No, No the default button (Enter does not destroy
    // anything); true only for Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;

    // The hourglass cursor on (nested calls count) or off.
    virtual void SetBusy(bool busy) = 0;
    // Lets the window repaint during a long step.
    virtual void ProcessPendingEvents() = 0;

    // Ends the program as soon as its event loop runs, without the close prompt.
    virtual void RequestQuit() = 0;
    // Closes the main window through the normal close path.
    virtual void CloseMainWindow() = 0;

    // The About window as the progress window of the load: shown with its progress panel and
    // without its buttons, the bar set to `position` of `maximum`, then closed (or, at the end
    // of the load, turned into the About box: buttons shown, progress panel hidden).
    virtual void ShowProgressWindow() = 0;
    virtual void SetProgress(int position, int maximum) = 0;
    virtual void FinishProgressWindow(bool close) = 0;
};

}  // namespace daz
