#pragma once

#include "engine/core/ref.h"

namespace engine {

/// Logs the exception being handled, with the path of `culprit` when that is an object or a component.
void ReportFailure(const Tracked* culprit);

/// How many exceptions the engine has caught in this run. Tests and the driver treat any as a failure.
int FailureCount();

/// Runs `work` so that an exception leaving it is reported and the frame goes on.
template <class F>
void Guard(const Tracked* culprit, F&& work) {
  try {
    work();
  } catch (...) {
    ReportFailure(culprit);
  }
}

}  // namespace engine
