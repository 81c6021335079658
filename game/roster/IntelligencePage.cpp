/*
 * Prices, shows and runs the collections of the intelligence page. OnInit resolves the widgets by
 * path, wires the buttons and takes the current game data. OnRefresh then works out the discount
 * state and both prices and keeps them in members, which Collect reads when a button is pressed,
 * so a refresh must come before a collection. Once the backend agrees, Collect pays, stores the
 * items, moves the pity counter and refreshes again. The static price functions hold the
 * arithmetic and need no page.
 */
#include "game/roster/IntelligencePage.hpp"

#include <algorithm>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/IntelligenceItem.hpp"
#include "game/roster/IntelligenceProbabilityPanel.hpp"
#include "game/roster/RareIntelligenceSelectorPanel.hpp"
#include "game/roster/SlotMachinePanel.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr int 情报十连折扣 = 3;  // the privilege type of the ten-draw discount
constexpr int TEN = 10;
constexpr float SOA_DISCOUNT = 0.8f;
// Equals 80% of the regular 400, but is written out, so a change to either constant has to be
// carried over by hand.
constexpr int SOA_SINGLE_COST = 320;
constexpr engine::Color INTELLIGENCE_PAGE_RED{1, 0, 0, 1};

struct CollectParam {
    std::string command = "collect";
    int count = 0;
};
// Boost.Describe lists the members at compile time; a new field must be added here as well, or
// code that walks the description will not see it.
BOOST_DESCRIBE_STRUCT(CollectParam, (), (command, count))

int IntelligenceBadges() { return DataBridge::GetWarehouseItemCountById(MaterialData::INTELLIGENCE_BADGE_ID); }

// Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int RoundedPrice(float price) { return engine::SaturatingCast<int>(engine::RoundHalfEven(price)); }

void SetLabel(engine::Text* label, const std::string& text, bool red) {
    if (!label) return;
    label->SetText(text);
    // Set on every call, so a label that was red for a shortage turns white again.
    label->SetColor(red ? INTELLIGENCE_PAGE_RED : engine::Color::White());
}

// A path that is not found leaves the field unset, which is why the page tests its widgets before
// each use.
template <class T>
void IntelligencePageFind(engine::GameObject* root, const char* path, engine::Ref<T>& field) {
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<T>();
}

// An id below 1 means no focus; the null result makes the item show its empty background.
std::shared_ptr<ItemDataBase> FocusRecord(int id) {
    if (id < 1) return nullptr;
    return FirstRow(ConfigLoader::propConfigs(), [id](const PropData& row) { return row.id == id; });
}

// The warehouse may stack later records onto the one it adds, so it gets its own copy of a prop.
std::shared_ptr<ItemDataBase> WarehouseCopy(const std::shared_ptr<ItemDataBase>& item) {
    // Only props are cloned; a record of another type is shared with the list shown to the player.
    if (const auto* prop = dynamic_cast<const PropData*>(item.get())) return prop->Clone();
    return item;
}
}  // namespace

// ---- prices ----

int IntelligencePage::SingleCost(bool soaCollectAvailable) {
    return soaCollectAvailable ? SOA_SINGLE_COST : COLLECT_ONCE_COST;
}

// With a privilege of 10 the unit price is 360 × 0.9 = 324, so ten cost 3240. If 95 discounted
// collections are already used, n is 5 and d is 259 (259.2 rounded), which makes 5 × 324 + 5 × 259
// = 2915.
int IntelligencePage::TenCost(int privilegePercent, bool soaCollectAvailable, int soaCollectCount) {
    int a = COLLECT_TEN_UNIT_COST;
    if (privilegePercent > 0)
        a = RoundedPrice((1.0f - static_cast<float>(privilegePercent) * 0.01f) * static_cast<float>(a));
    if (!soaCollectAvailable) return TEN * a;
    const int n = SOADiscountedCount(TEN, soaCollectCount);
    // Rounded per collection before multiplying, so ten at 324 cost 2590 and not 2592.
    const int d = RoundedPrice(static_cast<float>(a) * SOA_DISCOUNT);
    return (TEN - n) * a + n * d;
}

int IntelligencePage::SOADiscountedCount(int count, int soaCollectCount) {
    // 95 used leaves 5 of a ten, and 120 used gives 0 instead of -20. The inner max keeps the
    // upper bound from falling below the lower one, for which std::clamp is undefined.
    return std::clamp(SOA_COLLECT_LIMIT - soaCollectCount, 0, std::max(count, 0));
}

bool IntelligencePage::IsBigBundle(const ItemDataBase& item) {
    return item.id >= FIRST_BUNDLE_ID && item.id <= LAST_BUNDLE_ID && item.count >= BIG_BUNDLE_COUNT;
}

