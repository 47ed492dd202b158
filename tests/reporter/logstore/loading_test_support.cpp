/*
 * Builds the text of a test record line: each Line field becomes one element, all inside a
 * TaskInstance element, ended by CR LF.
 */
#include "loading_test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kn::testing {

std::string Line::text() const {
    // Values go in as they stand, without escaping, so tests can put markup characters or any byte
    // straight into a day file.
    const auto element = [](std::string_view name, std::string_view value) {
        return "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) + ">";
    };
    return "<TaskInstance>" + element("Prolog", prolog) + element("Year", year) + element("Month", month) +
           element("Day", day) + element("TimeStart", timeStart) + element("TimeEnd", timeEnd) +
           element("TimeDelta", timeDelta) + element("Name", name) + element("Project", project) +
           element("TaskId", taskId) + element("Rate", rate) + "</TaskInstance>\r\n";
}

} // namespace kn::testing
