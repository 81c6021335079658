/*
 * Runs the sign-in page of four timed events from one template, with SignInRules supplying each
 * event's record, running state, dates and backend command. The record's signInIndex counts the
 * claimed days and is also the row of the next claim; loginDays limits how far it may go.
 * OnRefresh picks the day to show from these two, and the arrows move within the table without
 * touching the record. A click sends the claim, shows the rewards, applies them, advances
 * signInIndex and refreshes the page if it still exists.
 */
#include "game/events/pages/EventSignInPages.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "engine/async/Waits.hpp"

namespace game {

namespace {

struct SignInParams {
    std::string command;
    std::string operation = "signIn";
};
// Lists the members for compile-time reflection; a field added to the struct must be added here
// too, or code that walks the description will not see it.
BOOST_DESCRIBE_STRUCT(SignInParams, (), (command, operation))

// Each member's record, entry and command.
template <class Member>
struct SignInRules;
template <>
struct SignInRules<TA01SignInMember> {
    static constexpr const char* COMMAND = "timedActivity01";
    // Reads GameData::current on every call, so code that resumes after a wait gets the record
    // then in use, or null without one.
    static auto* Data() { return GameData::current ? &GameData::current->TA01Data : nullptr; }
    static bool InProgress() { return TimedActivity01Entry::isInProgress(); }
    static const DateTimeDuration& Duration() { return TimedActivity01Entry::duration(); }
};
template <>
struct SignInRules<TA02SignInMember> {
    static constexpr const char* COMMAND = "timedActivity02";
    static auto* Data() { return GameData::current ? &GameData::current->TA02Data : nullptr; }
    static bool InProgress() { return TimedActivity02Entry::isInProgress(); }
    static const DateTimeDuration& Duration() { return TimedActivity02Entry::duration(); }
};
template <>
struct SignInRules<TA03SignInMember> {
    static constexpr const char* COMMAND = "ta03";
    static auto* Data() { return GameData::current ? &GameData::current->TA03Data : nullptr; }
    static bool InProgress() { return TA03Entry::isInProgress(); }
    static const DateTimeDuration& Duration() { return TA03Entry::duration(); }
};
template <>
struct SignInRules<TA04SignInMember> {
    static constexpr const char* COMMAND = "ta04";
    static auto* Data() { return GameData::current ? &GameData::current->TA04Data : nullptr; }
    static bool InProgress() { return TA04Entry::isInProgress(); }
    static const DateTimeDuration& Duration() { return TA04Entry::duration(); }
};

template <class T>
engine::Ref<T> FindIn(engine::GameObject* root, const char* path) {
    // A missing object and a missing component both end in a null reference, so callers test the
    // result before use.
    engine::GameObject* go = root->Find(path);
    return engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}

}  // namespace

// ---- the reward cell

void SignInRewardItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* flag = go->FindChild(GOT_FLAG)) m_GotFlag = flag;
    // The flag and the RewardItem must already exist under the object when this runs, which is why
    // OnInit adds this component last.
    m_ReawrdItem = GetComponentInChildren<RewardItem>(true);
}

void SignInRewardItem::Init(const Reward& reward) {
    // Undoes the hiding RefreshRewards applies when an earlier day had fewer rewards than cells.
    GetGameObject()->SetActive(true);
    if (RewardItem* item = m_ReawrdItem.Get()) item->SetReward(reward);
}

void SignInRewardItem::SetIsGot(bool got) {
    m_IsGot = got;
    if (engine::GameObject* flag = m_GotFlag.Get()) flag->SetActive(got);
}

// ---- the page

template <class Member>
const std::vector<std::shared_ptr<typename SignInPageOf<Member>::Config>>& SignInPageOf<Member>::signInConfigs() {
    return ConfigLoader::Shared<Config>();
}

template <class Member>
int SignInPageOf<Member>::SignInIndex() {
    const auto* data = SignInRules<Member>::Data();
    // Without a record both this and LoginDays give 0, which leaves no day open to claim.
    return data ? data->signInIndex : 0;
}

template <class Member>
int SignInPageOf<Member>::LoginDays() {
    const auto* data = SignInRules<Member>::Data();
    return data ? data->loginDays : 0;
}

template <class Member>
bool SignInPageOf<Member>::CheckRedDot() {
    if (!SignInRules<Member>::InProgress() || !SignInRules<Member>::Data()) return false;
    const int index = SignInIndex();
    // With 2 days claimed, 3 login days and 7 rows, row 2 is waiting and the dot shows. With 2
    // login days nothing is due, and once all 7 rows are claimed further login days no longer
    // matter.
    return index < LoginDays() && index < static_cast<int>(signInConfigs().size());
}