std::string IntelligencePage::FormatSOATime(engine::text::TimeSpan left) {
    // Hours and minutes are padded to two digits, days are not: 1 day, 2 hours and 5 minutes read
    // 1天02时05分.
    return engine::text::Format("{0}：{1}{2}{3:00}{4}{5:00}{6}", Tr("活动剩余时间"), left.Days(), Tr("天"), left.Hours(),
                                Tr("时"), left.Minutes(), Tr("分"));
}

int IntelligencePage::CalculateTenCost() const {
    const int soaCount = m_GameData ? m_GameData->SOAData.collectCount : 0;
    return TenCost(LogisticsServicePage::GetPrivilegeValue(情报十连折扣), m_SOACollectAvailable, soaCount);
}

bool IntelligencePage::CheckIntelligenceBadges(int badges) { return IntelligenceBadges() >= badges; }

// The check comes first and short-circuits, so nothing is removed when too few are held.
bool IntelligencePage::UseIntelligenceBadges(int badges) {
    return CheckIntelligenceBadges(badges) && DataBridge::RemoveItem(MaterialData::INTELLIGENCE_BADGE_ID, badges, true);
}

// ---- page ----

void IntelligencePage::OnInit() {
    engine::GameObject* root = GetGameObject();
    IntelligencePageFind(root, "IntelligenceBadgesCountLabel", m_IntelligenceBadgesCountLabel);
    IntelligencePageFind(root, "ProbDescriptionBtn", m_ProbDescriptionBtn);
    IntelligencePageFind(root, "AttentionIntelligenceBtn", m_AttentionIntelligenceBtn);
    IntelligencePageFind(root, "AttentionIntelligenceBtn/AttentionItem", m_AttentionItem);
    IntelligencePageFind(root, "OneBtn", m_OneBtn);
    IntelligencePageFind(root, "OneBtn/Icon", m_OneBtnIcon);
    IntelligencePageFind(root, "OneBtn/IconLabel", m_OneBtnIconLabel);
    IntelligencePageFind(root, "TenBtn", m_TenBtn);
    IntelligencePageFind(root, "TenBtn/Icon", m_TenBtnIcon);
    IntelligencePageFind(root, "TenBtn/IconLabel", m_TenBtnIconLabel);
    IntelligencePageFind(root, "TenBtn/RedDot", m_TenRedDot);
    IntelligencePageFind(root, "FallBackLabel", m_FallBackLabel);
    if (engine::GameObject* go = root->Find("SOAObject")) m_SOAObject = go;
    IntelligencePageFind(root, "SOAObject/SOATimeLabel", m_SOATimeLabel);
    IntelligencePageFind(root, "SOAObject/SOACountLabel", m_SOACountLabel);
    // Must happen before the first refresh, because SetData reads this flag to decide on the focus
    // mark.
    if (m_AttentionItem) m_AttentionItem->isTopItem = true;

    // The handlers capture this, so their subscriptions are kept in a member of the page.
    auto wire = [this](engine::Button* button, std::function<void()> action) {
        if (button) m_Listeners.push_back(button->onClick.AddListener(std::move(action)));
    };
    wire(m_OneBtn.Get(), [this] { Collect(1).Forget(); });
    wire(m_TenBtn.Get(), [this] { Collect(TEN).Forget(); });
    wire(m_ProbDescriptionBtn.Get(), [this] {
        if (auto* panel = dynamic_cast<HirePanel*>(parentPanel())) panel->ShowSubPanel<IntelligenceProbabilityPanel>();
    });
    wire(m_AttentionIntelligenceBtn.Get(), [this] {
        if (auto* panel = dynamic_cast<HirePanel*>(parentPanel())) panel->ShowSubPanel<RareIntelligenceSelectorPanel>();
    });
    m_GameData = GameData::current;
}

