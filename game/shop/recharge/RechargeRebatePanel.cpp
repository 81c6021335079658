/*
 * Builds and refreshes three lists of recharge tiers from config tables that are loaded on first
 * use and kept until the reset hook drops them. Each page's OnInit spawns one row per config
 * through the row's Create and fills it with SetConfig; OnShow then re-reads the amounts in
 * GameData::current and has the rows refresh. Only cumulative rows can be claimed: the server is
 * asked first, then the rewards are applied locally and the level joins flags.rebateReceived,
 * which the row status and the red dot both read. Rows find their children by name in Awake, so
 * the names there and in Create must match.
 */
#include "game/shop/recharge/RechargeRebatePanel.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct RechargeRebateReceiveParam {
    std::string command = "receiveRechargeRebate";
    int level = 0;
};
// Boost.Describe sees only the members listed here, so a field added to the struct must be added
// to this list too.
BOOST_DESCRIBE_STRUCT(RechargeRebateReceiveParam, (), (command, level))

constexpr engine::Color RECHARGE_REBATE_YELLOW{1, 0.92f, 0.016f, 1};
constexpr engine::Color RECHARGE_REBATE_GREY{0.5f, 0.5f, 0.5f, 1};

// An unset optional means not loaded yet, which differs from a table that was loaded and is empty.
std::optional<RechargeCumulativePage::Configs> s_RechargeCumulativeConfigs;
std::optional<RechargeItemRebatePage::Configs> s_RechargeItemConfigs;
std::optional<RechargeBadgeRebatePage::Configs> s_RechargeBadgeConfigs;
// Dropping the tables makes the next access load them again. Rows already built keep their own
// shared_ptr to their config.
const engine::ResetHook s_RechargeRebatePanelReset{"RechargeRebatePanel", [] {
                                                       s_RechargeCumulativeConfigs.reset();
                                                       s_RechargeItemConfigs.reset();
                                                       s_RechargeBadgeConfigs.reset();
                                                   }};

// A failed load is kept as an empty table, so it is not tried again until the reset hook clears
// the optional. The returned reference points into that optional and must not be held across a
// reset or a SetConfigs.
template <class T>
const std::vector<std::shared_ptr<T>>& RechargeRebateTable(std::optional<std::vector<std::shared_ptr<T>>>& kept) {
    if (!kept) {
        auto rows = ConfigLoader::Load<T>();
        kept = rows ? std::move(*rows) : std::vector<std::shared_ptr<T>>{};
    }
    return *kept;
}

// Without game data the amount reads as 0.
int RechargeTotal() { return GameData::current ? GameData::current->statData.totalRecharge : 0; }
int RechargeDaily() { return GameData::current ? GameData::current->statData.dailyRecharge : 0; }

// Claims are keyed by the tier's level, not by its row index.
bool RechargeRebateClaimed(int level) {
    if (!GameData::current) return false;
    const auto& claimed = GameData::current->flags.rebateReceived;
    return std::find(claimed.begin(), claimed.end(), level) != claimed.end();
}

// Gives null when either the object or its Text is absent; callers store the result and test it
// before use.
engine::Text* RechargeRebateText(engine::GameObject* go, const char* path) {
    engine::GameObject* found = go->Find(path);
    return found ? found->GetComponent<engine::Text>() : nullptr;
}

engine::Slider* RechargeRebateSlider(engine::GameObject* go) {
    engine::GameObject* found = go->FindChild("Progressbar");
    return found ? found->GetComponent<engine::Slider>() : nullptr;
}

// Appends to `cells` and places each new cell by the count so far: x is 0, 130, 260 and so on.
// Nothing is cleared, so a second call for the same row would continue after the old cells.
void RechargeRebateRewards(engine::GameObject* spawner, std::vector<RewardItem*>& cells, const std::vector<Reward>& rewards) {
    if (!spawner) return;
    for (const Reward& reward : rewards) {
        RewardItem* cell = RewardItem::Create(spawner);
        cell->GetRectTransform()->SetAnchoredPosition({130.0f * static_cast<float>(cells.size()), 0});
        cell->SetReward(reward);
        cells.push_back(cell);
    }
}

