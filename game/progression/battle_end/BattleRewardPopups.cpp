/*
 * Fills and registers two reward pop-ups: one lists rewards handed to it, the other lists those
 * pending in GameData and claims them from the backend as it closes. Both draw through
 * ShowBattleRewardCells into the "Window/Rewards" node of the trees registered at the end. The
 * claim is tied to hiding, so the receive button merely hides its panel.
 */
#include <string>

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/content/Content.hpp"

#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/progression/battle_end/BattleRewardDisplayPanel.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/progression/battle_end/BattleRewardRetrievePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The request body; the describe macro below exposes its field by name, so renaming the member
// would change what is sent.
struct ReceiveBattleRewardsCommand {
    std::string command = "receiveBattleRewards";
};
BOOST_DESCRIBE_STRUCT(ReceiveBattleRewardsCommand, (), (command))

constexpr engine::Vector2 REWARD_ICON_SIZE{100, 100};

// The path has to match the window and child names used in both registered trees.
engine::GameObject* RewardRoot(engine::GameObject* panel) { return panel->Find("Window/Rewards"); }

}  // namespace

BattleRewardDisplayPanel* BattleRewardDisplayPanel::SetRewards(const std::vector<BattleReward>& rewards) {
    if (engine::GameObject* root = RewardRoot(GetGameObject())) ShowBattleRewardCells(root, m_RewardItems, rewards);
    return this;
}

// Missing game data, an absent list and an empty list all count as nothing to claim.
bool BattleRewardRetrievePanel::CheckNeedPopup() {
    const GameData* data = GameData::current.get();
    return data && data->battleRewards && !data->battleRewards->empty();
}

void BattleRewardRetrievePanel::OnAwake() {
    if (engine::GameObject* receive = GetGameObject()->Find("Window/ReceiveButton"))
        if (auto* button = receive->GetComponent<engine::Button>())
            m_ReceiveClick = button->onClick.AddListener([this] { HideSelf(); });
}

void BattleRewardRetrievePanel::OnShow() {
    UIPanelBase::OnShow();
    const GameData* data = GameData::current.get();
    std::vector<BattleReward> pending;
    // Without data the list stays empty and is still passed on, so cells from an earlier showing
    // do not keep old rewards.
    if (data && data->battleRewards) pending = *data->battleRewards;
    if (engine::GameObject* root = RewardRoot(GetGameObject())) ShowBattleRewardCells(root, m_RewardItems, pending);
}

// Starts the claim instead of calling the base OnHide, which ClaimAsync does once the reply is in.
// The task stays in m_Claim for a caller that waits.
void BattleRewardRetrievePanel::OnHide() {
    m_Claim = ClaimAsync();
    m_Claim.Forget();
}

engine::Task<void> BattleRewardRetrievePanel::ClaimAsync() {
    auto call = TcbUtil::CallFunctionAsync<BattleRewardResponse>("battle", ReceiveBattleRewardsCommand{}, true, false);
    auto reply = co_await call;
    // The rewards reach the local data only after the backend has confirmed them; a failed claim
    // changes nothing here and shows the message.
    if (reply.succeed()) BattleReward::ApplyLocal(reply.data);
    else HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
    // Reached on success and failure alike, so a failed claim does not leave the panel half
    // closed.
    UIPanelBase::OnHide();
}

void RegisterBattleRewardPopupContent() {
    // The kinds' icons, "Icon_" and the member name, where the packaged content has none.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<BattleRewardType>>([](auto entry) {
        const std::string address = std::string("Icon_") + entry.name;
        // For the member 装备 the address is "Icon_装备". Packaged content wins, since an address
        // already present is not registered again.
        if (!engine::Content::Has(address)) SpriteCache::Register(address, REWARD_ICON_SIZE);
    });
    RegisterPanelContent<BattleRewardDisplayPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {800, 500});
        MakeLabel("Title", window, StringExtensions::Translate("获得奖励"));
        engine::GameObject::CreateUI("Rewards", window);
        MakeButton("CloseButton", window, StringExtensions::Translate("确定"))->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
    RegisterPanelContent<BattleRewardRetrievePanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {800, 500});
        MakeLabel("Title", window, StringExtensions::Translate("未领取的战斗奖励"));
        engine::GameObject::CreateUI("Rewards", window);
        // Gets no hide component, unlike the close button above: OnAwake finds it by this name and
        // binds the hiding itself.
        MakeButton("ReceiveButton", window, StringExtensions::Translate("领取"));
    });
}

}  // namespace game
