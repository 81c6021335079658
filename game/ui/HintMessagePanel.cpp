/*
 * Shows short messages through a static entry point that loads and shows one panel on demand, then
 * hands it the text. The panel takes an inactive item from its pool, or makes another when none is
 * free, and runs an opening scale and a delayed fade on it. The end of the fade deactivates the
 * item, and being inactive is what marks it as free for the next message.
 */
#include "game/ui/HintMessagePanel.hpp"

#include "engine/tween/Tween.hpp"
#include "engine/ui/Layout.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

using engine::GameObject;

engine::Ref<HintMessagePanel> HintMessagePanel::s_Instance;

// ---- item ----

engine::CanvasGroup* HintMessageItem::GetCanvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    return m_CanvasGroup.Get();
}

HintMessageItem* HintMessageItem::SetContent(const std::string& content, engine::Color color) {
    if (!contentLabel) contentLabel = GetComponentInChildren<engine::TextBase>(true);
    if (engine::TextBase* label = contentLabel.Get()) {
        label->SetText(content);
        label->SetColor(color);
    }
    return this;
}

HintMessageItem* HintMessageItem::Create(GameObject* parent) {
    GameObject* go = GameObject::CreateUI("HintMessageItem", parent);
    go->GetRectTransform()->SetSizeDelta({900, 60});
    // Messages lie over everything, so neither the group nor the label takes touches meant for
    // what is below.
    go->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    GameObject* labelObject = GameObject::CreateUI("Label", go);
    labelObject->GetRectTransform()->StretchToParent();
    auto* label = labelObject->AddComponent<engine::Text>();
    label->SetRaycastTarget(false);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* item = go->AddComponent<HintMessageItem>();
    item->contentLabel = label;
    return item;
}

// ---- panel ----

void HintMessagePanel::Show(const std::string& content, HintLevel hintLevel) {
    if (content.empty()) return;
    ShowAsync(content, hintLevel).Forget();
}

// The text is taken by value because the coroutine can outlive the caller's string while the panel
// loads.
engine::Task<void> HintMessagePanel::ShowAsync(std::string content, HintLevel hintLevel) {
    if (!s_Instance) {
        co_await UIManager::PreloadPanelAsync<HintMessagePanel>(false);
        // A message that came during the same load may have shown the panel already.
        if (!s_Instance) s_Instance = UIManager::Show<HintMessagePanel>();
    }
    // When the panel could not be shown, the message is dropped.
    if (s_Instance) s_Instance->SetContent(content, hintLevel);
}

engine::Color HintMessagePanel::GetTextColorByHintLevel(HintLevel hintLevel) const {
    switch (hintLevel) {
        case HintLevel::Info:
            return m_InfoColor;
        case HintLevel::Warning:
            return m_WarningColor;
        case HintLevel::Error:
            return m_ErrorColor;
    }
    return engine::Color::White();
}

HintMessagePanel* HintMessagePanel::SetContent(const std::string& content, HintLevel hintLevel) {
    return SetContent(content, GetTextColorByHintLevel(hintLevel));
}

HintMessagePanel* HintMessagePanel::SetContent(const std::string& content, engine::Color color) {
    // With no free item and no working factory there is nothing to show, and the panel is still
    // returned for chaining.
    HintMessageItem* item = GetUsableMsgItem();
    if (!item) return this;
    engine::Transform* transform = item->GetTransform();
    engine::CanvasGroup* group = item->GetCanvasGroup();
    // An item hidden with the panel in mid-fade may still have tweens; left running, the old fade
    // would dim and deactivate the new message.
    engine::Tweens::Kill(transform);
    engine::Tweens::Kill(group);
    // Opens from a wide thin bar; everything runs in real time so a paused game still shows it.
    transform->SetLocalScale({2, 0.1f, 1});
    engine::Tweens::Scale(transform, engine::Vector3::One(), OPEN_SECONDS)
        .SetEase(engine::Ease::OutBack)
        .SetClock(engine::TimeKind::Unscaled);
    item->SetContent(content, color);
    // The callback holds a Ref and tests it, because the item may be destroyed before the fade
    // ends.
    engine::Ref<GameObject> object(item->GetGameObject());
    // The delay runs alongside the opening: open at 0.25 s, fading from 1.5 s, and free again at
    // 2.0 s.
    engine::Tweens::Fade(group, 0, FADE_SECONDS)
        .SetDelay(DEFAULT_DURATION)
        .SetClock(engine::TimeKind::Unscaled)
        .OnComplete([object] {
            if (object) object->SetActive(false);
        });
    return this;
}

// Makes an item under the container, or under the panel itself when there is none. A null result
// is not pooled, so callers must test it.
HintMessageItem* HintMessagePanel::MakeItem() {
    engine::GameObject* parent = container ? container->GetGameObject() : GetGameObject();
    HintMessageItem* item = msgItemPrefab ? msgItemPrefab(parent) : nullptr;
    if (item) m_MsgItemList.emplace_back(item);
    return item;
}

HintMessageItem* HintMessagePanel::GetUsableMsgItem() {
    for (auto& ref : m_MsgItemList) {
        HintMessageItem* item = ref.Get();
        // Destroyed items leave empty Refs in the pool, and active ones still show a message.
        if (!item || item->GetGameObject()->ActiveSelf()) continue;
        // The last fade left the alpha at 0, so it is restored before the item appears.
        item->GetCanvasGroup()->SetAlpha(1);
        // Moving the item to the end places the newest message after the older ones in the layout.
        item->GetGameObject()->SetAsLastSibling();
        item->GetGameObject()->SetActive(true);
        return item;
    }
    // More messages than free items make the pool grow: with three items, a fourth message within
    // 2 seconds adds a fourth.
    HintMessageItem* item = MakeItem();
    if (item) item->GetCanvasGroup()->SetAlpha(1);
    return item;
}

void HintMessagePanel::OnAwake() {
    if (!container)
        if (GameObject* found = GetGameObject()->Find(CONTAINER)) container = found->GetRectTransform();
    for (HintMessageItem* item : GetComponentsInChildren<HintMessageItem>(true)) {
        m_MsgItemList.emplace_back(item);
        item->GetGameObject()->SetActive(false);
    }
    // Items already in the content count towards the minimum: one found means two made, and three
    // or more means none.
    while (static_cast<int>(m_MsgItemList.size()) < MIN_POOL_SIZE) {
        HintMessageItem* item = MakeItem();
        // A failed factory adds nothing to the list, so without this exit the loop would not end.
        if (!item) break;
        item->GetGameObject()->SetActive(false);
    }
}

// Deactivating the items returns them to the pool, so old messages do not reappear with the panel.
// Their tweens are left for SetContent to kill on reuse.
void HintMessagePanel::OnHide() {
    UIPanelBase::OnHide();
    for (auto& item : m_MsgItemList)
        if (item) item->GetGameObject()->SetActive(false);
}

// ---- content ----

namespace {

void BuildHintMessagePanel(GameObject* root) {
    GameObject* box = GameObject::CreateUI(HintMessagePanel::CONTAINER, root);
    box->GetRectTransform()->SetSizeDelta({900, 400});
    auto* layout = box->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Items keep their own 900 by 60 size. With the spacing of 10, five take 340 of the
    // container's 400 height, and a sixth would need 410.
    layout->SetChildControlHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(10);
}

}  // namespace

void RegisterHintMessageContent() { RegisterPanelContent<HintMessagePanel>(BuildHintMessagePanel); }

}  // namespace game
