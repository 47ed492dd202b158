#pragma once

#include "reporter/logstore/record_store.h"

#include <string>
#include <vector>

namespace kn {

// Every distinct project of the record store, once each, in "ProjectsByDate" order, whatever
// range the store has. The store is left as it was.
std::vector<std::string> distinctProjects(LogRecords& store);

// The distinct tasks of each given project in turn (a task booked on two projects comes twice),
// or of all projects when none is given. The store is left as it was.
std::vector<std::string> distinctTasks(LogRecords& store, const std::vector<std::string>& projects);

} // namespace kn