template <class Member>
void SignInPageOf<Member>::OnInit() {
    using engine::GameObject;
    GameObject* root = GetGameObject();
    m_TimeLabel = MakeLabel("TimeLabel", root,
                            EventEntry::FormatLabel(EventEntry::LabelStyle::MonthDay, SignInRules<Member>::Duration()));
    m_TimeLabel->GetRectTransform()->SetAnchoredPosition({500, 280});
    m_DayIndexLabel = MakeLabel("DayIndexLabel", root, "");
    m_DayIndexLabel->GetRectTransform()->SetAnchoredPosition({0, 200});
    m_LeftArrow = MakeButton("LeftArrow", root, "<");
    m_LeftArrow->GetRectTransform()->SetAnchoredPosition({-500, 0});
    m_RightArrow = MakeButton("RightArrow", root, ">");
    m_RightArrow->GetRectTransform()->SetAnchoredPosition({500, 0});
    GameObject* rewards = GameObject::CreateUI("Rewards", root);
    for (int i = 0; i < REWARD_CELLS; ++i) {
        GameObject* cell = GameObject::CreateUI("SignInRewardItem" + std::to_string(i), rewards);
        // The cells stand 200 apart from -300 on: -300, -100, 100 and so forth.
        cell->GetRectTransform()->SetAnchoredPosition({-300.0f + 200.0f * static_cast<float>(i), 0});
        RewardItem::Create(cell);
        MakeLabel(SignInRewardItem::GOT_FLAG, cell, "✔")->GetGameObject()->SetActive(false);
        // Added after the reward cell and the flag, since the component's Awake looks both up.
        m_RewardItems[static_cast<std::size_t>(i)] = cell->AddComponent<Item>();
    }
    m_SignInButton = MakeButton("SignInButton", root, "");
    m_SignInButton->GetRectTransform()->SetAnchoredPosition({0, -250});
    // The RedDot component sits on a holder and switches the mark below it, so the holder itself
    // can stay active. Its name is the path used for the lookup at the end of this method.
    GameObject* holder = GameObject::CreateUI("RedDot", m_SignInButton->GetGameObject());
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    m_SignInButtonLabel = FindIn<engine::Text>(m_SignInButton->GetGameObject(), "Label");
    m_Clicks.push_back(m_SignInButton->onClick.AddListener([this] { OnSignInButtonClick(); }));
    m_Clicks.push_back(m_LeftArrow->onClick.AddListener([this] { Previous(); }));
    m_Clicks.push_back(m_RightArrow->onClick.AddListener([this] { Next(); }));
    // Next and the button state compare against this count, so it has to be set before the first
    // refresh or click.
    m_TotalRewardDays = static_cast<int>(signInConfigs().size());
    m_SignInButtonRedDot = FindIn<RedDot>(m_SignInButton->GetGameObject(), "RedDot");
}

template <class Member>
void SignInPageOf<Member>::OnRefresh() {
    const int index = SignInIndex();
    // Shows the next day to claim, or the last claimed one when nothing is due. With 3 claimed, 5
    // login days give row 3 (day 4) and 3 login days give row 2 (day 3). With 0 of both it yields
    // -1, which RefreshRewards clamps to 0.
    m_CurrentRewardIndex = index < LoginDays() ? index : index - 1;
    RefreshRewards();
    RefreshSignInButtonStatus();
    if (RedDot* dot = m_SignInButtonRedDot.Get()) dot->SetIsShow(CheckRedDot());
}

template <class Member>
void SignInPageOf<Member>::RefreshRewards() {
    const auto& rows = signInConfigs();
    const int count = static_cast<int>(rows.size());
    // The inner max keeps the upper bound at 0 for an empty table; std::clamp requires that the
    // upper bound is not below the lower one.
    m_CurrentRewardIndex = std::clamp(m_CurrentRewardIndex, 0, std::max(count - 1, 0));
    // Claims go in row order, so the rows below signInIndex are the claimed ones.
    const bool got = m_CurrentRewardIndex < SignInIndex();
    // Bound by the reference below when the table is empty or the row is null; it is declared in
    // this scope to live as long as that reference.
    const std::vector<Reward> none;
    const std::vector<Reward>& rewards =
        count > 0 && rows[static_cast<std::size_t>(m_CurrentRewardIndex)] ? rows[static_cast<std::size_t>(m_CurrentRewardIndex)]->rewards
                                                                         : none;
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i) {
        Item* cell = m_RewardItems[i].Get();
        if (!cell) continue;
        // Cells past the day's rewards are hidden, so no reward of another day stays on show.
        if (i >= rewards.size()) {
            cell->GetGameObject()->SetActive(false);
            continue;
        }
        cell->Init(rewards[i]);
        cell->SetIsGot(got);
    }
    // With 7 rows the left arrow is hidden at row 0 and the right one at row 6; with one row or
    // none, both are hidden.
    if (m_LeftArrow) m_LeftArrow->GetGameObject()->SetActive(m_CurrentRewardIndex > 0);
    if (m_RightArrow) m_RightArrow->GetGameObject()->SetActive(m_CurrentRewardIndex < count - 1);
    if (m_DayIndexLabel) m_DayIndexLabel->SetText(engine::text::Format("第{0}天签到奖励", m_CurrentRewardIndex + 1));
}