void IntelligencePage::OnRefresh() {
    if (!m_GameData) return;
    const int soaCount = m_GameData->SOAData.collectCount;
    // Worked out before the prices, which depend on it. At 100 collections the regular price
    // returns even while the activity is still running.
    m_SOACollectAvailable = SOAEntry::isInProgress() && !SOAEntry::isLegacyServer() && soaCount < SOA_COLLECT_LIMIT;
    const int badges = IntelligenceBadges();
    const int snowFoxBadges = DataBridge::snowFoxBadge.Value();
    if (m_IntelligenceBadgesCountLabel) m_IntelligenceBadgesCountLabel->SetText(std::to_string(badges));
    // Shows what is left of the pity length: a counter of 0 reads 40, a counter of 39 reads 1.
    if (m_FallBackLabel)
        m_FallBackLabel->SetText(StringExtensions::TranslateFormat(
            "情报收集保底说明",
            StringExtensions::Colorful(std::to_string(COLLECT_FALL_BACK_TIMES - m_GameData->flags.collectCount),
                                       ColorDefine::SKILL_COLOR)));

    if (m_OneBtnIcon) m_OneBtnIcon->GetGameObject()->SetActive(true);
    SetLabel(m_OneBtnIconLabel.Get(), {}, false);
    m_SingleCost = SingleCost(m_SOACollectAvailable);
    if (badges < 1) {
        if (m_OneBtnIcon) m_OneBtnIcon->SetSprite(m_HireBtnIconSps[0]);
        SetLabel(m_OneBtnIconLabel.Get(), std::to_string(m_SingleCost), snowFoxBadges < m_SingleCost);
    } else {
        if (m_OneBtnIcon) m_OneBtnIcon->SetSprite(m_HireBtnIconSps[1]);
        SetLabel(m_OneBtnIconLabel.Get(), "1", false);
    }

    m_TenCost = CalculateTenCost();
    // The two currencies are not mixed: with nine intelligence badges the full snow-fox price of a
    // ten is still shown.
    if (badges < TEN) {
        const bool short_ = snowFoxBadges < m_TenCost;
        if (m_TenBtnIcon) m_TenBtnIcon->SetSprite(m_HireBtnIconSps[0]);
        SetLabel(m_TenBtnIconLabel.Get(), std::to_string(m_TenCost), short_);
        // The dot tells that a ten is affordable, so it goes out exactly when the price turns red.
        if (m_TenRedDot) m_TenRedDot->SetIsShow(!short_);
    } else {
        if (m_TenBtnIcon) m_TenBtnIcon->SetSprite(m_HireBtnIconSps[1]);
        SetLabel(m_TenBtnIconLabel.Get(), "10", false);
        if (m_TenRedDot) m_TenRedDot->SetIsShow(true);
    }

    if (m_AttentionItem) m_AttentionItem->SetData(FocusRecord(m_GameData->flags.attentionIntelligenceId));

    if (m_SOAObject) m_SOAObject->SetActive(m_SOACollectAvailable);
    if (!m_SOACollectAvailable) return;
    if (m_SOATimeLabel) m_SOATimeLabel->SetText(FormatSOATime(SOAEntry::duration().endTime - EventTime::Now()));
    if (m_SOACountLabel)
        m_SOACountLabel->SetText(engine::text::Format("{0}：{1}", Tr("剩余次数"), SOA_COLLECT_LIMIT - soaCount));
}

engine::Task<void> IntelligencePage::Collect(int count) {
    // The currency is chosen once, before any wait, and the same choice decides the payment after
    // the reply.
    const bool useBadges = CheckIntelligenceBadges(count);
    int price = 0;
    if (!useBadges) {
        // Price and discount state are copied into locals, since a refresh during the waits below
        // may change the members.
        price = count < TEN ? m_SingleCost : m_TenCost;
        if (!DataBridge::CheckSnowFoxBadge(price)) co_return;
    }
    const bool discounted = m_SOACollectAvailable;

    auto showSlot = UIManager::ShowAsync<SlotMachinePanel>(true);
    SlotMachinePanel* slot = co_await showSlot;
    // The panel may be gone when the backend answers, so a Ref is held across the wait and tested
    // again instead of the raw pointer.
    engine::Ref<SlotMachinePanel> slotRef = slot;
    if (slot) slot->BeginPlay(1);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "member", CollectParam{.count = count}, true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> response = co_await call;
    // The animation is ended before the result is looked at, so a failure closes it too.
    if (slotRef) {
        auto ended = slotRef->EndPlayAsync();
        co_await ended;
    }

    // Nothing has been paid or stored yet, so a failed call costs the player nothing.
    if (!response.succeed()) {
        HintMessagePanel::Error(Tr("收集失败：") + response.msg.value_or(""));
        Refresh();
        co_return;
    }
    if (useBadges) {
        UseIntelligenceBadges(count);
    } else {
        DataBridge::UseSnowFoxBadge(price);
        // Only the collections within the discount's limit count towards it.
        if (discounted) m_GameData->SOAData.collectCount += SOADiscountedCount(count, m_GameData->SOAData.collectCount);
    }
    const std::vector<std::shared_ptr<ItemDataBase>>& items = response.data;
    // Awaited only at the end, so storing the items and refreshing the page do not depend on the
    // panel.
    auto shown = UIManager::ShowAsync<MultiItemInfoPanel>(true);
    FlagCollection& flags = m_GameData->flags;
    for (const std::shared_ptr<ItemDataBase>& item : items) {
        if (!item) continue;
        DataBridge::AddItem(WarehouseCopy(item), true);
        // Order matters: a big bundle as the fourth of ten items resets the counter, and the six
        // after it leave it at 6. Null entries are skipped and do not count.
        flags.collectCount = IsBigBundle(*item) ? 0 : flags.collectCount + 1;
    }
    AnalyticsAgent::OnEvent("Collect", std::to_string(count));
    Refresh();
    if (MultiItemInfoPanel* panel = co_await shown) panel->SetData(items);
}

}  // namespace game