// Centres row `index` of a vertical list (no tween); -1 leaves the list where it is.
void RechargeRebateCentre(engine::ScrollRect* view, int index, std::size_t rows) {
    // With a single row the division below would be by zero.
    if (!view || index < 0 || rows < 2) return;
    // The first row maps to 1 and the last to 0: row 1 of 5 gives 1 - 1/4 = 0.75.
    const float at = 1.0f - static_cast<float>(index) / static_cast<float>(rows - 1);
    view->SetNormalizedPosition({0, at});
}

// Rows stack down the list, one row height apart.
engine::GameObject* RechargeRebateRow(engine::GameObject* parent, const std::string& name) {
    // Counted before the new row joins the parent, so the first row sits at y 220, the second at
    // 60 and the third at -100. The step of 160 is the row height of 150 plus a gap of 10.
    const auto above = static_cast<float>(parent->ChildCount());
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({1000, 150});
    go->GetRectTransform()->SetAnchoredPosition({0, 220.0f - 160.0f * above});
    return go;
}

engine::Slider* RechargeRebateMakeSlider(engine::GameObject* row) {
    // RechargeRebateSlider looks the bar up by this name.
    engine::GameObject* bar = engine::GameObject::CreateUI("Progressbar", row);
    bar->GetRectTransform()->SetSizeDelta({300, 20});
    return bar->AddComponent<engine::Slider>();
}

}  // namespace

// The item and badge pages have nothing to claim, so they add nothing to the dot.
bool RechargeRebatePanel::CheckRedDot() { return RechargeCumulativePage::CheckRedDot(); }

// ---- cumulative

const RechargeCumulativePage::Configs& RechargeCumulativePage::rechargeRebateConfigs() {
    return RechargeRebateTable(s_RechargeCumulativeConfigs);
}
// Setting a table, even an empty one, also keeps the lazy load from running. Rows that OnInit has
// already built are not rebuilt.
void RechargeCumulativePage::SetConfigs(Configs configs) { s_RechargeCumulativeConfigs = std::move(configs); }

// Stops at the first match and skips null rows. With tiers at 100 and 500 and a total of 300, only
// the first counts, so the dot shows until that level is claimed.
bool RechargeCumulativePage::CheckRedDot() {
    const int total = RechargeTotal();
    for (const auto& row : rechargeRebateConfigs())
        if (row && total >= row->totalRecharge && !RechargeRebateClaimed(row->level)) return true;
    return false;
}

// The children must exist by the time this runs, which is why Create adds the component last.
void RechargeRebateItem::Awake() {
    engine::GameObject* go = GetGameObject();
    m_TitleLabel = RechargeRebateText(go, "TitleLabel");
    m_ProgressLabel = RechargeRebateText(go, "ProgressLabel");
    m_Progressbar = RechargeRebateSlider(go);
    m_RewardItemSpawner = go->FindChild("RewardItems");
    m_RedDot = go->Find("GetButton/RedDot");
    if (engine::GameObject* b = go->FindChild("GetButton")) {
        m_GetButton = b->GetComponent<engine::Button>();
        m_GetButtonLabel = RechargeRebateText(b, "Label");
    }
    if (engine::GameObject* glow = go->FindChild("ReceivableGlow")) m_ReceiveableItems.emplace_back(glow);
    // The handler captures this, so the subscription is kept as a member of the row.
    if (m_GetButton) m_GetListener = m_GetButton->onClick.AddListener([this] { OnGetButtonClick(); });
}

// A null config leaves the row blank, and RefreshStatus then does nothing. The amount and the
// button state are not set here; they wait for RefreshStatus.
void RechargeRebateItem::SetConfig(std::shared_ptr<RechargeRebateConfig> config) {
    m_Config = std::move(config);
    if (!m_Config) return;
    RechargeRebateRewards(m_RewardItemSpawner.Get(), m_RewardItems, m_Config->rewards);
    if (m_TitleLabel) m_TitleLabel->SetText(StringExtensions::Translate("返利档位") + std::to_string(m_Config->level));
    if (m_Progressbar) m_Progressbar->SetMaxValue(static_cast<float>(m_Config->totalRecharge));
}

