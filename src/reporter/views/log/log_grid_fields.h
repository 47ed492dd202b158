#pragma once

#include <array>

namespace kn {

// A column of the log grid (DBGrid1): the record field it shows and its width in pixels (-1: the
// view's default). Its title is the field's display label.
struct LogGridField {
    const char* field;
    int width;
};

// The log grid's columns in their order, for the grid and for the exports that read it.
inline constexpr std::array<LogGridField, 7> kLogGridFields{{{"RecordDate", -1},
                                                             {"TimeStart", 50},
                                                             {"TimeEnd", 50},
                                                             {"TimeDelta", 50},
                                                             {"Name", 300},
                                                             {"Project", 100},
                                                             {"dRate", 60}}};

} // namespace kn
