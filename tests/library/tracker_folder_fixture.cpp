#include "tracker_folder_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kn::testing {

KnguiLibrary& kngui() {
    static KnguiLibrary library(KNGUI_LIBRARY_PATH);
    if (!library.setTrackerFolder) {
        ADD_FAILURE() << KNGUI_LIBRARY_PATH << " is not the testing build";
        std::abort();
    }
    return library;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void TrackerFolderTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kngui-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(program());
    std::filesystem::create_directories(configFolder());
    kngui().setTrackerFolder(program().c_str());
    setenv("XDG_CONFIG_HOME", configFolder().c_str(), 1);
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(program());
}

void TrackerFolderTest::TearDown() {
    std::filesystem::current_path(previousFolder_);
    kngui().setTrackerFolder(nullptr);
    unsetenv("XDG_CONFIG_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TrackerFolderTest::addNotesBridge() const {
    writeBytes(program() / "lnbridge.dll", "");
}

} // namespace kn::testing
