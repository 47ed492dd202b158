/*
 * Loads the testing library once and gives each test its own program, configuration and current
 * folder, undoing all three in TearDown.
 */
#include "tracker_folder_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kn::testing {

KnguiLibrary& kngui() {
    static KnguiLibrary library(KNGUI_LIBRARY_PATH);
    // Every test needs setTrackerFolder, so a library without it stops the process.
    if (!library.setTrackerFolder) {
        ADD_FAILURE() << KNGUI_LIBRARY_PATH << " is not the testing build";
        std::abort();
    }
    return library;
}

void TrackerFolderTest::SetUp() {
    std::filesystem::create_directories(program());
    std::filesystem::create_directories(configFolder());
    kngui().setTrackerFolder(program().c_str());
    setenv("XDG_CONFIG_HOME", configFolder().c_str(), 1);
    // The current folder is saved before the change so TearDown can go back to it.
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(program());
}

void TrackerFolderTest::TearDown() {
    std::filesystem::current_path(previousFolder_);
    kngui().setTrackerFolder(nullptr);
    unsetenv("XDG_CONFIG_HOME");
}

void TrackerFolderTest::addNotesBridge() const {
    writeFile(program() / "lnbridge.dll", "");
}

} // namespace kn::testing
