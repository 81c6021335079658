/*
 * Loads, shows, hides and releases panels by name, fits the fixed layer to the safe area and lifts
 * a focused field above the keyboard. A loaded panel enters the preloaded list, its first lookup
 * through FindPanel moves it to the list of all panels, and Show adds it to the showing list. The
 * lists are static and hold references that can go dead, so readers skip empty ones. Awake sets
 * the instance that loads depend on, and OnDestroy of that same instance empties the lists.
 * UILoader feeds a scene's panel list through the same load and show calls.
 */
#include "game/ui/UIManager.hpp"

#include "game/app/SceneLoader.hpp"

#include <algorithm>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/InputField.hpp"
#include "game/ui/UIBlocker.hpp"

namespace game {

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

engine::Ref<UIManager> UIManager::s_Instance;
UIManager::PanelList UIManager::s_AllPanels;
UIManager::PanelList UIManager::s_PreloadedPanels;
UIManager::PanelList UIManager::s_ShowingPanels;
// Loads still in flight, by panel name. InstantiatePanelAsync removes its entry as soon as its
// content request ends.
std::map<std::string, engine::Task<bool>> UIManager::s_LoadingPanels;
std::vector<engine::Ref<engine::GraphicRaycaster>> UIManager::s_Raycasters;
bool UIManager::s_EnableSafeAreaFitter = true;
engine::PointerEventData UIManager::s_PointerEventData;
std::vector<engine::RaycastResult> UIManager::s_RaycastResults;
AssetCache<std::string, Font> UIManager::s_AssetFontCache;
engine::Event<engine::Rect> UIManager::OnSafeAreaChanged;

namespace {

constexpr float PANEL_LOAD_BLOCK_ALPHA = 0.5f;
constexpr float PANEL_LOAD_BLOCK_TIMEOUT = 1.0f;
constexpr float SAFE_AREA_TWEEN_SECONDS = 0.25f;
// The field's centre is measured 5 units lower so its lower edge clears the keyboard a little.
constexpr float KEYBOARD_FIELD_MARGIN = 5;

// Raises the input blocker for a load and lowers it on every way out, exceptions included.
class LoadBlock {
public:
    explicit LoadBlock(bool raise) : m_Raised(raise) {
        if (m_Raised) UIBlocker::Active({}, PANEL_LOAD_BLOCK_ALPHA, PANEL_LOAD_BLOCK_TIMEOUT);
    }
    ~LoadBlock() {
        if (m_Raised) UIBlocker::Deactive();
    }
    // A copy would lower the blocker a second time, and the blocker does not count its users.
    LoadBlock(const LoadBlock&) = delete;
    LoadBlock& operator=(const LoadBlock&) = delete;

private:
    // Remembered so that a load which raised nothing does not lower a blocker someone else raised.
    bool m_Raised;
};

// Compares the game object's name, not the class, and skips references whose panel is gone. With
// duplicates the first entry wins.
template <class List>
UIPanelBase* FirstNamed(const List& list, const std::string& name) {
    for (auto& p : list)
        if (p && p->GetGameObject()->Name() == name) return p.Get();
    return nullptr;
}

}  // namespace

// ---- pure layout rules ----

SafeAreaAnchors ComputeSafeAreaAnchors(engine::Rect safeArea, int screenWidth, int screenHeight,
                                       engine::ScreenOrientation orientation, bool fitterEnabled) {
    SafeAreaAnchors anchors;
    // With the fitter off, or without a usable rectangle or screen size, the default anchors are
    // returned; this also keeps the divisions below from meeting zero.
    if (!fitterEnabled || safeArea == engine::Rect{} || screenWidth <= 0 || screenHeight <= 0) return anchors;
    auto w = static_cast<float>(screenWidth);
    auto h = static_cast<float>(screenHeight);
    if (orientation == engine::ScreenOrientation::LandscapeLeft) {
        // Only the sides are trimmed here. On a screen 2000 wide with a safe area from x = 100 and
        // 1800 wide, the anchors run from 0.05 to 0.95 at full height.
        anchors.min = {safeArea.x / w, 0};
        anchors.max = {(safeArea.x + safeArea.width) / w, 1};
    } else if (orientation == engine::ScreenOrientation::Portrait) {
        // Only the top is trimmed: with a screen height of 2000, y = 60 and a safe height of 1840,
        // the upper anchor is 1900 / 2000 = 0.95. Orientations other than these two keep the
        // defaults.
        anchors.max = {1, (safeArea.y + safeArea.height) / h};
    }
    return anchors;
}

int ComputeKeyboardOffset(int keyboardHeight, int screenHeight, float rootHeight, float fieldCentreY,
                          float fieldHeight) {
    if (screenHeight <= 0) return 0;
    // Turns keyboard pixels into root units and subtracts the field's height above the root's
    // bottom; adding half the root height assumes the root's origin is at its middle. Keyboard 800
    // of 2000 pixels, root 1000, field centre -300 and height 60 give 400 - 195 + 60 = 265. With
    // the centre at 100 the sum is -135, so the result is 0.
    float offset = static_cast<float>(keyboardHeight) * rootHeight / static_cast<float>(screenHeight) -
                   (fieldCentreY - KEYBOARD_FIELD_MARGIN + rootHeight * 0.5f) + fieldHeight;
    // Toward zero; a field the keyboard does not cover is never lowered.
    return std::max(0, engine::SaturatingToInt(offset));
}

// ---- life of the manager ----

void UIManager::Awake() {
    s_Instance = this;
    // The listener captures this object, so OnDestroy has to dispose of it.
    m_PreloadListener = SceneLoader::onPreload.AddListener([this](const std::string& scene) { OnPreloadScene(scene); });
    engine::GameObject* go = GetGameObject();
    m_RootCanvas = GetComponent<engine::Canvas>();
    auto rect = [go](const char* path) -> RectTransform* {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetRectTransform() : nullptr;
    };
    m_RootPanel = rect("PanelRoot");
    m_FixedLayer = rect("PanelRoot/Fixed");
    m_NormalLayer = rect("PanelRoot/Normal");
    m_PopupLayer = rect("PanelRoot/Popup");
    m_TopLayer = rect("PanelRoot/Top");
    // Drops raycasters left from before, external ones too, so those must be added after this
    // Awake. The root's own raycaster becomes the first entry.
    s_Raycasters.clear();
    if (auto* raycaster = GetComponent<engine::GraphicRaycaster>()) s_Raycasters.emplace_back(raycaster);
    ConnectAndroid();
    // Needs s_Instance set above, since GetFontAsync yields null without it. Awake does not wait
    // for the font.
    LoadDefaultFontAsync().Forget();
}

engine::Task<void> UIManager::LoadDefaultFontAsync() {
    // A failed load leaves the default empty, so DefaultFont falls back to the built-in font.
    if (const Font* font = co_await GetFontAsync(DEFAULT_FONT_NAME)) m_DefaultFont = *font;
}

void UIManager::ConnectAndroid() {
    try {
        engine::AndroidJavaObject activity = engine::AndroidRuntime::CurrentActivity();
        auto player = activity.Get<engine::AndroidJavaObject>("mPlayer");
        m_AndroidView = player.Call<engine::AndroidJavaObject>("getView");
        m_AndroidRect = engine::AndroidJavaObject("android.graphics.Rect");
    } catch (const std::exception&) {
        // Both handles are emptied together, so a connection that failed halfway counts as none
        // and MeasureKeyboardHeight reports 0.
        m_AndroidView = {};
        m_AndroidRect = {};
    }
}

void UIManager::OnDestroy() {
    m_PreloadListener.Dispose();
    m_AndroidView = {};
    m_AndroidRect = {};
    // If a newer manager has already taken over s_Instance, the static lists are now its own and
    // must stay as they are.
    if (s_Instance.Get() != this) return;
    s_Instance.Reset();
    s_AllPanels.clear();
    s_PreloadedPanels.clear();
    s_ShowingPanels.clear();
    s_LoadingPanels.clear();
    s_Raycasters.clear();
}

void UIManager::OnPreloadScene(const std::string&) { CleanPanels(); }

void UIManager::Update() {
    bool visible = engine::TouchScreenKeyboard::Visible();
    // The old state is tested as well, so the frame in which the keyboard closes still gets one
    // call, which puts the lifted panel back.
    if (m_IsKeyboardVisible || visible) {
        m_IsKeyboardVisible = visible;
        AdjustLayoutByKeyboard(visible);
    }
    engine::Rect safeArea = engine::Screen::SafeArea();
    if (safeArea != m_LastSafeAreaRect) {
        m_LastSafeAreaRect = safeArea;
        UpdateSafeArea(false);
    }
}

// ---- safe area and keyboard ----

void UIManager::UpdateSafeArea(bool useTween) {
    if (RectTransform* layer = m_FixedLayer.Get()) {
        SafeAreaAnchors anchors =
            ComputeSafeAreaAnchors(m_LastSafeAreaRect, engine::Screen::Width(), engine::Screen::Height(),
                                   engine::Screen::Orientation(), s_EnableSafeAreaFitter);
        // A tween still running from an earlier change would otherwise go on overwriting the
        // anchors set below. Both anchor tweens have the layer as target, so one call stops them
        // both.
        engine::Tweens::Kill(layer);
        if (useTween) {
            engine::Tweens::To([layer] { return layer->AnchorMin(); }, [layer](Vector2 v) { layer->SetAnchorMin(v); },
                               anchors.min, SAFE_AREA_TWEEN_SECONDS)
                .SetClock(engine::TimeKind::Unscaled)
                .SetTarget(layer);
            engine::Tweens::To([layer] { return layer->AnchorMax(); }, [layer](Vector2 v) { layer->SetAnchorMax(v); },
                               anchors.max, SAFE_AREA_TWEEN_SECONDS)
                .SetClock(engine::TimeKind::Unscaled)
                .SetTarget(layer);
        } else {
            layer->SetAnchorMin(anchors.min);
            layer->SetAnchorMax(anchors.max);
        }
    }
    // Sent even when there is no fixed layer or the fitter is off, and it carries the raw safe
    // area rather than the computed anchors.
    OnSafeAreaChanged.Invoke(m_LastSafeAreaRect);
}

int UIManager::MeasureKeyboardHeight() const {
    try {
        if (m_AndroidView.IsNull() || m_AndroidRect.IsNull()) return 0;
        // This call fills the rectangle in place and the next line reads it. A screen 2400 high
        // with 1500 visible gives 900; whatever else the system takes from the visible frame
        // counts too.
        m_AndroidView.Call("getWindowVisibleDisplayFrame", m_AndroidRect);
        return engine::Screen::Height() - m_AndroidRect.Call<int>("height");
    } catch (const std::exception&) {
        return 0;
    }
}

void UIManager::AdjustLayoutByKeyboard(bool isKeyboardVisible) {
    if (!isKeyboardVisible) {
        m_KeyboardHeight = 0;
        // The resting position of a lifted root is taken to be (0, 0), which suits panels
        // stretched over their parent.
        if (m_LastAdjustPanelRoot) m_LastAdjustPanelRoot->SetAnchoredPosition({0, 0});
        return;
    }
    int height = MeasureKeyboardHeight();
    // Update calls this in each frame while the keyboard is up; the layout is worked out again
    // only when the height has changed.
    if (height == m_KeyboardHeight) return;
    m_KeyboardHeight = height;
    engine::GameObject* selected = engine::EventSystem::CurrentSelectedGameObject();
    auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    if (!field) return;
    // The nearest panel above the field is the one that moves, and it is remembered so that
    // closing the keyboard can put it back.
    if (auto* panel = selected->GetComponentInParent<UIPanelBase>()) m_LastAdjustPanelRoot = panel->GetRectTransform();
    else if (!m_LastAdjustPanelRoot) m_LastAdjustPanelRoot = m_RootPanel;
    RectTransform* root = m_LastAdjustPanelRoot.Get();
    RectTransform* fieldRect = field->GetRectTransform();
    if (!root || !fieldRect) return;
    float rootHeight = root->GetRect().height;
    // Measured inside the root, so a lift already applied to the root does not change the result.
    float centre = fieldRect->RectIn(root).Center().y;
    int offset = ComputeKeyboardOffset(m_KeyboardHeight, engine::Screen::Height(), rootHeight, centre,
                                       fieldRect->GetRect().height);
    root->SetAnchoredPosition({0, static_cast<float>(offset)});
}

// ---- panels ----

engine::Task<bool> UIManager::PreloadPanelAsync(std::string panelName, bool blockEvent) {
    if (!s_Instance) co_return false;
    if (FindPanel(panelName)) co_return true;
    // Raised only after the early returns, so a panel already loaded does not touch the blocker.
    // The object lives in the coroutine's frame and thus covers the awaited load below.
    LoadBlock block(blockEvent);
    // A load of this name already in flight is shared, so both callers get its one instance.
    auto inFlight = s_LoadingPanels.find(panelName);
    engine::Task<bool> load = inFlight != s_LoadingPanels.end() ? inFlight->second : InstantiatePanelAsync(panelName);
    // A load that finished at once has already done its erase. Storing it now would leave a
    // finished task under this name, and after the panel's release later calls would get its old
    // result instead of a new load.
    if (!load.IsDone()) s_LoadingPanels.emplace(panelName, load);
    co_return co_await load;
}

engine::Task<bool> UIManager::InstantiatePanelAsync(std::string panelName) {
    // New panels start directly under the panel root; Show moves them into their layer.
    auto op = engine::Content::InstantiateAsync(
        panelName, s_Instance->m_RootPanel ? s_Instance->m_RootPanel->GetGameObject() : nullptr);
    engine::ContentResult<Ref<engine::GameObject>> result = co_await op;
    // Done before the result is looked at, so that a failed load can be tried again.
    s_LoadingPanels.erase(panelName);
    engine::GameObject* instance = result.Succeeded() ? result.value.Get() : nullptr;
    if (!instance) co_return false;
    auto* panel = instance->GetComponent<UIPanelBase>();
    if (!panel) {
        engine::Content::ReleaseInstance(instance);
        co_return false;
    }
    // FirstNamed searches by object name, so the instance must carry exactly the name it was
    // requested by.
    instance->SetName(panelName);
    s_PreloadedPanels.emplace_back(panel);
    co_return true;
}

engine::Task<UIPanelBase*> UIManager::ShowAsync(std::string panelName, bool blockEvent) {
    co_await PreloadPanelAsync(panelName, blockEvent);
    // The preload's result can be ignored because Show returns null when no panel of that name is
    // found.
    co_return Show(panelName);
}

UIPanelBase* UIManager::FindPanel(const std::string& panelName) {
    if (UIPanelBase* loaded = FirstNamed(s_AllPanels, panelName)) return loaded;
    UIPanelBase* preloaded = FirstNamed(s_PreloadedPanels, panelName);
    if (!preloaded) return nullptr;
    // A lookup is not a pure read: it moves a preloaded panel into s_AllPanels, where CleanPanels
    // can reach it. A panel is thus in only one of these two lists at a time.
    Forget(s_PreloadedPanels, preloaded);
    s_AllPanels.emplace_back(preloaded);
    return preloaded;
}

UIPanelBase* UIManager::Show(const std::string& panelName) {
    UIPanelBase* panel = FindPanel(panelName);
    if (!panel) return nullptr;
    // A panel already showing is returned as it is, without coming to the front, unless it allows
    // a forced show.
    if (panel->IsShow() && !panel->AllowForceShow()) return panel;
    // A panel may refuse to show; it is then neither moved nor listed, and the caller gets null.
    if (!panel->InternalShow()) return nullptr;
    engine::GameObject* go = panel->GetGameObject();
    if (RectTransform* layer = GetLayerRectTransform(panel->Layer())) {
        if (go->Parent() != layer->GetGameObject()) go->SetParent(layer->GetGameObject(), false);
        // Puts the panel in front within its own layer only; the order of the layers still decides
        // between layers.
        go->SetAsLastSibling();
    }
    // A forced show can reach this point with the panel already listed, and it must not be entered
    // twice.
    if (!FirstNamed(s_ShowingPanels, panelName)) s_ShowingPanels.emplace_back(panel);
    return panel;
}

UIPanelBase* UIManager::Hide(const std::string& panelName) {
    UIPanelBase* panel = FirstNamed(s_ShowingPanels, panelName);
    if (!panel) return nullptr;
    // Forgotten first: the hide step may show the panel again (a box opened by a closing box's callback).
    Forget(s_ShowingPanels, panel);
    panel->InternalHide();
    return panel;
}

void UIManager::Hide(UIPanelBase* targetPanel) {
    if (!targetPanel) return;
    // Unlike the overload by name, this one runs the hide step even if the panel was not in the
    // showing list.
    Forget(s_ShowingPanels, targetPanel);
    targetPanel->InternalHide();
}

void UIManager::ReleasePanel(UIPanelBase* panel) {
    if (!panel) return;
    // Taken out of all three lists before the instance is released, so that no lookup finds it
    // afterwards. The hide step is not run here.
    Forget(s_ShowingPanels, panel);
    Forget(s_AllPanels, panel);
    Forget(s_PreloadedPanels, panel);
    engine::Content::ReleaseInstance(panel->GetGameObject());
}

void UIManager::CleanPanels() {
    // Walks backwards so that an erase shifts only entries already visited. The index is signed
    // because the loop ends by going below zero. Panels still in the preloaded list are not
    // touched, so one loaded ahead for the next scene survives.
    for (auto i = static_cast<int>(s_AllPanels.size()) - 1; i >= 0; --i) {
        UIPanelBase* panel = s_AllPanels[static_cast<std::size_t>(i)].Get();
        if (panel && panel->DontDestroyOnClean()) continue;
        s_AllPanels.erase(s_AllPanels.begin() + i);
        if (!panel) continue;
        Forget(s_ShowingPanels, panel);
        engine::Content::ReleaseInstance(panel->GetGameObject());
    }
}

bool UIManager::IsPanelShow(const std::string& panelName) {
    UIPanelBase* panel = nullptr;
    return IsPanelShow(panelName, panel);
}

bool UIManager::IsPanelShow(const std::string& panelName, UIPanelBase*& panel) {
    // The out parameter is set even when the answer is false: it is null for a panel not loaded
    // and points to the panel when it is merely hidden.
    panel = FindPanel(panelName);
    return panel && panel->IsShow();
}

RectTransform* UIManager::GetLayerRectTransform(UILayer type) {
    if (!s_Instance) return nullptr;
    switch (type) {
        case UILayer::Fixed:
            return s_Instance->m_FixedLayer.Get();
        case UILayer::Normal:
            return s_Instance->m_NormalLayer.Get();
        case UILayer::Popup:
            return s_Instance->m_PopupLayer.Get();
        case UILayer::Top:
            return s_Instance->m_TopLayer.Get();
    }
    return nullptr;
}

void UIManager::Forget(PanelList& list, const UIPanelBase* panel) {
    // Dead references are swept out in the same pass, whichever panel is being forgotten.
    std::erase_if(list, [panel](const Ref<UIPanelBase>& p) { return p.Get() == panel || !p; });
}

// Returns a copy, so a caller can show or hide panels while going through it.
std::vector<UIPanelBase*> UIManager::Live(const PanelList& list) {
    std::vector<UIPanelBase*> out;
    for (auto& p : list)
        if (p) out.push_back(p.Get());
    return out;
}

std::vector<UIPanelBase*> UIManager::AllPanels() { return Live(s_AllPanels); }
std::vector<UIPanelBase*> UIManager::PreloadedPanels() { return Live(s_PreloadedPanels); }
std::vector<UIPanelBase*> UIManager::ShowingPanels() { return Live(s_ShowingPanels); }

// ---- pointer tests ----

bool UIManager::IsOverUI() {
    Vector2 position = engine::EventSystem::PointerPosition();
    s_PointerEventData.pressPosition = position;
    s_PointerEventData.position = position;
    // The hits stay in this shared list after the return; IsOverTargetUI and GetMouseOveredObject
    // read them right after their own call, and the next test replaces them.
    s_RaycastResults.clear();
    for (auto& raycaster : s_Raycasters)
        if (raycaster) raycaster->Raycast(position, s_RaycastResults);
    return !s_RaycastResults.empty();
}

bool UIManager::IsOverTargetUI(const engine::GameObject* element) {
    if (!IsOverUI()) return false;
    // Only the very object that was hit matches; a hit on a child does not count for its parent.
    return std::any_of(s_RaycastResults.begin(), s_RaycastResults.end(),
                       [element](const engine::RaycastResult& r) { return r.gameObject == element; });
}

engine::GameObject* UIManager::GetMouseOveredObject() {
    // Raycasters are asked in list order with the root's own first, so its hits come before those
    // of external ones.
    return IsOverUI() ? s_RaycastResults.front().gameObject : nullptr;
}

void UIManager::AddExternalRaycaster(engine::GraphicRaycaster* raycaster) {
    if (!raycaster) return;
    // Adding the same raycaster twice is ignored, as its hits would otherwise be gathered twice.
    if (std::none_of(s_Raycasters.begin(), s_Raycasters.end(),
                     [raycaster](const auto& r) { return r.Get() == raycaster; }))
        s_Raycasters.emplace_back(raycaster);
}

void UIManager::RemoveExternalRaycaster(engine::GraphicRaycaster* raycaster) {
    if (!raycaster) return;
    std::erase_if(s_Raycasters, [raycaster](const auto& r) { return r.Get() == raycaster; });
}

// ---- properties ----

engine::Canvas* UIManager::RootCanvas() { return s_Instance ? s_Instance->m_RootCanvas.Get() : nullptr; }
RectTransform* UIManager::RootPanel() { return s_Instance ? s_Instance->m_RootPanel.Get() : nullptr; }
engine::Camera* UIManager::WorldCamera() {
    engine::Canvas* canvas = RootCanvas();
    return canvas ? canvas->WorldCamera() : nullptr;
}
engine::GraphicRaycaster* UIManager::GetGraphicRaycaster() {
    return s_Instance ? s_Instance->GetComponent<engine::GraphicRaycaster>() : nullptr;
}
engine::CanvasScaler* UIManager::GetCanvasScaler() {
    return s_Instance ? s_Instance->GetComponent<engine::CanvasScaler>() : nullptr;
}
int UIManager::KeyboardHeight() { return s_Instance ? s_Instance->m_KeyboardHeight : 0; }

// The name is taken by value because the coroutine may outlive the caller's string.
engine::Task<const Font*> UIManager::GetFontAsync(std::string fontName) {
    if (!s_Instance) co_return nullptr;
    co_return co_await s_AssetFontCache.LoadAsync(std::move(fontName));
}

const Font& UIManager::DefaultFont() {
    static const Font builtin{BUILTIN_FONT_NAME};
    if (!s_Instance) return builtin;
    // Fills in the built-in font while the load begun in Awake is pending or after it failed. If
    // that load succeeds later, it replaces this value, so a reference held by a caller then shows
    // the loaded font.
    if (!s_Instance->m_DefaultFont) s_Instance->m_DefaultFont = builtin;
    return *s_Instance->m_DefaultFont;
}

void UIManager::SetEnableSafeAreaFitter(bool on) {
    // The flag is static, so it can be set before a manager exists and is used at the next
    // safe-area update. With a manager present the layer glides to its new anchors.
    s_EnableSafeAreaFitter = on;
    if (s_Instance) s_Instance->UpdateSafeArea(true);
}

// ---- scene panel list ----

void UILoader::Start() {
    // Universal and Mobile entries are loaded, Standalone ones skipped. The loads are not awaited,
    // so they overlap and need not finish in list order.
    for (const UIPanelInfo& info : panelInfos)
        if (info.platform != UIPlatform::Standalone) LoadAsync(info).Forget();
}

// Takes the entry by value, so the coroutine keeps its own copy through the delay and the load.
engine::Task<void> UILoader::LoadAsync(UIPanelInfo info) {
    if (info.loadDelay > 0) co_await engine::DelayScaledAsync(info.loadDelay);
    // Passing false keeps the input blocker down during these loads.
    if (info.preloadOnly) co_await UIManager::PreloadPanelAsync(info.panelName, false);
    else co_await UIManager::ShowAsync(info.panelName, false);
}

}  // namespace game
