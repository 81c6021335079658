#include "engine/core/Application.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.hpp"

namespace engine {

Event<> Application::quitting;
Event<bool> Application::focusChanged;
Event<bool> Application::pauseChanged;

namespace {
std::string DefaultDataPath() {
    if (const char* p = std::getenv("GAME_DATA_DIR"); p && *p) return p;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/GameClient";
    return "./GameClientData";
}

struct AppState {
    std::string version = "1.7.0";
    std::string dataPath = DefaultDataPath();
    RuntimePlatform platform = RuntimePlatform::Android;
    NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFps = 60;
    bool quit = false;
};
AppState& A() {
    static AppState a;
    return a;
}

struct ScreenState {
    int width = 1920, height = 1080;
    Rect safeArea{0, 0, 1920, 1080};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    float brightness = 1;
    int sleepTimeout = -2;  // the system setting
};
ScreenState& S() {
    static ScreenState s;
    return s;
}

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
}  // namespace

const std::string& Application::Version() { return A().version; }
void Application::SetVersion(std::string v) { A().version = std::move(v); }
const std::string& Application::PersistentDataPath() { return A().dataPath; }
void Application::SetPersistentDataPath(std::string path) {
    A().dataPath = std::move(path);
    P() = PrefsState{};
}
RuntimePlatform Application::Platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform p) { A().platform = p; }
NetworkReachability Application::InternetReachability() { return A().reach; }
void Application::SetInternetReachability(NetworkReachability r) { A().reach = r; }
int Application::TargetFrameRate() { return A().targetFps; }
void Application::SetTargetFrameRate(int fps) { A().targetFps = fps; }
void Application::Quit() {
    if (A().quit) return;
    A().quit = true;
    quitting.Invoke();
}
bool Application::QuitRequested() { return A().quit; }
void Application::Reset() {
    A() = AppState{};
    quitting.RemoveAllListeners();
    focusChanged.RemoveAllListeners();
    pauseChanged.RemoveAllListeners();
}

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
void Screen::SetResolution(int width, int height) {
    S().width = width;
    S().height = height;
    S().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}
Rect Screen::SafeArea() { return S().safeArea; }
void Screen::SetSafeArea(Rect r) { S().safeArea = r; }
ScreenOrientation Screen::Orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
float Screen::Dpi() { return 320; }
float Screen::Brightness() { return S().brightness; }
void Screen::SetBrightness(float b) { S().brightness = b < 0 ? 0 : b > 1 ? 1 : b; }
int Screen::SleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { S().sleepTimeout = seconds; }
void Screen::Reset() { S() = ScreenState{}; }

bool PlayerPrefs::HasKey(const std::string& key) { return Prefs().count(key) > 0; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto it = Prefs().find(key);
    return it == Prefs().end() ? fallback : it->second;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Prefs()[key] = value; }
int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    auto it = Prefs().find(key);
    if (it == Prefs().end()) return fallback;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return fallback;
    }
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Prefs()[key] = std::to_string(value); }
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    auto it = Prefs().find(key);
    if (it == Prefs().end()) return fallback;
    try {
        return std::stof(it->second);
    } catch (...) {
        return fallback;
    }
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
