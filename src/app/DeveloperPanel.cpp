#include "app/DeveloperPanel.h"

#include <chrono>

namespace daz {

void DeveloperPanel::UpdateUfValues(const Dataset& dataset, std::string_view systemHeader,
                                    std::string_view bead,
                                    const std::function<void()>& pumpEvents) {
    using Steady = std::chrono::steady_clock;
    auto lastPump = Steady::now();
    frameData_.UpdateUfValues(dataset, systemHeader, bead, [&] {
        if (Steady::now() - lastPump < std::chrono::milliseconds(50))
            return;
        if (progressView_)
            progressView_();
        if (pumpEvents)
            pumpEvents();
        lastPump = Steady::now();
    });
}

std::string DeveloperPanel::WriteUf(Dataset& dataset, std::string_view outer, std::string_view vent,
                                    std::string_view transom, std::string_view bead) {
    // The bead box names the bead of the lines written; the lookup tries the generic "BEAD"
    // after it.
    const UfWrite write = frameData_.WriteUf(outer, vent, transom, bead);
    if (!write.refusal.empty())
        return write.refusal;
    for (const std::string& line : write.windowDataLines)
        dataset.AppendLine(Section::WindowData, line);
    for (const auto& [index, line] : write.systemLines)
        dataset.ReplaceLine(Section::System, index, line);
    if (!write.Empty())
        thermalDataChanged_ = true;
    return {};
}

}  // namespace daz
