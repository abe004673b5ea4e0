/*
 * Checks how the data directory is chosen, first with made-up environments passed to
 * ResolveDataDirectory, then with DefaultDataDirectory reading the real variables of the process.
 * The second test changes those variables for the whole process, so it saves them first and
 * restores them on exit.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace platform;

TEST(DataDirectory, FollowsTheVariablesInOrder) {
    struct Case {
        const char* name;
        DataDirectoryEnvironment env;
        const char* expected;
    };
    const Case cases[] = {
        {"own variable wins", {"/srv/g", "/x/data", "/home/a"}, "/srv/g"},
        {"XDG data home next", {nullptr, "/x/data", "/home/a"}, "/x/data/gatherton"},
        {"empty own variable counts as unset", {"", "/x/data", "/home/a"}, "/x/data/gatherton"},
        {"home fallback", {nullptr, nullptr, "/home/a"}, "/home/a/.local/share/gatherton"},
        {"empty XDG counts as unset", {nullptr, "", "/home/a"}, "/home/a/.local/share/gatherton"},
        {"relative XDG is ignored",
         {nullptr, "rel/data", "/home/a"},
         "/home/a/.local/share/gatherton"},
        {"nothing known", {nullptr, nullptr, nullptr}, ""},
    };
    // The loop goes on after a mismatch, so the case's name in the message tells which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(ResolveDataDirectory(c.env), std::filesystem::path(c.expected)) << c.name;
}

TEST(DataDirectory, DefaultReadsThisProcessEnvironment) {
    // Put the variables back afterwards for the tests that follow in this process.
    struct Restore {
        std::string name;
        std::optional<std::string> value;
        // A variable that was unset is unset again, not left as an empty string.
        ~Restore() { value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str()); }
    };
    const auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        // Copied into a string because a later setenv may invalidate getenv's pointer.
        return Restore{name, v ? std::optional<std::string>(v) : std::nullopt};
    };
    const Restore own = saved("GATHERTON_DATA_DIR"), xdg = saved("XDG_DATA_HOME");

    setenv("GATHERTON_DATA_DIR", "/tmp/gatherton-data-dir-test", 1);
    EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path("/tmp/gatherton-data-dir-test"));
    // The own variable wins over XDG_DATA_HOME, so it must go first or the next check would still
    // see the old path.
    unsetenv("GATHERTON_DATA_DIR");
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path("/tmp/xdg-test/gatherton"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(DefaultDataDirectory().empty()); // $HOME or the account's home
}
