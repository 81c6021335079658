/*
 * Shows one special event and drives its run: texts, reward cells and buttons are filled from the
 * config passed to SetEventConfig and from the shared GameData::current->specialEventData. OnAwake
 * must have found the widgets by path before SetEventConfig can fill them, and a missing widget is
 * skipped. The buttons lead to StartEvent, which writes the run into the shared data before it
 * starts the drive, or to ResetEvent, which changes the data and then calls SetEventConfig again
 * to redraw. OnShow and OnHide form a pair that stops and releases the car.
 */
#include "game/events/special/SpecialEventDetailPanel.hpp"

#include <algorithm>

#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

void SetDetailButtonShown(engine::Button* button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

// Does nothing outside a drive or when there is no car, so OnShow and OnHide can call it whether
// or not a drive is running.
void SetDetailCarMoveable(bool moveable) {
    if (!DrivingGameManager::isDriving) return;
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(moveable);
}

}  // namespace

// The flags stand in the order close, start, reset, resume. With currentEventId 2 and eventId 3
// the first case gives close and start; with both 3 the result is close alone during a drive, and
// reset plus continue outside one. The first case does not look at isDriving.
SpecialEventDetailPanel::Buttons SpecialEventDetailPanel::ButtonsFor(int currentEventId, int eventId, bool isDriving) {
    if (currentEventId != eventId) return {true, true, false, false};
    if (isDriving) return {true, false, false, false};
    return {false, false, true, true};
}

void SpecialEventDetailPanel::OnAwake() {
    engine::GameObject* go = GetGameObject();
    // Both helpers return null when the path or the component is absent, which is why each later
    // use of a widget is guarded.
    auto button = [go](const char* path) -> engine::Button* {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    auto label = [go](const char* path) -> engine::Text* {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetComponent<engine::Text>() : nullptr;
    };
    m_NameLabel = label("Window/NameLabel");
    m_DescLabel = label("Window/DescLabel");
    // No listener is added for this button here; its closing behaviour is the HidePanelOnClick
    // component attached in BuildSpecialEventDetailPanel.
    m_CloseButton = button("Window/CloseButton");
    m_StartButton = button("Window/StartButton");
    m_ResetButton = button("Window/ResetButton");
    m_ContinueButton = button("Window/ContinueButton");
    m_RewardItemRoot = go->Find("Window/RewardItems");
    // Start and continue share StartEvent, which tells a new run from a resumed one by comparing
    // event ids.
    if (m_StartButton) m_Listeners.push_back(m_StartButton->onClick.AddListener([this] { StartEvent(); }));
    if (m_ContinueButton) m_Listeners.push_back(m_ContinueButton->onClick.AddListener([this] { StartEvent(); }));
    if (m_ResetButton) m_Listeners.push_back(m_ResetButton->onClick.AddListener([this] { ResetEvent(); }));
}

void SpecialEventDetailPanel::OnShow() {
    UIPanelBase::OnShow();
    SetDetailCarMoveable(false);
}

void SpecialEventDetailPanel::OnHide() {
    SetDetailCarMoveable(true);
    UIPanelBase::OnHide();
}

// The config is stored even when there is no game data, but then the labels, buttons and rewards
// keep their former state. A null config also returns early, leaving m_CurrentConfigEventId at its
// last value.
SpecialEventDetailPanel* SpecialEventDetailPanel::SetEventConfig(std::shared_ptr<SpecialEventConfig> config) {
    m_CurrentEventConfig = std::move(config);
    if (!m_CurrentEventConfig || !GameData::current) return this;
    m_CurrentConfigEventId = m_CurrentEventConfig->eventId;
    if (m_NameLabel) m_NameLabel->SetText(m_CurrentEventConfig->GetName());
    if (m_DescLabel) m_DescLabel->SetText(m_CurrentEventConfig->GetDescription());
    const Buttons shown = ButtonsFor(GameData::current->specialEventData.currentEventId, m_CurrentConfigEventId,
                                     DrivingGameManager::isDriving);
    SetDetailButtonShown(m_CloseButton.Get(), shown.close);
    SetDetailButtonShown(m_StartButton.Get(), shown.start);
    SetDetailButtonShown(m_ResetButton.Get(), shown.reset);
    SetDetailButtonShown(m_ContinueButton.Get(), shown.resume);
    FillRewards();
    return this;
}

// Needs a non-null GameData::current, which SetEventConfig has checked. Rows of the event are
// flattened into one cell per reward, then the cells are bound to pooled items.
void SpecialEventDetailPanel::FillRewards() {
    const SpecialEventData& data = GameData::current->specialEventData;
    const auto& table =
        data.repeatModeOn ? ConfigLoader::specialEventRepeatModeRewardConfigs() : ConfigLoader::specialEventRewardConfigs();
    // Maps an event id to the row indexes already received; an event without an entry has received
    // nothing.
    const auto taken = data.receivedRewardsDict.find(m_CurrentConfigEventId);
    struct Cell {
        Reward reward;
        bool got;
    };
    std::vector<Cell> cells;
    for (const auto& row : table) {
        if (!row || row->eventId != m_CurrentConfigEventId) continue;
        const bool got = taken != data.receivedRewardsDict.end() &&
                         std::find(taken->second.begin(), taken->second.end(), row->index) != taken->second.end();
        // Rewards of one row share its mark: a received row with three rewards gives three marked
        // cells.
        for (const Reward& reward : row->rewards) cells.push_back({reward, got});
    }
    if (!m_RewardItemRoot) return;
    while (m_RewardItemPool.size() < cells.size()) m_RewardItemPool.push_back(RewardItem::Create(m_RewardItemRoot.Get()));
    // The pool only grows, and m_RewardItems lists just the part in use. With 8 pooled items and 5
    // cells, items 0 to 4 are bound and items 5 to 7 are switched off for later use.
    m_RewardItems.clear();
    for (std::size_t i = 0; i < m_RewardItemPool.size(); ++i) {
        RewardItem* item = m_RewardItemPool[i];
        const bool used = i < cells.size();
        item->GetGameObject()->SetActive(used);
        if (!used) continue;
        item->SetReward(cells[i].reward);
        item->SetHasGot(cells[i].got);
        m_RewardItems.push_back(item);
    }
}

void SpecialEventDetailPanel::StartEvent() {
    if (!m_CurrentEventConfig || !GameData::current) return;
    SpecialEventData& data = GameData::current->specialEventData;
    // Here -1 counts as no run. Continuing the same event skips the reset, so its run data is
    // kept.
    if (data.currentEventId != -1 && data.currentEventId != m_CurrentConfigEventId) data.Reset();
    DrivingGameManager::specialEventId = m_CurrentConfigEventId;
    // Written after the possible Reset, so the reset cannot overwrite the new id, and before the
    // upload, so the upload comes after the change.
    data.currentEventId = m_CurrentConfigEventId;
    HideSelf();
    DrivingGameManager::UploadSpecialEventData(false);
    DrivingGameManager::StartGame(DrivingGameMode::SpeciaEvent);
}

void SpecialEventDetailPanel::ResetEvent() {
    MessageBox::Show(StringExtensions::Translate("重置事件"), StringExtensions::Translate("重置事件确认"), [this] {
        if (!GameData::current) return;
        GameData::current->specialEventData.Reset();
        DrivingGameManager::UploadSpecialEventData(false);
        // The argument is a copy of the shared pointer, so moving it into the same member inside
        // SetEventConfig does not lose the event. The buttons are then chosen again from the data
        // after Reset.
        SetEventConfig(m_CurrentEventConfig);
    });
}

}  // namespace game