// Keeps the dot, the glow and m_CanReceive in step; the page reads the flag to choose where to
// scroll.
void RechargeRebateItem::SetClaimable(bool on) {
    if (m_RedDot) m_RedDot->SetActive(on);
    for (auto& item : m_ReceiveableItems)
        if (item) item->SetActive(on);
    m_CanReceive = on;
}

void RechargeRebateItem::RefreshStatus() {
    if (!m_Config) return;
    const int total = RechargeTotal();
    if (m_ProgressLabel) m_ProgressLabel->SetText(engine::text::Format("{0}/{1}", total, m_Config->totalRecharge));
    if (m_Progressbar) m_Progressbar->SetValueWithoutNotify(static_cast<float>(total));
    SetClaimable(false);
    const char* label = "领取奖励";
    // The threshold is tested before the claim. For a tier at 500, a total of 300 reads as not
    // reached; a total of 500 reads as claimed if the level is in the list, else as ready to
    // claim.
    if (total < m_Config->totalRecharge) label = "未达标";
    else if (RechargeRebateClaimed(m_Config->level)) label = "已领取";
    const bool open = total >= m_Config->totalRecharge && !RechargeRebateClaimed(m_Config->level);
    if (m_GetButton) m_GetButton->SetInteractable(open);
    if (m_GetButtonLabel) m_GetButtonLabel->SetText(StringExtensions::Translate(label));
    if (open) SetClaimable(true);
}

void RechargeRebateItem::OnGetButtonClick() { OnGetButtonClickAsync().Forget(); }

engine::Task<void> RechargeRebateItem::OnGetButtonClickAsync() {
    if (!m_Config) co_return;
    // Locals that outlast the wait: the config stays alive even if the row goes, `state` remembers
    // which game data the claim was made for, and `self` tells whether the row still exists.
    const std::shared_ptr<RechargeRebateConfig> config = m_Config;
    const std::shared_ptr<GameData> state = GameData::current;
    engine::Ref<RechargeRebateItem> self(this);
    using Items = std::vector<std::shared_ptr<ItemDataBase>>;
    engine::Task<JsonResponse<Items>> call =
        TcbUtil::CallFunctionAsync<Items>("data", RechargeRebateReceiveParam{.level = config->level}, true, true);
    JsonResponse<Items> reply = co_await std::move(call);
    // A refused claim changes nothing locally, so the tier stays claimable.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // If the game data was replaced during the wait, the reply belongs to the old one and must not
    // be applied to the new.
    if (!state || state != GameData::current) co_return;
    Reward::ApplyLocal(config->rewards, &reply.data, false);
    // Recorded before the refresh, because RefreshStatus reads this list to close the button.
    state->flags.rebateReceived.push_back(config->level);
    // The rewards above are applied even when the row is gone; only the redraw needs it.
    if (self) RefreshStatus();
    if (MallPanel* mall = UIManager::FindPanel<MallPanel>()) mall->Refresh();
}

RechargeRebateItem* RechargeRebateItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = RechargeRebateRow(parent, name);
    MakeLabel("TitleLabel", go, "")->GetRectTransform()->SetAnchoredPosition({-380, 40});
    MakeLabel("ProgressLabel", go, "")->GetRectTransform()->SetAnchoredPosition({-380, -20});
    RechargeRebateMakeSlider(go)->GetRectTransform()->SetAnchoredPosition({-380, -50});
    engine::GameObject::CreateUI("RewardItems", go)->GetRectTransform()->SetAnchoredPosition({0, 0});
    engine::Button* get = MakeButton("GetButton", go, "");
    get->GetRectTransform()->SetAnchoredPosition({380, 0});
    // The dot and the glow start hidden and are shown by SetClaimable.
    MakeLabel("RedDot", get->GetGameObject(), "●")->GetGameObject()->SetActive(false);
    MakeLabel("ReceivableGlow", go, "✦")->GetGameObject()->SetActive(false);
    return go->AddComponent<RechargeRebateItem>();
}

