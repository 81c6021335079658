/*
 * Turns arena exp into levels and runs the arena hub with its entries. The panel subscribes to the
 * shared arena exp and redraws its level, exp text and slider from it. Each entry refreshes itself
 * when enabled: it gets the season duration, reusing a cached one until its end has passed, and
 * for joint training it also gets the ranking and shows the remaining challenges. The ranking is
 * stored in JointTrainingPanel's shared player data, so other code can read it from there.
 */
#include "game/modes/arena/ArenaPanel.hpp"

#include <algorithm>
#include <chrono>

#include <boost/describe/class.hpp>

#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/modes/arena/ArenaText.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

struct ArenaItemParam {
    std::string command = "arena";
    int arenaType = 0;
    std::string operation;
};
// Exposes these member names to reflection, so they have to keep matching the request's field
// names.
BOOST_DESCRIBE_STRUCT(ArenaItemParam, (), (command, arenaType, operation))

template <class T>
T* FindIn(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// Exp needed to reach `level` from the one below. It is 5 up to START_LEVEL + 4 and grows by 1
// every five levels: START_LEVEL + 5 costs 5 / 5 + 5 = 6. The clamp keeps levels below the start
// at 5.
int ArenaPanel::GetArenaLevelNeedExp(int level) { return std::max(level - START_LEVEL, 0) / 5 + 5; }

int ArenaPanel::GetArenaLevel(int arenaExp) {
    int need = 0;
    int remain = 0;
    return GetArenaLevel(arenaExp, need, remain);
}

// Spends the total exp level by level. It returns the level reached, with the exp left over and
// the cost of the next level in the two output arguments. For 27 exp, four levels cost 5 each and
// leave 7, the fifth costs 6 and leaves 1, so the result is START_LEVEL + 5 with 1 of 6.
int ArenaPanel::GetArenaLevel(int arenaExp, int& currentNeedExp, int& remainExp) {
    int level = START_LEVEL;
    remainExp = arenaExp;
    currentNeedExp = GetArenaLevelNeedExp(level + 1);
    // Ends because each step costs at least 5. Exp equal to the cost completes the level, so
    // afterwards the remainder is below the cost.
    while (remainExp >= currentNeedExp) {
        remainExp -= currentNeedExp;
        ++level;
        currentNeedExp = GetArenaLevelNeedExp(level + 1);
    }
    return level;
}

int ArenaPanel::GetSelfArenaLevel() { return GetArenaLevel(DataBridge::arenaExp.Value()); }

void ArenaPanel::RefreshJointTraining() { JointTrainingPanel::Refresh(); }

void ArenaPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* root = GetGameObject();
    m_ArenaLevelLabel = FindIn<engine::Text>(root, "Window/ArenaLevelLabel");
    m_ArenaExpLabel = FindIn<engine::Text>(root, "Window/ArenaExpLabel");
    m_ArenaExpSlider = FindIn<engine::Slider>(root, "Window/ArenaExpSlider");
    // Subscribed after the lookups, because ShowExp silently skips widgets that are still null.
    m_ExpListener = DataBridge::arenaExp.Subscribe([this](int exp) { ShowExp(exp); });
}

void ArenaPanel::ShowExp(int arenaExp) {
    int need = 0;
    int remain = 0;
    const int level = GetArenaLevel(arenaExp, need, remain);
    if (m_ArenaLevelLabel) m_ArenaLevelLabel->SetText(std::to_string(level));
    if (m_ArenaExpLabel) m_ArenaExpLabel->SetText(engine::text::Format("{0}/{1}", remain, need));
    if (m_ArenaExpSlider) {
        // The maximum changes with the level, so it is set before the value, which then belongs to
        // the new range.
        m_ArenaExpSlider->SetMaxValue(static_cast<float>(need));
        m_ArenaExpSlider->SetValue(static_cast<float>(remain));
    }
}

// ---- entry

void ArenaItem::Awake() {
    engine::GameObject* root = GetGameObject();
    m_TitleLabel = FindIn<engine::Text>(root, "TitleLabel");
    m_SeasonLabel = FindIn<engine::Text>(root, "SeasonLabel");
    m_RankTitleLabel = FindIn<engine::Text>(root, "RankTitleLabel");
    m_RankLabel = FindIn<engine::Text>(root, "RankLabel");
    m_ChallengeCountLabel = FindIn<engine::Text>(root, "ChallengeCountLabel");
    // Uses the arenaType held at this moment. Code that assigns the type after the component is
    // added has to write the title again, as BuildItem does.
    if (m_TitleLabel) m_TitleLabel->SetText(StringExtensions::Translate(EnumName(arenaType)));
    if (auto* button = root->GetComponent<engine::Button>())
        m_ClickListener = button->onClick.AddListener([this] { OnClick(); });
}

