/*
 * Shows a row of travel maps, of which one is open at a time, and a detail box with the rewards of
 * the map tapped. FetchMapId asks the backend for the open map on each show and keeps it in the
 * static currentMapId, which both RefreshEntries and the detail box read. ShowDetail turns a
 * tapped entry into a map id, fills the box through SetData, moves it to the entry and shows it;
 * from there StartEvent begins the drive. The reward table is loaded on first use and shared by
 * later calls. Listeners and timers that OnShow creates are released in OnHide.
 */
#include "game/events/travel/TA03TravelPlatformPanel.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

// Constructed at static initialization with the address of Reset, which clears the state shared
// between panels.
const engine::ResetHook s_TA03Reset{"TA03TravelPlatformPanel", &TA03TravelPlatformPanel::Reset};
// Records that a load was tried, which an empty table alone could not tell.
bool s_TA03RewardsLoaded = false;

// The payload of FetchMapId. Both fields must stay in the describe list below to be visible to
// reflection.
struct TA03FetchMapIdRequest {
    std::string command = "ta03";
    std::string operation = "fetchMapId";
};
BOOST_DESCRIBE_STRUCT(TA03FetchMapIdRequest, (), (command, operation))

}  // namespace

// ---- TA03TravelDetailDisplay

void TA03TravelDetailDisplay::Awake() {
    engine::GameObject* go = GetGameObject();
    m_EnterButton = SceneObjectExtensions::FindComponent<engine::Button>(go, ENTER_BUTTON);
    m_EnterButtonLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(go, std::string(ENTER_BUTTON) + "/Label");
    m_PrefabSpawner = go->FindChild(REWARDS);
    if (m_EnterButton) m_EnterClick = m_EnterButton->onClick.AddListener([this] { StartEvent(); });
}

// Rebuilds the box for one map: old cells go, new ones are made from the reward rows, then the
// button and the hiding timer are set. It does not show the box; ShowDetail does that afterwards.
TA03TravelDetailDisplay* TA03TravelDetailDisplay::SetData(int mapId) {
    m_CurrentMapId = mapId;
    if (m_PrefabSpawner) {
        for (const auto& item : m_RewardItems)
            if (item) {
                // Hidden before it is destroyed, so that an old cell is not seen beside the new
                // ones even if its object outlives this call.
                item->GetGameObject()->SetActive(false);
                engine::Object::Destroy(item->GetGameObject());
            }
    }
    m_RewardItems.clear();
    // Stays null without game data or without an entry for the map, and then no reward is marked
    // as received. It points into the dictionary and is used only within this call.
    const std::vector<int>* received = nullptr;
    if (GameData::current) {
        const auto& dict = GameData::current->TA03Data.travelRewardsReceivedDict;
        if (auto it = dict.find(mapId); it != dict.end()) received = &it->second;
    }
    for (const auto& row : TA03TravelPlatformPanel::LoadRewardConfigs()) {
        if (!row || row->eventId != mapId) continue;
        // Receipt is recorded by row index, so the rewards of one row carry the same mark.
        const bool got = received && std::find(received->begin(), received->end(), row->index) != received->end();
        for (const Reward& reward : row->rewards) {
            if (!m_PrefabSpawner) break;
            RewardItem* cell = RewardItem::Create(m_PrefabSpawner.Get());
            cell->SetReward(reward);
            cell->SetHasGot(got);
            m_RewardItems.emplace_back(cell);
        }
    }
    // A closed map can still be looked at with its rewards, but its button is disabled and
    // captioned as locked. While currentMapId is -1, this holds for all maps that ShowDetail can
    // pass.
    const bool open = mapId == TA03TravelPlatformPanel::currentMapId;
    if (m_EnterButton) m_EnterButton->SetInteractable(open);
    if (m_EnterButtonLabel) m_EnterButtonLabel->SetText(StringExtensions::Translate(open ? "进入" : "未解锁"));
    // Drops the timer of the map shown before; otherwise it could hide the box too early for the
    // new one.
    m_Timer.Dispose();
    // The callback tests this reference before use, as the box may be destroyed before the time is
    // up.
    engine::Ref<TA03TravelDetailDisplay> self(this);
    m_Timer = engine::Timer::Once(engine::TimeKind::Scaled, AUTO_HIDE_SECONDS, [self] {
        if (self) UIPanelExtension::Hide(self->GetGameObject());
    });
    return this;
}

