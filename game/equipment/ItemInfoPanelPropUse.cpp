// The prop uses of the item pop-up: one branch per prop kind, each sending "warehouse" "useProp",
// applying the answer to the player's data, removing the used props and showing the outcome.
#include <optional>

#include "engine/async/Waits.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/equipment/PropUseParams.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/DrawHeroInfoPanel.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/MemberSelector.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

using ItemList = std::vector<std::shared_ptr<ItemDataBase>>;

// The backend function that every prop use in these branches calls; the shared request below and
// the two branches that fill in their own parameters all go through it.
constexpr const char* ITEM_INFO_PANEL_PROP_USE_FUNCTION = "warehouse";

// "获得 <name> ×<amount>" as an information hint.
template <class T>
void ShowGained(const char* name, const T& amount) {
    HintMessagePanel::Show(Tr("获得") + " " + Tr(name) + " ×" + BigIntegerExtensions::ToUnitString(amount, 6),
                           HintLevel::Info);
}

// Turns a failed reply into an error hint and returns true, so a branch leaves with `if
// (Refused(reply)) co_return false;`. That check has to come before reply.data is read and before
// the prop is removed: a refused use then changes no local data. A reply without a message shows
// the prefix alone.
template <class T>
bool Refused(const JsonResponse<T>& reply) {
    if (reply.succeed()) return false;
    HintMessagePanel::Show(Tr("使用失败：") + reply.msg.value_or(""), HintLevel::Error);
    return true;
}

// The request shared by the kinds that need no more than the prop's id and a count. T is the shape
// of the answer and differs by kind: a number sent as text, an int, an item list, members or
// rewards.
template <class T>
engine::Task<JsonResponse<T>> UseAsync(const std::shared_ptr<PropData>& prop, int count) {
    UsePropParams params;
    params.id = prop->id;
    params.count = count;
    auto call = TcbUtil::CallFunctionAsync<T>(ITEM_INFO_PANEL_PROP_USE_FUNCTION, params, true, true);
    co_return co_await call;
}

// Takes the pointer by value so the coroutine keeps the member alive while the panel opens; if no
// panel comes back, nothing is shown and the caller carries on.
engine::Task<void> ShowSingleMemberAsync(std::shared_ptr<CharacterData> member) {
    auto show = UIManager::ShowAsync<DrawHeroInfoPanel>(true);
    if (DrawHeroInfoPanel* panel = co_await show) panel->SetData(std::move(member), true);
}

// Here `count` is the number of uses, not of items: each use consumes INTELLIGENCE_PER_USE pieces
// and the request carries the number of uses.
engine::Task<bool> UseIntelligenceAsync(std::shared_ptr<PropData> prop, int count) {
    // A stack of 59 is turned away here with a hint; 60 is the smallest that gets through.
    if (prop->count < ItemInfoPanel::INTELLIGENCE_PER_USE) {
        HintMessagePanel::Show(Tr("物品数量不足"), HintLevel::Info);
        co_return false;
    }
    // Checked before the request, so a failed capacity check ends the use with nothing sent and
    // nothing consumed.
    if (!DataBridge::CheckMemberCapacity()) co_return false;
    auto use = UseAsync<std::vector<CharacterData>>(prop, count);
    JsonResponse<std::vector<CharacterData>> reply = co_await use;
    if (Refused(reply)) co_return false;
    // Converts uses back to items: with count 2, 2 * 60 = 120 pieces leave the stack.
    DataBridge::RemoveItem(prop, count * ItemInfoPanel::INTELLIGENCE_PER_USE, true);
    std::vector<std::shared_ptr<CharacterData>> members;
    // Each member is moved out of the reply into its own shared object, so reply.data must not be
    // read after this loop.
    for (CharacterData& m : reply.data) members.push_back(std::make_shared<CharacterData>(std::move(m)));
    // Exactly one member gets the single panel; any other number, an empty list included, goes to
    // the multi-member panel.
    if (members.size() == 1) {
        auto show = ShowSingleMemberAsync(members.front());
        co_await show;
    } else {
        auto show = UIManager::ShowAsync<DrawMultiHeroInfoPanel>(true);
        if (DrawMultiHeroInfoPanel* panel = co_await show) panel->SetData(std::move(members), nullptr);
    }
    co_return true;
}

