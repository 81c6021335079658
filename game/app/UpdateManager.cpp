/*
 * Brings remote content up to date before the game starts, as a chain of fire-and-forget
 * coroutines. The end of the splash starts the check, the check either enters the game or hands
 * the changed keys to the download, and the download enters the game when it finishes or fails.
 * Each of these paths must call EnterGame exactly once, since it preloads and switches scene.
 * Awake has to run first, because it finds the labels, bar and canvas group that the later steps
 * use.
 */
#include "game/app/UpdateManager.hpp"

#include <stdexcept>

#include "engine/async/Waits.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "game/app/PreloadManager.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

constexpr float PANEL_FADE_SECONDS = 0.25f;
constexpr float PROGRESS_SPEED = 200;  // bar units a second
constexpr float DONE_PAUSE_SECONDS = 0.5f;

// Wraps an operation in a Task, the form in which it is passed to TimeoutAsync.
template <class T>
engine::Task<T> Await(typename engine::Operation<T>::Ptr op) {
    co_return co_await op;
}

// The operation's value within the check's time-out, or the failure as an exception.
template <class T>
engine::Task<T> WithinTimeoutAsync(typename engine::Operation<engine::ContentResult<T>>::Ptr op) {
    // T is nested inside Operation and cannot be deduced, so callers name it. Each call has its
    // own limit: the catalogue check and the catalogue update may take 5 seconds each.
    auto result = co_await engine::TimeoutAsync(Await<engine::ContentResult<T>>(op),
                                                UpdateManager::CHECK_TIMEOUT_SECONDS, engine::TimeKind::Scaled);
    if (!result.Succeeded()) throw std::runtime_error(result.error);
    co_return result.value;
}

template <class C>
C* FindElement(engine::GameObject* root, const char* name) {
    engine::GameObject* child = root->Find(name);
    return child ? child->GetComponent<C>() : nullptr;
}

}  // namespace

void UpdateManager::CheckUpdateOn(engine::Event<>& splashEnded) {
    m_SplashEnded = splashEnded.AddListener([this] { CheckUpdate(); });
}

void UpdateManager::Awake() {
    engine::GameObject* go = GetGameObject();
    m_CanvasGroup = go->GetOrAddComponent<engine::CanvasGroup>();
    m_ContentLabel = FindElement<engine::Text>(go, CONTENT_LABEL);
    m_SubContentLabel = FindElement<engine::Text>(go, SUB_CONTENT_LABEL);
    m_ProgressLabel = FindElement<engine::Text>(go, PROGRESS_LABEL);
    m_Progressbar = FindElement<engine::Slider>(go, PROGRESS_BAR);
    if (auto* bar = m_Progressbar.Get()) {
        // The listener captures a copy of the label reference and not the panel, and tests it at
        // each change.
        m_ProgressChanged = bar->onValueChanged.AddListener([label = m_ProgressLabel](float v) {
            if (auto* l = label.Get()) l->SetText(engine::text::Format("{0}%", v));
        });
        bar->SetMinValue(0);
        bar->SetMaxValue(100);
        // Whole numbers keep decimals out of the percentage label while the tween moves the bar
        // between them.
        bar->SetWholeNumbers(true);
    }
    // Hidden until CheckUpdateAsync activates the panel.
    go->SetActive(false);
}

void UpdateManager::CheckUpdate() { CheckUpdateAsync().Forget(); }

