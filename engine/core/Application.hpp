// Application facts, the screen and device, and stored preferences.
#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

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
    static Event<> quitting;
    static Event<bool> focusChanged;
    static Event<bool> pauseChanged;
    static void Reset();
};

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class Screen {
public:
    static int Width();
    static int Height();
    static void SetResolution(int width, int height);
    static Rect SafeArea();
    static void SetSafeArea(Rect r);
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation o);
    static float Dpi();
    static float Brightness();
    static void SetBrightness(float b);
    // Seconds without input before the device sleeps; -1 never sleeps.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);
    static void Reset();
};

// Stored preferences: a small key-value store kept in the persistent data path.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk atomically (temporary file, then rename).
    static void Save();
    static void Reset();
};

}  // namespace engine
