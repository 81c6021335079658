/*
 * Builds and fills one list cell for a special event. Create lays out the named children,
 * Initialize finds them by those names, and UpdateContent binds a config to them, as often as the
 * cell is given another event. What the cell shows depends on the shared specialEventData: outside
 * repeat mode the lock overlay bars an event, while in repeat mode the overlay is hidden and the
 * enter button works only for the event that SpecialEventPanel reports as active. A tap on the
 * button opens SpecialEventDetailPanel for the config bound at that moment.
 */
#include "game/events/special/SpecialEventItem.hpp"

#include <algorithm>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/special/SpecialEventDetailPanel.hpp"
#include "game/events/special/SpecialEventPanel.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

engine::Text* SpecialEventItemLabel(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    label->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
    return label;
}

}  // namespace

// The child names are a contract with Initialize, which looks them up by path; a renamed child
// would leave its reference null and its part of the cell unfilled.
SpecialEventItem* SpecialEventItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("SpecialEventItem", parent);
    go->GetRectTransform()->SetSizeDelta({1200, 150});
    SpecialEventItemLabel("NameLabel", go, {-450, 40});
    SpecialEventItemLabel("DescLabel", go, {-450, -20});
    SpecialEventItemLabel("ProgressLabel", go, {150, 40});
    engine::GameObject* bar = engine::GameObject::CreateUI("Progressbar", go);
    bar->GetRectTransform()->SetAnchoredPosition({150, -20});
    bar->AddComponent<engine::Slider>();
    engine::Button* enter = MakeButton("EnterButton", go, "");
    enter->GetGameObject()->GetRectTransform()->SetAnchoredPosition({480, 0});
    // The overlay covers the whole cell, enter button included, and takes its taps.
    engine::GameObject* locked = engine::GameObject::CreateUI("LockedObject", go);
    locked->GetRectTransform()->StretchToParent();
    locked->AddComponent<engine::Image>();
    SpecialEventItemLabel("UnlockInfoLabel", locked, {0, 0});
    // Hidden until UpdateContent decides about the lock.
    locked->SetActive(false);
    // The component is added last, when the children that Initialize searches for already exist.
    return go->AddComponent<SpecialEventItem>();
}

// Runs its body once, whether Awake or UpdateContent gets here first. Without the flag a second
// call would look up the widgets and register the click again.
void SpecialEventItem::Initialize() {
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* go = GetGameObject();
    // The unused pointer parameter only lets the compiler deduce T, since a lambda's template
    // argument is awkward to name at the call.
    auto find = [go]<class T>(const char* path, T*) -> T* {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetComponent<T>() : nullptr;
    };
    m_NameLabel = find("NameLabel", static_cast<engine::Text*>(nullptr));
    m_DescLabel = find("DescLabel", static_cast<engine::Text*>(nullptr));
    m_ProgressLabel = find("ProgressLabel", static_cast<engine::Text*>(nullptr));
    m_UnlockInfoLabel = find("LockedObject/UnlockInfoLabel", static_cast<engine::Text*>(nullptr));
    m_Progressbar = find("Progressbar", static_cast<engine::Slider*>(nullptr));
    m_EnterButton = find("EnterButton", static_cast<engine::Button*>(nullptr));
    m_EnterButtonLabel = find("EnterButton/Label", static_cast<engine::Text*>(nullptr));
    m_LockedObject = go->Find("LockedObject");
    if (m_EnterButton)
        m_EnterListener = m_EnterButton->onClick.AddListener([this] {
            // The listener does not capture a config, so this one registration serves each event
            // the cell is bound to later.
            auto show = ShowDetailAsync();
            show.Forget();
        });
}

// Refills a cell that is switched on again, as progress, lock and active event may have changed
// meanwhile. A cell not yet bound is left alone.
void SpecialEventItem::OnEnable() {
    if (m_Config) UpdateContent(m_Config);
}

// Divides the number of received entries by the number of table rows for the event, so 2 received
// entries over 5 rows give 0.4. The table must be the one of the current mode, because the entries
// themselves are not matched against its rows.
float SpecialEventItem::Progress(const SpecialEventData& data, int eventId,
                                 const std::vector<std::shared_ptr<SpecialEventRewardConfig>>& rewardTable) {
    const auto taken = data.receivedRewardsDict.find(eventId);
    if (taken == data.receivedRewardsDict.end()) return 0;
    const auto rows = std::count_if(rewardTable.begin(), rewardTable.end(),
                                    [eventId](const auto& row) { return row && row->eventId == eventId; });
    // An event without reward rows has nothing to take: 0, not a division by zero.
    if (rows == 0) return 0;
    return static_cast<float>(taken->second.size()) / static_cast<float>(rows);
}

void SpecialEventItem::UpdateContent(std::shared_ptr<SpecialEventConfig> config) {
    Initialize();
    // Stored before the game data check, so that a later OnEnable can fill the cell once the data
    // exists.
    m_Config = std::move(config);
    if (!m_Config || !GameData::current) return;
    const SpecialEventData& data = GameData::current->specialEventData;
    if (m_NameLabel) m_NameLabel->SetText(m_Config->GetName());
    if (m_DescLabel) m_DescLabel->SetText(m_Config->GetDescription());
    bool interactable = true;
    std::string caption = StringExtensions::Translate("进入行动");
    if (data.repeatModeOn) {
        if (m_LockedObject) m_LockedObject->SetActive(false);
        // The active index counts from 0 and event ids from 1: index 2 opens the event with id 3.
        // The other events stay listed, but their button is disabled and carries another caption.
        const bool open = SpecialEventPanel::GetActiveEventIndex() + 1 == m_Config->eventId;
        interactable = open;
        if (!open) caption = StringExtensions::Translate("时空混乱");
    } else {
        // Outside repeat mode the button stays interactable even for a locked event; the overlay
        // is what keeps taps from it. The hint text is set in either case and is seen only with
        // the overlay.
        if (m_LockedObject) m_LockedObject->SetActive(m_Config->isLocked());
        if (m_UnlockInfoLabel) m_UnlockInfoLabel->SetText(m_Config->GetLockedInfo());
    }
    const auto& table =
        data.repeatModeOn ? ConfigLoader::specialEventRepeatModeRewardConfigs() : ConfigLoader::specialEventRewardConfigs();
    const float x = Progress(data, m_Config->eventId, table);
    if (m_Progressbar) m_Progressbar->SetValue(x);
    if (m_ProgressLabel) m_ProgressLabel->SetText(engine::text::Format("{0:P0}", x));
    if (m_EnterButton) m_EnterButton->SetInteractable(interactable);
    if (m_EnterButtonLabel) m_EnterButtonLabel->SetText(caption);
}

engine::Task<void> SpecialEventItem::ShowDetailAsync() {
    // Taken before the wait, because the cell may be bound to another event while the panel is
    // being shown. After the wait only locals are used, so the panel gets the event that was
    // tapped.
    const std::shared_ptr<SpecialEventConfig> config = m_Config;
    if (!config) co_return;
    auto show = UIManager::ShowAsync<SpecialEventDetailPanel>(true);
    SpecialEventDetailPanel* panel = co_await show;
    if (panel) panel->SetEventConfig(config);
}

}  // namespace game
