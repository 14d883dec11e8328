// What every benchmark here shares: each case runs five times and reports
// the mean, median, spread and coefficient of variation, so one run of the
// binary is stable enough to quote. Depends on Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>

namespace benchsupport {

inline constexpr int kRepetitions = 5;

inline void repeated(benchmark::internal::Benchmark* b) {
    b->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}

}  // namespace benchsupport
