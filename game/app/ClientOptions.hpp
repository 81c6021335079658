// The client's command-line options and their parser, and the lock that keeps one client per data folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ClientOptions {
    bool manualClock = false;           // time passes only through the console's wait and hold
    bool help = false;                  // print the usage and leave
    std::optional<std::uint32_t> seed;  // the game's random source; fixed by default on the manual clock
    std::int64_t updateBytes = 0;       // > 0: the content catalogue offers an update of this size
    double updateBytesPerSecond = 1 << 20;

    // The seed the game's random source starts from, when it is not left to the device.
    std::optional<std::uint32_t> EffectiveSeed() const;

    static constexpr std::uint32_t DEFAULT_SEED = 1;
};

struct ClientOptionsResult {
    ClientOptions options;
    std::string error;  // empty when every argument was understood
    bool ok() const { return error.empty(); }
};

// Reads every argument; an unknown option or a bad value is an error naming it.
ClientOptionsResult ParseClientOptions(const std::vector<std::string>& args);
std::string ClientUsage();

// Takes the data folder for this process (an exclusive lock on its "client.lock", held until the
// process ends or UnlockDataFolder). False with a message naming the folder when another client
// holds it.
bool LockDataFolder(const std::string& folder, std::string& error);
void UnlockDataFolder();

}  // namespace game
