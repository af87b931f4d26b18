#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// 100 ns: fine enough for anything, and wide enough to count from the year 1.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A moment, the same all over the world.
using UtcTime = std::chrono::sys_time<Ticks>;

/// What the device's wall clock shows.
using DateTime = std::chrono::local_time<Ticks>;

DateTime ToLocal(UtcTime time);
UtcTime ToUtc(DateTime time);

/// Writes `time` by a strftime pattern.
std::string FormatDateTime(DateTime time, const char* pattern = "%Y-%m-%d %H:%M:%S");

/// Reads "2026-03-01T10:00:00".
std::optional<DateTime> ParseDateTime(const std::string& text);

}  // namespace engine
