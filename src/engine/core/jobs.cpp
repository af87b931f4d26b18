/*
 * Runs queued jobs on a few threads that are started on demand, and collects actions for the main
 * thread. Each of the two queues has its own mutex, and neither is held while a job or action
 * runs, so that work may queue more.
 */
#include "engine/core/jobs.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/guard.h"

namespace engine {
namespace {

constexpr size_t kMostPoolThreads = 3;

struct Job {
  Action work;
  // Made when the job is queued and released after it has run, so it spans the wait in the queue
  // too.
  std::unique_ptr<Clock::Busy> busy = std::make_unique<Clock::Busy>();
};

struct Pool {
  std::mutex mutex;
  std::condition_variable_any hasWork;
  std::deque<Job> queue;
  size_t idle = 0;
  std::vector<std::jthread> threads;

  /// Returns once asked to stop and the queue is empty.
  void Serve(std::stop_token stop) {
    std::unique_lock lock(mutex);
    for (;;) {
      ++idle;
      // Once stop is requested this still returns true while jobs remain, so the queue is drained
      // first.
      const bool hasJob = hasWork.wait(lock, stop, [&] { return !queue.empty(); });
      --idle;
      if (!hasJob) return;
      {
        const Job job = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        Guard(nullptr, job.work);
      }
      lock.lock();
    }
  }
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

std::mutex postedMutex;
std::vector<Action> posted;

std::vector<Action> TakePosted() {
  const std::scoped_lock lock(postedMutex);
  return std::exchange(posted, {});
}

}  // namespace

Worker::Worker(std::function<void(std::stop_token)> body)
    : thread_([body = std::move(body), busy = std::make_unique<Clock::Busy>()](std::stop_token stop) mutable {
        Clock::MarkThreadBusy();
        Guard(nullptr, [&] { body(stop); });
        busy.reset();
      }) {}

void Jobs::Run(Action job) {
  Pool& pool = ThePool();
  const std::scoped_lock lock(pool.mutex);
  pool.queue.push_back({std::move(job)});
  // Compares with the queue's length because a notified thread counts as idle until it wakes: with
  // one idle thread and two jobs waiting, 1 < 2 starts another.
  if (pool.idle < pool.queue.size() && pool.threads.size() < kMostPoolThreads) {
    pool.threads.emplace_back([&pool](std::stop_token stop) {
      Clock::MarkThreadBusy();
      pool.Serve(stop);
    });
  }
  pool.hasWork.notify_one();
}

void Jobs::Finish() {
  Pool& pool = ThePool();
  // A job may queue another, which starts a new thread.
  for (std::vector<std::jthread> ending;; ending.clear()) {
    // The lock ends with the loop body, before `ending.clear()` stops and joins the threads; they
    // need the mutex to finish.
    const std::scoped_lock lock(pool.mutex);
    if (pool.threads.empty()) return;
    ending.swap(pool.threads);
  }
}

void MainThread::Post(Action action) {
  const std::scoped_lock lock(postedMutex);
  posted.push_back(std::move(action));
}

void MainThread::RunPosted() {
  // The list is taken whole, so an action posted by one of these waits for the next call.
  for (const Action& action : TakePosted()) Guard(nullptr, action);
}

void MainThread::DropPosted() { TakePosted(); }

}  // namespace engine
