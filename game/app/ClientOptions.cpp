/*
 * Turns command-line arguments into options and guards a data folder with a file lock.
 * ParseClientOptions walks the arguments once, left to right, and stops at the first mistake,
 * leaving its message in the result beside whatever was already read. The lock half keeps one
 * descriptor for the process in a file-local variable, which LockDataFolder fills and
 * UnlockDataFolder clears.
 */
#include "game/app/ClientOptions.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace game {

namespace {
// The open descriptor that carries the lock, or -1 when none is held; closing it gives the lock
// up.
int s_LockFd = -1;

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    // The whole text must be consumed, and from_chars reports overflow: for the 32-bit seed
    // "4294967295" passes, while "4294967296", "-1" and "12x" fail.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParsePositive(const std::string& text, double& out) {
    // Plain decimal only: "0x10" or "inf" are not rates a person means.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    // The character filter lets "1.2.3" through, but from_chars stops before the second dot, so
    // the end check refuses it. "0" parses and fails on the last test.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0;
}
}  // namespace

std::optional<std::uint32_t> ClientOptions::EffectiveSeed() const {
    // The optional is tested, not the number, so an explicit seed of 0 still wins over the manual
    // clock's default.
    if (seed) return seed;
    if (manualClock) return DEFAULT_SEED;
    return std::nullopt;
}

ClientOptionsResult ParseClientOptions(const std::vector<std::string>& args) {
    ClientOptionsResult r;
    auto& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. In "--seed --help" the text "--help" becomes the seed's value and
        // is refused as a number.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--manual-clock") {
            o.manualClock = true;
        } else if (a == "--seed") {
            const std::string* v = value("a whole number from 0 to 4294967295");
            if (!v) return r;
            std::uint32_t seed = 0;
            if (!ParseWhole(*v, seed)) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\"";
                return r;
            }
            o.seed = seed;
        } else if (a == "--update") {
            const std::string* v = value("a size in bytes");
            if (!v) return r;
            // The size is signed, so "-5" parses as a whole number and has to be refused by range.
            if (!ParseWhole(*v, o.updateBytes) || o.updateBytes <= 0) {
                r.error = "--update needs a size in bytes above 0, not \"" + *v + "\"";
                return r;
            }
        } else if (a == "--update-rate") {
            const std::string* v = value("bytes per second");
            if (!v) return r;
            if (!ParsePositive(*v, o.updateBytesPerSecond)) {
                r.error = "--update-rate needs a number of bytes per second above 0, not \"" + *v + "\"";
                return r;
            }
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    return r;
}

std::string ClientUsage() {
    return "usage: client [--manual-clock] [--seed N] [--update BYTES [--update-rate BYTES_PER_SECOND]]\n"
           "  --manual-clock   time passes only through the console's wait and hold (the network\n"
           "                   answers in real time while the clock stands); a script runs at once\n"
           "                   and the same way every time (random choices start from seed 1)\n"
           "  --seed N         start the game's random choices from N (0 to 4294967295)\n"
           "  --update BYTES   the content catalogue offers an update of BYTES, so the download\n"
           "                   screen shows its progress and speed (1048576 bytes a second by default)\n"
           "  --update-rate R  download the scripted update at R bytes a second\n"
           "  -h, --help       print this and leave\n"
           "Lines typed at the prompt are console commands: type help for the list.\n"
           "The data folder is $GAME_DATA_DIR (by default ~/.local/share/GameClient).\n";
}

}  // namespace game

namespace game {

bool LockDataFolder(const std::string& folder, std::string& error) {
    // An flock taken through a second descriptor conflicts with the first even within one process,
    // so a lock already held is dropped before trying again. A failed call therefore leaves no
    // folder locked.
    UnlockDataFolder();
    std::error_code ec;
    // An error here is not reported by itself; if the folder is missing, the open below fails and
    // supplies the message.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/client.lock";
    // O_CLOEXEC keeps the descriptor out of programs this process executes, which would otherwise
    // share the lock and could hold it after the client ends. O_NOFOLLOW refuses a lock file that
    // is a symbolic link.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "cannot open " + path;
        return false;
    }
    // LOCK_NB makes a lock held elsewhere fail at once instead of blocking until it is released.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        error = "another client is running with the data folder " + folder +
                " (set GAME_DATA_DIR to another folder to run a second one)";
        return false;
    }
    s_LockFd = fd;
    return true;
}

void UnlockDataFolder() {
    if (s_LockFd < 0) return;
    ::close(s_LockFd);
    // Back to -1 so that a second call cannot close a descriptor number that has since been given
    // to another file.
    s_LockFd = -1;
}

}  // namespace game
