/*
 * Keeps preferences as a map of strings in memory, filled from a text file the first time it is
 * touched and written back only by Save. Getters and setters reach the map through Prefs(), which
 * does that lazy load; numbers are stored as text and parsed on each read. Secrets are sealed with
 * a device key held in a file of its own, then kept in the same map as prefixed Base64. The state
 * is one static without a lock, so calls must not overlap across threads.
 */
#include "engine/core/PlayerPrefs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SafeFile.hpp"
#include "engine/crypto/Aead.hpp"
#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Bytes.hpp"
#include "engine/crypto/Random.hpp"

namespace engine {

namespace {
// The loaded flag is separate from the map because an empty map is also a valid loaded store.
struct PrefsState {
    bool loaded = false;
    std::map<std::string, std::string> values;
    // Set only after the key was read or written in full, so a failed attempt is made again on the
    // next use.
    std::optional<std::vector<std::uint8_t>> deviceKey;
};
PrefsState& P() {
    static PrefsState p;
    return p;
}

// Preferences are small; a file far larger than this is not the store.
constexpr std::size_t MAX_PREFS_BYTES = 1024 * 1024;

std::filesystem::path PrefsFile() {
    return std::filesystem::path(Application::PersistentDataPath()) / "playerprefs.txt";
}

// Keeps an entry on one line with a single bare '=' between key and value. The key a=b with the
// value 1 is saved as a\eb=1.
std::string Escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '\\') o += "\\\\";
        else if (c == '\n') o += "\\n";
        else if (c == '=') o += "\\e";
        else o += c;
    }
    return o;
}

std::string Unescape(const std::string& s) {
    std::string o;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            // Any other character after a backslash stands for itself, which also turns a doubled
            // backslash back into one. A lone backslash at the end of the text is kept by the
            // branch below.
            o += n == 'n' ? '\n' : n == 'e' ? '=' : n;
        } else {
            o += s[i];
        }
    }
    return o;
}

std::map<std::string, std::string>& Prefs() {
    auto& p = P();
    if (!p.loaded) {
        // Set before the read, so a missing or refused file is tried once and the store then stays
        // empty until something sets a value or Reset is called.
        p.loaded = true;
        FileText read = ReadRegularFile(PrefsFile().string(), MAX_PREFS_BYTES);
        // A missing file is the normal first run and is not logged. In both cases the text is
        // empty and the loop below does nothing.
        if (read.status == FileStatus::Refused) Log::Error("PlayerPrefs: " + read.error + "; using defaults");
        std::istringstream in(read.text);
        std::string line;
        while (std::getline(in, line)) {
            // Escape leaves no bare '=' in a key or value, so the first one is the separator.
            // Lines without one are skipped, and for a repeated key the last line wins.
            auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            p.values[Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
        }
    }
    return p.values;
}

// Tells sealed values from plain strings, since both live in the same map.
constexpr const char* SEALED_PREFIX = "sealed1:";

std::filesystem::path DeviceKeyFile() { return std::filesystem::path(Application::PersistentDataPath()) / "prefs.key"; }

// Reads the whole key file of an open descriptor; nothing unless it holds exactly one key.
std::optional<std::vector<std::uint8_t>> ReadKey(int fd) {
    // Room for one byte more than a key, so an overlong file shows up as a wrong count: with a
    // 32-byte key, a 40-byte file reads as 33 and is rejected.
    std::vector<std::uint8_t> key(crypto::Aead::KEY_SIZE + 1);
    ssize_t n = ::read(fd, key.data(), key.size());
    if (n != static_cast<ssize_t>(crypto::Aead::KEY_SIZE)) return std::nullopt;
    key.resize(crypto::Aead::KEY_SIZE);
    return key;
}

// The device key: created owner-only (0600) on first use; an existing file readable by others is
// narrowed to the owner before it is trusted further.
const std::vector<std::uint8_t>& DeviceKey() {
    auto& p = P();
    if (p.deviceKey) return *p.deviceKey;
    std::filesystem::path file = DeviceKeyFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    bool missing = false;
    std::string error;
    int fd = OpenRegularFile(file.string(), missing, error);
    // Only an absent file leads on to making a new key. Values sealed earlier open only with the
    // old key, so a key file that cannot be opened is an error instead.
    if (fd < 0 && !missing) throw std::runtime_error("PlayerPrefs: the device key is refused: " + error);
    if (fd >= 0) {
        struct stat st {};
        // The mask keeps the group and other bits: mode 0644 leaves 044 and is narrowed, mode 0600
        // leaves 0.
        if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
            Log::Warning("PlayerPrefs: the device key was readable by others; narrowed to the owner");
            ::fchmod(fd, 0600);
        }
        auto key = ReadKey(fd);
        ::close(fd);
        if (!key) throw std::runtime_error("PlayerPrefs: the device key file is damaged");
        // The reference points into the cached state and holds until Reset clears it.
        return *(p.deviceKey = std::move(key));
    }
    std::vector<std::uint8_t> key = crypto::RandomBytes(crypto::Aead::KEY_SIZE);
    // The exclusive create fails if another process made the file since the check above, so its
    // key is not overwritten.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("PlayerPrefs: cannot create the device key");
    ::fchmod(fd, 0600);
    bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    // The flush comes first in the expression so that it runs even after a short write, whose
    // failure is still kept.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    // A partial key left behind would be reported as damaged on every later run, so it is removed.
    if (!ok) {
        ::unlink(file.c_str());
        throw std::runtime_error("PlayerPrefs: cannot write the device key");
    }
    return *(p.deviceKey = std::move(key));
}

