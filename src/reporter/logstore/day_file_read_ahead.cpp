/*
 * Hands days from one worker thread, which calls the reader for each day index in order, to the
 * caller of next(). The mutex guards ready_, failure_ and stopping_. A single condition variable
 * wakes both sides on every change: the worker waits while kDaysAhead days are queued, and next()
 * waits while none is.
 */
#include "reporter/logstore/day_file_read_ahead.h"

#include "platform/file_read.h"

namespace kn {

namespace {

// Days are a few kilobytes each; this many ahead keep the writer busy without holding much.
constexpr std::size_t kDaysAhead = 64;

} // namespace

DayFileReadAhead::DayFileReadAhead(std::size_t dayCount, Reader reader)
    : reader_(std::move(reader)), worker_([this, dayCount] { run(dayCount); }) {}

DayFileReadAhead::~DayFileReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        // Setting stopping_ lets a worker blocked on a full queue return instead of waiting for a
        // next() that will not come. join then waits for any reader call still running.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void DayFileReadAhead::run(std::size_t dayCount) {
    for (std::size_t day = 0; day < dayCount; ++day) {
        ReadDay read;
        try {
            read.bytes = reader_(day);
        } catch (const FileReadError&) {
            read.unreadable = true;
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            changed_.notify_all();
            return;
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || ready_.size() < kDaysAhead; });
        if (stopping_) {
            return;
        }
        ready_.push_back(std::move(read));
        changed_.notify_all();
    }
}

ReadDay DayFileReadAhead::next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty() || failure_; });
    // The queue is emptied before a failure is rethrown, so days read before the failure are not
    // lost.
    if (ready_.empty()) {
        std::rethrow_exception(failure_);
    }
    ReadDay read = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    return read;
}

} // namespace kn
