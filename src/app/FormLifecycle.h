// The main form's start-up and close sequence as state: whether the load is still running, which
// of the two timers run (the first tick's load, the developer mode's forced-close watch), whether
// a dataset was loaded and initialised, why the last load found none, and whether the program
// was asked to quit. The main form moves it on through the named operations.
#pragma once

#include <string>

namespace daz {

class FormLifecycle {
  public:
    // Developer mode starts the forced-close watch; a forced close asked for at start quits.
    FormLifecycle(bool developerMode, bool quitAtStart);

    bool loading() const { return loading_; }
    bool initialised() const { return initialised_; }
    bool datasetLoaded() const { return datasetLoaded_; }
    const std::string& loadDetail() const { return loadDetail_; }  // why no dataset, for logs
    bool developerMode() const { return developerMode_; }
    bool quitRequested() const { return quitRequested_; }
    bool loadTimerEnabled() const { return loadTimerEnabled_; }    // the first tick's timer
    bool watchTimerEnabled() const { return watchTimerEnabled_; }  // the forced-close watch

    // The load timer's tick: the timer stops; true only for the first tick of the run.
    bool FirstTick();
    // A load ran: `found` when it gave a dataset (a later failed reload keeps the one loaded).
    void LoadTried(bool found, std::string detail);
    // The initialisation ran: true the first time (the last selection is restored only then).
    bool MarkInitialised();
    void FinishLoading() { loading_ = false; }
    // Clicks are ignored again while a load runs.
    void BeginLoading() { loading_ = true; }
    // The program is to end (an update to start, a forced close at start).
    void RequestQuit() { quitRequested_ = true; }
    // The forced-close watch saw its file: the program ends and the watch stops.
    void ForcedClose();

  private:
    bool loading_ = true;
    bool initialised_ = false;
    bool datasetLoaded_ = false;
    std::string loadDetail_;
    bool developerMode_ = false;
    bool quitRequested_ = false;
    bool loadTimerEnabled_ = true;
    bool firstTickRan_ = false;
    bool watchTimerEnabled_ = false;
};

}  // namespace daz
