#pragma once

#include "platform/date_time.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace kn {

// A record's task-instance id: the year, the month and the day as two digits each, then a number
// from 0 to 999999 as six digits ("20040307004211").
std::string taskInstanceId(Date day, std::uint32_t number);

// A new id for a record of the day, drawn again while `taken` knows it: two records with one id
// would make an edit change the wrong one.
std::string newTaskInstanceId(Date day, std::mt19937& random, const std::function<bool(std::string_view)>& taken);

} // namespace kn
