// Content of the panel framework: the user-interface root kept across scenes, and the factories
// under which panel classes register their object trees by class name.
#pragma once

#include <functional>
#include <string>

#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

inline constexpr const char* UI_ROOT_ADDRESS = "UIRoot";

// Registers the framework's content (the root, EmptyPanel, the message box and the hint toasts). Engine::Reset drops
// registrations, so start-up and test set-up call it again.
void RegisterUIFrameworkContent();

// A full-screen panel object under `parent`. The panel component is added after `build` made the
// children, so the panel wakes with its tree complete; `wire` then sets the panel's content fields.
template <class T>
void RegisterPanelContent(std::function<void(engine::GameObject* root)> build = {},
                          std::function<void(T* panel)> wire = {}) {
    const std::string& name = PanelName<T>();
    engine::Content::Register(name, [name, build, wire](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
        root->GetRectTransform()->StretchToParent();
        if (build) build(root);
        T* panel = root->AddComponent<T>();
        if (wire) wire(panel);
        return root;
    });
}

// A label that takes no touches.
engine::Text* MakeLabel(const std::string& name, engine::GameObject* parent, const std::string& text);
// A button with a "Label" child showing `caption`.
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption);

// A toggle with a "Label" child showing `caption`.
engine::Toggle* MakeToggle(const std::string& name, engine::GameObject* parent, const std::string& caption,
                           bool isOn = false);
// A text input with its "Text" child.
template <class T = engine::InputField>
T* MakeInputField(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({400, 60});
    go->AddComponent<engine::Image>();
    T* field = go->AddComponent<T>();
    field->SetTextComponent(MakeLabel("Text", go, ""));
    return field;
}

// The object of a sub-panel of class T under `parent`: named after the class, covering the parent,
// inactive until shown.
template <class T>
engine::GameObject* MakeSubPanelObject(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(PanelName<T>(), parent);
    go->GetRectTransform()->StretchToParent();
    go->SetActive(false);
    return go;
}

// A "Window" child of `panel`, the part that scales in and out.
engine::GameObject* MakeWindow(engine::GameObject* panel, engine::Vector2 size = {600, 400});

}  // namespace game
