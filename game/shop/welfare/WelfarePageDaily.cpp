/*
 * Runs the daily welfare page: a press spins a reel over the reward rows, the row it stops on is
 * requested from the backend, and on success the reward is shown and applied. The reel keeps a
 * running float position and wraps it onto the rows. On a BT server a count limits the claims and
 * a repeating timer asks the backend to give them back one by one; elsewhere a single flag
 * decides. The timers, the last recovery time and the draw hook are static, so they are shared
 * between pages until ResetStatics clears them.
 */
#include "game/shop/welfare/WelfarePageDaily.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/welfare/DailyWelfareConfig.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {

struct DailyWelfareReceiveParam {
    std::string command = "receiveDailyWelfare";
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(DailyWelfareReceiveParam, (), (command, index))

struct DailyWelfareRecoverParam {
    std::string command = "ce";
    std::string operation = "recoverDailyWelfareCount";
};
BOOST_DESCRIBE_STRUCT(DailyWelfareRecoverParam, (), (command, operation))

int DailyWelfareDraw() {
    // When drawDistance is set it replaces the random draw, which makes the stopping row
    // predictable for the caller that set it.
    if (WelfarePageDaily::drawDistance) return WelfarePageDaily::drawDistance();
    static std::mt19937 engine{std::random_device{}()};
    // Both ends are included, giving 20 equally likely distances. Rows are equally likely only if
    // their number divides 20: with 10 rows each gets two distances, with 8 rows four of them get
    // three and the other four get two.
    return std::uniform_int_distribution<int>(20, 39)(engine);
}

// Callers change the count through the returned reference. It points into the current game data,
// so it should be fetched again after a wait and not held across one. Without game data it refers
// to a local stand-by counter.
int& DailyWelfareBTCount() {
    static int none = 0;
    return GameData::current ? GameData::current->cheatEngineData.dailyWelfareReceivedCount : none;
}

}  // namespace

const engine::ResetHook s_WelfarePageDailyReset{"WelfarePageDaily", &WelfarePageDaily::ResetStatics};

void WelfarePageDaily::ResetStatics() {
    StopRecoverBTDailyWelfareCountTimer();
    s_UIDisplayTimer.Dispose();
    s_LastRecoverTime = {};
    drawDistance = nullptr;
}

// ---- reel

void DailyWelfareItem::UpdateContent(const DailyWelfareConfig& config) {
    if (m_Label) m_Label->SetText(engine::text::Format("{0}×{1}", config.reward.GetName(), config.reward.count));
}

void DailyWelfareItem::UpdatePosition(float position) { m_Position = position; }

int DailyWelfareScrollView::IndexAt(float position, int rows) {
    // Guards the modulo below against a division by zero.
    if (rows <= 0) return 0;
    // Rounding down, not towards zero, keeps the rows in order below 0. With 7 rows, -0.5 becomes
    // -1 and then (-1 + 7) % 7 = 6, the last row; a plain cast would give row 0.
    const auto whole = static_cast<long long>(std::floor(position));
    // A negative position counts back from the last row, as the reel turned backwards.
    return static_cast<int>(((whole % rows) + rows) % rows);
}

void DailyWelfareScrollView::UpdateData(std::vector<std::shared_ptr<DailyWelfareConfig>> items) {
    m_Items = std::move(items);
    Redraw();
}

void DailyWelfareScrollView::SetPosition(float position) {
    m_Position = position;
    Redraw();
}

// The visible cells show the rows around the position, the stop cell in the middle.
void DailyWelfareScrollView::Redraw() {
    const int rows = rowCount();
    // With five cells the middle is 2, so at position 10 the cells show positions 8 to 12 and cell
    // 2 shows the row the reel stands on.
    const int middle = static_cast<int>(m_Cells.size()) / 2;
    for (std::size_t i = 0; i < m_Cells.size(); ++i) {
        DailyWelfareItem* cell = m_Cells[i].Get();
        if (!cell) continue;
        cell->GetGameObject()->SetActive(rows > 0);
        // An empty table leaves the cells hidden, and there is no row to look up for them.
        if (rows == 0) continue;
        const float at = m_Position + static_cast<float>(static_cast<int>(i) - middle);
        cell->UpdateContent(*m_Items[IndexAt(at, rows)]);
        // The cell gets only the fraction within its row: 3.25 gives 0.25. The cells lie whole
        // rows apart, so they share the same fraction.
        cell->UpdatePosition(at - std::floor(at));
    }
}

