#include "dialogs/AboutForm.h"

#include "core/Fields.h"
#include "dataset/Pictures.h"

namespace daz {

AboutForm::AboutForm(SettingsStore& store, DataFolders folders)
    : folderLines(DescribeDataFolders(folders)), settings_(store), folders_(std::move(folders)) {
    checkBoxUpdate = settings_.AutoUpdate() == "1";
    checkBoxReport = settings_.SendUsageReport();
}

void AboutForm::ShowVersion(std::string_view release, const Dataset& dataset) {
    const auto& version = dataset.Lines(Section::Version);
    const auto line = [&](size_t i) {
        return i < version.size() ? std::string(version[i]) : std::string();
    };
    edit3 = std::string(release);
    edit1 = line(2);
    edit2 = line(3);
    const std::string count = line(4);
    if (count == edit5 && (countingUp || edit4 == edit5))
        return;  // the same figures: the count-up goes on, or stays where it ended
    edit5 = count;
    counter_ = 0;
    if (ReadNumber(edit5, 0) > 0) {
        edit4 = "0";
        countingUp = true;
    } else {
        edit4 = edit5;
        countingUp = false;
    }
}

void AboutForm::CountUpTick(const std::function<int()>& randomDigit) {
    if (!countingUp)
        return;
    counter_ += 2;
    edit4 =
        std::to_string(counter_) + std::to_string(randomDigit()) + std::to_string(randomDigit());
    const double shown = ReadNumber(edit4, 0);
    const double target = ReadNumber(edit5, 0);
    if (!(shown < target)) {
        edit4 = edit5;
        countingUp = false;
    }
}

void AboutForm::AutoUpdateChange(bool checked) {
    checkBoxUpdate = checked;
    settings_.SetAutoUpdate(checked ? "1" : "0");
}

void AboutForm::UsageReportChange(bool checked) {
    checkBoxReport = checked;
    settings_.SetSendUsageReport(checked);
}

std::optional<std::filesystem::path> AboutForm::HelpDocument() const {
    for (const auto& folder : {folders_.program, folders_.user}) {
        if (auto found = FindFile(GlassFolder(folder), "Readme.pdf"))
            return found;
    }
    return std::nullopt;
}

void AboutForm::StartSplash() {
    labelVersion.clear();
    labelBuild.clear();
    button1Visible = false;
    button2Visible = false;
    buttonUpdateCheckVisible = false;
    progressPanelVisible = true;
    checkBoxUpdate = settings_.AutoUpdate() == "1";
    checkBoxReport = settings_.SendUsageReport();
}

void AboutForm::FinishLoad() {
    button1Visible = true;
    button2Visible = true;
    buttonUpdateCheckVisible = true;
    progressPanelVisible = false;
}

}  // namespace daz
