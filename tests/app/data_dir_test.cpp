/*
 * Checks which folder dataFolder picks from its argument, the environment and the password
 * database. The fixture clears the three variables before each test, so a test sees only what it
 * sets itself. Together the tests fix the order: argument, SKIDORA_DATA_DIR, an absolute
 * XDG_DATA_HOME, HOME, then the password database.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include "app/data_dir.h"

namespace skid::app {
namespace {

// Each test runs in its own process, so the environment may be changed freely.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("SKIDORA_DATA_DIR");
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
    }
};

TEST_F(DataDirTest, WithoutHomeTheUsersHomeFromThePasswordDatabaseIsUsedNeverTheWorkingFolder) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::optional<std::string> folder = dataFolder("");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, std::string(user->pw_dir) + "/.local/share/skidora");
}

TEST_F(DataDirTest, EachSettingWinsOverTheNext) {
    // The settings are added from weakest to strongest and none is unset, so each check shows the
    // new one overriding those before it.
    setenv("HOME", "/home/ada", 1);
    EXPECT_EQ(dataFolder(""), "/home/ada/.local/share/skidora");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(dataFolder(""), "/home/ada/.local/share/skidora") << "relative XDG paths are ignored";
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(dataFolder(""), "/data/skidora");
    setenv("SKIDORA_DATA_DIR", "/saves", 1);
    EXPECT_EQ(dataFolder(""), "/saves");
    EXPECT_EQ(dataFolder("here"), "here");
}

}  // namespace
}  // namespace skid::app
