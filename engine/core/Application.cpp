/*
 * Keeps the application's facts in one AppState, built on first use, behind static getters and
 * setters. The setters store what they are given, and only changing the data path and quitting
 * reach further: the first resets PlayerPrefs, the second raises an event. Reset restores the
 * defaults and drops the listeners.
 */
#include "engine/core/Application.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/PlayerPrefs.hpp"

namespace engine {

Event<> Application::quitting;
Event<bool> Application::focusChanged;
Event<bool> Application::pauseChanged;

namespace {
// A variable that is set but empty counts as unset, and the search moves on to the next choice.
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
    std::vector<std::string> openedUrls;
};
AppState& A() {
    static AppState a;
    return a;
}
}  // namespace

const std::string& Application::Version() { return A().version; }
void Application::SetVersion(std::string v) { A().version = std::move(v); }
const std::string& Application::PersistentDataPath() { return A().dataPath; }
void Application::SetPersistentDataPath(std::string path) {
    A().dataPath = std::move(path);
    PlayerPrefs::Reset();  // the store lives in the old path
}
RuntimePlatform Application::Platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform p) { A().platform = p; }
NetworkReachability Application::InternetReachability() { return A().reach; }
void Application::SetInternetReachability(NetworkReachability r) { A().reach = r; }
int Application::TargetFrameRate() { return A().targetFps; }
void Application::SetTargetFrameRate(int fps) { A().targetFps = fps; }
// The flag is set before the event, so listeners already see QuitRequested as true and a nested
// Quit returns at once. The event fires once until Reset; RunRealtime ends its loop on the flag.
void Application::Quit() {
    if (A().quit) return;
    A().quit = true;
    quitting.Invoke();
}
bool Application::QuitRequested() { return A().quit; }
void Application::OpenURL(const std::string& url) { A().openedUrls.push_back(url); }
const std::vector<std::string>& Application::OpenedURLs() { return A().openedUrls; }
void Application::Reset() {
    // A new AppState reads the environment again, so the data path follows the variables as they
    // are now.
    A() = AppState{};
    quitting.RemoveAllListeners();
    focusChanged.RemoveAllListeners();
    pauseChanged.RemoveAllListeners();
}

}  // namespace engine
