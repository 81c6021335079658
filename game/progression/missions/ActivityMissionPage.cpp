/*
 * Builds a daily or weekly mission page and keeps its boxes, rows and points bar in step with the
 * game data. OnInit finds the scene parts and starts InitAsync, which hides the page, asks the
 * server for the reward rows and makes a box or a mission row for each entry. OnRefresh starts
 * RefreshAsync, which publishes the point total at once but waits for m_Building to clear before
 * it touches boxes and rows. Both run as unawaited tasks, so a refresh can begin while the build
 * still waits for the server.
 */
#include "game/progression/missions/ActivityMissionPage.hpp"

#include <algorithm>
#include <string>

#include "engine/async/Waits.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/missions/ActivityMissionConfigBase.hpp"
#include "game/progression/missions/ActivityMissionItem.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/missions/ActivityMissionRewardItem.hpp"
#include "game/ui/HintMessagePanel.hpp"

namespace game {

namespace {

struct FetchActivityMissionRewardsParam {
    std::string command = "fetchActivityMissionRewards";
    MissionRaceType raceType{};
};
// Reflection sees just the members listed here, so a field added to the struct has to be added to
// this list as well.
BOOST_DESCRIBE_STRUCT(FetchActivityMissionRewardsParam, (), (command, raceType))

std::vector<int> s_NoList;

bool Holds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The template's copy beside it, under the same parent.
engine::GameObject* CopyOf(engine::GameObject* first, engine::GameObject* (*create)(engine::GameObject*)) {
    // Nothing is cloned: `create` builds a fresh tree, and `first` only supplies the parent.
    return create(first->Parent());
}

}  // namespace

std::vector<int>& ActivityMissionPageBase::receivedList() const {
    // Without game data the shared list is emptied before it is handed out, so anything a caller
    // wrote into it earlier does not leak into the next call.
    if (!GameData::current) return s_NoList = {};
    FlagCollection& flags = GameData::current->flags;
    // The reference points into the live game data, so a change made through it changes the stored
    // flags.
    return raceType() == MissionRaceType::日常 ? flags.dailyMissionRewardReceived : flags.weeklyMissionRewardReceived;
}

std::vector<int>& ActivityMissionPageBase::completedList() const {
    if (!GameData::current) return s_NoList = {};
    FlagCollection& flags = GameData::current->flags;
    return raceType() == MissionRaceType::日常 ? flags.dailyMissionCompletedIndexs : flags.weeklyMissionCompletedIndexs;
}

// Hides through the canvas group instead of deactivating the object: the page stays active but is
// transparent and takes no input. The group is added on first use.
void ActivityMissionPageBase::SetVisible(bool visible) {
    engine::CanvasGroup* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(visible);
    group->SetInteractable(visible);
}

void ActivityMissionPageBase::OnInit() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* t = go->Find(TOTAL_LABEL)) m_TotalActivityLabel = t->GetComponent<engine::Text>();
    if (engine::GameObject* s = go->Find(SLIDER)) m_Slider = s->GetComponent<engine::Slider>();
    // The first child carrying the component becomes the template: it shows entry 0 itself, and
    // its parent receives the boxes for the other entries. The missions below follow the same
    // pattern.
    if (engine::GameObject* boxes = go->Find(BOXES))
        for (engine::GameObject* child : boxes->Children())
            if (child->GetComponent<ActivityMissionRewardItem>()) {
                m_FirstItem = child;
                break;
            }
    if (engine::GameObject* missions = go->Find(MISSIONS))
        for (engine::GameObject* child : missions->Children())
            if (child->GetComponent<ActivityMissionItem>()) {
                m_FirstMissionItem = child;
                break;
            }
    InitAsync().Forget();
}

