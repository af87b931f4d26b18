#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/log.h"

/// Keeps what is written to the log while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetListener([this](engine::Log::Level level, std::string_view line) {
      const std::scoped_lock lock(mutex_);
      text_.append(line).push_back('\n');
      byLevel_[level].append(line).push_back('\n');
    });
  }
  ~LogCapture() { engine::Log::SetListener({}); }

  std::string Text() const {
    const std::scoped_lock lock(mutex_);
    return text_;
  }
  bool Has(std::string_view part) const { return Text().find(part) != std::string::npos; }
  /// The lines written at that level.
  std::string TextAt(engine::Log::Level level) const {
    const std::scoped_lock lock(mutex_);
    const auto found = byLevel_.find(level);
    return found == byLevel_.end() ? "" : found->second;
  }
  /// How often `part` was written at that level.
  int Count(std::string_view part, engine::Log::Level level) const {
    const std::string text = TextAt(level);
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
  std::map<engine::Log::Level, std::string> byLevel_;
};
