#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "support/process.h"

namespace bench {

/// How long `work` takes, in milliseconds.
template <class F>
double Milliseconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The value that `share` of `values` do not exceed.
double Percentile(std::vector<double> values, double share);

double PeakMegabytes(const Process& process);
/// Processor time of all its threads so far.
double CpuSeconds(const Process& process);

/// Reads the output of a program with a window until it reports its first frame.
void AwaitFirstFrame(Process& process);

}  // namespace bench
