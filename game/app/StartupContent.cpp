#include "game/app/StartupContent.hpp"

#include <any>
#include <stdexcept>
#include <string>

#include "engine/content/Content.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/VideoPlayer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AntiAddictionPanel.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/account/AvatarItem.hpp"
#include "game/account/IllegalWordDetection.hpp"
#include "game/account/NoticePanel.hpp"
#include "game/account/RatingPanel.hpp"
#include "game/account/SettingsPanel.hpp"
#include "game/app/AndroidKeyboardFixer.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/app/GlobalObjectCreator.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/app/PreloadManager.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/app/SplashPlayer.hpp"
#include "game/app/SystemUtils.hpp"
#include "game/app/UpdateManager.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/driving/garage/CarInfoPanel.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/roster/SkillInfoPanel.hpp"
#include "game/ui/Font.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

using engine::GameObject;

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateUI(name);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<engine::GraphicRaycaster>();
    return go;
}

engine::Text* AddText(const std::string& name, GameObject* parent, const std::string& text) {
    return MakeLabel(name, parent, text);
}

SplashPlayer* MakeSplashStep(const std::string& name, GameObject* parent, const std::string& caption) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->SetActive(false);
    go->AddComponent<engine::Image>()->SetSprite(name);
    if (!caption.empty()) AddText("Caption", go, caption);
    return go->AddComponent<SplashPlayer>();
}

UpdateManager* MakeUpdatePanel(GameObject* canvas) {
    GameObject* panel = GameObject::CreateUI("UpdatePanel", canvas);
    AddText(UpdateManager::CONTENT_LABEL, panel, "");
    AddText(UpdateManager::SUB_CONTENT_LABEL, panel, "");
    GameObject* bar = GameObject::CreateUI(UpdateManager::PROGRESS_BAR, panel);
    bar->AddComponent<engine::Slider>()->SetInteractable(false);
    AddText(UpdateManager::PROGRESS_LABEL, bar, "0%");
    return panel->AddComponent<UpdateManager>();
}

// The process-wide objects: the audio manager's playlists, one per scene that has music.
GameObject* MakeAudioManager(GameObject* parent) {
    GameObject* go = GameObject::Create("AudioManager", parent);
    for (const char* scene : {SceneLoader::HOME, SceneLoader::MAIN, "Battle"})
        if (!engine::Audio::FindPlaylist(scene))
            engine::Audio::AddPlaylist({scene, {{std::string(scene) + "Theme", 0}}});
    return go;
}

void BuildLoadingPanel(GameObject* root) {
    GameObject* background = GameObject::CreateUI("Background", root);
    background->GetRectTransform()->StretchToParent();
    background->AddComponent<engine::Image>();
    AddText("Tip", root, "");
}

void WireLoadingPanel(LoadingPanel* panel) {
    GameObject* go = panel->GetGameObject();
    panel->backgroudSprites = {"Loading1", "Loading2"};
    panel->backgroundImage = go->Find("Background")->GetComponent<engine::Image>();
    panel->tipLabel = go->Find("Tip")->GetComponent<engine::Text>();
}

void BuildSplash(engine::Scene&) {
    GameObject* canvas = MakeCanvas("SplashCanvas", 0);
    SplashPlayer* logo = MakeSplashStep("Logo", canvas, "Logo");
    logo->duration = 2;
    SplashPlayer* intro = MakeSplashStep("IntroVideo", canvas, "");
    intro->useVideoDuration = true;
    GameObject* video = GameObject::Create("Video", intro->GetGameObject());
    video->AddComponent<engine::VideoPlayer>()->SetClip("Splash.mp4", 3);
    logo->nextPlayer = intro;

    UpdateManager* update = MakeUpdatePanel(MakeCanvas("UpdateCanvas", 10));
    update->CheckUpdateOn(intro->onEnded());

    GameObject* creatorObject = GameObject::Create("GlobalObjectCreator");
    creatorObject->SetActive(false);
    auto* creator = creatorObject->AddComponent<GlobalObjectCreator>();
    // The UI root comes first: its instantiation is queued before the preloading's first step, so the
    // panel manager exists before anything asks for a panel.
    creator->contentAssets = {UI_ROOT_ADDRESS, "AudioManager", ApplicationManager::CONTENT_ADDRESS};
    creator->prefabs = {[] {
        GameObject* fixer = GameObject::Create("AndroidKeyboardFixer");
        fixer->AddComponent<AndroidKeyboardFixer>();
        return fixer;
    }};
    update->SetGlobalObjectCreator(creatorObject);

    GameObject* native = GameObject::Create("NativeSplashOptimizer");
    native->AddComponent<NativeSplashOptimizer>()->m_OptimizeSplash = logo;
}

