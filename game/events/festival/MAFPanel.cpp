/*
 * Runs the festival panel: it fills the rows with moon-cake and exchange cells and trades one cake
 * of each kind for the chosen reward. The exchange rows are loaded once and shared until a reset.
 * Cells read their numbers from the warehouse and from MAFData, so they must be refreshed after
 * that data changes. An exchange checks the cells first, then asks the backend, and touches local
 * data only once that has succeeded.
 */
#include "game/events/festival/MAFPanel.hpp"

#include <optional>
#include <string>
#include <utility>

#include <boost/describe/class.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/equipment/InfoPanelBase.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/events/core/MAFEntry.hpp"
#include "game/events/festival/MAFSharePanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The command and operation are fixed by their defaults; ExchangeAsync sets only the index, taken
// from the chosen row.
struct MAFExchangeParams {
    std::string command = "MAF";
    std::string operation = "exchange";
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(MAFExchangeParams, (), (command, operation, index))

constexpr const char* MAF_SHORTAGE = "月饼数量不足";
constexpr const char* MAF_SOLD_OUT = "兑换次数已达上限";

// Empty means not loaded yet, which differs from a loaded list without rows.
std::optional<std::vector<std::shared_ptr<MAFExchangeConfig>>> s_MAFExchangeConfigs;
const engine::ResetHook s_MAFPanelReset{"MAFPanel", &MAFPanel::ResetExchangeConfigs};

// Shared by the cake counts and the exchanges left: 1 is white, 0 and below are red.
engine::Color MAFCountColor(int n) { return n < 1 ? MAFPanel::COUNT_RED : engine::Color::White(); }

void MAFPlace(engine::Component* c, engine::Vector2 at) { c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

// ---- the moon-cake cell

void MAFMoonCakeItem::BuildTree(engine::GameObject* go) {
    // The child names given here are those FindElements searches for; rename them in both places.
    go->GetRectTransform()->SetSizeDelta({200, 240});
    engine::GameObject* icon = engine::GameObject::CreateUI("IconImage", go);
    icon->GetRectTransform()->SetSizeDelta({120, 120});
    icon->AddComponent<engine::Image>();
    MAFPlace(MakeLabel("NameLabel", go, ""), {0, -80});
    MAFPlace(MakeLabel("CountLabel", go, ""), {0, -110});
    engine::GameObject* rarity = engine::GameObject::CreateUI("RarityItem", go);
    rarity->GetRectTransform()->SetAnchoredPosition({0, 80});
    rarity->AddComponent<RarityItem>();
}

void MAFMoonCakeItem::FindElements() {
    // The count label marks the search as done, so repeated calls are cheap; while it is missing,
    // each call searches again.
    if (m_CountLabel) return;
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* icon = go->FindChild("IconImage")) m_IconImage = icon->GetComponent<engine::Image>();
    if (engine::GameObject* name = go->FindChild("NameLabel")) m_NameLabel = name->GetComponent<engine::TextBase>();
    if (engine::GameObject* count = go->FindChild("CountLabel")) m_CountLabel = count->GetComponent<engine::TextBase>();
    if (engine::GameObject* rarity = go->FindChild("RarityItem")) m_RarityItem = rarity->GetComponent<RarityItem>();
}

void MAFMoonCakeItem::SetMoonCakeId(int id) {
    FindElements();
    m_MoonCakeId = id;
    const std::shared_ptr<ItemDataBase> config = ConfigLoader::FindItemConfig(id);
    // Set before Refresh, which reads it. An id without a config leaves the cell's picture, name
    // and count as they were.
    m_HasConfig = config != nullptr;
    if (!config) return;
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), config->iconPath());
    if (m_NameLabel) m_NameLabel->SetText(config->GetName());
    if (m_RarityItem) m_RarityItem->SetRarity(config->rarity);
    Refresh();
}

void MAFMoonCakeItem::SetCount(int count) {
    FindElements();
    // Stored before the label check, so a cell without a label still keeps its number.
    m_Count = count;
    if (!m_CountLabel) return;
    m_CountLabel->SetText(std::to_string(count));
    m_CountLabel->SetColor(MAFCountColor(count));
}

