// The single way the client changes scene: covers the screen, runs the preparation tasks, loads the
// scene, uncovers the screen and starts the scene's music.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"

namespace game {

// The event type of onPreload and onLoaded: carries the scene name.
using SceneLoadEvent = engine::Event<const std::string&>;

class SceneLoader {
public:
    // The active scene's name on first read, then the name each completed load sets.
    static const std::string& currentSceneName();
    static bool isSplash();
    static bool isLoading();

    // Raised after the screen is covered, before the preparation tasks and the load.
    static SceneLoadEvent onPreload;
    // Raised after the screen is uncovered.
    static SceneLoadEvent onLoaded;

    // Fire-and-forget. `callback` (may be empty) runs after onLoaded; `showLoading` covers the
    // screen with the loading panel, otherwise with the input blocker.
    static void LoadScene(const std::string& sceneName, std::function<void()> callback, bool showLoading);
    // The same load, awaitable; it never throws (a failure is logged and the screen uncovered).
    static engine::Task<void> LoadSceneAsync(std::string sceneName, std::function<void()> callback, bool showLoading);
    // Work the next load awaits after onPreload and before the scene load.
    static void AddTask(engine::Task<void> task);
    // A routine stepped once a frame until it returns false, awaited like AddTask.
    static void AddCoroutine(std::function<bool()> step);
    // Brings the music back and starts the playlist named after the current scene, if any.
    static void PlaySceneBGM();
    static void Reset();

    static constexpr const char* SPLASH = "Splash";
    static constexpr const char* HOME = "Home";
    static constexpr const char* MAIN = "Main";

private:
    static engine::Task<void> CoverAsync(bool showLoading);
    static engine::Task<void> UncoverAsync(bool showLoading);

    static std::string s_CurrentSceneName;
    static bool s_IsLoading;
    static std::vector<engine::Task<void>> s_ExtraTasks;
};

}  // namespace game
