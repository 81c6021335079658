/*
 * Lets the player open a reward box by driving into it, and books the result once the server has
 * agreed. At start the box picks its reward row by driving mode and hides if the save already
 * lists it as received. A player contact starts one claim task, which branches by mode; special
 * events and travel maps share ClaimAsync for the common steps and then update the local data
 * themselves. When the last box of an event is opened, the player is offered to quit the drive.
 */
#include "game/driving/map/TreasureBox.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/modes/surface/DetectPlanPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

struct ApplyTreasureBoxParam {
    std::string command = "applyTreasureBox";
    int eventId = 0;
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(ApplyTreasureBoxParam, (), (command, eventId, index))

struct ApplyTravelTreasureBoxParam {
    // Here `command` names the activity and `operation` the action, while the special event's
    // request puts the action straight into `command`.
    std::string command = "ta03";
    std::string operation = "applyTreasureBox";
    int eventId = 0;
    int index = 0;
    std::vector<int> ustcIds;
};
BOOST_DESCRIBE_STRUCT(ApplyTravelTreasureBoxParam, (), (command, operation, eventId, index, ustcIds))

namespace {

// The table is static and outlives a single box, so it is emptied through this hook.
// ReceiveTravelAsync counts its rows to know when the last box is open.
const engine::ResetHook s_TreasureBoxReset{"TA03TravelRewardConfigs", [] { TA03TravelPlatformPanel::rewardConfigs.clear(); }};

using ItemList = std::vector<std::shared_ptr<ItemDataBase>>;

// Without a car the call does nothing, so a claim can still finish after the car is gone.
void SetCarMoveable(bool moveable) {
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(moveable);
}

// Adds the box to the event's received list (made when missing, never twice); the list's size.
std::size_t MarkReceived(std::map<int, std::vector<int>>& received, int eventId, int index) {
    std::vector<int>& list = received[eventId];
    // The size is compared for equality with the number of configured rows, so a double entry
    // would reach the total too early. With {1, 2} and index 2 the list stays as it is and 2 is
    // returned.
    if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
    return list.size();
}

// "All boxes of this map are open": confirming quits the drive; `onCancel` runs otherwise.
void OfferQuit(std::function<void()> onCancel) {
    MessageBox* box = MessageBox::Show(Tr("提示"), Tr("当前地图的宝箱已全部开启"), [] { DrivingGameManager::QuitGame(); },
                                       std::move(onCancel));
    if (box) box->SetButtonText(Tr("是"), Tr("否"));
}

}  // namespace

// Both `index` and the current map or event must be set before this runs, as they select the row.
// In modes other than the two handled here the box gets no row and its active state is left alone.
void TreasureBox::Start() {
    ComponentBase::Start();
    const std::map<int, std::vector<int>>* received = nullptr;
    int eventId = 0;
    switch (DrivingGameManager::gameMode) {
    case DrivingGameMode::Travel:
        eventId = TA03TravelPlatformPanel::currentMapId;
        m_RewardConfig = TA03TravelPlatformPanel::GetRewardConfig(eventId, index);
        if (GameData::current) received = &GameData::current->TA03Data.travelRewardsReceivedDict;
        break;
    case DrivingGameMode::SpeciaEvent: {
        eventId = DrivingGameManager::specialEventId;
        // Without loaded game data the repeat mode counts as off.
        const bool repeat = GameData::current && GameData::current->specialEventData.repeatModeOn;
        m_RewardConfig = repeat ? ConfigLoader::GetSpecialEventRepeatModeRewardConfig(eventId, index)
                                : ConfigLoader::GetSpecialEventRewardConfig(eventId, index);
        if (GameData::current) received = &GameData::current->specialEventData.receivedRewardsDict;
        break;
    }
    default: break;
    }
    if (received) {
        // Uses find, so an event without any received box does not gain an empty entry in the
        // save.
        const auto it = received->find(eventId);
        const bool taken = it != received->end() && std::find(it->second.begin(), it->second.end(), index) != it->second.end();
        GetGameObject()->SetActive(!taken);
    }
    UpdateAnimator();
}

void TreasureBox::UpdateAnimator() {
    // Inactive children are asked for as well, since Start may just have hidden the box. Without a
    // skeleton, or without an asset for the level, the look stays as it was.
    engine::SkeletonGraphic* skeleton = GetGameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (!skeleton) return;
    const auto& asset = level == Level::High ? m_HighLevelAsset : m_LowLevelAsset;
    if (asset) skeleton->Initialize(asset);
}

void TreasureBox::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    // The car can touch the box again while a claim waits for the player or the server. After a
    // refused claim the task is done and the box still stands, so driving in again makes a new
    // attempt.
    if (m_Receiving.IsValid() && !m_Receiving.IsDone()) return;  // one claim at a time
    m_Receiving = Receive();
}

engine::Task<void> TreasureBox::Receive() {
    switch (DrivingGameManager::gameMode) {
    case DrivingGameMode::Detect: {
        // In this mode the box is hidden before the claim starts, so it is gone whatever the claim
        // brings. The other two modes hide it only after the server has agreed.
        GetGameObject()->SetActive(false);
        auto claim = DetectPlanPanel::ReceiveRewardsAsync(false);
        co_await claim;
        break;
    }
    case DrivingGameMode::SpeciaEvent: {
        auto claim = ReceiveSpecialEventAsync();
        co_await claim;
        break;
    }
    case DrivingGameMode::Travel: {
        auto claim = ReceiveTravelAsync();
        co_await claim;
        break;
    }
    default: break;
    }
}