// An entry without a target only shows a hint. If the arena panel or the named sub-panel cannot be
// found, the click has no effect.
void ArenaItem::OnClick() {
    if (targetPanelName.empty()) {
        HintMessagePanel::Show(Tr("暂未开放"), HintLevel::Info);
        return;
    }
    if (ArenaPanel* arena = UIManager::FindPanel<ArenaPanel>())
        if (UISubPanelBase* sub = arena->FindSubPanel(targetPanelName)) sub->Show();
}

// Runs each time the entry is enabled, so the ranking and the count are brought up to date
// whenever the hub is shown again.
void ArenaItem::OnEnable() {
    if (arenaType != ArenaType::敬请期待) RefreshAsync().Forget();
}

engine::Task<void> ArenaItem::RefreshAsync() {
    // Checked after each wait, since the entry may be destroyed while a request is running.
    engine::Ref<ArenaItem> self(this);
    const auto now = engine::Clock::UtcNow();
    const int kind = static_cast<int>(arenaType);
    // The duration is requested only when none is cached or the cached one has ended; otherwise
    // the countdown is drawn straight away.
    if (!m_ArenaDuration || now > m_ArenaDuration->endTime.ToTimePoint()) {
        if (m_SeasonLabel) m_SeasonLabel->GetGameObject()->SetActive(false);
        auto call = TcbUtil::CallFunctionAsync<DateTimeDuration>(
            "battle", ArenaItemParam{.arenaType = kind, .operation = "fetchDuration"}, false, false);
        auto reply = co_await call;
        if (!self) co_return;
        // Shown again before the result is examined, so that the failure text is visible too.
        if (m_SeasonLabel) m_SeasonLabel->GetGameObject()->SetActive(true);
        if (!reply.succeed()) {
            if (m_SeasonLabel) {
                m_SeasonLabel->SetText("获取失败");
                m_SeasonLabel->SetColor(arena_text::RED);
            }
            // Ends the whole refresh, ranking included. m_ArenaDuration is not overwritten, so the
            // next enable asks again.
            co_return;
        }
        m_ArenaDuration = reply.data;
        m_HasFetchedDuration = true;
    }
    if (m_SeasonLabel) {
        const auto start = m_ArenaDuration->startTime.ToTimePoint();
        if (now < start) {
            m_SeasonLabel->SetText(Tr("已结束"));
            m_SeasonLabel->SetColor(arena_text::RED);
        } else {
            const auto left = std::chrono::duration_cast<std::chrono::minutes>(m_ArenaDuration->endTime.ToTimePoint() - now);
            // Whole minutes, never below zero. 4565 minutes give 4565 / 1440 = 3 days, 76 % 24 = 4
            // hours and 5 minutes, shown with two digits each.
            const long long minutes = std::max<long long>(left.count(), 0);
            m_SeasonLabel->SetText(engine::text::Format("{0:00}{1}{2:00}{3}{4:00}{5}", minutes / 1440, Tr("天"),
                                                        minutes / 60 % 24, Tr("时"), minutes % 60, Tr("分")));
            // The label is reused between refreshes, so the colour has to be reset after an
            // earlier red text.
            m_SeasonLabel->SetColor(engine::Color::White());
        }
    }
    // The ranking and the challenge count exist only for joint training.
    if (arenaType != ArenaType::联合训练) co_return;
    if (m_RankTitleLabel) m_RankTitleLabel->SetText(Tr("排名"));
    if (m_RankLabel) m_RankLabel->SetText(Tr("获取中"));
    auto ranking = TcbUtil::CallFunctionAsync<int>("battle", ArenaItemParam{.operation = "fetchRanking"}, false, false);
    auto rank = co_await ranking;
    if (!self) co_return;
    if (rank.succeed()) {
        // Written to the shared data first, because the ranking text is produced from that object.
        JointTrainingPanel::selfPlayerData.ranking = rank.data;
        if (m_RankLabel) m_RankLabel->SetText(JointTrainingPanel::selfPlayerData.GetRankingString());
    }
    if (!m_ChallengeCountLabel) co_return;
    // Without loaded game data no challenge counts as used, so the full total is shown as
    // remaining.
    const int count = GameData::current ? GameData::current->jointTrainingData.challengeCount : 0;
    const int remaining = JointTrainingPanel::totalChallengeCount() - count;
    // Tests below 1 instead of equal to 0, so a count above the total, such as 7 of 5, also reads
    // as used up.
    if (remaining < 1) {
        m_ChallengeCountLabel->SetText(Tr("今日挑战次数已用完"));
        m_ChallengeCountLabel->SetColor(arena_text::RED);
    } else {
        m_ChallengeCountLabel->SetText(Tr("剩余挑战次数") + engine::text::Format("：{0}", remaining));
        m_ChallengeCountLabel->SetColor(engine::Color::White());
    }
}

}  // namespace game
