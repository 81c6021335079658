// The four events' mission cells: titles, progress, records and claim requests.
#include <string>

#include <boost/describe/class.hpp>

#include "game/battle/CharacterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/events/core/TA03Panel.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/core/TA04Panel.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/events/missions/EventMissionItems.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/events/missions/TA04MissionItem.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

constexpr const char* FINISH_MISSION = "finishMission";

struct FinishByIdParams {
    std::string command;
    std::string operation = FINISH_MISSION;
    int missionType = 0;
    int memberId = -1;
    int progress = 0;
};
BOOST_DESCRIBE_STRUCT(FinishByIdParams, (), (command, operation, missionType, memberId, progress))

struct FinishByIndexParams {
    std::string command;
    std::string operation = FINISH_MISSION;
    int missionType = 0;
    int memberIndex = -1;
    int progress = 0;
};
BOOST_DESCRIBE_STRUCT(FinishByIndexParams, (), (command, operation, missionType, memberIndex, progress))

struct FinishDailyParams {
    std::string command;
    std::string operation = FINISH_MISSION;
    int missionType = 0;
    bool isDaily = false;
    int memberIndex = -1;
    int progress = 0;
};
BOOST_DESCRIBE_STRUCT(FinishDailyParams, (), (command, operation, missionType, isDaily, memberIndex, progress))

using ClaimResponse = JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>>;

template <class P>
engine::Task<ClaimResponse> CallFinish(const P& params) {
    return TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>("activity", params, true, true);
}

std::string MemberName(int memberId) {
    const auto config = CharacterFactory::FindCharacterConfig(memberId);
    return config ? config->GetName() : std::to_string(memberId);
}

// "{0}任务描述" with the type's name: filled with the threshold, after the member's name.
template <class Type>
std::string DescriptionTitle(Type type, int progress, int memberId) {
    const std::string text = StringExtensions::TranslateFormat(EnumName(type) + "任务描述", progress);
    return memberId < 0 ? text : MemberName(memberId) + " " + text;
}

// `pattern` is "时空迷雾-{0}任务" or "异元入侵-{0}任务"; filled with (name, threshold) for a member.
template <class Type>
std::string PatternTitle(const char* pattern, Type type, int progress, int memberId) {
    std::string key = pattern;
    key.replace(key.find("{0}"), 3, EnumName(type));
    return memberId < 0 ? StringExtensions::TranslateFormat(key, progress)
                        : StringExtensions::TranslateFormat(key, MemberName(memberId), progress);
}

template <auto Record>
std::vector<int>* ReceivedOf() {
    return GameData::current ? &((*GameData::current).*Record).rewardReceivedIds : nullptr;
}

}  // namespace

// ---- TA01

TA01MissionItem::TA01MissionItem() : EventMissionItem(TimedActivity01Panel::HELP_POINT) {}

void TA01MissionItem::Init(std::shared_ptr<TA01MissionConfig> config, int memberId) {
    m_Config = std::move(config);
    const TA01MissionConfig& c = *m_Config;
    InitCell(DescriptionTitle(c.type, c.progress, memberId), c.point, c.progress, c.CalculateID(memberId), memberId);
}

bool TA01MissionItem::IsRunning() const { return TimedActivity01Entry::isInProgress(); }
int TA01MissionItem::CurrentProgress() const { return m_Config ? TA01MissionPage::GetProgress(*m_Config, m_MemberId) : 0; }
MissionLead TA01MissionItem::Lead() const { return m_Config ? LeadOf(m_Config->type) : MissionLead{}; }
EventMissionItem::ReceivedIdsReader TA01MissionItem::ReceivedIds() const { return &ReceivedOf<&GameData::TA01Data>; }

engine::Task<void> TA01MissionItem::BeforeClaimAsync() {
    // The backend checks the kills the claim needs: their reports go first.
    if (!m_Config || m_Config->type != TA01MissionType::累计破敌) co_return;
    engine::Task<void> flush = TA01MissionPage::ApplyMonsterKilledAsync();
    co_await flush;
}

engine::Task<EventMissionItem::ClaimResponse> TA01MissionItem::SendClaim() const {
    return CallFinish(FinishByIdParams{.command = "timedActivity01",
                                       .missionType = static_cast<int>(m_Config->type),
                                       .memberId = m_MemberId,
                                       .progress = m_Config->progress});
}

// ---- TA02

