// Application facts: version, data path, platform, reachability, frame rate, quit, focus and links.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

enum class RuntimePlatform { Android = 11, LinuxPlayer = 13, LinuxEditor = 16 };
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Application {
public:
    static const std::string& Version();
    static void SetVersion(std::string v);
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform p);
    static bool IsEditor() { return Platform() == RuntimePlatform::LinuxEditor; }
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability r);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Quit();
    static bool QuitRequested();
    // Hands a link to the system (browser or another app). Headless: the links are kept in order.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();
    static Event<> quitting;
    static Event<bool> focusChanged;
    static Event<bool> pauseChanged;
    static void Reset();
};

}  // namespace engine