engine::Task<void> UpdateManager::CheckUpdateAsync() {
    m_ContentLabel->SetText(StringExtensions::Translate("加载中"));
    m_SubContentLabel->SetText("");
    m_Progressbar->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
    m_CanvasGroup->SetAlpha(0);
    // Not awaited: the check goes on while the panel fades in.
    engine::Tweens::Fade(m_CanvasGroup.Get(), 1, PANEL_FADE_SECONDS);
    // Stays true when there is nothing to update and when a step throws, so a failed check still
    // lets the player in.
    bool enter = true;
    try {
        co_await engine::Content::InitializeAsync();
        // Tested before the requests, so an offline device goes straight to the catch block and
        // does not wait for a time-out.
        if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
            throw std::runtime_error(StringExtensions::Translate("网络异常"));
        auto catalogs =
            co_await WithinTimeoutAsync<std::vector<std::string>>(engine::RemoteCatalog::CheckForCatalogUpdatesAsync());
        if (!catalogs.empty()) {
            auto locators = co_await WithinTimeoutAsync<std::vector<engine::ResourceLocator>>(
                engine::RemoteCatalog::UpdateCatalogsAsync(catalogs));
            std::vector<std::string> keys;
            for (const auto& locator : locators) keys.insert(keys.end(), locator.keys.begin(), locator.keys.end());
            // The download enters the game by itself; without this the code after the try block
            // would enter it a second time.
            enter = false;
            DownloadUpdate(std::move(keys));
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
    if (enter) EnterGame();
}

void UpdateManager::DownloadUpdate(std::vector<std::string> keys) { DownloadUpdateAsync(std::move(keys)).Forget(); }

engine::Task<void> UpdateManager::DownloadUpdateAsync(std::vector<std::string> keys) {
    try {
        DownloadProgress progress;
        progress.handle = engine::RemoteCatalog::DownloadDependenciesAsync(keys);
        engine::DownloadStatus status = progress.handle->GetDownloadStatus();
        // Nothing to fetch. Returning here skips the EnterGame at the end of the function, so it
        // still runs once.
        if (status.totalBytes < 1) {
            EnterGame();
            co_return;
        }
        m_ContentLabel->SetText(StringExtensions::TranslateFormat("资源下载中", GetSizeString(status.totalBytes)));
        m_Progressbar->GetGameObject()->SetActive(true);
        m_Progressbar->SetValue(0);
        m_SubContentLabel->SetText("");
        // The bar and speed are polled once a frame until the operation is done.
        while (!progress.handle->IsDone()) {
            co_await engine::NextFrameAsync();
            UpdateProgress(progress);
        }
        m_ContentLabel->SetText(StringExtensions::Translate("下载完成"));
        co_await engine::DelayScaledAsync(DONE_PAUSE_SECONDS);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
    EnterGame();
}

void UpdateManager::UpdateProgress(DownloadProgress& progress) {
    engine::DownloadStatus status = progress.handle->GetDownloadStatus();
    progress.speedRefreshTimer += engine::Time::DeltaTime();
    // The timer starts at 1, so the first call shows a speed at once, perhaps of zero bytes. When
    // the first bytes arrive, the label is refreshed without waiting for the second to pass; after
    // that firstDisplay leaves only the one-second rhythm.
    if (status.downloadedBytes > 0 && !progress.firstDisplay) progress.firstDownload = true;
    if (progress.speedRefreshTimer >= 1 || (progress.firstDownload && !progress.firstDisplay)) {
        // The figure is the bytes gained since the last refresh, not divided by the time elapsed:
        // 3 MB then and 4.5 MB now shows "1.5MB".
        m_SubContentLabel->SetText(StringExtensions::TranslateFormat(
            "下载速度", GetSizeString(status.downloadedBytes - progress.oldDownloadedBytes)));
        progress.speedRefreshTimer = 0;
        progress.oldDownloadedBytes = status.downloadedBytes;
        if (progress.firstDownload) progress.firstDisplay = true;
    }
    // Guards the division. The ratio is taken in double because a float cannot hold every byte
    // count above 16,777,216 exactly.
    if (status.totalBytes > 0)
        LerpProgress(
            static_cast<float>(static_cast<double>(status.downloadedBytes) / static_cast<double>(status.totalBytes)));
}

std::string UpdateManager::GetSizeString(std::int64_t bytes) {
    float k = static_cast<float>(bytes) / 1024.0f;
    // 1,048,576 bytes give k = 1024 and show as "1MB"; 512,000 give "500KB". MB is the largest
    // unit, so 2 GB reads "2048MB".
    if (k >= 1024) return engine::text::Format("{0:0.##}MB", k / 1024.0f);
    return engine::text::Format("{0:0.##}KB", k);
}

void UpdateManager::LerpProgress(float progress) {
    float target = progress * 100;
    engine::Slider* bar = m_Progressbar.Get();
    if (!bar || bar->Value() == target) return;
    // The old tween is ended first, or two tweens would pull the bar towards different targets.
    m_ProgressTween.Kill();
    // Speed-based, so PROGRESS_SPEED is a rate and not a duration: going from 0 to 50 takes 0.25
    // seconds.
    m_ProgressTween = engine::Tweens::Value(bar, target, PROGRESS_SPEED).SetSpeedBased().SetEase(engine::Ease::Linear);
}

void UpdateManager::EnterGame() { EnterGameAsync().Forget(); }

engine::Task<void> UpdateManager::EnterGameAsync() {
    // Activated before preloading starts, so the creator's object is already active while content
    // loads.
    if (auto* creator = m_GlobalObjectCreator.Get()) creator->SetActive(true);
    try {
        co_await PreloadManager::PreloadAsync();
    } catch (const std::exception& e) {
        // Nothing to fall back on: "Home" is loaded with whatever did load.
        engine::Log::Exception(std::string("Preloading failed: ") + e.what());
    }
    SceneLoader::LoadScene(SceneLoader::HOME, nullptr, true);
}

}  // namespace game