TA02MissionItem::TA02MissionItem() : EventMissionItem(TimedActivity02Panel::ICE_BLOCK_ID) {}

void TA02MissionItem::Init(std::shared_ptr<TA02MissionConfig> config, int memberId) {
    m_Config = std::move(config);
    const TA02MissionConfig& c = *m_Config;
    InitCell(DescriptionTitle(c.type, c.progress, memberId), c.point, c.progress, c.CalculateID(memberId), memberId);
}

bool TA02MissionItem::IsRunning() const { return TimedActivity02Entry::isInProgress(); }
int TA02MissionItem::CurrentProgress() const { return m_Config ? TA02MissionPage::GetProgress(*m_Config, m_MemberId) : 0; }
MissionLead TA02MissionItem::Lead() const { return m_Config ? LeadOf(m_Config->type) : MissionLead{}; }
EventMissionItem::ReceivedIdsReader TA02MissionItem::ReceivedIds() const { return &ReceivedOf<&GameData::TA02Data>; }

engine::Task<EventMissionItem::ClaimResponse> TA02MissionItem::SendClaim() const {
    return CallFinish(FinishByIdParams{.command = "timedActivity02",
                                       .missionType = static_cast<int>(m_Config->type),
                                       .memberId = m_MemberId,
                                       .progress = m_Config->progress});
}

// ---- TA03

TA03MissionItem::TA03MissionItem() : EventMissionItem(TA03Panel::BOTTLE_FOG_ID) {}

void TA03MissionItem::Init(std::shared_ptr<TA03MissionConfig> config, int memberId) {
    m_Config = std::move(config);
    const TA03MissionConfig& c = *m_Config;
    InitCell(PatternTitle("时空迷雾-{0}任务", c.type, c.progress, memberId), c.point, c.progress, c.CalculateID(memberId),
             memberId);
}

bool TA03MissionItem::IsRunning() const { return TA03Entry::isInProgress(); }
int TA03MissionItem::CurrentProgress() const { return m_Config ? TA03MissionPage::GetProgress(*m_Config, m_MemberId) : 0; }
MissionLead TA03MissionItem::Lead() const { return m_Config ? LeadOf(m_Config->type) : MissionLead{}; }
EventMissionItem::ReceivedIdsReader TA03MissionItem::ReceivedIds() const { return &ReceivedOf<&GameData::TA03Data>; }

engine::Task<EventMissionItem::ClaimResponse> TA03MissionItem::SendClaim() const {
    return CallFinish(FinishByIndexParams{.command = "ta03",
                                          .missionType = static_cast<int>(m_Config->type),
                                          .memberIndex = MemberIndex(TA03MissionConfig::targetMemberIds, m_MemberId),
                                          .progress = m_Config->progress});
}

// ---- TA04

TA04MissionItem::TA04MissionItem() : EventMissionItem(TA04Panel::DIMENSION_CRISTAL) {}

void TA04MissionItem::Init(std::shared_ptr<TA04MissionConfig> config, int memberId) {
    m_Config = std::move(config);
    const TA04MissionConfig& c = *m_Config;
    InitCell(PatternTitle("异元入侵-{0}任务", c.type, c.progress, memberId), c.point, c.progress, c.CalculateID(memberId),
             memberId);
}

bool TA04MissionItem::IsRunning() const { return TA04Entry::isInProgress(); }
int TA04MissionItem::CurrentProgress() const { return m_Config ? TA04MissionPage::GetProgress(*m_Config, m_MemberId) : 0; }
MissionLead TA04MissionItem::Lead() const { return m_Config ? LeadOf(m_Config->type) : MissionLead{}; }
EventMissionItem::ReceivedIdsReader TA04MissionItem::ReceivedIds() const { return &ReceivedOf<&GameData::TA04Data>; }

engine::Task<EventMissionItem::ClaimResponse> TA04MissionItem::SendClaim() const {
    return CallFinish(FinishDailyParams{.command = "ta04",
                                        .missionType = static_cast<int>(m_Config->type),
                                        .isDaily = m_Config->isDaily,
                                        .memberIndex = MemberIndex(TA04MissionConfig::targetMemberIds, m_MemberId),
                                        .progress = m_Config->progress});
}

std::function<void()> TA04MissionItem::AfterClaim() const {
    const TA04MissionType type = m_Config ? m_Config->type : TA04MissionType::异元入侵;
    return [type] { OnMissionStatusChanged.Invoke(type); };
}

}  // namespace game