// The stored value of `key` read by `parse`, or `fallback` when it is missing or unreadable.
template <class T, class Parse>
T Parsed(const std::string& key, T fallback, Parse parse) {
    auto it = Prefs().find(key);
    if (it == Prefs().end()) return fallback;
    try {
        // The standard parsers throw on text that is no number and on values out of range, and
        // both end in the fallback. They stop at the first character that does not fit, so "3.5"
        // read as an int gives 3.
        return parse(it->second);
    } catch (...) {
        return fallback;
    }
}
}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) { return Prefs().count(key) > 0; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto it = Prefs().find(key);
    // For a key written by SetSecureString this returns the sealed text, not the secret.
    return it == Prefs().end() ? fallback : it->second;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Prefs()[key] = value; }
int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    return Parsed(key, fallback, [](const std::string& v) { return std::stoi(v); });
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Prefs()[key] = std::to_string(value); }
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    return Parsed(key, fallback, [](const std::string& v) { return std::stof(v); });
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    char buf[32];
    // Nine significant digits are enough to read the same float back: 0.1f is stored as
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    Prefs()[key] = buf;
}
void PlayerPrefs::SetSecureString(const std::string& key, const std::string& value) {
    // The key's name is passed as associated data, so sealed text moved to another key does not
    // open there.
    auto sealed = crypto::Aead::Seal(DeviceKey(), crypto::AsBytes(value), crypto::AsBytes(key));
    Prefs()[key] = SEALED_PREFIX + crypto::Base64::Encode(sealed);
}

std::string PlayerPrefs::GetSecureString(const std::string& key, const std::string& fallback) {
    auto it = Prefs().find(key);
    if (it == Prefs().end()) return fallback;
    std::string_view stored = it->second;
    // A plain string stored under this key has no prefix and is never returned as a secret.
    if (stored.rfind(SEALED_PREFIX, 0) != 0) return fallback;
    auto sealed = crypto::Base64::Decode(stored.substr(std::string_view(SEALED_PREFIX).size()));
    if (!sealed) return fallback;
    auto plain = crypto::Aead::Open(DeviceKey(), *sealed, crypto::AsBytes(key));
    // The key's name only: the value is a secret.
    if (!plain) {
        Log::Warning("PlayerPrefs: the stored secret \"" + key + "\" does not open");
        return fallback;
    }
    return crypto::ToString(*plain);
}

// Changes memory only; the file keeps the entry until the next Save.
void PlayerPrefs::DeleteKey(const std::string& key) { Prefs().erase(key); }
void PlayerPrefs::DeleteAll() { Prefs().clear(); }

void PlayerPrefs::Save() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file = PrefsFile();
    fs::create_directories(file.parent_path(), ec);
    std::ostringstream text;
    for (auto& [k, v] : Prefs()) text << Escape(k) << '=' << Escape(v) << '\n';
    // Owner only: it holds sealed secrets among the rest.
    std::string error;
    if (!WriteFileAtomically(file.string(), text.str(), error, 0600)) Log::Error("PlayerPrefs: " + error);
}

// Drops unsaved changes and the cached device key; the next access reads the files again.
void PlayerPrefs::Reset() { P() = PrefsState{}; }

}  // namespace engine
