/*
 * Builds in code the object trees that the panel framework instantiates by name, plus small
 * factories for labels, buttons, toggles and windows. RegisterUIFrameworkContent stores BuildRoot
 * under the root's address; nothing of the root exists until that address is instantiated.
 * BuildRoot then makes the canvas, the four panel layers, the guide mask and the blocker, and adds
 * the UIManager last.
 */
#include "game/ui/UIContent.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/guide/GuideMask.hpp"

namespace game {

namespace {

engine::GameObject* Stretched(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->StretchToParent();
    return go;
}

// Full-screen touch catcher with a hidden spinner and hint; drawn over every layer.
void BuildBlocker(engine::GameObject* root) {
    engine::GameObject* blocker = Stretched("UIBlocker", root);
    // The image is opaque black; how dark it looks is left to the canvas group, which fades the
    // image and the hint together.
    blocker->AddComponent<engine::Image>()->SetColor({0, 0, 0, 1});
    blocker->AddComponent<engine::CanvasGroup>();
    engine::GameObject* hint = engine::GameObject::CreateUI("Hint", blocker);
    engine::GameObject* icon = engine::GameObject::CreateUI("Loading", hint);
    icon->GetRectTransform()->SetSizeDelta({64, 64});
    icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* label = engine::GameObject::CreateUI("Label", hint);
    label->GetRectTransform()->SetAnchoredPosition({0, -60});
    label->GetRectTransform()->SetSizeDelta({400, 40});
    label->AddComponent<engine::Text>()->SetRaycastTarget(false);
    // Added after the canvas group and the "Hint" tree, so these already exist when the component
    // wakes.
    blocker->AddComponent<UIBlocker>();
}

engine::GameObject* BuildRoot(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI(UI_ROOT_ADDRESS, parent);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetMatchWidthOrHeight(1);
    root->AddComponent<engine::GraphicRaycaster>();
    // UIManager::Awake finds "PanelRoot" and its four children by these paths. Rename one and that
    // layer stays null: Show then leaves such panels directly under "PanelRoot" instead of in
    // their layer.
    engine::GameObject* panelRoot = Stretched("PanelRoot", root);
    // Back to front; the manager never reorders them.
    for (const char* layer : {"Fixed", "Normal", "Popup", "Top"}) Stretched(layer, panelRoot);
    // Over every panel, under the blocker.
    GuideMask::Build(root);
    BuildBlocker(root);
    // Has to come last: UIManager::Awake looks up the canvas, the raycaster and the layer objects,
    // and keeps null for what is not there yet.
    root->AddComponent<UIManager>();
    return root;
}

}  // namespace

void RegisterUIFrameworkContent() {
    engine::Content::Register(UI_ROOT_ADDRESS, BuildRoot);
    RegisterPanelContent<EmptyPanel>();
    RegisterMessageBoxContent();
    RegisterHintMessageContent();
}

engine::Text* MakeLabel(const std::string& name, engine::GameObject* parent, const std::string& text) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({200, 80});
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    // The label takes no touches, so a press on the caption lands on the button's own image.
    MakeLabel("Label", go, caption);
    return button;
}

engine::Toggle* MakeToggle(const std::string& name, engine::GameObject* parent, const std::string& caption, bool isOn) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({200, 80});
    go->AddComponent<engine::Image>();
    auto* toggle = go->AddComponent<engine::Toggle>();
    // Sets the starting state without raising the change event, so building a toggle does not look
    // like a user's switch.
    toggle->SetIsOnWithoutNotify(isOn);
    MakeLabel("Label", go, caption);
    return toggle;
}

engine::GameObject* MakeWindow(engine::GameObject* panel, engine::Vector2 size) {
    engine::GameObject* window = engine::GameObject::CreateUI("Window", panel);
    window->GetRectTransform()->SetSizeDelta(size);
    return window;
}

}  // namespace game
