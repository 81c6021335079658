/*
 * Builds the packages page from a cached package table and carries a claim from the click to the
 * reward. The page creates its cells once, hands them their rows, and on refresh repaints them
 * from the claim counts kept in the current GameData. A claim checks the limit, plays a video for
 * ad packages and asks the backend; only on success does it raise the count, repaint, show the
 * rewards and apply them. A cell may be destroyed while its claim waits, so the claim tests a
 * reference to itself before touching members again. The daily badge cell only displays its
 * received flag.
 */
#include "game/shop/mall/MallPagePackages.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/shop/privilege/CheatEnginePanel.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct MallGetPackageParam {
    // The claim sets type and index only, so this default goes out as the command; weekly package
    // 1 is sent as type 2, index 1.
    std::string command = "getPackage";
    int type = 0;
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(MallGetPackageParam, (), (command, type, index))

std::optional<MallPagePackages::Configs> s_MallPackageConfigs;
// Used while no game is loaded, so that GetBoughtCountDict has a map to return a reference to in
// that case too.
std::map<MallPackageType, std::map<int, int>> s_MallPackageNoCounts;
// Both statics outlive the page; the hook empties them together, after which configs() loads the
// table anew.
const engine::ResetHook s_MallPagePackagesReset{"MallPagePackages", [] {
                                                    s_MallPackageConfigs.reset();
                                                    s_MallPackageNoCounts.clear();
                                                }};

// A missing index reads as 0 and is not added, since find is used instead of operator[]; the map
// of the type itself may still be created by the call.
int MallPackageCount(MallPackageType type, int index) {
    const std::map<int, int>& counts = MallPackageItem::GetBoughtCountDict(type);
    auto it = counts.find(index);
    return it == counts.end() ? 0 : it->second;
}

// A copy of the item's row holding the reward's count; the kinds that stack by id only.
std::shared_ptr<ItemDataBase> MallPackageItemRecord(const Reward& reward) {
    const std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(reward.itemId);
    std::shared_ptr<ItemDataBase> copy;
    // An id without a row, or a row that is neither material nor prop, fails both casts and yields
    // null, which the caller has to test.
    if (auto material = std::dynamic_pointer_cast<MaterialData>(row)) copy = material->Clone();
    else if (auto prop = std::dynamic_pointer_cast<PropData>(row)) copy = prop->Clone();
    // The count goes on the clone, so the row returned by the lookup keeps its own.
    if (copy) copy->count = reward.count;
    return copy;
}

}  // namespace

// ---- cell

std::map<int, int>& MallPackageItem::GetBoughtCountDict(MallPackageType type) {
    if (!GameData::current) return s_MallPackageNoCounts[type];
    // The reference points into the current GameData, so don't keep it past a change of game or
    // across a wait.
    return GameData::current->flags.boughtPackageCountDict[type];
}

int MallPackageItem::boughtCount() const { return m_Config ? MallPackageCount(m_Config->type, m_Config->index) : 0; }

// Without a row nothing can be claimed. A limit of 2 lets claims through at counts 0 and 1 and
// stops them at 2; a limit of 0 never stops them.
bool MallPackageItem::canBuy() const {
    return m_Config && (m_Config->limitCount < 1 || boughtCount() < m_Config->limitCount);
}

// The paths must match the names given in Create. A part that isn't found leaves its ref empty,
// and the other methods skip it.
void MallPackageItem::Awake() {
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* path) -> engine::Text* {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetComponent<engine::Text>() : nullptr;
    };
    if (engine::GameObject* b = go->FindChild("BuyButton")) {
        m_BuyButton = b->GetComponent<engine::Button>();
        m_ButtonLabel = b->GetComponentInChildren<engine::Text>();
    }
    m_TitleLabel = text("TitleLabel");
    m_BuyCountLabel = text("BuyCountLabel");
    m_RewardItemSpawner = go->FindChild("RewardItems");
    m_BoughtObject = go->FindChild("BoughtObject");
    m_AdIcon = go->Find("BuyButton/AdIcon");
    m_RedDot = go->Find("BuyButton/RedDot");
    if (m_BuyButton) m_BuyListener = m_BuyButton->onClick.AddListener([this] { OnBuyButtonClick(); });
}

