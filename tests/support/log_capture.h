#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/log.h"

/// Keeps what is written to the log while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetListener([this](engine::Log::Level, std::string_view line) {
      const std::scoped_lock lock(mutex_);
      text_.append(line).push_back('\n');
    });
  }
  ~LogCapture() { engine::Log::SetListener({}); }

  std::string Text() const {
    const std::scoped_lock lock(mutex_);
    return text_;
  }
  bool Has(std::string_view part) const { return Text().find(part) != std::string::npos; }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};
