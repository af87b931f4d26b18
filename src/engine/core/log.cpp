/*
 * Prints lines through spdlog and passes them to an optional listener, with one shared state
 * behind all calls. The switches are atomics, so whether a line is wanted can be decided without a
 * lock; printing and listening then happen under one mutex.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {

struct State {
  State() {
    logger.set_pattern("%H:%M:%S.%e %^%L%$ %v");
    // The threshold is applied here rather than by the logger, so that a listener still hears every line.
    logger.set_level(spdlog::level::trace);
  }

  // This sink does no locking of its own; the mutex taken in `Write` keeps lines from mixing.
  spdlog::logger logger{"log", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
  std::mutex mutex;
  Log::Listener listener;
  // Mirrors whether `listener` is set, so that `IsWanted` need not take the mutex.
  std::atomic<bool> hasListener = false;
  std::atomic<bool> enabled = true;
  std::atomic<Log::Level> threshold = Log::Level::Warning;
};

State& TheLog() {
  // Never destroyed, because other statics write to it from their destructors.
  static State& state = *new State;
  return state;
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                   spdlog::level::err};
  State& log = TheLog();
  if (!IsWanted(level)) return;
  const std::scoped_lock lock(log.mutex);
  if (level >= log.threshold) {
    log.logger.log(kLevels[static_cast<int>(level)], spdlog::string_view_t(text.data(), text.size()));
  }
  // Called with the mutex held, so a listener must neither write to the log nor replace itself:
  // the mutex is not recursive.
  if (log.listener) log.listener(level, text);
}

bool Log::IsWanted(Level level) {
  const State& log = TheLog();
  // With the threshold at Warning, an Info line is wanted only if there is a listener, which then
  // hears it unprinted.
  return log.enabled && (level >= log.threshold || log.hasListener);
}

void Log::SetThreshold(Level level) { TheLog().threshold = level; }
Log::Level Log::Threshold() { return TheLog().threshold; }

std::optional<Log::Level> Log::ParseLevel(std::string_view name) {
  constexpr std::pair<std::string_view, Level> kNames[] = {
      {"debug", Level::Debug}, {"info", Level::Info}, {"warning", Level::Warning}, {"error", Level::Error}};
  for (const auto& [known, level] : kNames) {
    if (name == known) return level;
  }
  return std::nullopt;
}

void Log::SetEnabled(bool enabled) { TheLog().enabled = enabled; }

void Log::SetListener(Listener listener) {
  const std::scoped_lock lock(TheLog().mutex);
  TheLog().hasListener = static_cast<bool>(listener);
  TheLog().listener = std::move(listener);
}

}  // namespace engine