// ---- claims

bool WelfarePageDaily::CanReceive() {
    if (!GameData::current) return false;
    // The two kinds of server keep separate records, and only the one that matches the server is
    // looked at.
    if (GlobalDefine::isBTServer) return GameData::current->cheatEngineData.dailyWelfareReceivedCount < BT_DAILY_REWARD_COUNT;
    return !GameData::current->flags.dailyWelfareReceived;
}

void WelfarePageDaily::StartRecoverBTDailyWelfareCountTimer() {
    // Starts only when at least one claim is used up and no timer runs. Calling this after each
    // claim therefore leaves a period already under way untouched.
    if (!GlobalDefine::isBTServer || s_RecoverCountTimer || DailyWelfareBTCount() < 1) return;
    // The recovery label counts up from this moment, so it is set together with the timer.
    s_LastRecoverTime = engine::Clock::UtcNow();
    const float period = static_cast<float>(BT_DAILY_REWARD_DURATION_MINUTES * 60.0);
    // The callback captures no page, so recovery goes on after the page is hidden or destroyed.
    s_RecoverCountTimer.emplace(engine::Timer::Every(engine::TimeKind::Realtime, period, [](std::int64_t) {
        engine::Task<void> recover = RecoverOnceAsync();
        recover.Forget();
    }));
}

void WelfarePageDaily::StopRecoverBTDailyWelfareCountTimer() { s_RecoverCountTimer.reset(); }

engine::Task<void> WelfarePageDaily::RecoverOnceAsync() {
    engine::Task<JsonResponse<std::string>> call =
        TcbUtil::CallFunctionAsync<std::string>("data", DailyWelfareRecoverParam{}, false, true);
    const JsonResponse<std::string> reply = co_await std::move(call);
    // A failed request changes neither the count nor the recovery time; the timer keeps running
    // and asks again after the next period.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    int& count = DailyWelfareBTCount();
    // The count may have changed while the request was under way, so it is kept from dropping
    // below 0.
    count = std::max(count - 1, 0);
    s_LastRecoverTime = engine::Clock::UtcNow();
    // With all claims given back there is nothing left to recover; the next successful claim
    // starts a new timer.
    if (count < 1) StopRecoverBTDailyWelfareCountTimer();
    MainViewPanel::RefreshWelfareRedDot();
}

void WelfarePageDaily::OnGetBtnClick() {
    engine::Task<void> claim = OnGetBtnClickAsync();
    claim.Forget();
}

