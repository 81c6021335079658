// The panel manager: loads panels by class name, shows them in their layer, hides and releases them,
// fits the Fixed layer to the safe area and lifts the panel of a focused field above the keyboard.
// Also the scene component that loads a configured list of panels.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/ui/AssetCache.hpp"
#include "game/ui/Font.hpp"
#include "game/ui/UILayer.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

// Anchors of the Fixed layer for a safe area (pixels) on a screen of the given size and orientation.
struct SafeAreaAnchors {
    engine::Vector2 min{0, 0};
    engine::Vector2 max{1, 1};
    friend bool operator==(const SafeAreaAnchors&, const SafeAreaAnchors&) = default;
};
SafeAreaAnchors ComputeSafeAreaAnchors(engine::Rect safeArea, int screenWidth, int screenHeight,
                                       engine::ScreenOrientation orientation, bool fitterEnabled);

// How far the panel root rises so a field sits above the keyboard: the root's height, the field's
// vertical centre in the root's space and the field's height; never below 0.
int ComputeKeyboardOffset(int keyboardHeight, int screenHeight, float rootHeight, float fieldCentreY,
                          float fieldHeight);

class UIManager : public engine::Component {
public:
    static engine::Task<bool> PreloadPanelAsync(std::string panelName, bool blockEvent = false);
    template <class T>
    static engine::Task<bool> PreloadPanelAsync(bool blockEvent = false);
    static engine::Task<UIPanelBase*> ShowAsync(std::string panelName, bool blockEvent = true);
    template <class T>
    static engine::Task<T*> ShowAsync(bool blockEvent = true);
    static UIPanelBase* FindPanel(const std::string& panelName);
    template <class T>
    static T* FindPanel();
    static UIPanelBase* Show(const std::string& panelName);
    template <class T>
    static T* Show();
    static UIPanelBase* Hide(const std::string& panelName);
    template <class T>
    static T* Hide();
    static void Hide(UIPanelBase* targetPanel);
    static void ReleasePanel(UIPanelBase* panel);
    static void CleanPanels();
    static bool IsPanelShow(const std::string& panelName);
    static bool IsPanelShow(const std::string& panelName, UIPanelBase*& panel);
    template <class T>
    static bool IsPanelShow();
    template <class T>
    static bool IsPanelShow(T*& panel);
    // Null for any value that is not a layer.
    static engine::RectTransform* GetLayerRectTransform(UILayer type);

    static bool IsOverUI();
    static bool IsOverTargetUI(const engine::GameObject* element);
    static bool IsOverRaycastUI() { return IsOverUI(); }
    static engine::GameObject* GetMouseOveredObject();
    static void AddExternalRaycaster(engine::GraphicRaycaster* raycaster);
    static void RemoveExternalRaycaster(engine::GraphicRaycaster* raycaster);
    // The font at a content address through the shared font cache; null without a manager or on failure.
    static engine::Task<const Font*> GetFontAsync(std::string fontName);

    static bool Available() { return static_cast<bool>(s_Instance); }
    static engine::Canvas* RootCanvas();
    static engine::RectTransform* RootPanel();
    static engine::Camera* WorldCamera();
    static engine::GraphicRaycaster* GetGraphicRaycaster();
    static engine::CanvasScaler* GetCanvasScaler();
    static int KeyboardHeight();
    // The loaded default font, else the built-in "Arial.ttf", which then becomes the default.
    static const Font& DefaultFont();
    static bool EnableSafeAreaFitter() { return s_EnableSafeAreaFitter; }
    static void SetEnableSafeAreaFitter(bool on);
    static engine::Event<engine::Rect> OnSafeAreaChanged;

    static constexpr const char* DEFAULT_FONT_NAME = "优设标题黑";
    static constexpr const char* BUILTIN_FONT_NAME = "Arial.ttf";

    // Scene hook: before a scene loads, every panel not marked to survive is released.
    void OnPreloadScene(const std::string& sceneName);