// May be called again with another row: reward cells are reused and the item records rebuilt. A
// null row leaves the visuals untouched, but canBuy is false from then on.
void MallPackageItem::SetConfig(std::shared_ptr<MallPackageConfig> config) {
    m_Config = std::move(config);
    if (!m_Config) return;
    if (m_TitleLabel) m_TitleLabel->SetText(StringExtensions::Translate(boost::describe::enum_to_string(m_Config->type, "")));
    const bool ad = m_Config->purchaseMethod == MallPackagePurchaseMethod::广告;
    if (m_ButtonLabel)
        m_ButtonLabel->SetText(StringExtensions::Translate(GlobalDefine::isBTServer ? "礼包特权" : ad ? "观看广告领取" : "免费领取"));
    m_ItemDatas.clear();
    // Hides what an earlier row left, so that a row with fewer rewards shows no stale cells; the
    // loop below turns on those it needs.
    for (RewardItem* cell : m_RewardItems) cell->GetGameObject()->SetActive(false);
    for (std::size_t i = 0; i < m_Config->rewards.size(); ++i) {
        const Reward& reward = m_Config->rewards[i];
        // Grows the pool only when it is short: with 2 cells and 3 rewards, one is created.
        // Without a spawner the surplus rewards get no cell, yet still get their record below.
        if (i >= m_RewardItems.size() && m_RewardItemSpawner) m_RewardItems.push_back(RewardItem::Create(m_RewardItemSpawner.Get()));
        if (i < m_RewardItems.size()) {
            m_RewardItems[i]->GetGameObject()->SetActive(true);
            // Cells run leftwards from the spawner: x is 0, -130, -260 and so on.
            m_RewardItems[i]->GetRectTransform()->SetAnchoredPosition({-130.0f * static_cast<float>(i), 0});
            m_RewardItems[i]->SetReward(reward);
        }
        // Rewards with no item id or no record are left out, so positions in m_ItemDatas need not
        // match those in the reward list.
        if (reward.itemId != 0)
            if (auto record = MallPackageItemRecord(reward)) m_ItemDatas.push_back(std::move(record));
    }
    if (m_AdIcon) m_AdIcon->SetActive(ad && !GlobalDefine::isBTServer);
    RefreshBoughtStatus();
}

// Reads the count afresh on each call, so it must run after a change of the count or the row for
// the cell to show it.
void MallPackageItem::RefreshBoughtStatus() {
    if (!m_Config) return;
    const bool open = canBuy();
    if (open) {
        if (m_BuyCountLabel) {
            m_BuyCountLabel->GetGameObject()->SetActive(m_Config->limitCount >= 1);
            // Shows what is left, not the limit: limit 3 with 1 claimed gives 2. Unlimited
            // packages hide the label.
            if (m_Config->limitCount >= 1)
                m_BuyCountLabel->SetText(StringExtensions::Translate("限购") + ":" +
                                         StringExtensions::Colorful(std::to_string(m_Config->limitCount - boughtCount()),
                                                                    ColorDefine::SKILL_COLOR));
        }
    } else if (m_BuyCountLabel) {
        m_BuyCountLabel->GetGameObject()->SetActive(false);
    }
    if (m_BuyButton) m_BuyButton->SetInteractable(open);
    if (m_BoughtObject) m_BoughtObject->SetActive(!open);
    if (m_RedDot) m_RedDot->SetActive(open);
    // A sold-out recruit package disappears whole, and this method doesn't turn the cell back on;
    // other kinds stay visible with the sold-out mark.
    if (!open && m_Config->type == MallPackageType::新兵礼包) GetGameObject()->SetActive(false);
}

void MallPackageItem::OnBuyButtonClick() { OnBuyButtonClickAsync().Forget(); }

engine::Task<void> MallPackageItem::OnBuyButtonClickAsync() {
    if (!canBuy()) co_return;
    // Disabled before the first wait, so that a second click can't start a parallel claim.
    // OnBuyFailed turns it on again, as does RefreshBoughtStatus after a success that leaves
    // claims open.
    if (m_BuyButton) m_BuyButton->SetInteractable(false);
    engine::Ref<MallPackageItem> self(this);
    if (m_Config->purchaseMethod == MallPackagePurchaseMethod::广告) {
        engine::Task<std::pair<bool, std::string>> play = AdSDK::PlayRewardVideoAdAsync(AD_SCENE);
        const std::pair<bool, std::string> played = co_await std::move(play);
        // The cell may be gone once the video ends; then not even the failure can be reported
        // through it.
        if (!self) co_return;
        // Without a successful video the backend is not called, so no claim is used up.
        if (!played.first) {
            OnBuyFailed(played.second);
            co_return;
        }
    }
    engine::Task<void> claim = GetFreePackage();
    co_await std::move(claim);
}

