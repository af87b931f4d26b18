#include "bench_support/measure.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace bench {

double Percentile(std::vector<double> values, double share) {
  std::ranges::sort(values);
  return values.at(static_cast<size_t>(std::ceil(share * values.size())) - 1);
}

double PeakMegabytes(const Process& process) {
  std::ifstream status("/proc/" + std::to_string(process.Id()) + "/status");
  for (std::string word; status >> word;) {
    if (double kilobytes = 0; word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
  }
  throw std::runtime_error("the process has ended");
}

double CpuSeconds(const Process& process) {
  clockid_t clock = 0;
  timespec time{};
  if (clock_getcpuclockid(process.Id(), &clock) != 0 || clock_gettime(clock, &time) != 0) {
    throw std::runtime_error("the process has ended");
  }
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

void AwaitFirstFrame(Process& process) {
  while (const auto line = process.ReadLine()) {
    if (line->ends_with("First frame")) return;
  }
  throw std::runtime_error("the program ended before its first frame");
}

}  // namespace bench