void MAFMoonCakeItem::Refresh() {
    if (m_HasConfig) SetCount(DataBridge::GetWarehouseItemCountById(m_MoonCakeId));
}

engine::Task<void> MAFMoonCakeItem::OnClickAsync() {
    // The item found in the player's data comes first; the config row stands in when there is
    // none, so a cake not owned can still show its details.
    std::shared_ptr<ItemDataBase> item = DataBridge::FindItem(m_MoonCakeId);
    if (!item) item = ConfigLoader::FindItemConfig(m_MoonCakeId);
    if (!item) co_return;
    engine::Task<ItemInfoPanel*> show = UIManager::ShowAsync<ItemInfoPanel>(true);
    ItemInfoPanel* panel = co_await show;
    // The item is held by the coroutine itself, and nothing of the cell is read after the await.
    if (panel) panel->SetData(item, ItemOperateMode::ShowOnly);
}

// ---- the exchange cell

MAFExchangeItem* MAFExchangeItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("MAFExchangeItem", parent);
    go->GetRectTransform()->SetSizeDelta({240, 300});
    // The reward on top (its tap shows the reward's details), the choice below it.
    engine::Toggle* toggle = MakeToggle("Toggle", go, "");
    // With a centred pivot, a height of 140 at -80 covers -150 to -10, the lower part of the 300
    // high cell, and leaves the upper part to the reward's own tap.
    toggle->GetRectTransform()->SetSizeDelta({240, 140});
    toggle->GetRectTransform()->SetAnchoredPosition({0, -80});
    MAFPlace(RewardItem::Create(go), {0, 70});
    MAFPlace(MakeLabel("LimitLabel", go, ""), {0, -90});
    return go->AddComponent<MAFExchangeItem>();
}

void MAFExchangeItem::FindElements() {
    if (m_LimitLabel) return;
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* reward = go->FindChild(RewardItem::ADDRESS)) m_RewardItem = reward->GetComponent<RewardItem>();
    if (engine::GameObject* label = go->FindChild("LimitLabel")) m_LimitLabel = label->GetComponent<engine::TextBase>();
}

engine::Toggle* MAFExchangeItem::toggle() {
    // Looked up on first use, apart from FindElements, because the panel asks for the toggle
    // before it calls SetConfig.
    if (!m_Toggle)
        if (engine::GameObject* t = GetGameObject()->FindChild("Toggle")) m_Toggle = t->GetComponent<engine::Toggle>();
    return m_Toggle.Get();
}

void MAFExchangeItem::SetConfig(std::shared_ptr<MAFExchangeConfig> config) {
    FindElements();
    // Stored before Refresh, which needs its limit and index. A null config is stored too, but the
    // visible parts then stay unchanged.
    m_Config = std::move(config);
    if (!m_Config) return;
    if (m_RewardItem) m_RewardItem->SetReward(m_Config->reward);
    Refresh();
}

// The sold-out state has no field of its own: it is the reward cell's "got" mark, and a cell
// without a reward item counts as not sold out.
bool MAFExchangeItem::isSoldOut() const { return m_RewardItem && m_RewardItem->hasGot(); }

void MAFExchangeItem::SetIsSoldOut(bool soldOut) {
    FindElements();
    if (m_RewardItem) m_RewardItem->SetHasGot(soldOut);
}

void MAFExchangeItem::Refresh() {
    FindElements();
    if (!m_Config) return;
    // Without player data, or without an entry for this row, no exchange has been made.
    const int made = GameData::current
                         ? CollectionExtensions::GetValueOrDefault(GameData::current->MAFData.exchangeCountDict, m_Config->index, 0)
                         : 0;
    if (m_LimitLabel) m_LimitLabel->SetText(MAFPanel::LimitText(m_Config->limitCount, made));
    // With a limit of 3, two exchanges leave 1 and the cell stays open; a third leaves 0 and marks
    // it sold out.
    SetIsSoldOut(m_Config->limitCount - made < 1);
}

// ---- the panel

