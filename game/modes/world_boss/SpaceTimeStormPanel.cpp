#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include <boost/describe/class.hpp>

#include "engine/async/TimeKind.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/modes/world_boss/STSLeaderboardPanel.hpp"
#include "game/modes/world_boss/STSTeamPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

const engine::ResetHook s_SpaceTimeStormPanelReset{"SpaceTimeStormPanel", [] { SpaceTimeStormPanel::ResetStatics(); }};

struct STSOperationParam {
    std::string command = "STS";
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(STSOperationParam, (), (command, operation))

constexpr BattleFieldType SPACE_TIME_STORM_PANEL_STORM = BattleFieldType::时空风暴;
constexpr int SPACE_TIME_STORM_PANEL_UNIT_START_DIGITS = 6;
constexpr float COLLAPSED_LOG_HEIGHT = 25;
constexpr float EXPANDED_LOG_HEIGHT = 100;
constexpr engine::Color CYAN{0, 1, 1, 1};
constexpr engine::Color RED{1, 0, 0, 1};
// The log line when the translation lacks its placeholders.
constexpr const char* DAMAGE_LINE = "{0}对Boss造成了{1}点伤害";

STSData& StormData() {
    static STSData none;
    return GameData::current ? GameData::current->STSData : none;
}

template <class T>
T* Find(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

void ShowError(const SimpleResponse& reply) { HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error); }

}  // namespace

STSBossInfo SpaceTimeStormPanel::bossInfo;
std::shared_ptr<STSPlayerData> SpaceTimeStormPanel::selfPlayerData = std::make_shared<STSPlayerData>();

void SpaceTimeStormPanel::ResetStatics() {
    bossInfo = {};
    selfPlayerData = std::make_shared<STSPlayerData>();
    s_DeathCounted = false;
}

int SpaceTimeStormPanel::GetBossAttributeAddition() {
    const int dead = bossInfo.deadCount;
    int value = 10 * dead;
    if (dead > 600) value += 2 * (dead - 600);
    if (dead > 900) value += 10 * (dead - 900);
    if (bossInfo.aliveDays > 0) value = std::max(0, value - 10 * bossInfo.aliveDays);
    return value;
}

void SpaceTimeStormPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_BossRoot = root->Find("Window/BossRoot");
    m_HpSlider = Find<engine::Slider>(root, "Window/HpSlider");
    m_HpLabel = Find<engine::Text>(root, "Window/HpLabel");
    m_LevelLabel = Find<engine::Text>(root, "Window/LevelLabel");
    m_WeakenObject = root->Find("Window/Weaken");
    m_WeakenLabel = Find<engine::Text>(root, "Window/Weaken/WeakenLabel");
    m_TimerLabel = Find<engine::Text>(root, "Window/TimerLabel");
    m_BossBuffLabel = Find<engine::Text>(root, "Window/BossBuffLabel");
    m_CareerIconRoot = root->Find("Window/CareerIcons");
    m_NoneCareerLabel = Find<engine::Text>(root, "Window/NoneCareerLabel");
    m_CELabel = Find<engine::Text>(root, "Window/CELabel");
    m_DamageLabel = Find<engine::Text>(root, "Window/DamageLabel");
    m_RankLabel = Find<engine::Text>(root, "Window/RankLabel");
    m_ChallengeCountLabel = Find<engine::Text>(root, "Window/ChallengeCountLabel");
    m_MessageLabel = Find<engine::Text>(root, "Window/MessageLabel");
    m_MessageLayout = Find<engine::LayoutElement>(root, "Window/MessageLabel");
    m_ExpandButton = Find<engine::Button>(root, "Window/ExpandButton");
    m_ConfigTeamButton = Find<engine::Button>(root, "Window/ConfigTeamButton");
    m_LeaderboardButton = Find<engine::Button>(root, "Window/LeaderboardButton");
    m_ChallengeButton = Find<engine::Button>(root, "Window/ChallengeButton");
    m_TreasureBoxButton = Find<engine::Button>(root, "Window/TreasureBoxButton");
    if (m_TreasureBoxButton) {
        engine::GameObject* box = m_TreasureBoxButton->GetGameObject();
        m_TreasureBoxRedDot = box->GetComponentInChildren<RedDot>(true);
        m_TreasureBoxLabel = Find<engine::Text>(box, "Label");
        m_TreasureBoxIcon = Find<engine::Image>(box, "Icon");
    }
    if (m_HpSlider) {
        m_HpSlider->SetMaxValue(100);
        m_HpSlider->SetValue(100);
    }
    if (m_HpLabel) m_HpLabel->SetText("100%");
    if (m_LevelLabel) m_LevelLabel->SetText("0");
    if (m_ConfigTeamButton)
        m_Listeners.push_back(
            m_ConfigTeamButton->onClick.AddListener([this] { OpenTeamPanelAsync(selfPlayerData).Forget(); }));
    if (m_ExpandButton) m_Listeners.push_back(m_ExpandButton->onClick.AddListener([this] { ToggleDamageDisplay(); }));
    if (m_LeaderboardButton)
        m_Listeners.push_back(m_LeaderboardButton->onClick.AddListener([this] { ShowSubPanel<STSLeaderboardPanel>(); }));
    if (m_ChallengeButton) m_Listeners.push_back(m_ChallengeButton->onClick.AddListener([this] { Challenge().Forget(); }));
    if (m_TreasureBoxButton)
        m_Listeners.push_back(
            m_TreasureBoxButton->onClick.AddListener([this] { OpenTreasureBoxAsync().Forget(); }));
    m_BonusCareerIcons.clear();
    if (m_CareerIconRoot)
        for (engine::GameObject* child : m_CareerIconRoot->Children())
            if (auto* icon = child->GetComponent<engine::Image>()) m_BonusCareerIcons.push_back(icon);
}

void SpaceTimeStormPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    ShowAsync().Forget();
}

engine::Task<void> SpaceTimeStormPanel::ShowAsync() {
    engine::Ref<SpaceTimeStormPanel> self(this);
    RefreshCE();
    FetchRankingInfo();
    auto fetch = FetchBossInfoAsync();
    co_await fetch;
    if (!self || !IsShow() || m_PushListener.IsActive()) co_return;
    m_PushListener = ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(
        [this](const std::shared_ptr<IMessage>& message) { OnProtobufMessageReceived(message); });
}

void SpaceTimeStormPanel::OnHide() {
    UIPanelBaseWithExtra::OnHide();
    m_PushListener.Dispose();
}

void SpaceTimeStormPanel::OnDestroy() {
    m_PushListener.Dispose();
    m_Timer.Dispose();
    if (BattleExecuter* executer = battleExecuter()) BattleExecuter::ReleaseBattleExecuter(executer);
    m_BattleExecuter = nullptr;
}

BattleExecuter* SpaceTimeStormPanel::battleExecuter() const {
    return m_BattleExecuter && BattleExecuter::FindBattleExecuter(SPACE_TIME_STORM_PANEL_STORM) == m_BattleExecuter ? m_BattleExecuter : nullptr;
}

void SpaceTimeStormPanel::OnRefresh() {
    UIPanelBaseWithExtra::OnRefresh();
    const int left = DAILY_CHALLENGE_COUNT - StormData().challengeCount;
    if (m_ChallengeCountLabel) {
        m_ChallengeCountLabel->SetText(engine::text::Format("{0}/3", left));
        m_ChallengeCountLabel->SetColor(left > 0 ? engine::Color::White() : RED);
    }
    RefreshTreasureBoxStatus();
}

void SpaceTimeStormPanel::RefreshTreasureBoxStatus() {
    const STSData& data = StormData();
    if (m_TreasureBoxLabel)
        m_TreasureBoxLabel->SetText(Tr("每日挑战") + engine::text::Format("{0}/3", data.challengeCount));
    if (data.challengeCount < DAILY_CHALLENGE_COUNT) {
        if (m_TreasureBoxIcon) m_TreasureBoxIcon->SetSprite(BOX_CLOSED_SPRITE);
        return;
    }
    if (m_TreasureBoxIcon) m_TreasureBoxIcon->SetSprite(data.dailyRewardReceived ? BOX_OPEN_SPRITE : BOX_CLOSED_SPRITE);
    if (m_TreasureBoxRedDot) m_TreasureBoxRedDot->SetIsShow(!data.dailyRewardReceived);
}