void RechargeCumulativePage::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_RebateItemSpawner = go->Find("ScrollView/Content");
    if (engine::GameObject* view = go->FindChild("ScrollView")) m_ScrollView = view->GetComponent<engine::ScrollRect>();
    m_CurrentRechargeLabel = RechargeRebateText(go, "CurrentRechargeLabel");
    if (!m_RebateItemSpawner) return;
    // A null config still gets a row, so row indices match the table's.
    for (const auto& row : rechargeRebateConfigs()) {
        RechargeRebateItem* item =
            RechargeRebateItem::Create(m_RebateItemSpawner.Get(), "RechargeRebateItem" + std::to_string(m_RebateItems.size()));
        item->SetConfig(row);
        m_RebateItems.push_back(item);
    }
}

void RechargeCumulativePage::OnShow() {
    if (m_CurrentRechargeLabel)
        m_CurrentRechargeLabel->SetText(StringExtensions::Translate("当前充值金额") + "：" + std::to_string(RechargeTotal()));
    // Cleared on each show so a target from an earlier visit does not carry over.
    m_ScrollTarget = -1;
    for (std::size_t i = 0; i < m_RebateItems.size(); ++i) {
        m_RebateItems[i]->RefreshStatus();
        // Keeps the first claimable row: with row 0 claimed and rows 1 and 2 open, the target is
        // 1. It relies on RefreshStatus having just updated the flag.
        if (m_ScrollTarget < 0 && m_RebateItems[i]->canReceive()) m_ScrollTarget = static_cast<int>(i);
    }
    RechargeRebateCentre(m_ScrollView.Get(), m_ScrollTarget, m_RebateItems.size());
}

// ---- today's items

const RechargeItemRebatePage::Configs& RechargeItemRebatePage::rebateConfigs() { return RechargeRebateTable(s_RechargeItemConfigs); }
void RechargeItemRebatePage::SetConfigs(Configs configs) { s_RechargeItemConfigs = std::move(configs); }

// Runs through the whole table, so the last match wins. With amounts 60, 300 and 980, a daily
// amount of 300 gives row 0, as 300 is not below 300, while 301 gives row 1.
int RechargeItemRebatePage::ScrollTargetOf(const Configs& rows, int daily) {
    int target = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->totalRecharge < daily) target = static_cast<int>(i);
    return target;
}

// There is no button to wire here: these rows only display their state.
void RechargeItemRebateItem::Awake() {
    engine::GameObject* go = GetGameObject();
    m_TitleLabel = RechargeRebateText(go, "TitleLabel");
    m_ProgressLabel = RechargeRebateText(go, "ProgressLabel");
    m_StatusLabel = RechargeRebateText(go, "StatusLabel");
    m_Progressbar = RechargeRebateSlider(go);
    m_RewardItemSpawner = go->FindChild("RewardItems");
}

void RechargeItemRebateItem::SetConfig(std::shared_ptr<RechargeItemRebateConfig> config) {
    m_Config = std::move(config);
    if (!m_Config) return;
    if (m_TitleLabel) m_TitleLabel->SetText(StringExtensions::Translate("返利档位") + std::to_string(m_Config->level));
    RechargeRebateRewards(m_RewardItemSpawner.Get(), m_RewardItems, m_Config->rewards);
    if (m_Progressbar) m_Progressbar->SetMaxValue(static_cast<float>(m_Config->totalRecharge));
}

void RechargeItemRebateItem::RefreshStatus() {
    if (!m_Config) return;
    const int daily = RechargeDaily();
    if (m_ProgressLabel) m_ProgressLabel->SetText(engine::text::Format("{0}/{1}", daily, m_Config->totalRecharge));
    if (m_Progressbar) m_Progressbar->SetValueWithoutNotify(static_cast<float>(daily));
    if (!m_StatusLabel) return;
    // Reaching the exact amount counts, unlike in ScrollTargetOf: at 300 of 300 the row reads as
    // reached but is not yet the scroll target.
    const bool reached = daily >= m_Config->totalRecharge;
    m_StatusLabel->SetText(StringExtensions::Translate(reached ? "已达标" : "未达标"));
    m_StatusLabel->SetColor(reached ? RECHARGE_REBATE_YELLOW : RECHARGE_REBATE_GREY);
}

