#pragma once

#include "reporter/logstore/record_store.h"
#include "reporter/views/display/display_log.h"
#include "reporter/views/filter/filter_expression.h"
#include "reporter/views/grouping/grouping_chain.h"
#include "reporter/views/tree/data_tree.h"

#include <string>
#include <vector>

namespace kn::testing {

// One record as the tests write it: a day, a start and a length in minutes, project, task, rate.
struct Rec {
    int year;
    int month;
    int day;
    int startMinute;
    int minutes;
    std::string project;
    std::string task;
    double rate = 0;
};

LogRecord makeRecord(const Rec& rec, int id);
// Appends the records with the ids 1, 2, ... in the order given.
void fill(LogRecords& store, const std::vector<Rec>& records);

// The data part of the rebuild as "Apply" runs it: key, copy through the filter, tree.
void rebuild(LogRecords& store, DisplayLog& display, DataTree& tree, const GroupingChain& chain,
             const FilterSettings& filter = {});

// 2004-03-12 in Clients\Acme (two tasks) and Clients\Beta, 2004-03-13 in Internal.
std::vector<Rec> clientsExample();

} // namespace kn::testing
