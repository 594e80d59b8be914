#pragma once
// The iterations of a benchmark that fixes its own count (each one starts
// the program or opens a project again). The test command's quick check
// (scripts/run-benchmark.sh sets CELVANE_BENCHMARK_ONCE) runs every
// benchmark once, as its tiny minimum time makes Google Benchmark do for
// the others; real runs keep the count.

#include <cstdlib>

inline int XRV_BenchmarkIterations(int count)
{
    return std::getenv("CELVANE_BENCHMARK_ONCE") ? 1 : count;
}
