#include "loading_test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kn::testing {

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Line::text() const {
    const auto element = [](std::string_view name, std::string_view value) {
        return "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) + ">";
    };
    return "<TaskInstance>" + element("Prolog", prolog) + element("Year", year) + element("Month", month) +
           element("Day", day) + element("TimeStart", timeStart) + element("TimeEnd", timeEnd) +
           element("TimeDelta", timeDelta) + element("Name", name) + element("Project", project) +
           element("TaskId", taskId) + element("Rate", rate) + "</TaskInstance>\r\n";
}

} // namespace kn::testing
