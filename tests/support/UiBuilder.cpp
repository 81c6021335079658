#include "tests/support/UiBuilder.hpp"

#include "engine/core/Transform.hpp"

namespace testsupport {

using namespace engine;

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateUI(name);
    go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    go->GetComponent<Canvas>()->UpdateRootRect();
    return go;
}

GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = go->GetRectTransform();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return go;
}

Text* AddLabel(GameObject* parent, const std::string& text) {
    GameObject* go = GameObject::CreateUI("Label", parent);
    go->GetRectTransform()->StretchToParent();
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetRaycastTarget(false);
    return t;
}

Button* MakeButton(const std::string& name, GameObject* parent, const std::string& label, Vector2 centre,
                   Vector2 size) {
    GameObject* go = MakeRect(name, parent, centre, size);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    AddLabel(go, label);
    return b;
}

Toggle* MakeToggle(const std::string& name, GameObject* parent, Vector2 centre) {
    GameObject* go = MakeRect(name, parent, centre, {80, 80});
    go->AddComponent<Image>();
    return go->AddComponent<Toggle>();
}

}  // namespace testsupport
