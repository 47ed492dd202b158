/*
 * Tests that a named mutex is reported as existing exactly while something holds it. Each test
 * points the runtime folder at a fresh temporary folder. Two holders of one name may coexist, and
 * a holder process that is killed releases the name.
 */
#include "platform/named_mutex.h"
#include "support/mutex_holder.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kn::testing {
namespace {

class NamedMutexTest : public ::testing::Test {
protected:
    // The third argument 1 overwrites any inherited XDG_RUNTIME_DIR, so each test's mutexes live
    // only in its own temporary folder.
    void SetUp() override { ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    TempFolder runtime_;
};

TEST_F(NamedMutexTest, ExistsExactlyWhileHeld) {
    EXPECT_FALSE(NamedMutex::exists("KNReporterMutex"));
    {
        NamedMutex first("KNReporterMutex");
        NamedMutex second("KNReporterMutex"); // a second holder is allowed, as with a mutex nobody owns
        EXPECT_TRUE(first.isHeld());
        EXPECT_TRUE(second.isHeld());
        EXPECT_TRUE(NamedMutex::exists("KNReporterMutex"));
        EXPECT_FALSE(NamedMutex::exists("KestrinInstall"));
    }
    EXPECT_FALSE(NamedMutex::exists("KNReporterMutex"));
}

TEST_F(NamedMutexTest, HolderKilledReleasesTheName) {
    MutexHolder holder("KestrinMutex");
    EXPECT_TRUE(NamedMutex::exists("KestrinMutex"));
    holder.kill();
    EXPECT_FALSE(NamedMutex::exists("KestrinMutex"));
}

} // namespace
} // namespace kn::testing
