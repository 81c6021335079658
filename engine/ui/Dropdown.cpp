/*
 * Keeps a list of options with one chosen index, and builds the open list from fresh UI objects on
 * each Show. A click or submit opens it, making a blocker and one toggle per option. A toggle's
 * listener sets the value and then closes the list, while the blocker's button just closes it. The
 * caption is redrawn from the options and the index together, so code that changes either calls
 * RefreshShownValue.
 */
#include "engine/ui/Dropdown.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {
constexpr int LIST_SORTING_ORDER = 30000;  // the open list draws over every panel

// Overriding the sorting gives the layer its own place in the draw order, wherever it hangs in the
// hierarchy.
GameObject* MakeLayer(const std::string& name, GameObject* parent, int sortingOrder) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return go;
}
}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    m_Options = std::move(options);
    // The chosen option may be past the end of a shorter list.
    m_Value = m_Options.empty() ? 0 : std::min(m_Value, static_cast<int>(m_Options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) m_Options.push_back({t, {}});
    // The index stays as it was; the refresh matters when the list was empty, as the caption then
    // goes from blank to the first option.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    int clamped = m_Options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(m_Options.size()) - 1);
    // Compared after clamping: with three options, 7 becomes 2, and if 2 is already chosen there
    // is neither a refresh nor an event.
    if (clamped == m_Value) return;
    m_Value = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue() {
    if (TextBase* caption = m_Caption.Get())
        caption->SetText(m_Options.empty() ? std::string() : m_Options[static_cast<std::size_t>(m_Value)].text);
}

void Dropdown::Show() {
    if (m_List || !IsActiveAndEnabled() || !IsInteractable()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    // One order below the list, 29999 against 30000, so the blocker takes taps beside the list but
    // not those on its items.
    GameObject* blocker = MakeLayer("Blocker", root ? root->GetGameObject() : GetGameObject(), LIST_SORTING_ORDER - 1);
    blocker->GetRectTransform()->StretchToParent();
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    m_ListListeners.push_back(blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); }));
    m_Blocker = blocker;

    GameObject* list = MakeLayer("Dropdown List", GetGameObject(), LIST_SORTING_ORDER);
    Vector2 size = GetRectTransform()->Size();
    auto* listRect = list->GetRectTransform();
    listRect->SetAnchorMin({0, 0});
    listRect->SetAnchorMax({1, 0});
    listRect->SetPivot({0.5f, 1});
    // Anchored to the bottom edge with its pivot on top, the list hangs below the dropdown. Four
    // options at a height of 30 make it 120 high, and item 2 starts at -60.
    listRect->SetSizeDelta({0, size.y * static_cast<float>(m_Options.size())});
    listRect->SetAnchoredPosition({0, 0});
    list->AddComponent<Image>();
    m_List = list;
    for (std::size_t i = 0; i < m_Options.size(); ++i) {
        GameObject* item = GameObject::CreateUI("Item " + std::to_string(i) + ": " + m_Options[i].text, list);
        auto* rt = item->GetRectTransform();
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, size.y});
        rt->SetAnchoredPosition({0, -size.y * static_cast<float>(i)});
        item->AddComponent<Image>();
        auto* toggle = item->AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == m_Value);
        int index = static_cast<int>(i);
        // The toggle's new state is ignored: tapping the chosen item switches it off, yet still
        // picks the same index and closes the list.
        m_ListListeners.push_back(toggle->onValueChanged.AddListener([this, index](bool) {
            SetValue(index);
            Hide();
        }));
        GameObject* label = GameObject::CreateUI("Item Label", item);
        label->GetRectTransform()->StretchToParent();
        auto* text = label->AddComponent<Text>();
        text->SetText(m_Options[i].text);
        text->SetRaycastTarget(false);
    }
}

void Dropdown::Hide() {
    // Gone from sight and touch at once; the objects themselves go at the end of the frame.
    m_ListListeners.clear();
    for (Ref<GameObject>* r : {&m_List, &m_Blocker})
        if (GameObject* g = r->Get()) {
            g->SetActive(false);
            Object::Destroy(g);
            // With the refs empty, IsExpanded is false at once and a second Hide finds nothing to
            // do.
            r->Reset();
        }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) Show();
}

void Dropdown::OnSubmit() { Show(); }

void Dropdown::OnDisable() {
    // Under a root canvas the blocker is not a child of this object, so it would stay and catch
    // taps if it were not removed here.
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
