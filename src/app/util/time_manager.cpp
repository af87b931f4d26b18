/*
 * Does calendar arithmetic on local times and turns counts of seconds into countdown texts. The
 * calendar functions cut a time down to its day or month and build on that. The text functions
 * split `t` by integer division and remainder, most of them leaving the last two fields to
 * `MinutesAndSeconds`. No state is kept here: the counters of `ShowTimeTextOptimal` belong to its
 * caller.
 */
#include "app/util/time_manager.h"

#include "engine/ui/text.h"

namespace pelmora::TimeManager {
namespace {

namespace chrono = std::chrono;
using chrono::days;

constexpr std::int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;

chrono::local_days DayOf(DateTime time) { return chrono::floor<days>(time); }

chrono::year_month MonthOf(DateTime time) {
  const chrono::year_month_day date(DayOf(time));
  return date.year() / date.month();
}

chrono::local_days FirstMonday(chrono::year_month month) { return chrono::local_days(month / chrono::Monday[1]); }

// Whole hours are dropped, for the caller to print: 3725 leaves 125 after the hour, so "02:05".
std::string MinutesAndSeconds(std::int64_t t) {
  if (t < kMinute) return fmt::format("00:{:02}", t);
  return fmt::format("{:02}:{:02}", t % kHour / kMinute, t % kMinute);
}

}  // namespace

DateTime ParseTimeStartDay(DateTime time) { return DayOf(time); }

bool IsPassTheDay(DateTime oldTime, DateTime currentTime) { return DayOf(currentTime) > DayOf(oldTime); }

std::int64_t CaculateTime(DateTime oldTime, DateTime newTime) {
  // The cast cuts off the fraction, so 1.9 seconds count as 1.
  return std::abs(chrono::duration_cast<chrono::seconds>(newTime - oldTime).count());
}

// Exactly at midnight this is a full 86400, not 0.
std::int64_t TimeLeftPassTheDay(DateTime currentTime) {
  return CaculateTime(currentTime, DayOf(currentTime) + days(1));
}

DateTime EndOfDay(DateTime param) { return DayOf(param) + days(1) - chrono::milliseconds(1); }

// The result is midnight at the start of that last day, not its end.
DateTime GetLastDayOfMonth(DateTime time) { return chrono::local_days(MonthOf(time) / chrono::last); }

DateTime ParseTimeStartWeek(DateTime time) {
  Log::Debug("time.DayOfWeek {}", FormatDateTime(time, "%A"));
  // The encoding runs from Sunday 0 to Saturday 6. A Wednesday gives +1 - 3, the Monday two days
  // earlier; a Sunday gives +1, the Monday after it.
  return DayOf(time) + days(1) - days(chrono::weekday(DayOf(time)).c_encoding());
}

int GetWeekNumberOfMonth(DateTime date) {
  chrono::local_days monday = FirstMonday(MonthOf(date));
  // If the first Monday is the 6th, the 3rd is counted from the previous month's first Monday,
  // while the 13th is 7 days on and so in week 2.
  if (monday > date) monday = FirstMonday(MonthOf(date) - chrono::months(1));
  return static_cast<int>(chrono::floor<chrono::weeks>(date - monday).count()) + 1;
}

std::int64_t CaculatePing(DateTime oldTime, DateTime newTime) {
  // The remainder keeps the sign and drops whole seconds: 2345 ms gives 345.
  return chrono::duration_cast<chrono::milliseconds>(newTime - oldTime).count() % 1000;
}

std::string ShowTime(std::int64_t t) {
  if (t >= kDay) return fmt::format("{} Day {} Hour", t / kDay, t % kDay / kHour);
  return (t < kHour ? "00" : std::to_string(t / kHour)) + ":" + MinutesAndSeconds(t);
}

std::string ShowTime2(std::int64_t t) { return t < kHour ? MinutesAndSeconds(t) : ShowTime(t); }

std::string ShowTime3(std::int64_t t) {
  if (t >= kDay) return fmt::format("{} Days", t / kDay);
  return fmt::format("{:02}:{}", std::max<std::int64_t>(t / kHour, 0), MinutesAndSeconds(t));
}

void ShowTime(Text& text, std::int64_t t) {
  if (t < kMinute) {
    text.text = std::to_string(t);
  } else if (t < kHour) {
    text.text = fmt::format("{}:{:02}", t / kMinute, t % kMinute);
  } else if (t < kDay) {
    text.text = ShowTime(t);
  }
}

std::string ShowMinutesTime(std::int64_t t) { return MinutesAndSeconds(t < kMinute ? t : 0); }

std::string ToDateTimeString(std::int64_t t) {
  if (t < kMinute) return fmt::format("{} s", t);
  if (t < kHour) return fmt::format("{}m:{:02}s", t / kMinute, t % kMinute);
  return fmt::format("{}h:{:02}m:{:02}s", t / kHour, t % kHour / kMinute, t % kMinute);
}

void ShowTimeTextOptimal(float& remainingTime, float& timer, Text& textShow) {
  remainingTime -= Clock::UnscaledDeltaTime();
  timer += Clock::UnscaledDeltaTime();
  // Above a day the text shows nothing finer than hours, so it is rewritten once an hour,
  // otherwise once a second. As the limit is chosen anew on every call, it tightens as soon as the
  // countdown falls to a day.
  if (timer < (remainingTime > kDay ? kHour : 1)) return;
  textShow.text = ShowTime(static_cast<std::int64_t>(remainingTime));
  timer = 0;
}

}  // namespace pelmora::TimeManager
