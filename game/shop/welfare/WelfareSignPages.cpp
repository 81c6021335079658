// The seven-day and sign-in pages: I = gifts received (welfare7DaysIndex), D = login days.
#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/welfare/WelfareItem.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/shop/welfare/WelfareSignConfig.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {

// The claim request. type is the number of WelfareSignType: 0 for a seven-day gift, 1 for the
// sign-in cycle.
struct WelfareSignClaimParam {
    std::string command = "getSignReward";
    int type = 0;
};
BOOST_DESCRIBE_STRUCT(WelfareSignClaimParam, (), (command, type))

int WelfareSignReceived() { return GameData::current ? GameData::current->flags.welfare7DaysIndex : 0; }
// Without game data both counts are 0, so "received < login days" is false and nothing can be
// claimed.
std::int64_t WelfareSignLoginDays() { return GameData::current ? GameData::current->statData.totalLoginDays : 0; }

// One flag drives both the button and its dot, so the two agree. Parts the tree lacks are skipped.
void WelfareSignButton(UIPageWelfareBase& page, const char* caption, bool can) {
    if (page.getBtn) page.getBtn->SetInteractable(can);
    if (page.getBtnLabel) page.getBtnLabel->SetText(StringExtensions::Translate(caption));
    if (page.m_RedDot) page.m_RedDot->SetActive(can);
}

}  // namespace

// ---- base

void UIPageWelfareBase::OnInit() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* b = go->FindChild(GET_BUTTON)) {
        getBtn = b->GetComponent<engine::Button>();
        if (engine::GameObject* label = b->FindChild("Label")) getBtnLabel = label->GetComponent<engine::Text>();
        m_RedDot = b->FindChild("RedDot");
    }
    if (engine::GameObject* label = go->FindChild(DAY_COUNT_LABEL)) dayCountLabel = label->GetComponent<engine::Text>();
    itemsTrans = go->FindChild(ITEMS);
    // Refilled from the start, so a second init does not double the cells.
    m_Items.clear();
    if (itemsTrans)
        for (engine::GameObject* child : itemsTrans->Children())
            if (WelfareItem* item = child->GetComponent<WelfareItem>()) m_Items.emplace_back(item);
    m_SignConfigs.clear();
    if (ConfigLoader::Loaded<WelfareSignConfig> table = ConfigLoader::Load<WelfareSignConfig>()) m_SignConfigs = *table;
    // RowsOf reads each row without a null check, so empty entries have to go first.
    std::erase(m_SignConfigs, nullptr);
    UIPageBase::OnInit();
}

std::vector<std::shared_ptr<WelfareSignConfig>> UIPageWelfareBase::RowsOf(WelfareSignType type) const {
    std::vector<std::shared_ptr<WelfareSignConfig>> rows;
    for (const auto& row : m_SignConfigs)
        if (row->welfareSignType == type) rows.push_back(row);
    return rows;
}

// Call after the base OnInit has found the button and cells. The shorter of cells and rows sets
// how many are filled; extra cells keep their content.
void UIPageWelfareBase::InitCells(const std::vector<std::shared_ptr<WelfareSignConfig>>& rows, std::function<void()> click) {
    if (getBtn) m_GetListener = getBtn->onClick.AddListener(std::move(click));
    for (std::size_t i = 0; i < m_Items.size() && i < rows.size(); ++i)
        if (WelfareItem* item = m_Items[i].Get()) item->Init(*rows[i], static_cast<int>(i));
}

// Sends the claim and changes local data after a success reply alone: rewards first, then the
// shared counter, then the redraws that read it. A failed reply shows a hint and leaves the
// counter, so the same gift can be claimed again. row is held by value to stay alive over the
// wait.
engine::Task<bool> UIPageWelfareBase::ClaimAsync(WelfareSignType type, std::shared_ptr<WelfareSignConfig> row) {
    engine::Task<JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>>> call =
        TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
            "data", WelfareSignClaimParam{.type = static_cast<int>(type)}, true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await std::move(call);
    if (!reply.succeed()) {
        HintMessagePanel::Error(StringExtensions::Translate("领取失败：") + reply.msg.value_or(""));
        co_return false;
    }
    if (row) Reward::ApplyLocal(row->rewards, &reply.data, false);
    if (GameData::current) {
        // Both pages count in this one index; a sign-in gift after the seventh moves it from 7 to
        // 8.
        ++GameData::current->flags.welfare7DaysIndex;
        if (type == WelfareSignType::七日签到) GameData::current->flags.welfare7DaysChecked = true;
    }
    if (UIPanelBaseWithExtra* panel = parentPanel()) panel->Refresh();
    Refresh();
    MainViewPanel::RefreshWelfareRedDot();
    co_return true;
}

