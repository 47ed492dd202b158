#include "platform/named_mutex.h"
#include "support/temp_folder.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kn::testing {
namespace {

class NamedMutexTest : public ::testing::Test {
protected:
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
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NamedMutex held("KestrinMutex");
        char byte = 'x';
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        std::_Exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(NamedMutex::exists("KestrinMutex"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(NamedMutex::exists("KestrinMutex"));
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
} // namespace kn::testing
