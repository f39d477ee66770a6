// Shared pieces of the benchmarks: the x100 dataset and the floor measurement.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/Rating.h"
#include "core/AtomicFile.h"

namespace daz::bench {

inline std::filesystem::path DataDir() {
    if (const char* dir = std::getenv("DAZ_BENCH_DATA_DIR"); dir && *dir)
        return dir;
    return DAZ_BENCH_DATA_DIR;
}

inline const std::string& DatasetBytes() {
    static const std::string bytes = [] {
        auto b = ReadFileBytes(DataDir() / "DAZ.DAT");
        if (!b)
            throw std::runtime_error("no benchmark dataset in " + DataDir().string());
        return *b;
    }();
    return bytes;
}

// Nanoseconds per call of `fn`, timed over at least 0.2 s.
template <typename Fn>
double NanosPerCall(Fn&& fn) {
    using Clock = std::chrono::steady_clock;
    long calls = 0;
    const auto start = Clock::now();
    auto now = start;
    while (now - start < std::chrono::milliseconds(200)) {
        fn();
        ++calls;
        now = Clock::now();
    }
    return std::chrono::duration<double, std::nano>(now - start).count() /
           static_cast<double>(calls);
}

// Nanoseconds of the bare rating formula over `rows` rows of varying U and g: the floor of the
// benchmarks that rate many rows. Callers keep it: it takes 0.2 s to time.
inline double RatingFormulaNanos(size_t rows) {
    std::vector<double> u(rows), g(rows);
    for (size_t i = 0; i < rows; ++i) {
        u[i] = 0.8 + static_cast<double>(i % 97) * 0.01;
        g[i] = 0.4 + static_cast<double>(i % 53) * 0.005;
    }
    return NanosPerCall([&] {
        double sum = 0;
        for (size_t i = 0; i < rows; ++i)
            sum += WindowRating(u[i], g[i], 0.3107, 0.6, 0.0197, 1);
        benchmark::DoNotOptimize(sum);
    });
}

// Runs the benchmark loop around `body` and reports its time per iteration as a multiple of
// `floorNanos` in the counter "x_floor"; returns that time in nanoseconds. What `body` returns
// is freed outside the timing.
template <typename Body>
double RunAgainstFloor(benchmark::State& state, double floorNanos, Body&& body) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto result = body();
        total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        benchmark::DoNotOptimize(result);
    }
    const double perIteration = total / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorNanos / 1e6;
    state.counters["x_floor"] = perIteration / floorNanos;
    return perIteration;
}

}  // namespace daz::bench
