#include "engine/core/PlayerPrefs.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
struct PrefsState {
    bool loaded = false;
    std::map<std::string, std::string> values;
};
PrefsState& P() {
    static PrefsState p;
    return p;
}

std::filesystem::path PrefsFile() {
    return std::filesystem::path(Application::PersistentDataPath()) / "playerprefs.txt";
}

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
        p.loaded = true;
        std::ifstream in(PrefsFile());
        std::string line;
        while (std::getline(in, line)) {
            auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            p.values[Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
        }
    }
    return p.values;
}

// The stored value of `key` read by `parse`, or `fallback` when it is missing or unreadable.
template <class T, class Parse>
T Parsed(const std::string& key, T fallback, Parse parse) {
    auto it = Prefs().find(key);
    if (it == Prefs().end()) return fallback;
    try {
        return parse(it->second);
    } catch (...) {
        return fallback;
    }
}
}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) { return Prefs().count(key) > 0; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto it = Prefs().find(key);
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
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    Prefs()[key] = buf;
}
void PlayerPrefs::DeleteKey(const std::string& key) { Prefs().erase(key); }
void PlayerPrefs::DeleteAll() { Prefs().clear(); }

void PlayerPrefs::Save() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file = PrefsFile();
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        for (auto& [k, v] : Prefs()) out << Escape(k) << '=' << Escape(v) << '\n';
        out.flush();
        if (!out) {
            Log::Error("PlayerPrefs: could not write " + tmp.string());
            return;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) Log::Error("PlayerPrefs: could not replace " + file.string() + ": " + ec.message());
}

void PlayerPrefs::Reset() { P() = PrefsState{}; }

}  // namespace engine
