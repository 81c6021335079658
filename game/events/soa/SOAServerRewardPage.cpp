/*
 * Combines the mission table, the last fetched top progress and the live game data into the page's
 * rows and its red dots. Showing the page awaits a fetch and then refreshes the rows, while the
 * red dot checks read the stored snapshot and never fetch. The per-type lists live in statics
 * shared by page and checks until Reset drops them.
 */
#include "game/events/soa/SOAServerRewardPage.hpp"

#include <limits>
#include <map>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/SOAData.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/soa/SOAServerMissionConfig.hpp"
#include "game/events/soa/SOAServerMissionItem.hpp"
#include "game/modes/edge_zone/EdgeZoneType.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

const engine::ResetHook s_SOAServerReset{"SOAServerRewardPage", &SOAServerRewardPage::Reset};

struct SOAServerFetchParams {
    std::string command = "soa";
    std::string operation = "fetchTopProgress";
};
// A member left out of this list is invisible to Boost.Describe, so a new request field has to be
// added here too.
BOOST_DESCRIBE_STRUCT(SOAServerFetchParams, (), (command, operation))

constexpr std::uint64_t SOA_DAMAGE_UNIT = 1'000'000;

}  // namespace

// ---- rules

const SOAServerRewardPage::ConfigRows& SOAServerRewardPage::serverMissionConfigs() {
    return ConfigLoader::Shared<SOAServerMissionConfig>();
}

const std::vector<SOAServerRewardPage::ConfigRows>& SOAServerRewardPage::serverMissionConfigLists() {
    // Callers get a reference into the static, so it must not be kept across Reset, which clears
    // the lists.
    if (!s_ListsBuilt) {
        s_ServerMissionConfigLists = soamission::ListsByType(serverMissionConfigs(), TYPE_COUNT);
        s_ListsBuilt = true;
    }
    return s_ServerMissionConfigLists;
}

void SOAServerRewardPage::Reset() {
    s_ServerMissionConfigLists.clear();
    // Has to go with the clear: were the flag left true, later calls would return the emptied
    // vector instead of rebuilding it.
    s_ListsBuilt = false;
}

SOAData* SOAServerRewardPage::soaData() { return GameData::current ? &GameData::current->SOAData : nullptr; }

int SOAServerRewardPage::GetTopProgress(SOAServerMissionType missionType) {
    const SOAData* data = soaData();
    if (!data) return 0;
    auto it = data->serverTopProgressDict.find(missionType);
    return it == data->serverTopProgressDict.end() ? 0 : it->second;
}

int SOAServerRewardPage::DamageInMillions(std::uint64_t damage) {
    // Whole millions only: 2,999,999 damage gives 2. The cap is compared in 64 bits, before the
    // cast, so a huge value ends at 2,147,483,647 instead of wrapping.
    const std::uint64_t millions = damage / SOA_DAMAGE_UNIT;
    constexpr auto top = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return static_cast<int>(millions > top ? top : millions);
}

int SOAServerRewardPage::GetSelfProgress(SOAServerMissionType missionType) {
    const GameData* data = GameData::current.get();
    if (!data) return 0;
    switch (missionType) {
    case SOAServerMissionType::深度探测: return data->topChapter;
    case SOAServerMissionType::全力一击: return DamageInMillions(data->statData.maxSTSDamage);
    case SOAServerMissionType::冰冻三尺: {
        auto it = data->flags.edgeZoneProgressDict.find(EdgeZoneType::极寒区域);
        if (it == data->flags.edgeZoneProgressDict.end() || it->second.empty()) return 0;
        // The first stored number less one: a front of 5 gives 4. The empty test above must stay
        // ahead of front().
        return it->second.front() - 1;
    }
    case SOAServerMissionType::时空穿越: return data->spaceTimeLevel;
    }
    return 0;
}

bool SOAServerRewardPage::CheckRedDot() {
    // Tested here because the two checks below do not look at the end of the activity themselves.
    if (SOAEntry::isCompletelyEnded()) return false;
    return CheckProgressRedDot() || CheckRankingRedDot();
}

bool SOAServerRewardPage::CheckProgressRedDot() {
    const SOAData* data = soaData();
    if (!data) return false;
    // Reaching a threshold exactly counts. With a top progress of 50 and thresholds 50 and 80,
    // only the 50 row can light the dot, and only until its id is among the received ones.
    for (const auto& row : serverMissionConfigs())
        if (GetTopProgress(row->type) >= row->progress &&
            !soamission::Holds(data->serverMissionReceivedIds, row->CalculateID()))
            return true;
    return false;
}

bool SOAServerRewardPage::CheckRankingRedDot() {
    // The first row stands for its whole list, since a list holds one type; an empty list has no
    // front to read.
    for (const ConfigRows& list : serverMissionConfigLists())
        if (!list.empty() && SOAServerMissionItem::CheckLeaderBoardRedDot(list.front()->type)) return true;
    return false;
}

engine::Task<void> SOAServerRewardPage::FetchTopProgressAsync() {
    auto call = TcbUtil::CallFunctionAsync<std::map<SOAServerMissionType, int>>("activity", SOAServerFetchParams{}, true, true);
    JsonResponse<std::map<SOAServerMissionType, int>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // The record is looked up after the await, as the current game data may have changed
    // meanwhile. The whole map is replaced, so a type absent from the reply then reads as 0.
    if (SOAData* data = soaData()) data->serverTopProgressDict = std::move(reply.data);
}

// ---- the page

void SOAServerRewardPage::OnInit() {
    engine::GameObject* go = GetGameObject();
    engine::Button* info = MakeButton(INFO_BUTTON, go, "?");
    info->GetRectTransform()->SetAnchoredPosition({650, 300});
    m_InfoButton = info;
    m_InfoClick = info->onClick.AddListener([] {
        MessageBox::Show(StringExtensions::Translate("全服奖励"), StringExtensions::Translate("开服活动全服奖励说明"), {}, {},
                         MessageBoxType::Hint);
    });
    engine::GameObject* missions = engine::GameObject::CreateUI(MISSIONS, go);
    missions->GetRectTransform()->SetAnchoredPosition({0, -50});
    const std::vector<ConfigRows>& lists = serverMissionConfigLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // The cell count comes from the same list SetData receives. SetData takes it by value, so
        // the row's copy survives a Reset of the cached lists.
        auto* item = SOAServerMissionItem::Create(missions, static_cast<int>(i), static_cast<int>(lists[i].size()));
        item->SetData(lists[i]);
        m_MissionItems.emplace_back(item);
    }
}

// Returns without waiting for the fetch; the rows keep their earlier state until it ends.
void SOAServerRewardPage::OnShow() { ShowAsync().Forget(); }

engine::Task<void> SOAServerRewardPage::ShowAsync() {
    auto fetch = FetchTopProgressAsync();
    co_await fetch;
    // Also after a failed fetch, with the previous snapshot.
    RefreshPanel();
}

void SOAServerRewardPage::RefreshPanel() {
    for (const engine::Ref<SOAServerMissionItem>& item : m_MissionItems)
        if (SOAServerMissionItem* i = item.Get()) i->RefreshPanel();
}

}  // namespace game
