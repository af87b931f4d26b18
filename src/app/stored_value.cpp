/*
 * Stores dates as decimal text of one 64-bit number: the low 62 bits count ticks from
 * `kSmallestDate`, and the top bit marks a local time saved as UTC. Because of that, a date shows
 * in the device's current time zone when read back.
 */
#include "app/stored_value.h"

#include "app/util/parse.h"

namespace pelmora {
namespace {

constexpr std::uint64_t kLocalKind = 1ull << 63;
constexpr std::uint64_t kTickBits = (1ull << 62) - 1;
constexpr DateTime kEndOfDates{std::chrono::local_days(std::chrono::year(10000) / 1 / 1)};

std::int64_t Pack(DateTime date) {
  // Such dates become 0, which `Unpack` turns back into `kSmallestDate`.
  if (date <= kSmallestDate) return 0;
  const Ticks ticks = ToUtc(date).time_since_epoch() - kSmallestDate.time_since_epoch();
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks.count()) & kTickBits) | kLocalKind);
}

std::optional<DateTime> Unpack(std::int64_t packed) {
  const DateTime date = kSmallestDate + Ticks(static_cast<std::int64_t>(packed & kTickBits));
  // Out-of-range numbers read as if no date were stored.
  if (date >= kEndOfDates) return std::nullopt;
  return packed & kLocalKind ? ToLocal(UtcTime(date.time_since_epoch())) : date;
}

}  // namespace

std::optional<DateTime> DateKey::Get() const {
  const std::optional<std::int64_t> packed = ParseNumber<std::int64_t>(Store::GetString(name));
  return packed ? Unpack(*packed) : std::nullopt;
}

DateTime DateKey::GetOrCreate(DateTime initial) const {
  // Text that cannot be read counts as absent and is overwritten with `initial`.
  if (const std::optional<DateTime> stored = Get()) return *stored;
  Set(initial);
  Store::Flush();
  return initial;
}

void DateKey::Set(DateTime value) const { Store::SetString(name, std::to_string(Pack(value))); }

}  // namespace pelmora