// Does not check the map itself; SetData has left the button interactable only for the open one.
void TA03TravelDetailDisplay::StartEvent() {
    UIPanelExtension::Hide(GetGameObject());
    DrivingGameManager::StartGame(DrivingGameMode::Travel);
}

// ---- TA03TravelPlatformPanel

// No map is today's before the first successful fetch, so no map can be entered.
void TA03TravelPlatformPanel::Reset() {
    // Lets LoadRewardConfigs try again if the table is still empty. Rows already loaded stay in
    // use.
    s_TA03RewardsLoaded = false;
    currentMapId = -1;
}

// Loads only if no load was tried and the table is empty. The flag is set even when nothing came
// back, so a failed load is not repeated at each call but waits for Reset.
const std::vector<std::shared_ptr<TA03TravelRewardConfig>>& TA03TravelPlatformPanel::LoadRewardConfigs() {
    if (!s_TA03RewardsLoaded && rewardConfigs.empty()) {
        if (auto rows = ConfigLoader::Load<TA03TravelRewardConfig>()) rewardConfigs = std::move(*rows);
        s_TA03RewardsLoaded = true;
    }
    return rewardConfigs;
}

// Returns the first row that matches both the map and the index, or null if there is none.
std::shared_ptr<TA03TravelRewardConfig> TA03TravelPlatformPanel::GetRewardConfig(int mapId, int index) {
    for (const auto& row : LoadRewardConfigs())
        if (row && row->eventId == mapId && row->index == index) return row;
    return nullptr;
}

// Counts down to the next local midnight. At 21:30:15 the day is 77415 seconds old, which leaves
// 8985 and gives "02:29:45". Exactly at midnight it shows zero instead of 24 hours.
std::string TA03TravelPlatformPanel::NextUpdateText(const engine::text::DateTime& localNow) {
    const std::int64_t ofDay = localNow.TimeOfDay().Ticks() / engine::text::TimeSpan::TICKS_PER_SECOND;
    const std::int64_t left = ofDay == 0 ? 0 : 24 * 3600 - ofDay;
    return engine::text::Format("{0:00}:{1:00}:{2:00}", static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60),
                                static_cast<int>(left % 60));
}

void TA03TravelPlatformPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_PointCountLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(root, POINT_COUNT_LABEL);
    m_TimeTitle = SceneObjectExtensions::FindComponent<engine::TextBase>(root, TIME_TITLE);
    m_NextUpdateLabel = SceneObjectExtensions::FindComponent<engine::TextBase>(root, NEXT_UPDATE_LABEL);
    m_DetailDisplay = SceneObjectExtensions::FindComponent<TA03TravelDetailDisplay>(root, DETAIL_DISPLAY);
    engine::GameObject* entries = root->Find(ENTRIES);
    // Each pass adds one element to each vector, null if the widget is missing, so that index i
    // means the same entry in all of them. Without the entries object they stay empty.
    for (int i = 0; entries && i < MAP_COUNT; ++i) {
        const std::string name = "Entry" + std::to_string(i);
        auto* button = SceneObjectExtensions::FindComponent<engine::Button>(entries, name);
        m_EntryButtons.emplace_back(button);
        m_DetailDisplayRoots.emplace_back(entries->Find(name + "/DetailRoot"));
        m_EntryRedDots.emplace_back(SceneObjectExtensions::FindComponent<RedDot>(entries, name + "/RedDot"));
        m_EntryAnimators.emplace_back(button ? button->GetGameObject()->GetComponent<engine::Animator>() : nullptr);
        // Captures i by value, so each button keeps its own index after the loop has moved on.
        if (button) m_Clicks.push_back(button->onClick.AddListener([this, i] { ShowDetail(i); }));
    }
    if (m_DetailDisplay) UIPanelExtension::Hide(m_DetailDisplay->GetGameObject());
}

