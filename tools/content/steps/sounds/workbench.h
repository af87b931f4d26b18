#pragma once

#include <string>
#include <vector>

#include "content/result_cache.h"

namespace content {

/// A temporary folder in which other programs do their work, removed with all it holds.
class Workbench {
 public:
  Workbench();
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  Path operator/(const char* name) const { return folder_ / name; }

  /// Runs a program from the PATH, without a shell, and returns what it printed. Throws `std::runtime_error`, with
  /// that text, when it fails.
  std::string Run(std::vector<std::string> command) const;

 private:
  Path folder_;
};

}  // namespace content