engine::Task<void> WelfarePageDaily::OnGetBtnClickAsync() {
    if (!CanReceive()) {
        HintMessagePanel::Info(StringExtensions::Translate(GlobalDefine::isBTServer ? "每日奖励恢复中提示-BT" : "无奖励可领取"));
        co_return;
    }
    // An empty table has no row to stop on, and the lookup by index further down needs at least
    // one.
    if (!m_ScrollView || m_DailyWelfareConfigs.empty()) co_return;
    UIBlocker::Active({}, 0.0f, 1.0f);
    const int distance = DailyWelfareDraw();
    // The distance is a whole number, so a reel standing on a row also stops on one. From position
    // 3 with distance 25 the target is 28, which is row 4 of 8.
    const float target = m_ScrollView->position() + static_cast<float>(distance);
    while (m_ScrollView && m_ScrollView->position() < target) {
        co_await engine::NextFrameAsync();
        if (!m_ScrollView) co_return;
        // Unscaled time keeps the reel turning when the game's time scale is 0.
        const float step = REEL_SPEED * engine::Time::UnscaledDeltaTime();
        // The last step is cut to the target, so the reel ends exactly on the row requested below,
        // whatever the frame length.
        m_ScrollView->SetPosition(std::min(target, m_ScrollView->position() + step));
    }
    const int index = DailyWelfareScrollView::IndexAt(target, static_cast<int>(m_DailyWelfareConfigs.size()));
    // Remembered so that OnShow can put the reel back on this row, at the small position 4 instead
    // of the 28 it had run up to.
    m_LastWelfareIndex = index;
    m_Rewards = {m_DailyWelfareConfigs[index]->reward};
    engine::Task<JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>>> call =
        TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>("data", DailyWelfareReceiveParam{.index = index},
                                                                              false, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await std::move(call);
    if (!reply.succeed()) {
        HintMessagePanel::Info(StringExtensions::Translate("每日福利领取失败：") + reply.msg.value_or(""));
        // The blocker raised before the spin is taken down here as well, since this path leaves
        // before the end.
        UIBlocker::Deactive();
        co_return;
    }
    // The claim is recorded only after the backend accepted it. The count has to rise before the
    // timer is started, because the start is refused while the count is below 1.
    if (GlobalDefine::isBTServer) {
        ++DailyWelfareBTCount();
        StartRecoverBTDailyWelfareCountTimer();
    } else if (GameData::current) {
        GameData::current->flags.dailyWelfareReceived = true;
    }
    if (UIPanelBaseWithExtra* panel = parentPanel()) panel->Refresh();
    Refresh();
    MainViewPanel::RefreshWelfareRedDot();
    // Copied because a later claim overwrites m_Rewards.
    const std::vector<Reward> rewards = m_Rewards;
    engine::Task<void> shown = RewardPanel::ShowThenApplyAsync(rewards, std::move(reply.data));
    co_await shown;
    UIBlocker::Deactive();
}

// ---- page

void WelfarePageDaily::OnInit() {
    engine::GameObject* go = GetGameObject();
    if (auto* b = go->FindChild(GET_BUTTON)) {
        m_GetBtn = b->GetComponent<engine::Button>();
        if (auto* label = b->FindChild("Label")) m_GetBtnLabel = label->GetComponent<engine::Text>();
        if (auto* dot = b->FindChild("RedDot")) m_RedDot = dot;
    }
    if (auto* r = go->FindChild(RECOVER_LABEL)) m_RecoverTimeLabel = r->GetComponent<engine::Text>();
    if (auto* c = go->FindChild(COUNT_LABEL)) m_CanReceiveCountLabel = c->GetComponent<engine::Text>();
    if (auto* reel = go->FindChild("Reel")) m_ScrollView = reel->GetComponent<DailyWelfareScrollView>();
    if (m_GetBtn) m_GetListener = m_GetBtn->onClick.AddListener([this] { OnGetBtnClick(); });
    if (ConfigLoader::Loaded<DailyWelfareConfig> table = ConfigLoader::Load<DailyWelfareConfig>()) m_DailyWelfareConfigs = *table;
    // The reel and the claim read copies of the same filtered list, so an index found by the reel
    // names the same row in both, and neither has to test for null.
    std::erase(m_DailyWelfareConfigs, nullptr);
    if (m_ScrollView) m_ScrollView->UpdateData(m_DailyWelfareConfigs);
}

void WelfarePageDaily::OnShow() {
    if (m_ScrollView) m_ScrollView->SetPosition(static_cast<float>(m_LastWelfareIndex));
    // Only a BT server shows a running clock, so only there is the page redrawn each second. The
    // callback holds this page, and OnHide ends it.
    if (GlobalDefine::isBTServer)
        s_UIDisplayTimer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t) { Refresh(); });
}

void WelfarePageDaily::OnHide() {
    if (GlobalDefine::isBTServer) s_UIDisplayTimer.Dispose();
}

