// Where "today" and "now" come from, so that date rules can be tested.
#pragma once

#include "core/DateFormat.h"

namespace daz {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// Local wall-clock time of the machine.
class SystemClock final : public Clock {
  public:
    DateTime Now() const override;
};

// A clock that always reads the same moment (tests, reproducible command-line runs).
class FixedClock final : public Clock {
  public:
    explicit FixedClock(DateTime t) : t_(t) {}
    DateTime Now() const override { return t_; }
    void Set(DateTime t) { t_ = t; }

  private:
    DateTime t_;
};

}  // namespace daz