engine::Task<void> ActivityMissionPageBase::InitAsync() {
    m_Building = true;
    SetVisible(false);
    const MissionRaceType race = raceType();
    // The local table is the fallback: these rows stay in use when the call fails, and a
    // successful reply replaces them entirely.
    ConfigList<ActivityMissionRewardConfig> rows = ConfigLoader::GetActivityRewardConfigs(race);
    auto call = TcbUtil::CallFunctionAsync<ConfigList<ActivityMissionRewardConfig>>(
        "data", FetchActivityMissionRewardsParam{.raceType = race}, true, true);
    JsonResponse<ConfigList<ActivityMissionRewardConfig>> reply = co_await call;
    if (reply.succeed()) {
        rows = std::move(reply.data);
        // The code below dereferences every row, so null entries in the reply are dropped first.
        std::erase(rows, nullptr);
    } else {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
    }

    if (m_FirstItem && !rows.empty()) {
        // The last row sets the scale of the bar, which relies on rows ordered by rising activity.
        // The floor of 1 keeps the division below from dividing by zero.
        const int finalActivity = std::max(rows.back()->activity, 1);
        engine::GameObject* container = m_FirstItem->Parent();
        const float width = container ? container->GetRectTransform()->SizeDelta().x : 0.0f;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            engine::GameObject* box = i == 0 ? m_FirstItem.Get() : CopyOf(m_FirstItem.Get(), &ActivityMissionRewardItem::Create);
            auto* item = box->GetComponent<ActivityMissionRewardItem>();
            item->SetConfig(rows[i], static_cast<int>(i), i + 1 == rows.size(), this);
            // A box sits at its share of the container's width. With width 600 and a last activity
            // of 100, a box at 20 goes to x = 120 and the last one to x = 600.
            box->GetRectTransform()->SetAnchoredPosition(
                {width * static_cast<float>(rows[i]->activity) / static_cast<float>(finalActivity), 0});
            m_RewardItems.emplace_back(item);
        }
        if (m_Slider) {
            m_Slider->SetMinValue(0);
            m_Slider->SetMaxValue(static_cast<float>(rows.back()->activity));
        }
    } else if (m_FirstItem) {
        m_FirstItem->SetActive(false);
    }

    // The lambda captures `this`, so the subscription is tied to the page. It is the one place
    // that writes the bar and the total label; RefreshAsync just sets the value.
    m_CurrentActivity
        .Subscribe([this](const int& total) {
            if (m_Slider) m_Slider->SetValue(static_cast<float>(total));
            if (m_TotalActivityLabel) m_TotalActivityLabel->SetText(std::to_string(total));
        })
        .AddTo(this);

    if (m_FirstMissionItem) {
        // Daily and weekly configs have different types, so they are gathered as base pointers and
        // one loop can build the rows for either race. A mission's position here becomes its row
        // index.
        std::vector<std::shared_ptr<ActivityMissionConfigBase>> missions;
        if (race == MissionRaceType::日常)
            for (const auto& row : MissionManager::dailyMissionConfigs()) missions.push_back(row);
        else
            for (const auto& row : MissionManager::weeklyMissionConfigs()) missions.push_back(row);
        for (std::size_t i = 0; i < missions.size(); ++i) {
            engine::GameObject* row =
                i == 0 ? m_FirstMissionItem.Get() : CopyOf(m_FirstMissionItem.Get(), &ActivityMissionItem::Create);
            auto* item = row->GetComponent<ActivityMissionItem>();
            item->SetConfig(missions[i], static_cast<int>(i), this);
            m_MissionItems.emplace_back(item);
        }
        if (missions.empty()) m_FirstMissionItem->SetActive(false);
    }
    // Cleared only after both item lists are filled, since a waiting RefreshAsync walks them as
    // soon as it sees the flag down.
    m_Building = false;
    SetVisible(true);
}

void ActivityMissionPageBase::OnRefresh() { RefreshAsync().Forget(); }

// Leaves a locked page untouched. Otherwise the tab dots and the total are updated immediately,
// and box states and mission rows follow once the build has ended.
engine::Task<void> ActivityMissionPageBase::RefreshAsync() {
    if (UnlockManager::CheckIsLocked(unlockType())) co_return;
    if (ActivityMissionPanel* panel = UIManager::FindPanel<ActivityMissionPanel>()) panel->RefreshRedDot();
    const int total = ActivityMissionPanel::GetTotalActivityPoint(raceType());
    m_CurrentActivity.SetValue(total);
    while (m_Building) co_await engine::NextFrameAsync();
    // Fetched after the wait, so the reference is not held across a suspension during which the
    // game data could be replaced.
    const std::vector<int>& received = receivedList();
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i) {
        ActivityMissionRewardItem* box = m_RewardItems[i].Get();
        if (!box || !box->config()) continue;
        using State = ActivityMissionRewardItem::ItemState;
        // Points are tested before the received list. With a box at 60, a total of 50 gives
        // CantGet whatever the list holds, while a total of 60 gives Got if the box's index is
        // listed and CanGet if not.
        if (total < box->config()->activity) box->SetState(State::CantGet);
        else box->SetState(Holds(received, static_cast<int>(i)) ? State::Got : State::CanGet);
    }
    for (const auto& row : m_MissionItems)
        if (row) row->Refresh();
}

}  // namespace game