// Opens the login panel, which the start-up preload instantiated hidden, once the scene is in.
class HomeScreen : public engine::Component {
protected:
    void Start() override { UIManager::ShowAsync(PreloadManager::AUTH_PANEL, false).Forget(); }
};

// Shows the main view, the hub of the main scene.
class MainScreen : public engine::Component {
protected:
    void Start() override {
        UIManager::ShowAsync<MainViewPanel>(false).Forget();
        UIManager::ShowAsync<ChatPanel>(false).Forget();
    }
};

// The screens name their scene.
void BuildHome(engine::Scene&) {
    GameObject* canvas = MakeCanvas("Home", 0);
    AddText("SceneName", canvas, "Home");
    canvas->AddComponent<HomeScreen>();
}

void BuildMain(engine::Scene&) {
    GameObject* canvas = MakeCanvas("Main", 0);
    AddText("SceneName", canvas, "Main");
    canvas->AddComponent<MainScreen>();
}

}  // namespace

void RegisterStartupContent() {
    engine::SceneManager::RegisterScene(SceneLoader::SPLASH, BuildSplash);
    engine::SceneManager::RegisterScene(SceneLoader::HOME, BuildHome);
    engine::SceneManager::RegisterScene(SceneLoader::MAIN, BuildMain);
    engine::Content::Register("AudioManager", MakeAudioManager);
    RegisterApplicationManagerContent();
    RegisterUIFrameworkContent();
    // The local sensitive-word list, read when the matching service first fails.
    engine::Content::RegisterData(IllegalWordDetection::WORD_LIST_ADDRESS, [] {
        auto text = engine::Resources::LoadText(IllegalWordDetection::WORD_LIST_ADDRESS);
        if (!text) throw std::runtime_error("the word list resource is missing");
        return std::any(std::move(*text));
    });
    Font::Register(UIManager::DEFAULT_FONT_NAME);
    RegisterPanelContent<LoadingPanel>(BuildLoadingPanel, WireLoadingPanel);
    RegisterAntiAddictionPanelContent();
    RegisterAuthPanelContent();
    RegisterRewardPanelContent();
    RegisterCurrencyReceivedPanelContent();
    RegisterItemInfoPanelContent();
    RegisterCarInfoPanelContent();
    RegisterSettingsPanelContent();
    RegisterNoticePanelContent();
    RegisterRatingPanelContent();
    RegisterAvatarItemContent();
    RegisterBattleExecuterContent();
    RegisterSkillInfoPanelContent();
    RegisterMainViewContent();
    RegisterChatPanelContent();
    RegisterDrivingGameContent();
    for (const char* material : {"UI-Grayscale", "UI-Addtive", "UI-LinearDodge"})
        engine::Content::RegisterData(material, [material] { return std::any(std::string(material)); });

    // Right after the first scene's objects are created, before their first frame. Registering
    // again (after a reset) replaces the listener rather than adding a second one.
    static engine::Subscription s_FirstSceneLoaded;
    auto first = std::make_shared<bool>(true);
    s_FirstSceneLoaded = engine::SceneManager::sceneLoaded.AddListener([first](engine::Scene&) {
        if (!*first) return;
        *first = false;
        SettingsManager::AutoInitialize();
        SystemUtils::AutoInit();
        MessageBox::AutoPreload().Forget();
    });
}

void StartGame() { engine::SceneManager::LoadScene(SceneLoader::SPLASH); }

}  // namespace game
