// The content-update panel of scene "Splash": checks the remote catalogue, downloads changed content
// with its progress and speed, and always ends by entering the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/content/RemoteCatalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class UpdateManager : public engine::Component {
public:
    // Fire-and-forget; bound to the last splash step's end.
    void CheckUpdate();
    // Runs CheckUpdate each time `splashEnded` is raised while this panel lives.
    void CheckUpdateOn(engine::Event<>& splashEnded);
    // Downloads the dependencies of `keys`; called by CheckUpdate only.
    void DownloadUpdate(std::vector<std::string> keys);
    // Fire-and-forget: creates the global objects, preloads and loads "Home".
    void EnterGame();

    // "1.5MB", "0.98KB": at most two decimals, no trailing zeros.
    static std::string GetSizeString(std::int64_t bytes);
    // Moves the bar towards `progress` (0..1) at 200 units a second.
    void LerpProgress(float progress);

    // The scene object carrying the global object creator, inactive until EnterGame.
    void SetGlobalObjectCreator(engine::GameObject* creator) { m_GlobalObjectCreator = creator; }

    // Element names under the panel object.
    static constexpr const char* CONTENT_LABEL = "ContentLabel";
    static constexpr const char* SUB_CONTENT_LABEL = "SubContentLabel";
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* PROGRESS_BAR = "Progressbar";
    static constexpr float CHECK_TIMEOUT_SECONDS = 5;

protected:
    void Awake() override;

private:
    engine::Task<void> CheckUpdateAsync();
    engine::Task<void> DownloadUpdateAsync(std::vector<std::string> keys);
    engine::Task<void> EnterGameAsync();

    // Lives while one download runs.
    struct DownloadProgress {
        float speedRefreshTimer = 1;
        bool firstDisplay = false;
        bool firstDownload = false;
        std::int64_t oldDownloadedBytes = 0;
        engine::DownloadOperation::Ptr handle;
    };
    void UpdateProgress(DownloadProgress& progress);

    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_ContentLabel;
    engine::Ref<engine::Text> m_SubContentLabel;  // download speed
    engine::Ref<engine::Text> m_ProgressLabel;    // percentage
    engine::Ref<engine::Slider> m_Progressbar;
    engine::Ref<engine::GameObject> m_GlobalObjectCreator;
    engine::Tween m_ProgressTween;
    engine::Subscription m_ProgressChanged;
    engine::Subscription m_SplashEnded;
};

}  // namespace game
