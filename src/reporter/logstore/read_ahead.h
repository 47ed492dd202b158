#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace kn {

// Runs a producer on a second core, a bounded number of items ahead of the thread that takes them,
// so that reading a file overlaps the work done with what was read. Items arrive in the order the
// producer emits them; what the producer throws reaches the taker after the items before it.
template <typename T> class ReadAhead {
public:
    // Hands one item over; waits while the taker is `capacity` items behind. Once the taker has gone
    // it throws, which unwinds the producer.
    using Emit = std::function<void(T&&)>;
    using Producer = std::function<void(const Emit&)>;

    ReadAhead(std::size_t capacity, Producer producer)
        : capacity_(capacity), worker_([this, producer = std::move(producer)] { run(producer); }) {}

    ~ReadAhead() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }

    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next item, or nothing once the producer has finished. Rethrows what the producer threw.
    std::optional<T> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
        if (ready_.empty()) {
            if (failure_) {
                std::rethrow_exception(failure_);
            }
            return std::nullopt;
        }
        std::optional<T> item(std::move(ready_.front()));
        ready_.pop_front();
        changed_.notify_all();
        return item;
    }

private:
    void run(const Producer& producer) {
        std::exception_ptr failure;
        try {
            producer([this](T&& item) { emit(std::move(item)); });
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        failure_ = failure;
        finished_ = true;
        changed_.notify_all();
    }

    struct TakerGone {};

    void emit(T&& item) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || ready_.size() < capacity_; });
        if (stopping_) {
            throw TakerGone{};
        }
        ready_.push_back(std::move(item));
        changed_.notify_all();
    }

    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> ready_;
    std::exception_ptr failure_;
    bool finished_ = false;
    bool stopping_ = false;
    std::thread worker_; // last: starts once the members above exist
};

} // namespace kn
