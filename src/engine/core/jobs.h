#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <thread>

#include "engine/core/ref.h"

namespace engine {

/// A thread of its own for long-lived work. The body must sleep with `Clock::Sleep` and heed its stop token;
/// destroying the worker stops and joins it. An exception that leaves the body is logged.
class Worker {
 public:
  Worker() = default;
  explicit Worker(std::function<void(std::stop_token)> body);

  bool IsStarted() const { return thread_.joinable(); }
  void RequestStop() { thread_.request_stop(); }
  /// Asks it to stop and waits until it has.
  void Stop() { thread_ = {}; }
  /// Waits until it ends by itself.
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::jthread thread_;
};

/// A pool for short work that must stay off the main thread: decoding, writing files. It belongs to the `World`,
/// which finishes the queued jobs before it ends. Callable from any thread.
class Jobs {
 public:
  static void Run(Action job);

 private:
  friend class World;
  static void Finish();
};

/// Hands work to the main thread, which runs it at the start of the next frame. Callable from any thread.
class MainThread {
 public:
  static void Post(Action action);
  /// Dropped when `owner` is gone by then.
  static void Post(Owner owner, Action action) { Post(Owned(std::move(owner), std::move(action))); }

 private:
  friend class World;
  static void RunPosted();
  static void DropPosted();
};

/// Runs a function on the pool while a routine waits for its value, or for its exception:
///
///     Background decode([bytes] { return DecodeBitmap(bytes); });
///     Bitmap bitmap = co_await decode;
///
/// The function may outlive the routine, so it must capture by value.
template <class T>
class Background {
 public:
  template <class F>
  explicit Background(F work) {
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
    result_ = std::make_shared<std::future<T>>(task->get_future());
    Jobs::Run([task] { (*task)(); });
  }

  bool Poll() { return result_->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  T Result() { return result_->get(); }

 private:
  std::shared_ptr<std::future<T>> result_;
};

template <class F>
Background(F) -> Background<std::invoke_result_t<F>>;

}  // namespace engine
