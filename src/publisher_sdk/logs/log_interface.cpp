/*
 * Reduces the convenience overloads of `ILog` to the pure virtual ones, so an implementation only
 * handles whole seconds. Session calls without a level go on with level 0.
 */
#include "publisher_sdk/logs/log_interface.h"

#include <algorithm>
#include <climits>

namespace publisher_sdk {

int WholeSeconds(TimeSpan span) {
  // The quotient is clamped as 64 bits before the cast narrows it. A fraction is cut toward zero:
  // 1.9 s gives 1.
  return static_cast<int>(std::clamp<std::int64_t>(span / std::chrono::seconds(1), INT_MIN, INT_MAX));
}

void ILog::ActionLog(OptionalText from, OptionalText to, TimeSpan time, int priority) {
  ActionLog(std::move(from), std::move(to), WholeSeconds(time), priority);
}

void ILog::LevelLog(int level, TimeSpan duration, int wave, OptionalText difficulty, LevelStatus status) {
  LevelLog(level, WholeSeconds(duration), wave, std::move(difficulty), status);
}

void ILog::SessionLog(int sessionTime, OptionalText gameMod) { SessionLog(0, sessionTime, std::move(gameMod)); }

void ILog::SessionLog(int maxPassedLevel, TimeSpan sessionTime, OptionalText gameMod) {
  SessionLog(maxPassedLevel, WholeSeconds(sessionTime), std::move(gameMod));
}

void ILog::SessionLog(TimeSpan sessionTime, OptionalText gameMod) { SessionLog(0, sessionTime, std::move(gameMod)); }

}  // namespace publisher_sdk