void WelfarePageDaily::OnRefresh() {
    const bool can = CanReceive();
    if (m_RedDot) m_RedDot->SetActive(can);
    if (GlobalDefine::isBTServer) {
        // The button stays open even with no claims left, so that a press can explain that they
        // are still recovering.
        if (m_GetBtn) m_GetBtn->SetInteractable(true);
        if (m_GetBtnLabel) m_GetBtnLabel->SetText(StringExtensions::Translate("领取奖励"));
        if (m_RecoverTimeLabel) {
            // Without a recovery timer the clock has nothing to count and stays hidden, even if a
            // last recovery time is still stored.
            const bool show = s_RecoverCountTimer && (!can || s_LastRecoverTime != std::chrono::system_clock::time_point{});
            m_RecoverTimeLabel->GetGameObject()->SetActive(show);
            const auto since = std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow() - s_LastRecoverTime);
            const auto minutes = std::chrono::floor<std::chrono::minutes>(since);
            // 754 seconds are split into 12 minutes and 34 seconds and shown as 12:34. Minutes are
            // not turned into hours.
            const std::string clock = engine::text::Format("{0:00}:{1:00}", minutes.count(), (since - minutes).count());
            m_RecoverTimeLabel->SetText(StringExtensions::Translate(
                "持续在线恢复次数", {}, engine::text::Format("：\n{0}/{1}:00", clock, static_cast<int>(BT_DAILY_REWARD_DURATION_MINUTES))));
        }
        if (m_CanReceiveCountLabel) {
            m_CanReceiveCountLabel->GetGameObject()->SetActive(true);
            // The stored count is claims used, while the label shows claims left: with a limit of
            // 5 and 2 used it reads 3/5.
            m_CanReceiveCountLabel->SetText(StringExtensions::Translate(
                "可领取次数", {},
                engine::text::Format("：{0}/{1}", BT_DAILY_REWARD_COUNT - DailyWelfareBTCount(), BT_DAILY_REWARD_COUNT)));
        }
        return;
    }
    if (m_RecoverTimeLabel) m_RecoverTimeLabel->GetGameObject()->SetActive(false);
    if (m_CanReceiveCountLabel) m_CanReceiveCountLabel->GetGameObject()->SetActive(false);
    // Off a BT server the day's claim is simply open or used up, so the button closes together
    // with the change of its text.
    if (m_GetBtn) m_GetBtn->SetInteractable(can);
    if (m_GetBtnLabel) m_GetBtnLabel->SetText(StringExtensions::Translate(can ? "领取奖励" : "已领取"));
}

WelfarePageDaily* BuildWelfarePageDaily(engine::GameObject* parent) {
    engine::GameObject* page = engine::GameObject::CreateUI("WelfarePageDaily", parent);
    page->GetRectTransform()->SetSizeDelta({1200, 900});
    engine::GameObject* reel = engine::GameObject::CreateUI("Reel", page);
    reel->GetRectTransform()->SetAnchoredPosition({0, 150});
    auto* view = reel->AddComponent<DailyWelfareScrollView>();
    for (int i = 0; i < DailyWelfareScrollView::VISIBLE_CELLS; ++i) {
        engine::Text* label = MakeLabel("DailyWelfareItem" + std::to_string(i), reel, "");
        // Cells are placed 220 apart from x = -440, which puts cell 2 at x = 0, in line with the
        // middle cell that Redraw picks among five.
        label->GetRectTransform()->SetAnchoredPosition({-440.0f + 220.0f * static_cast<float>(i), 0});
        auto* item = label->GetGameObject()->AddComponent<DailyWelfareItem>();
        item->m_Label = label;
        // Redraw works by a cell's place in this list, so the order of adding must stay left to
        // right.
        view->m_Cells.emplace_back(item);
    }
    engine::Button* get = MakeButton(WelfarePageDaily::GET_BUTTON, page, StringExtensions::Translate("领取奖励"));
    get->GetRectTransform()->SetAnchoredPosition({0, -200});
    MakeLabel("RedDot", get->GetGameObject(), "●")->GetGameObject()->SetActive(false);
    MakeLabel(WelfarePageDaily::RECOVER_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({0, -300});
    MakeLabel(WelfarePageDaily::COUNT_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({0, -360});
    // The page component comes last because OnInit finds the reel, button and labels by name among
    // the children created above.
    return page->AddComponent<WelfarePageDaily>();
}

}  // namespace game