    // The panel lists, for tests and the debug console.
    static std::vector<UIPanelBase*> AllPanels();
    static std::vector<UIPanelBase*> PreloadedPanels();
    static std::vector<UIPanelBase*> ShowingPanels();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using PanelList = std::vector<engine::Ref<UIPanelBase>>;
    static engine::Task<bool> InstantiatePanelAsync(std::string panelName);
    static void Forget(PanelList& list, const UIPanelBase* panel);
    static std::vector<UIPanelBase*> Live(const PanelList& list);
    void ConnectAndroid();
    engine::Task<void> LoadDefaultFontAsync();
    void UpdateSafeArea(bool useTween = false);
    void AdjustLayoutByKeyboard(bool isKeyboardVisible);
    int MeasureKeyboardHeight() const;

    engine::Ref<engine::Canvas> m_RootCanvas;
    engine::Ref<engine::RectTransform> m_RootPanel;
    engine::Ref<engine::RectTransform> m_FixedLayer;
    engine::Ref<engine::RectTransform> m_NormalLayer;
    engine::Ref<engine::RectTransform> m_PopupLayer;
    engine::Ref<engine::RectTransform> m_TopLayer;
    engine::AndroidJavaObject m_AndroidView;  // the activity's player view
    engine::AndroidJavaObject m_AndroidRect;  // one android.graphics.Rect for every measurement
    bool m_IsKeyboardVisible = false;
    engine::Subscription m_PreloadListener;  // on SceneLoader::onPreload
    engine::Rect m_LastSafeAreaRect{};
    int m_KeyboardHeight = 0;
    engine::Ref<engine::RectTransform> m_LastAdjustPanelRoot;
    std::optional<Font> m_DefaultFont;  // a copy, so releasing the cache cannot pull it away

    static engine::Ref<UIManager> s_Instance;
    static PanelList s_AllPanels;                                      // asked for at least once
    static PanelList s_PreloadedPanels;                                // instantiated by a preload, not yet asked for
    static PanelList s_ShowingPanels;                                  // shown and not hidden through the manager since
    static std::map<std::string, engine::Task<bool>> s_LoadingPanels;  // loads in flight, shared per name
    static std::vector<engine::Ref<engine::GraphicRaycaster>> s_Raycasters;
    static bool s_EnableSafeAreaFitter;
    static engine::PointerEventData s_PointerEventData;
    static std::vector<engine::RaycastResult> s_RaycastResults;
    static AssetCache<std::string, Font> s_AssetFontCache;  // fonts by content address
};

// One entry of a scene's panel list.
struct UIPanelInfo {
    std::string panelName;
    UIPlatform platform = UIPlatform::Universal;
    float loadDelay = 0;  // seconds of game time
    bool preloadOnly = false;
};

// Placed in a scene's content: loads or shows its panels, side by side, when the scene starts.
class UILoader : public engine::Component {
public:
    std::vector<UIPanelInfo> panelInfos;

protected:
    void Start() override;

private:
    engine::Task<void> LoadAsync(UIPanelInfo info);
};

// ---- templates ----

template <class T>
engine::Task<bool> UIManager::PreloadPanelAsync(bool blockEvent) {
    return PreloadPanelAsync(PanelName<T>(), blockEvent);
}
template <class T>
engine::Task<T*> UIManager::ShowAsync(bool blockEvent) {
    UIPanelBase* panel = co_await ShowAsync(PanelName<T>(), blockEvent);
    co_return dynamic_cast<T*>(panel);
}
template <class T>
T* UIManager::FindPanel() {
    return dynamic_cast<T*>(FindPanel(PanelName<T>()));
}
template <class T>
T* UIManager::Show() {
    return dynamic_cast<T*>(Show(PanelName<T>()));
}
template <class T>
T* UIManager::Hide() {
    return dynamic_cast<T*>(Hide(PanelName<T>()));
}
template <class T>
bool UIManager::IsPanelShow() {
    return IsPanelShow(PanelName<T>());
}
template <class T>
bool UIManager::IsPanelShow(T*& panel) {
    UIPanelBase* found = nullptr;
    bool shown = IsPanelShow(PanelName<T>(), found);
    panel = dynamic_cast<T*>(found);
    return shown;
}

}  // namespace game
