#include "reporter/logstore/task_instance_id.h"

#include <cstdio>
#include <stdexcept>

namespace kn {

std::string taskInstanceId(Date day, std::uint32_t number) {
    const Ymd ymd = toYmd(day);
    char text[32];
    std::snprintf(text, sizeof text, "%d%02d%02d%06u", ymd.year, ymd.month, ymd.day, number % 1000000U);
    return text;
}

std::string newTaskInstanceId(Date day, std::mt19937& random, const std::function<bool(std::string_view)>& taken) {
    std::uniform_int_distribution<std::uint32_t> numbers(0, 999999);
    // Far more draws than a day can have records: only a day holding every number ends here.
    for (int tries = 0; tries < 100000000; ++tries) {
        std::string id = taskInstanceId(day, numbers(random));
        if (!taken(id)) {
            return id;
        }
    }
    throw std::runtime_error("No free task-instance id is left for this day");
}

} // namespace kn
