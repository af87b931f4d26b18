#include "publisher_sdk/core/varnel_log_utils.h"

#include <atomic>

#include "engine/core/log.h"

namespace publisher_sdk {
namespace {

using Level = engine::Log::Level;

std::atomic<bool> isEnabled = true;

void Write(Level level, std::string_view text, std::string_view color) {
  if (!isEnabled) return;
  const bool isPlain = color.empty() && level != Level::Error;
  engine::Log::Write(level, isPlain ? std::string(text) : fmt::format("<color={0}> {1} </color>", color, text));
}

}  // namespace

bool VarnelLogUtils::EnableLog() { return isEnabled; }
void VarnelLogUtils::SetEnableLog(bool enabled) { isEnabled = enabled; }

void VarnelLogUtils::Info(std::string_view info, std::string_view color) { Write(Level::Info, info, color); }
void VarnelLogUtils::Warning(std::string_view info, std::string_view color) { Write(Level::Warning, info, color); }

void VarnelLogUtils::Error(const std::exception& exception, std::string_view color) {
  const auto* aggregate = dynamic_cast<const AggregateException*>(&exception);
  if (!aggregate) return Write(Level::Error, exception.what(), color);
  for (const std::exception_ptr& inner : aggregate->inner) Error(inner, color);
}

void VarnelLogUtils::Error(const std::exception_ptr& exception, std::string_view color) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& failure) {
    Error(failure, color);
  } catch (...) {
    Write(Level::Error, "Unknown failure", color);
  }
}

}  // namespace publisher_sdk
