/*
 * Previews and carries out the rollback of a member to a lower rarity, in exchange for badges.
 * SetTargetAsync stores the target and its price, fetches the list of consumed members when the
 * local one is incomplete, and shows the cards of what comes back. ConfirmAsync uses that stored
 * target and price, asks the backend, and then applies the result to the local data.
 * SetTargetAsync must therefore have run before a confirmation can do anything. Both methods wait
 * for the backend, so each works on a local copy of the member.
 */
#include "game/roster/RollbackConfirmPanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/CharacterPromotionConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/CharacterPromotionItemBase.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/roster/RollbackPage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

// Shared by both backend calls of this panel; the command selects the operation and the uuid names
// the member. The order of the fields matters, since the callers fill them by position.
struct RollbackParams {
    std::string command;
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(RollbackParams, (), (command, uuid))

// A new member of the row at level 1 and the returned rarity; null without a row.
std::shared_ptr<CharacterData> Returned(int id) {
    std::shared_ptr<CharacterConfig> config = CharacterFactory::FindCharacterConfig(id);
    if (!config) return nullptr;
    auto member = std::make_shared<CharacterData>(config);
    member->rarity = RollbackConfirmPanel::RETURN_RARITY;
    return member;
}

}  // namespace

// The price has two steps: rarity 6, and everything else at the higher price. Off the BT server a
// member of rarity 6 costs 200 and one of rarity 7 costs 500.
int RollbackConfirmPanel::Price(int rarity) {
    if (GlobalDefine::isBTServer) return rarity == 6 ? 10000 : 25000;
    return rarity == 6 ? 200 : 500;
}

// Adds up the members consumed on the way from the returned rarity to the given one. Each row
// describes the step up from its own rarity, so the row of the given rarity is left out. A missing
// row adds nothing, and a rarity at or below RETURN_RARITY gives 0.
int RollbackConfirmPanel::ExpectedConsumeCount(int rarity) {
    int count = 0;
    for (int r = RETURN_RARITY; r < rarity; ++r)
        if (const auto row = ConfigLoader::GetMemberPromotionConfig(r)) count += row->normalCount + row->selfCount;
    return count;
}

void RollbackConfirmPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("Window/BadgeLabel")) m_BadgeLabel = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = root->Find("Window/TargetItem")) m_TargetItem = go->GetComponent<RollbackTargetItem>();
    if (engine::GameObject* go = root->Find("Window/ResultItems"))
        m_RollbackResultItemSpawner = go->GetComponent<ItemSpawner>();
    m_Listeners.push_back(ListenClick(root, "Window/ConfirmButton", [this] { OnConfirmButtonClick(); }));
    m_Listeners.push_back(ListenClick(root, "Window/CancelButton", [this] { Hide(); }));
}

engine::Task<void> RollbackConfirmPanel::SetTargetAsync(std::shared_ptr<CharacterRollbackData> target) {
    if (!target || !target->characterData) co_return;
    const std::shared_ptr<CharacterData> member = target->characterData;
    // Stored before the call below, as it is both the target for ConfirmAsync and the mark by
    // which this coroutine notices that another target was set.
    m_TargetCharacterData = member;
    m_Cost = Price(member->rarity);
    if (m_BadgeLabel) {
        m_BadgeLabel->SetText(std::to_string(m_Cost));
        // Red when the balance is below the price; a balance of exactly 200 against a price of 200
        // stays white.
        m_BadgeLabel->SetColor(DataBridge::snowFoxBadge.Value() < m_Cost ? engine::Color{1, 0, 0, 1}
                                                                         : engine::Color::White());
    }
    if (m_TargetItem) m_TargetItem->SetData(target);
    // Clears the cards of the previous target at once, so they are not on display while the list
    // is being fetched.
    if (m_RollbackResultItemSpawner) m_RollbackResultItemSpawner->Spawn(0, &m_RollbackResultItems);
    // The stored list is trusted only when its length matches the promotion table. Otherwise the
    // backend supplies it, and the reply is kept on the member so that the next preview can skip
    // the call.
    if (static_cast<int>(member->promoteConsumes.size()) != ExpectedConsumeCount(member->rarity)) {
        auto call = TcbUtil::CallFunctionAsync<std::vector<PromoteConsumeData>>(
            "member", RollbackParams{"generatePromoteConsumes", member->uuid}, true, true);
        JsonResponse<std::vector<PromoteConsumeData>> response = co_await call;
        if (!response.succeed()) {
            HintMessagePanel::Show(StringExtensions::Translate("获取角色进阶数据失败"), HintLevel::Error);
            Hide();
            co_return;
        }
        member->promoteConsumes = response.data;
    }
    // Another target may have been set during the wait; its own call fills the cards then, and
    // this one must not overwrite them.
    if (m_TargetCharacterData != member || !m_RollbackResultItemSpawner) co_return;
    // One card for the member itself plus one for each consumed member: 3 entries give 4 cards.
    // Card 0 is the member, and card i shows entry i - 1.
    const int cards = static_cast<int>(member->promoteConsumes.size()) + 1;
    m_RollbackResultItemSpawner->Spawn(cards, &m_RollbackResultItems);
    for (int i = 0; i < cards; ++i) {
        RollbackTargetItem* card = m_RollbackResultItems[static_cast<std::size_t>(i)];
        const int id = i == 0 ? member->id : member->promoteConsumes[static_cast<std::size_t>(i - 1)].id;
        card->SetData(std::make_shared<CharacterRollbackData>(CharacterRollbackData{Returned(id), false}));
        if (i > 0) card->showOnly = true;
        card->HideNameAndTitle();
    }
}

// Changes local data only after the backend has agreed. On a refusal the message is shown, the
// member and the balance stay as they are, and the panel remains open.
engine::Task<void> RollbackConfirmPanel::ConfirmAsync() {
    const std::shared_ptr<CharacterData> member = m_TargetCharacterData;
    if (!member || !DataBridge::CheckSnowFoxBadge(m_Cost)) co_return;
    // Price and rarity are copied before the wait: a new target would replace m_Cost, and the
    // member's rarity is overwritten below before the flags are chosen by it.
    const int cost = m_Cost;
    const int rarity = member->rarity;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<CharacterData>>>(
        "member", RollbackParams{"rollback", member->uuid}, true, true);
    JsonResponse<std::vector<std::shared_ptr<CharacterData>>> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Subtracts from the balance as it is now, so a change made during the wait is kept.
    DataBridge::snowFoxBadge.SetValue(DataBridge::snowFoxBadge.Value() - cost);
    member->rarity = RETURN_RARITY;
    member->level = 1;
    // Its consumed members are back: a later rollback must not count them again.
    member->promoteConsumes.clear();
    DataBridge::AddCharacters(response.data);
    if (GameData::current) {
        // Decided by the rarity before the rollback: 8 uses up the limited one, 7 the daily one.
        if (rarity > 7) GameData::current->flags.limitedMemberRollback = true;
        else GameData::current->flags.dailyMemberRollback = true;
    }
    CharacterPromotionPanel* parent = parentPanel();
    // The page is refreshed after the member, the returned characters and the flags are updated,
    // so it does not redraw the old state.
    if (parent)
        if (auto* page = parent->GetPage<RollbackPage>()) page->Refresh();
    Hide();
    HintMessagePanel::Show(StringExtensions::Translate("回退成功"), HintLevel::Info);
    if (parent) parent->Refresh();
}

}  // namespace game