engine::Task<void> SpaceTimeStormPanel::OpenTreasureBoxAsync() {
    if (StormData().challengeCount < DAILY_CHALLENGE_COUNT) {
        HintMessagePanel::Show(Tr("挑战次数未达标"), HintLevel::Info);
        co_return;
    }
    if (StormData().dailyRewardReceived) {
        HintMessagePanel::Show(Tr("今日宝箱已开启"), HintLevel::Info);
        if (m_TreasureBoxIcon) m_TreasureBoxIcon->SetSprite(BOX_OPEN_SPRITE);
        co_return;
    }
    engine::Ref<SpaceTimeStormPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<Reward>>("data", STSOperationParam{.operation = "receiveDailyReward"});
    JsonResponse<std::vector<Reward>> reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    if (RewardPanel* panel = co_await show) panel->SetRewards(reply.data);
    Reward::ApplyLocal(reply.data, nullptr, false);
    StormData().dailyRewardReceived = true;
    if (self) RefreshTreasureBoxStatus();
}

engine::Task<void> SpaceTimeStormPanel::Challenge() {
    if (StormData().challengeCount >= DAILY_CHALLENGE_COUNT) {
        HintMessagePanel::Show(Tr("挑战次数不足"), HintLevel::Error);
        co_return;
    }
    if (m_ReviveSeconds >= 1) {
        HintMessagePanel::Show(Tr("时空风暴正在刷新"), HintLevel::Info);
        co_return;
    }
    if (DataBridge::GetBattleTeamMemberCount(SPACE_TIME_STORM_PANEL_STORM) < 1) {
        HintMessagePanel::Show(Tr("出战人数错误"), HintLevel::Info);
        auto open = OpenTeamPanelAsync(selfPlayerData);
        co_await open;
        co_return;
    }
    engine::Ref<SpaceTimeStormPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<STSData>("data", STSOperationParam{.operation = "startChallenge"});
    JsonResponse<STSData> reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    auto pools = BattleUnitShell::EnsurePoolsAsync();
    co_await pools;
    if (!self) co_return;
    engine::Transform* parent = GetTransform()->Parent();
    auto create = BattleExecuter::GetOrCreateBattleExecuterAsync(SPACE_TIME_STORM_PANEL_STORM, parent, nullptr);
    BattleExecuter* executer = co_await create;
    if (!self || !executer) co_return;
    m_BattleExecuter = executer;
    executer->Run();
}

engine::Task<void> SpaceTimeStormPanel::OpenTeamPanelAsync(std::shared_ptr<STSPlayerData> data) {
    if (!data) co_return;
    if (STSTeamPanel* team = ShowSubPanel<STSTeamPanel>()) team->ConfigTeam(std::move(data));
    co_return;
}

engine::Task<void> SpaceTimeStormPanel::FetchBossInfoAsync() {
    engine::Ref<SpaceTimeStormPanel> self(this);
    if (m_ChallengeButton) m_ChallengeButton->SetInteractable(false);
    auto call = TcbUtil::CallFunctionAsync<STSBossInfo>("data", STSOperationParam{.operation = "fetchBossInfo"}, true,
                                                        false);
    JsonResponse<STSBossInfo> reply = co_await call;
    if (!self) co_return;
    if (!reply.succeed()) {
        HintMessagePanel::Show(Tr("Boss数据拉取失败"), HintLevel::Error);
        co_return;
    }
    bossInfo = std::move(reply.data);
    s_DeathCounted = false;
    if (m_ChallengeButton) m_ChallengeButton->SetInteractable(true);
    ClearMessage();
    for (const Proto::STSDamageInfo& info : bossInfo.damageInfos) m_Messages.push_back(GetMessageByDamageInfo(info));
    ShowMessages();
    RefreshBossStatus();
}