void TA03TravelPlatformPanel::OnShow() {
    UIPanelBase::OnShow();
    // Not awaited: the panel appears at once, and the entries are refreshed when the reply comes.
    FetchMapId().Forget();
    m_ItemDataChangedListener = DataBridge::itemDataNotifier.Subscribe([this](const auto&) {
        if (m_PointCountLabel) m_PointCountLabel->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(BOTTLE_FOG_ID)));
    });
    // Refreshes once a second so that the time left moves on. It runs on unscaled time, apart from
    // the game's time scale.
    m_TextRefresher = engine::Timer::Every(engine::TimeKind::Unscaled, 1, [this](std::int64_t) { Refresh(); });
}

// Ends the subscription and the timer from OnShow, so a hidden panel is not updated, and closes
// the detail box so that it is not still open at the next show.
void TA03TravelPlatformPanel::OnHide() {
    UIPanelBase::OnHide();
    m_ItemDataChangedListener.Dispose();
    m_TextRefresher.Dispose();
    if (m_DetailDisplay) UIPanelExtension::Hide(m_DetailDisplay->GetGameObject());
}

void TA03TravelPlatformPanel::OnRefresh() {
    const auto& duration = TA03Entry::duration();
    if (m_TimeTitle)
        m_TimeTitle->SetText(engine::text::Format("{0}月{1}日-{2}月{3}日 {4}", duration.startTime.Month(), duration.startTime.Day(),
                                                  duration.endTime.Month(), duration.endTime.Day(),
                                                  duration.endTime.ToString("HH:mm")));
    if (m_NextUpdateLabel)
        m_NextUpdateLabel->SetText(NextUpdateText(
            engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow(), engine::Clock::LocalOffsetMinutes())));
}

// Entry i stands for map i + 1, so with currentMapId 3 the entry at index 2 gets the red dot and a
// running animation. The others are frozen at speed 0, and with -1 that is true of all.
void TA03TravelPlatformPanel::RefreshEntries() {
    for (std::size_t i = 0; i < m_EntryButtons.size(); ++i) {
        const bool today = static_cast<int>(i) + 1 == currentMapId;
        if (i < m_EntryRedDots.size() && m_EntryRedDots[i]) m_EntryRedDots[i]->SetIsShow(today);
        if (i < m_EntryAnimators.size() && m_EntryAnimators[i]) m_EntryAnimators[i]->SetSpeed(today ? 1.0f : 0.0f);
    }
}

engine::Task<void> TA03TravelPlatformPanel::FetchMapId() {
    // The panel may be destroyed during the wait, so it is reached through a reference that can be
    // tested afterwards.
    engine::Ref<TA03TravelPlatformPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<int>("activity", TA03FetchMapIdRequest{}, true, true);
    auto reply = co_await call;
    // A failed call leaves currentMapId as it was, so a map known from an earlier fetch stays
    // open.
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Static, so it is stored even if this panel is gone, and set first because RefreshEntries
    // reads it.
    currentMapId = reply.data;
    if (self) self->RefreshEntries();
    if (GameData::current) GameData::current->TA03Data.isNewFeature = false;
}

// Turns the zero-based entry into a map id: index 0 shows map 1. Without an anchor the box still
// opens, at the place where it last stood.
void TA03TravelPlatformPanel::ShowDetail(int index) {
    if (!m_DetailDisplay || index < 0 || index >= MAP_COUNT) return;
    m_DetailDisplay->SetData(index + 1);
    engine::GameObject* anchor =
        static_cast<std::size_t>(index) < m_DetailDisplayRoots.size() ? m_DetailDisplayRoots[static_cast<std::size_t>(index)].Get() : nullptr;
    if (anchor)
        m_DetailDisplay->GetGameObject()->GetTransform()->SetPosition(anchor->GetTransform()->Position());
    // Shown last, after content and position are set, so the box does not appear with the former
    // map's data.
    UIPanelExtension::Show(m_DetailDisplay->GetGameObject());
}

}  // namespace game
