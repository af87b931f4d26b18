#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

/// The one source of chance, so that a seed repeats a run. Safe on any thread. Not for secrets.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t Bits();

  /// A whole number from `min` up to but not including `max`; `min` when that range is empty.
  static int Range(int min, int max);
  static float Range(float min, float max);

  template <class List>
  static void Shuffle(List& list) {
    const int count = static_cast<int>(std::size(list));
    for (int i = 0; i < count; ++i) std::swap(list[i], list[Range(i, count)]);
  }

  /// `list` must not be empty.
  template <class List>
  static const auto& Pick(const List& list) {
    return list[Range(0, static_cast<int>(std::size(list)))];
  }
};

}  // namespace engine