RechargeItemRebateItem* RechargeItemRebateItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = RechargeRebateRow(parent, name);
    MakeLabel("TitleLabel", go, "")->GetRectTransform()->SetAnchoredPosition({-380, 40});
    MakeLabel("ProgressLabel", go, "")->GetRectTransform()->SetAnchoredPosition({-380, -20});
    RechargeRebateMakeSlider(go)->GetRectTransform()->SetAnchoredPosition({-380, -50});
    engine::GameObject::CreateUI("RewardItems", go);
    MakeLabel("StatusLabel", go, "")->GetRectTransform()->SetAnchoredPosition({380, 0});
    return go->AddComponent<RechargeItemRebateItem>();
}

void RechargeItemRebatePage::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_RebateItemSpawner = go->Find("ScrollView/Content");
    if (engine::GameObject* view = go->FindChild("ScrollView")) m_ScrollView = view->GetComponent<engine::ScrollRect>();
    m_DailyRechargeLabel = RechargeRebateText(go, "DailyRechargeLabel");
    if (!m_RebateItemSpawner) return;
    for (const auto& row : rebateConfigs()) {
        RechargeItemRebateItem* item = RechargeItemRebateItem::Create(m_RebateItemSpawner.Get(),
                                                                      "RechargeItemRebateItem" + std::to_string(m_RebateItems.size()));
        item->SetConfig(row);
        m_RebateItems.push_back(item);
    }
}

void RechargeItemRebatePage::OnShow() {
    const int daily = RechargeDaily();
    if (m_DailyRechargeLabel) m_DailyRechargeLabel->SetText(StringExtensions::Translate("今日充值金额") + "：" + std::to_string(daily));
    for (RechargeItemRebateItem* item : m_RebateItems) item->RefreshStatus();
    // The index comes from the table and the row count from the built rows, so they fit only while
    // the table is the one OnInit built from.
    m_ScrollTarget = ScrollTargetOf(rebateConfigs(), daily);
    RechargeRebateCentre(m_ScrollView.Get(), m_ScrollTarget, m_RebateItems.size());
}

// ---- today's badges

const RechargeBadgeRebatePage::Configs& RechargeBadgeRebatePage::rebateConfigs() { return RechargeRebateTable(s_RechargeBadgeConfigs); }
void RechargeBadgeRebatePage::SetConfigs(Configs configs) { s_RechargeBadgeConfigs = std::move(configs); }

void RechargeBadgeRebateItem::Awake() {
    engine::GameObject* go = GetGameObject();
    m_Progressbar = RechargeRebateSlider(go);
    if (engine::GameObject* icon = go->FindChild("PointIcon")) m_PointIcon = icon->GetComponent<engine::Image>();
    m_DescriptionLabel = RechargeRebateText(go, "DescriptionLabel");
}

// The bar covers just this tier's stretch, from the previous threshold to its own. With thresholds
// 100, 300 and 500, the middle row runs from 100 to 300 and a daily amount of 200 fills half of
// it.
void RechargeBadgeRebateItem::SetConfig(std::shared_ptr<RechargeBadgeRebateConfig> config, int lastRecharge, int nextRecharge) {
    m_Config = std::move(config);
    if (!m_Config) return;
    if (m_Progressbar) {
        m_Progressbar->SetMinValue(static_cast<float>(lastRecharge));
        m_Progressbar->SetMaxValue(static_cast<float>(m_Config->dailyRecharge));
    }
    // Must be set before RefreshStatus, which compares the daily amount against it.
    m_NextRecharge = nextRecharge;
    RefreshStatus();
}

