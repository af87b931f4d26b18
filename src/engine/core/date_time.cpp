/*
 * Converts between UTC and the device's wall clock by the C library's zone rules, and turns
 * wall-clock times into text and back. The text functions go through gmtime_r and timegm, so no
 * offset enters there.
 */
#include "engine/core/date_time.h"

#include <ctime>

namespace engine {
namespace {

using std::chrono::seconds;

// Floors rather than truncates: half a second before 1970 becomes -1, not 0, so earlier moments
// fall in the right second.
std::time_t WholeSeconds(Ticks sinceEpoch) { return std::chrono::floor<seconds>(sinceEpoch).count(); }

seconds OffsetAt(UtcTime time) {
  const std::time_t moment = WholeSeconds(time.time_since_epoch());
  std::tm parts{};
  return seconds(localtime_r(&moment, &parts) ? parts.tm_gmtoff : 0);
}

}  // namespace

DateTime ToLocal(UtcTime time) { return DateTime(time.time_since_epoch() + OffsetAt(time)); }

UtcTime ToUtc(DateTime time) {
  // The offset depends on the answer, so a first guess picks the right side of a change to summer time.
  const UtcTime asIfUtc(time.time_since_epoch());
  return asIfUtc - OffsetAt(asIfUtc - OffsetAt(asIfUtc));
}

std::string FormatDateTime(DateTime time, const char* pattern) {
  const std::time_t moment = WholeSeconds(time.time_since_epoch());
  std::tm parts{};
  gmtime_r(&moment, &parts);
  char text[128];
  // strftime returns 0 when the text does not fit, which makes this an empty string.
  return {text, std::strftime(text, sizeof text, pattern, &parts)};
}

std::optional<DateTime> ParseDateTime(const std::string& text) {
  std::tm parts{};
  const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &parts);
  if (!end || *end) return std::nullopt;
  const int day = parts.tm_mday;
  const std::time_t moment = timegm(&parts);
  // timegm normalises its argument, so 2026-02-30 comes back as March 2 and the changed day gives
  // it away.
  if (parts.tm_mday != day) return std::nullopt;
  return DateTime(seconds(moment));
}

}  // namespace engine
