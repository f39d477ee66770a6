// Small pseudo-random numbers, the same on every run and platform, for tests that make many
// inputs from a vocabulary and print the one that fails.
#pragma once

namespace daz::testing {

class SeededNumbers {
  public:
    explicit SeededNumbers(unsigned seed) : seed_(seed) {}

    // A number below n (n > 0).
    unsigned Below(unsigned n) {
        seed_ = seed_ * 1103515245u + 12345u;
        return (seed_ >> 16) % n;
    }

  private:
    unsigned seed_;
};

}  // namespace daz::testing