template <class Member>
void SignInPageOf<Member>::RefreshSignInButtonStatus() {
    const int index = SignInIndex();
    // The same two bounds as in CheckRedDot, but without the test for a running event; a click
    // after the end is answered by the message in the click handler.
    const bool open = index < LoginDays() && index < m_TotalRewardDays;
    if (m_SignInButton) m_SignInButton->SetInteractable(open);
    if (m_SignInButtonLabel) m_SignInButtonLabel->SetText(Tr(open ? "签到" : "已领取"));
}

template <class Member>
void SignInPageOf<Member>::Next() {
    // Keeps the index inside the table even if a click comes in while the arrow should already be
    // hidden.
    if (m_CurrentRewardIndex >= m_TotalRewardDays - 1) return;
    ++m_CurrentRewardIndex;
    RefreshRewards();
}

template <class Member>
void SignInPageOf<Member>::Previous() {
    if (m_CurrentRewardIndex <= 0) return;
    --m_CurrentRewardIndex;
    RefreshRewards();
}

template <class Member>
void SignInPageOf<Member>::OnSignInButtonClick() {
    OnSignInButtonClickAsync().Forget();
}

template <class Member>
engine::Task<void> SignInPageOf<Member>::OnSignInButtonClickAsync() {
    if (!SignInRules<Member>::InProgress()) {
        HintMessagePanel::Error(Tr("活动已结束"));
        co_return;
    }
    // The player may have browsed to another day; the page returns to the day being claimed before
    // the call is sent.
    m_CurrentRewardIndex = SignInIndex();
    RefreshRewards();
    using Reply = JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>>;
    engine::Task<Reply> call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "activity", SignInParams{SignInRules<Member>::COMMAND}, true, true);
    // The backend has counted the day once it answers; the claim is applied even when the page
    // goes away meanwhile.
    engine::Ref<SignInPageOf> self(this);
    // From here on the page may be gone, so its members are reached only through `self`; the
    // config and index lookups below are static and need no page.
    co_await engine::Unbind();
    Reply reply = co_await call;
    // A refused claim leaves signInIndex as it was, so the same day can be tried again.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    const auto& rows = signInConfigs();
    // The index is read again after the reply instead of being taken from the page. If it has no
    // row, the reward list stays empty.
    const int claimed = SignInIndex();
    std::vector<Reward> rewards;
    if (claimed >= 0 && claimed < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(claimed)])
        rewards = rows[static_cast<std::size_t>(claimed)]->rewards;
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    // Without a panel only the display is skipped; the claim is still applied below.
    if (panel) {
        panel->SetRewards(rewards);
        engine::Ref<RewardPanel> shown(panel);
        // The wait also ends when the panel is destroyed before it was shown; otherwise the claim
        // below would never be applied.
        auto showing = engine::WaitUntilAsync([shown] { return !shown || shown->IsShow(); });
        co_await showing;
    }
    Reward::ApplyLocal(rewards, &reply.data, false);
    // Has to follow the row lookup above: with index 2 the rewards of rows[2] are granted and the
    // index then becomes 3. Incrementing first would hand out the next day's rewards. The record
    // is fetched anew because it may have changed during the waits.
    if (auto* data = SignInRules<Member>::Data()) ++data->signInIndex;
    // The refresh moves the page on to the next claimable day, or keeps it on the day just
    // claimed, now marked as received.
    if (self) self->Refresh();
}

// The template's member bodies are in this source file, so other files can link only against the
// instantiations made here. A further event needs its own line and its own SignInRules
// specialisation.
template class SignInPageOf<TA01SignInMember>;
template class SignInPageOf<TA02SignInMember>;
template class SignInPageOf<TA03SignInMember>;
template class SignInPageOf<TA04SignInMember>;

}  // namespace game
