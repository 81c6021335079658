/*
 * Keeps the hire missions' counts and the final reward in step with the backend, and draws the
 * page that shows them. The counts start from a seeding, taken from the player's members when the
 * page is shown, and grow by ModifyMission reports. They live in the current GameData, where the
 * rules, the red dots and the mission rows read them. OnInit builds one row for each list of
 * thresholds, and OnRefresh redraws what it built. The split lists and the two seeding marks are
 * static and are dropped by Reset.
 */
#include "game/events/soa/SOAHireProjectPage.hpp"

#include <limits>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/events/core/SOAData.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/soa/SOAHireMissionConfig.hpp"
#include "game/events/soa/SOAHireMissionItem.hpp"
#include "game/events/soa/SOAMissionContent.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

const engine::ResetHook s_SOAHireReset{"SOAHireProjectPage", &SOAHireProjectPage::Reset};

struct SOAHireInitParams {
    std::string command = "soa";
    std::string operation = "initHireMission";
    std::map<SOAHireMissionType, int> hireProgressDict;
};
BOOST_DESCRIBE_STRUCT(SOAHireInitParams, (), (command, operation, hireProgressDict))

struct SOAHireModifyParams {
    std::string command = "soa";
    std::string operation = "modifyHireMission";
    int missionType = 0;
    int value = 0;
};
BOOST_DESCRIBE_STRUCT(SOAHireModifyParams, (), (command, operation, missionType, value))

struct SOAHireRewardParams {
    std::string command = "soa";
    std::string operation = "receiveHireMissionReward";
};
BOOST_DESCRIBE_STRUCT(SOAHireRewardParams, (), (command, operation))

int SOAHireSaturatedAdd(int a, int b) {
    // Added in long long, where two ints cannot overflow, then held to the range of int: the
    // largest int plus 1 stays the largest int.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::size_t SOAHireClaimedCount() {
    const SOAData* data = SOAHireProjectPage::soaData();
    return data ? data->hireMissionReceivedIds.size() : 0;
}

}  // namespace

engine::Event<SOAHireMissionType, int> SOAHireProjectPage::onMissionModified;

// ---- rules

const SOAHireProjectPage::ConfigRows& SOAHireProjectPage::hireMissionConfigs() {
    return ConfigLoader::Shared<SOAHireMissionConfig>();
}

// Splits the table by type on first use. A flag records that, not the list's emptiness, so an
// empty result is not built again at each call.
const std::vector<SOAHireProjectPage::ConfigRows>& SOAHireProjectPage::hireMissionConfigLists() {
    if (!s_ListsBuilt) {
        s_HireMissionConfigLists = soamission::ListsByType(hireMissionConfigs(), TYPE_COUNT);
        s_ListsBuilt = true;
    }
    return s_HireMissionConfigLists;
}

// Both seeding marks go with the lists: a mark left standing would make InitMission turn back, or
// send again, on behalf of earlier data.
void SOAHireProjectPage::Reset() {
    s_HireMissionConfigLists.clear();
    s_ListsBuilt = false;
    s_UnsentSeeding.reset();
    s_SeedingInFlight = false;
}

// Points into the current GameData, so it is good only as long as that object is. Code that waits
// for a reply calls this again afterwards instead of keeping the pointer.
SOAData* SOAHireProjectPage::soaData() { return GameData::current ? &GameData::current->SOAData : nullptr; }

// A type without an entry counts as 0, and looking it up adds none. That matters because
// InitMission takes an empty dictionary to mean that nothing was seeded yet.
int SOAHireProjectPage::GetProgress(SOAHireMissionType missionType) {
    const SOAData* data = soaData();
    if (!data) return 0;
    auto it = data->hireProgressDict.find(missionType);
    return it == data->hireProgressDict.end() ? 0 : it->second;
}

// The formula holds from 6 up: 7 gives 4 and 10 gives 10. For 5 and 4 it would give 0 and -2,
// hence their own cases; anything lower weighs 0.
int SOAHireProjectPage::RareWeight(int rarity) {
    if (rarity == 4) return 1;
    if (rarity == 5) return 2;
    return rarity >= 6 ? 2 * rarity - 10 : 0;
}