engine::Task<void> MallPackageItem::GetFreePackage() {
    if (GlobalDefine::isBTServer && !CheatEnginePanel::CheckPrerogativeUnlocked(CheatEnginePrivilegeType::礼包特权)) {
        HintMessagePanel::Info(StringExtensions::TranslateFormat("通关X-X解锁", CheatEnginePanel::UNLOCK_CHAPTER,
                                                                 CheatEnginePanel::UNLOCK_LEVEL));
        co_return;
    }
    // Row and game are held locally: the cell may be destroyed or given another row during the
    // call, and the count must go to the package that was asked for.
    const std::shared_ptr<MallPackageConfig> config = m_Config;
    const std::shared_ptr<GameData> state = GameData::current;
    engine::Ref<MallPackageItem> self(this);
    MallGetPackageParam param{.type = static_cast<int>(config->type), .index = config->index};
    engine::Task<JsonResponse<std::string>> call = TcbUtil::CallFunctionAsync<std::string>("data", param, true, true);
    const JsonResponse<std::string> reply = co_await std::move(call);
    if (!reply.succeed()) {
        // A failed call leaves the count as it was; the message appears only while the cell still
        // exists.
        if (self) OnBuyFailed(reply.msg.value_or(""));
        co_return;
    }
    // If the game data was replaced during the call, or there was none, the claim is not booked
    // locally, so it can't land in another game's counts.
    if (!state || state != GameData::current) co_return;
    // Missing entries start at 0, so a first claim gives 1. The repaints below read this count,
    // hence the order.
    ++state->flags.boughtPackageCountDict[config->type][config->index];
    // Copied before the next wait, since the cell may be gone or refilled by the time the reward
    // panel is open.
    const std::vector<std::shared_ptr<ItemDataBase>> items = self ? m_ItemDatas : std::vector<std::shared_ptr<ItemDataBase>>{};
    if (self) RefreshBoughtStatus();
    if (MallPanel* mall = UIManager::FindPanel<MallPanel>()) mall->Refresh();
    engine::Task<RewardPanel*> show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await std::move(show);
    if (panel) panel->SetRewards(config->rewards);
    // Runs even when no panel was returned or the cell is gone: the display doesn't decide whether
    // rewards are applied.
    Reward::ApplyLocal(config->rewards, &items, false);
}

void MallPackageItem::OnBuyFailed(const std::string& message) {
    HintMessagePanel::Show(message, HintLevel::Error);
    if (m_BuyButton) m_BuyButton->SetInteractable(true);
}

// Awake looks the children up by these names, so a rename has to be made in both places. The
// component is added last, when the children already exist.
MallPackageItem* MallPackageItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({360, 140});
    MakeLabel("TitleLabel", go, "")->GetRectTransform()->SetAnchoredPosition({60, 50});
    engine::GameObject* rewards = engine::GameObject::CreateUI("RewardItems", go);
    rewards->GetRectTransform()->SetAnchoredPosition({-110, 0});
    MakeLabel("BuyCountLabel", go, "")->GetRectTransform()->SetAnchoredPosition({60, 10});
    engine::Button* buy = MakeButton("BuyButton", go, "");
    buy->GetRectTransform()->SetAnchoredPosition({60, -40});
    MakeLabel("AdIcon", buy->GetGameObject(), "▶")->GetGameObject()->SetActive(false);
    MakeLabel("RedDot", buy->GetGameObject(), "●")->GetGameObject()->SetActive(false);
    engine::GameObject* bought = MakeLabel("BoughtObject", go, Tr("已售罄"))->GetGameObject();
    bought->GetRectTransform()->SetAnchoredPosition({60, 10});
    bought->SetActive(false);
    return go->AddComponent<MallPackageItem>();
}

// ---- page

const MallPagePackages::Configs& MallPagePackages::configs() {
    // A failed load is stored as an empty list, so the table isn't tried again until the reset
    // hook or SetConfigs replaces it.
    if (!s_MallPackageConfigs) {
        auto rows = ConfigLoader::Load<MallPackageConfig>();
        s_MallPackageConfigs = rows ? std::move(*rows) : Configs{};
    }
    return *s_MallPackageConfigs;
}

