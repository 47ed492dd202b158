#pragma once

#include "reporter/logstore/compacted_day_file.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace kn {

// One day as the read-ahead hands it over.
struct ReadDay {
    DayFileBytes bytes;
    bool unreadable = false; // the day log file could not be read (FileReadError)
};

// Reads the days of a consolidation on a second core, in order and a bounded number ahead of the
// thread that escapes and writes them, so that reading and compacting overlap the writing.
class DayFileReadAhead {
public:
    using Reader = std::function<DayFileBytes(std::size_t day)>;

    // Calls reader(0) ... reader(dayCount - 1) on its own thread.
    DayFileReadAhead(std::size_t dayCount, Reader reader);
    ~DayFileReadAhead();
    DayFileReadAhead(const DayFileReadAhead&) = delete;
    DayFileReadAhead& operator=(const DayFileReadAhead&) = delete;

    // The next day in order; called at most dayCount times. Rethrows what the reader threw, other than a read error of
    // the day.
    ReadDay next();

private:
    void run(std::size_t dayCount);

    Reader reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ReadDay> ready_;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::thread worker_; // last: starts once the members above exist
};

} // namespace kn