void SpaceTimeStormPanel::RefreshBossStatus() {
    if (m_BossRoot) {
        int index = 0;
        for (engine::GameObject* child : m_BossRoot->Children()) child->SetActive(index++ == bossInfo.bossIndex);
    }
    if (m_LevelLabel) m_LevelLabel->SetText(std::to_string(bossInfo.deadCount));
    const bool weakened = bossInfo.aliveDays > 2;
    if (m_WeakenObject) m_WeakenObject->SetActive(weakened);
    if (weakened && m_WeakenLabel) {
        const int n = std::min(bossInfo.aliveDays - 2, bossInfo.deadCount);
        m_WeakenLabel->SetText(Tr("战力削弱") + Tr("等级") + engine::text::Format("-{0}", n));
    }
    m_ReviveSeconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(bossInfo.reviveTime - engine::Clock::UtcNow()).count());

    const auto add = [](double total, std::uint64_t hp) { return total + static_cast<double>(hp); };
    const double sum = std::accumulate(bossInfo.currentHps.begin(), bossInfo.currentHps.end(), 0.0, add);
    const double total = std::accumulate(bossInfo.maxHps.begin(), bossInfo.maxHps.end(), 0.0, add);
    const int f = total > 0 ? static_cast<int>(std::floor(sum / total * 100)) : 0;
    int shown = f == 0 && sum > 0 ? 1 : f;
    if (m_ReviveSeconds > 0) shown = 0;
    if (m_HpSlider) m_HpSlider->SetValue(static_cast<float>(shown));
    if (m_HpLabel) m_HpLabel->SetText(engine::text::Format("{0}%", shown));

    bool needTimer = false;
    if (shown < 1) {
        SetIsBossDead(true);
        needTimer = m_ReviveSeconds > 0;
    } else {
        SetIsBossDead(false);
        needTimer = m_ReviveSeconds < 1;
    }
    if (needTimer) StartTimer();

    // The boss without hit points is one level up: counted once until the next fetch.
    if (f == 0 && !(sum > 0) && !s_DeathCounted) {
        s_DeathCounted = true;
        ++bossInfo.deadCount;
        if (m_LevelLabel) m_LevelLabel->SetText(std::to_string(bossInfo.deadCount));
    }
    RefreshWeeklyBossBuffText();
    RefreshWeeklyBonusCareersIcons();
}

void SpaceTimeStormPanel::SetIsBossDead(bool dead) {
    if (dead == m_IsBossDead) return;
    m_IsBossDead = dead;
    if (m_BossRoot) m_BossRoot->SetActive(!dead);
}

void SpaceTimeStormPanel::StartTimer() {
    m_Timer.Dispose();
    RefreshReviveTimerLabel();
    m_TimerRunning = true;
    m_Timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t) { OnTimer(); });
}

void SpaceTimeStormPanel::OnTimer() {
    --m_ReviveSeconds;
    RefreshReviveTimerLabel();
    if (m_ReviveSeconds == 0 && m_IsBossDead) FetchBossInfoAsync().Forget();
}

void SpaceTimeStormPanel::RefreshReviveTimerLabel() {
    if (!m_TimerLabel) return;
    if (m_ReviveSeconds < 1) {
        const int alive = -m_ReviveSeconds;
        m_TimerLabel->SetText(Tr("存活时间") + engine::text::Format("：{0:00}{1}{2:00}{3}{4:00}", alive / 3600 % 24,
                                                                    Tr(":"), alive / 60 % 60, Tr(":"), alive % 60));
    } else {
        m_TimerLabel->SetText(Tr("刷新倒计时") + engine::text::Format("：{0:00}{1}{2:00}", m_ReviveSeconds / 60 % 60,
                                                                      Tr(":"), m_ReviveSeconds % 60));
    }
}

void SpaceTimeStormPanel::RefreshWeeklyBossBuffText() {
    if (!m_BossBuffLabel) return;
    const STSBossBuff& buff = bossInfo.weeklyBossBuff;
    m_BossBuffLabel->SetText(engine::text::Format("{0}+{1}%", StringExtensions::Translate(EnumName(buff.type)), buff.value));
}

void SpaceTimeStormPanel::RefreshWeeklyBonusCareersIcons() {
    for (engine::Image* icon : m_BonusCareerIcons) icon->GetGameObject()->SetActive(false);
    const auto& careers = bossInfo.weeklyBonusCareers;
    if (m_NoneCareerLabel) m_NoneCareerLabel->GetGameObject()->SetActive(careers.empty());
    for (std::size_t i = 0; i < careers.size() && i < m_BonusCareerIcons.size(); ++i) {
        engine::Image* icon = m_BonusCareerIcons[i];
        icon->GetGameObject()->SetActive(true);
        if (auto config = CharacterFactory::FindCareerConfig(careers[i])) icon->SetSprite(config->classIconPath());
    }
}

void SpaceTimeStormPanel::RefreshCE() {
    BigInteger sum = 0;
    for (const auto& uuid : DataBridge::GetBattleTeam(SPACE_TIME_STORM_PANEL_STORM))
        if (uuid)
            if (auto member = DataBridge::FindCharacterByUUID(uuid)) sum += member->CalculateCE();
    if (m_CELabel) m_CELabel->SetText(Tr("战力") + "：" + BigIntegerExtensions::ToUnitString(sum, SPACE_TIME_STORM_PANEL_UNIT_START_DIGITS));
}

void SpaceTimeStormPanel::FetchRankingInfo() { FetchRankingInfoAsync().Forget(); }