const std::vector<std::shared_ptr<MAFExchangeConfig>>& MAFPanel::exchangeConfigs() {
    if (!s_MAFExchangeConfigs) {
        auto rows = ConfigLoader::Load<MAFExchangeConfig>();
        // A failed load is kept as an empty list, so it is not tried again until
        // ResetExchangeConfigs.
        s_MAFExchangeConfigs = rows ? std::move(*rows) : std::vector<std::shared_ptr<MAFExchangeConfig>>{};
    }
    return *s_MAFExchangeConfigs;
}

// Ends the life of the vector that exchangeConfigs() returned by reference, so callers must not
// keep that reference. Rows already handed to cells live on through their shared pointers.
void MAFPanel::ResetExchangeConfigs() { s_MAFExchangeConfigs.reset(); }

bool MAFPanel::CheckRedDot() { return MAFEntry::isInProgress() && MAFSharePanel::CheckRedDot(); }

std::string MAFPanel::LimitText(int limitCount, int made) {
    // A limit of 5 with 2 made shows a white 3; with 5 made it shows a red 0.
    const int left = limitCount - made;
    return "限兑换" + StringExtensions::Colorful(std::to_string(left), MAFCountColor(left)) + "次";
}

std::string MAFPanel::DropText(int moonCakeCount) { return engine::text::Format("今日掉落月饼数：{0}/35", moonCakeCount); }

std::string MAFPanel::DurationText(const DateTimeDuration& duration) {
    // Month and day only: 10 September to 17 September gives "9月10日-9月17日", without the year.
    return engine::text::Format("{0}月{1}日-{2}月{3}日", duration.startTime.Month(), duration.startTime.Day(),
                                duration.endTime.Month(), duration.endTime.Day());
}

void MAFPanel::OnAwake() {
    // The base goes first; the lookups after it rely on the names the content builder gave. Each
    // missing element is skipped, so a partial tree loses only the matching feature.
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* label = go->Find("Window/DurationLabel")) m_DurationLabel = label->GetComponent<engine::TextBase>();
    if (engine::GameObject* label = go->Find("Window/DropCountLabel")) m_DropCountLabel = label->GetComponent<engine::TextBase>();
    if (engine::GameObject* dot = go->Find("Window/ShareButton/RedDot")) m_ShareRedDot = dot->GetComponent<RedDot>();
    if (m_DurationLabel) m_DurationLabel->SetText(DurationText(MAFEntry::duration()));
    m_ExchangeItemSpawner = go->Find("Window/ExchangeItems");
    m_MoonCakeItemSpawner = go->Find("Window/MoonCakeItems");
    if (m_ExchangeItemSpawner) m_ExchangeItemToggleGroup = m_ExchangeItemSpawner->GetComponent<engine::ToggleGroup>();
    if (engine::GameObject* button = go->Find("Window/ExchangeButton")) {
        m_ExchangeButton = button->GetComponent<engine::Button>();
        if (m_ExchangeButton) m_Listeners.push_back(m_ExchangeButton->onClick.AddListener([this] { OnExchangeButtonClick(); }));
    }
    // The toggle joins its group before the cell gets its data and before OnShow selects one, so
    // the group already covers all cells by then.
    if (m_ExchangeItemSpawner)
        for (const std::shared_ptr<MAFExchangeConfig>& row : exchangeConfigs()) {
            MAFExchangeItem* cell = MAFExchangeItem::Create(m_ExchangeItemSpawner.Get());
            if (engine::Toggle* toggle = cell->toggle(); toggle && m_ExchangeItemToggleGroup)
                toggle->SetGroup(m_ExchangeItemToggleGroup.Get());
            cell->SetConfig(row);
            m_ExchangeItems.push_back(cell);
        }
    if (m_MoonCakeItemSpawner)
        for (int id : MOON_CAKE_IDS) {
            auto* cell = MAFMoonCakeItem::CreateCell<MAFMoonCakeItem>("MAFMoonCakeItem", m_MoonCakeItemSpawner.Get());
            auto* button = cell->GetGameObject()->AddComponent<engine::Button>();
            // The button sits on the cell's own object, so the captured pointer is used by clicks
            // on that same object; the panel holds the subscription.
            m_Listeners.push_back(button->onClick.AddListener([cell] { cell->OnClickAsync().Forget(); }));
            cell->SetMoonCakeId(id);
            m_MoonCakeItems.push_back(cell);
        }
}

void MAFPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    // Repeated at every showing, as cakes, drops and the share dot can change while the panel is
    // hidden.
    RefreshSelect();
    RefreshRedDot();
    RefreshMoonCakeCount();
    if (m_DropCountLabel) m_DropCountLabel->SetText(DropText(GameData::current ? GameData::current->MAFData.moonCakeCount : 0));
}

void MAFPanel::RefreshRedDot() {
    if (RedDot* dot = m_ShareRedDot.Get()) dot->SetIsShow(MAFSharePanel::CheckRedDot());
}

void MAFPanel::RefreshSelect() {
    // Picks the first cell in config order that is not sold out. When all are sold out nothing is
    // switched, and an exchange then ends with the sold-out hint.
    for (MAFExchangeItem* cell : m_ExchangeItems)
        if (!cell->isSoldOut()) {
            if (engine::Toggle* toggle = cell->toggle()) toggle->SetIsOn(true);
            return;
        }
}

void MAFPanel::RefreshMoonCakeCount() {
    for (MAFMoonCakeItem* cell : m_MoonCakeItems) cell->Refresh();
}

void MAFPanel::OnExchangeButtonClick() {
    m_Exchange = ExchangeAsync();
    m_Exchange.Forget();
}

engine::Task<void> MAFPanel::ExchangeAsync() {
    // One cake of each kind is needed: counts of 2, 1, 0, 4 and 1 fail at the third. This comes
    // before the selection check, so a shortage is reported even when everything is sold out.
    for (MAFMoonCakeItem* cell : m_MoonCakeItems)
        if (cell->count() < 1) {
            HintMessagePanel::Error(MAF_SHORTAGE);
            co_return;
        }
    MAFExchangeItem* selected = nullptr;
    for (MAFExchangeItem* cell : m_ExchangeItems)
        if (engine::Toggle* toggle = cell->toggle(); toggle && toggle->IsOn()) {
            selected = cell;
            break;
        }
    // No entry selected: every entry was sold out before one could be chosen.
    if (!selected || !selected->config() || selected->isSoldOut()) {
        HintMessagePanel::Error(MAF_SOLD_OUT);
        co_return;
    }
    // Copied before the await, so the counter can be raised later without the cell.
    const int index = selected->config()->index;
    engine::Ref<MAFExchangeItem> cellRef(selected);
    // The panel and its cells may be destroyed while the call runs; these references turn null
    // then, and members may be used only after testing them.
    engine::Ref<MAFPanel> self(this);
    MAFExchangeParams params;
    params.index = index;
    engine::Task<JsonResponse<RewardResponse>> call = TcbUtil::CallFunctionAsync<RewardResponse>("activity", params, true, true);
    JsonResponse<RewardResponse> response = co_await std::move(call);
    // A refused exchange leaves the counter, rewards and cakes untouched; a missing message shows
    // as an empty hint.
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    // Raised before the cell refresh below, which reads this counter: with a limit of 2, going
    // from 1 to 2 marks the cell sold out before RefreshSelect looks for an open one.
    if (GameData::current) ++GameData::current->MAFData.exchangeCountDict[index];
    Reward::ApplyLocal(response.data.rewards, &response.data.itemDatas, true);
    if (!self) co_return;
    if (cellRef) cellRef->Refresh();
    for (std::size_t i = 0; i < m_MoonCakeItems.size(); ++i) {
        MAFMoonCakeItem* cell = m_MoonCakeItems[i];
        // Takes one cake of each kind; the last argument is true only for the final cell, the one
        // at i = 4 when there are five.
        DataBridge::RemoveItem(cell->moonCakeId(), 1, i + 1 == m_MoonCakeItems.size());
        cell->Refresh();
    }
    // The choice goes back to the first open cell, even if the player had chosen a later one.
    RefreshSelect();
}

}  // namespace game