// Cells already built keep their rows, because only OnInit hands rows out.
void MallPagePackages::SetConfigs(Configs configs) { s_MallPackageConfigs = std::move(configs); }

// Tests fixed indexes in the counts, not the table, and needs no page. With daily 1 and 2 claimed
// and weekly 1 at 0 it is true; it turns false once all three have a claim.
bool MallPagePackages::CheckRedDot() {
    return MallPackageCount(MallPackageType::每日礼包, 1) == 0 || MallPackageCount(MallPackageType::每日礼包, 2) == 0 ||
           MallPackageCount(MallPackageType::每周礼包, 1) == 0;
}

void MallPagePackages::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_DPackageSpawner = go->Find("Content/DPackages");
    m_WPackageSpawner = go->Find("Content/WPackages");
    m_MPackageSpawner = go->Find("Content/MPackages");
    m_NewPackageSpawner = go->Find("Content/NewPackages");
    m_NewPackageTitleGO = go->Find("Content/NewPackageTitle");
    m_RedDot = go->FindChild("RedDot");
    const Configs& rows = configs();
    // The order here is the order in which cells are created, which the row assignment at the end
    // relies on.
    const std::pair<MallPackageType, engine::GameObject*> groups[] = {{MallPackageType::每日礼包, m_DPackageSpawner.Get()},
                                                                      {MallPackageType::每周礼包, m_WPackageSpawner.Get()},
                                                                      {MallPackageType::每月礼包, m_MPackageSpawner.Get()},
                                                                      {MallPackageType::新兵礼包, m_NewPackageSpawner.Get()}};
    for (const auto& group : groups) {
        const MallPackageType type = group.first;
        engine::GameObject* spawner = group.second;
        if (!spawner) continue;
        const auto count = std::count_if(rows.begin(), rows.end(), [type](const auto& row) { return row && row->type == type; });
        for (long i = 0; i < count; ++i) {
            MallPackageItem* item = MallPackageItem::Create(spawner, "MallPackageItem" + std::to_string(m_PackageItems.size()));
            // Cells stack downwards in their group: y is 220, 70, -80.
            item->GetRectTransform()->SetAnchoredPosition({0, 220.0f - 150.0f * static_cast<float>(i)});
            m_PackageItems.push_back(item);
        }
    }
    // Cell n takes row n of the whole table, whichever group it was created in. Both agree when
    // the table lists daily, weekly, monthly and recruit rows in that order: with 2 daily rows and
    // 1 weekly, cell 2 is the weekly one and takes rows[2].
    for (std::size_t i = 0; i < m_PackageItems.size() && i < rows.size(); ++i) m_PackageItems[i]->SetConfig(rows[i]);
}

void MallPagePackages::OnRefresh() {
    for (MallPackageItem* item : m_PackageItems) item->RefreshBoughtStatus();
    int recruitRows = 0, recruitSoldOut = 0;
    for (MallPackageItem* item : m_PackageItems) {
        if (!item->config() || item->config()->type != MallPackageType::新兵礼包) continue;
        ++recruitRows;
        if (!item->canBuy()) ++recruitSoldOut;
    }
    // The title stays while a recruit package can still be claimed: 2 sold out of 3 shows it, 3 of
    // 3 hides it, and so does a page without recruit rows (0 < 0).
    if (m_NewPackageTitleGO) m_NewPackageTitleGO->SetActive(recruitSoldOut < recruitRows);
    if (m_RedDot) m_RedDot->SetActive(CheckRedDot());
}

// ---- daily free badge cell

void MallRechargeDailyItem::Init() {
    if (countText) countText->SetText(std::to_string(DAILY_REWARD_COUNT));
    if (button) m_ClickListener = button->onClick.AddListener([this] { OnClick(); });
    RefreshStatus();
}

void MallRechargeDailyItem::RefreshStatus() {
    // With no game loaded the reward counts as not received, so the red dot shows.
    const bool received = GameData::current && GameData::current->flags.mallRechargeDailyReceived;
    if (getGo) getGo->SetActive(received);
    if (notGetGo) notGetGo->SetActive(!received);
    if (redDot) redDot->SetActive(!received);
}

// Badges are granted by the backend alone: with no backend claim for this cell, a click only tells.
void MallRechargeDailyItem::OnClick() {
    const bool received = GameData::current && GameData::current->flags.mallRechargeDailyReceived;
    HintMessagePanel::Info(StringExtensions::Translate(received ? "已领取每日福利描述" : "暂未开放"));
}

}  // namespace game
