#include "game/app/SceneLoader.hpp"

#include <stdexcept>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/media/Audio.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
const engine::ResetHook s_SceneLoaderReset{"SceneLoader", &SceneLoader::Reset};
}

SceneLoadEvent SceneLoader::onPreload;
SceneLoadEvent SceneLoader::onLoaded;
std::string SceneLoader::s_CurrentSceneName;
bool SceneLoader::s_IsLoading = false;
std::vector<engine::Task<void>> SceneLoader::s_ExtraTasks;

namespace {
constexpr float MUSIC_FADE_SECONDS = 0.5f;
constexpr float LOADING_PAUSE_SECONDS = 0.5f;
constexpr float BLOCKER_PAUSE_SECONDS = 0.3f;
}  // namespace

const std::string& SceneLoader::currentSceneName() {
    if (s_CurrentSceneName.empty()) s_CurrentSceneName = engine::SceneManager::ActiveScene()->Name();
    return s_CurrentSceneName;
}

bool SceneLoader::isSplash() { return currentSceneName() == SPLASH; }
bool SceneLoader::isLoading() { return s_IsLoading; }

void SceneLoader::LoadScene(const std::string& sceneName, std::function<void()> callback, bool showLoading) {
    LoadSceneAsync(sceneName, std::move(callback), showLoading).Forget();
}

engine::Task<void> SceneLoader::LoadSceneAsync(std::string sceneName, std::function<void()> callback,
                                               bool showLoading) {
    s_IsLoading = true;
    engine::Audio::FadePlaylistVolume(0, MUSIC_FADE_SECONDS);
    bool failed = false;
    try {
        co_await CoverAsync(showLoading);
        onPreload.Invoke(sceneName);
        if (!s_ExtraTasks.empty()) {
            // Tasks added while these run belong to the next load.
            std::vector<engine::Task<void>> tasks = std::move(s_ExtraTasks);
            s_ExtraTasks.clear();
            co_await engine::WhenAll(std::move(tasks));
        }
        co_await engine::SceneManager::LoadSceneAsync(sceneName);
        s_CurrentSceneName = sceneName;
        co_await engine::DelayRealtimeAsync(showLoading ? LOADING_PAUSE_SECONDS : BLOCKER_PAUSE_SECONDS);
        co_await UncoverAsync(showLoading);
    } catch (...) {
        engine::LogCurrentException("Loading scene '" + sceneName + "' failed");
        failed = true;
    }
    if (failed) {
        // A failed load must not leave the screen covered and the loader busy for ever.
        try {
            co_await UncoverAsync(showLoading);
        } catch (...) {
            engine::LogCurrentException("Uncovering the screen after a failed load");
        }
        s_IsLoading = false;
        co_return;
    }
    try {
        onLoaded.Invoke(sceneName);
        if (callback) callback();
        PlaySceneBGM();
    } catch (...) {
        engine::LogCurrentException("After loading scene '" + sceneName + "'");
    }
    s_IsLoading = false;
}

engine::Task<void> SceneLoader::CoverAsync(bool showLoading) {
    if (!showLoading) {
        co_await UIBlocker::FadeInAsync(1, UIBlocker::FADE_DURATION);
        co_return;
    }
    LoadingPanel* panel = co_await UIManager::ShowAsync<LoadingPanel>(true);
    if (!panel) throw std::runtime_error("the loading panel cannot be shown");
    if (!isSplash()) co_await panel->FadeInAsync();
}

engine::Task<void> SceneLoader::UncoverAsync(bool showLoading) {
    if (!showLoading) {
        co_await UIBlocker::FadeOutAsync(UIBlocker::FADE_DURATION);
        co_return;
    }
    LoadingPanel* panel = UIManager::FindPanel<LoadingPanel>();
    if (panel && panel->IsShow()) co_await panel->FadeOutAsync();
}

void SceneLoader::AddTask(engine::Task<void> task) { s_ExtraTasks.push_back(std::move(task)); }

void SceneLoader::AddCoroutine(std::function<bool()> step) {
    AddTask([](std::function<bool()> routine) -> engine::Task<void> {
        while (routine()) co_await engine::NextFrameAsync();
    }(std::move(step)));
}

void SceneLoader::PlaySceneBGM() {
    engine::Audio::FadePlaylistVolume(1, MUSIC_FADE_SECONDS);
    if (engine::Audio::FindPlaylist(currentSceneName())) engine::Audio::PlayPlaylist(currentSceneName());
}

void SceneLoader::Reset() {
    onPreload.RemoveAllListeners();
    onLoaded.RemoveAllListeners();
    s_CurrentSceneName.clear();
    s_IsLoading = false;
    s_ExtraTasks.clear();
}

}  // namespace game
