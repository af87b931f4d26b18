#pragma once

// The kinds of store key that the game adds to the engine's.

#include "app/prelude.h"
#include "engine/io/store.h"

namespace pelmora {

/// A key whose every write also asks for the disk to be synced: `constexpr Flushed<IntKey> kLevel{"LEVEL", 1};`.
template <class Key>
struct Flushed : Key {
  void Set(const auto& value) const {
    Key::Set(value);
    Store::Flush();
  }
};

/// Midnight on 1 January of the year 1, which stands for "never".
constexpr DateTime kSmallestDate{std::chrono::local_days(std::chrono::year(1) / 1 / 1)};

/// A local date, stored as the decimal text of 64 bits: its UTC ticks since `kSmallestDate`, with the top bit set.
struct DateKey {
  std::string_view name;

  /// None when the key is absent or does not hold a date.
  std::optional<DateTime> Get() const;
  /// Stores and flushes `initial` when there is no date.
  DateTime GetOrCreate(DateTime initial) const;
  void Set(DateTime value) const;
};

}  // namespace pelmora
