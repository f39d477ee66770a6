// The platform side of the glass specification dialog: message boxes, the PDF picker and the
// desktop's "open". The Qt view implements it; tests answer it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace daz {

class GlassSpecUi {
  public:
    enum class Buttons { Ok, OkCancel };

    virtual ~GlassSpecUi() = default;

    // A modal message box with the error icon.
    virtual void ShowMessage(const std::string& caption, const std::string& text,
                             Buttons buttons) = 0;

    // `OpenDialog1`: a PDF file that exists, or nullopt when the user cancels.
    virtual std::optional<std::filesystem::path> ChoosePdf() = 0;

    // The desktop's "open" for a document or a web address; false when nothing opened it.
    virtual bool OpenDocument(const std::filesystem::path& file) = 0;
    virtual bool OpenAddress(const std::string& address) = 0;

    // Shows the form's state at once, before a step that takes a moment (copying a report).
    virtual void ShowNow() = 0;
};

}  // namespace daz
