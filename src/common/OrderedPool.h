// Runs tasks on worker threads and hands their results back in submission order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace brixel {

// Tasks are started in submission order, one per free worker; results are released
// strictly in that order, so reports stay in list order whatever finishes first.
// A task must not throw: catch inside and put the outcome in Result.
template <typename Result>
class OrderedPool {
 public:
  explicit OrderedPool(int workers) {
    if (workers < 1) workers = 1;
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~OrderedPool() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
      queue_.clear();  // tasks not yet started are dropped; running ones finish
    }
    wake_workers_.notify_all();
    for (auto& t : threads_) t.join();
  }
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;

  // Called on a worker thread each time a result becomes available (may be out of
  // order); a window uses it to post a queued "look at the pool" event.
  void SetOnReady(std::function<void()> on_ready) {
    std::lock_guard lock(mutex_);
    on_ready_ = std::move(on_ready);
  }

  void Submit(std::function<Result()> task) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back({next_submit_++, std::move(task)});
    }
    wake_workers_.notify_one();
  }

  // Number of submitted tasks whose results have not been taken yet.
  std::size_t Pending() const {
    std::lock_guard lock(mutex_);
    return next_submit_ - next_release_;
  }

  // The next result in submission order if it is ready, without waiting.
  std::optional<Result> TryNext() {
    std::lock_guard lock(mutex_);
    return TakeLocked();
  }

  // Waits for the next result in submission order; nullopt when nothing is pending.
  std::optional<Result> Next() {
    std::unique_lock lock(mutex_);
    if (next_release_ == next_submit_) return std::nullopt;
    result_ready_.wait(lock, [this] { return done_.count(next_release_) != 0; });
    return TakeLocked();
  }

 private:
  struct Job {
    std::size_t index;
    std::function<Result()> task;
  };

  std::optional<Result> TakeLocked() {
    auto it = done_.find(next_release_);
    if (it == done_.end()) return std::nullopt;
    Result r = std::move(it->second);
    done_.erase(it);
    ++next_release_;
    return r;
  }

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_workers_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        if (closing_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      Result r = job.task();
      std::function<void()> notify;
      {
        std::lock_guard lock(mutex_);
        done_.emplace(job.index, std::move(r));
        notify = on_ready_;
      }
      result_ready_.notify_all();
      if (notify) notify();
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_workers_;
  std::condition_variable result_ready_;
  std::deque<Job> queue_;
  std::map<std::size_t, Result> done_;
  std::size_t next_submit_ = 0;
  std::size_t next_release_ = 0;
  bool closing_ = false;
  std::function<void()> on_ready_;
  std::vector<std::thread> threads_;
};

}  // namespace brixel