// One member can count in several missions. A rare one at 15, a common one at 10 and a rare one at
// 5 give 2 at ten or more, 1 at fifteen or more, and 20 + 2 = 22 weighted.
std::map<SOAHireMissionType, int> SOAHireProjectPage::CountMembers(const std::vector<std::pair<int, bool>>& members) {
    int tenOrMore = 0;
    int fifteenOrMore = 0;
    int weighted = 0;
    for (const auto& [rarity, rare] : members) {
        if (rarity > 9) ++tenOrMore;
        if (rarity > 14) ++fifteenOrMore;
        if (rare) weighted = SOAHireSaturatedAdd(weighted, RareWeight(rarity));
    }
    return {{SOAHireMissionType::初见规模, tenOrMore},
            {SOAHireMissionType::势如破竹, fifteenOrMore},
            {SOAHireMissionType::特殊部队, weighted}};
}

// True while the final reward waits to be claimed: as many claimed ids as config rows, and the
// reward not yet received.
bool SOAHireProjectPage::CheckRewardReceive() {
    const SOAData* data = soaData();
    const std::size_t rows = hireMissionConfigs().size();
    // An empty table has nothing to finish.
    return data && rows > 0 && data->hireMissionReceivedIds.size() >= rows && !data->hireRewardReceived;
}

// True as soon as one threshold is reached but unclaimed. The final reward plays no part here;
// CheckRewardReceive answers for it.
bool SOAHireProjectPage::CheckProgressRedDot() {
    const SOAData* data = soaData();
    if (!data) return false;
    for (const auto& row : hireMissionConfigs())
        if (GetProgress(row->type) >= row->progress && !soamission::Holds(data->hireMissionReceivedIds, row->CalculateID()))
            return true;
    return false;
}

// ---- reports

void SOAHireProjectPage::ModifyMission(SOAHireMissionType missionType, int value) {
    // Listeners hear of the change before the report is made, so GetProgress does not include the
    // value yet when they run.
    onMissionModified.Invoke(missionType, value);
    ModifyMissionAsync(missionType, value).Forget();
}

engine::Task<void> SOAHireProjectPage::ModifyMissionAsync(SOAHireMissionType missionType, int value) {
    // Outside the event's running time nothing is sent and the count stays put.
    if (!SOAEntry::isInProgress()) co_return;
    auto call = TcbUtil::CallFunctionAsync<std::string>(
        "activity", SOAHireModifyParams{.missionType = static_cast<int>(missionType), .value = value}, false, false);
    const JsonResponse<std::string> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (SOAData* data = soaData()) {
        // The local count grows only after the backend accepted the report. A type without an
        // entry starts from 0 here.
        int& count = data->hireProgressDict[missionType];
        count = SOAHireSaturatedAdd(count, value);
    }
    // The backend holds counts now and would refuse a seeding.
    s_UnsentSeeding.reset();
    SOAEntry::RefreshRedDot();
}

// Sends the first counts once per GameData. It turns back without data, while a request is under
// way, or when counts exist that are not marked unsent.
engine::Task<void> SOAHireProjectPage::InitMission() {
    SOAData* data = soaData();
    if (!data || s_SeedingInFlight) co_return;
    const std::shared_ptr<GameData> owner = GameData::current;
    // Counts kept locally whose request failed are still marked, so the next showing of the page
    // sends them again without recounting the members. The mark is a weak pointer to its GameData,
    // so it never matches another one.
    const bool unsent = s_UnsentSeeding.lock() == owner;
    if (!data->hireProgressDict.empty() && !unsent) co_return;
    if (!unsent) {
        std::vector<std::pair<int, bool>> members;
        for (const auto& member : owner->characterDatas)
            if (member) members.emplace_back(member->rarity, member->isRare());
        // Kept before the request, so the page shows the counts at once.
        data->hireProgressDict = CountMembers(members);
        s_UnsentSeeding = owner;
    }
    s_SeedingInFlight = true;
    // Clears the flag on every way out, a failed reply included. It is made after the early
    // returns, so a call that was turned away does not clear the flag of the one still running.
    const struct Landed {
        ~Landed() { s_SeedingInFlight = false; }
    } landed;
    // The parameters hold their own copy of the counts, so a later change to the dictionary does
    // not alter this request.
    auto call = TcbUtil::CallFunctionAsync<std::string>("activity", SOAHireInitParams{.hireProgressDict = data->hireProgressDict},
                                                        false, false);
    const JsonResponse<std::string> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Only this owner's mark is lifted; one set for another GameData during the wait stays.
    if (s_UnsentSeeding.lock() == owner) s_UnsentSeeding.reset();
    Refresh();
    SOAEntry::RefreshRedDot();
}

// ---- the final reward

