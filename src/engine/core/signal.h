#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/ref.h"

namespace engine {

/// One listener's tie to a signal. Letting go of it leaves the listener connected.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<Owner> owner) : owner_(std::move(owner)) {}

  void Disconnect() {
    if (const auto owner = owner_.lock()) *owner = nullptr;
  }

 private:
  std::weak_ptr<Owner> owner_;
};

/// An event with any number of listeners, each called until its owner is gone. A failing listener does not
/// keep the others from running. A copy has no listeners, so a cloned object binds its own. Main thread only.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) = delete;

  Connection Connect(Owner owner, Listener listener) {
    std::erase_if(slots_, [](const auto& slot) { return !slot->owner; });
    const auto& slot = slots_.emplace_back(std::make_shared<Slot>(Slot{std::move(owner), std::move(listener)}));
    return Connection(std::shared_ptr<Owner>(slot, &slot->owner));
  }

  /// `button->onClick.Connect(this, &Shop::Buy)`.
  template <class T, class Base, class Result, class... Params>
  Connection Connect(T* owner, Result (Base::*method)(Params...)) {
    return Connect(owner, [owner, method](Args... args) { (owner->*method)(args...); });
  }

  /// Removes the listeners that belong to `owner`.
  void Disconnect(const Owner& owner) {
    for (const auto& slot : slots_) {
      if (slot->owner == owner) slot->owner = nullptr;
    }
  }

  void Clear() {
    for (const auto& slot : slots_) slot->owner = nullptr;
    slots_.clear();
  }

  void Emit(Args... args) const {
    // A copy, because a listener may change the list or destroy the signal.
    const auto slots = slots_;
    for (const auto& slot : slots) {
      if (slot->owner && slot->listener) Guard(slot->owner.Get(), [&] { slot->listener(args...); });
    }
  }

 private:
  struct Slot {
    Owner owner;
    Listener listener;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