engine::Task<bool> UseGoldAsync(std::shared_ptr<PropData> prop, int count) {
    auto use = UseAsync<std::string>(prop, count);
    JsonResponse<std::string> reply = co_await use;
    if (Refused(reply)) co_return false;
    // The amount arrives as text and is parsed into a big integer, so it is not bound to the range
    // of an int.
    DataBridge::AddGold(BigIntegerExtensions::ParseOrZero(reply.data), true);
    DataBridge::RemoveItem(prop, count, true);
    co_return true;
}

engine::Task<bool> UseTrainingBooksAsync(std::shared_ptr<PropData> prop, int count) {
    auto use = UseAsync<std::string>(prop, count);
    JsonResponse<std::string> reply = co_await use;
    if (Refused(reply)) co_return false;
    const BigInteger books = BigIntegerExtensions::ParseOrZero(reply.data);
    // The books are added straight to the current game data, and the hint then shows the same
    // parsed amount.
    GameData::current->expBook += books;
    ShowGained("训练书", books);
    DataBridge::RemoveItem(prop, count, true);
    co_return true;
}

// Same course as the training books, except that the answer is a plain int and needs no parsing.
engine::Task<bool> UseCrystalsAsync(std::shared_ptr<PropData> prop, int count) {
    auto use = UseAsync<int>(prop, count);
    JsonResponse<int> reply = co_await use;
    if (Refused(reply)) co_return false;
    GameData::current->unpurifiedSpaceTimeCrystal += reply.data;
    ShowGained("未净化的时空结晶", reply.data);
    DataBridge::RemoveItem(prop, count, true);
    co_return true;
}

engine::Task<void> ShowItemsAsync(ItemList items) {
    auto show = UIManager::ShowAsync<MultiItemInfoPanel>(true);
    if (MultiItemInfoPanel* panel = co_await show) panel->SetData(items);
}

engine::Task<bool> UseItemBoxAsync(std::shared_ptr<PropData> prop, int count) {
    auto use = UseAsync<ItemList>(prop, count);
    JsonResponse<ItemList> reply = co_await use;
    if (Refused(reply)) co_return false;
    // Null entries are skipped when adding to the stock, but the list handed to the pop-up below
    // is the unfiltered one.
    for (const auto& item : reply.data)
        if (item) DataBridge::AddItem(item, false);
    auto show = ShowItemsAsync(reply.data);
    co_await show;
    DataBridge::RemoveItem(prop, count, true);
    co_return true;
}

engine::Task<bool> UseEquipmentBoxAsync(std::shared_ptr<PropData> prop, int count) {
    // Empty until one of the two branches below assigns it; both do, which is what makes the
    // dereference after them valid.
    std::optional<JsonResponse<ItemList>> reply;
    if (prop->propType == PropType::随机装备) {
        UsePropEquipmentParams params;
        params.id = prop->id;
        params.count = count;
        // This kind also sends the manufacture level held by the workshop page, so the request
        // depends on that state as well as on the prop. The other box kinds send only id and
        // count.
        params.equipmentRank = WorkshopPageManufacture::manufactureLevel();
        auto call = TcbUtil::CallFunctionAsync<ItemList>(ITEM_INFO_PANEL_PROP_USE_FUNCTION, params, true, true);
        reply = co_await call;
    } else {
        auto use = UseAsync<ItemList>(prop, count);
        reply = co_await use;
    }
    if (Refused(*reply)) co_return false;
    ItemList& pieces = reply->data;
    for (const auto& piece : pieces)
        if (piece) DataBridge::AddItem(piece, false);
    // One piece opens the equipment pop-up in its display-only mode; no pieces or several go to
    // the item list.
    if (pieces.size() == 1) {
        auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
        if (EquipmentInfoPanel* panel = co_await show) panel->SetData(pieces.front(), ItemOperateMode::ShowOnly);
    } else {
        auto show = ShowItemsAsync(pieces);
        co_await show;
    }
    DataBridge::RemoveItem(prop, count, true);
    co_return true;
}

// The answer carries rewards together with the item records belonging to them, and both are passed
// on when the rewards are applied.
engine::Task<bool> UseSupplyBoxAsync(std::shared_ptr<PropData> prop, int count) {
    auto use = UseAsync<RewardResponse>(prop, count);
    JsonResponse<RewardResponse> reply = co_await use;
    if (Refused(reply)) co_return false;
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    if (RewardPanel* panel = co_await show) panel->SetRewards(reply.data.rewards);
    // Stands outside the panel check, so the rewards are applied even when the panel could not be
    // opened.
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    DataBridge::RemoveItem(prop, count, true);
    co_return true;
}

}  // namespace

