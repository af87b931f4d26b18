#pragma once

#include <algorithm>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace publisher_sdk {

/// A thread-safe first-in first-out queue that drops its oldest item when it is over its limit. The test comes before
/// the append, so a queue of limit 100 holds 101 items.
template <class T>
class LimitQueue {
 public:
  explicit LimitQueue(int maxSize = std::numeric_limits<int>::max()) : maxSize_(maxSize) {}

  void Enqueue(T item) {
    const std::scoped_lock lock(mutex_);
    MakeRoom();
    items_.push_back(std::move(item));
  }

  /// Drops at most one old item, however many come.
  void EnqueueAll(std::vector<T> items) {
    const std::scoped_lock lock(mutex_);
    MakeRoom();
    for (T& item : items) items_.push_back(std::move(item));
  }

  std::optional<T> Dequeue() {
    const std::scoped_lock lock(mutex_);
    if (items_.empty()) return std::nullopt;
    std::optional<T> oldest = std::move(items_.front());
    items_.pop_front();
    return oldest;
  }

  std::vector<T> DequeueAll() {
    const std::scoped_lock lock(mutex_);
    std::deque<T> taken = std::exchange(items_, {});
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
  }

  /// A snapshot, oldest first.
  /// Nothing calls `ToListInstance`, `Clear`, `Remove`, `Contain` or `IsEmpty` yet.
  std::vector<T> ToListInstance() const {
    const std::scoped_lock lock(mutex_);
    return {items_.begin(), items_.end()};
  }

  void Clear() { DequeueAll(); }

  /// Removes the oldest equal item.
  void Remove(const T& item) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = std::ranges::find(items_, item); found != items_.end()) items_.erase(found);
  }

  bool Contain(const T& item) const {
    return Any([&](const T& other) { return other == item; });
  }

  template <class Predicate>
  bool Any(Predicate matches) const {
    const std::scoped_lock lock(mutex_);
    return std::ranges::any_of(items_, matches);
  }

  int Count() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(items_.size());
  }

  bool IsEmpty() const { return Count() == 0; }

 private:
  void MakeRoom() {
    if (std::ssize(items_) > maxSize_) items_.pop_front();
  }

  const int maxSize_;
  mutable std::mutex mutex_;
  std::deque<T> items_;
};

}  // namespace publisher_sdk
