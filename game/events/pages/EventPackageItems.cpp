/*
 * Draws store packages as cells, with one base class doing the display for several event records.
 * A config leads to Show, which keeps the limit data, fills pooled reward cells and ends in
 * Refresh; Refresh can also run alone after a bought count changed. The subclasses supply the
 * count dictionary and, where needed, the rarity switch and the limit wording. BuildTree and
 * FindElements are tied together by the child names, so a name must change in both.
 */
#include "game/events/pages/EventPackageItems.hpp"

#include <string>

#include "engine/ui/Layout.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/shop/PayManager.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The difference is not clamped. Refresh asks for the text only while the package is buyable, so
// for a limited package the number there is at least 1.
std::string PackageRemaining(int limitCount, int boughtCount) {
    return StringExtensions::Colorful(std::to_string(limitCount - boughtCount), ColorDefine::SKILL_COLOR);
}

}  // namespace

// ---- rules

std::string EventPackageRules::LimitText(int limitCount, int boughtCount, bool isDaily) {
    // A limit below 1 means unlimited, as in CanBuy. A daily package with limit 3 and 1 bought
    // reads 每日限购2次, with the 2 coloured.
    if (limitCount < 1) return {};
    return std::string(isDaily ? "每日" : "") + "限购" + PackageRemaining(limitCount, boughtCount) + "次";
}

std::string EventPackageRules::SOALimitText(int limitCount, int boughtCount) {
    if (limitCount < 1) return {};
    return StringExtensions::Translate("限购") + ":" + PackageRemaining(limitCount, boughtCount);
}

// The goods come in by value, so the rarity is rewritten on a copy and the caller's config row
// keeps its own.
std::vector<Reward> EventPackageRules::ShownGoods(std::vector<Reward> goods, bool vehicleRarity) {
    if (!vehicleRarity) return goods;
    for (Reward& reward : goods) {
        if (reward.rewardType != RewardType::车辆) continue;
        // The lookup falls back to the first car for an unknown id; that car is not this one.
        const std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(reward.itemId);
        reward.rarity = car && car->id == reward.itemId ? car->rarity : 0;
    }
    return goods;
}

// ---- the cell

void EventPackageItemBase::BuildTree(engine::GameObject* go) {
    go->GetRectTransform()->SetSizeDelta({1300, 140});
    auto place = [](engine::GameObject* g, engine::Vector2 at) { g->GetRectTransform()->SetAnchoredPosition(at); };
    place(MakeLabel("TitleLabel", go, "")->GetGameObject(), {-520, 0});
    engine::GameObject* rewards = engine::GameObject::CreateUI("RewardItems", go);
    rewards->GetRectTransform()->SetSizeDelta({560, 130});
    auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    place(rewards, {-120, 0});
    place(MakeLabel("PriceLabel", go, "")->GetGameObject(), {260, 30});
    place(MakeLabel("LimitCountLabel", go, "")->GetGameObject(), {260, -30});
    place(MakeButton("BuyButton", go, StringExtensions::Translate("购买"))->GetGameObject(), {520, 0});
    // Shares its position with LimitCountLabel. The two do not collide because Refresh shows the
    // limit only while the package is buyable and this mark only when it is not.
    engine::GameObject* soldOut = MakeLabel("SoldOutFlag", go, StringExtensions::Translate("已售罄"))->GetGameObject();
    place(soldOut, {260, -30});
    soldOut->SetActive(false);
}

void EventPackageItemBase::FindElements() {
    // The title label doubles as the sign that the lookup was done. Awake, Show and Refresh all
    // call this, so a cell can be filled before its Awake has run; a child that is not found
    // leaves its reference null, which the users test.
    if (m_TitleLabel) return;
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* name) -> engine::TextBase* {
        engine::GameObject* child = go->FindChild(name);
        return child ? child->GetComponent<engine::TextBase>() : nullptr;
    };
    m_TitleLabel = text("TitleLabel");
    m_PriceLabel = text("PriceLabel");
    m_LimitCountLabel = text("LimitCountLabel");
    if (engine::GameObject* button = go->FindChild("BuyButton")) m_BuyButton = button->GetComponent<engine::Button>();
    m_RewardItemRoot = go->FindChild("RewardItems");
    m_SoldOutFlag = go->FindChild("SoldOutFlag");
}