engine::Task<bool> ItemInfoPanel::UseMemberChoiceAsync(std::shared_ptr<PropData> prop) {
    if (!DataBridge::CheckMemberCapacity()) co_return false;
    // The list is static and keeps its contents between uses, so the previous box's candidates
    // must go before this one's are added.
    s_TempCharacterDatas.clear();
    // Ids for which the factory returns no default data are left out of the choice.
    for (const int id : prop->useParams)
        if (auto candidate = CharacterFactory::GetDefaultData(id)) s_TempCharacterDatas.push_back(std::move(candidate));
    auto show = UIManager::ShowAsync<MemberSelector>(true);
    MemberSelector* selector = co_await show;
    if (!selector) co_return false;
    // Set once the selector answers: the member on confirm, null when it closed without one.
    auto choice = std::make_shared<std::optional<std::shared_ptr<CharacterData>>>();
    // The callback holds `choice` by shared pointer, so writing to it stays valid even if this
    // coroutine has already finished.
    selector->SetData(s_TempCharacterDatas)->OnSelected([choice](std::shared_ptr<CharacterData> member) {
        *choice = std::move(member);
    });
    engine::Ref<MemberSelector> shown = selector;
    // Ends on an answer or when the selector itself is gone; without the second condition a
    // selector destroyed without answering would leave this coroutine waiting forever.
    auto answered = engine::WaitUntilAsync([choice, shown] { return choice->has_value() || !shown; });
    co_await answered;
    // Both ways of not choosing collapse to null here: no answer at all, and an answer holding
    // null. The use then stops before any request, so the box is kept.
    const std::shared_ptr<CharacterData> member = choice->value_or(nullptr);
    if (!member) co_return false;

    UsePropTargetParams params;
    params.id = prop->id;
    params.targetId = member->id;
    auto call = TcbUtil::CallFunctionAsync<CharacterData>(ITEM_INFO_PANEL_PROP_USE_FUNCTION, params, true, true);
    JsonResponse<CharacterData> reply = co_await call;
    if (Refused(reply)) co_return false;
    DataBridge::RemoveItem(prop, 1, true);
    // The member shown is the one from the reply, not the local candidate, which only supplied the
    // target id.
    auto result = ShowSingleMemberAsync(std::make_shared<CharacterData>(std::move(reply.data)));
    co_await result;
    co_return true;
}

// Picks the branch by prop type and passes its result through. A null prop or an unhandled type
// returns false without a request. The pointer can be moved into the branch because propType has
// already been read and each case returns.
engine::Task<bool> ItemInfoPanel::UsePropAsync(std::shared_ptr<PropData> propData, int count) {
    if (!propData) co_return false;
    switch (propData->propType) {
        case PropType::通用角色情报:
        case PropType::指定角色情报: {
            auto use = UseIntelligenceAsync(std::move(propData), count);
            co_return co_await use;
        }
        case PropType::金币: {
            auto use = UseGoldAsync(std::move(propData), count);
            co_return co_await use;
        }
        case PropType::训练书: {
            auto use = UseTrainingBooksAsync(std::move(propData), count);
            co_return co_await use;
        }
        case PropType::装备材料箱:
        case PropType::职业证明箱: {
            auto use = UseItemBoxAsync(std::move(propData), count);
            co_return co_await use;
        }
        case PropType::随机装备:
        case PropType::专属装备箱:
        case PropType::套装箱: {
            auto use = UseEquipmentBoxAsync(std::move(propData), count);
            co_return co_await use;
        }
        case PropType::角色自选箱: {
            // `count` is dropped here: one choice covers one box.
            auto use = UseMemberChoiceAsync(std::move(propData));
            co_return co_await use;
        }
        case PropType::未净化的时空结晶: {
            auto use = UseCrystalsAsync(std::move(propData), count);
            co_return co_await use;
        }
        case PropType::物资箱: {
            auto use = UseSupplyBoxAsync(std::move(propData), count);
            co_return co_await use;
        }
    }
    co_return false;  // a kind outside the table
}

}  // namespace game
