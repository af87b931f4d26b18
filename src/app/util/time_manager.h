#pragma once

#include <cstdint>
#include <string>

#include "app/prelude.h"

namespace engine {
class Text;
}

/// Dates and countdowns. Dates are the device's local ones; a day starts at midnight.
namespace pelmora::TimeManager {

/// Nothing in the game calls `GetCurrentRealTime`, `TimeLeftPassTheDay`, `EndOfDay`, `GetLastDayOfMonth`,
/// `ParseTimeStartWeek`, `GetWeekNumberOfMonth` or `CaculatePing` yet.
inline DateTime GetCurrentRealTime() { return Clock::Now(); }
DateTime ParseTimeStartDay(DateTime time);
bool IsPassTheDay(DateTime oldTime, DateTime currentTime);
/// The whole seconds between two moments, in either order.
std::int64_t CaculateTime(DateTime oldTime, DateTime newTime);
std::int64_t TimeLeftPassTheDay(DateTime currentTime);
/// The last millisecond of that day.
DateTime EndOfDay(DateTime param);
DateTime GetLastDayOfMonth(DateTime time);
/// The Monday of that week, where a week starts on Sunday.
DateTime ParseTimeStartWeek(DateTime time);
/// Weeks start on Monday and count from 1; the days before a month's first Monday belong to the month before.
int GetWeekNumberOfMonth(DateTime date);
/// Only the milliseconds of the difference, from -999 to 999.
std::int64_t CaculatePing(DateTime oldTime, DateTime newTime);

// Countdown texts, for `t` seconds left.

/// "00:02:05", "1:00:05", "1 Day 1 Hour".
std::string ShowTime(std::int64_t t);
/// "02:05", "1:00:05", "1 Day 1 Hour".
/// Nothing in the game calls `ShowTime2`, `ShowTime3`, the `ShowTime` that fills a text, `ShowMinutesTime`,
/// `ToDateTimeString`, `ShowTimeOfText` or `ShowTimeTextOptimal` yet: they are the other formats that a countdown may
/// take.
std::string ShowTime2(std::int64_t t);
/// "00:02:05", "01:00:05", "1 Days".
std::string ShowTime3(std::int64_t t);
/// "45", "2:05", "1:00:05"; a day or more leaves the text as it is.
void ShowTime(Text& text, std::int64_t t);
/// "00:45"; a minute or more is "00:00".
std::string ShowMinutesTime(std::int64_t t);
/// "45 s", "2m:05s", "1h:02m:05s".
std::string ToDateTimeString(std::int64_t t);
inline void ShowTimeOfText(Text&, std::int64_t) {}
/// Call once a frame: counts `remainingTime` down, and rewrites the text only as often as it can change.
void ShowTimeTextOptimal(float& remainingTime, float& timer, Text& textShow);

}  // namespace pelmora::TimeManager
