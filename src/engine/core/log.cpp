#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {

struct State {
  State() { logger.set_pattern("%H:%M:%S.%e %^%L%$ %v"); }

  spdlog::logger logger{"log", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
  std::mutex mutex;
  Log::Listener listener;
  std::atomic<bool> enabled = true;
};

State& TheLog() {
  // Never destroyed, because other statics write to it from their destructors.
  static State& state = *new State;
  return state;
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
  State& log = TheLog();
  if (!log.enabled) return;
  const std::scoped_lock lock(log.mutex);
  log.logger.log(kLevels[static_cast<int>(level)], spdlog::string_view_t(text.data(), text.size()));
  if (log.listener) log.listener(level, text);
}

void Log::SetEnabled(bool enabled) { TheLog().enabled = enabled; }

void Log::SetListener(Listener listener) {
  const std::scoped_lock lock(TheLog().mutex);
  TheLog().listener = std::move(listener);
}

}  // namespace engine
