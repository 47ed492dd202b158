// The library the tracker loads carries no test hook: it reads no folder from the environment and
// exports only its five entry points; the testing build adds the one way to move its folder.
#include "tracker_folder_fixture.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

bool exportsFolderHook(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << dlerror();
        return false;
    }
    const bool found = dlsym(handle, "KnguiTestingSetTrackerFolder") != nullptr;
    dlclose(handle);
    return found;
}

TEST(ProductionLibrary, HasNoTestHook) {
    EXPECT_FALSE(exportsFolderHook(KNGUI_PRODUCTION_LIBRARY_PATH));
    EXPECT_TRUE(exportsFolderHook(KNGUI_LIBRARY_PATH));
    const std::string bytes = readFile(KNGUI_PRODUCTION_LIBRARY_PATH);
    EXPECT_EQ(bytes.find("KNGUI_PROGRAM_DIR"), std::string::npos) << "no folder is read from the environment";
}

} // namespace
} // namespace kn::testing