void SOAHireProjectPage::ReceiveHireMissionReward() { ReceiveHireMissionRewardAsync().Forget(); }

engine::Task<void> SOAHireProjectPage::ReceiveHireMissionRewardAsync() {
    if (SOAHireClaimedCount() < hireMissionConfigs().size()) {
        HintMessagePanel::Error(StringExtensions::Translate("任务进度不足"));
        co_return;
    }
    // Checked before the request; after the popup the data is fetched afresh, as both waits give
    // GameData::current time to change.
    const SOAData* before = soaData();
    if (!before) co_return;
    if (before->hireRewardReceived) {
        HintMessagePanel::Error(StringExtensions::Translate("已领取"));
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("activity", SOAHireRewardParams{}, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    auto popup = ShowSOARewardsUntilClosedAsync(reply.data.rewards);
    co_await popup;
    if (SOAData* data = soaData()) data->hireRewardReceived = true;
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    RefreshSOAHirePage();
}

// ---- the page

void SOAHireProjectPage::OnInit() {
    engine::GameObject* go = GetGameObject();
    engine::Text* progress = MakeLabel(PROGRESS_LABEL, go, "");
    progress->GetRectTransform()->SetAnchoredPosition({-500, 250});
    m_ProgressLabel = progress;
    engine::GameObject* final = engine::GameObject::CreateUI(FINAL_REWARD, go);
    final->GetRectTransform()->SetAnchoredPosition({-300, 250});
    m_RewardItem = RewardItem::Create(final);
    m_RedDot = MakeSOAMissionDot(final);
    // For show only: what the player receives comes from the reply in
    // ReceiveHireMissionRewardAsync.
    Reward display;
    display.rewardType = RewardType::物品;
    display.itemId = FINAL_REWARD_ITEM_ID;
    display.count = FINAL_REWARD_COUNT;
    m_RewardItem->SetReward(display);
    engine::Button* get = MakeButton(GET_REWARD_BUTTON, go, StringExtensions::Translate("领取"));
    get->GetRectTransform()->SetAnchoredPosition({-100, 250});
    m_GetRewardItemButton = get;
    m_GetRewardClick = get->onClick.AddListener([this] { ReceiveHireMissionReward(); });
    engine::Button* info = MakeButton(INFO_BUTTON, go, "?");
    info->GetRectTransform()->SetAnchoredPosition({650, 250});
    m_InfoButton = info;
    m_InfoClick = info->onClick.AddListener([] {
        MessageBox::Show(StringExtensions::Translate("招募计划"), StringExtensions::Translate("开服活动招募计划说明"), {}, {},
                         MessageBoxType::Hint);
    });
    engine::GameObject* missions = engine::GameObject::CreateUI(MISSIONS, go);
    missions->GetRectTransform()->SetAnchoredPosition({0, -50});
    const std::vector<ConfigRows>& lists = hireMissionConfigLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // The row gets one cell per threshold of its list. SetData can follow at once only because
        // the row has already collected its cells by the time Create returns.
        SOAHireMissionItem* item = SOAHireMissionItem::Create(missions, static_cast<int>(i), static_cast<int>(lists[i].size()));
        item->SetData(lists[i]);
        m_MissionItems.emplace_back(item);
    }
}

// Runs in the background; InitMission refreshes the page itself once the seeding is accepted.
void SOAHireProjectPage::OnShow() { InitMission().Forget(); }

void SOAHireProjectPage::OnRefresh() {
    for (const engine::Ref<SOAHireMissionItem>& item : m_MissionItems)
        if (SOAHireMissionItem* i = item.Get()) i->RefreshItem();
    const std::size_t claimed = SOAHireClaimedCount();
    const std::size_t rows = hireMissionConfigs().size();
    const SOAData* data = soaData();
    const bool finalClaimed = data && data->hireRewardReceived;
    if (m_ProgressLabel) m_ProgressLabel->SetText(std::to_string(claimed) + "/" + std::to_string(rows));
    if (m_RewardItem) m_RewardItem->SetHasGot(finalClaimed);
    // The button is there only between the last threshold's claim and the final one: with 9 rows,
    // hidden at 8/9, shown at 9/9, hidden again once the reward is received.
    if (m_GetRewardItemButton) m_GetRewardItemButton->GetGameObject()->SetActive(claimed >= rows && !finalClaimed);
    if (m_RedDot) m_RedDot->SetIsShow(CheckRewardReceive());
}

}  // namespace game
