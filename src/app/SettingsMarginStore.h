// The printer margins and the A5 switch of the printer set-up form, kept in the settings store.
#pragma once

#include "app/SettingsStore.h"
#include "output/PrinterSetup.h"

namespace daz {

class SettingsMarginStore final : public MarginStore {
  public:
    explicit SettingsMarginStore(SettingsStore& store) : store_(store) {}
    int Read(std::string_view name, int defaultValue) const override {
        return store_.ReadInteger(name, defaultValue);
    }
    void Write(std::string_view name, int value) override { store_.WriteInteger(name, value); }

  private:
    SettingsStore& store_;
};

}  // namespace daz
