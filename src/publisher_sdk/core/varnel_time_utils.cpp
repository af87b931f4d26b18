#include "publisher_sdk/core/varnel_time_utils.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/clock.h"

namespace publisher_sdk {
namespace {

namespace chrono = std::chrono;
using engine::Clock;

constexpr std::size_t kWholeSecondsLength = std::string_view("2024-03-05T10:00:00").size();
constexpr std::size_t kOffsetLength = std::string_view("+02:00").size();
constexpr std::size_t kFractionDigits = 7;

template <class Unit>
std::int64_t UnixTime() {
  return chrono::floor<Unit>(Clock::UtcNow().time_since_epoch()).count();
}

std::string WithoutZone(DateTime time) {
  std::string text = engine::FormatDateTime(time, "%Y-%m-%dT%H:%M:%S");
  const TimeSpan fraction = time - chrono::floor<chrono::seconds>(time);
  if (fraction == TimeSpan::zero()) return text;
  text += fmt::format(".{:0{}}", fraction.count(), kFractionDigits);
  return text.substr(0, text.find_last_not_of('0') + 1);
}

/// Takes ".1234567" off the front of `text`, if it is there.
TimeSpan TakeFraction(std::string_view& text) {
  if (!text.starts_with('.')) return {};
  const std::size_t end = std::min(text.find_first_not_of("0123456789", 1), text.size());
  std::string digits(text.substr(1, end - 1));
  digits.resize(kFractionDigits, '0');
  text.remove_prefix(end);
  return TimeSpan(std::stoi(digits));
}

std::optional<chrono::minutes> ParseOffset(const std::string& zone) {
  if (zone == "Z") return chrono::minutes(0);
  char sign[2];
  int hours = 0, minutes = 0;
  if (zone.size() != kOffsetLength || std::sscanf(zone.c_str(), "%1[+-]%2d:%2d", sign, &hours, &minutes) != 3) {
    return std::nullopt;
  }
  return (chrono::hours(hours) + chrono::minutes(minutes)) * (sign[0] == '-' ? -1 : 1);
}

}  // namespace

std::int64_t VarnelTimeUtils::CurrentTimeMillis() { return UnixTime<chrono::milliseconds>(); }
std::int64_t VarnelTimeUtils::CurrentTimeSec() { return UnixTime<chrono::seconds>(); }

std::int64_t VarnelTimeUtils::NanoTime() {
  return chrono::round<chrono::nanoseconds>(chrono::duration<double>(Clock::RealTime())).count();
}

std::string VarnelTimeUtils::DateToString(DateTime dateTime) { return engine::FormatDateTime(dateTime, "%Y-%m-%d"); }

std::string VarnelTimeUtils::ToIsoText(DateTime dateTime) {
  const TimeSpan offset = dateTime.time_since_epoch() - engine::ToUtc(dateTime).time_since_epoch();
  const chrono::hh_mm_ss parts(offset);
  return fmt::format("{}{}{:02}:{:02}", WithoutZone(dateTime), parts.is_negative() ? '-' : '+', parts.hours().count(),
                     parts.minutes().count());
}

std::string VarnelTimeUtils::ToIsoText(UtcTime time) { return WithoutZone(DateTime(time.time_since_epoch())) + "Z"; }

std::optional<UtcTime> VarnelTimeUtils::ParseIsoText(std::string_view text) {
  if (text.size() < kWholeSecondsLength) return std::nullopt;
  const std::optional<DateTime> whole = engine::ParseDateTime(std::string(text.substr(0, kWholeSecondsLength)));
  if (!whole) return std::nullopt;
  text.remove_prefix(kWholeSecondsLength);
  const DateTime shown = *whole + TakeFraction(text);
  if (text.empty()) return engine::ToUtc(shown);
  const std::optional<chrono::minutes> offset = ParseOffset(std::string(text));
  if (!offset) return std::nullopt;
  return UtcTime(shown.time_since_epoch() - *offset);
}

}  // namespace publisher_sdk
