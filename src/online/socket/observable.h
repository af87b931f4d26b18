#pragma once

#include <optional>
#include <variant>

#include "app/prelude.h"
#include "engine/core/guard.h"
#include "engine/core/timer.h"
#include "online/socket/g_error.h"

// All the reactive machinery that the socket client needs. Its streams that go on are plain `Signal`s; those here give
// one value and complete, or fail. Main thread only.

namespace pelmora {

/// The value of a notice that carries nothing.
using Unit = std::monostate;

/// The listening end of one subscription. Only the first outcome counts, and none once the subscriber is gone.
template <class T>
class Observer {
 public:
  using OnNext = std::function<void(const T&)>;
  using OnError = std::function<void(const GException&)>;

  Observer(Owner subscriber, OnNext onNext, OnError onError)
      : state_(std::make_shared<State>(std::move(subscriber), std::move(onNext), std::move(onError))) {}

  void Yield(const T& value = {}) const { Settle(state_->onNext, value); }
  void Fail(const GException& error) const { Settle(state_->onError, error); }
  /// Owns the timers and listeners that work for this subscription: they end with its outcome.
  Owner Pending() const { return state_.get(); }
  bool IsWaiting() const { return Pending() && state_->subscriber; }

 private:
  struct State : Tracked {
    Owner subscriber;
    OnNext onNext;
    OnError onError;

    State(Owner subscriber, OnNext onNext, OnError onError)
        : subscriber(std::move(subscriber)), onNext(std::move(onNext)), onError(std::move(onError)) {}
    using Tracked::Expire;
  };

  void Settle(const auto& handler, const auto& outcome) const {
    const bool wasWaiting = IsWaiting();
    const auto keptAlive = state_;
    keptAlive->Expire();
    if (wasWaiting) Guard(keptAlive->subscriber.Get(), [&] { Call(handler, outcome); });
  }

  std::shared_ptr<State> state_;
};

/// Work that starts anew for each subscriber, and yields one value or fails.
template <class T = Unit>
class [[nodiscard]] Observable {
 public:
  using Start = std::function<void(const Observer<T>&)>;

  explicit Observable(Start start) : start_(std::move(start)) {}

  static Observable Return(T value = {}) {
    return Observable([value](const Observer<T>& observer) { observer.Yield(value); });
  }

  /// Yields when `signal` is next emitted. The signal must outlive the observable.
  template <class... Args>
  static Observable Next(Signal<Args...>& signal) {
    return Observable([&signal](const Observer<T>& observer) {
      signal.Connect(observer.Pending(), [observer](Args... args) {
        if constexpr (std::is_same_v<T, Unit>) {
          observer.Yield();
        } else {
          observer.Yield(args...);
        }
      });
    });
  }

  /// Either callback may run before this returns. Without `onError`, a failure is ignored.
  void Subscribe(Owner owner, typename Observer<T>::OnNext onNext = {},
                 typename Observer<T>::OnError onError = {}) const {
    start_(Observer<T>(std::move(owner), std::move(onNext), std::move(onError)));
  }

  /// Fails with `GException::Timeout` unless there is an outcome within so many real seconds of subscribing.
  Observable Timeout(float seconds) const {
    return Observable([start = start_, seconds](const Observer<T>& observer) {
      const auto giveUp = [observer] { observer.Fail(GException::Timeout()); };
      Timer::After(observer.Pending(), seconds, giveUp, Timing::Unscaled);
      start(observer);
    });
  }

  /// Starts `next` when this has yielded, and gives its outcome.
  template <class U>
  Observable<U> Then(Observable<U> next) const {
    return Observable<U>([first = *this, next](const Observer<U>& observer) {
      const auto goOn = [observer, next](const T&) {
        if (observer.IsWaiting()) next.start_(observer);
      };
      first.Subscribe(observer.Pending(), goOn, [observer](const GException& error) { observer.Fail(error); });
    });
  }

 private:
  template <class>
  friend class Observable;

  Start start_;
};

/// One outcome that is shared by all who subscribe, before it comes or after. Copies are the same subject.
template <class T = Unit>
class AsyncSubject {
 public:
  void Yield(const T& value = {}) const {
    Settle([value](const Observer<T>& observer) { observer.Yield(value); });
  }
  void Fail(const GException& error) const {
    Settle([error](const Observer<T>& observer) { observer.Fail(error); });
  }

  Observable<T> AsObservable() const {
    return Observable<T>([state = state_](const Observer<T>& observer) {
      if (state->tell) return state->tell(observer);
      state->waiting.push_back(observer);
    });
  }

 private:
  struct State {
    /// Empty until the outcome.
    typename Observable<T>::Start tell;
    std::vector<Observer<T>> waiting;
  };

  void Settle(typename Observable<T>::Start tell) const {
    if (state_->tell) return;
    state_->tell = tell;
    for (const Observer<T>& observer : std::exchange(state_->waiting, {})) tell(observer);
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// A flag that tells its listeners when it changes. A copy has the value and no listeners.
class ReactiveBool {
 public:
  Signal<bool> onChanged;

  ReactiveBool() = default;
  ReactiveBool(const ReactiveBool&) = default;
  ReactiveBool& operator=(const ReactiveBool& other) {
    SetValue(other.value_);
    return *this;
  }

  bool Value() const { return value_; }
  void SetValue(bool value) {
    if (std::exchange(value_, value) != value) onChanged.Emit(value);
  }

  friend void to_json(nlohmann::json& json, const ReactiveBool& flag) { json = flag.value_; }
  /// The flag alone, or as the member "Value" of an object.
  friend void from_json(const nlohmann::json& json, ReactiveBool& flag) {
    flag.SetValue((json.is_object() ? json.at("Value") : json).get<bool>());
  }

 private:
  bool value_ = false;
};

}  // namespace pelmora
