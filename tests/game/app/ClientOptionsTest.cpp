/*
 * Tests how command line arguments become client options and how a data folder is kept to one
 * client at a time. Parsing returns options together with an error text that is empty on success.
 * The lock is an flock on client.lock inside the folder, held from LockDataFolder until
 * UnlockDataFolder.
 */
#include "game/app/ClientOptions.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using game::ParseClientOptions;

TEST(ClientOptionsTest, EveryArgumentIsReadAndBadOnesAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {{}, ""},
        {{"--manual-clock", "--seed", "42"}, ""},
        {{"--update", "3145728", "--update-rate", "1048576.5"}, ""},
        {{"--bogus", "--manual-clock"}, "unknown option \"--bogus\""},
        {{"--manual-clock", "extra"}, "unknown option \"extra\""},
        {{"--seed"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--update", "0"}, "--update needs a size in bytes above 0, not \"0\""},
        {{"--update-rate", "0x10"}, "--update-rate needs a number of bytes per second above 0, not \"0x10\""},
    };
    // Comparing the whole text pins both wordings: a missing value ends the message at the range,
    // while a bad value is quoted after "not".
    for (const Case& c : cases) {
        auto r = ParseClientOptions(c.args);
        EXPECT_EQ(r.error, c.error) << (c.args.empty() ? "" : c.args.front());
    }
    auto ok = ParseClientOptions({"--manual-clock", "--seed", "42", "--update", "100", "--update-rate", "10"});
    EXPECT_TRUE(ok.options.manualClock);
    EXPECT_EQ(ok.options.seed, 42u);
    EXPECT_EQ(ok.options.updateBytes, 100);
    EXPECT_EQ(ok.options.updateBytesPerSecond, 10.0);
    EXPECT_TRUE(ParseClientOptions({"--manual-clock", "--help"}).options.help);
}

// An explicit seed wins with or without the manual clock; DEFAULT_SEED fills in only for a manual
// clock without one, and otherwise there is no seed.
TEST(ClientOptionsTest, TheHandDrivenClockAlwaysHasASeed) {
    EXPECT_EQ(ParseClientOptions({"--manual-clock"}).options.EffectiveSeed(), game::ClientOptions::DEFAULT_SEED);
    EXPECT_EQ(ParseClientOptions({"--manual-clock", "--seed", "7"}).options.EffectiveSeed(), 7u);
    EXPECT_EQ(ParseClientOptions({}).options.EffectiveSeed(), std::nullopt);
    EXPECT_EQ(ParseClientOptions({"--seed", "9"}).options.EffectiveSeed(), 9u);
}

}  // namespace

namespace {

TEST(ClientOptionsTest, OneClientPerDataFolder) {
    const std::string folder = testing::TempDir() + "client_lock_test";
    std::string error;
    ASSERT_TRUE(game::LockDataFolder(folder, error)) << error;
    // A second open file description of the same lock file stands for a second client.
    int other = ::open((folder + "/client.lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // An flock belongs to the open file description, so this second open conflicts even inside the
    // same process. LOCK_NB makes it fail at once instead of blocking the test.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    game::UnlockDataFolder();
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // Held by someone else now: taking it fails and says which folder.
    EXPECT_FALSE(game::LockDataFolder(folder, error));
    EXPECT_NE(error.find("another client is running with the data folder " + folder), std::string::npos);
    ::close(other);
    // Closing the only descriptor of the other description dropped its lock, so the folder can be
    // taken again.
    EXPECT_TRUE(game::LockDataFolder(folder, error));
    game::UnlockDataFolder();
}

}  // namespace