namespace {

// The steps every mode's claim shares: a missing row is logged and nothing happens; else the car
// stands while the rewards show and the server answers, a refusal is shown, and on success the box
// goes for good. The new item records on success.
engine::Task<std::optional<ItemList>> ClaimAsync(TreasureBox* box, std::string missing,
                                                  std::function<engine::Task<JsonResponse<ItemList>>()> send) {
    // The shared pointer is held by value, so the row lives through the waits below even if the
    // box does not.
    const std::shared_ptr<SpecialEventRewardConfig> config = box->rewardConfig();
    if (!config) {
        engine::Log::Error(missing);
        co_return std::nullopt;
    }
    // The raw pointer `box` is not used after the first wait. From there on only this reference is
    // asked, as the box may be destroyed meanwhile.
    engine::Ref<TreasureBox> self(box);
    // Comes after the check for a missing row, so that early return never leaves the car standing.
    SetCarMoveable(false);
    auto shown = ShowRewardsUntilClosedAsync(config->rewards);
    co_await shown;
    // The request is built only now, after the reward window has closed, so `send` reads the state
    // of this moment.
    auto call = send();
    JsonResponse<ItemList> reply = co_await call;
    // Done before the reply is judged, so the car is freed after a refusal as well as after a
    // success.
    SetCarMoveable(true);
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return std::nullopt;
    }
    // If the box is gone there is nothing to hide, but the items still go back so that the caller
    // can book them.
    if (self) self->HideComponent();
    co_return std::move(reply.data);
}

}  // namespace

engine::Task<void> TreasureBox::ReceiveSpecialEventAsync() {
    const int eventId = DrivingGameManager::specialEventId;
    // Event, row and request are copied into locals because the box may be gone when the claim
    // returns. Nothing after the wait reads a member of the box, which is why `param.index` is
    // used below instead of `index`.
    const std::shared_ptr<SpecialEventRewardConfig> config = m_RewardConfig;
    ApplyTreasureBoxParam param;
    param.eventId = eventId;
    param.index = index;
    auto claim = ClaimAsync(this, engine::text::Format("特殊事件{0}宝箱{1}未配置", eventId, index),
                            [param] { return TcbUtil::CallFunctionAsync<ItemList>("battle", param, true, true); });
    std::optional<ItemList> items = co_await claim;
    if (!items) co_return;
    // The row cannot be null here: ClaimAsync returns no items when it is missing.
    Reward::ApplyLocal(config->rewards, &*items, false);
    if (!GameData::current) co_return;
    const std::size_t opened = MarkReceived(GameData::current->specialEventData.receivedRewardsDict, eventId, param.index);
    const auto& rows = ConfigLoader::specialEventRewardConfigs();
    // Counts the rows of this event only and skips null ones. With three rows and boxes 1 and 2
    // already received, opening box 3 makes both numbers 3 and brings up the offer.
    const auto total = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [eventId](const auto& r) { return r && r->eventId == eventId; }));
    // The drive is not paused in this mode, so there is nothing to undo when the player declines.
    if (opened == total) OfferQuit({});
}

engine::Task<void> TreasureBox::ReceiveTravelAsync() {
    const int eventId = TA03TravelPlatformPanel::currentMapId;
    const std::shared_ptr<SpecialEventRewardConfig> config = m_RewardConfig;
    ApplyTravelTreasureBoxParam param;
    param.eventId = eventId;
    param.index = index;
    // Captured by reference, unlike in the special event's claim, because the ids filled in here
    // are needed again after the wait. The coroutine holds `param` until the claim is over, so the
    // reference stays valid.
    auto claim = ClaimAsync(this, engine::text::Format("远行平台{0}宝箱{1}未配置", eventId, index), [&param] {
        // Pickups granted before are not sent again.
        std::vector<int>& picked = DrivingGameManager::travelUSTCReceivedIds;
        if (GameData::current) {
            const std::vector<int>& granted = GameData::current->TA03Data.travelUSTCReceivedIds;
            // Changes the drive's own list, not a copy. With 4 and 7 picked and 4 already granted,
            // only 7 remains and is sent.
            std::erase_if(picked, [&](int id) { return std::find(granted.begin(), granted.end(), id) != granted.end(); });
        }
        // A copy of what is sent, so the booking below uses exactly these ids.
        param.ustcIds = picked;
        return TcbUtil::CallFunctionAsync<ItemList>("activity", param, true, true);
    });
    std::optional<ItemList> items = co_await claim;
    if (!items || !GameData::current) co_return;
    std::vector<int>& granted = GameData::current->TA03Data.travelUSTCReceivedIds;
    // The ids move from the drive's list to the granted list only after success. A refused claim
    // leaves them in the drive's list, and the next box sends them again.
    granted.insert(granted.end(), param.ustcIds.begin(), param.ustcIds.end());
    DrivingGameManager::travelUSTCReceivedIds.clear();
    Reward::ApplyLocal(config->rewards, &*items, false);
    // The row's rewards are also added to detectPlanData, a step the special event's claim does
    // not have.
    DrivingGameManager::detectPlanData.AppendRewards(config->rewards);
    const std::size_t opened = MarkReceived(GameData::current->TA03Data.travelRewardsReceivedDict, eventId, param.index);
    const auto& rows = TA03TravelPlatformPanel::rewardConfigs;
    const auto total = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [eventId](const auto& r) { return r && r->eventId == eventId; }));
    if (opened != total) co_return;
    // The drive is paused while the question is open, and declining resumes it. While boxes
    // remain, the return above skips both the pause and the question.
    DrivingGameManager::SetIsPaused(true);
    OfferQuit([] { DrivingGameManager::SetIsPaused(false); });
}

}  // namespace game
