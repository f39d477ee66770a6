// A main window and a platform for the glass dialog's form: the host keeps a user glass list and
// a selected grid line as the main window does, the platform records what the form asks of it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/GlassSpecHost.h"
#include "dialogs/GlassSpecUi.h"

namespace daz::testing {

struct FakeGlassHost : GlassSpecHost {
    void LiveEdit(const std::string& centrePane, const std::string& gValue) override {
        liveEdits.emplace_back(centrePane, gValue);
    }
    void ReselectCurrentRow() override { ++reselects; }
    void SaveGlass(const std::string& record, bool replaceSelected) override {
        if (replaceSelected)
            std::erase(userGlass, selected);
        userGlass.push_back(record);
        selected = record;
        ++saves;
    }
    bool WriteUserGlassFile(std::string* error) override {
        ++writes;
        if (writeError.empty())
            return true;
        *error = writeError;
        return false;
    }

    std::vector<std::pair<std::string, std::string>> liveEdits;  // centre pane, g
    int reselects = 0;
    std::vector<std::string> userGlass;
    std::string selected;  // the grid's selected line
    int saves = 0;
    int writes = 0;
    std::string writeError;  // makes the file write fail
};

struct FakeGlassUi : GlassSpecUi {
    void ShowMessage(const std::string& caption, const std::string& text,
                     Buttons buttons) override {
        messages.push_back(caption + ": " + text);
        lastButtons = buttons;
    }
    std::optional<std::filesystem::path> ChoosePdf() override { return pdf; }
    bool OpenDocument(const std::filesystem::path& file) override {
        opened.push_back(file);
        return opens;
    }
    bool OpenAddress(const std::string& address) override {
        addresses.push_back(address);
        return opens;
    }
    void ShowNow() override {
        if (onShowNow)
            onShowNow();
    }

    std::vector<std::string> messages;  // "caption: text"
    Buttons lastButtons = Buttons::Ok;
    std::optional<std::filesystem::path> pdf;  // the picker's answer; nullopt cancels
    std::vector<std::filesystem::path> opened;
    std::vector<std::string> addresses;
    bool opens = true;
    std::function<void()> onShowNow;
};

}  // namespace daz::testing
