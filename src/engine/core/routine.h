#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>

#include "engine/core/task.h"

namespace engine {

class Object;
class RoutineTask;

/// A timed sequence written top to bottom as a coroutine. It does nothing until it is given to `StartRoutine`
/// or awaited by another routine. Write it as a member or free function that takes its arguments by value.
///
/// A routine may `co_await` another `Routine`, a `TaskHandle` or anything that satisfies `Wait`.
///
/// g++ 12 destroys a lambda or a braced aggregate written inside a `co_await` expression twice. That is harmless
/// for `[this]` and `[&]`; anything that owns memory must be put in a named variable first.
class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class RoutineTask;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Something a routine can wait for. `Poll` is asked once a frame from the next frame on, until it is true.
/// With an `IsReady` that is true, the routine does not wait at all; `Result` gives the value of the `co_await`.
template <class T>
concept Wait = requires(T wait) {
  { wait.Poll() } -> std::same_as<bool>;
};

/// Waits for the next frame.
struct NextFrame {
  bool Poll() { return true; }
};

/// Waits until this frame's updates are over.
struct EndOfFrame {
  bool Poll() { return true; }
};

/// Waits for a span of game time; always at least until the next frame.
class Seconds {
 public:
  explicit Seconds(float seconds, Timing timing = Timing::Scaled) : left_(seconds), timing_(timing) {}
  bool Poll();

 private:
  double left_;
  Timing timing_;
};

/// Waits for a span of time that the time scale does not stretch.
inline Seconds RealSeconds(float seconds) { return Seconds(seconds, Timing::Unscaled); }

/// Waits until a condition holds, not at all when it already does: `co_await Until([&] { return isReady; });`.
class Until {
 public:
  explicit Until(std::function<bool()> condition) : condition_(std::move(condition)) {}
  bool IsReady() { return condition_(); }
  bool Poll() { return condition_(); }

 private:
  std::function<bool()> condition_;
};

/// Runs `routine` at once up to its first wait, and on from there in later frames. It ends early with its owner,
/// or when the owner is an object or a component and its object is deactivated; on an inactive one it never starts.
TaskHandle StartRoutine(Owner owner, Routine routine);

/// Stops the routines that were started with this owner.
void StopRoutines(const Owner& owner);

/// Stops the routines of an object and its components.
void StopRoutinesOn(const Object& object);

/// Resumes the routines that wait for `EndOfFrame`.
void ResumeRoutinesAtEndOfFrame();

class Routine::promise_type {
 public:
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { failure_ = std::current_exception(); }

  template <Wait T>
  struct Waiting {
    T wait;
    promise_type* promise;

    Waiting(T wait, promise_type* promise) : wait(std::move(wait)), promise(promise) {}
    bool await_ready() {
      if constexpr (requires { wait.IsReady(); }) return wait.IsReady();
      return false;
    }
    void await_suspend(Handle) {
      promise->Suspend([this] { return wait.Poll(); }, std::same_as<T, EndOfFrame>);
    }
    auto await_resume() {
      if constexpr (requires { wait.Result(); }) return wait.Result();
    }
  };

  struct Calling {
    Routine callee;
    promise_type* promise;

    Calling(Routine callee, promise_type* promise) : callee(std::move(callee)), promise(promise) {}
    bool await_ready() { return false; }
    void await_suspend(Handle) { promise->Enter(callee.handle_); }
    void await_resume() {
      if (const auto& failure = callee.handle_.promise().failure_) std::rethrow_exception(failure);
    }
  };

  template <Wait T>
  Waiting<T> await_transform(T wait) {
    return Waiting<T>(std::move(wait), this);
  }
  Calling await_transform(Routine callee) { return Calling(std::move(callee), this); }
  Waiting<Until> await_transform(const TaskHandle& task) {
    return await_transform(Until([task] { return !task.IsRunning(); }));
  }

 private:
  friend class RoutineTask;
  void Suspend(std::function<bool()> poll, bool untilEndOfFrame);
  void Enter(Handle callee);

  RoutineTask* task_ = nullptr;
  std::exception_ptr failure_;
};

}  // namespace engine