void RechargeBadgeRebateItem::RefreshStatus() {
    if (!m_Config) return;
    const int daily = RechargeDaily();
    const int threshold = m_Config->dailyRecharge;
    // The lower bound is inclusive and the upper is not, so neighbouring rows cannot both be
    // current. With thresholds 100, 300 and 500, a daily amount of 300 picks the row at 300 and no
    // longer the one at 100.
    m_IsCurrent = threshold <= daily && m_NextRecharge != -1 && daily < m_NextRecharge;
    if (m_Progressbar) m_Progressbar->SetValueWithoutNotify(static_cast<float>(daily));
    if (m_PointIcon) m_PointIcon->SetColor(m_IsCurrent ? RECHARGE_REBATE_YELLOW : engine::Color::White());
    if (!m_DescriptionLabel) return;
    if (m_IsCurrent) {
        m_DescriptionLabel->SetColor(engine::Color::White());
        // The two numbers carry their own colours on a white label; the other branch greys the
        // whole text and passes them plain.
        m_DescriptionLabel->SetText(StringExtensions::TranslateFormat(
            "徽章返利内容", StringExtensions::Colorful(std::to_string(threshold), CURRENT_THRESHOLD_COLOR),
            StringExtensions::Colorful(std::to_string(m_Config->rebateRate), CURRENT_RATE_COLOR)));
    } else {
        // Set on each refresh, since a row that was current stops being so once the daily amount
        // passes the next threshold.
        m_DescriptionLabel->SetColor(OTHER_TEXT_COLOR);
        m_DescriptionLabel->SetText(StringExtensions::TranslateFormat("徽章返利内容", threshold, m_Config->rebateRate));
    }
}

RechargeBadgeRebateItem* RechargeBadgeRebateItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = RechargeRebateRow(parent, name);
    RechargeRebateMakeSlider(go)->GetRectTransform()->SetAnchoredPosition({-380, 0});
    engine::GameObject* icon = engine::GameObject::CreateUI("PointIcon", go);
    icon->GetRectTransform()->SetSizeDelta({30, 30});
    icon->AddComponent<engine::Image>();
    MakeLabel("DescriptionLabel", go, "")->GetRectTransform()->SetAnchoredPosition({200, 0});
    return go->AddComponent<RechargeBadgeRebateItem>();
}

void RechargeBadgeRebatePage::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_RebateItemSpawner = go->Find("ScrollView/Content");
    if (engine::GameObject* view = go->FindChild("ScrollView")) m_ScrollView = view->GetComponent<engine::ScrollRect>();
    m_DailyRechargeLabel = RechargeRebateText(go, "DailyRechargeLabel");
    if (!m_RebateItemSpawner) return;
    const Configs& rows = rebateConfigs();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RechargeBadgeRebateItem* item =
            RechargeBadgeRebateItem::Create(m_RebateItemSpawner.Get(), "RechargeBadgeRebateItem" + std::to_string(i));
        // A missing or null neighbour counts as 0 before and -1 after. For thresholds 100, 300 and
        // 500 the rows get (0, 300), (100, 500) and (300, -1).
        const int last = i == 0 || !rows[i - 1] ? 0 : rows[i - 1]->dailyRecharge;
        const int next = i + 1 >= rows.size() || !rows[i + 1] ? -1 : rows[i + 1]->dailyRecharge;
        item->SetConfig(rows[i], last, next);
        // The template's layout step: the point sits on the list's own track, drawn last, one row lower each.
        if (engine::Image* icon = item->pointIcon()) {
            engine::GameObject* track = m_RebateItemSpawner->Parent();
            if (track) {
                // Awake has already stored the icon, so the row still recolours it after it leaves
                // the row's own children.
                icon->GetGameObject()->SetParent(track, false);
                icon->GetGameObject()->SetAsLastSibling();
                const float height = track->GetRectTransform()->SizeDelta().y;
                // With a track height of 150, rows 0, 1 and 2 put their points at y 0, -150 and
                // -300.
                icon->GetRectTransform()->SetAnchoredPosition({-500, -static_cast<float>(i) * height});
            }
        }
        m_RebateItems.push_back(item);
    }
}

void RechargeBadgeRebatePage::OnShow() {
    if (m_DailyRechargeLabel)
        m_DailyRechargeLabel->SetText(StringExtensions::Translate("今日充值金额") + "：" + std::to_string(RechargeDaily()));
    // The amount may have changed since OnInit, which moves the highlight from one row to another.
    for (RechargeBadgeRebateItem* item : m_RebateItems) item->RefreshStatus();
}

}  // namespace game
