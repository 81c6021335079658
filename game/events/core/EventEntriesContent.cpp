#include "game/events/core/EventEntriesContent.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/events/core/EventPanelsContent.hpp"
#include "game/events/core/MAFEntry.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
using engine::GameObject;

// Hides the panel it sits in when its button is clicked.
class ClosePanelButton : public engine::Component {
protected:
    void Awake() override {
        m_Click = GetGameObject()->GetComponent<engine::Button>()->onClick.AddListener([this] {
            if (auto* panel = GetGameObject()->GetComponentInParent<UIPanelBase>()) panel->HideSelf();
        });
    }

private:
    engine::Subscription m_Click;
};

// A panel with a close button until its pages come with their own content.
template <class T>
void RegisterEventPanel() {
    RegisterPanelContent<T>([](GameObject* root) {
        MakeButton("CloseButton", MakeWindow(root), "关闭")->GetGameObject()->AddComponent<ClosePanelButton>();
    });
}

template <class T>
void AddEntry(GameObject* parent, float x) {
    engine::Button* button = MakeButton(PanelName<T>(), parent, "");
    button->GetGameObject()->GetRectTransform()->SetAnchoredPosition({x, 0});
    engine::Text* label = MakeLabel("DurationLabel", button->GetGameObject(), "");
    GameObject* dot = GameObject::CreateUI("RedDot", button->GetGameObject());
    T* entry = button->GetGameObject()->template AddComponent<T>();
    entry->m_DurationLabel = label;
    entry->m_EntryRedDots = {dot->AddComponent<RedDot>()};
}

const engine::ResetHook s_EventEntriesContentReset{"EventEntries", &ResetEventEntries};
}  // namespace

void RegisterEventPanelContent() {
    RegisterEventTabPanelsContent();
    RegisterEventPanel<MAFPanel>();
    RegisterFestivalContent();
}

GameObject* BuildEventEntries(GameObject* parent) {
    GameObject* entries = GameObject::CreateUI("EventEntries", parent);
    // One row across the map, clear of the side items on the right and of the screen's centre, where
    // a battle's controls stand.
    AddEntry<TimedActivity01Entry>(entries, -820);
    AddEntry<TimedActivity02Entry>(entries, -600);
    AddEntry<TA03Entry>(entries, -380);
    AddEntry<TA04Entry>(entries, -160);
    AddEntry<SOAEntry>(entries, 160);
    AddEntry<MAFEntry>(entries, 380);
    return entries;
}

void ResetEventEntries() {
    TimedActivity01Entry::ResetState();
    TA03Entry::ResetState();
    TA04Entry::ResetState();
    SOAEntry::ResetState();
    MAFEntry::ResetState();
}

}  // namespace game