// ---- seven-day gifts

void WelfarePage7Days::OnInit() {
    // The base has to run first: it loads the table RowsOf filters and finds the cells InitCells
    // fills.
    UIPageWelfareBase::OnInit();
    m_7DaysDatas = RowsOf(WelfareSignType::七日签到);
    InitCells(m_7DaysDatas, [this] { OnGetBtnClick(); });
}

void WelfarePage7Days::OnRefresh() {
    const int received = WelfareSignReceived();
    const std::int64_t loginDays = WelfareSignLoginDays();
    if (dayCountLabel)
        dayCountLabel->SetText(StringExtensions::Translate(
            "累计登录", {}, engine::text::Format("：{0}{1}", loginDays, StringExtensions::Translate("天"))));
    // With 2 gifts received and 3 login days the third can be claimed; after that 3 < 3 is false
    // and the button waits for another login day.
    const bool can = received < DAYS && received < loginDays;
    WelfareSignButton(*this, received >= DAYS ? "全部已领取" : can ? "领取奖励" : "明日可领取", can);
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        WelfareItem* item = m_Items[i].Get();
        if (!item) continue;
        const auto day = static_cast<int>(i);
        // The last day keeps its own, larger background.
        if (item->bg && day < DAYS - 1) item->bg->SetSprite(bgSps[day == received ? 1 : 0]);
        item->SetReceived(day < received);
        // Marks gifts that are due but unclaimed: with 2 received and 4 login days, cells 2 and 3.
        if (item->canGet) item->canGet->SetActive(received <= day && day < loginDays);
    }
}

void WelfarePage7Days::OnGetBtnClick() {
    engine::Task<void> claim = OnGetBtnClickAsync();
    claim.Forget();
}

engine::Task<void> WelfarePage7Days::OnGetBtnClickAsync() {
    const int received = WelfareSignReceived();
    // Past the seventh gift the sign-in page claims; the button is disabled then.
    if (received >= DAYS || m_7DaysDatas.empty()) co_return;
    // The second modulo keeps the index inside a table with fewer than seven rows: 5 received with
    // 3 rows gives row 2.
    std::shared_ptr<WelfareSignConfig> row = m_7DaysDatas[static_cast<std::size_t>(received % DAYS) % m_7DaysDatas.size()];
    engine::Task<bool> claim = ClaimAsync(WelfareSignType::七日签到, row);
    co_await std::move(claim);
}

// ---- sign-in cycle

void WelfarePageSignIn::OnInit() {
    UIPageWelfareBase::OnInit();
    m_SignInDatas = RowsOf(WelfareSignType::连续签到);
    InitCells(m_SignInDatas, [this] { OnGetBtnClick(); });
}

void WelfarePageSignIn::OnRefresh() {
    const int received = WelfareSignReceived();
    const std::int64_t loginDays = WelfareSignLoginDays();
    // With 9 received, cycleDay is 2 and before is 7: cells 0 and 1 show as received and cell 2 is
    // next. With 11 login days cells 2 and 3 can be claimed, as 7 + 3 is below 11 but 7 + 4 is
    // not.
    const int cycleDay = received % DAYS;
    const int before = received - cycleDay;  // gifts before this cycle
    // No upper limit here, unlike the seven-day page: the cycle starts over after each seventh
    // gift.
    const bool can = received < loginDays;
    WelfareSignButton(*this, can ? "领取奖励" : "已领取", can);
    if (dayCountLabel) dayCountLabel->GetGameObject()->SetActive(false);
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        WelfareItem* item = m_Items[i].Get();
        if (!item) continue;
        const auto day = static_cast<int>(i);
        if (item->bg && day < DAYS - 1) item->bg->SetSprite(bgSps[day == cycleDay ? 1 : 0]);
        item->SetReceived(day < cycleDay);
        if (item->canGet) item->canGet->SetActive(day >= cycleDay && before + day < loginDays);
    }
}

void WelfarePageSignIn::OnGetBtnClick() {
    engine::Task<void> claim = OnGetBtnClickAsync();
    claim.Forget();
}

engine::Task<void> WelfarePageSignIn::OnGetBtnClickAsync() {
    const int received = WelfareSignReceived();
    if (received >= WelfareSignLoginDays() || m_SignInDatas.empty()) co_return;
    // 9 received gives row 2 of a seven-row table. The empty check has to come first, as a modulo
    // by 0 rows is undefined.
    std::shared_ptr<WelfareSignConfig> row = m_SignInDatas[static_cast<std::size_t>(received % DAYS) % m_SignInDatas.size()];
    engine::Task<bool> claim = ClaimAsync(WelfareSignType::连续签到, row);
    co_await std::move(claim);
}

}  // namespace game