int EventPackageItemBase::boughtCount() const {
    // Before the first Show, m_Index names no package, so the dictionary is not consulted.
    const std::map<int, int>* counts = m_Bound ? Counts() : nullptr;
    return counts ? CollectionExtensions::GetValueOrDefault(*counts, m_Index, 0) : 0;
}

void EventPackageItemBase::Show(int index, const std::string& name, const std::string& purchaseId,
                                const std::vector<Reward>& goods, int limitCount, bool isDaily) {
    FindElements();
    m_Bound = true;
    m_Index = index;
    m_LimitCount = limitCount;
    m_IsDaily = isDaily;
    const std::vector<Reward> shown = EventPackageRules::ShownGoods(goods, VehicleRarity());
    // One reward cell per goods entry; spare ones stay hidden for a later package.
    while (m_RewardItemRoot && m_RewardItemPool.size() < shown.size())
        m_RewardItemPool.push_back(RewardItem::Create(m_RewardItemRoot.Get()));
    // The shown list is rebuilt from the pool. With 4 pooled cells and 2 goods, the first two are
    // filled and listed and the other two are deactivated.
    m_RewardItems.clear();
    for (std::size_t i = 0; i < m_RewardItemPool.size(); ++i) {
        RewardItem* cell = m_RewardItemPool[i].Get();
        if (!cell) continue;
        cell->GetGameObject()->SetActive(i < shown.size());
        if (i >= shown.size()) continue;
        cell->SetReward(shown[i]);
        m_RewardItems.push_back(cell);
    }
    if (m_TitleLabel) m_TitleLabel->SetText(StringExtensions::Translate(name));
    if (m_PriceLabel) m_PriceLabel->SetText(PayManager::GetProductPriceString(purchaseId));
    Refresh();
}

void EventPackageItemBase::Refresh() {
    FindElements();
    // False until Show has bound a package, so an empty cell has its button off and, through the
    // m_Bound test below, no sold-out mark either.
    const bool buyable = canBuy();
    const std::string limit = buyable ? LimitText(m_LimitCount, boughtCount(), m_IsDaily) : std::string();
    if (m_LimitCountLabel) {
        // An empty text covers both a package without a limit and one that cannot be bought; the
        // label is hidden in either case.
        m_LimitCountLabel->GetGameObject()->SetActive(!limit.empty());
        m_LimitCountLabel->SetText(limit);
    }
    if (m_BuyButton) m_BuyButton->SetInteractable(buyable);
    if (m_SoldOutFlag) m_SoldOutFlag->SetActive(m_Bound && !buyable);
}

// Looked up on each call, so the cell follows GameData::current when the record is replaced. The
// pointer is meant for immediate use, not for keeping.
const std::map<int, int>* TA01PackageItem::Counts() const {
    return GameData::current ? &GameData::current->TA01Data.packageBoughtCountDict : nullptr;
}
const std::map<int, int>* TA02PackageItem::Counts() const {
    return GameData::current ? &GameData::current->TA02Data.packageBoughtCountDict : nullptr;
}
const std::map<int, int>* TA03PackageItem::Counts() const {
    return GameData::current ? &GameData::current->TA03Data.packageBoughtCountDict : nullptr;
}
const std::map<int, int>* TA04PackageItem::Counts() const {
    return GameData::current ? &GameData::current->TA04Data.packageBoughtCountDict : nullptr;
}

// m_GameData must stay declared before m_SOAData, which is initialised from it. Holding the shared
// pointer keeps the SOAData address valid after GameData::current changes; the cell then goes on
// showing the counts of the state it was created with.
SOAPackageItem::SOAPackageItem() : m_GameData(GameData::current), m_SOAData(m_GameData ? &m_GameData->SOAData : nullptr) {}

const std::map<int, int>* SOAPackageItem::Counts() const { return m_SOAData ? &m_SOAData->packageBoughtCountDict : nullptr; }

}  // namespace game