engine::Task<void> SpaceTimeStormPanel::FetchRankingInfoAsync() {
    engine::Ref<SpaceTimeStormPanel> self(this);
    if (m_DamageLabel) m_DamageLabel->SetText(Tr("伤害") + "：" + Tr("获取中"));
    if (m_RankLabel) m_RankLabel->SetText(Tr("排名") + "：" + Tr("获取中"));
    auto call = TcbUtil::CallFunctionAsync<STSRankInfo>("data", STSOperationParam{.operation = "fetchRanking"}, false,
                                                        false);
    JsonResponse<STSRankInfo> reply = co_await call;
    if (!self) co_return;
    STSData& data = StormData();
    if (reply.succeed()) {
        if (m_RankLabel) m_RankLabel->SetText(Tr("排名") + "：" + CommonUtils::GetRankingString(reply.data.ranking));
        data.damage = reply.data.damage;
    }
    if (data.damage == 0 && m_RankLabel) m_RankLabel->SetText(Tr("排名") + "：" + Tr("暂未上榜"));
    if (m_DamageLabel)
        m_DamageLabel->SetText(Tr("伤害") + "：" + BigIntegerExtensions::ToUnitString(data.damage, SPACE_TIME_STORM_PANEL_UNIT_START_DIGITS));
}

std::string SpaceTimeStormPanel::GetMessageByDamageInfo(const Proto::STSDamageInfo& damageInfo) {
    BigInteger sum = 0;
    for (std::uint64_t damage : damageInfo.damages) sum += BigInteger(damage);
    const std::string name = StringExtensions::Colorful(StringExtensions::EscapeRichText(damageInfo.source.username), CYAN);
    const std::string amount = StringExtensions::Colorful(BigIntegerExtensions::ToUnitString(sum, SPACE_TIME_STORM_PANEL_UNIT_START_DIGITS), RED);
    std::string format = StringExtensions::Translate("Boss伤害信息");
    if (format.find("{0}") == std::string::npos || format.find("{1}") == std::string::npos) format = DAMAGE_LINE;
    return engine::text::Format(format, name, amount);
}

void SpaceTimeStormPanel::AddMessage(const std::string& line) {
    m_Messages.push_back(line);
    if (m_Messages.size() > static_cast<std::size_t>(MAX_MESSAGE_COUNT)) m_Messages.erase(m_Messages.begin());
    ShowMessages();
}

void SpaceTimeStormPanel::AddMessage(const Proto::STSDamageInfo& damageInfo) { AddMessage(GetMessageByDamageInfo(damageInfo)); }

void SpaceTimeStormPanel::ClearMessage() {
    m_Messages.clear();
    if (m_MessageLabel) m_MessageLabel->SetText("");
}

void SpaceTimeStormPanel::ShowMessages() {
    if (!m_MessageLabel) return;
    std::string text;
    for (std::size_t i = 0; i < m_Messages.size(); ++i) {
        if (i > 0) text += '\n';
        text += m_Messages[i];
    }
    m_MessageLabel->SetText(std::move(text));
}

void SpaceTimeStormPanel::ToggleDamageDisplay() {
    m_IsDamageDisplayExpanded = !m_IsDamageDisplayExpanded;
    if (m_ExpandButton)
        m_ExpandButton->GetTransform()->SetLocalScale(m_IsDamageDisplayExpanded ? engine::Vector3{1, -1, 1}
                                                                                : engine::Vector3{1, 1, 1});
    if (m_MessageLayout) {
        m_MessageLayout->SetMinHeight(m_IsDamageDisplayExpanded ? EXPANDED_LOG_HEIGHT : COLLAPSED_LOG_HEIGHT);
        m_MessageLayout->SetPreferredHeight(m_IsDamageDisplayExpanded ? -1 : COLLAPSED_LOG_HEIGHT);
    }
}

void SpaceTimeStormPanel::OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message) {
    const auto* info = dynamic_cast<const Proto::STSDamageInfo*>(message.get());
    if (!info) return;
    if (info->reviveTimestamp > 0)
        bossInfo.reviveTime = DateTimeOffset(std::chrono::milliseconds(info->reviveTimestamp));
    for (std::size_t i = 0; i < info->damages.size() && i < bossInfo.currentHps.size(); ++i) {
        std::uint64_t& hp = bossInfo.currentHps[i];
        hp = info->damages[i] >= hp ? 0 : hp - info->damages[i];
    }
    RefreshBossStatus();
    AddMessage(*info);
}

}  // namespace game
