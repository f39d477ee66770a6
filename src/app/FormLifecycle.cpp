#include "app/FormLifecycle.h"

#include <utility>

namespace daz {

FormLifecycle::FormLifecycle(bool developerMode, bool quitAtStart)
    : developerMode_(developerMode),
      quitRequested_(quitAtStart),
      watchTimerEnabled_(developerMode) {}

bool FormLifecycle::FirstTick() {
    loadTimerEnabled_ = false;
    if (firstTickRan_)
        return false;
    firstTickRan_ = true;
    return true;
}

void FormLifecycle::LoadTried(bool found, std::string detail) {
    loadDetail_ = std::move(detail);
    if (found)
        datasetLoaded_ = true;
}

bool FormLifecycle::MarkInitialised() {
    if (initialised_)
        return false;
    initialised_ = true;
    return true;
}

void FormLifecycle::ForcedClose() {
    quitRequested_ = true;
    watchTimerEnabled_ = false;
}

}  // namespace daz
